// memobj.dll: remembers its instance for the window hook; the library starts at its first use
// (a process that only carries the hook never builds pools) and ends when it is unloaded.
#include <windows.h>

#include "memobj/memobj.h"
#include "memobj/state.h"
#include "memobj/win32/instance.h"

namespace mo {
HINSTANCE g_instance = nullptr;
void library_started() {}
}  // namespace mo

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    mo::g_instance = instance;
    DisableThreadLibraryCalls(instance);
  } else if (reason == DLL_PROCESS_DETACH) {
    if (mo::g.started) WEP(0);
  }
  return TRUE;
}
