// The wait cursor service (calls do not nest: a second switch-on remembers the hourglass),
// and the check that every export has the type its lookup in services.h expects.
#include "workbench/exports.h"
#include "workbench/win32/state.h"

extern "C" void WAITING(int flag) {
  wb::Frame& f = wb::frame();
  if (flag)
    f.savedCursor = SetCursor(f.hourglass ? f.hourglass : LoadCursor(nullptr, IDC_WAIT));
  else
    SetCursor(f.savedCursor ? f.savedCursor : f.arrow);
}

// The exports have exactly the types that libraries look them up with.
#include <type_traits>

#include "iface/services.h"
#include "platform/ui.h"

static_assert(std::is_same_v<decltype(&ACTIONBARSTART), ActionBarStartFn>);
static_assert(std::is_same_v<decltype(&ACTIONBARMINMAX), ActionBarMinMaxFn>);
static_assert(std::is_same_v<decltype(&ACTIONBARLEVEL), ActionBarLevelFn>);
static_assert(std::is_same_v<decltype(&ACTIONBAREND), ActionBarEndFn>);
static_assert(std::is_same_v<decltype(&ACTIONBARACT), ActionBarActFn>);
static_assert(std::is_same_v<decltype(&MESSAGE), MessageFn>);
static_assert(std::is_same_v<decltype(&YES_NO_DLG), YesNoDlgFn>);
static_assert(std::is_same_v<decltype(&YES_NO_DLG_DEFAULT), YesNoDlgDefaultFn>);
static_assert(std::is_same_v<decltype(&WAITING), WaitingFn>);
static_assert(std::is_same_v<decltype(&VELMARINHELP), VelmarinHelpFn>);
static_assert(std::is_same_v<decltype(&INIAPP_GET_STRING), IniAppGetStringFn>);
static_assert(std::is_same_v<decltype(&INIAPP_WRITE_STRING), IniAppWriteStringFn>);
static_assert(std::is_same_v<decltype(&INIAPP_GET_INT), IniAppGetIntFn>);
static_assert(std::is_same_v<decltype(&INIAPP_WRITE_INT), IniAppWriteIntFn>);
static_assert(std::is_same_v<decltype(&INIAPP_GET_BOOL), IniAppGetBoolFn>);
static_assert(std::is_same_v<decltype(&INIAPP_WRITE_BOOL), IniAppWriteBoolFn>);

// The platform seam finds these exports by name and calls them in its own shapes.
static_assert(std::is_same_v<decltype(plat::UiHandlers::yesNo), YesNoDlgFn>);
static_assert(std::is_same_v<decltype(plat::UiHandlers::yesNoDefault), YesNoDlgDefaultFn>);
static_assert(std::is_same_v<decltype(plat::UiHandlers::progressStart), ActionBarStartFn>);
static_assert(std::is_same_v<decltype(plat::UiHandlers::progressMinMax), ActionBarMinMaxFn>);
static_assert(std::is_same_v<decltype(plat::UiHandlers::progressLevel), ActionBarLevelFn>);
static_assert(std::is_same_v<decltype(plat::UiHandlers::progressEnd), ActionBarEndFn>);
static_assert(std::is_same_v<decltype(plat::UiHandlers::progressAct), ActionBarActFn>);
static_assert(plat::kYes == VELMARIN_YES && plat::kNo == VELMARIN_NO &&
              plat::kCancel == VELMARIN_CANCEL);
