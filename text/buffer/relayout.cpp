// Re-layout after an edit: the rows from the row before the change to the end of its block are
// rebuilt, then every following block whose rows the change invalidated; the totals are
// recounted and the colouring refreshed.
//
// The rows of a block depend only on its own bytes, and within a block the rows from a row start
// on only on the bytes from there (layout.cpp). So a block whose bytes did not change keeps
// valid rows, and every operation that changes a block's bytes either rebuilds its rows from the
// row before the change (the block the edit starts in) or frees them (DropRows). Rebuilding
// therefore walks on exactly as long as it meets blocks without rows.
#include "memobj/memobj.h"
#include "text/buffer/internal.h"

using namespace textbuf;

int32_t textbuf::Relayout(TextBuffer* doc, int32_t row, int32_t delta, int32_t rows,
                          Touched* touched, TextBlock* near) {
  if (!doc->first.addr) return 0;
  int32_t oldTotal = doc->totalRows;
  // Row row - 1 (1-based) is index row - 2. Blocks without rows in front of it (an edit at
  // the start of a block frees its rows) are laid out from their start.
  int32_t from = row - 2 < 0 ? 0 : row - 2;
  TextBlock* b = near ? near : doc->first.addr;
  while (b->previous.addr && from < b->firstRow) b = b->previous.addr;
  while (b->next.addr && from >= b->firstRow + b->rowCount) b = b->next.addr;
  int32_t inBlock = from - b->firstRow;
  while (b->previous.addr && b->previous.addr->rowCount == 0) {
    b = b->previous.addr;
    inBlock = 0;
  }
  if (!b->rowIndex || inBlock < 0) inBlock = 0;
  if (inBlock >= b->rowCount) inBlock = b->rowCount > 0 ? b->rowCount - 1 : 0;
  TextBlock* counted = b->previous.addr ? b->previous.addr : b;
  if (LayoutBlock(doc, b, inBlock) < 0) {
    RecountFrom(doc, counted);
    return -1;
  }
  TextBlock* last = b;
  for (TextBlock* n = b->next.addr; n && (n->byteCount == 0 || !n->rowIndex); n = n->next.addr) {
    if (n->byteCount == 0) continue;
    if (LayoutBlock(doc, n, 0) < 0) {
      RecountFrom(doc, counted);
      return -1;
    }
    last = n;
  }
  RecountFrom(doc, counted);
  if (touched) *touched = Touched{b, last->docOffset + last->byteCount};
  int32_t firstRebuilt = b->firstRow + inBlock;
  int32_t lastRebuilt = last->firstRow + last->rowCount - 1;
  int32_t repaint = doc->totalRows != oldTotal ? doc->totalRows - firstRebuilt
                                               : lastRebuilt - firstRebuilt + 1;
  if (repaint < 0) repaint = 0;
  if (doc->colouring && !doc->buildWindow && doc->hooks.recolour && doc->totalRows > 0) {
    int32_t coloured = doc->hooks.recolour(doc, row < 1 ? 1 : row, delta, rows);
    if (coloured > repaint) repaint = coloured;
  }
  return repaint;
}

int32_t RelayoutFrom(TextBuffer* doc, int32_t row, int32_t delta, int32_t rows) {
  return Relayout(doc, row, delta, rows, nullptr);
}
