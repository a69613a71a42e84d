// The starter: reads the installation directory from the settings file (taking the
// installation's initial settings for a user who has none) and starts the workbench from there with the starter's own arguments, then ends. When there is no
// workbench to start it says so.
#include <windows.h>

#include <string>

#include "starter/locate.h"
#include "workbench/settings.h"

namespace {

void tell(const std::string& text) {
  MessageBoxA(nullptr, text.c_str(), "Velmarin", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  std::string ini = wb::settings_file();
  std::string dir = starter::install_dir(ini);
  if (dir.empty()) {
    // A user of an installation for the whole machine starts for the first time: the
    // installation's initial settings beside the starter become this user's.
    char self[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
    std::string own(self, n < sizeof self ? n : 0);
    size_t slash = own.find_last_of("\\/");
    if (slash != std::string::npos &&
        starter::adopt_defaults(own.substr(0, slash + 1) + "default.ini", ini))
      dir = starter::install_dir(ini);
  }
  std::string program = starter::workbench_in(dir);
  DWORD attributes = program.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(program.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    tell(starter::missing_message(ini, dir, program));
    return 1;
  }
  // The workbench keeps the caller's working directory, so that file names relative to it
  // still name the same files; it finds its libraries beside its program file.
  std::string line = "\"" + program + "\" " + starter::arguments_of(GetCommandLineA());
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &si, &pi)) {
    char text[600];
    wsprintfA(text, "Velmarin konnte nicht gestartet werden:\n%s\n(Fehler %lu)", program.c_str(),
              GetLastError());
    tell(text);
    return 1;
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return 0;
}
