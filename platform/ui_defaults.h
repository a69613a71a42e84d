// What the user-interface services fall back to without a registration, one answer per
// system (host/ui.cpp, win32/ui.cpp).
#pragma once

#include "platform/ui.h"

namespace plat {

// The handlers the system offers; members may be null.
const UiHandlers& ui_defaults();
// The system's login name; empty when there is none.
const char* login_name();

}  // namespace plat
