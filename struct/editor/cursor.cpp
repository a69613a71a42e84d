// The cursor: the element under it, its text position, the follow-up of every cursor change
// (clamping, scrolling it into view, the selections, the caret) and the caret itself.
#include <algorithm>

#include "struct/editor/editor.h"
#include "struct/model/model.h"
#include "struct/view/raster.h"

namespace sg {
namespace {

// Both ranges are half-open: an element at column 4 with width 3 covers columns 4 to 6, and column
// 7 is already outside.
bool inBox(const StructElement* e, int column, int row) {
  return column >= e->column && column < e->column + e->width && row >= e->row &&
         row < e->row + e->height;
}

// The column just behind a row's last character (1-based).
int rowLength(const StructElement* e, int row) {
  // The result is the plain character count, 0 for a row outside 1..rowCount; callers add 1 to get
  // the column behind the last character.
  if (!e->rowIndex || row < 1 || row > e->rowCount) return 0;
  return e->rowIndex[row - 1].length;
}

// The scroll position in one direction that shows cell c: unchanged while it is visible,
// otherwise the least change, never past total - visible.
int scrollFor(int c, int scroll, int visible, int total) {
  // At least one visible cell keeps the upper bound of the clamp below from falling under its
  // lower bound 0.
  if (visible < 1) visible = 1;
  int g = c - scroll;
  if (g >= 0 && g < visible) return scroll;
  // With 20 visible cells and scroll 0, cell 25 gives g = 25, pulled back to 19, so the new scroll
  // is 6 and the cell is the last one shown. With scroll 10, cell 3 gives g = -7, pulled up to 0,
  // and the scroll becomes 3.
  g = std::clamp(g, 0, visible - 1);
  int s = c - g;
  if (total > visible) s = std::clamp(s, 0, total - visible);
  return s;
}

}  // namespace

StructElement* CurrentElement(DocumentEditor& d) {
  if (!d.view.displayed.addr) {
    SetLink(d.current, nullptr);
    return nullptr;
  }
  // The innermost element is searched anew: the remembered one may hold a smaller one that
  // the cursor has entered.
  SetLink(d.current, ElementAt(d.view, d.cursorColumn, d.cursorRow));
  return d.current.addr;
}

void CheckCurrentElement(DocumentEditor& d) {
  if (d.current.addr && !inBox(d.current.addr, d.cursorColumn, d.cursorRow))
    SetLink(d.current, nullptr);
}

// Works on d.current as it stands, so CurrentElement must have run for the present cursor cell. On
// failure both positions stay -1.
bool ComputeTextPosition(DocumentEditor& d) {
  d.textRow = d.textColumn = -1;
  StructElement* e = d.current.addr;
  if (!e) return false;
  const CellRect a = TextArea(e);
  d.area = a;
  const int c = d.cursorColumn, r = d.cursorRow;
  if (c < a.column || c >= a.column + a.width || r < a.row || r >= a.row + a.height) return false;
  int row = r - a.row + 1, column = c - a.column + 1;
  if (e->rowCount < 1 || !e->rowIndex) {
    row = column = 1;
  } else {
    // A cursor below the last row counts as standing at the end of the text.
    if (row > e->rowCount) {
      row = e->rowCount;
      column = rowLength(e, row) + 1;
    }
    // One column behind the last character is allowed: in a row of 5 characters, column 9 becomes
    // 6.
    column = std::min(column, rowLength(e, row) + 1);
  }
  d.textRow = row;
  d.textColumn = column;
  return true;
}

uint32_t OffsetOf(const StructElement* e, int row, int column) {
  if (!e->rowIndex || e->rowCount < 1) return 0;
  row = std::clamp(row, 1, static_cast<int>(e->rowCount));
  const RowEntry& r = e->rowIndex[row - 1];
  // For a row starting at offset 10 with 5 characters, column 9 is pulled back to 6 and gives
  // offset 15.
  uint32_t offset = r.offset + static_cast<uint32_t>(std::clamp(column, 1, r.length + 1) - 1);
  return std::min<uint32_t>(offset, e->textLength);
}

// Binary search, which relies on row offsets in ascending order.
int RowOfOffset(const StructElement* e, uint32_t offset) {
  if (!e->rowIndex || e->rowCount < 1) return 0;
  int lo = 0, hi = e->rowCount - 1;
  while (lo < hi) {
    // Rounding up guarantees progress: with lo = 0 and hi = 1, rounding down would pick 0 again
    // and "lo = mid" would loop forever.
    int mid = (lo + hi + 1) / 2;
    if (e->rowIndex[mid].offset <= offset)
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

void CellOfOffset(const StructElement* e, uint32_t offset, int* column, int* row) {
  const CellRect a = TextArea(e);
  int r = 0;
  if (e->rowIndex && e->rowCount > 0) {
    r = RowOfOffset(e, offset);
    // The subtraction is unsigned; the minimum stops it wrapping when the offset lies before the
    // row's start.
    offset -= std::min<uint32_t>(offset, e->rowIndex[r].offset);
  } else {
    offset = 0;
  }
  *column = a.column + static_cast<int>(offset);
  *row = a.row + r;
}

void RemoveCaret(EditorApp& app) {
  if (app.caret == CaretKind::None) return;
  if (app.host.destroyCaret) app.host.destroyCaret(app.host.context);
  app.caret = CaretKind::None;
}

void PlaceCaret(DocumentEditor& d) {
  EditorApp& app = *d.app;
  const View& v = d.view;
  // The one caret belongs to the active document, so another document must not move or destroy it.
  if (app.active != &d) return;
  const int gc = CursorGridColumn(d), gr = CursorGridRow(d);
  if (gc < 0 || gr < 0 || gc >= v.gridWidth || gr >= v.gridHeight || !v.grid[kGridTypes]) {
    RemoveCaret(app);
    return;
  }
  const int w = v.cellWidth, h = v.cellHeight;
  const CaretKind kind =
      GridAt(v, kGridTypes, gc, gr) == kCellText ? CaretKind::Text : CaretKind::Structure;
  int x = gc * w, y = gr * h, cw, ch;
  // In a 10 by 16 cell the text caret is 3 wide and 16 high, or 10 wide when overwriting; the
  // structure caret is 8 by 12, inset by 1 and 2 pixels.
  if (kind == CaretKind::Text) {
    cw = app.overwrite ? w : w / 5 + 1;
    ch = h;
  } else {
    cw = w - w / 5;
    ch = h - h / 4;
    x += w / 10;
    y += h / 8;
  }
  const EditorHost& host = app.host;
  // The size is passed only on creation, so a new size for the same kind takes effect only after
  // RemoveCaret.
  if (kind != app.caret) {
    RemoveCaret(app);
    if (host.createCaret) host.createCaret(host.context, d.page, cw, ch);
    app.caret = kind;
  }
  // Unlike app.caret, this survives RemoveCaret.
  app.lastCaret = kind;
  if (host.moveCaret) host.moveCaret(host.context, x, y);
}

void CursorMoved(DocumentEditor& d) {
  View& v = d.view;
  if (d.app->active != &d) return;
  if (d.text.active && d.text.element.addr) {
    // A text selection keeps the cursor inside its element's text area.
    const CellRect a = TextArea(d.text.element.addr);
    // For an area without width the inner maximum keeps the upper bound from falling below the
    // lower one.
    d.cursorColumn = std::clamp(d.cursorColumn, a.column, std::max(a.column, a.column + a.width - 1));
    d.cursorRow = std::clamp(d.cursorRow, a.row, std::max(a.row, a.row + a.height - 1));
  } else {
    d.cursorColumn = std::clamp(d.cursorColumn, 0, std::max(0, v.totalWidth - 1));
    d.cursorRow = std::clamp(d.cursorRow, 0, std::max(0, v.totalHeight - 1));
  }
  // The order matters: the element is looked up at the clamped cell, extending the selection and
  // the text position depend on it, and the caret comes last because its grid cell is computed
  // from the final scroll position.
  CurrentElement(d);
  if (d.structure.active && d.mouse.structureDrag) ExtendStructureSelection(d);
  int column = scrollFor(d.cursorColumn, v.scrollColumn, v.visibleColumns, v.totalWidth);
  int row = scrollFor(d.cursorRow, v.scrollRow, v.visibleRows, v.totalHeight);
  if (column != v.scrollColumn || row != v.scrollRow) ScrollTo(d, column, row);
  if (d.text.active) UpdateTextSelection(d);
  ComputeTextPosition(d);
  PlaceCaret(d);
}

// The cell may lie out of range, since CursorMoved clamps it; for an inactive document it is
// stored as given.
void MoveCursorTo(DocumentEditor& d, int column, int row) {
  d.cursorColumn = column;
  d.cursorRow = row;
  CursorMoved(d);
}

}  // namespace sg
