// The cursor commands: rows, columns, pages, row and file ends, words, and going to a line
// (with its highlight).
#include <algorithm>

#include "text/editor/internal.h"

namespace te {

namespace {

bool Streaming(const TextDocument& d) { return d.app->selection.active && !d.app->columnMode; }

// The row's bytes for the stream selection's movements (0 beyond the text).
uint32_t RowLength(TextDocument& d, int32_t row) {
  RowRef r;
  return GetRow(d, row, &r) ? r.length : 0;
}

}  // namespace

void MoveDown(TextDocument& d) {
  ApplyShift(d);
  CellPosition c = d.cursor;
  if (Streaming(d)) {
    if (c.row + 1 < TotalRows(d)) {
      ++c.row;
      c.column = std::min<int32_t>(c.column, std::max<int32_t>(static_cast<int32_t>(RowLength(d, c.row)) - 1, 0));
    }
  } else {
    ++c.row;
  }
  MoveCursorTo(d, c);
}

void MoveUp(TextDocument& d) {
  ApplyShift(d);
  CellPosition c = d.cursor;
  if (c.row > 0) {
    --c.row;
    if (Streaming(d))
      c.column = std::min<int32_t>(c.column, std::max<int32_t>(static_cast<int32_t>(RowLength(d, c.row)) - 1, 0));
  }
  MoveCursorTo(d, c);
}

void MoveRight(TextDocument& d) {
  ApplyShift(d);
  CellPosition c = d.cursor;
  if (Streaming(d)) {
    int32_t length = static_cast<int32_t>(RowLength(d, c.row));
    if (c.column + 1 < length) ++c.column;
    else if (c.row + 1 < TotalRows(d)) c = CellPosition{0, c.row + 1};
  } else {
    ++c.column;
  }
  MoveCursorTo(d, c);
}

void MoveLeft(TextDocument& d) {
  ApplyShift(d);
  CellPosition c = d.cursor;
  if (Streaming(d)) {
    int32_t length = static_cast<int32_t>(RowLength(d, c.row));
    c.column = std::min(c.column, std::max(length - 1, 0));
    if (c.column > 0) --c.column;
    else if (c.row > 0) c = CellPosition{std::max(static_cast<int32_t>(RowLength(d, c.row - 1)) - 1, 0), c.row - 1};
  } else if (c.column > 0) {
    --c.column;
  }
  MoveCursorTo(d, c);
}

void PageDown(TextDocument& d) {
  ApplyShift(d);
  int32_t page = std::max(d.visibleRows, 1);
  int32_t total = std::max(TotalRows(d), 0);
  CellPosition c{d.cursor.column, d.cursor.row + page};
  int32_t top = d.firstRow + page;
  if (c.row > total) {
    // Just below the last text row, shown in the window's last row.
    c.row = total;
    top = std::max(total - page + 1, 0);
  }
  top = std::min(top, c.row);
  ScrollTo(d, d.firstColumn, top);
  MoveCursorTo(d, c);
}

void PageUp(TextDocument& d) {
  ApplyShift(d);
  int32_t page = std::max(d.visibleRows, 1);
  CellPosition c{d.cursor.column, d.cursor.row - page};
  int32_t top = d.firstRow - page;
  if (c.row < 0) c.row = 0;
  if (top < 0 || c.row == 0) top = std::max(top, 0);
  ScrollTo(d, d.firstColumn, std::min(top, c.row));
  MoveCursorTo(d, c);
}

void RowStart(TextDocument& d) {
  ApplyShift(d);
  MoveCursorTo(d, CellPosition{0, d.cursor.row});
}

void RowEnd(TextDocument& d) {
  ApplyShift(d);
  RowRef r;
  int32_t column = 0;
  if (GetRow(d, d.cursor.row, &r)) {
    // Behind the last character; on a row with a line end, that is the line end's cell (where
    // typing goes on in the row). A stream selection, which includes the cell under the
    // cursor, ends on the last character: the line end stays out of it.
    column = static_cast<int32_t>(r.textLength());
    if (Streaming(d) && column > 0) --column;
  }
  MoveCursorTo(d, CellPosition{column, d.cursor.row});
}

void FileStart(TextDocument& d) {
  ApplyShift(d);
  MoveCursorTo(d, CellPosition{0, 0});
}

void FileEnd(TextDocument& d) {
  ApplyShift(d);
  if (Streaming(d)) {
    MoveCursorTo(d, CellOfOffset(d, d.length > 0 ? d.length - 1 : 0));
    return;
  }
  MoveCursorTo(d, CellOfOffset(d, d.length));
}

void NextWord(TextDocument& d) {
  ApplyShift(d);
  if (!HasText(d)) return;
  ByteWalker w(d, CursorOffset(d));
  while (w.valid() && !IsSeparator(*d.app, w.byte())) w.next();
  while (w.valid() && IsSeparator(*d.app, w.byte())) w.next();
  MoveCursorTo(d, CellOfOffset(d, w.valid() ? w.offset : d.length));
}

void PreviousWord(TextDocument& d) {
  ApplyShift(d);
  if (!HasText(d)) return;
  uint32_t at = CursorOffset(d);
  if (at == 0) return;
  ByteWalker w(d, at);
  if (!w.previous()) return;
  while (IsSeparator(*d.app, w.byte()) && w.previous()) {
  }
  uint32_t start = w.offset;
  while (w.previous() && !IsSeparator(*d.app, w.byte())) start = w.offset;
  MoveCursorTo(d, CellOfOffset(d, start));
}

int32_t LineCount(TextDocument& d) {
  int64_t lines = 0;
  TextBlock* last = nullptr;
  for (TextBlock* b = d.buffer.first.addr; b; b = b->next.addr) {
    const char* p = b->text;
    const char* end = p + b->byteCount;
    while (p < end) {
      const void* lf = std::memchr(p, '\n', static_cast<size_t>(end - p));
      if (!lf) break;
      ++lines;
      p = static_cast<const char*>(lf) + 1;
    }
    if (b->byteCount) last = b;
  }
  if (last && last->text[last->byteCount - 1] != '\n') ++lines;
  return static_cast<int32_t>(std::min<int64_t>(lines, INT32_MAX));
}

void GoToLineOf(TextDocument& d, int32_t line) {
  if (!HasText(d)) return;
  if (line < 1) line = 1;
  // The start of the line: behind the (line - 1)-th line feed, or the text's last line.
  uint32_t offset = 0;
  int32_t seen = 1;
  for (TextBlock* b = d.buffer.first.addr; b && seen < line; b = b->next.addr) {
    const char* p = b->text;
    const char* end = p + b->byteCount;
    while (p < end && seen < line) {
      const void* lf = std::memchr(p, '\n', static_cast<size_t>(end - p));
      if (!lf) break;
      p = static_cast<const char*>(lf) + 1;
      offset = b->docOffset + static_cast<uint32_t>(p - b->text);
      ++seen;
    }
  }
  if (offset >= d.length && d.length > 0) {
    // Behind the last line feed there is no line: the last line it is.
    ByteWalker w(d, d.length - 1);
    offset = 0;
    while (w.previous()) {
      if (w.byte() == '\n') {
        offset = w.offset + 1;
        break;
      }
    }
  }
  EndSelection(d);
  int32_t old = d.highlightOffset >= 0 ? CellOfOffset(d, static_cast<uint32_t>(d.highlightOffset)).row : -1;
  d.highlightOffset = offset;
  if (old >= 0) MarkDirty(old);
  MoveCursorToOffset(d, offset);
  MarkDirty(std::min(old >= 0 ? old : d.cursor.row, d.cursor.row));
}

void GoToLineDialog(TextDocument& d) {
  if (!HasText(d) || !Host(d).goToLineDialog) return;
  int32_t lines = LineCount(d);
  // The cursor's line: the line feeds in front of it, plus one.
  int32_t current = 1;
  uint32_t at = CursorOffset(d);
  for (TextBlock* b = d.buffer.first.addr; b && b->docOffset < at; b = b->next.addr) {
    uint32_t n = std::min<uint32_t>(b->byteCount, at - b->docOffset);
    for (const char* p = b->text; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(b->text + n - p)))); ++p)
      ++current;
  }
  int32_t line = Host(d).goToLineDialog(Host(d).context, d.window, lines, std::min(current, lines));
  if (line > 0) GoToLineOf(d, line);
}

}  // namespace te
