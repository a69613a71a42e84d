// Fragments: variable-length data in four size classes, or packed into blocks shared with other
// fragments, reached through an index record whose handle stays the same when the data moves.
#include <cstring>

#include "memobj/memobj.h"
#include "memobj/state.h"

namespace mo {
namespace {

struct SizeClass {
  Chain chain;
  uint16_t slot;          // slot size stored in the index record
  uint16_t continuation;  // block pages beyond the first
};

// The class of a data record for n bytes (the requested size plus the terminating zero).
SizeClass class_for(uint32_t n) {
  if (n <= kSmallSlot) return {kSmall, kSmallSlot, 0};
  if (n <= kMediumSlot) return {kMedium, kMediumSlot, 0};
  if (n <= kLargeSlot) return {kLarge, kLargeSlot, 0};
  if (n <= kUsable) return {kBlock, static_cast<uint16_t>(kUsable), 0};
  uint32_t k = (n - kUsable) / kPageSize + 1;
  return {kBlock, static_cast<uint16_t>((k + 1) * kPageSize - kPageHeaderSize),
          static_cast<uint16_t>(k)};
}

Chain chain_of_slot(uint16_t slot) {
  switch (slot) {
    case kSmallSlot: return kSmall;
    case kMediumSlot: return kMedium;
    case kLargeSlot: return kLarge;
    default: return kBlock;
  }
}

// A fragment's index record, with its page; null when the handle names no live fragment.
FragIndex* index_of(const PoolRef& p, uint32_t handle, PageHeader** page) {
  uint16_t rec;
  PageHeader* pg = page_of_handle(p, kFragIndex, handle, &rec);
  if (!pg) return nullptr;
  uint8_t* r = record_at(pg, kFragIndex, rec);
  if (index_is_free(r)) return nullptr;
  if (page) *page = pg;
  return reinterpret_cast<FragIndex*>(r);
}

// A packed fragment names its pack's block page and its offset in the block's record, which
// lies behind the pack header and so is never 1, the record number of a whole block.
bool is_packed(const FragIndex* idx) {
  return chain_of_slot(idx->slotSize) == kBlock && idx->recordNumber != 1;
}

// The slot of a packed fragment of n bytes: n, except where n would name another class.
uint16_t packed_slot(uint32_t n) {
  return static_cast<uint16_t>(n == kSmallSlot || n == kMediumSlot || n == kLargeSlot ? n + 1 : n);
}

PackHeader* pack_of(PageHeader* pg) { return reinterpret_cast<PackHeader*>(record_at(pg, kBlock, 1)); }

PageHeader* data_page(const PoolRef& p, const FragIndex* idx) {
  if (idx->slotSize == 0) return nullptr;
  Chain c = chain_of_slot(idx->slotSize);
  PageHeader* pg = find_page(p, c, idx->pageNumber);
  if (!pg || idx->recordNumber == 0) return nullptr;
  if (is_packed(idx)) {
    if (pg->continuation != 0 || pg->freeCount != 0 || idx->recordNumber < sizeof(PackHeader) ||
        uint32_t{idx->recordNumber} + idx->slotSize > pack_of(pg)->used)
      return nullptr;
    return pg;
  }
  if (idx->recordNumber > p.h->chains[c].recordsPerPage) return nullptr;
  // A block's slot is its pages less the header.
  if (c == kBlock && idx->slotSize != (uint32_t{pg->continuation} + 1) * kPageSize - kPageHeaderSize)
    return nullptr;
  return pg;
}

uint8_t* data_at(PageHeader* pg, const FragIndex* idx) {
  if (is_packed(idx)) return reinterpret_cast<uint8_t*>(pack_of(pg)) + idx->recordNumber;
  return record_at(pg, chain_of_slot(idx->slotSize), idx->recordNumber);
}

// Takes a data record for n bytes and names it in idx.
uint8_t* alloc_data(const PoolRef& p, uint32_t n, FragIndex* idx) {
  SizeClass sc = class_for(n);
  PageHeader* pg;
  uint16_t rec;
  uint8_t* r = take_record(p, sc.chain, sc.continuation, &pg, &rec);
  if (!r) return nullptr;
  idx->slotSize = sc.slot;
  idx->pageNumber = pg->pageNumber;
  idx->recordNumber = rec;
  return r;
}

void release_data(const PoolRef& p, const FragIndex* idx) {
  PageHeader* pg = data_page(p, idx);
  if (!pg) return;
  if (!is_packed(idx)) {
    release_record(p, chain_of_slot(idx->slotSize), pg, idx->recordNumber, false);
    return;
  }
  // A pack goes when its last fragment goes; until then its space stays taken.
  PackHeader* pack = pack_of(pg);
  bump(pg->modified);
  if (--pack->live > 0) return;
  if (p.s->packPage == pg->pageNumber) p.s->packPage = 0;
  if (p.s->sparePackPage == pg->pageNumber) p.s->sparePackPage = 0;
  release_record(p, kBlock, pg, 1, false);
}

// Takes n bytes (zero-filled) from one of the pool's two open packs: the fuller one that has
// room, so that the emptier keeps its room for larger texts; when neither has, from a new pack,
// which stays open with the emptier of the two old ones. Null without memory.
uint8_t* alloc_packed(const PoolRef& p, uint32_t n, FragIndex* idx) {
  const uint32_t slot = packed_slot(n);
  PoolSide& s = *p.s;
  auto room = [&](uint32_t number) -> uint32_t {
    PageHeader* pg = number ? find_page(p, kBlock, number) : nullptr;
    return pg ? kUsable - pack_of(pg)->used : 0;
  };
  uint32_t roomA = room(s.packPage), roomB = room(s.sparePackPage);
  uint32_t number = 0;
  if (roomA >= slot && (roomB < slot || roomA <= roomB)) number = s.packPage;
  else if (roomB >= slot) number = s.sparePackPage;
  PageHeader* pg = number ? find_page(p, kBlock, number) : nullptr;
  if (!pg) {
    uint16_t rec;
    if (!take_record(p, kBlock, 0, &pg, &rec)) return nullptr;
    pack_of(pg)->used = sizeof(PackHeader);
    if (roomA > roomB) s.sparePackPage = s.packPage;
    s.packPage = pg->pageNumber;
  }
  PackHeader* pack = pack_of(pg);
  idx->slotSize = static_cast<uint16_t>(slot);
  idx->pageNumber = pg->pageNumber;
  idx->recordNumber = pack->used;
  pack->used = static_cast<uint16_t>(pack->used + slot);
  ++pack->live;
  bump(pg->modified);
  return reinterpret_cast<uint8_t*>(pack) + idx->recordNumber;
}

// Whether a resize to n bytes that still fits moves the data to a smaller class: at 90 % of the
// next smaller slot, so that a size hovering at a boundary does not move back and forth.
bool moves_down(uint16_t slot, uint32_t n) {
  switch (slot) {
    case kSmallSlot: return false;
    case kMediumSlot: return n <= kSmallSlot * 9 / 10;
    case kLargeSlot: return n <= kMediumSlot * 9 / 10;
    default:
      if (slot == kUsable) return n <= kLargeSlot * 9 / 10;
      return slot - kPageSize > n;  // would fit a block of one page fewer
  }
}

}  // namespace

void* frag_address(const PoolRef& p, uint32_t handle) {
  FragIndex* idx = index_of(p, handle, nullptr);
  if (!idx) return nullptr;
  PageHeader* pg = data_page(p, idx);
  return pg ? data_at(pg, idx) : nullptr;
}

void frag_delete(const PoolRef& p, uint32_t handle) {
  PageHeader* ipg;
  FragIndex* idx = index_of(p, handle, &ipg);
  if (!idx) return;
  bump(ipg->modified);
  release_data(p, idx);
  uint16_t rec = static_cast<uint16_t>(handle - (uint32_t{ipg->pageNumber} - 1) *
                                                     records_per_page(kFragIndex));
  release_record(p, kFragIndex, ipg, rec, true);
}

// The handle variable may be a field of a packed record, so it is written bytewise.
static void* frag_create(const PoolRef& p, uint32_t* handle, uint32_t size, bool packed) {
  if (handle) store32(reinterpret_cast<uint8_t*>(handle), 0);
  if (!handle || !pool_ready(p) || size >= kMaxFragmentData) return nullptr;
  PageHeader* ipg;
  uint16_t rec;
  uint8_t* r = take_record(p, kFragIndex, 0, &ipg, &rec);
  if (!r) return nullptr;
  store32(r + 4, 0);  // no data page yet
  store32(reinterpret_cast<uint8_t*>(handle), handle_of(kFragIndex, ipg, rec));
  // On failure the handle names a fragment without data, which DELETE_FRAGMENT releases.
  auto* idx = reinterpret_cast<FragIndex*>(r);
  uint32_t n = size + 1;
  if (packed && n <= kUsable - sizeof(PackHeader)) return alloc_packed(p, n, idx);
  return alloc_data(p, n, idx);
}

static void* frag_resize(const PoolRef& p, uint32_t handle, uint32_t size) {
  if (handle == 0 || !pool_ready(p)) return nullptr;
  if (size == 0) {
    frag_delete(p, handle);
    return nullptr;
  }
  if (size >= kMaxFragmentData) return nullptr;
  uint32_t n = size + 1;
  PageHeader* ipg;
  FragIndex* idx = index_of(p, handle, &ipg);
  if (!idx) return nullptr;
  PageHeader* dpg = data_page(p, idx);
  if (!dpg) return nullptr;
  bump(ipg->modified);
  bump(dpg->modified);
  uint8_t* cur = data_at(dpg, idx);
  // A packed fragment that changes size leaves its pack.
  if (!is_packed(idx) && idx->slotSize >= n && !moves_down(idx->slotSize, n)) {
    if (ipg->modified) --ipg->modified;
    // Everything behind the data stays zero, so that growing within the slot later shows
    // zero bytes behind the old contents.
    std::memset(cur + n - 1, 0, idx->slotSize - (n - 1));
    return cur;
  }
  FragIndex moved = *idx;
  uint8_t* fresh = alloc_data(p, n, &moved);
  if (!fresh) return nullptr;
  std::memcpy(fresh, cur, idx->slotSize < n ? idx->slotSize : n);
  release_data(p, idx);
  *idx = moved;
  fresh[n - 1] = 0;
  return fresh;
}

}  // namespace mo

using namespace mo;

extern "C" {

void* CREATE_FRAGMENT(uint32_t* handle, uint32_t size) {
  ensure_started();
  return frag_create(g.cur, handle, size, false);
}

void* MEMOBJ_CREATE_PACKED_FRAGMENT(uint32_t* handle, uint32_t size) {
  ensure_started();
  return frag_create(g.cur, handle, size, true);
}

void DELETE_FRAGMENT(uint32_t handle) {
  ensure_started();
  if (pool_ready(g.cur)) frag_delete(g.cur, handle);
}

void CHANGE_FRAGMENT(uint32_t handle) {
  ensure_started();
  if (!pool_ready(g.cur)) return;
  FragIndex* idx = index_of(g.cur, handle, nullptr);
  if (!idx) return;
  if (PageHeader* pg = data_page(g.cur, idx)) bump(pg->modified);
}

void* RESIZE_FRAGMENT(uint32_t handle, uint32_t size) {
  ensure_started();
  return frag_resize(g.cur, handle, size);
}

void* GET_FRAG_ADDRESS(uint32_t handle) {
  ensure_started();
  return pool_ready(g.cur) ? frag_address(g.cur, handle) : nullptr;
}

uint32_t MEMOBJ_FRAG_SLOT(uint32_t handle) {
  ensure_started();
  if (!pool_ready(g.cur)) return 0;
  FragIndex* idx = index_of(g.cur, handle, nullptr);
  return idx && data_page(g.cur, idx) ? idx->slotSize : 0;
}

void* G_CREATE_FRAGMENT(uint32_t* handle, uint32_t size) {
  ensure_started();
  Pool0Scope scope;
  return frag_create(g.cur, handle, size, false);
}

void G_DELETE_FRAGMENT(uint32_t handle) {
  ensure_started();
  Pool0Scope scope;
  if (pool_ready(g.cur)) frag_delete(g.cur, handle);
}

void* G_RESIZE_FRAGMENT(uint32_t handle, uint32_t size) {
  ensure_started();
  Pool0Scope scope;
  return frag_resize(g.cur, handle, size);
}

void* G_GET_FRAG_ADDRESS(uint32_t handle) {
  ensure_started();
  Pool0Scope scope;
  return pool_ready(g.cur) ? frag_address(g.cur, handle) : nullptr;
}

}  // extern "C"
