// Host (Linux) free-memory figures.
#include <unistd.h>

#include "platform/platform.h"

namespace plat {

uint64_t free_memory_bytes() {
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long size = sysconf(_SC_PAGESIZE);
  if (pages < 0 || size < 0) return UINT64_MAX;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(size);
}

// Linux has no per-session limit on windowing resources.
int free_resources_percent() { return 100; }

}  // namespace plat
