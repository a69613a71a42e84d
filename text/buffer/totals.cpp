// The document as a whole: creating and deleting the chain, the totals, and conversions between
// display rows and document offsets.
#include <cstring>

#include "memobj/memobj.h"
#include "text/buffer/internal.h"

using namespace textbuf;

// Maintains each block's running sums, docOffset and firstRow, and answers row and offset queries
// by walking the chain from its first block. RecountFrom rewrites the sums from a given block on,
// and the lookups rely on them, so a recount must follow a change of a block's counts before the
// next query. Blocks count rows from 0, while TextPosition and the arguments of OffsetOfRow count
// rows and columns from 1.
void InitTextBuffer(TextBuffer* doc, int width) {
  *doc = TextBuffer{};
  doc->width = static_cast<uint16_t>(width);
  doc->rowWarning = kDefaultRowWarning;
}

bool CreateEmptyText(TextBuffer* doc) {
  auto* b = static_cast<TextBlock*>(CREATE_TEXT_NODE());
  if (!b) return false;
  uint32_t id = b->id;
  // The node arrives with its id set. Clearing the whole struct would wipe the handle that later
  // CHANGE and DELETE calls need, so it is carried across.
  std::memset(b, 0, sizeof *b);
  b->id = id;
  b->rowExtent = kNewDocumentExtent;
  SetLink(doc->first, b);
  SetLink(doc->current, b);
  doc->totalRows = 0;
  doc->totalRowsPlusOne = 1;
  return true;
}

void DeleteAllBlocks(TextBuffer* doc) {
  TextBlock* b = doc->first.addr;
  while (b) {
    // The link is read before the node is deleted, since it lies inside that node.
    TextBlock* next = b->next.addr;
    DELETE_TEXT_NODE(b->id);
    b = next;
  }
  SetLink(doc->first, nullptr);
  SetLink(doc->current, nullptr);
  SetLink(doc->edited, nullptr);
  doc->highlighted = 0;
  doc->searchBlock = 0;
  doc->totalRows = 0;
  doc->totalRowsPlusOne = 1;
}

void RefreshTextBuffer(TextBuffer* doc) {
  SetLink(doc->first, static_cast<TextBlock*>(GET_TEXT_NODE_ADDRESS(doc->first.handle)));
  SetLink(doc->current, static_cast<TextBlock*>(GET_TEXT_NODE_ADDRESS(doc->current.handle)));
  SetLink(doc->edited, static_cast<TextBlock*>(GET_TEXT_NODE_ADDRESS(doc->edited.handle)));
}

void textbuf::RecountFrom(TextBuffer* doc, TextBlock* from) {
  uint32_t offset = 0;
  int32_t row = 0;
  // The sums of the block before are taken as right: with docOffset 100, byteCount 50, firstRow 4
  // and rowCount 3 there, counting goes on at offset 150 and row 7. A null from gives totals of
  // zero.
  if (TextBlock* p = from ? from->previous.addr : nullptr) {
    offset = p->docOffset + p->byteCount;
    row = p->firstRow + p->rowCount;
  }
  for (TextBlock* b = from; b; b = b->next.addr) {
    // Blocks whose sums already hold are not marked as changed, but the walk still runs to the end
    // because the totals need it.
    if (b->docOffset != offset || b->firstRow != row) {
      CHANGE_TEXT_NODE(b->id);
      b->docOffset = offset;
      b->firstRow = row;
    }
    offset += b->byteCount;
    row += b->rowCount;
  }
  doc->totalRows = row;
  doc->totalRowsPlusOne = row < kMaxRows ? row + 1 : kMaxRows;
  if (row > doc->rowWarning && doc->hooks.showText) doc->hooks.showText(kTextManyRows);
}

void RecountTotals(TextBuffer* doc) { RecountFrom(doc, doc->first.addr); }

uint32_t TextLength(const TextBuffer* doc) {
  TextBlock* last = LastBlock(doc);
  return last ? last->docOffset + last->byteCount : 0;
}

TextBlock* BlockOfRow(const TextBuffer* doc, int32_t row) {
  TextBlock* b = doc->first.addr;
  if (!b) return nullptr;
  for (;; b = b->next.addr) {
    // A row behind the end falls to the last block, so a caller must clamp the row within the
    // block.
    if (row < b->firstRow + b->rowCount || !b->next.addr) return b;
  }
}

TextBlock* BlockOfOffset(const TextBuffer* doc, uint32_t offset, uint32_t* inBlock) {
  TextBlock* b = doc->first.addr;
  if (!b) return nullptr;
  for (;; b = b->next.addr) {
    if (offset < b->docOffset + b->byteCount || !b->next.addr) break;
  }
  uint32_t at = offset > b->docOffset ? offset - b->docOffset : 0;
  // An offset behind the end gives byteCount, one past the block's last byte; RowOfOffset
  // recognises the end of the text by it.
  if (inBlock) *inBlock = at < b->byteCount ? at : b->byteCount;
  return b;
}

TextPosition RowOfOffset(const TextBuffer* doc, uint32_t offset) {
  uint32_t at = 0;
  TextBlock* b = BlockOfOffset(doc, offset, &at);
  // Behind the end the position lies one column past the last row; blocks without rows are
  // passed over backwards.
  while (b && b->rowCount == 0 && b->previous.addr) {
    b = b->previous.addr;
    at = b->byteCount;
  }
  if (!b || b->rowCount == 0) return TextPosition{1, 1};
  if (at >= b->byteCount) {
    const RowEntry& last = b->rowIndex[b->rowCount - 1];
    // With firstRow 4, three rows and a last row of 10 bytes this gives row 7, column 11.
    return TextPosition{b->firstRow + b->rowCount, int32_t{last.length} + 1};
  }
  int32_t r = RowOfByte(b, at);
  return TextPosition{b->firstRow + r + 1, static_cast<int32_t>(at - b->rowIndex[r].offset) + 1};
}

uint32_t OffsetOfRow(const TextBuffer* doc, int32_t row, int32_t column) {
  if (row < 1) row = 1;
  TextBlock* b = BlockOfRow(doc, row - 1);
  if (!b) return 0;
  if (b->rowCount == 0) return b->docOffset;
  int32_t r = row - 1 - b->firstRow;
  if (r >= b->rowCount) r = b->rowCount - 1;
  if (r < 0) r = 0;
  int32_t length = b->rowIndex[r].length;
  // A column past the row's end lands on its last byte: in a row of 10 bytes, column 50 becomes
  // 10, which is byte 9 of the row.
  int32_t c = column < 1 ? 1 : column > length ? length : column;
  return b->docOffset + b->rowIndex[r].offset + static_cast<uint32_t>(c - 1);
}
