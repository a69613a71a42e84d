// The user-interface services the portable core asks for while it works: the yes/no/cancel
// question and the progress bar of the workbench. Inside the workbench they reach its exported
// services; other programs (the converter, tests) answer them by registering handlers.
#pragma once

#include <cstdint>

#include "workbench/services.h"

namespace plat {

// The handlers of one program. A null member falls back to the default of the build.
struct UiHandlers {
  YesNoDlgFn yesNo;
  ActionBarStartFn progressStart;
  ActionBarMinMaxFn progressMinMax;
  ActionBarLevelFn progressLevel;
  ActionBarEndFn progressEnd;
  const char* (*userName)();  // who writes files (header line 3); null: the login name
  ActionBarActFn progressAct;
};

// Installs handlers for the code of this module (each Windows library has its own copy of this
// registration); null removes them. The record is copied.
void ui_register(const UiHandlers* handlers);

// Asks the user; VELMARIN_YES, VELMARIN_NO or VELMARIN_CANCEL. Without anyone to ask: cancel.
int ui_yes_no(const char* text);
// The progress bar; without a bar these do nothing and answer 0.
int ui_progress_start(const char* caption);
int32_t ui_progress_minmax(int32_t minimum, int32_t maximum);
int ui_progress_level(int32_t value);
int ui_progress_end();
// The current value of the running progress bar; 0 without one.
int32_t ui_progress_act();

// The name of the user for file headers: a registered answer, else the system's login name
// (empty when there is none).
const char* ui_user_name();

}  // namespace plat
