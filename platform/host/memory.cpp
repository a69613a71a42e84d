// Host (Linux) address space and free-memory figures.
#include <sys/mman.h>
#include <unistd.h>

#include "platform/platform.h"

namespace plat {

// Steps of whole huge pages (2 MB) may be backed by one huge page each: one page fault and one
// zero-filling per 2 MB instead of one per 4 KB.
constexpr size_t kHuge = size_t{2} << 20;

size_t space_granule() { return 65536; }
size_t space_large_granule() { return kHuge; }

void* space_reserve(size_t bytes) {
  // Reserved a little larger, so that the range can start on a huge-page boundary.
  void* p = mmap(nullptr, bytes + kHuge, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  auto at = (reinterpret_cast<uintptr_t>(p) + kHuge - 1) & ~(kHuge - 1);
  madvise(reinterpret_cast<void*>(at), bytes, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(at);
}

// The committed pages are mapped at once where the system can (MADV_POPULATE_WRITE, Linux 5.14;
// elsewhere they are mapped as they are first written).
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
