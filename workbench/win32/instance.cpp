// One workbench at a time: a second start hands the files of its command line (as full paths)
// to the running one and brings its frame to the top, then ends.
#include <cstring>
#include <string>

#include "workbench/ids.h"
#include "workbench/win32/instance.h"

namespace wb {

namespace {

// The running frame; a first instance that is still starting gets up to ten seconds.
HWND wait_for_frame() {
  for (int i = 0; i < 500; ++i) {
    if (HWND f = FindWindowA("CORVO#001", nullptr)) return f;
    Sleep(20);
  }
  return nullptr;
}

// The command line with every file name made absolute, since the running instance has
// another working directory.
std::string absolute_command_line(const char* s) {
  std::string out;
  while (*s) {
    while (*s == ' ' || *s == '\t') ++s;
    if (!*s) break;
    std::string arg;
    bool quoted = false;
    for (; *s && (quoted || (*s != ' ' && *s != '\t')); ++s) {
      if (*s == '"')
        quoted = !quoted;
      else
        arg += *s;
    }
    if (arg.size() == 2 && (arg[0] == '/' || arg[0] == '-')) {
      out += arg + " ";
      continue;
    }
    char full[MAX_PATH];
    if (GetFullPathNameA(arg.c_str(), sizeof full, full, nullptr)) out += "\"" + std::string(full) + "\" ";
  }
  return out;
}

}  // namespace

bool hand_to_running_instance(const char* commandLine) {
  static HANDLE mutex = nullptr;
  mutex = CreateMutexA(nullptr, FALSE, "Velmarin.Workbench.Instance");
  if (!mutex || GetLastError() != ERROR_ALREADY_EXISTS) return false;
  HWND frame = wait_for_frame();
  if (!frame) return true;  // the other one never showed a frame: do not start a second
  std::string line = absolute_command_line(commandLine ? commandLine : "");
  if (!line.empty()) {
    COPYDATASTRUCT cd{WB_COPYDATA_OPEN, DWORD(line.size() + 1), const_cast<char*>(line.c_str())};
    DWORD_PTR result = 0;
    SendMessageTimeoutA(frame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cd), SMTO_ABORTIFHUNG,
                        10000, &result);
  }
  if (IsIconic(frame)) ShowWindow(frame, SW_RESTORE);
  SetForegroundWindow(GetLastActivePopup(frame));
  return true;
}

}  // namespace wb
