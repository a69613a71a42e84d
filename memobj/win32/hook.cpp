// The window-destruction hook: a system-wide WH_CALLWNDPROC hook that posts the stored message
// to the stored window whenever any window is destroyed. The hook procedure runs in every
// process that receives messages, so its target lives in a section shared by all of them.
#include <windows.h>

#include "memobj/memobj.h"
#include "memobj/win32/instance.h"

namespace {
__attribute__((section(".shared"), shared)) HWND g_window = nullptr;
__attribute__((section(".shared"), shared)) UINT g_message = 0;
__attribute__((section(".shared"), shared)) WPARAM g_wparam = 0;
__attribute__((section(".shared"), shared)) LPARAM g_lparam = 0;
}  // namespace

extern "C" {

LRESULT CALLBACK DOSHOOKPROC(int code, WPARAM wparam, LPARAM lparam) {
  if (code >= 0 && reinterpret_cast<const CWPSTRUCT*>(lparam)->message == WM_DESTROY)
    PostMessageA(g_window, g_message, g_wparam, g_lparam);
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

void* SET_MY_HOOK(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  g_window = static_cast<HWND>(window);
  g_message = message;
  g_wparam = wparam;
  g_lparam = lparam;
  return SetWindowsHookExA(WH_CALLWNDPROC, DOSHOOKPROC, mo::g_instance, 0);
}

}  // extern "C"
