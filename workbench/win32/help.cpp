// Help: the installation's help pages (HTML, one per help context number, and the contents
// page index.html) opened in the system's viewer. The help of the original platform no longer
// exists on current Windows; the context numbers stay those of the dialogs. A page that cannot
// be shown (it is missing, or no program is set up to show it) is named in a message, so that
// asking for help never does nothing.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

#include "iface/corvolang_ids.h"
#include "platform/files.h"
#include "workbench/exports.h"
#include "workbench/keys.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

// The help folder: [workbench] InstallDir\help, or the program's own folder's help when the
// installation directory is not set.
std::string help_folder() {
  std::string dir = read_text(kKeyInstallDir, "", 260).substr(0, 259);
  if (dir.empty()) {
    char self[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
    std::string path(self, n);
    size_t slash = path.find_last_of("\\/");
    dir = slash == std::string::npos ? "." : path.substr(0, slash);
  }
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '\\';
  return dir + "help\\";
}

bool open_page(HWND owner, const std::string& page) {
  if (!plat::file_exists(page.c_str())) return false;
  HINSTANCE r = ShellExecuteA(owner, "open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(r) > 32;
}

int show_page(HWND owner, const std::string& page) {
  if (open_page(owner, page)) return 1;
  show_message(TXT_HELP_NOT_SHOWN, page.c_str());
  return 0;
}

}  // namespace

int help_contents(HWND owner) { return show_page(owner, help_folder() + "index.html"); }

}  // namespace wb

extern "C" int VELMARINHELP(void* ownerWindow, uint32_t context) {
  using namespace wb;
  try {
    HWND owner = static_cast<HWND>(ownerWindow);
    char name[32];
    std::snprintf(name, sizeof name, "%u.html", context);
    // A context without its own page shows the contents.
    std::string page = help_folder() + name;
    return plat::file_exists(page.c_str()) ? show_page(owner, page) : help_contents(owner);
  } catch (...) {
    return 0;
  }
}
