// Finding rows, bytes and cells of the active document. Every search starts from the current
// block, so that the lookups of one command stay near each other whatever the document's size.
#include "langc/request.h"
#include "platform/ui.h"
#include "text/editor/internal.h"

namespace te {

namespace {

TextBlock* Start(TextDocument& d) {
  TextBlock* b = d.buffer.current.addr;
  return b ? b : d.buffer.first.addr;
}

}  // namespace

TextBlock* FindBlockOfRow(TextDocument& d, int32_t row) {
  TextBlock* b = Start(d);
  if (!b) return nullptr;
  while (b->previous.addr && row < b->firstRow) b = b->previous.addr;
  while (b->next.addr && row >= b->firstRow + b->rowCount) b = b->next.addr;
  // Blocks without rows (not laid out) stand at the end; the last one with rows holds the end.
  while (b->rowCount == 0 && b->previous.addr && b->previous.addr->rowCount > 0 &&
         row >= b->previous.addr->firstRow)
    b = b->previous.addr;
  SetLink(d.buffer.current, b);
  return b;
}

TextBlock* FindBlockOfOffset(TextDocument& d, uint32_t offset) {
  TextBlock* b = Start(d);
  if (!b) return nullptr;
  while (b->previous.addr && offset < b->docOffset) b = b->previous.addr;
  while (b->next.addr && offset >= b->docOffset + b->byteCount) b = b->next.addr;
  SetLink(d.buffer.current, b);
  return b;
}

namespace {

void Fill(TextBlock* b, int32_t i, RowRef* out) {
  const RowEntry& e = b->rowIndex[i];
  out->block = b;
  out->index = i;
  out->start = b->docOffset + e.offset;
  out->length = e.length;
  out->bytes = b->text + e.offset;
  out->lineFeed = e.length > 0 && out->bytes[e.length - 1] == '\n';
}

}  // namespace

bool GetRow(TextDocument& d, int32_t row, RowRef* out) {
  if (row < 0 || row >= d.buffer.totalRows) return false;
  TextBlock* b = FindBlockOfRow(d, row);
  if (!b || !b->rowIndex) return false;
  int32_t i = row - b->firstRow;
  if (i < 0 || i >= b->rowCount) return false;
  Fill(b, i, out);
  return true;
}

bool NextRow(const RowRef& r, RowRef* out) {
  TextBlock* b = r.block;
  int32_t i = r.index + 1;
  while (b && i >= b->rowCount) {
    b = b->next.addr;
    i = 0;
    if (b && !b->rowIndex) return false;
  }
  if (!b) return false;
  Fill(b, i, out);
  return true;
}

uint32_t Length(const TextDocument& d) { return TextLength(&d.buffer); }

uint8_t ByteAt(TextDocument& d, uint32_t offset) {
  TextBlock* b = FindBlockOfOffset(d, offset);
  if (!b || offset < b->docOffset || offset - b->docOffset >= b->byteCount) return 0;
  return static_cast<uint8_t>(b->text[offset - b->docOffset]);
}

void CopyBytes(TextDocument& d, uint32_t offset, uint32_t n, char* out) {
  TextBlock* b = FindBlockOfOffset(d, offset);
  while (b && n > 0) {
    uint32_t at = offset - b->docOffset;
    uint32_t k = b->byteCount - at < n ? b->byteCount - at : n;
    std::memcpy(out, b->text + at, k);
    out += k;
    offset += k;
    n -= k;
    b = b->next.addr;
  }
}

CellPosition CellOfOffset(TextDocument& d, uint32_t offset) {
  if (!HasText(d)) return CellPosition{0, 0};
  TextBlock* b = FindBlockOfOffset(d, offset);
  // Blocks without rows have none to give: the end of the laid-out text stands for them.
  while (b->rowCount == 0 && b->previous.addr) {
    b = b->previous.addr;
    offset = b->docOffset + b->byteCount;
  }
  if (b->rowCount == 0) return CellPosition{0, 0};
  uint32_t at = offset - b->docOffset;
  if (at >= b->byteCount) {
    const RowEntry& last = b->rowIndex[b->rowCount - 1];
    int32_t row = b->firstRow + b->rowCount - 1;
    if (b->text[last.offset + last.length - 1] == '\n') return CellPosition{0, row + 1};
    return CellPosition{static_cast<int32_t>(last.length), row};
  }
  int32_t r = RowOfByte(b, at);
  return CellPosition{static_cast<int32_t>(at - b->rowIndex[r].offset), b->firstRow + r};
}

uint32_t OffsetOfCell(TextDocument& d, CellPosition c) {
  if (!HasText(d)) return 0;
  RowRef r;
  if (c.row < 0) return 0;
  if (!GetRow(d, c.row, &r)) return Length(d);
  uint32_t col = c.column < 0 ? 0u : static_cast<uint32_t>(c.column);
  uint32_t limit = r.textLength();
  return r.start + (col < limit ? col : limit);
}

void FinishDeferredLayout(TextDocument& d) {
  if (!d.layoutDeferred) {
    // A layout that ran out of memory left blocks without rows: they are laid out again.
    if (d.buffer.layoutPending && d.buffer.first.addr) {
      if (LayoutBlocks(&d.buffer, d.buffer.first.addr, 0) > 0) NormalizeBlocks(&d.buffer);
      RecountTotals(&d.buffer);  // also after a failure: the rows laid out count
      MarkDirty(0);
    }
    return;
  }
  d.layoutDeferred = false;
  TextBuffer& b = d.buffer;
  if (b.first.addr && LayoutBlocks(&b, b.first.addr, 0) < 0) ShowText(*d.app, TEXT_STR_NO_MEMORY);
  // Laying out pulled the ends of lines across blocks: some may have grown beyond a split.
  NormalizeBlocks(&b);
  RecountTotals(&b);
  if (b.colouring && d.app->lang && b.first.addr)
    langreq::ColourBlocks(d.app->lang, b.first.addr, false);
  if (b.progressRunning) {
    b.progressRunning = false;
    plat::ui_progress_end();
  }
  UpdateScrollBars(d);
}

}  // namespace te

namespace te {

ByteWalker::ByteWalker(TextDocument& d, uint32_t from) : offset(from) {
  block = FindBlockOfOffset(d, from);
  if (block) at = from >= block->docOffset ? from - block->docOffset : 0;
}

bool ByteWalker::next() {
  if (!block) return false;
  ++offset;
  if (++at < block->byteCount) return true;
  while (block->next.addr && block->next.addr->byteCount == 0) block = block->next.addr;
  if (!block->next.addr) {
    at = block->byteCount;
    return false;
  }
  block = block->next.addr;
  at = 0;
  return true;
}

bool ByteWalker::previous() {
  if (!block) return false;
  if (at > 0 && at <= block->byteCount) {
    --at;
    --offset;
    return true;
  }
  TextBlock* b = block->previous.addr;
  while (b && b->byteCount == 0) b = b->previous.addr;
  if (!b) return false;
  block = b;
  at = b->byteCount - 1;
  --offset;
  return true;
}

}  // namespace te
