// The periodic tick's work: every tick calls the main program's COMPILE_AST, every 20th tick
// INTERVAL first. The platform's timer (win32/timer.cpp) calls MEMOBJ_TICK every 500 ms.
#include "memobj/memobj.h"
#include "memobj/state.h"

using namespace mo;

extern "C" {

void MEMOBJ_SET_TICK_TARGETS(MemobjTickTarget compileAst, MemobjTickTarget interval) {
  ensure_started();
  g.compileAst = compileAst;
  g.interval = interval;
  g.targetsResolved = true;
}

intptr_t MEMOBJ_TICK(void) {
  ensure_started();
  if (!g.targetsResolved) {
    resolve_default_tick_targets();
    g.targetsResolved = true;
  }
  ++g.tickCounter;
  if (g.tickCounter > 19) {
    g.tickCounter = 0;
    if (g.interval) g.interval();
  }
  return g.compileAst ? g.compileAst() : 0;
}

}  // extern "C"
