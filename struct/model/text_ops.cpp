// Moving text between elements: splitting an element's text at a row and column, and joining
// the texts of a run of text elements into one.
#include <cstring>

#include "memobj/memobj.h"
#include "struct/model/model.h"

namespace sg {
namespace {

// Start offset of row r of e's text. Without a row index (the text was never laid out) the
// rows are the hard lines. UINT32_MAX when the text has no such row.
uint32_t row_start(const StructElement* e, int r) {
  if (r < 0) return UINT32_MAX;
  if (e->rowIndex) return r < e->rowCount ? e->rowIndex[r].offset : UINT32_MAX;
  uint32_t off = 0;
  for (int i = 0; i < r; ++i) {
    const void* lf = std::memchr(e->text + off, '\n', e->textLength - off);
    if (!lf) return UINT32_MAX;
    off = static_cast<uint32_t>(static_cast<const char*>(lf) - e->text) + 1;
    // A line feed as the last byte opens no further row: in "a\nbc\n" row 1 starts at 2, and row 2
    // would start at 5, the text's length, so it does not exist.
    if (off >= e->textLength) return UINT32_MAX;
  }
  return off;
}

// Length of row r (which exists), line feed included.
uint32_t row_length(const StructElement* e, int r, uint32_t start) {
  if (e->rowIndex) return e->rowIndex[r].length;
  const void* lf = std::memchr(e->text + start, '\n', e->textLength - start);
  return lf ? static_cast<uint32_t>(static_cast<const char*>(lf) - e->text) + 1 - start
            : e->textLength - start;
}

// Forgets the text without freeing anything, so the storage must already be freed or handed to
// another element. The source line and the links stay.
void clear_text(StructElement* e) {
  e->rowIndex = nullptr;
  e->text = nullptr;
  e->textFragment = 0;
  e->classes = nullptr;
  e->textLength = 0;
  e->rowCount = 0;
}

}  // namespace

// Moves what lies behind the split point from e to fresh, whose text fields are overwritten
// without being freed. False means memory ran out, and e's text is then unchanged.
bool SplitText(StructElement* fresh, StructElement* e, int row, int column) {
  CHANGE_NODE(e->handle);
  CHANGE_NODE(fresh->handle);
  uint32_t start = e->textLength ? row_start(e, row) : UINT32_MAX;
  // UINT32_MAX stands for "no such row" and passes the length test below, so a missing row ends
  // like a split behind the text.
  uint32_t split = UINT32_MAX;
  if (start != UINT32_MAX) {
    uint32_t len = row_length(e, row, start);
    // A column past the row's end stops at the next row's start: for a row at 10 of length 6,
    // column 3 splits at 13 and column 9 at 16.
    split = static_cast<uint32_t>(column) < len ? start + static_cast<uint32_t>(column)
                                                : start + len;
  }
  if (column < 0 || split >= e->textLength) {
    // No text moves here, but fresh still takes over the source line.
    fresh->sourceLine = e->sourceLine;
    e->sourceLine = 0;
    return true;
  }
  // The whole text moves, so the buffers change owner instead of being copied; e must drop its
  // pointers or both elements would own them.
  if (split == 0) {
    fresh->rowIndex = e->rowIndex;
    fresh->text = e->text;
    fresh->textFragment = e->textFragment;
    fresh->classes = e->classes;
    fresh->textLength = e->textLength;
    fresh->rowCount = e->rowCount;
    fresh->sourceLine = e->sourceLine;
    clear_text(e);
    e->sourceLine = 0;
    return true;
  }
  uint32_t moved = e->textLength - split;
  uint32_t handle = 0;
  auto* data = static_cast<char*>(CREATE_FRAGMENT(&handle, moved));
  if (!data) return false;
  // The classes run parallel to the text, one byte per character, so both are cut at the same
  // offset. Both new blocks are obtained before e is touched.
  uint8_t* classes = nullptr;
  if (e->classes) {
    classes = static_cast<uint8_t*>(XMALLOC(moved));
    if (!classes) {
      DELETE_FRAGMENT(handle);
      return false;
    }
    std::memcpy(classes, e->classes + split, moved);
  }
  std::memcpy(data, e->text + split, moved);
  // Shrinking never moves the data out of reach; take the address it answers all the same.
  auto* kept = static_cast<char*>(RESIZE_FRAGMENT(e->textFragment, split));
  if (kept) e->text = kept;
  CHANGE_FRAGMENT(e->textFragment);
  if (e->classes) {
    if (void* c = XREALLOC(e->classes, split)) e->classes = static_cast<uint8_t*>(c);
  }
  int keptRows = 0;
  // A row cut in the middle counts for e: with rows at 0, 10 and 20 and a split at 14, e keeps two
  // and fresh gets one.
  for (int r = 0; r < e->rowCount; ++r)
    if (row_start(e, r) < split) keptRows = r + 1;
  if (!e->rowIndex) keptRows = 0;
  fresh->text = data;
  fresh->textFragment = handle;
  fresh->textLength = static_cast<uint16_t>(moved);
  fresh->classes = classes;
  fresh->rowCount = static_cast<int16_t>(e->rowCount - keptRows);
  e->textLength = static_cast<uint16_t>(split);
  e->rowCount = static_cast<int16_t>(keptRows);
  return true;
}

// Texts are joined in list order with nothing put between them. The emptied elements stay in the
// list; removing them is left to the caller.
bool JoinTexts(StructElement* first, StructElement* last, StructElement* into,
               const ModelHooks* hooks) {
  uint32_t total = 0;
  uint32_t rows = 0;
  int withText = 0;
  for (StructElement* e = first; e; e = e->next.addr) {
    total += e->textLength;
    rows += static_cast<uint32_t>(e->rowCount > 0 ? e->rowCount : 0);
    if (e->textLength) ++withText;
    if (e == last) break;
  }
  // Checked before anything changes, since the sums are narrowed to 16-bit fields at the end.
  if (total > kMaxJoinedText || rows > kMaxJoinedText) {
    HookShowText(hooks, kTextJoinTooLong);
    return false;
  }
  if (total == 0) return true;
  CHANGE_NODE(into->handle);
  // When only the first element has text, its buffers are handed over whole, so its row index and
  // classes survive, unlike in the general path.
  if (withText == 1 && first->textLength) {
    if (into == first) return true;
    StructElement moved = *first;
    CHANGE_NODE(first->handle);
    clear_text(first);
    if (into->textFragment) DELETE_FRAGMENT(into->textFragment);
    XFREE(into->rowIndex);
    XFREE(into->classes);
    into->rowIndex = moved.rowIndex;
    into->text = moved.text;
    into->textFragment = moved.textFragment;
    into->classes = moved.classes;
    into->textLength = moved.textLength;
    into->rowCount = moved.rowCount;
    return true;
  }
  // The joined text is built in a fresh fragment first, so that a failure changes nothing.
  uint32_t handle = 0;
  auto* data = static_cast<char*>(CREATE_FRAGMENT(&handle, total));
  if (!data) {
    HookShowText(hooks, kTextOutOfMemory);
    return false;
  }
  uint32_t at = 0;
  for (StructElement* e = first; e; e = e->next.addr) {
    if (e->textLength) std::memcpy(data + at, e->text, e->textLength);
    at += e->textLength;
    bool end = e == last;
    // The storage of into is released after the loop, which also covers an into outside the run.
    if (e != into) {
      CHANGE_NODE(e->handle);
      if (e->textFragment) DELETE_FRAGMENT(e->textFragment);
      XFREE(e->rowIndex);
      XFREE(e->classes);
      clear_text(e);
    }
    if (end) break;
  }
  if (into->textFragment) DELETE_FRAGMENT(into->textFragment);
  XFREE(into->rowIndex);
  XFREE(into->classes);
  // The old offsets and classes do not fit the joined text. The row count stays as the sum of the
  // parts, without an index.
  into->rowIndex = nullptr;
  into->classes = nullptr;
  into->text = data;
  into->textFragment = handle;
  into->textLength = static_cast<uint16_t>(total);
  into->rowCount = static_cast<int16_t>(rows);
  return true;
}

// Turns CR LF and a lone CR into one line feed, in place, and returns the new length: "a\r\nb\rc"
// goes from 6 bytes to 5. No terminator is written, so the caller must use the result.
uint32_t LineEndsAsRead(char* t, uint32_t n) {
  char* end = t + n;
  char* cr = static_cast<char*>(std::memchr(t, '\r', n));
  if (!cr) return n;
  // The write position never overtakes the read position, so no unread byte is overwritten.
  char* to = cr;
  for (const char* from = cr; from < end; ++from) {
    if (*from != '\r') {
      *to++ = *from;
      continue;
    }
    *to++ = '\n';
    // The bound keeps a CR in the last byte from looking past the end.
    if (from + 1 < end && from[1] == '\n') ++from;
  }
  return static_cast<uint32_t>(to - t);
}

}  // namespace sg
