// Host build: there is no windowing system, so no timer and no window hook. Tests drive the
// tick with MEMOBJ_TICK and name its targets with MEMOBJ_SET_TICK_TARGETS.
#include "memobj/memobj.h"
#include "memobj/state.h"

#include <cstdlib>

namespace mo {

void resolve_default_tick_targets() {}

void library_started() {
  static bool registered = false;
  if (!registered) std::atexit([] { WEP(0); });
  registered = true;
}

}  // namespace mo

extern "C" {

uintptr_t START_TIMER(uint16_t) { return 0; }

void* SET_MY_HOOK(void*, uint32_t, uintptr_t, intptr_t) { return nullptr; }

}  // extern "C"
