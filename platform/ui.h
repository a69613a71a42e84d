// The user-interface services the portable core asks for while it works: the yes/no/cancel
// question and the progress bar of the workbench. Inside the workbench they reach its exported
// services; other programs (the converter, tests) answer them by registering handlers.
#pragma once

#include "platform/api.h"

#include <cstdint>

namespace plat {

// The answers of the question; the workbench's YES_NO_DLG gives the same numbers.
constexpr int kYes = 6;
constexpr int kNo = 7;
constexpr int kCancel = 2;

// The handlers of one program, in the shapes of the workbench's services of the same names
// (YES_NO_DLG, ACTIONBARSTART, ...). A null member falls back to the default of the build.
struct UiHandlers {
  int (*yesNo)(const char* text);
  // The question with the answer that Return gives (YES_NO_DLG_DEFAULT); where a program has
  // only yesNo, that one is asked.
  int (*yesNoDefault)(const char* text, int defaultAnswer);
  int (*progressStart)(const char* caption);
  int32_t (*progressMinMax)(int32_t minimum, int32_t maximum);
  int (*progressLevel)(int32_t value);
  int (*progressEnd)();
  const char* (*userName)();  // who writes files (header line 3); null: the login name
  int32_t (*progressAct)();
};

// Installs the program's handlers (one registration for the whole process); null removes them.
// The record is copied.
PLATFORM_API void ui_register(const UiHandlers* handlers);

// Asks the user; kYes, kNo or kCancel. defaultAnswer is the one Return gives: the answer
// that loses nothing. Without anyone to ask: cancel.
PLATFORM_API int ui_yes_no(const char* text, int defaultAnswer = kCancel);
// The progress bar; without a bar these do nothing and answer 0.
PLATFORM_API int ui_progress_start(const char* caption);
PLATFORM_API int32_t ui_progress_minmax(int32_t minimum, int32_t maximum);
PLATFORM_API int ui_progress_level(int32_t value);
PLATFORM_API int ui_progress_end();
// The current value of the running progress bar; 0 without one.
PLATFORM_API int32_t ui_progress_act();

// The name of the user for file headers: a registered answer, else the system's login name
// (empty when there is none).
PLATFORM_API const char* ui_user_name();

}  // namespace plat
