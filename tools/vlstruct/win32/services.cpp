// Windows build: langc.dll looks the workbench's services up in the main program, so the
// converter exports its answers under the workbench's names.
#include <windows.h>

#include "platform/ui.h"
#include "tools/vlstruct/convert.h"

extern "C" {
__declspec(dllexport) int YES_NO_DLG(const char*) {
  return vlstruct::g_restructure ? VELMARIN_YES : VELMARIN_NO;
}
__declspec(dllexport) const char* VELMARIN_USER_NAME() {
  return vlstruct::g_user.empty() ? nullptr : vlstruct::g_user.c_str();
}
}

namespace vlstruct {
void InstallServices() { SetConsoleOutputCP(CP_UTF8); }
}  // namespace vlstruct
