// The text-changing commands: typing in insert and overwrite mode, deleting at and left of the
// cursor, deleting, cutting and copying the selection in stream and column mode, pasting,
// cutting rows, row parts and words, changing case, selecting a word or a bracketed block.
#include <algorithm>
#include <string>
#include <vector>

#include "text/editor/internal.h"

namespace te {

namespace {

// The cursor's row; false when the cursor is below the text.
bool CursorRow(TextDocument& d, RowRef* r) { return GetRow(d, d.cursor.row, r); }

// Whether the cursor stands on a byte of its row.
bool OnCharacter(TextDocument& d, RowRef* r) {
  // The sign test comes first because a negative column cast to unsigned would turn into a huge
  // number. The length counts the row's line feed, so on "ab\n" column 2 is still on a byte and
  // column 3 is not.
  return CursorRow(d, r) && d.cursor.column >= 0 && static_cast<uint32_t>(d.cursor.column) < r->length;
}

// Cuts bytes [from, to) to the clipboard; the cursor stands at from.
void CutRange(TextDocument& d, uint32_t from, uint32_t to) {
  if (to <= from) return;
  std::string bytes(to - from, '\0');
  CopyBytes(d, from, to - from, bytes.data());
  // The copy is taken before the removal, since the bytes can no longer be read from the document
  // afterwards.
  PutOnClipboard(d, bytes.data(), bytes.size());
  ReplaceText(d, from, to - from, nullptr, 0);
  MoveCursorToOffset(d, from);
}

// The pieces of a column selection: for each row of the rectangle, its bytes from the left to
// the right column, limited to the row and never its line feed.
struct Piece {
  uint32_t offset;
  uint32_t length;
};
// A row too short for the rectangle still yields a piece, of length 0, so the result has one entry
// for each row visited. Offsets rise from piece to piece, and they hold only until the text in
// front of them changes.
std::vector<Piece> ColumnPieces(TextDocument& d) {
  const SelectionState& s = d.app->selection;
  std::vector<Piece> pieces;
  // The two columns may come in either order, but the rows may not: the loop below needs the start
  // row at or above the end row.
  uint32_t left = static_cast<uint32_t>(std::min(s.start.column, s.end.column));
  uint32_t right = static_cast<uint32_t>(std::max(s.start.column, s.end.column));
  RowRef r;
  bool have = GetRow(d, s.start.row, &r);
  for (int32_t row = s.start.row; row <= s.end.row && have; ++row) {
    uint32_t limit = r.textLength();
    // The right column belongs to the selection, hence the + 1. With columns 2 to 4, a row of 3
    // text bytes gives a = 2, b = 3 and one byte; a row of 1 gives a = b = 1 and none.
    uint32_t a = std::min(left, limit), b = std::min(right + 1, limit);
    pieces.push_back(Piece{r.start + a, b - a});
    have = NextRow(r, &r);
  }
  return pieces;
}

// Only ASCII letters count, so bytes of 128 and up pass through a case change untouched.
bool IsLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

// Lines leave with CR LF ends, the reverse of what ReadClipboard does: "a\nb" goes out as
// "a\r\nb". Without a host callback nothing happens, and the caller is not told.
void PutOnClipboard(TextDocument& d, const char* bytes, size_t n) {
  if (!Host(d).writeClipboard) return;
  std::string out;
  // Room for one added CR per 16 bytes is only an estimate; the string grows when lines are
  // shorter.
  out.reserve(n + n / 16 + 1);
  for (size_t i = 0; i < n;) {
    const void* lf = std::memchr(bytes + i, '\n', n - i);
    size_t stop = lf ? static_cast<size_t>(static_cast<const char*>(lf) - bytes) : n;
    out.append(bytes + i, stop - i);
    if (!lf) break;
    out.append("\r\n", 2);
    i = stop + 1;
  }
  Host(d).writeClipboard(Host(d).context, d.window, out.data(), out.size());
}

void InsertPending(TextDocument& d) {
  char c = d.app->pending;
  RowRef r;
  // Overwriting stops at a line feed: there, and behind the row's end, the byte is inserted
  // instead, so typing never joins two lines.
  if (d.app->overwrite && OnCharacter(d, &r) && r.bytes[d.cursor.column] != '\n') {
    uint32_t offset = r.start + static_cast<uint32_t>(d.cursor.column);
    // One call swaps the byte, so undo gets a single record, marked as typing. The cursor advances
    // only if the whole change went through.
    if (ReplaceText(d, offset, 1, &c, 1, true)) MoveCursorToOffset(d, offset + 1);
    return;
  }
  uint32_t offset = CursorOffset(d);
  if (ReplaceText(d, offset, 0, &c, 1, true)) MoveCursorToOffset(d, offset + 1);
}

void DeleteSelection(TextDocument& d, bool cut) {
  SelectionState& s = d.app->selection;
  if (!s.active) return;
  if (!d.app->columnMode) {
    uint32_t from, to;
    if (StreamRange(d, &from, &to)) {
      if (cut) {
        std::string bytes(to - from, '\0');
        CopyBytes(d, from, to - from, bytes.data());
        PutOnClipboard(d, bytes.data(), bytes.size());
      }
      ReplaceText(d, from, to - from, nullptr, 0);
    } else {
      // StreamRange gave no range, so the cursor goes to the start of the text.
      from = 0;
    }
    s.active = false;
    MoveCursorToOffset(d, from);
    return;
  }
  // All pieces are collected before the first removal, while the row positions still match the
  // text.
  std::vector<Piece> pieces = ColumnPieces(d);
  if (cut) {
    std::string bytes;
    for (const Piece& p : pieces) {
      size_t at = bytes.size();
      bytes.resize(at + p.length);
      CopyBytes(d, p.offset, p.length, bytes.data() + at);
      // Empty pieces get their line feed too. PasteColumns turns an empty line into an empty row,
      // so the block keeps its height when it is pasted back.
      bytes += '\n';
    }
    PutOnClipboard(d, bytes.data(), bytes.size());
  }
  // From the bottom up, so that the offsets of the rows above stay what they were.
  for (size_t i = pieces.size(); i-- > 0;)
    if (pieces[i].length) ReplaceText(d, pieces[i].offset, pieces[i].length, nullptr, 0);
  // The cursor ends at the rectangle's top left corner, whichever corner the selection began in.
  CellPosition corner{std::min(s.start.column, s.end.column), s.start.row};
  s.active = false;
  MoveCursorTo(d, corner);
}

// The cut flag matters only for a selection; a single byte is removed without reaching the
// clipboard. On a line feed the removal joins the next line to this one.
void DeleteAtCursor(TextDocument& d, bool cut) {
  if (d.app->selection.active) return DeleteSelection(d, cut);
  RowRef r;
  if (!OnCharacter(d, &r)) return;
  uint32_t offset = r.start + static_cast<uint32_t>(d.cursor.column);
  ReplaceText(d, offset, 1, nullptr, 0);
  MoveCursorToOffset(d, offset);
}

void DeleteLeft(TextDocument& d) {
  if (!HasText(d)) return;
  RowRef r;
  uint32_t target;
  if (!CursorRow(d, &r)) {
    // Below the text: the last byte of the text goes.
    if (d.length == 0) return;
    target = d.length - 1;
  } else if (static_cast<uint32_t>(d.cursor.column) > r.textLength()) {
    // Behind the row's end: as if the cursor stood right behind its text.
    if (r.textLength() == 0) {
      // An empty row has no byte to take, so only the cursor moves and the text stays as it is.
      MoveCursorTo(d, CellPosition{0, d.cursor.row});
      return;
    }
    // With a row starting at 10, 3 text bytes and the cursor in column 7, byte 12 goes and the
    // cursor lands there, not in column 6.
    target = r.start + r.textLength() - 1;
  } else if (d.cursor.column == 0) {
    // At the very start of the text nothing lies to the left, and start - 1 would wrap around.
    if (r.start == 0) return;
    target = r.start - 1;  // the previous row's last byte: its line feed joins the lines
  } else {
    target = r.start + static_cast<uint32_t>(d.cursor.column) - 1;
  }
  ReplaceText(d, target, 1, nullptr, 0);
  MoveCursorToOffset(d, target);
}

void CopySelection(TextDocument& d) {
  SelectionState& s = d.app->selection;
  if (!s.active) return;
  std::string bytes;
  if (!d.app->columnMode) {
    uint32_t from, to;
    if (StreamRange(d, &from, &to)) {
      bytes.resize(to - from);
      CopyBytes(d, from, to - from, bytes.data());
    }
  } else {
    const uint32_t left = static_cast<uint32_t>(std::min(s.start.column, s.end.column));
    const uint32_t right = static_cast<uint32_t>(std::max(s.start.column, s.end.column));
    RowRef r;
    bool have = GetRow(d, s.start.row, &r);
    for (int32_t row = s.start.row; row <= s.end.row && have; ++row) {
      // Unlike ColumnPieces, the limit here includes the line feed: on "ab\n" with columns 1 to 5,
      // a = 1 and b = 3 take "b\n".
      uint32_t a = std::min(left, r.length), b = std::min(right + 1, r.length);
      bytes.append(r.bytes + a, b - a);
      // A piece that brought its own line feed must not get a second one.
      if (bytes.empty() || bytes.back() != '\n') bytes += '\n';
      have = NextRow(r, &r);
    }
  }
  PutOnClipboard(d, bytes.data(), bytes.size());
  EndSelection(d);
}

namespace {

// The clipboard's text with line feeds, up to its first 0 byte; false when there is none.
bool ReadClipboard(TextDocument& d, std::string* text) {
  if (!Host(d).readClipboard || !Host(d).readClipboard(Host(d).context, d.window, text)) return false;
  // Text that begins with a 0 byte becomes empty here and so counts as no text at all.
  size_t zero = text->find('\0');
  if (zero != std::string::npos) text->resize(zero);
  // The text is compacted in place: w never overtakes i, so only bytes already read are
  // overwritten. A CR goes only when a line feed follows; a lone CR stays.
  size_t w = 0;
  for (size_t i = 0; i < text->size(); ++i) {
    if ((*text)[i] == '\r' && i + 1 < text->size() && (*text)[i + 1] == '\n') continue;
    (*text)[w++] = (*text)[i];
  }
  text->resize(w);
  return !text->empty();
}

// Works in two passes: the rows are walked first and the insertions only noted, then the text is
// changed. Changing it during the walk would shift the offsets and rows still to be visited.
void PasteColumns(TextDocument& d, const std::string& text) {
  // Must be above 0, or the loop that cuts the lines into pieces would not advance.
  const uint32_t width = static_cast<uint32_t>(Width(d));
  // The clipboard's rows: its lines, each cut into pieces of at most W bytes.
  std::vector<std::string> rows;
  // A line feed at the very end adds no row: "ab\n" gives one row, "ab\n\n" gives two, the second
  // empty.
  for (size_t i = 0; i < text.size();) {
    size_t lf = text.find('\n', i);
    size_t end = lf == std::string::npos ? text.size() : lf;
    if (end == i) rows.emplace_back();
    // At a width of 80, a line of 200 bytes becomes rows of 80, 80 and 40.
    for (size_t p = i; p < end; p += width) rows.push_back(text.substr(p, std::min<size_t>(width, end - p)));
    if (lf == std::string::npos) break;
    i = lf + 1;
  }
  const uint32_t column = static_cast<uint32_t>(std::max(d.cursor.column, 0));
  struct Insert {
    uint32_t offset;
    std::string bytes;
  };
  std::vector<Insert> inserts;
  std::string tail;  // the rows behind the text's end
  int32_t total = TotalRows(d);
  RowRef r;
  bool have = GetRow(d, d.cursor.row, &r);
  for (size_t i = 0; i < rows.size(); ++i) {
    int32_t row = d.cursor.row + static_cast<int32_t>(i);
    if (row < total && have) {
      uint32_t limit = r.textLength();
      // A row that ends before the column is filled up with spaces: with 3 text bytes and column
      // 5, "xy" goes in at start + 3 as two spaces and "xy".
      if (limit < column) inserts.push_back(Insert{r.start + limit, std::string(column - limit, ' ') + rows[i]});
      else inserts.push_back(Insert{r.start + column, rows[i]});
      have = NextRow(r, &r);
      continue;
    }
    // True only for the first row behind the text, because each pass leaves at least a line feed
    // in the tail. The lead-in is therefore written once.
    if (tail.empty()) {
      // The new rows begin on a line of their own, below any empty lines down to the cursor.
      if (d.length > 0 && ByteAt(d, d.length - 1) != '\n') tail += '\n';
      // With 3 rows in the text and the cursor in row 5, this adds two line feeds, for rows 3 and
      // 4.
      for (int32_t k = std::max(total, 0); k < row; ++k) tail += '\n';
    }
    tail += std::string(column, ' ') + rows[i] + '\n';
  }
  // The tail goes in behind every noted offset, so those stay valid. If it fails, no existing row
  // has been touched yet.
  if (!tail.empty() && !ReplaceText(d, d.length, 0, tail.data(), static_cast<uint32_t>(tail.size())))
    return ShowText(*d.app, TEXT_STR_NO_MEMORY);
  // Last insertion first, so each one leaves the offsets still to come unchanged.
  for (size_t i = inserts.size(); i-- > 0;) {
    const Insert& in = inserts[i];
    if (!ReplaceText(d, in.offset, 0, in.bytes.data(), static_cast<uint32_t>(in.bytes.size())))
      return ShowText(*d.app, TEXT_STR_NO_MEMORY);
  }
  MakeCursorVisible(d);
}

}  // namespace

void Paste(TextDocument& d) {
  std::string text;
  if (!ReadClipboard(d, &text)) return ShowText(*d.app, TEXT_STR_CLIPBOARD_EMPTY);
  if (d.app->columnMode) return PasteColumns(d, text);
  uint32_t offset = CursorOffset(d);
  bool ok = ReplaceText(d, offset, 0, text.data(), static_cast<uint32_t>(text.size()));
  if (!ok) ShowText(*d.app, TEXT_STR_NO_MEMORY);
  // The size is taken after the CRs were dropped, so it matches the bytes inserted and puts the
  // cursor right behind them.
  MoveCursorToOffset(d, ok ? offset + static_cast<uint32_t>(text.size()) : offset);
}

void CutRow(TextDocument& d) {
  RowRef r;
  if (!CursorRow(d, &r)) return;
  // Remembered because CutRange moves the cursor. Afterwards it returns to column 0 of the same
  // row number, where the following text has moved up.
  int32_t row = d.cursor.row;
  CutRange(d, r.start, r.start + r.length);
  MoveCursorTo(d, CellPosition{0, row});
}

void CutRowLeft(TextDocument& d) {
  RowRef r;
  if (d.cursor.column <= 0 || !CursorRow(d, &r)) return;
  // A cursor behind the row's end takes the whole row, its line feed included.
  uint32_t n = std::min<uint32_t>(static_cast<uint32_t>(d.cursor.column), r.length);
  CutRange(d, r.start, r.start + n);
}

void CutRowRight(TextDocument& d) {
  RowRef r;
  // On the row's last byte nothing is cut. Elsewhere the cut runs through the end of the row, line
  // feed included.
  if (!OnCharacter(d, &r) || static_cast<uint32_t>(d.cursor.column) + 1 >= r.length) return;
  CutRange(d, r.start + static_cast<uint32_t>(d.cursor.column), r.start + r.length);
}

// Takes the word under the cursor together with the blanks behind it, so its neighbours close up.
// With the space as a separator, "one two  three" with the cursor on the w loses bytes 4 to 8,
// "two  ".
void CutWord(TextDocument& d) {
  RowRef r;
  if (!OnCharacter(d, &r)) return;
  uint32_t at = r.start + static_cast<uint32_t>(d.cursor.column);
  if (IsSeparator(*d.app, static_cast<uint8_t>(r.bytes[d.cursor.column]))) return;
  ByteWalker back(d, at);
  // Moves left only after a byte has proved to be part of the word, so it never lands on the
  // separator.
  uint32_t from = at;
  while (back.previous() && !IsSeparator(*d.app, back.byte())) from = back.offset;
  ByteWalker fore(d, at);
  while (fore.valid() && !IsSeparator(*d.app, fore.byte())) fore.next();
  while (fore.valid() && (fore.byte() == ' ' || fore.byte() == '\t')) fore.next();
  // A walker that ran off the end has no usable offset, so the text's length stands in for it.
  CutRange(d, from, fore.valid() ? fore.offset : d.length);
}

void ChangeCase(TextDocument& d) {
  SelectionState& s = d.app->selection;
  if (!s.active) return;
  std::vector<Piece> pieces;
  if (d.app->columnMode) {
    pieces = ColumnPieces(d);
  } else {
    uint32_t from, to;
    if (!StreamRange(d, &from, &to)) return;
    pieces.push_back(Piece{from, to - from});
  }
  // Kept across all pieces, so the whole selection changes one way: "aB" becomes "AB", while "Ab"
  // becomes "ab".
  int toLower = -1;  // decided by the first letter met
  for (const Piece& p : pieces) {
    if (!p.length) continue;
    std::string bytes(p.length, '\0');
    CopyBytes(d, p.offset, p.length, bytes.data());
    bool changed = false;
    for (char& ch : bytes) {
      uint8_t c = static_cast<uint8_t>(ch);
      if (!IsLetter(c)) continue;
      // IsLetter has already let only ASCII letters through, so one comparison tells the cases
      // apart: capitals lie below the small letters, 32 apart.
      if (toLower < 0) toLower = c <= 'Z';
      if (toLower && c <= 'Z') ch = static_cast<char>(c + 32), changed = true;
      else if (!toLower && c >= 'a') ch = static_cast<char>(c - 32), changed = true;
    }
    // The length stays the same, so later pieces keep their offsets and can be handled from the
    // top down. Pieces without a change leave no undo record.
    if (changed) ReplaceText(d, p.offset, p.length, bytes.data(), p.length);
  }
}

void SelectWord(TextDocument& d) {
  RowRef r;
  if (!OnCharacter(d, &r)) return;
  // The result is a stream range, so column mode is left first, even if the byte then turns out to
  // select nothing.
  if (d.app->columnMode) ToggleColumnMode(d);
  uint8_t c = static_cast<uint8_t>(r.bytes[d.cursor.column]);
  if (c == ' ' || c == '\n') return;
  uint32_t at = r.start + static_cast<uint32_t>(d.cursor.column);
  static const char kBrackets[] = "()<>[]{}";
  if (const char* k = static_cast<const char*>(std::memchr(kBrackets, c, 8))) {
    size_t i = static_cast<size_t>(k - kBrackets);
    // Pairs sit at an even and the following odd index, so clearing or setting the lowest bit
    // finds both partners: '>' at 3 gives '<' at 2 and itself at 3.
    uint8_t open = static_cast<uint8_t>(kBrackets[i & ~size_t{1}]);
    uint8_t close = static_cast<uint8_t>(kBrackets[i | 1]);
    bool forward = c == open;
    ByteWalker w(d, at);
    // The starting bracket is counted first and makes the depth 1; 0 marks its partner. From the
    // start of "(a(b)c)" the depth goes 1, 2, 1, 0 and ends at offset 6. Walking backward swaps
    // the signs, and other kinds of bracket are ignored.
    long depth = 0;
    bool found = false;
    while (forward ? w.valid() : true) {
      uint8_t b = w.byte();
      if (b == open) depth += forward ? 1 : -1;
      else if (b == close) depth += forward ? -1 : 1;
      if (depth == 0) {
        found = true;
        break;
      }
      if (!(forward ? w.next() : w.previous())) break;
    }
    // A bracket without a partner selects the whole text.
    if (!found) return SelectRange(d, 0, d.length);
    uint32_t other = w.offset;
    // The range's end is exclusive, so the + 1 keeps the closing bracket inside, whichever end the
    // cursor was on.
    return forward ? SelectRange(d, at, other + 1) : SelectRange(d, other, at + 1);
  }
  if (IsSeparator(*d.app, c)) return;
  ByteWalker back(d, at);
  uint32_t from = at;
  while (back.previous() && !IsSeparator(*d.app, back.byte())) from = back.offset;
  ByteWalker fore(d, at);
  while (fore.valid() && !IsSeparator(*d.app, fore.byte())) fore.next();
  // The same word as in CutWord, but without the blanks that follow it.
  SelectRange(d, from, fore.valid() ? fore.offset : d.length);
}

}  // namespace te
