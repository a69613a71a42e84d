// The tool that the tests of compile.exe run. Its arguments say what it does:
//   lines N STATUS   N lines to standard output and N to standard error, alternately; then
//                    its standard input back ("in: ..."); ends with STATUS
//   where            prints its current directory and its command line
//   tree FILE        starts a copy of itself that hangs, writes "TOOL CHILD" (process ids)
//                    into FILE, and hangs itself
//   leave FILE       as tree, but ends at once (status 0) once FILE is written
//   hang             hangs
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void put(DWORD which, const std::string& text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(which), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// Starts "probe hang" and writes both process ids into file; false on failure.
bool start_child(const char* file) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string line = std::string("\"") + self + "\" hang";
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return false;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  std::string ids = std::to_string(GetCurrentProcessId()) + " " + std::to_string(pi.dwProcessId);
  // Written under another name and renamed, so that a reader sees the whole text or none.
  std::string part = std::string(file) + ".part";
  HANDLE f = CreateFileA(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  WriteFile(f, ids.data(), static_cast<DWORD>(ids.size()), &written, nullptr);
  CloseHandle(f);
  return MoveFileExA(part.c_str(), file, MOVEFILE_REPLACE_EXISTING) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "lines" && argc == 4) {
    int n = std::atoi(argv[2]);
    for (int i = 1; i <= n; ++i) {
      put(STD_OUTPUT_HANDLE, "out " + std::to_string(i) + "\n");
      put(STD_ERROR_HANDLE, "err " + std::to_string(i) + "\n");
    }
    std::string in;
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buf, sizeof buf, &got, nullptr) && got > 0)
      in.append(buf, got);
    put(STD_OUTPUT_HANDLE, "in: " + in);
    return std::atoi(argv[3]);
  }
  if (mode == "where") {
    char dir[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, dir);
    put(STD_OUTPUT_HANDLE, std::string("dir: ") + dir + "\nline: " + GetCommandLineA() + "\n");
    return 0;
  }
  if ((mode == "tree" || mode == "leave") && argc == 3) {
    if (!start_child(argv[2])) return 2;
    if (mode == "leave") return 0;
  }
  if (mode == "tree" || mode == "hang") {
    Sleep(INFINITE);
  }
  return 1;
}
