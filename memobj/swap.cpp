// Swap files: under low memory a pool that was unlocked is written to a temporary file and its
// memory released; locking it again reads it back at new addresses. Page i of the pool lies at
// offset i * 4096 of its file. Which indexes held pages at the write-out is kept in memory (the
// held map), so a read-back reads exactly those pages and a stale image in the file can never
// come back as data. A write-out that fails keeps the pool resident; a read-back that fails
// releases what it read and leaves the pool written out.
#include <cstring>

#include "memobj/memobj.h"
#include "memobj/state.h"

namespace mo {

constexpr uint64_t kLowMemoryBytes = 3000000;
constexpr int kLowResourcesPercent = 30;

bool memory_is_low() {
  if (g.lowMemoryMode >= 0) return g.lowMemoryMode == 1;
  return plat::free_memory_bytes() <= kLowMemoryBytes ||
         plat::free_resources_percent() <= kLowResourcesPercent;
}

void close_swap_file() {
  if (g.swapFile != plat::kNoFile) plat::file_close(g.swapFile);
  g.swapFile = plat::kNoFile;
  g.swapPool = 0;
}

static bool open_swap_file(uint16_t number, bool write) {
  if (g.swapFile != plat::kNoFile && g.swapPool == number) return true;
  close_swap_file();
  g.swapFile = plat::file_open(g.pools[number].swapName, write);
  if (g.swapFile == plat::kNoFile) return false;
  g.swapPool = number;
  return true;
}

static bool make_swap_file(PoolEntry& e) {
  char name[1024];
  if (!plat::temp_file_name("corvo", name, sizeof name)) return false;
  size_t len = std::strlen(name) + 1;
  e.swapName = static_cast<char*>(plat::mem_alloc(len));
  if (!e.swapName) {
    plat::file_delete(name);
    return false;
  }
  std::memcpy(e.swapName, name, len);
  return true;
}

// Writes every modified page of the pool. Counts are cleared only in the image written; the
// pages keep theirs until the whole write-out has succeeded, so a pool that stays resident
// after a failure still knows which pages its file lacks.
static bool write_pages(uint16_t number) {
  PoolHeader* h = g.pools[number].header;
  for (uint32_t i = 0; i < h->highWater; ++i) {
    uintptr_t v = h->table[i];
    if (v <= 1) continue;
    auto* pg = reinterpret_cast<PageHeader*>(v);
    if (pg->modified == 0) continue;
    if (g.error & kErrorsWriting) return false;
    if (!open_swap_file(number, true)) {
      set_error(kErrorSwapCreate);
      return false;
    }
    if (!plat::file_seek(g.swapFile, uint64_t{i} * kPageSize)) {
      set_error(kErrorSwapWrite);
      return false;
    }
    uint16_t count = pg->modified;
    pg->modified = 0;
    bool ok = plat::file_write(g.swapFile, pg, (uint32_t{pg->continuation} + 1) * kPageSize);
    pg->modified = count;
    if (!ok) {
      set_error(kErrorSwapWrite);
      return false;
    }
  }
  return true;
}

void write_out(uint16_t number) {
  PoolEntry& e = g.pools[number];
  if (number == 0 || !e.header || !e.side) return;
  if (!e.swapName && !make_swap_file(e)) {
    set_error(kErrorSwapCreate);
    return;
  }
  PoolHeader* h = e.header;
  auto* held = static_cast<uint8_t*>(plat::mem_alloc(h->highWater));
  if (!held) {
    set_error(kErrorNoMemory);
    return;
  }
  bool ok = write_pages(number);
  close_swap_file();
  if (!ok) {
    plat::mem_free(held);
    return;  // the pool stays resident with all its data
  }
  for (uint32_t i = 1; i < h->highWater; ++i) {
    uintptr_t v = h->table[i];
    if (v > 1) held[i] = static_cast<uint8_t>(reinterpret_cast<PageHeader*>(v)->continuation + 1);
  }
  held[0] = 1;
  plat::mem_free(e.heldMap);
  e.heldMap = held;
  e.heldCount = h->highWater;
  release_pool_memory(number);
  if (g.current == number) g.current = 0;
  g.cur = PoolRef{};
}

// Reads count bytes at offset into buf; a short read is a failure, because every page was
// written whole.
static bool read_at(uint64_t offset, void* buf, uint32_t count) {
  if (!plat::file_seek(g.swapFile, offset)) return false;
  return plat::file_read(g.swapFile, buf, count) == static_cast<int64_t>(count);
}

// A free list of exactly freeCount records in range, ending with 0.
static bool free_list_sound(PageHeader* pg, Chain c, uint16_t rpp) {
  uint16_t rec = pg->firstFree;
  for (uint32_t n = 0; n < pg->freeCount; ++n) {
    if (rec == 0 || rec > rpp) return false;
    rec = load16(record_at(pg, c, rec));
  }
  return rec == 0;
}

// Rebuilds the page links and the side index from the pages just read; false when the images
// do not form the chains the header describes.
static bool link_pages(uint16_t number) {
  PoolEntry& e = g.pools[number];
  PoolHeader* h = e.header;
  PoolSide* s = e.side;
  uint32_t hwm = h->highWater;
  auto page_at = [&](uint32_t i) -> PageHeader* {
    return i > 0 && i < hwm && h->table[i] > 1 ? reinterpret_cast<PageHeader*>(h->table[i])
                                               : nullptr;
  };
  uint32_t reached = 0, held = 0;
  if (!s->holes.reserve(hwm)) {
    set_error(kErrorNoMemory);
    return false;
  }
  for (uint32_t i = 1; i < hwm; ++i) {
    if (h->table[i] == 0) s->holes.add(i);
    if (h->table[i] > 1) ++held;
  }
  for (int c = 0; c < kChainCount; ++c) {
    ChainDescriptor& d = h->chains[c];
    ChainIndex& ci = s->chain[c];
    if (d.recordSize != kRecordSize[c] || d.recordsPerPage != records_per_page(Chain(c)))
      return false;
    PageHeader* prev = nullptr;
    uint32_t lastNumber = 0;
    d.first = nullptr;
    for (uint32_t i = d.firstIndex; i; ) {
      PageHeader* pg = page_at(i);
      if (!pg || pg->pageNumber <= lastNumber || pg->freeCount > d.recordsPerPage ||
          (c != kBlock && pg->continuation != 0) || ++reached > held)
        return false;
      if (!prev) d.first = pg;
      pg->prev = prev;
      if (prev ? pg->prevIndex != prev->tableIndex : pg->prevIndex != 0) return false;
      if (prev) prev->next = pg;
      pg->next = nullptr;
      lastNumber = pg->pageNumber;
      if (!free_list_sound(pg, Chain(c), d.recordsPerPage)) return false;
      if (!grow_by_number(ci, lastNumber)) {
        set_error(kErrorNoMemory);
        return false;
      }
      ci.byNumber[lastNumber] = pg;
      if (pg->firstFree) ci.freePages.add(lastNumber);
      if (pg->freeCount == d.recordsPerPage) ++ci.emptyPages;
      ci.last = pg;
      prev = pg;
      i = pg->nextIndex;
    }
  }
  return reached == held;
}

bool read_back(uint16_t number) {
  PoolEntry& e = g.pools[number];
  if (!e.swapName || !e.heldMap) return false;
  if (g.error & kErrorsReading) return false;
  auto fail_read = [&](uint16_t bits) {
    set_error(bits);
    close_swap_file();
    release_pool_memory(number);
    return false;
  };
  if (!open_swap_file(number, false)) {
    set_error(kErrorSwapOpen);
    close_swap_file();
    return false;
  }
  auto* h = static_cast<PoolHeader*>(page_alloc(1));
  if (!h) return fail_read(kErrorNoMemory);
  e.header = h;
  bool headerRead = read_at(0, h, kPageSize);
  // The image's addresses are meaningless; clear them before anything can fail.
  h->memHandle = 1;
  h->table = nullptr;
  h->tableHandle = 0;
  if (!headerRead) return fail_read(kErrorSwapRead);
  if (h->highWater != e.heldCount || h->tableIndex != 0 || h->one != 1)
    return fail_read(kErrorSwapRead);
  auto* s = static_cast<PoolSide*>(plat::mem_alloc(sizeof(PoolSide)));
  uint32_t cap = 64;
  while (cap < h->highWater) cap *= 2;
  if (cap > kMaxTableEntries) cap = kMaxTableEntries;
  auto* t = static_cast<uintptr_t*>(plat::mem_alloc(cap * sizeof(uintptr_t)));
  e.side = s;
  if (t) {
    h->table = t;
    h->tableHandle = 1;
  }
  if (!s || !t) return fail_read(kErrorNoMemory);
  s->tableCap = cap;
  t[0] = reinterpret_cast<uintptr_t>(h);
  for (uint32_t i = 1; i < e.heldCount; ++i) {
    if (e.heldMap[i] == 0) continue;
    uint32_t k = e.heldMap[i] - 1u;
    uint32_t bytes = (k + 1) * kPageSize;
    if (i + k >= e.heldCount) return fail_read(kErrorSwapRead);
    auto* pg = static_cast<PageHeader*>(page_alloc(k + 1));
    if (!pg) return fail_read(kErrorNoMemory);
    t[i] = reinterpret_cast<uintptr_t>(pg);
    for (uint32_t j = 1; j <= k; ++j) t[i + j] = 1;
    bool sound = read_at(uint64_t{i} * kPageSize, pg, bytes) && pg->continuation == k &&
                 pg->tableIndex == i;
    pg->continuation = static_cast<uint8_t>(k);  // the block's own length, whatever the image says
    if (!sound) return fail_read(kErrorSwapRead);
    pg->memHandle = 1;
    pg->modified = 0;
    i += k;
  }
  close_swap_file();
  h->modified = 0;
  if (!link_pages(number)) return fail_read(g.error & kErrorNoMemory ? kErrorNoMemory : kErrorSwapRead);
  plat::mem_free(e.heldMap);
  e.heldMap = nullptr;
  e.heldCount = 0;
  return true;
}

}  // namespace mo
