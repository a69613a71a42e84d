// The upkeep of the block chain: removing a block, splitting a large one near its middle,
// merging small neighbours; NormalizeBlocks runs them after every command.
#include <cstring>

#include "memobj/memobj.h"
#include "text/buffer/internal.h"

using namespace textbuf;

void RemoveBlock(TextBuffer* doc, TextBlock* b) {
  if (doc->current.addr == b) SetLink(doc->current, nullptr);
  if (doc->highlighted == b->id) doc->highlighted = 0;
  if (doc->searchBlock == b->id) doc->searchBlock = 0;
  TextBlock* prev = b->previous.addr;
  TextBlock* next = b->next.addr;
  // A run of edits in place goes on from the block before, whose offset holds.
  if (doc->edited.addr == b) SetLink(doc->edited, prev ? prev : next);
  if (prev) {
    CHANGE_TEXT_NODE(prev->id);
    SetLink(prev->next, next);
    if (next) {
      CHANGE_TEXT_NODE(next->id);
      SetLink(next->previous, prev);
    }
    DELETE_TEXT_NODE(b->id);
  } else if (next) {
    CHANGE_TEXT_NODE(next->id);
    SetLink(next->previous, nullptr);
    SetLink(doc->first, next);
    DELETE_TEXT_NODE(b->id);
  } else {
    // The sole block stays as the empty first block.
    ResizeBytes(b, 0);
    DropRows(b);
    b->docOffset = 0;
    b->firstRow = 0;
    b->rowExtent = 0;
  }
  if (doc->first.addr) CHANGE_TEXT_NODE(doc->first.addr->id);
}

namespace {

// Splits a laid-out block behind a row near its middle: from row n/2 - 1 on, the first row that
// ends with a line feed or ends at or before byte B/2, else row n/2 - 1. False when the block
// cannot be split (one row) or memory runs out; then nothing changed.
bool SplitBlock(TextBlock* b) {
  int32_t n = b->rowCount;
  if (!b->rowIndex || n < 2) return false;
  int32_t start = n / 2 - 1 < 0 ? 0 : n / 2 - 1;
  int32_t pick = start;
  for (int32_t i = start; i < n - 1; ++i) {
    uint32_t end = uint32_t{b->rowIndex[i].offset} + b->rowIndex[i].length;
    if (b->text[end - 1] == '\n' || end <= b->byteCount / 2u) {
      pick = i;
      break;
    }
  }
  if (pick >= n - 1) return false;
  uint32_t split = uint32_t{b->rowIndex[pick].offset} + b->rowIndex[pick].length;
  uint32_t moved = b->byteCount - split;
  int32_t keepRows = pick + 1;
  int32_t moveRows = n - keepRows;

  auto* t = static_cast<TextBlock*>(CREATE_TEXT_NODE());
  if (!t) return false;
  uint32_t id = t->id;
  std::memset(t, 0, sizeof *t);
  t->id = id;
  auto undo = [t] {
    DELETE_TEXT_NODE(t->id);  // releases what was attached to it
    return false;
  };
  uint32_t frag = 0;
  void* bytes = CREATE_FRAGMENT(&frag, moved);
  t->textFragment = frag;
  if (!bytes) return undo();
  t->text = static_cast<char*>(bytes);
  t->rowIndex = static_cast<RowEntry*>(XMALLOC(moveRows * static_cast<uint32_t>(sizeof(RowEntry))));
  if (!t->rowIndex) return undo();
  if (b->attributes) {
    t->attributes = static_cast<uint8_t*>(XMALLOC(moved));
    if (!t->attributes) return undo();
    std::memcpy(t->attributes, b->attributes + split, moved);
  }
  std::memcpy(t->text, b->text + split, moved);
  for (int32_t i = 0; i < moveRows; ++i) {
    t->rowIndex[i].offset = static_cast<uint16_t>(b->rowIndex[keepRows + i].offset - split);
    t->rowIndex[i].length = b->rowIndex[keepRows + i].length;
  }
  t->byteCount = static_cast<uint16_t>(moved);
  t->rowCount = t->rowExtent = static_cast<int16_t>(moveRows);
  t->docOffset = b->docOffset + split;
  t->firstRow = b->firstRow + keepRows;
  t->flags = b->flags;

  CHANGE_TEXT_NODE(b->id);
  TextBlock* after = b->next.addr;
  SetLink(t->previous, b);
  SetLink(t->next, after);
  if (after) {
    CHANGE_TEXT_NODE(after->id);
    SetLink(after->previous, t);
  }
  SetLink(b->next, t);
  ResizeBytes(b, split);
  if (void* p = XREALLOC(b->rowIndex, keepRows * static_cast<uint32_t>(sizeof(RowEntry))))
    b->rowIndex = static_cast<RowEntry*>(p);
  b->rowCount = b->rowExtent = static_cast<int16_t>(keepRows);
  CHANGE_TEXT_NODE(t->id);
  return true;
}

// Appends the next block to b when both together hold fewer than kMergeBytes. The rows are
// carried over, which is exact when b ends with a line feed (the rows behind it start afresh);
// a block ending inside a line keeps its neighbour. False when nothing changed.
bool MergeNext(TextBuffer* doc, TextBlock* b) {
  TextBlock* n = b->next.addr;
  if (!n || b->byteCount + n->byteCount >= kMergeBytes || n->byteCount == 0) return false;
  bool laid = b->rowIndex && n->rowIndex;
  if (!laid && (b->rowIndex || n->rowIndex)) return false;
  if (laid && b->text[b->byteCount - 1] != '\n') return false;
  uint32_t bytes = b->byteCount, total = bytes + n->byteCount;
  int32_t rows = b->rowCount + n->rowCount;
  // What can fail comes first; a grown row index or fragment is harmless on its own.
  if (laid) {
    void* p = XREALLOC(b->rowIndex, rows * static_cast<uint32_t>(sizeof(RowEntry)));
    if (!p) return false;
    b->rowIndex = static_cast<RowEntry*>(p);
  }
  bool carry = b->attributes && n->attributes;
  if (!ResizeBytes(b, total)) return false;
  std::memcpy(b->text + bytes, n->text, n->byteCount);
  if (b->attributes) {
    if (carry) {
      std::memcpy(b->attributes + bytes, n->attributes, n->byteCount);
      b->flags |= n->flags & kBlockClassesStale;
    } else {
      DropAttributes(b);
    }
  }
  if (laid) {
    for (int32_t i = 0; i < n->rowCount; ++i) {
      b->rowIndex[b->rowCount + i].offset = static_cast<uint16_t>(n->rowIndex[i].offset + bytes);
      b->rowIndex[b->rowCount + i].length = n->rowIndex[i].length;
    }
    b->rowCount = b->rowExtent = static_cast<int16_t>(rows);
  }
  CHANGE_TEXT_NODE(b->id);
  RemoveBlock(doc, n);
  return true;
}

}  // namespace

namespace {

// The upkeep from block b on; with `until`, it ends at the first block at or behind that
// document offset that needs nothing, the rest of the chain being in shape.
void Normalize(TextBuffer* doc, TextBlock* b, bool bounded, uint32_t until) {
  while (b) {
    if (b->byteCount == 0 && (b->previous.addr || b->next.addr)) {
      TextBlock* prev = b->previous.addr;
      RemoveBlock(doc, b);
      b = prev ? prev : doc->first.addr;  // the block before may now merge with its new next
      continue;
    }
    if (b->byteCount >= kSplitBytes) {
      if (SplitBlock(b)) continue;
    } else if (MergeNext(doc, b)) {
      continue;
    }
    if (bounded && b->docOffset >= until) break;
    b = b->next.addr;
  }
}

}  // namespace

void NormalizeBlocks(TextBuffer* doc) { Normalize(doc, doc->first.addr, false, 0); }

void textbuf::NormalizeTouched(TextBuffer* doc, const Touched& touched) {
  if (!touched.first) {
    NormalizeBlocks(doc);
    return;
  }
  TextBlock* b = touched.first->previous.addr ? touched.first->previous.addr : touched.first;
  Normalize(doc, b, true, touched.end);
}
