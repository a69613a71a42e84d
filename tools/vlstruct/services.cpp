// The converter's answers reach the reader through the platform registration.
#include "platform/ui.h"
#include "tools/vlstruct/convert.h"

namespace vlstruct {

namespace {
int answer(const char*) { return g_restructure ? plat::kYes : plat::kNo; }
const char* user() { return g_user.empty() ? nullptr : g_user.c_str(); }
}  // namespace

void InstallServices() {
  plat::UiHandlers h{};
  h.yesNo = answer;
  h.userName = user;
  plat::ui_register(&h);
}

}  // namespace vlstruct
