// Host build: the user-interface services reach whatever the program registered; without a
// registration nobody is there to answer, so questions are cancelled and progress is dropped.
#include "platform/ui.h"

#include <cstdlib>
#include <initializer_list>

namespace plat {
namespace {
UiHandlers g_ui{};
}

void ui_register(const UiHandlers* handlers) { g_ui = handlers ? *handlers : UiHandlers{}; }

int ui_yes_no(const char* text) { return g_ui.yesNo ? g_ui.yesNo(text) : VELMARIN_CANCEL; }
int ui_progress_start(const char* caption) {
  return g_ui.progressStart ? g_ui.progressStart(caption) : 0;
}
int32_t ui_progress_minmax(int32_t minimum, int32_t maximum) {
  return g_ui.progressMinMax ? g_ui.progressMinMax(minimum, maximum) : minimum;
}
int ui_progress_level(int32_t value) {
  return g_ui.progressLevel ? g_ui.progressLevel(value) : 0;
}
int ui_progress_end() { return g_ui.progressEnd ? g_ui.progressEnd() : 0; }
int32_t ui_progress_act() { return g_ui.progressAct ? g_ui.progressAct() : 0; }

const char* ui_user_name() {
  if (g_ui.userName)
    if (const char* name = g_ui.userName()) return name;
  for (const char* var : {"USER", "LOGNAME"})
    if (const char* v = std::getenv(var)) return v;
  return "";
}

}  // namespace plat
