// The general allocator: blocks are fragments of pool 0 with an 8-byte prefix whose last four
// bytes hold the fragment's handle; the caller's address points behind it, 8-byte aligned like
// any allocator's on this platform. An address is recognised as one
// of ours by looking it up among pool 0's pages (a sorted registry), so that a foreign address
// is never dereferenced.
#include <cstring>

#include "memobj/memobj.h"
#include "memobj/state.h"

namespace mo {

constexpr uint32_t kPrefix = 8;

bool registry_reserve() {
  PageRegistry& r = g.registry;
  if (r.count < r.cap) return true;
  uint32_t cap = r.cap ? r.cap * 2 : 64;
  void* p = plat::mem_realloc(r.pages, r.cap * sizeof(PageHeader*), cap * sizeof(PageHeader*));
  if (!p) return false;
  r.pages = static_cast<PageHeader**>(p);
  r.cap = cap;
  return true;
}

// First registry slot whose page address is not below addr.
static uint32_t lower_bound(const PageRegistry& r, uintptr_t addr) {
  uint32_t lo = 0, hi = r.count;
  while (lo < hi) {
    uint32_t mid = (lo + hi) / 2;
    if (reinterpret_cast<uintptr_t>(r.pages[mid]) < addr) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

void registry_add(PageHeader* pg) {
  PageRegistry& r = g.registry;
  uint32_t at = lower_bound(r, reinterpret_cast<uintptr_t>(pg));
  std::memmove(r.pages + at + 1, r.pages + at, (r.count - at) * sizeof(PageHeader*));
  r.pages[at] = pg;
  ++r.count;
}

void registry_remove(PageHeader* pg) {
  PageRegistry& r = g.registry;
  uint32_t at = lower_bound(r, reinterpret_cast<uintptr_t>(pg));
  if (at >= r.count || r.pages[at] != pg) return;
  std::memmove(r.pages + at, r.pages + at + 1, (r.count - at - 1) * sizeof(PageHeader*));
  --r.count;
}

PageHeader* registry_find(const void* addr) {
  const PageRegistry& r = g.registry;
  uintptr_t a = reinterpret_cast<uintptr_t>(addr);
  uint32_t at = lower_bound(r, a + 1);  // first page above addr
  if (at == 0) return nullptr;
  PageHeader* pg = r.pages[at - 1];
  uintptr_t start = reinterpret_cast<uintptr_t>(pg);
  return a < start + (uintptr_t{pg->continuation} + 1) * kPageSize ? pg : nullptr;
}

// The fragment handle of a block the allocator handed out, or 0 for any other address.
static uint32_t block_handle(const void* p) {
  if (!p) return 0;
  PageHeader* pg = registry_find(p);
  if (!pg) return 0;
  Chain c;
  // The page's chain follows from its place: look it up by number in each data chain.
  PoolRef p0{g.pools[0].header, g.pools[0].side, 0};
  if (!pool_ready(p0)) return 0;
  int found = -1;
  for (int k = kSmall; k <= kBlock; ++k)
    if (find_page(p0, static_cast<Chain>(k), pg->pageNumber) == pg) found = k;
  if (found < 0) return 0;
  c = static_cast<Chain>(found);
  uintptr_t off = reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(pg);
  if (off < kPageHeaderSize + kPrefix) return 0;
  off -= kPageHeaderSize + kPrefix;
  if (off % stride(c) != 0) return 0;
  uint32_t rec = static_cast<uint32_t>(off / stride(c)) + 1;
  if (rec > p0.h->chains[c].recordsPerPage) return 0;
  // The handle in front of the block must name a live fragment whose data is this record.
  uint32_t handle = load32(static_cast<const uint8_t*>(p) - 4);
  uint16_t irec;
  PageHeader* ipg = page_of_handle(p0, kFragIndex, handle, &irec);
  if (!ipg) return 0;
  const uint8_t* ir = record_at(ipg, kFragIndex, irec);
  if (index_is_free(ir)) return 0;
  const auto* idx = reinterpret_cast<const FragIndex*>(ir);
  if (idx->slotSize == 0 || idx->pageNumber != pg->pageNumber || idx->recordNumber != rec)
    return 0;
  bool slotMatches = c == kBlock ? idx->slotSize > kLargeSlot : idx->slotSize == kRecordSize[c];
  return slotMatches ? handle : 0;
}

}  // namespace mo

using namespace mo;

extern "C" {

void* XMALLOC(uint32_t size) {
  ensure_started();
  if (size > kMaxXmalloc) return nullptr;
  uint32_t handle;
  auto* p = static_cast<uint8_t*>(G_CREATE_FRAGMENT(&handle, size + kPrefix));
  if (!p) {
    if (handle) G_DELETE_FRAGMENT(handle);
    return nullptr;
  }
  store32(p + kPrefix - 4, handle);
  return p + kPrefix;
}

void XFREE(void* p) {
  ensure_started();
  if (uint32_t handle = block_handle(p)) G_DELETE_FRAGMENT(handle);
}

void* XREALLOC(void* p, uint32_t size) {
  ensure_started();
  if (size > kMaxXmalloc) return nullptr;
  if (size == 0) {
    XFREE(p);
    return nullptr;
  }
  if (!p) return XMALLOC(size);
  uint32_t handle = block_handle(p);
  if (!handle) {
    // Not one of ours: the caller's bytes are copied into a new block; p stays as it is.
    void* q = XMALLOC(size);
    if (q) std::memcpy(q, p, size);
    return q;
  }
  auto* q = static_cast<uint8_t*>(G_RESIZE_FRAGMENT(handle, size + kPrefix));
  return q ? q + kPrefix : nullptr;
}

}  // extern "C"
