// Where pages live: one range of address space reserved once for the whole library, committed
// in growing steps, so that the system maps many pages at a time instead of faulting them in one
// by one, and handed out from its front. Pages given back wait in one list per run length and
// are zero-filled again when they are taken; when no page is out any more (library end), the
// memory goes back to the system. Because every page lies in the range, a record's address fits
// 32 bits (memobj/address.h); a page that does not fit the range is memory exhausted.
#include <cstring>

#include "memobj/state.h"
#include "platform/fault.h"

// Under AddressSanitizer, what is not handed out is poisoned, so that a use of a page after it
// was given back is reported as it would be for heap memory.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SPACE_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define SPACE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define SPACE_POISON(p, n) ((void)(p), (void)(n))
#define SPACE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

extern "C" uintptr_t MEMOBJ_SPACE_BASE = 0;

namespace mo {
namespace {

struct Space {
  uint8_t* base;
  size_t reserved;
  size_t top;         // bytes handed out from the front (or waiting in the lists); every byte
                      // beyond it is zero
  size_t committed;
  uint32_t out;       // runs handed out and not given back
  bool tried;
  void* runs[kMaxBlockPages + 1];  // runs of n pages given back, linked through their first word
};

Space sp;

constexpr size_t kFirstStep = size_t{256} << 10;
constexpr size_t kLargestStep = size_t{4} << 20;

bool ready() {
  if (!sp.tried) {
    sp.tried = true;
    // As much as the system grants, from 32 GB down.
    for (size_t bytes = size_t{32} << 30; bytes >= (size_t{256} << 20) && !sp.base; bytes /= 2) {
      sp.base = static_cast<uint8_t*>(plat::space_reserve(bytes));
      if (sp.base) sp.reserved = bytes;
    }
    MEMOBJ_SPACE_BASE = reinterpret_cast<uintptr_t>(sp.base);
  }
  return sp.base != nullptr;
}

bool in_space(const void* p) {
  auto* b = static_cast<const uint8_t*>(p);
  return sp.base && b >= sp.base && b < sp.base + sp.reserved;
}

// Commits at least up to end, a step of a 64th of what is committed so far within bounds,
// rounded to the system's granule: few steps, and little committed beyond what is used.
bool commit_to(size_t end) {
  if (end <= sp.committed) return true;
  size_t step = sp.committed / 64;
  if (step < kFirstStep) step = kFirstStep;
  if (step > kLargestStep) step = kLargestStep;
  size_t target = sp.committed + step;
  if (target < end) target = end;
  size_t g = plat::space_granule();
  target = (target + g - 1) / g * g;
  if (target > sp.reserved) target = sp.reserved;
  if (target < end) return false;
  if (!plat::space_commit(sp.base + sp.committed, target - sp.committed)) return false;
  SPACE_POISON(sp.base + sp.committed, target - sp.committed);
  sp.committed = target;
  return true;
}

}  // namespace

void* page_alloc(uint32_t pages) {
  if (plat::fault_hit(plat::FaultOp::Alloc) || !ready()) return nullptr;
  size_t bytes = size_t{pages} * kPageSize;
  if (pages <= kMaxBlockPages && sp.runs[pages]) {
    void* p = sp.runs[pages];
    SPACE_UNPOISON(p, bytes);
    std::memcpy(&sp.runs[pages], p, sizeof(void*));
    std::memset(p, 0, bytes);
    ++sp.out;
    return p;
  }
  if (sp.top + bytes <= sp.reserved && commit_to(sp.top + bytes)) {
    void* p = sp.base + sp.top;
    SPACE_UNPOISON(p, bytes);
    sp.top += bytes;
    ++sp.out;
    return p;
  }
  return nullptr;
}

void page_free(void* p, uint32_t pages) {
  if (!p || !in_space(p)) return;
  --sp.out;
  size_t bytes = size_t{pages} * kPageSize;
  if (static_cast<uint8_t*>(p) + bytes == sp.base + sp.top) {
    // The last run: the front moves back, and what lies beyond the front is always zero.
    std::memset(p, 0, bytes);
    sp.top -= bytes;
  } else {
    std::memcpy(p, &sp.runs[pages], sizeof(void*));
    sp.runs[pages] = p;
  }
  SPACE_POISON(p, bytes);
  if (sp.out == 0) {
    // Nothing is out: everything goes back to the system.
    SPACE_UNPOISON(sp.base, sp.committed);
    if (sp.committed) plat::space_give_back(sp.base, sp.committed);
    sp.committed = 0;
    sp.top = 0;
    std::memset(sp.runs, 0, sizeof sp.runs);
  }
}

}  // namespace mo
