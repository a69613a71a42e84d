// Host (Linux) address space and free-memory figures.
#include <sys/mman.h>
#include <unistd.h>

#include "platform/platform.h"

namespace plat {

size_t space_granule() { return 65536; }

void* space_reserve(size_t bytes) {
  void* p = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

// The committed pages are mapped at once where the system can (MADV_POPULATE_WRITE, Linux 5.14),
// without a page fault each when they are first written; elsewhere as they are first written.
bool space_commit(void* p, size_t bytes) {
  if (mprotect(p, bytes, PROT_READ | PROT_WRITE) != 0) return false;
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif
  madvise(p, bytes, MADV_POPULATE_WRITE);
  return true;
}

void space_give_back(void* p, size_t bytes) {
  madvise(p, bytes, MADV_DONTNEED);
  mprotect(p, bytes, PROT_NONE);
}

uint64_t free_memory_bytes() {
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long size = sysconf(_SC_PAGESIZE);
  if (pages < 0 || size < 0) return UINT64_MAX;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(size);
}

// Linux has no per-session limit on windowing resources.
int free_resources_percent() { return 100; }

}  // namespace plat
