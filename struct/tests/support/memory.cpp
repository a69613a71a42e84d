// The struct tests' start and end of memory (memory.h).
#include "struct/tests/support/memory.h"

#include "memobj/memobj.h"

// The fault seam is inside memobj.dll on Windows, where the tests cannot reach it.
#include "platform/fault.h"

void StartMemoryAfresh() {
  WEP(0);
  LIBMAIN();
  MEMOBJ_FORCE_LOW_MEMORY(0);
  plat::fault_clear();
}

void ReleaseMemory() {
  GET_ERROR_CODE();
  for (uint16_t p = 1; p < 512; ++p) DEL_MEM(p);
  WEP(0);
  LIBMAIN();
}
