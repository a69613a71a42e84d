// The user-interface services: the program's registration first, then the system's defaults
// (on Win32 the main program's exports of the workbench's services; on the host none).
#include "platform/ui.h"

#include "platform/ui_defaults.h"

namespace plat {
namespace {

UiHandlers g_registered{};

template <typename Fn>
Fn pick(Fn UiHandlers::*member) {
  if (g_registered.*member) return g_registered.*member;
  return ui_defaults().*member;
}

}  // namespace

void ui_register(const UiHandlers* handlers) {
  g_registered = handlers ? *handlers : UiHandlers{};
}

int ui_yes_no(const char* text, int defaultAnswer) {
  // A program that registered a question answers it, in whichever shape it gave.
  const bool registered = g_registered.yesNo || g_registered.yesNoDefault;
  const UiHandlers& h = registered ? g_registered : ui_defaults();
  if (h.yesNoDefault) return h.yesNoDefault(text, defaultAnswer);
  return h.yesNo ? h.yesNo(text) : kCancel;
}
int ui_progress_start(const char* caption) {
  auto f = pick(&UiHandlers::progressStart);
  return f ? f(caption) : 0;
}
int32_t ui_progress_minmax(int32_t minimum, int32_t maximum) {
  auto f = pick(&UiHandlers::progressMinMax);
  return f ? f(minimum, maximum) : minimum;
}
int ui_progress_level(int32_t value) {
  auto f = pick(&UiHandlers::progressLevel);
  return f ? f(value) : 0;
}
int ui_progress_end() {
  auto f = pick(&UiHandlers::progressEnd);
  return f ? f() : 0;
}
int32_t ui_progress_act() {
  auto f = pick(&UiHandlers::progressAct);
  return f ? f() : 0;
}

const char* ui_user_name() {
  if (auto f = pick(&UiHandlers::userName))
    if (const char* n = f()) return n;
  return login_name();
}

}  // namespace plat
