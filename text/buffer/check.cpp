// The checker of the text buffer's invariants (stated in text/buffer/textbuffer.h).
#include <cstdarg>
#include <cstdio>

#include "memobj/memobj.h"
#include "text/buffer/internal.h"

using namespace textbuf;

namespace {

// Writes the message only when the caller gave a buffer, cut to size by vsnprintf, and hands back
// the code in either case, so a check can report and return in one statement.
int Fail(char* text, size_t size, int code, const char* format, ...) {
  if (text && size) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, size, format, args);
    va_end(args);
  }
  return code;
}

// A null address must go with handle 0. Any other link must agree three ways: its handle resolves
// to its address, and the block there carries that handle as its id.
bool LinkSound(const TextBlockLink& link) {
  if (!link.addr) return link.handle == 0;
  return GET_TEXT_NODE_ADDRESS(link.handle) == link.addr && link.addr->id == link.handle;
}

}  // namespace

// Returns 0 or the code of the first broken rule, so later faults stay unreported until that one
// is gone. The walk adds up bytes and rows itself and compares each block's stored position with
// those sums. On success text is left untouched.
int CheckTextBuffer(const TextBuffer* doc, int flags, char* text, size_t size) {
  if (!doc->first.addr) return Fail(text, size, 1, "the document has no first block");
  if (!LinkSound(doc->first)) return Fail(text, size, 2, "first block link is stale");
  if (doc->first.addr->previous.addr) return Fail(text, size, 3, "first block has a previous");
  int width = LayoutWidth(doc);
  uint32_t offset = 0;
  int32_t row = 0;
  // A document without a current block passes; otherwise the walk must meet the block.
  bool currentSeen = doc->current.addr == nullptr;
  const TextBlock* prev = nullptr;
  long n = 0;
  for (const TextBlock* b = doc->first.addr; b; prev = b, b = b->next.addr, ++n) {
    if (n > 100000000L) return Fail(text, size, 4, "the chain does not end");
    if (GET_TEXT_NODE_ADDRESS(b->id) != b) return Fail(text, size, 5, "block %ld is not live", n);
    if (b->previous.addr != prev || b->previous.handle != (prev ? prev->id : 0u))
      return Fail(text, size, 6, "block %ld: previous link does not mirror next", n);
    if (!LinkSound(b->next)) return Fail(text, size, 7, "block %ld: next link is stale", n);
    if (b == doc->current.addr) currentSeen = true;
    // An empty document is one block without bytes, so emptiness is normal only for a block with
    // no neighbours.
    bool sole = !prev && !b->next.addr;
    if (b->byteCount == 0) {
      if (!sole && !(flags & kCheckUnkept))
        return Fail(text, size, 8, "block %ld is empty but not the sole block", n);
      if (b->textFragment || b->text || b->rowIndex || b->rowCount || b->attributes)
        return Fail(text, size, 9, "empty block %ld keeps a fragment, rows or attributes", n);
      if (b->rowExtent != 0 && !(sole && b->rowExtent == kNewDocumentExtent))
        return Fail(text, size, 10, "empty block %ld has row extent %d", n, b->rowExtent);
    } else {
      if (!b->textFragment || GET_FRAG_ADDRESS(b->textFragment) != b->text)
        return Fail(text, size, 11, "block %ld: text is not its fragment's data", n);
      // The slot must have room for one byte more than the text: a block of 100 bytes needs at
      // least 101.
      if (MEMOBJ_FRAG_SLOT(b->textFragment) < uint32_t{b->byteCount} + 1)
        return Fail(text, size, 12, "block %ld: fragment smaller than its %u bytes", n,
                    unsigned{b->byteCount});
      // kMaxBlockBytes holds under every flag, while kSplitBytes may be reached when kCheckUnkept
      // says the upkeep has not run yet.
      if (b->byteCount > kMaxBlockBytes ||
          (b->byteCount >= kSplitBytes && !(flags & kCheckUnkept)))
        return Fail(text, size, 13, "block %ld holds %u bytes", n, unsigned{b->byteCount});
      // Rows depend only on the block's bytes and the width, so a layout from byte 0 must
      // reproduce what partial re-layouts left behind.
      if (b->rowIndex) {
        RowList fresh;
        if (!LayoutRows(b->text, b->byteCount, 0, width, fresh))
          return Fail(text, size, 14, "no memory to check block %ld", n);
        if (fresh.count != static_cast<uint32_t>(b->rowCount))
          return Fail(text, size, 15, "block %ld has %d rows, the layout gives %u", n,
                      b->rowCount, fresh.count);
        // The counts were found equal above, so i stays inside both arrays.
        for (uint32_t i = 0; i < fresh.count; ++i)
          if (fresh.rows[i].offset != b->rowIndex[i].offset ||
              fresh.rows[i].length != b->rowIndex[i].length)
            return Fail(text, size, 16, "block %ld row %u is %u+%u, the layout gives %u+%u", n, i,
                        unsigned{b->rowIndex[i].offset}, unsigned{b->rowIndex[i].length},
                        unsigned{fresh.rows[i].offset}, unsigned{fresh.rows[i].length});
        if (b->rowExtent != b->rowCount)
          return Fail(text, size, 17, "block %ld: row extent %d, rows %d", n, b->rowExtent,
                      b->rowCount);
      } else if (b->rowCount != 0 || b->rowExtent != 0 || !(flags & kCheckPendingAllowed)) {
        // A block with bytes but no row index passes only when both its row counters are 0, the
        // caller allows pending blocks and the document itself is marked pending.
        return Fail(text, size, 18, "block %ld is not laid out", n);
      } else if (!doc->layoutPending) {
        return Fail(text, size, 23, "block %ld is not laid out, none is marked pending", n);
      }
    }
    // With blocks of 100 bytes in 3 rows and 50 bytes in 2 rows, the second must stand at offset
    // 100, row 3, and the totals must be 5 and 6.
    if (!(flags & kCheckUncounted) && (b->docOffset != offset || b->firstRow != row))
      return Fail(text, size, 19, "block %ld: offset %u row %d, expected %u and %d", n,
                  b->docOffset, b->firstRow, offset, row);
    offset += b->byteCount;
    row += b->rowCount;
  }
  if (!currentSeen) return Fail(text, size, 20, "the current block is not in the chain");
  if (doc->current.addr && !LinkSound(doc->current))
    return Fail(text, size, 21, "current block link is stale");
  if (!(flags & kCheckUncounted) && (doc->totalRows != row || doc->totalRowsPlusOne != row + 1))
    return Fail(text, size, 22, "totals %d/%d, the blocks hold %d rows", doc->totalRows,
                doc->totalRowsPlusOne, row);
  return 0;
}
