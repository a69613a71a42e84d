// Win32: the user-interface services. A registration of this module comes first; otherwise the
// services are the main program's exports of the workbench's names (velmarin.exe exports them,
// and so may a console program such as the converter), looked up once.
#include <windows.h>

#include "platform/ui.h"

namespace plat {
namespace {

UiHandlers g_registered{};
UiHandlers g_exported{};
bool g_looked = false;

template <typename Fn>
Fn exported(HMODULE main, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(main, name)));
}

const UiHandlers& exports() {
  if (!g_looked) {
    HMODULE main = GetModuleHandleA(nullptr);
    g_exported.yesNo = exported<YesNoDlgFn>(main, "YES_NO_DLG");
    g_exported.progressStart = exported<ActionBarStartFn>(main, "ACTIONBARSTART");
    g_exported.progressMinMax = exported<ActionBarMinMaxFn>(main, "ACTIONBARMINMAX");
    g_exported.progressLevel = exported<ActionBarLevelFn>(main, "ACTIONBARLEVEL");
    g_exported.progressEnd = exported<ActionBarEndFn>(main, "ACTIONBAREND");
    g_exported.progressAct = exported<ActionBarActFn>(main, "ACTIONBARACT");
    // Not a workbench service: a console program may name the user for file headers.
    g_exported.userName = exported<const char* (*)()>(main, "VELMARIN_USER_NAME");
    g_looked = true;
  }
  return g_exported;
}

template <typename Fn>
Fn pick(Fn UiHandlers::*member) {
  if (g_registered.*member) return g_registered.*member;
  return exports().*member;
}

}  // namespace

void ui_register(const UiHandlers* handlers) {
  g_registered = handlers ? *handlers : UiHandlers{};
}

int ui_yes_no(const char* text) {
  YesNoDlgFn f = pick(&UiHandlers::yesNo);
  return f ? f(text) : VELMARIN_CANCEL;
}
int ui_progress_start(const char* caption) {
  ActionBarStartFn f = pick(&UiHandlers::progressStart);
  return f ? f(caption) : 0;
}
int32_t ui_progress_minmax(int32_t minimum, int32_t maximum) {
  ActionBarMinMaxFn f = pick(&UiHandlers::progressMinMax);
  return f ? f(minimum, maximum) : minimum;
}
int ui_progress_level(int32_t value) {
  ActionBarLevelFn f = pick(&UiHandlers::progressLevel);
  return f ? f(value) : 0;
}
int ui_progress_end() {
  ActionBarEndFn f = pick(&UiHandlers::progressEnd);
  return f ? f() : 0;
}
int32_t ui_progress_act() {
  ActionBarActFn f = pick(&UiHandlers::progressAct);
  return f ? f() : 0;
}

const char* ui_user_name() {
  if (auto f = pick(&UiHandlers::userName))
    if (const char* n = f()) return n;
  static char name[257];
  DWORD size = sizeof name;
  if (!name[0] && !GetUserNameA(name, &size)) name[0] = 0;
  return name;
}

}  // namespace plat
