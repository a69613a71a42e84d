// Host (Linux) memory and free-memory figures.
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "platform/fault.h"
#include "platform/platform.h"

namespace plat {

void* mem_alloc(size_t bytes) {
  if (fault_hit(FaultOp::Alloc)) return nullptr;
  return std::calloc(1, bytes ? bytes : 1);
}

void* mem_realloc(void* p, size_t oldBytes, size_t newBytes) {
  if (fault_hit(FaultOp::Alloc)) return nullptr;
  void* q = std::realloc(p, newBytes ? newBytes : 1);
  if (!q) return nullptr;
  if (newBytes > oldBytes) std::memset(static_cast<char*>(q) + oldBytes, 0, newBytes - oldBytes);
  return q;
}

void mem_free(void* p) { std::free(p); }

uint64_t free_memory_bytes() {
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long size = sysconf(_SC_PAGESIZE);
  if (pages < 0 || size < 0) return UINT64_MAX;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(size);
}

// Linux has no per-session limit on windowing resources.
int free_resources_percent() { return 100; }

}  // namespace plat
