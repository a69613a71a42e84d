// Procedures the text buffer's files share: the row layout rule, laying out one block, and
// resizing a block's bytes together with its attribute array.
#pragma once

#include <cstdint>

#include "text/buffer/textbuffer.h"

namespace textbuf {

// Rows produced by the layout rule; grows as needed (memory through the platform seam).
struct RowList {
  RowEntry* rows = nullptr;
  uint32_t count = 0;
  uint32_t cap = 0;
  ~RowList();
  bool push(uint32_t offset, uint32_t length);
};

// The row layout rule over bytes [from, n) of a block, from being a row start: the rows are
// appended to out. False when out cannot grow.
bool LayoutRows(const char* text, uint32_t n, uint32_t from, int width, RowList& out);

// Removes the carriage return of every CR LF pair from n bytes in place; the new length.
uint32_t DropCarriageReturns(char* bytes, uint32_t n);

// Lays out block b from its row fromRow on (the rows before it are kept; a block without row
// index is laid out whole), pulling the rest of its line from the next block first. 1 or -1.
int LayoutBlock(TextBuffer* doc, TextBlock* b, int32_t fromRow);

// Sets the block's byte count to n, growing or shrinking the fragment (and the attribute array,
// which is dropped when it cannot follow). n = 0 frees the fragment. False (nothing changed)
// when the fragment cannot grow; a shrink never fails.
bool ResizeBytes(TextBlock* b, uint32_t n);
// Frees the row index of a block whose bytes changed, so that it is laid out again.
void DropRows(TextBlock* b);
// Frees the attribute array.
void DropAttributes(TextBlock* b);

// The last block of the chain.
TextBlock* LastBlock(const TextBuffer* doc);

// The stretch of blocks an edit touched: the block its re-layout started in and the document
// offset behind the last block it rebuilt.
struct Touched {
  TextBlock* first = nullptr;
  uint32_t end = 0;
};
// RelayoutFrom, telling what it touched; near is a block at or behind the row (or null), which
// spares the search from the first block.
int32_t Relayout(TextBuffer* doc, int32_t row, int32_t delta, int32_t rows, Touched* touched,
                 TextBlock* near = nullptr);
// RecountTotals from block b on; the blocks before it are known to be counted.
void RecountFrom(TextBuffer* doc, TextBlock* b);
// The upkeep after an edit of a chain that was in shape before: from the block before the
// touched stretch to the first block behind it that needs nothing.
void NormalizeTouched(TextBuffer* doc, const Touched& touched);

}  // namespace textbuf
