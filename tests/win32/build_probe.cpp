// The tool the build tests run through compile.exe: it follows the script file named by its
// one argument, a command per line:
//   say TEXT   prints TEXT and a line end to standard output at once
//   long N     prints a line of N bytes
//   raw TEXT   prints TEXT without a line end
//   lines N    prints N lines of about 100 bytes, every tenth a gcc error about a.h line 1
//   wait FILE  waits until FILE exists
//   tree FILE  starts a copy of itself that hangs and writes "TOOL CHILD" (process ids) into FILE
//   stamp FILE writes the time (100 ns units of the system clock) into FILE
//   paced N MS FILE  prints N lines "zeile I", one every MS milliseconds, then writes into FILE
//              the performance counter's value just before each line was written, one a line
//   bytes      prints every byte value 0 to 255 once and a line end
//   ids FILE   writes "TOOL PARENT" (its process id and compile.exe's) into FILE
//   hang       hangs
//   exit N     ends with status N
#include <windows.h>
#include <tlhelp32.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

void say(const std::string& text) {
  std::string line = text + "\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), DWORD(line.size()), &written, nullptr);
}

// Writes text into file at once: the test never sees it half written.
bool write_whole(const std::string& file, const std::string& text) {
  std::string part = file + ".part";
  {
    std::ofstream out(part, std::ios::binary);
    out << text;
  }
  return MoveFileExA(part.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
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
  return write_whole(file, std::to_string(GetCurrentProcessId()) + " " + std::to_string(pi.dwProcessId));
}

DWORD parent_id() {
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snap == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32 e{};
  e.dwSize = sizeof e;
  DWORD parent = 0;
  for (BOOL more = Process32First(snap, &e); more; more = Process32Next(snap, &e))
    if (e.th32ProcessID == GetCurrentProcessId()) parent = e.th32ParentProcessID;
  CloseHandle(snap);
  return parent;
}

void paced(const std::string& rest) {
  int n = 0, ms = 0;
  char file[MAX_PATH] = "";
  if (std::sscanf(rest.c_str(), "%d %d %259s", &n, &ms, file) != 3) return;
  std::string stamps;
  for (int i = 0; i < n; ++i) {
    Sleep(DWORD(ms));
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    say("zeile " + std::to_string(i));
    stamps += std::to_string(now.QuadPart) + "\n";
  }
  write_whole(file, stamps);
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
    else if (word == "paced") paced(rest);
    else if (word == "ids") write_whole(rest, std::to_string(GetCurrentProcessId()) + " " + std::to_string(parent_id()));
    else if (word == "bytes") {
      std::string all;
      for (int b = 0; b < 256; ++b) all += char(b);
      say(all);
    }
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
