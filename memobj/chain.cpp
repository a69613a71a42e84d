// Chains of pages: allocating a page for a chain, finding a page by its number, taking and
// releasing records, and the sweep that releases pages whose records are all free.
#include <cstring>

#include "memobj/memobj.h"
#include "memobj/state.h"

namespace mo {

uint32_t NumberSet::first_from(uint32_t n) const {
  uint32_t w = n >> 6;
  if (w >= wordCount) return kNone;
  uint64_t bits = words[w] & (~uint64_t{0} << (n & 63));
  if (bits) return (w << 6) + static_cast<uint32_t>(__builtin_ctzll(bits));
  // Continue with the next non-empty word, found through the summary.
  uint32_t next = w + 1;
  if (next >= wordCount) return kNone;
  uint32_t s = next >> 6;
  uint32_t summaryCount = wordCount >> 6;
  uint64_t sbits = summary[s] & (~uint64_t{0} << (next & 63));
  while (!sbits) {
    if (++s >= summaryCount) return kNone;
    sbits = summary[s];
  }
  uint32_t word = (s << 6) + static_cast<uint32_t>(__builtin_ctzll(sbits));
  return (word << 6) + static_cast<uint32_t>(__builtin_ctzll(words[word]));
}

bool NumberSet::reserve(uint32_t n) {
  uint32_t need = (n >> 6) + 1;
  if (need <= wordCount) return true;
  uint32_t count = wordCount ? wordCount : 64;
  while (count < need) count *= 2;
  void* w = plat::mem_realloc(words, size_t{wordCount} * 8, size_t{count} * 8);
  if (!w) return false;
  words = static_cast<uint64_t*>(w);
  void* sm = plat::mem_realloc(summary, size_t{wordCount >> 6} * 8, size_t{count >> 6} * 8);
  if (!sm) return false;  // the words grew, the count not yet: still sound
  summary = static_cast<uint64_t*>(sm);
  wordCount = count;
  return true;
}

void NumberSet::release() {
  plat::mem_free(words);
  plat::mem_free(summary);
  *this = NumberSet{};
}

PageHeader* find_page(const PoolRef& p, Chain c, uint32_t pageNumber) {
  const ChainIndex& ci = p.s->chain[c];
  if (pageNumber == 0 || pageNumber >= ci.byNumberCap) return nullptr;
  return ci.byNumber[pageNumber];
}

static bool grow_table(const PoolRef& p, uint32_t needed) {
  PoolSide& s = *p.s;
  if (needed <= s.tableCap) return true;
  uint32_t cap = s.tableCap ? s.tableCap : 64;
  while (cap < needed) cap *= 2;
  if (cap > kMaxTableEntries) cap = kMaxTableEntries;
  void* t = plat::mem_realloc(p.h->table, size_t{s.tableCap} * sizeof(uintptr_t),
                              size_t{cap} * sizeof(uintptr_t));
  if (!t) return false;
  p.h->table = static_cast<uintptr_t*>(t);
  s.tableCap = cap;
  return true;
}

bool grow_by_number(ChainIndex& ci, uint32_t needed) {
  if (!ci.freePages.reserve(needed)) return false;
  if (needed < ci.byNumberCap) return true;
  uint32_t cap = ci.byNumberCap ? ci.byNumberCap : 16;
  while (cap <= needed) cap *= 2;
  void* b = plat::mem_realloc(ci.byNumber, size_t{ci.byNumberCap} * sizeof(PageHeader*),
                              size_t{cap} * sizeof(PageHeader*));
  if (!b) return false;
  ci.byNumber = static_cast<PageHeader**>(b);
  ci.byNumberCap = cap;
  return true;
}

// The lowest page-table index i at which entries i .. i + n are all free. Every entry at or
// beyond the high-water mark is free, so the search ends there at the latest.
static uint32_t find_table_run(const PoolRef& p, uint32_t n) {
  uint32_t hwm = p.h->highWater;
  uint32_t i = p.s->holes.first_from(1);
  while (i != NumberSet::kNone && i < hwm) {
    uint32_t k = 1;
    while (k <= n && i + k < hwm && p.h->table[i + k] == 0) ++k;
    if (k > n || i + k >= hwm) return i;
    i = p.s->holes.first_from(i + k + 1);
  }
  return hwm;
}

static void link_free_records(PageHeader* pg, Chain c, uint16_t rpp) {
  for (uint16_t r = 1; r <= rpp; ++r) {
    uint8_t* rec = record_at(pg, c, r);
    store16(rec, r < rpp ? static_cast<uint16_t>(r + 1) : 0);
    store16(rec + 2, kFreeMarker);
  }
  pg->firstFree = rpp ? 1 : 0;
  pg->freeCount = rpp;
}

PageHeader* alloc_page(const PoolRef& p, Chain c, uint16_t continuation) {
  ChainIndex& ci = p.s->chain[c];
  PageHeader* last = ci.last;
  uint32_t number = last ? uint32_t{last->pageNumber} + 1 : 1;
  uint32_t i = find_table_run(p, continuation);
  // A pool holds no more pages than its page table may name, and a chain no more than its
  // 32-bit handles can number: beyond them it is full, however much memory is free. Both are
  // reported as exhausted memory; the pool remembers which it was for the page asked for last.
  p.s->full = number > max_page_number(c) || i + continuation >= g.pageLimit;
  if (p.s->full || !grow_table(p, i + continuation + 1) || !p.s->holes.reserve(i + continuation) ||
      !grow_by_number(ci, number) || (p.number == 0 && !registry_reserve())) {
    set_error(kErrorNoMemory);
    return nullptr;
  }
  auto* pg = static_cast<PageHeader*>(page_alloc(uint32_t{continuation} + 1));
  if (!pg) {
    set_error(kErrorNoMemory);
    return nullptr;
  }
  PoolHeader* h = p.h;
  h->table[i] = reinterpret_cast<uintptr_t>(pg);
  p.s->holes.remove(i);
  for (uint32_t k = 1; k <= continuation; ++k) {
    h->table[i + k] = 1;
    p.s->holes.remove(i + k);
  }
  // A run may start below the mark and reach beyond it; the mark then covers the whole run,
  // so that every entry at or beyond it stays free.
  if (i + continuation + 1 > h->highWater) h->highWater = i + continuation + 1;
  pg->memHandle = 1;
  pg->tableIndex = i;
  pg->continuation = static_cast<uint8_t>(continuation);
  pg->modified = 1;
  pg->pageNumber = number;
  pg->prev = last;
  if (last) {
    pg->prevIndex = last->tableIndex;
    last->nextIndex = i;
    last->next = pg;
    bump(last->modified);
  }
  uint16_t rpp = h->chains[c].recordsPerPage;
  link_free_records(pg, c, rpp);
  if (!h->chains[c].first) {
    h->chains[c].first = pg;
    h->chains[c].firstIndex = i;
  }
  h->modified = 1;
  ci.byNumber[number] = pg;
  ci.last = pg;
  ci.freePages.add(number);
  ++ci.emptyPages;
  if (p.number == 0) registry_add(pg);
  return pg;
}

uint8_t* take_record(const PoolRef& p, Chain c, uint16_t continuation, PageHeader** page,
                     uint16_t* recOut) {
  ChainIndex& ci = p.s->chain[c];
  PageHeader* pg = nullptr;
  for (uint32_t n = ci.freePages.first_from(1); n != NumberSet::kNone;
       n = ci.freePages.first_from(n + 1)) {
    PageHeader* cand = ci.byNumber[n];
    if (cand->continuation == continuation) {
      pg = cand;
      break;
    }
  }
  if (!pg) pg = alloc_page(p, c, continuation);
  if (!pg) return nullptr;
  uint16_t rpp = p.h->chains[c].recordsPerPage;
  uint16_t rec = pg->firstFree;
  uint8_t* r = record_at(pg, c, rec);
  if (pg->freeCount == rpp) --ci.emptyPages;
  pg->firstFree = load16(r);
  --pg->freeCount;
  store32(r, 0);
  bump(pg->modified);
  if (pg->firstFree == 0) ci.freePages.remove(pg->pageNumber);
  *page = pg;
  *recOut = rec;
  return r;
}

void release_record(const PoolRef& p, Chain c, PageHeader* pg, uint16_t rec, bool checkMarker) {
  uint8_t* r = record_at(pg, c, rec);
  if (checkMarker && (c == kFragIndex ? index_is_free(r) : record_is_free(r))) return;
  uint32_t size = uint32_t{pg->continuation} * kPageSize + kRecordSize[c];
  std::memset(r, 0, size);
  store16(r, pg->firstFree);
  store16(r + 2, kFreeMarker);
  pg->firstFree = rec;
  ++pg->freeCount;
  // A released record changes the page's free list, which must reach the swap file.
  bump(pg->modified);
  ChainIndex& ci = p.s->chain[c];
  ci.freePages.add(pg->pageNumber);
  if (pg->freeCount == p.h->chains[c].recordsPerPage) ++ci.emptyPages;
}

static void release_page(const PoolRef& p, Chain c, PageHeader* pg) {
  PoolHeader* h = p.h;
  ChainDescriptor& d = h->chains[c];
  ChainIndex& ci = p.s->chain[c];
  PageHeader* prev = pg->prev;
  PageHeader* next = pg->next;
  if (prev) bump(prev->modified);
  if (next) bump(next->modified);
  if (prev) {
    prev->next = next;
    prev->nextIndex = pg->nextIndex;
  } else {
    d.first = next;
    d.firstIndex = pg->nextIndex;
  }
  if (next) {
    next->prev = prev;
    next->prevIndex = pg->prevIndex;
  } else {
    ci.last = prev;
  }
  for (uint32_t k = 0; k <= pg->continuation; ++k) {
    h->table[pg->tableIndex + k] = 0;
    p.s->holes.add(pg->tableIndex + k);
  }
  ci.byNumber[pg->pageNumber] = nullptr;
  ci.freePages.remove(pg->pageNumber);
  --ci.emptyPages;
  if (p.number == 0) registry_remove(pg);
  page_free(pg, uint32_t{pg->continuation} + 1);
  h->modified = 1;
}

void sweep(const PoolRef& p) {
  if (!pool_ready(p)) return;
  for (int c = 0; c < kChainCount; ++c) {
    ChainIndex& ci = p.s->chain[c];
    if (ci.emptyPages == 0) continue;
    uint16_t rpp = p.h->chains[c].recordsPerPage;
    // Only pages with a free record can be empty; visit those in chain order.
    for (uint32_t n = ci.freePages.first_from(1); n != NumberSet::kNone && ci.emptyPages;
         n = ci.freePages.first_from(n + 1)) {
      PageHeader* pg = ci.byNumber[n];
      if (pg->freeCount == rpp) release_page(p, static_cast<Chain>(c), pg);
    }
  }
}

}  // namespace mo
