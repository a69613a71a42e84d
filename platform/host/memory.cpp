// Host (Linux) free-memory figures, and the heap offered for huge pages.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

#include "platform/platform.h"

namespace plat {

namespace {
constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
// The heap grows this far ahead of what it hands out, so that what is advised below is memory
// not touched yet.
constexpr int kHeapReserve = 16 << 20;
std::atomic<uintptr_t> g_advised{0};  // the heap below this address has been advised
}  // namespace

// A document read is tens of megabytes of pages, each touched first by the reader: with 4 KB
// pages, the faults cost as much as the reading itself. The heap beyond what was advised, in
// whole huge pages, is offered to the kernel for transparent huge pages (where the system
// allows them only on request); the heap is asked to grow in large steps so that the advice
// comes before the first touch. Heaps that are not the program break (a sanitizer's) are left
// alone.
void heap_grown() {
  uintptr_t top = reinterpret_cast<uintptr_t>(sbrk(0));
  uintptr_t advised = g_advised.load(std::memory_order_relaxed);
  if (advised == 0) {
    mallopt(M_TOP_PAD, kHeapReserve);
    g_advised.store((top + kHugePage - 1) & ~(kHugePage - 1), std::memory_order_relaxed);
    return;
  }
  uintptr_t end = top & ~(kHugePage - 1);
  if (top < advised) {
    // The heap gave memory back: what grows there again is new memory, not advised yet.
    g_advised.compare_exchange_strong(advised, (top + kHugePage - 1) & ~(kHugePage - 1));
    return;
  }
  if (end <= advised || !g_advised.compare_exchange_strong(advised, end)) return;
  madvise(reinterpret_cast<void*>(advised), end - advised, MADV_HUGEPAGE);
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
