// The 500 ms tick: a window-less timer on the thread that starts it. Its targets are the main
// program's exports COMPILE_AST and INTERVAL (the workbench's), unless a caller named others.
#include <windows.h>

#include "memobj/memobj.h"
#include "memobj/state.h"

namespace mo {

static UINT_PTR g_timer = 0;

void resolve_default_tick_targets() {
  HMODULE main = GetModuleHandleA(nullptr);
  g.compileAst = reinterpret_cast<MemobjTickTarget>(
      reinterpret_cast<void*>(GetProcAddress(main, "COMPILE_AST")));
  g.interval = reinterpret_cast<MemobjTickTarget>(
      reinterpret_cast<void*>(GetProcAddress(main, "INTERVAL")));
}

}  // namespace mo

extern "C" {

VOID CALLBACK MYTIMER(HWND, UINT, UINT_PTR, DWORD) { MEMOBJ_TICK(); }

uintptr_t START_TIMER(uint16_t flag) {
  mo::ensure_started();
  if (flag == 0) {
    if (mo::g_timer) KillTimer(nullptr, mo::g_timer);
    mo::g_timer = 0;
    return 0;
  }
  if (!mo::g_timer) mo::g_timer = SetTimer(nullptr, 1, 500, MYTIMER);
  return mo::g_timer;
}

}  // extern "C"
