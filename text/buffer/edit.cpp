// Inserting and removing bytes at a document offset, each followed by the re-layout and the
// upkeep that every editing command runs. Bytes that enter the buffer lose the carriage return
// of each CR LF pair, as when a file is read, unless they are inserted as given.
#include <cstring>

#include "memobj/memobj.h"
#include "platform/platform.h"
#include "text/buffer/internal.h"

using namespace textbuf;

namespace {

// Edits need the rows of every block: a document whose layout was deferred is laid out first.
bool LayOutPending(TextBuffer* doc) {
  if (!doc->layoutPending) return true;
  if (LayoutBlocks(doc, doc->first.addr, 0) < 0) return false;
  RecountTotals(doc);
  return true;
}

// Inserts at most kReadChunk bytes into the block holding the offset.
int32_t InsertPiece(TextBuffer* doc, uint32_t offset, const char* bytes, uint32_t n,
                    int32_t* row) {
  uint32_t at = 0;
  TextBlock* b = BlockOfOffset(doc, offset, &at);
  int32_t a = 1;
  bool firstRow = true;
  if (b->byteCount > 0) {
    int32_t r = RowOfByte(b, at);
    a = b->firstRow + r + 1;
    firstRow = r == 0;
  }
  uint32_t old = b->byteCount;
  bool fresh = old == 0;
  if (!ResizeBytes(b, old + n)) return -1;
  std::memmove(b->text + at + n, b->text + at, old - at);
  std::memcpy(b->text + at, bytes, n);
  if (fresh && doc->colouring && !doc->buildWindow)
    b->attributes = static_cast<uint8_t*>(XMALLOC(n));
  if (b->attributes) {
    std::memmove(b->attributes + at + n, b->attributes + at, old - at);
    std::memset(b->attributes + at, 0, n);
  }
  CHANGE_FRAGMENT(b->textFragment);
  // The row before the change lies in the previous block: this block is laid out whole.
  if (firstRow) DropRows(b);
  *row = a;
  Touched touched;
  int32_t rows = Relayout(doc, a, static_cast<int32_t>(n), 0, &touched, b);
  NormalizeTouched(doc, touched);
  return rows;
}

}  // namespace

namespace {

int32_t Insert(TextBuffer* doc, uint32_t offset, const char* bytes, uint32_t n, bool asGiven) {
  if (!doc->first.addr) return -1;
  if (n == 0) return 0;
  if (!LayOutPending(doc)) return -1;
  auto* copy = static_cast<char*>(plat::mem_alloc(n));
  if (!copy) return -1;
  std::memcpy(copy, bytes, n);
  uint32_t length = asGiven ? n : DropCarriageReturns(copy, n);
  int32_t firstRow = 0, result = 0;
  for (uint32_t done = 0; done < length;) {
    uint32_t piece = length - done < kReadChunk ? length - done : kReadChunk;
    int32_t row = 0;
    int32_t r = InsertPiece(doc, offset + done, copy + done, piece, &row);
    if (r < 0) {
      result = -1;
      break;
    }
    if (done == 0) firstRow = row;
    if (row - firstRow + r > result) result = row - firstRow + r;
    done += piece;
  }
  plat::mem_free(copy);
  return result;
}

}  // namespace

int32_t InsertBytes(TextBuffer* doc, uint32_t offset, const char* bytes, uint32_t n) {
  return Insert(doc, offset, bytes, n, false);
}

int32_t InsertBytesAsGiven(TextBuffer* doc, uint32_t offset, const char* bytes, uint32_t n) {
  return Insert(doc, offset, bytes, n, true);
}

int32_t DeleteBytes(TextBuffer* doc, uint32_t offset, uint32_t n) {
  if (!doc->first.addr) return -1;
  if (n == 0 || !LayOutPending(doc)) return n == 0 ? 0 : -1;
  uint32_t at = 0;
  TextBlock* b = BlockOfOffset(doc, offset, &at);
  if (at == b->byteCount) return 0;  // at the end of the document
  int32_t r = RowOfByte(b, at);
  int32_t a = b->firstRow + r + 1;
  // The block before b is untouched and stays; the search for the row starts there.
  uint32_t anchor = b->previous.addr ? b->previous.addr->id : 0;
  uint32_t here = b->byteCount - at < n ? b->byteCount - at : n;
  uint32_t rest = n - here;
  uint32_t removed = n;
  // The blocks behind lose whole blocks and then the front of one block.
  for (TextBlock* f = b->next.addr; rest > 0 && f;) {
    TextBlock* after = f->next.addr;
    if (f->byteCount <= rest) {
      rest -= f->byteCount;
      RemoveBlock(doc, f);
    } else {
      uint32_t keep = f->byteCount - rest;
      std::memmove(f->text, f->text + rest, keep);
      if (f->attributes) std::memmove(f->attributes, f->attributes + rest, keep);
      ResizeBytes(f, keep);
      CHANGE_FRAGMENT(f->textFragment);
      DropRows(f);
      rest = 0;
    }
    f = after;
  }
  removed -= rest;  // what lay behind the end of the document
  uint32_t tail = b->byteCount - at - here;
  std::memmove(b->text + at, b->text + at + here, tail);
  if (b->attributes) std::memmove(b->attributes + at, b->attributes + at + here, tail);
  ResizeBytes(b, b->byteCount - here);
  if (b->textFragment) CHANGE_FRAGMENT(b->textFragment);
  if (r == 0) DropRows(b);
  if (b->byteCount == 0 && (b->previous.addr || b->next.addr)) RemoveBlock(doc, b);
  Touched touched;
  TextBlock* near = static_cast<TextBlock*>(GET_TEXT_NODE_ADDRESS(anchor));
  int32_t result = Relayout(doc, a, -static_cast<int32_t>(removed), 0, &touched, near);
  NormalizeTouched(doc, result < 0 ? Touched{} : touched);
  return result;
}
