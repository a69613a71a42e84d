// The cursor and the selection: resolving the cursor onto the text, keeping it in view, the
// selection's start, end and byte range, and the shift rule of the movements.
#include <algorithm>

#include "text/editor/internal.h"

namespace te {

// Keeps the cursor, a cell counted from 0, and the selection in step with the text. A movement
// sets the cursor, drops the resolved text position and lets MakeCursorVisible clamp, scroll and
// rebuild the selection's corners; ResolveCursor then sets the position counted from 1 and looks
// up the block. The selection, shift and column mode live in the shared TextApp, not in the
// document.
void Unresolve(TextDocument& d) {
  d.textRow = -1;
  d.textColumn = -1;
}

bool ResolveCursor(TextDocument& d) {
  if (d.cursor.row < 0) {
    Unresolve(d);
    return false;
  }
  if (!d.app->selection.active) {
    // The cursor may stand one row below the text: with 5 rows, row 9 becomes row 5. During a
    // selection it is left alone, as the corners derive from it.
    d.cursor.row = std::min(d.cursor.row, std::max(TotalRows(d), 0));
    d.cursor.column = std::clamp(d.cursor.column, 0, MaxColumn(d));
  }
  d.textRow = d.cursor.row + 1;
  d.textColumn = d.cursor.column + 1;
  FindBlockOfRow(d, d.cursor.row);
  return true;
}

uint32_t CursorOffset(TextDocument& d) { return OffsetOfCell(d, d.cursor); }

namespace {

// The selection's normalised corners from anchor and cursor.
void SetSelectionEnds(TextDocument& d) {
  SelectionState& s = d.app->selection;
  CellPosition a = s.anchor, c = d.cursor;
  if (d.app->columnMode) {
    // Rows and columns are ordered separately: anchor column 8, row 2 and cursor column 3, row 6
    // give the corners (3, 2) and (8, 6).
    s.start = CellPosition{std::min(a.column, c.column), std::min(a.row, c.row)};
    s.end = CellPosition{std::max(a.column, c.column), std::max(a.row, c.row)};
    return;
  }
  bool before = a.row < c.row || (a.row == c.row && a.column <= c.column);
  s.start = before ? a : c;
  s.end = before ? c : a;
}

}  // namespace

void MakeCursorVisible(TextDocument& d) {
  bool selecting = d.app->selection.active;
  // A selection includes its end cell, so its cursor must stay on an existing row.
  int32_t lastRow = selecting ? std::max(TotalRows(d) - 1, 0) : std::max(TotalRows(d), 0);
  d.cursor.row = std::clamp(d.cursor.row, 0, lastRow);
  d.cursor.column = std::clamp(d.cursor.column, 0, MaxColumn(d));
  int32_t column = d.firstColumn, row = d.firstRow;
  int vc = std::max(d.visibleColumns, 1), vr = std::max(d.visibleRows, 1);
  // Scrolls just far enough: with 80 columns from 0 on, a cursor at column 85 makes the first
  // column 6.
  if (d.cursor.column < column) column = d.cursor.column;
  else if (d.cursor.column >= column + vc) column = d.cursor.column - vc + 1;
  if (d.cursor.row < row) row = d.cursor.row;
  else if (d.cursor.row >= row + vr) row = d.cursor.row - vr + 1;
  ScrollTo(d, column, row);
  // Comes after the clamping, because the corners are computed from the cursor.
  if (selecting) {
    SetSelectionEnds(d);
    ShowSelection(d);
  }
  PlaceCaret(d);
}

void MoveCursorTo(TextDocument& d, CellPosition c) {
  d.cursor = c;
  Unresolve(d);
  MakeCursorVisible(d);
}

void MoveCursorToOffset(TextDocument& d, uint32_t offset) {
  MoveCursorTo(d, CellOfOffset(d, offset));
  ResolveCursor(d);
}

void StartSelection(TextDocument& d) {
  SelectionState& s = d.app->selection;
  s.active = true;
  s.anchor = d.cursor;
  SetSelectionEnds(d);
  ShowSelection(d);
  RemoveCaret(d);
}

void SelectRange(TextDocument& d, uint32_t from, uint32_t to, bool cursorAtStart) {
  SelectionState& s = d.app->selection;
  // The range excludes its end but a selection includes it: 10 to 15 ends on the cell of byte 14.
  // An empty range still selects the one cell at from.
  const uint32_t last = to > from ? to - 1 : from;
  d.cursor = CellOfOffset(d, cursorAtStart ? last : from);
  s.active = true;
  s.anchor = d.cursor;
  d.cursor = CellOfOffset(d, cursorAtStart ? from : last);
  Unresolve(d);
  RemoveCaret(d);
  MakeCursorVisible(d);
}

void EndSelection(TextDocument& d) {
  SelectionState& s = d.app->selection;
  if (!s.active) return;
  s.active = false;
  d.app->mouse.dragging = false;
  ShowSelection(d);
  PlaceCaret(d);
}

bool StreamRange(TextDocument& d, uint32_t* from, uint32_t* to) {
  const SelectionState& s = d.app->selection;
  if (!s.active || d.app->columnMode || !HasText(d)) return false;
  // The start behind its row's end moves to the next row; the end (inclusive) is limited to
  // its row.
  uint32_t a;
  RowRef r;
  if (GetRow(d, s.start.row, &r)) {
    a = static_cast<uint32_t>(s.start.column) >= r.length ? r.start + r.length
                                                           : r.start + static_cast<uint32_t>(s.start.column);
  } else {
    // A start row that does not exist lies below the text, so the range begins at its end.
    a = Length(d);
  }
  uint32_t b;
  if (GetRow(d, s.end.row, &r)) {
    // The end cell becomes an exclusive offset: column 20 in a row of 10 bytes is cut to 9, and
    // the range ends at the row's start plus 10.
    uint32_t col = std::min<uint32_t>(static_cast<uint32_t>(std::max(s.end.column, 0)), r.length - 1);
    b = r.start + col + 1;
  } else {
    b = Length(d);
  }
  // Keeps to - from from wrapping in callers that subtract the unsigned offsets.
  if (b < a) b = a;
  *from = a;
  *to = b;
  return true;
}

// The selection is anchored at the cursor as it stands, so this has to run before the movement
// changes it.
void ApplyShift(TextDocument& d) {
  if (d.app->shift) {
    if (!d.app->selection.active) StartSelection(d);
  } else if (d.app->selection.active) {
    EndSelection(d);
  }
}

}  // namespace te
