// The pool checker: verifies every invariant listed in state.h for one resident pool. Used by
// the tests after every operation; it only reads.
#include <cstdarg>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "memobj/memobj.h"
#include "memobj/state.h"

namespace mo {
namespace {

// Checks one pool in stages: header, page table, chains, fragments, registry. Each stage leans on
// what the earlier ones proved, so their order matters: the table walk shows that its entries lead
// to pages that name their own index, the chain walks are bounded by the page count it leaves, and
// the fragment stage uses the free-record bits collected from the chains. The first broken rule
// ends the run. An object serves for one run, because its page counters are never reset.
class Checker {
 public:
  Checker(uint16_t number, char* text, uint32_t size) : number_(number), text_(text), size_(size) {}

  int run();

 private:
  // Gives false in every case, so that a check can report and leave in one return statement. The
  // format positions are 2 and 3 because the hidden object argument counts as the first.
  bool fail(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  bool check_header();
  bool check_table();
  // Fills freeBits by page number: bit r of entry n is set when record r of page n is free.
  bool check_chain(Chain c, std::vector<uint64_t>& freeBits);
  bool check_fragments(const std::vector<uint64_t> freeBits[kChainCount]);
  bool check_registry();

  uint16_t number_;
  char* text_;
  uint32_t size_;
  PoolHeader* h_ = nullptr;
  PoolSide* s_ = nullptr;
  // Counts blocks, not entries: a block with continuation pages adds 1 here, as it does in its
  // chain.
  uint32_t pagesInTable_ = 0;
  uint32_t pagesInChains_ = 0;
};

bool Checker::fail(const char* fmt, ...) {
  if (text_ && size_) {
    int n = std::snprintf(text_, size_, "pool %u: ", number_);
    va_list ap;
    va_start(ap, fmt);
    // snprintf returns the length it wanted, not the length it wrote. If the prefix alone filled
    // the buffer, size_ - n would wrap to a huge size, so the message is then left at the cut
    // prefix.
    if (n >= 0 && static_cast<uint32_t>(n) < size_) std::vsnprintf(text_ + n, size_ - n, fmt, ap);
    va_end(ap);
  }
  return false;
}

bool Checker::check_header() {
  if (h_->tableIndex != 0 || h_->continuation != 0) return fail("header index or continuation");
  // The 18 bytes are the 17 characters and the terminating zero.
  if (h_->one != 1 || std::memcmp(h_->version, "Velmarin 01.00.00", 18) != 0)
    return fail("header version");
  // The header itself takes entry 0, so even a pool without other pages has a mark of at least 1.
  if (h_->highWater == 0 || h_->highWater > kMaxTableEntries) return fail("high-water mark");
  if (!h_->table || h_->tableHandle == 0) return fail("page table missing");
  for (int c = 0; c < kChainCount; ++c) {
    const ChainDescriptor& d = h_->chains[c];
    if (d.recordSize != kRecordSize[c] || d.recordsPerPage != records_per_page(Chain(c)))
      return fail("descriptor %d sizes", c);
    // Index 0 belongs to the header and can't be a chain's page, so it stands for an empty chain
    // and must go with a null address.
    if ((d.first == nullptr) != (d.firstIndex == 0)) return fail("descriptor %d first page", c);
  }
  return true;
}

bool Checker::check_table() {
  uintptr_t* t = h_->table;
  uint32_t hwm = h_->highWater;
  // Comes before any walk of the table, since the loops below read entries up to the mark.
  if (hwm > s_->tableCap) return fail("high-water mark %u beyond table %u", hwm, s_->tableCap);
  if (t[0] != reinterpret_cast<uintptr_t>(h_)) return fail("entry 0 is not the header");
  for (uint32_t i = hwm; i < s_->tableCap; ++i)
    if (t[i] != 0) return fail("entry %u at or beyond the high-water mark is used", i);
  // Visits the first entry of each block and steps over its continuation entries. A block at 5
  // with continuation 2 owns 5, 6 and 7; i is moved to 7 and the loop goes on at 8. A value of 1
  // met here therefore belongs to no block.
  for (uint32_t i = 1; i < hwm; ++i) {
    if (s_->holes.has(i) != (t[i] == 0)) return fail("hole set disagrees at %u", i);
    if (t[i] == 1) return fail("continuation entry %u without its block", i);
    if (t[i] == 0) continue;
    auto* pg = reinterpret_cast<PageHeader*>(t[i]);
    if (pg->tableIndex != i) return fail("page at %u names index %u", i, pg->tableIndex);
    if (pg->memHandle != 1) return fail("page at %u not held", i);
    // Must precede the loop below, which reads the entries up to i + continuation.
    if (i + pg->continuation >= hwm) return fail("block at %u runs past the mark", i);
    for (uint32_t k = 1; k <= pg->continuation; ++k)
      if (t[i + k] != 1) return fail("block at %u: entry %u not a continuation", i, i + k);
    ++pagesInTable_;
    i += pg->continuation;
  }
  if (s_->holes.first_from(hwm) != NumberSet::kNone) return fail("hole at or beyond the mark");
  return true;
}

bool Checker::check_chain(Chain c, std::vector<uint64_t>& freeBits) {
  const ChainDescriptor& d = h_->chains[c];
  const ChainIndex& ci = s_->chain[c];
  uint16_t rpp = d.recordsPerPage;
  PageHeader* prev = nullptr;
  uint32_t lastNumber = 0, pages = 0, empty = 0;
  if (d.first && d.first != reinterpret_cast<PageHeader*>(h_->table[d.firstIndex]))
    return fail("chain %d: first index and address disagree", c);
  // One entry for each number the index can hold; a page's number is tested against byNumberCap
  // before its entry is written.
  freeBits.assign(ci.byNumberCap + 1, 0);
  for (PageHeader* pg = d.first; pg; prev = pg, pg = pg->next) {
    // Ends the walk even if the links form a ring.
    if (++pages > pagesInTable_) return fail("chain %d: longer than the table", c);
    if (h_->table[pg->tableIndex] != reinterpret_cast<uintptr_t>(pg))
      return fail("chain %d: page not in table", c);
    // Gaps are normal, because sweep releases pages from the middle of a chain, but a new page
    // gets the last number plus one. As lastNumber starts at 0, this also refuses a page numbered
    // 0.
    if (pg->pageNumber <= lastNumber) return fail("chain %d: page numbers not ascending", c);
    lastNumber = pg->pageNumber;
    if (pg->prev != prev || pg->prevIndex != (prev ? prev->tableIndex : 0))
      return fail("chain %d page %u: previous link", c, pg->pageNumber);
    if (prev && prev->nextIndex != pg->tableIndex)
      return fail("chain %d page %u: next index", c, prev->pageNumber);
    if (!pg->next && pg->nextIndex != 0) return fail("chain %d: last page has a next index", c);
    if (c != kBlock && pg->continuation != 0) return fail("chain %d: continuation pages", c);
    if (pg->pageNumber >= ci.byNumberCap || ci.byNumber[pg->pageNumber] != pg)
      return fail("chain %d page %u: not indexed by number", c, pg->pageNumber);
    if (ci.freePages.has(pg->pageNumber) != (pg->firstFree != 0))
      return fail("chain %d page %u: free-page set", c, pg->pageNumber);
    if (pg->freeCount > rpp) return fail("chain %d page %u: free count", c, pg->pageNumber);
    if (pg->freeCount == rpp) ++empty;
    uint64_t bits = 0;  // free records of this page (rpp <= 63 outside the node chains)
    std::vector<bool> isFree(rpp + 1, false);
    uint16_t rec = pg->firstFree;
    // Follows exactly freeCount links; isFree catches a record listed twice. The link after the
    // last one must then be 0, or the list is longer than its count.
    for (uint32_t n = 0; n < pg->freeCount; ++n) {
      if (rec == 0 || rec > rpp || isFree[rec])
        return fail("chain %d page %u: free list broken", c, pg->pageNumber);
      isFree[rec] = true;
      const uint8_t* r = record_at(pg, c, rec);
      if (load16(r + 2) != kFreeMarker)
        return fail("chain %d page %u record %u: free without marker", c, pg->pageNumber, rec);
      // A shift by 64 or more is undefined. Only node chains can have such records, and their bits
      // are not used by the fragment check.
      if (rec < 64) bits |= uint64_t{1} << rec;
      rec = load16(r);
    }
    if (rec != 0) return fail("chain %d page %u: free list too long", c, pg->pageNumber);
    // A node record in use begins with its own handle, which must match the page and record where
    // it lies.
    if (c == kNodes || c == kTextNodes) {
      for (uint16_t r = 1; r <= rpp; ++r) {
        const uint8_t* p = record_at(pg, c, r);
        if (isFree[r]) continue;
        if (record_is_free(p)) return fail("chain %d: in-use record marked free", c);
        if (load32(p) != handle_of(c, pg, r))
          return fail("chain %d page %u record %u: wrong own handle", c, pg->pageNumber, r);
      }
    } else if (c == kFragIndex) {
      for (uint16_t r = 1; r <= rpp; ++r)
        if (!isFree[r] && index_is_free(record_at(pg, c, r)))
          return fail("fragment index page %u record %u: in use but marked free", pg->pageNumber, r);
    }
    freeBits[pg->pageNumber] = bits;
  }
  if (prev != ci.last) return fail("chain %d: last page", c);
  if (empty != ci.emptyPages) return fail("chain %d: empty-page count %u, counted %u", c, ci.emptyPages, empty);
  // Every page of the chain was found in the index above, so equal counts mean that the index
  // holds no other page.
  uint32_t indexed = 0;
  for (uint32_t n = 1; n < ci.byNumberCap; ++n) indexed += ci.byNumber[n] != nullptr;
  if (indexed != pages) return fail("chain %d: number index holds stale pages", c);
  for (uint32_t n = ci.freePages.first_from(0); n != NumberSet::kNone; n = ci.freePages.first_from(n + 1))
    if (n >= ci.byNumberCap || !ci.byNumber[n]) return fail("chain %d: free set names page %u", c, n);
  pagesInChains_ += pages;
  return true;
}

// Goes from the index records to the data they name, marking each data record in used, then
// compares those marks with the pages' own counts. That finds data named twice, data named though
// free, and data in use that no fragment names.
bool Checker::check_fragments(const std::vector<uint64_t> freeBits[kChainCount]) {
  std::vector<uint64_t> used[kChainCount];
  for (int c = kSmall; c <= kBlock; ++c) used[c].assign(freeBits[c].size(), 0);
  std::map<uint32_t, std::vector<std::pair<uint32_t, uint32_t>>> packs;  // page: offset, slot
  PoolRef p{h_, s_, number_};
  uint16_t irpp = h_->chains[kFragIndex].recordsPerPage;
  for (PageHeader* pg = h_->chains[kFragIndex].first; pg; pg = pg->next) {
    for (uint16_t r = 1; r <= irpp; ++r) {
      const uint8_t* rec = record_at(pg, kFragIndex, r);
      if (index_is_free(rec)) continue;
      const auto* idx = reinterpret_cast<const FragIndex*>(rec);
      // A fragment whose creation failed for lack of memory keeps its handle but has no data.
      if (idx->slotSize == 0) continue;
      Chain c;
      // The slot size alone tells the class. Packed fragments never carry one of these three
      // sizes, as packed_slot adds 1 to them, and so fall to the default.
      switch (idx->slotSize) {
        case kSmallSlot: c = kSmall; break;
        case kMediumSlot: c = kMedium; break;
        case kLargeSlot: c = kLarge; break;
        default: c = kBlock;
      }
      PageHeader* dpg = find_page(p, c, idx->pageNumber);
      uint32_t h = handle_of(kFragIndex, pg, r);
      if (!dpg) return fail("fragment %u: data page %u missing", h, idx->pageNumber);
      // A whole block is always record 1. Any other number is a byte offset into a pack; bit 1,
      // the value 2, tells whether the pack's single record is free.
      if (c == kBlock && idx->recordNumber != 1) {
        // Packed: a range of a pack, which counts as one data record of its block.
        if (dpg->continuation != 0 || (freeBits[c][idx->pageNumber] & 2))
          return fail("fragment %u: packed into a block that is no pack", h);
        packs[idx->pageNumber].push_back({idx->recordNumber, idx->slotSize});
        continue;
      }
      if (c == kBlock && idx->slotSize != (dpg->continuation + 1u) * kPageSize - kPageHeaderSize)
        return fail("fragment %u: block slot size %u", h, idx->slotSize);
      uint16_t drec = idx->recordNumber;
      if (drec == 0 || drec > h_->chains[c].recordsPerPage) return fail("fragment %u: record number", h);
      // The range test above keeps the shift below 64.
      uint64_t bit = uint64_t{1} << drec;
      if (freeBits[c][idx->pageNumber] & bit) return fail("fragment %u: data record is free", h);
      if (used[c][idx->pageNumber] & bit) return fail("fragment %u: data record shared", h);
      used[c][idx->pageNumber] |= bit;
    }
  }
  for (auto& [number, ranges] : packs) {
    PageHeader* pg = find_page(p, kBlock, number);
    if (used[kBlock][number] & 2) return fail("pack %u: also a block of its own", number);
    // Marks the pack once, however many fragments share it, to match the one record its page
    // counts as in use.
    used[kBlock][number] |= 2;
    const auto* pack = reinterpret_cast<const PackHeader*>(record_at(pg, kBlock, 1));
    if (pack->live != ranges.size())
      return fail("pack %u: counts %u fragments, %zu name it", number, pack->live, ranges.size());
    if (pack->used < sizeof(PackHeader) || pack->used > kUsable) return fail("pack %u: used bytes", number);
    // Sorted by offset, each range need only be compared with the end of the one before. Slot 50
    // at offset 100 ends at 150, so a next offset of 150 passes and 140 fails. Gaps are allowed: a
    // deleted fragment's space stays taken until the whole pack goes.
    std::sort(ranges.begin(), ranges.end());
    uint32_t end = sizeof(PackHeader);
    for (const auto& [offset, slot] : ranges) {
      if (offset < end) return fail("pack %u: ranges overlap at %u", number, offset);
      end = offset + slot;
    }
    if (end > pack->used) return fail("pack %u: a range beyond its used bytes", number);
  }
  if (s_->packPage && !packs.count(s_->packPage)) return fail("current pack %u is no pack", s_->packPage);
  if (s_->sparePackPage && !packs.count(s_->sparePackPage))
    return fail("open pack %u is no pack", s_->sparePackPage);
  for (int c = kSmall; c <= kBlock; ++c) {
    uint16_t rpp = h_->chains[c].recordsPerPage;
    for (PageHeader* pg = h_->chains[c].first; pg; pg = pg->next) {
      uint32_t inUse = rpp - pg->freeCount;
      uint32_t named = static_cast<uint32_t>(__builtin_popcountll(used[c][pg->pageNumber]));
      // Named records were shown above not to be free, so a difference here means a record in use
      // that no fragment reaches.
      if (inUse != named)
        return fail("chain %d page %u: %u records in use, %u named by fragments", c, pg->pageNumber,
                    inUse, named);
    }
  }
  return true;
}

// The registry covers pool 0 without its header page. Strictly ascending addresses rule out
// duplicates, so with equal counts and each page found in the table, both hold the same pages.
bool Checker::check_registry() {
  const PageRegistry& r = g.registry;
  if (r.count != pagesInTable_) return fail("registry holds %u pages, pool %u", r.count, pagesInTable_);
  for (uint32_t i = 0; i < r.count; ++i) {
    if (i && r.pages[i - 1] >= r.pages[i]) return fail("registry not sorted");
    PageHeader* pg = r.pages[i];
    if (pg->tableIndex >= h_->highWater || h_->table[pg->tableIndex] != reinterpret_cast<uintptr_t>(pg))
      return fail("registry names a page outside pool 0");
  }
  return true;
}

// Returns 0 when nothing is wrong or nothing is in memory, 1 for a bad pool number, and 2 to 8 for
// the stage that failed.
int Checker::run() {
  if (number_ >= kMaxPools) return fail("no such pool"), 1;
  PoolEntry& e = g.pools[number_];
  if (!e.header) return 0;  // written out or free: nothing in memory to check
  h_ = e.header;
  s_ = e.side;
  // A pool without side data is sound only while it has no page table yet.
  if (!s_) return h_->tableHandle == 0 ? 0 : (fail("page table without index"), 2);
  if (!check_header()) return 3;
  if (!check_table()) return 4;
  std::vector<uint64_t> freeBits[kChainCount];
  for (int c = 0; c < kChainCount; ++c)
    if (!check_chain(Chain(c), freeBits[c])) return 5;
  // Catches a page that the table holds but no chain reaches.
  if (pagesInChains_ != pagesInTable_)
    return fail("%u pages in chains, %u in the table", pagesInChains_, pagesInTable_), 6;
  if (!check_fragments(freeBits)) return 7;
  if (number_ == 0 && !check_registry()) return 8;
  if (text_ && size_) text_[0] = 0;
  return 0;
}

}  // namespace
}  // namespace mo

// Checks the pool as it stands and does not read a written-out pool back in. The text may be null
// when only the result code is wanted.
extern "C" int MEMOBJ_CHECK_POOL(uint16_t pool, char* text, uint32_t textSize) {
  mo::ensure_started();
  return mo::Checker(pool, text, textSize).run();
}
