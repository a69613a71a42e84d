// One workbench at a time: a second start hands the files of its command line (as full paths)
// to the running one and brings its frame to the top, then ends.
#include <cstring>
#include <string>

#include "workbench/cmdline.h"
#include "iface/workbench_ids.h"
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
std::string absolute_command_line(const char* commandLine) {
  std::vector<std::string> args;
  for (const std::string& arg : split_arguments(commandLine)) {
    char full[MAX_PATH];
    if (is_read_only_switch(arg))
      args.push_back(arg);
    else if (GetFullPathNameA(arg.c_str(), sizeof full, full, nullptr))
      args.push_back(full);
  }
  return join_arguments(args);
}

}  // namespace

bool hand_to_running_instance(const char* commandLine) {
  static HANDLE mutex = nullptr;
  mutex = CreateMutexA(nullptr, FALSE, "Velmarin.Workbench.Instance");
  if (!mutex || GetLastError() != ERROR_ALREADY_EXISTS) return false;
  HWND frame = wait_for_frame();
  if (!frame) return true;  // the other one never showed a frame: do not start a second
  // The running one comes to the front first, and may take the front itself: a message that
  // opening the files raises is then in front, with the focus, and takes the keyboard.
  DWORD running = 0;
  GetWindowThreadProcessId(frame, &running);
  AllowSetForegroundWindow(running);
  if (IsIconic(frame)) ShowWindow(frame, SW_RESTORE);
  SetForegroundWindow(GetLastActivePopup(frame));
  std::string line = absolute_command_line(commandLine ? commandLine : "");
  if (!line.empty()) {
    COPYDATASTRUCT cd{WB_COPYDATA_OPEN, DWORD(line.size() + 1), const_cast<char*>(line.c_str())};
    DWORD_PTR result = 0;
    SendMessageTimeoutA(frame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cd), SMTO_ABORTIFHUNG,
                        10000, &result);
  }
  return true;
}

}  // namespace wb
