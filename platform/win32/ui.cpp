// Win32: without a registration the services are the main program's exports of the
// workbench's names (velmarin.exe exports them, and so may any other program), looked up once.
#include <windows.h>

#include "platform/ui_defaults.h"

namespace plat {
namespace {

template <typename Fn>
void lookUp(HMODULE main, Fn& slot, const char* name) {
  slot = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(main, name)));
}

}  // namespace

const UiHandlers& ui_defaults() {
  static const UiHandlers exported = [] {
    UiHandlers h{};
    HMODULE main = GetModuleHandleA(nullptr);
    lookUp(main, h.yesNo, "YES_NO_DLG");
    lookUp(main, h.yesNoDefault, "YES_NO_DLG_DEFAULT");
    lookUp(main, h.progressStart, "ACTIONBARSTART");
    lookUp(main, h.progressMinMax, "ACTIONBARMINMAX");
    lookUp(main, h.progressLevel, "ACTIONBARLEVEL");
    lookUp(main, h.progressEnd, "ACTIONBAREND");
    lookUp(main, h.progressAct, "ACTIONBARACT");
    // Not a workbench service: another program may name the user for file headers.
    lookUp(main, h.userName, "VELMARIN_USER_NAME");
    return h;
  }();
  return exported;
}

const char* login_name() {
  static char name[257];
  DWORD size = sizeof name;
  if (!name[0] && !GetUserNameA(name, &size)) name[0] = 0;
  return name;
}

}  // namespace plat
