// The pool table and the four pool operations, library start and end, transactions and the
// error word.
#include <cstring>

#include "memobj/memobj.h"
#include "memobj/state.h"

namespace mo {

// Holds the library's single state and takes pools through their life. CREATE_MEM makes just a
// header; the first LOCK_MEM adds the page table and side index. UNLOCK_MEM marks a pool as the
// candidate for writing out, which a later LOCK_MEM of another pool does if memory is low, and
// locking a written-out pool reads it back. g.cur copies the header and side pointers of a pool
// table entry, so it must be set again whenever these change.
State g;

void set_error(uint16_t bits) { g.error |= bits; }

static void init_header(PoolHeader* h) {
  h->memHandle = 1;
  h->modified = 1;
  // Entry 0 of the page table is the header itself, so one entry is in use from the start.
  h->highWater = 1;
  h->one = 1;
  // The 18 bytes are 17 characters and the terminating zero.
  std::memcpy(h->version, "Velmarin 01.00.00", 18);
  for (int c = 0; c < kChainCount; ++c) {
    h->chains[c].recordSize = kRecordSize[c];
    // For example, 4056 usable bytes give 4 records of 1000 bytes, and one record in the block
    // chain.
    h->chains[c].recordsPerPage = records_per_page(static_cast<Chain>(c));
  }
}

// The side index is raw memory for which no destructor runs, so its inner arrays are released by
// hand before it.
static void free_side(PoolSide* s) {
  if (!s) return;
  for (ChainIndex& ci : s->chain) {
    plat::mem_free(ci.byNumber);
    ci.freePages.release();
  }
  s->holes.release();
  plat::mem_free(s);
}

// Gives a resident header without page table (a new pool) its page table and side index.
static bool attach_table(uint16_t number) {
  PoolEntry& e = g.pools[number];
  auto* s = static_cast<PoolSide*>(plat::mem_alloc(sizeof(PoolSide)));
  auto* t = static_cast<uintptr_t*>(plat::mem_alloc(64 * sizeof(uintptr_t)));
  // The pool entry is still untouched here, so after a failure a later LOCK_MEM finds no side
  // index and tries again.
  if (!s || !t) {
    plat::mem_free(s);
    plat::mem_free(t);
    set_error(kErrorNoMemory);
    return false;
  }
  s->tableCap = 64;
  t[0] = reinterpret_cast<uintptr_t>(e.header);
  e.header->table = t;
  e.header->tableHandle = 1;
  e.side = s;
  return true;
}

void release_pool_memory(uint16_t number) {
  PoolEntry& e = g.pools[number];
  PoolHeader* h = e.header;
  if (!h) return;
  if (h->table) {
    // Starts at 1 because entry 0 is the header, which is freed last: the loop still reads its
    // table and highWater.
    for (uint32_t i = 1; i < h->highWater; ++i) {
      uintptr_t v = h->table[i];
      if (v > 1) {
        auto* pg = reinterpret_cast<PageHeader*>(v);
        // A block is freed as a whole; a continuation of 2 means three pages.
        page_free(pg, uint32_t{pg->continuation} + 1);
      }
    }
    plat::mem_free(h->table);
  }
  free_side(e.side);
  page_free(h, 1);
  e.header = nullptr;
  e.side = nullptr;
  if (number == 0) {
    plat::mem_free(g.registry.pages);
    g.registry = PageRegistry{};
  }
}

void ensure_started() {
  if (!g.started) LIBMAIN();
}

}  // namespace mo

using namespace mo;

extern "C" {

int LIBMAIN(void) {
  if (g.started) return 1;
  g = State{};
  // Set before anything can fail, so ensure_started does not repeat a failed start; the error word
  // tells of the failure instead.
  g.started = true;
  g.swapFile = plat::kNoFile;
  g.lowMemoryMode = -1;
  g.pageLimit = kMaxTableEntries;
  auto* h = static_cast<PoolHeader*>(page_alloc(1));
  if (!h) {
    set_error(kErrorNoMemory);
    return 1;
  }
  init_header(h);
  g.pools[0].header = h;
  if (attach_table(0)) g.cur = PoolRef{h, g.pools[0].side, 0};
  library_started();
  return 1;
}

int WEP(int) {
  if (!g.started) return 1;
  // The tick is stopped before any pool memory goes.
  START_TIMER(0);
  close_swap_file();
  for (uint16_t n = 0; n < kMaxPools; ++n) {
    release_pool_memory(n);
    PoolEntry& e = g.pools[n];
    plat::mem_free(e.swapName);
    plat::mem_free(e.heldMap);
    e = PoolEntry{};
  }
  // The next call that goes through ensure_started begins again with a fresh state.
  g.started = false;
  g.cur = PoolRef{};
  return 1;
}

uint16_t CREATE_MEM(void) {
  ensure_started();
  for (uint16_t n = 1; n < kMaxPools; ++n) {
    PoolEntry& e = g.pools[n];
    // A written-out pool has no header in memory, but its swap name still keeps the number taken.
    if (e.header || e.swapName) continue;
    auto* h = static_cast<PoolHeader*>(page_alloc(1));
    if (!h) break;
    init_header(h);
    e.header = h;
    return n;
  }
  set_error(kErrorNoMemory);
  return 0;
}

int LOCK_MEM(uint16_t pool) {
  ensure_started();
  if (pool == 0 || pool >= kMaxPools) return 0;
  PoolEntry& e = g.pools[pool];
  if (!e.header && !e.swapName) return 0;  // never created
  // Relocking the pool unlocked last finds it complete in memory, so nothing is written out,
  // rebuilt or swept.
  if (pool == g.lastUnlocked && e.header && e.side) {
    g.current = pool;
    g.cur = PoolRef{e.header, e.side, pool};
    return 1;
  }
  // Done before the wanted pool is read back, so that the memory given up can serve it.
  if (g.lastUnlocked && memory_is_low()) write_out(g.lastUnlocked);
  g.lastUnlocked = 0;
  g.current = pool;
  bool built = false;
  if (!e.header) {
    if (!read_back(pool)) {
      g.current = 0;
      g.cur = PoolRef{};
      return 0;
    }
    built = true;
  } else if (!e.side) {
    if (!attach_table(pool)) {
      g.current = 0;
      g.cur = PoolRef{};
      return 0;
    }
    built = true;
  }
  // Must precede the steps below, since TRANSACTION_START sweeps whatever g.cur names.
  g.cur = PoolRef{e.header, e.side, pool};
  if (built) {
    refresh_cached_addresses(g.cur);
    TRANSACTION_START();
  }
  return 1;
}

// The pool stays current after this and its records stay reachable; it merely becomes the one to
// write out at a later lock.
void UNLOCK_MEM(uint16_t pool) {
  ensure_started();
  if (g.current == 0 || pool == 0 || pool >= kMaxPools) return;
  PoolEntry& e = g.pools[pool];
  if (!e.header || !e.side) return;
  g.current = pool;
  g.cur = PoolRef{e.header, e.side, pool};
  g.lastUnlocked = pool;
  TRANSACTION_START();
}

void DEL_MEM(uint16_t pool) {
  ensure_started();
  if (pool == 0 || pool >= kMaxPools) return;
  // Otherwise the next LOCK_MEM could try to write out a pool that is gone.
  g.lastUnlocked = 0;
  PoolEntry& e = g.pools[pool];
  // The pool's records own blocks in pool 0, which outlive the pool unless they are freed here.
  // A written-out pool is read back for that; if that fails, its blocks stay allocated, and the
  // failure of this clean-up is nobody's error.
  if (!e.header && e.swapName) {
    uint16_t errors = g.error;
    read_back(pool);
    g.error = errors;
  }
  if (e.header && e.side) release_owned_blocks(PoolRef{e.header, e.side, pool});
  // The swap file is closed before it is deleted below.
  if (g.swapPool == pool) close_swap_file();
  release_pool_memory(pool);
  if (e.swapName) {
    plat::file_delete(e.swapName);
    plat::mem_free(e.swapName);
  }
  plat::mem_free(e.heldMap);
  // Clearing the entry lets CREATE_MEM hand out the number again.
  e = PoolEntry{};
  if (g.current == pool) {
    g.current = 0;
    g.cur = PoolRef{};
  } else {
    // Another pool is current, so g.cur is set from its table entry again, whatever the steps
    // above did to it.
    PoolEntry& c = g.pools[g.current];
    g.cur = PoolRef{c.header, c.side, g.current};
  }
}

void TRANSACTION_START(void) {
  ensure_started();
  sweep(g.cur);
  close_swap_file();
}

void TRANSACTION_END(void) {}
void TRANSACTION_UNDO(void) {}

// Does not start the library, so errors left after WEP can still be read; a new start clears them.
uint16_t GET_ERROR_CODE(void) {
  uint16_t e = g.error;
  g.error = 0;
  return e;
}

void MY_ASSERT(int) {}

void MEMOBJ_FORCE_LOW_MEMORY(int mode) {
  ensure_started();
  // Any negative mode becomes -1 and any positive one 1, so 7 counts as always low.
  g.lowMemoryMode = mode < 0 ? -1 : (mode ? 1 : 0);
}

int MEMOBJ_MEMORY_IS_LOW(void) {
  ensure_started();
  return memory_is_low() ? 1 : 0;
}

int MEMOBJ_POOL_RESIDENT(uint16_t pool) {
  ensure_started();
  return pool < kMaxPools && g.pools[pool].header ? 1 : 0;
}

void MEMOBJ_SET_PAGE_LIMIT(uint32_t entries) {
  ensure_started();
  g.pageLimit = entries == 0 || entries > kMaxTableEntries ? kMaxTableEntries : entries;
}

int MEMOBJ_POOL_FULL(void) {
  ensure_started();
  // With no pool locked the answer is 0; pool 0 is not looked at.
  const PoolSide* s = g.current ? g.pools[g.current].side : nullptr;
  return s && s->full ? 1 : 0;
}

}  // extern "C"
