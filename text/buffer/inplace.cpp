// Edits in place and the end of their run (textbuffer.h says what holds in between): the bytes
// change inside the blocks that hold them, and the layout, the offsets, the colouring and the
// upkeep wait for SettleEdits, which does each once for the whole run.
#include <cstring>

#include "memobj/memobj.h"
#include "text/buffer/internal.h"

using namespace textbuf;

namespace {

uint32_t blockEnd(const TextBlock* b) { return b->docOffset + b->byteCount; }

// The offset of the block behind b follows from b's.
void carry(TextBlock* b, TextBlock* next) {
  if (next->docOffset == blockEnd(b)) return;
  next->docOffset = blockEnd(b);
  CHANGE_TEXT_NODE(next->id);
}

void markEdited(TextBuffer* doc, TextBlock* b) {
  DropRows(b);
  b->flags |= kBlockEditedInPlace;
  CHANGE_TEXT_NODE(b->id);
  doc->layoutPending = true;
}

// Moves bytes [at, end) of b into a new block behind it. False when memory runs out (nothing
// changed).
bool splitOff(TextBuffer* doc, TextBlock* b, uint32_t at) {
  const uint32_t moved = b->byteCount - at;
  auto* t = static_cast<TextBlock*>(CREATE_TEXT_NODE());
  if (!t) return false;
  const uint32_t id = t->id;
  std::memset(t, 0, sizeof *t);
  t->id = id;
  uint32_t frag = 0;
  void* bytes = CREATE_FRAGMENT(&frag, moved);
  t->textFragment = frag;
  if (bytes && b->attributes) t->attributes = static_cast<uint8_t*>(XMALLOC(moved));
  if (!bytes || (b->attributes && !t->attributes)) {
    DELETE_TEXT_NODE(t->id);  // releases what was attached to it
    return false;
  }
  t->text = static_cast<char*>(bytes);
  std::memcpy(t->text, b->text + at, moved);
  if (t->attributes) std::memcpy(t->attributes, b->attributes + at, moved);
  t->byteCount = static_cast<uint16_t>(moved);
  t->docOffset = b->docOffset + at;
  t->flags = b->flags;
  TextBlock* after = b->next.addr;
  SetLink(t->previous, b);
  SetLink(t->next, after);
  if (after) {
    CHANGE_TEXT_NODE(after->id);
    SetLink(after->previous, t);
  }
  SetLink(b->next, t);
  ResizeBytes(b, at);
  CHANGE_FRAGMENT(b->textFragment);
  markEdited(doc, b);
  markEdited(doc, t);
  return true;
}

}  // namespace

TextBlock* LocateOffset(TextBuffer* doc, TextBlock* b, uint32_t offset, uint32_t* inBlock) {
  if (!b) b = doc->first.addr;
  if (!b) return nullptr;
  while (b->previous.addr && offset < b->docOffset) b = b->previous.addr;
  while (b->next.addr && offset >= blockEnd(b)) {
    carry(b, b->next.addr);
    b = b->next.addr;
  }
  if (inBlock) {
    const uint32_t at = offset > b->docOffset ? offset - b->docOffset : 0;
    *inBlock = at < b->byteCount ? at : b->byteCount;
  }
  return b;
}

bool ReplaceInPlace(TextBuffer* doc, uint32_t offset, uint32_t removed, const char* bytes,
                    uint32_t n) {
  if (!doc->first.addr) return false;
  if (!doc->edited.addr && doc->layoutPending) {
    // Blocks left pending before the run are laid out first: the run's pending blocks are its own.
    if (LayoutBlocks(doc, doc->first.addr, 0) < 0) return false;
    RecountTotals(doc);
  }
  TextBlock* from = doc->edited.addr ? doc->edited.addr : doc->current.addr;
  uint32_t at = 0;
  TextBlock* b = LocateOffset(doc, from, offset, &at);
  // A block that could grow beyond the largest size is halved first.
  if (uint32_t{b->byteCount} + n > kMaxBlockBytes) {
    if (!splitOff(doc, b, b->byteCount / 2u)) return false;
    b = LocateOffset(doc, b, offset, &at);
  }
  const uint32_t old = b->byteCount;
  const uint32_t here = removed < old - at ? removed : old - at;
  const uint32_t tail = old - at - here;
  const uint32_t size = old - here + n;
  if (size > old) {
    const bool fresh = old == 0;
    if (!ResizeBytes(b, size)) return false;
    std::memmove(b->text + at + n, b->text + at + here, tail);
    if (fresh && doc->colouring && !doc->buildWindow)
      b->attributes = static_cast<uint8_t*>(XMALLOC(size));
    if (b->attributes) std::memmove(b->attributes + at + n, b->attributes + at + here, tail);
  } else {
    std::memmove(b->text + at + n, b->text + at + here, tail);
    if (b->attributes) std::memmove(b->attributes + at + n, b->attributes + at + here, tail);
    ResizeBytes(b, size);
  }
  if (n) {
    std::memcpy(b->text + at, bytes, n);
    if (b->attributes) std::memset(b->attributes + at, 0, n);
  }
  if (b->textFragment) CHANGE_FRAGMENT(b->textFragment);
  markEdited(doc, b);
  // What the hit has in the blocks behind: whole blocks, then the front of one.
  uint32_t rest = removed - here;
  for (TextBlock* f = b->next.addr; rest > 0 && f;) {
    TextBlock* after = f->next.addr;
    if (f->byteCount <= rest) {
      rest -= f->byteCount;
      RemoveBlock(doc, f);
    } else {
      const uint32_t keep = f->byteCount - rest;
      std::memmove(f->text, f->text + rest, keep);
      if (f->attributes) std::memmove(f->attributes, f->attributes + rest, keep);
      ResizeBytes(f, keep);
      CHANGE_FRAGMENT(f->textFragment);
      markEdited(doc, f);
      carry(b, f);
      rest = 0;
    }
    f = after;
  }
  // The run goes on from a live block whose offset holds.
  TextBlock* keep = b;
  if (b->byteCount == 0 && (b->previous.addr || b->next.addr)) {
    keep = b->previous.addr ? b->previous.addr : b->next.addr;
    RemoveBlock(doc, b);
    if (!keep->previous.addr && keep->docOffset != 0) {
      keep->docOffset = 0;
      CHANGE_TEXT_NODE(keep->id);
    }
  }
  SetLink(doc->edited, keep);
  return true;
}

int SettleEdits(TextBuffer* doc) {
  if (!doc->edited.addr) return 0;
  SetLink(doc->edited, nullptr);
  SetLink(doc->current, nullptr);
  const int laid = LayoutBlocks(doc, doc->first.addr, 0);
  RecountTotals(doc);
  // Each stretch of edited blocks is recoloured from its first row to its last.
  const bool recolour = doc->colouring && !doc->buildWindow && doc->hooks.recolourRows;
  for (TextBlock* b = doc->first.addr; b; b = b->next.addr) {
    if (!(b->flags & kBlockEditedInPlace)) continue;
    TextBlock* first = b;
    for (;;) {
      b->flags &= static_cast<uint8_t>(~kBlockEditedInPlace);
      CHANGE_TEXT_NODE(b->id);
      if (!b->next.addr || !(b->next.addr->flags & kBlockEditedInPlace)) break;
      b = b->next.addr;
    }
    if (recolour && doc->totalRows > 0)
      doc->hooks.recolourRows(doc, first->firstRow + 1, b->firstRow + b->rowCount);
  }
  if (laid < 0) return -1;
  NormalizeBlocks(doc);
  return 1;
}
