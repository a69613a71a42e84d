// Wrapping an element's text into display rows (its row index), fully or from a given row on,
// and the minimum width a text alone needs.
//
// The walk keeps L, the bytes of the row being built, and k, the bytes since the last
// separator. Invariant at every row start s: the walk state equals that of a walk begun afresh
// at s over the bytes already taken, so the rows from any row on depend only on that row's
// start offset. This is what lets the incremental shortcut take old rows over.
#include <cstring>

#include "memobj/memobj.h"
#include "struct/view/geometry.h"
#include "struct/view/view.h"

namespace sg {
namespace {

constexpr int kMaxRowLength = 255;  // a row entry's length is one byte

// Appends a row behind the rows built so far.
inline void emit(RowEntry*& end, uint32_t offset, int length) {
  *end++ = RowEntry{static_cast<uint16_t>(offset), static_cast<uint8_t>(length)};
}

}  // namespace

int WrapText(ViewShared& shared, StructElement* e, int w, int firstRow, bool incremental,
             int delta) {
  if (e->textLength == 0 || !e->text) {
    CHANGE_NODE(e->handle);
    XFREE(e->rowIndex);
    e->rowIndex = nullptr;
    e->rowCount = 0;
    return 0;
  }
  if (w < 1) w = 1;
  if (w > kMaxRowLength) w = kMaxRowLength;

  const RowEntry* old = e->rowIndex;
  int oldCount = old ? e->rowCount : 0;
  int first = incremental ? firstRow - 1 : 0;
  if (first < 0) first = 0;
  if (first >= oldCount || old[first].offset >= e->textLength) first = 0;
  if (first == 0) incremental = false;
  // The rows are built in the shared scratch: rows[0] .. end - 1.
  RowEntry* const rows = shared.wrapRows.data();
  if (first > 0) std::memcpy(rows, old, static_cast<size_t>(first) * sizeof(RowEntry));
  RowEntry* end = rows + first;
  // The shortcut compares new rows with old rows displaced by one inserted or deleted byte, from
  // the third new row on; without it the walk never gets that far (a text has fewer rows).
  const bool shortcut = incremental && (delta == 1 || delta == -1);
  RowEntry* const compareFrom = shortcut ? end + 3 : rows + kMaxRows;

  const bool* sep = shared.separators.member;
  const auto* bytes = reinterpret_cast<const unsigned char*>(e->text);
  const uint32_t len = e->textLength;
  uint32_t s = first > 0 ? old[first].offset : 0;
  int L = 0;
  int k = 0;
  int rebuilt = -1;  // set when the old rows were taken over
  for (uint32_t i = s; i < len; ++i) {
    unsigned char b = bytes[i];
    ++L;
    ++k;
    bool lineFeed = b == '\n';
    if (!(lineFeed || i == len - 1 || (L >= w && (k >= w || sep[b])))) {
      if (sep[b]) k = 0;
      continue;
    }
    if (L <= w) {
      emit(end, s, L);
      s += static_cast<uint32_t>(L);
      L = 0;
      k = 0;
    } else {
      if (k >= w) {  // a word of w bytes or more is cut
        emit(end, s, w);
        s += static_cast<uint32_t>(w);
        L -= w;
        k = sep[b] ? 0 : L;
      } else {  // the row ends after the last separator
        emit(end, s, L - k);
        s += static_cast<uint32_t>(L - k);
        L = k;
        k = 0;
      }
      if (lineFeed) {  // the line feed ends the next row
        --i;
        --L;
        k = L;
      }
    }
    if (end >= compareFrom) {
      const int j = static_cast<int>(end - rows) - 1;
      const RowEntry row = rows[j];
      for (int cand : {j, j + 1, j - 1}) {
        if (cand < 0 || cand >= oldCount) continue;
        if (old[cand].length != row.length ||
            static_cast<long>(old[cand].offset) + delta != static_cast<long>(row.offset))
          continue;
        for (int r = cand + 1; r < oldCount; ++r)
          *end++ = RowEntry{static_cast<uint16_t>(old[r].offset + delta), old[r].length};
        rebuilt = j - first + 1;
        break;
      }
      if (rebuilt >= 0) break;
    }
  }
  if (rebuilt < 0 && L > 0) emit(end, s, L);

  const int count = static_cast<int>(end - rows);
  size_t bytesNeeded = static_cast<size_t>(count) * sizeof(RowEntry);
  if (bytesNeeded > mo::kMaxXmalloc) return -1;
  auto* index = static_cast<RowEntry*>(XREALLOC(e->rowIndex, static_cast<uint32_t>(bytesNeeded)));
  if (!index) return -1;
  std::memcpy(index, rows, bytesNeeded);
  CHANGE_NODE(e->handle);
  e->rowIndex = index;
  e->rowCount = static_cast<int16_t>(count);
  if (!incremental) return count;
  return rebuilt >= 0 ? rebuilt : count - first;
}

int TextMinimumWidth(const char* text, uint32_t length) {
  int widest = 6;
  uint32_t start = 0;
  while (start < length) {
    const void* lf = std::memchr(text + start, '\n', length - start);
    uint32_t end = lf ? static_cast<uint32_t>(static_cast<const char*>(lf) - text) : length;
    uint32_t need = end - start + 3 + (lf ? 1 : 0);
    if (need >= 256) return 255;
    if (static_cast<int>(need) > widest) widest = static_cast<int>(need);
    start = end + 1;
  }
  return widest;
}

}  // namespace sg
