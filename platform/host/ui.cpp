// Host: no workbench to ask, so without a registration questions are cancelled and progress is
// dropped; the login name comes from the environment.
#include <cstdlib>
#include <initializer_list>

#include "platform/ui_defaults.h"

namespace plat {

const UiHandlers& ui_defaults() {
  static const UiHandlers none{};
  return none;
}

const char* login_name() {
  for (const char* var : {"USER", "LOGNAME"})
    if (const char* v = std::getenv(var)) return v;
  return "";
}

}  // namespace plat
