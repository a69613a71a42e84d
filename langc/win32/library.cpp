// Library entry of langc.dll: remembers the instance on load, frees the keyword table on unload.
// The keyword files and the separator set are loaded at the first request (interface.cpp).
#include <windows.h>

#include "langc/interface.h"
#include "langc/win32/instance.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    langc::g_instance = instance;
    DisableThreadLibraryCalls(instance);
  } else if (reason == DLL_PROCESS_DETACH) {
    langc::EndLibrary();
  }
  return TRUE;
}
