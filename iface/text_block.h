// The text block: one stretch of a text document, a text node of the document's pool whose
// layout overlays the memory objects library's text node (memobj/records.h). The library knows
// the handle, the row index and the attribute array (both released with the node), the text
// fragment and the two links; the text buffer owns the rest.
#pragma once

#include <cstddef>
#include <cstdint>

#include "memobj/records.h"
#include "iface/element.h"  // RowEntry, shared by both editors

struct TextBlock;

// A link to another block: cached address (valid while the pool is locked) and handle.
struct TextBlockLink {
  TextBlock* addr;
  uint32_t handle;
};

struct TextBlock {
  uint32_t id;              // the node's own handle
  uint32_t docOffset;       // offset of the first byte within the whole document
  uint16_t byteCount;       // text bytes in the block
  uint16_t reserved1;
  int32_t firstRow;         // document row (0-based) of the block's first display row
  int16_t rowExtent;        // rows the cursor may use: the row count, 40 in a new empty document
  int16_t rowCount;         // display rows of the block; 0 while it is not laid out
  uint32_t reserved2;
  RowEntry* rowIndex;       // XMALLOC'd, one entry per row; null while not laid out
  char* text;               // the bytes (fragment data); null without bytes
  uint32_t textFragment;    // fragment holding the bytes, 0 without bytes
  uint8_t* attributes;      // one colour class per byte (XMALLOC'd), or null
  TextBlockLink next;       // following block, or null / 0
  TextBlockLink previous;   // preceding block, or null / 0
  uint8_t flags;            // kBlockClassesStale, kBlockEditedInPlace
  uint8_t spare[7];
};

// The attribute array holds classes that no longer follow from the text before them (a
// colouring ran out of memory in front of this block): they are shown, but a recolouring may
// neither start from them nor stop at them.
constexpr uint8_t kBlockClassesStale = 0x01;
// The block was edited in place and waits for the end of the run (text/buffer: SettleEdits).
constexpr uint8_t kBlockEditedInPlace = 0x02;

static_assert(sizeof(TextBlock) == sizeof(mo::TextNode));
static_assert(offsetof(TextBlock, docOffset) >= offsetof(mo::TextNode, owner1) &&
              offsetof(TextBlock, rowCount) + sizeof(int16_t) <=
                  offsetof(mo::TextNode, owner1) + sizeof(mo::TextNode::owner1));
static_assert(offsetof(TextBlock, rowIndex) == offsetof(mo::TextNode, block1));
static_assert(offsetof(TextBlock, text) == offsetof(mo::TextNode, fragAddr));
static_assert(offsetof(TextBlock, textFragment) == offsetof(mo::TextNode, fragHandle));
static_assert(offsetof(TextBlock, attributes) == offsetof(mo::TextNode, block2));
static_assert(offsetof(TextBlock, next) == offsetof(mo::TextNode, link[0]));
static_assert(offsetof(TextBlock, previous) == offsetof(mo::TextNode, link[1]));
static_assert(offsetof(TextBlock, flags) == offsetof(mo::TextNode, owner2));
static_assert(sizeof(TextBlockLink) == sizeof(mo::Link));

// Both halves of a link are always written together.
inline void SetLink(TextBlockLink& link, TextBlock* b) {
  link.addr = b;
  link.handle = b ? b->id : 0;
}

// The row (0-based within the block) that holds byte `at` of a laid-out block; the last row for
// an offset behind the end.
inline int32_t RowOfByte(const TextBlock* b, uint32_t at) {
  int32_t lo = 0, hi = b->rowCount;  // the last row whose offset is at most `at`
  while (hi - lo > 1) {
    int32_t mid = (lo + hi) / 2;
    if (b->rowIndex[mid].offset <= at) lo = mid;
    else hi = mid;
  }
  return lo;
}

// Block sizes. A block of kSplitBytes or more is split by the upkeep; two neighbours holding
// fewer than kMergeBytes together are merged; files are read in chunks of kReadChunk bytes.
constexpr uint32_t kSplitBytes = 4101;
constexpr uint32_t kMergeBytes = 4000;
constexpr uint32_t kReadChunk = 4000;
// No operation lets a block grow beyond this: its row index (one 3-byte entry per row, at most
// one row per byte) must fit the general allocator and its row count 16 bits.
constexpr uint32_t kMaxBlockBytes = 16384;
static_assert(kMaxBlockBytes * sizeof(RowEntry) <= mo::kMaxXmalloc && kMaxBlockBytes <= 32767);

// Text widths.
constexpr int kMinTextWidth = 40;
constexpr int kMaxTextWidth = 255;
constexpr int kDefaultTextWidth = 110;
constexpr int kBuildWindowWidth = 250;
// Rows the cursor may use in the empty block of a new document.
constexpr int16_t kNewDocumentExtent = 40;
