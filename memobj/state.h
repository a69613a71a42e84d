// The library's one set of global state and the chain routines shared by nodes, text nodes and
// fragments.
//
// Invariants of a resident pool with its page table (checked by MEMOBJ_CHECK_POOL):
//  - table[0] is the pool header; table[i] for 0 < i < highWater is 0 (free), 1 (continuation
//    of a block starting lower) or the address of the page whose tableIndex is i; entries at or
//    beyond highWater are 0.
//  - each chain runs from its descriptor's first page along next addresses; next/prev indexes
//    and addresses agree; page numbers ascend strictly along the chain; every page of the table
//    belongs to exactly one chain.
//  - a page's free list has freeCount distinct records, each carrying the free marker; a page
//    with firstFree != 0 is in its chain's free-page set, and emptyPages counts the pages whose
//    records are all free.
//  - byNumber[pageNumber] is the page of that number in the chain, last its final page.
//  - every in-use fragment index record names exactly one in-use data record of its class, or,
//    packed (block class, record number above 1: the offset in the block's record), a range of
//    an in-use one-page block whose pack header counts it; the ranges of a pack lie behind its
//    header, within its used bytes, apart from each other.
// The side index (byNumber, the sets, the pool-0 page registry) is derived from the pages and
// rebuilt when a pool is read back; it never goes to the swap file.
#pragma once

#include <cstdint>

#include "memobj/records.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace mo {

// A set of numbers with a summary level (one bit per word), so that finding the lowest member
// from a given number costs a few word scans. It grows on demand; a number is added only
// after reserve() made room for it.
struct NumberSet {
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  uint64_t* words;
  uint64_t* summary;
  uint32_t wordCount;     // a multiple of 64, so the summary has wordCount / 64 words

  bool reserve(uint32_t n);  // room for n; false when memory is out
  void release();
  void add(uint32_t n) {
    words[n >> 6] |= uint64_t{1} << (n & 63);
    summary[n >> 12] |= uint64_t{1} << ((n >> 6) & 63);
  }
  void remove(uint32_t n) {
    if ((n >> 6) >= wordCount) return;
    uint64_t& w = words[n >> 6];
    w &= ~(uint64_t{1} << (n & 63));
    if (!w) summary[n >> 12] &= ~(uint64_t{1} << ((n >> 6) & 63));
  }
  bool has(uint32_t n) const { return (n >> 6) < wordCount && ((words[n >> 6] >> (n & 63)) & 1); }
  uint32_t first_from(uint32_t n) const;
};

struct ChainIndex {
  PageHeader** byNumber;  // byNumber[pageNumber], index 0 unused; capacity byNumberCap
  uint32_t byNumberCap;
  PageHeader* last;
  uint32_t emptyPages;    // pages whose records are all free
  NumberSet freePages;    // page numbers of pages with a free record
};

// The derived index of a resident pool.
struct PoolSide {
  ChainIndex chain[kChainCount];
  NumberSet holes;        // free page-table indexes below the high-water mark
  uint32_t tableCap;      // entries allocated for the page table
  uint32_t packPage;      // block pages of the two packs that new packed fragments go into,
  uint32_t sparePackPage; // 0 = none
  bool full;              // the last page asked for had no page number or table entry left
};

struct PoolEntry {
  PoolHeader* header;     // null while written out or free
  PoolSide* side;         // null while the page table is not allocated
  char* swapName;         // null until first written out
  uint8_t* heldMap;       // while written out: per table index 0 none, else continuation + 1
  uint32_t heldCount;
};

// The pool the record operations work on.
struct PoolRef {
  PoolHeader* h;
  PoolSide* s;
  uint16_t number;
};

// Pool 0's pages sorted by address, so that the general allocator can tell its own blocks from
// foreign addresses without reading memory that is not its own.
struct PageRegistry {
  PageHeader** pages;
  uint32_t count;
  uint32_t cap;
};

struct State {
  bool started;
  PoolEntry pools[kMaxPools];
  uint16_t current;        // the locked pool, 0 = none
  PoolRef cur;             // header the record operations use (pool 0 while none is locked)
  uint16_t lastUnlocked;
  plat::File swapFile;
  uint16_t swapPool;       // pool whose swap file is open
  uint16_t error;
  int lowMemoryMode;       // -1 platform figures, 0 never, 1 always
  PageRegistry registry;
  uint32_t pageLimit;      // page-table entries a pool may hold (kMaxTableEntries unless set)
  uint16_t tickCounter;
  intptr_t (*compileAst)();
  intptr_t (*interval)();
  bool targetsResolved;
};

extern State g;

void ensure_started();

// RAII switch to pool 0 for the G_ operations; restores the previous current header.
class Pool0Scope {
 public:
  Pool0Scope() : saved_(g.cur) {
    g.cur = PoolRef{g.pools[0].header, g.pools[0].side, 0};
  }
  ~Pool0Scope() { g.cur = saved_; }
  Pool0Scope(const Pool0Scope&) = delete;
  Pool0Scope& operator=(const Pool0Scope&) = delete;

 private:
  PoolRef saved_;
};

inline bool pool_ready(const PoolRef& p) { return p.h != nullptr && p.s != nullptr; }

inline void bump(uint16_t& modified) {
  if (modified < kModifiedMax) ++modified;
}

inline uint16_t stride(Chain c) { return kRecordSize[c] & ~uint16_t{1}; }

inline uint8_t* record_at(PageHeader* pg, Chain c, uint32_t rec) {
  return reinterpret_cast<uint8_t*>(pg) + kPageHeaderSize + (rec - 1) * stride(c);
}

inline uint16_t load16(const uint8_t* p) {
  uint16_t v;
  __builtin_memcpy(&v, p, 2);
  return v;
}
inline void store16(uint8_t* p, uint16_t v) { __builtin_memcpy(p, &v, 2); }
inline uint32_t load32(const uint8_t* p) {
  uint32_t v;
  __builtin_memcpy(&v, p, 4);
  return v;
}
inline void store32(uint8_t* p, uint32_t v) { __builtin_memcpy(p, &v, 4); }

inline bool record_is_free(const uint8_t* r) { return load16(r + 2) == kFreeMarker; }
// Fragment index records: the marker lies where an in-use record keeps its record number, which
// is never that large.
inline bool index_is_free(const uint8_t* r) { return load16(r + 2) == kFreeMarker; }

void set_error(uint16_t bits);

// Pages: zero-filled runs of whole pages (space.cpp). Every call of page_alloc is a fault point
// of the allocation kind, as any allocation is.
void* page_alloc(uint32_t pages);
void page_free(void* p, uint32_t pages);

// Chain routines on a pool (pool.cpp / chain.cpp).
PageHeader* find_page(const PoolRef& p, Chain c, uint32_t pageNumber);
bool grow_by_number(ChainIndex& ci, uint32_t pageNumber);  // room for byNumber[pageNumber] and
                                                          // for the number in freePages
PageHeader* alloc_page(const PoolRef& p, Chain c, uint16_t continuation);
// Takes a free record; the page is chosen as the chain's first page with a free record (and,
// for blocks, the given continuation count). Returns its address, and page and number.
uint8_t* take_record(const PoolRef& p, Chain c, uint16_t continuation, PageHeader** page,
                     uint16_t* rec);
// Releases a record. checkMarker: a record that carries the free marker is left alone (records
// whose layout the library knows; data records are never tested, their bytes are the owner's).
void release_record(const PoolRef& p, Chain c, PageHeader* pg, uint16_t rec, bool checkMarker);
void sweep(const PoolRef& p);
void release_pool_memory(uint16_t number);

// The highest page number of a chain: its handles must fit 32 bits.
inline uint32_t max_page_number(Chain c) {
  uint32_t byHandles = (0xFFFFFFFFu - records_per_page(c)) / records_per_page(c);
  return byHandles < kMaxTableEntries ? byHandles : kMaxTableEntries;
}

inline uint32_t handle_of(Chain c, const PageHeader* pg, uint32_t rec) {
  return (uint32_t{pg->pageNumber} - 1) * records_per_page(c) + rec;
}
// Resolves a handle to its page (looked up, unmarked) and record number; null when gone.
inline PageHeader* page_of_handle(const PoolRef& p, Chain c, uint32_t handle, uint16_t* rec) {
  if (handle == 0 || !pool_ready(p)) return nullptr;
  uint32_t rpp = records_per_page(c);
  uint32_t pn = (handle - 1) / rpp + 1;
  PageHeader* pg = find_page(p, c, pn);
  if (pg) *rec = static_cast<uint16_t>(handle - (pn - 1) * rpp);
  return pg;
}

// Fragments (fragment.cpp), used by node deletion and refreshing.
void* frag_address(const PoolRef& p, uint32_t handle);
void frag_delete(const PoolRef& p, uint32_t handle);

// Swapping (swap.cpp).
bool memory_is_low();
void write_out(uint16_t number);
bool read_back(uint16_t number);
void close_swap_file();
void refresh_cached_addresses(const PoolRef& p);
// Frees the general-allocator blocks that the pool's nodes and text nodes own (node.cpp).
void release_owned_blocks(const PoolRef& p);

// Pool-0 page registry (xalloc.cpp).
bool registry_reserve();            // room for one more page; false when memory is out
void registry_add(PageHeader* pg);  // after registry_reserve
void registry_remove(PageHeader* pg);
PageHeader* registry_find(const void* addr);

// Default tick targets of the platform (win32/timer.cpp, or none on the host).
void resolve_default_tick_targets();
// Called once when the library has started: the host ends it at process exit; a DLL ends it
// when it is unloaded.
void library_started();

}  // namespace mo
