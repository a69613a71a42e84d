// The tool the build tests run through compile.exe: it follows the script file named by its
// one argument, a command per line:
//   say TEXT   prints TEXT and a line end to standard output at once
//   long N     prints a line of N bytes
//   raw TEXT   prints TEXT without a line end
//   lines N    prints N lines of about 100 bytes, every tenth a gcc error about a.h line 1
//   wait FILE  waits until FILE exists
//   tree FILE  starts a copy of itself that hangs and writes "TOOL CHILD" (process ids) into FILE
//   stamp FILE writes the time (100 ns units of the system clock) into FILE
//   hang       hangs
//   exit N     ends with status N
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

void say(const std::string& text) {
  std::string line = text + "\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), DWORD(line.size()), &written, nullptr);
}

bool tree(const std::string& file) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string line = std::string("\"") + self + "\" --hang";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return false;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  std::string ids = std::to_string(GetCurrentProcessId()) + " " + std::to_string(pi.dwProcessId);
  std::string part = file + ".part";
  {
    std::ofstream out(part, std::ios::binary);
    out << ids;
  }
  return MoveFileExA(part.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--hang") Sleep(INFINITE);
  if (argc != 2) return 2;
  std::ifstream script(argv[1], std::ios::binary);
  for (std::string line; std::getline(script, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t blank = line.find(' ');
    const std::string word = line.substr(0, blank);
    const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
    if (word == "say") say(rest);
    else if (word == "wait")
      while (GetFileAttributesA(rest.c_str()) == INVALID_FILE_ATTRIBUTES) Sleep(10);
    else if (word == "tree" && !tree(rest)) return 4;
    else if (word == "hang") Sleep(INFINITE);
    else if (word == "long") say(std::string(size_t(std::atoi(rest.c_str())), 'L'));
    else if (word == "raw") {
      DWORD written = 0;
      WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), rest.data(), DWORD(rest.size()), &written, nullptr);
    } else if (word == "stamp") {
      FILETIME t;
      GetSystemTimeAsFileTime(&t);
      std::ofstream(rest, std::ios::binary) << ((uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime);
    }
    else if (word == "lines") {
      std::string block;
      const std::string pad(64, '.');
      for (int i = 0, n = std::atoi(rest.c_str()); i < n; ++i) {
        block += i % 10 == 0 ? "a.h:1:5: error: fehler " + std::to_string(i) + " " + pad + "\n"
                             : "module " + std::to_string(i) + " wird kompiliert " + pad + "\n";
        if (block.size() > 60000 || i + 1 == n) {
          DWORD written = 0;
          WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), block.data(), DWORD(block.size()), &written, nullptr);
          block.clear();
        }
      }
    }
    else if (word == "exit") return std::atoi(rest.c_str());
  }
  return 0;
}
