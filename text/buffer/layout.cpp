// The row layout: the rule that cuts a block's bytes into display rows of at most W bytes,
// pulling the rest of a line from the following block, and LayoutBlocks over the chain.
#include <cstring>

#include "iface/char_class.h"
#include "memobj/memobj.h"
#include "platform/platform.h"
#include "platform/ui.h"
#include "text/buffer/internal.h"

namespace textbuf {
namespace {

CharClass g_separators;

}  // namespace

RowList::~RowList() { plat::mem_free(rows); }

bool RowList::push(uint32_t offset, uint32_t length) {
  if (count == cap) {
    uint32_t grown = cap ? cap * 2 : 128;
    void* p = plat::mem_realloc(rows, cap * sizeof(RowEntry), grown * sizeof(RowEntry));
    if (!p) return false;
    rows = static_cast<RowEntry*>(p);
    cap = grown;
  }
  rows[count].offset = static_cast<uint16_t>(offset);
  rows[count].length = static_cast<uint8_t>(length);
  ++count;
  return true;
}

// Every row is found by scanning from its own start with fresh counters, so the rows of a
// block from any row start on depend only on the bytes from there: a re-layout from the row
// before an edit gives exactly the rows a layout of the whole block gives. The counters: L bytes
// in the row, k bytes since the last separator (the separator itself counted).
bool LayoutRows(const char* text, uint32_t n, uint32_t from, int width, RowList& out) {
  const unsigned W = static_cast<unsigned>(width);
  const auto* t = reinterpret_cast<const uint8_t*>(text);
  uint32_t s = from;  // start of the row being built
  uint32_t p = from;  // next byte of the row to count
  unsigned L = 0, k = 0;
  while (p < n) {
    uint8_t c = t[p++];
    ++L;
    ++k;
    bool sep = g_separators.Has(c);
    if (!(c == '\n' || p == n || k >= W || (L >= W && sep))) {
      if (sep) k = 0;
      continue;
    }
    // A run of W bytes without a separator is cut at W; otherwise a row longer than W ends
    // after its last separator and the word behind it starts the next row.
    unsigned len = L <= W ? L : (k >= W && !sep) ? W : L - k;
    if (!out.push(s, len)) return false;
    s += len;
    p = s;
    L = k = 0;
  }
  return true;
}

uint32_t DropCarriageReturns(char* bytes, uint32_t n) {
  const void* cr = std::memchr(bytes, '\r', n);
  if (!cr) return n;
  uint32_t w = static_cast<uint32_t>(static_cast<const char*>(cr) - bytes);
  for (uint32_t r = w; r < n; ++r) {
    if (bytes[r] == '\r' && r + 1 < n && bytes[r + 1] == '\n') continue;
    bytes[w++] = bytes[r];
  }
  return w;
}

void DropRows(TextBlock* b) {
  if (!b->rowIndex && b->rowCount == 0) return;
  XFREE(b->rowIndex);
  b->rowIndex = nullptr;
  b->rowCount = 0;
  b->rowExtent = 0;
  CHANGE_TEXT_NODE(b->id);
}

void DropAttributes(TextBlock* b) {
  if (!b->attributes) return;
  XFREE(b->attributes);
  b->attributes = nullptr;
  b->flags &= static_cast<uint8_t>(~kBlockClassesStale);
  CHANGE_TEXT_NODE(b->id);
}

bool ResizeBytes(TextBlock* b, uint32_t n) {
  if (n == b->byteCount) return true;
  if (n == 0) {
    DELETE_FRAGMENT(b->textFragment);
    b->text = nullptr;
    b->textFragment = 0;
    XFREE(b->attributes);
    b->attributes = nullptr;
    b->flags = 0;
    b->byteCount = 0;
    CHANGE_TEXT_NODE(b->id);
    return true;
  }
  bool grows = n > b->byteCount;
  if (b->textFragment == 0) {
    uint32_t handle = 0;
    void* p = CREATE_FRAGMENT(&handle, n);
    if (!p) {
      if (handle) DELETE_FRAGMENT(handle);
      return false;
    }
    b->text = static_cast<char*>(p);
    b->textFragment = handle;
  } else if (void* p = RESIZE_FRAGMENT(b->textFragment, n)) {
    b->text = static_cast<char*>(p);
  } else if (grows) {
    return false;
  }  // a refused shrink keeps the larger fragment
  if (b->attributes) {
    if (void* q = XREALLOC(b->attributes, n)) b->attributes = static_cast<uint8_t*>(q);
    else if (grows) DropAttributes(b);
  }
  b->byteCount = static_cast<uint16_t>(n);
  CHANGE_TEXT_NODE(b->id);
  return true;
}

TextBlock* LastBlock(const TextBuffer* doc) {
  TextBlock* b = doc->first.addr;
  while (b && b->next.addr) b = b->next.addr;
  return b;
}

namespace {

// Before a block that does not end with a line feed is laid out, the rest of its line moves in
// from the following block: its bytes up to its first line feed, or the whole block when it has
// none and is short (at most 2 W bytes; a longer line is not worth moving). A following block
// that is taken whole is removed and the next one is looked at. False when memory runs out.
bool JoinNext(TextBuffer* doc, TextBlock* b, int width) {
  while (b->byteCount > 0 && b->text[b->byteCount - 1] != '\n' && b->next.addr) {
    TextBlock* n = b->next.addr;
    if (n->byteCount == 0) {
      RemoveBlock(doc, n);
      continue;
    }
    const void* lf = std::memchr(n->text, '\n', n->byteCount);
    uint32_t m = lf ? static_cast<uint32_t>(static_cast<const char*>(lf) - n->text) + 1
                    : n->byteCount;
    if (!lf && m > 2u * static_cast<uint32_t>(width)) break;
    if (b->byteCount + m > kMaxBlockBytes) break;
    uint32_t old = b->byteCount;
    if (!ResizeBytes(b, old + m)) return false;
    std::memcpy(b->text + old, n->text, m);
    if (b->attributes) {
      if (n->attributes) {
        std::memcpy(b->attributes + old, n->attributes, m);
        b->flags |= n->flags & kBlockClassesStale;
      } else {
        DropAttributes(b);
      }
    }
    if (m == n->byteCount) {
      RemoveBlock(doc, n);
      if (lf) break;
      continue;
    }
    uint32_t rest = n->byteCount - m;
    std::memmove(n->text, n->text + m, rest);
    if (n->attributes) std::memmove(n->attributes, n->attributes + m, rest);
    ResizeBytes(n, rest);
    n->docOffset += m;
    DropRows(n);
    CHANGE_TEXT_NODE(n->id);
    break;
  }
  return true;
}

}  // namespace

int LayoutBlock(TextBuffer* doc, TextBlock* b, int32_t fromRow) {
  int width = LayoutWidth(doc);
  // On failure the rows no longer match the bytes: the block is left to be laid out again.
  auto fail = [doc, b] {
    DropRows(b);
    doc->layoutPending = true;
    return -1;
  };
  if (!JoinNext(doc, b, width)) return fail();
  if (b->byteCount == 0) {
    DropRows(b);
    return 1;
  }
  if (!b->rowIndex || fromRow < 0) fromRow = 0;
  if (fromRow > b->rowCount - 1) fromRow = b->rowCount - 1;
  if (fromRow < 0) fromRow = 0;
  RowList rows;
  for (int32_t i = 0; i < fromRow; ++i)
    if (!rows.push(b->rowIndex[i].offset, b->rowIndex[i].length)) return fail();
  uint32_t from = fromRow > 0 ? b->rowIndex[fromRow].offset : 0;
  if (!LayoutRows(b->text, b->byteCount, from, width, rows)) return fail();
  uint32_t size = rows.count * static_cast<uint32_t>(sizeof(RowEntry));
  void* index = b->rowIndex ? XREALLOC(b->rowIndex, size) : XMALLOC(size);
  if (!index) return fail();
  std::memcpy(index, rows.rows, size);
  b->rowIndex = static_cast<RowEntry*>(index);
  b->rowCount = static_cast<int16_t>(rows.count);
  b->rowExtent = b->rowCount;
  CHANGE_TEXT_NODE(b->id);
  return 1;
}

}  // namespace textbuf

using namespace textbuf;

void SetLayoutSeparators(const char* set, size_t length) { g_separators.Assign(set, length); }

bool IsLayoutSeparator(uint8_t c) { return g_separators.Has(c); }

int LayoutWidth(const TextBuffer* doc) {
  if (doc->buildWindow) return kBuildWindowWidth;
  int w = doc->width;
  return w < kMinTextWidth ? kMinTextWidth : w > kMaxTextWidth ? kMaxTextWidth : w;
}

int LayoutBlocks(TextBuffer* doc, TextBlock* first, int32_t count) {
  if (!first) return 1;
  // Running totals start behind the block before the first one laid out.
  uint32_t offset = 0;
  int32_t row = 0;
  if (TextBlock* p = first->previous.addr) {
    offset = p->docOffset + p->byteCount;
    row = p->firstRow + p->rowCount;
  }
  int32_t done = 0;
  for (TextBlock* b = first; b && (count == 0 || done < count); b = b->next.addr, ++done) {
    if (b->byteCount > 0 && !b->rowIndex) {
      if (LayoutBlock(doc, b, 0) < 0) return -1;
      if (b->docOffset != offset || b->firstRow != row) {
        b->docOffset = offset;
        b->firstRow = row;
        CHANGE_TEXT_NODE(b->id);
      }
      if (doc->progressRunning) {
        doc->progressValue += b->byteCount;
        plat::ui_progress_level(doc->progressValue);
      }
    }
    offset = b->docOffset + b->byteCount;
    row = b->firstRow + b->rowCount;
  }
  if (first == doc->first.addr && count == 0) doc->layoutPending = false;
  return 1;
}

void FreeAttributes(TextBuffer* doc) {
  for (TextBlock* b = doc->first.addr; b; b = b->next.addr) DropAttributes(b);
}
