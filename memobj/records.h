// Byte layouts of the records that live in pool pages: page and pool headers, chain
// descriptors, nodes, text nodes and fragment index records. The field order is fixed; the
// addresses are as wide as the platform's, and every figure that follows from a record size
// (records per page, size-class limits) is computed here from these layouts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "memobj/address.h"

namespace mo {

// Records are laid out with their natural alignment: pages are 8-byte aligned, the page header
// and every record stride are multiples of 8, so every field of every record in a page is aligned
// and may be used like any other C++ object (bound to references, passed by pointer).

// The start of every page. A page is kPageSize bytes, or a block of (continuation + 1) pages.
// Page numbers and page-table indexes are 32 bits wide, so that a pool is not limited to the
// 65,535 pages that 16-bit fields could name; the header stays 40 bytes, so the bytes a page
// holds (and every size limit that follows from them) are unchanged.
struct PageHeader {
  uint8_t memHandle;      // 1 while the block is held, 0 in a swap-file image read back
  uint8_t continuation;   // 0 for one page, n for a block of n + 1 consecutive pages
  uint16_t freeCount;     // free records on the page
  uint16_t modified;      // changes since last written or read; saturates at kModifiedMax
  uint16_t firstFree;     // first free record number (1-based), 0 = page full
  uint32_t pageNumber;    // 1-based number within the chain, fixed for the page's life
  uint32_t tableIndex;    // page-table index, also the page's place in the swap file
  uint32_t nextIndex;     // page-table index of the next page of the chain, 0 = last
  uint32_t prevIndex;     // page-table index of the previous page, 0 = first
  PageHeader* next;
  PageHeader* prev;
};

struct ChainDescriptor {
  uint16_t recordSize;
  uint16_t recordsPerPage;
  uint32_t firstIndex;   // page-table index of the first page, 0 = chain empty
  PageHeader* first;
};

// The pool header: the page at page-table index 0. Its first fields coincide with a page
// header so that it is written to and read from the swap file like any page.
struct PoolHeader {
  uint8_t memHandle;
  uint8_t continuation;    // always 0
  uint16_t unused1;
  uint16_t modified;
  uint16_t tableHandle;    // 1 while the page table is allocated, 0 while it is not
  uint32_t highWater;      // page-table entries in use or once used, counting entry 0
  uint32_t tableIndex;     // always 0
  uintptr_t* table;        // the page table
  uint64_t reserved1;
  uint64_t reserved2;
  ChainDescriptor chains[7];
  uint16_t one;            // the word 1
  char version[18];        // "Velmarin 01.00.00"
};

// A link from one record to another of the same kind: cached address and handle.
struct Link {
  void* addr;
  uint32_t handle;
};

// A link from one node to another: cached address, in 32 bits, and handle.
struct NodeLink {
  PoolAddress<void> addr;
  uint32_t handle;
};

// A node: one element of a structure tree. The owner's areas are laid out by the owner
// (the structogram model); the library knows the rest.
struct Node {
  uint32_t handle;
  uint8_t owner1[12];
  void* fragAddr;          // cached address of the node's fragment data
  uint32_t fragHandle;     // the node's fragment, 0 = none
  uint8_t owner2[4];
  void* block;             // general-allocator block owned by the node, released with it
  NodeLink link[4];
  uint8_t owner3[16];
};

// A text node: one block of a text document.
struct TextNode {
  uint32_t handle;
  uint8_t owner1[20];
  void* block1;            // general-allocator block owned by the text node
  void* fragAddr;          // cached address of the fragment data
  uint32_t fragHandle;
  void* block2;            // second general-allocator block owned by the text node
  Link link[2];
  uint8_t owner2[8];
};

// A fragment's index record; the fragment's handle is the handle of this record.
struct FragIndex {
  uint16_t slotSize;       // slot size of the data record (names its class), 0 = no data
  uint16_t recordNumber;   // data record within its page (never the free marker)
  uint32_t pageNumber;     // data page within its class chain
};

// The start of a pack: a block record of one page whose data holds the data of several
// fragments back to back (packed fragments), handed out from the front and never reused until
// the last of them is gone.
struct PackHeader {
  uint16_t live;      // packed fragments whose data lies in the pack
  uint16_t used;      // bytes of the record taken, this header included
  uint32_t reserved;
};

// Memory parameters.
constexpr uint32_t kPageSize = 4096;
constexpr uint32_t kPageHeaderSize = sizeof(PageHeader);
constexpr uint32_t kUsable = kPageSize - kPageHeaderSize;
constexpr uint16_t kModifiedMax = 32767;
constexpr uint16_t kFreeMarker = 0xACDC;
// The most page-table entries a pool may hold (64 GB of pages): far beyond what memory gives,
// so that in practice a pool ends where memory does. A lower limit can be set for tests
// (MEMOBJ_SET_PAGE_LIMIT).
constexpr uint32_t kMaxTableEntries = uint32_t{1} << 24;
constexpr int kMaxPools = 512;

// The seven chains, in their fixed order.
enum Chain { kNodes, kTextNodes, kFragIndex, kSmall, kMedium, kLarge, kBlock, kChainCount };

constexpr uint16_t kSmallSlot = 64;
constexpr uint16_t kMediumSlot = 256;
constexpr uint16_t kLargeSlot = 1000;
constexpr uint32_t kMaxBlockPages = 16;
// Largest data record size n (requested size plus the terminating zero). A block takes one page
// more than it needs whenever n exactly fills its pages, so sixteen pages hold at most this.
constexpr uint32_t kMaxFragmentData = kUsable + (kMaxBlockPages - 1) * kPageSize - 1;
// Largest general-allocator request.
constexpr uint32_t kMaxXmalloc = 65408;

constexpr uint16_t kRecordSize[kChainCount] = {
    sizeof(Node), sizeof(TextNode), sizeof(FragIndex), kSmallSlot, kMediumSlot, kLargeSlot,
    static_cast<uint16_t>(kUsable)};

constexpr uint16_t records_per_page(Chain c) {
  return static_cast<uint16_t>(kUsable / kRecordSize[c]);
}

// Field order and offsets of the records whose layout the rest of the system relies on.
static_assert(sizeof(PageHeader) == 40);
static_assert(offsetof(PageHeader, prevIndex) == 20 && offsetof(PageHeader, next) == 24 &&
              offsetof(PageHeader, prev) == 32);
static_assert(offsetof(PoolHeader, tableIndex) == offsetof(PageHeader, tableIndex));
static_assert(offsetof(PoolHeader, continuation) == offsetof(PageHeader, continuation));
static_assert(offsetof(PoolHeader, modified) == offsetof(PageHeader, modified));
static_assert(offsetof(PoolHeader, memHandle) == offsetof(PageHeader, memHandle));
static_assert(offsetof(PoolHeader, highWater) == 8 && offsetof(PoolHeader, table) == 16);
static_assert(sizeof(ChainDescriptor) == 16);
static_assert(offsetof(PoolHeader, chains) == 40);
static_assert(sizeof(PoolHeader) <= kPageSize);
static_assert(sizeof(Link) == 16);
static_assert(sizeof(NodeLink) == 8);
static_assert(offsetof(Node, fragAddr) == 16 && offsetof(Node, fragHandle) == 24 &&
              offsetof(Node, owner2) == 28 && offsetof(Node, block) == 32 &&
              offsetof(Node, link) == 40 && offsetof(Node, owner3) == 72 && sizeof(Node) == 88);
static_assert(offsetof(TextNode, block1) == 24 && offsetof(TextNode, fragAddr) == 32 &&
              offsetof(TextNode, fragHandle) == 40 && offsetof(TextNode, block2) == 48 &&
              offsetof(TextNode, link) == 56 && offsetof(TextNode, owner2) == 88 &&
              sizeof(TextNode) == 96);
static_assert(sizeof(FragIndex) == 8 && offsetof(FragIndex, recordNumber) == 2);
static_assert(sizeof(PackHeader) == 8);
// Every stride keeps the records of a page 8-byte aligned behind the header.
static_assert(kPageHeaderSize % 8 == 0);
static_assert(sizeof(Node) % 8 == 0 && sizeof(TextNode) % 8 == 0 && kLargeSlot % 8 == 0);
static_assert(kMaxXmalloc + 8 + 1 <= kMaxFragmentData);

}  // namespace mo
