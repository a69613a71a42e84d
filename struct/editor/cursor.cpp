// The cursor: the element under it, its text position, the follow-up of every cursor change
// (clamping, scrolling it into view, the selections, the caret) and the caret itself.
#include <algorithm>

#include "struct/editor/editor.h"
#include "struct/model/model.h"
#include "struct/view/raster.h"

namespace {

bool inBox(const StructElement* e, int column, int row) {
  return column >= e->column && column < e->column + e->width && row >= e->row &&
         row < e->row + e->height;
}

// The column just behind a row's last character (1-based).
int rowLength(const StructElement* e, int row) {
  if (!e->rowIndex || row < 1 || row > e->rowCount) return 0;
  return e->rowIndex[row - 1].length;
}

// The scroll position in one direction that shows cell c: unchanged while it is visible,
// otherwise the least change, never past total - visible.
int scrollFor(int c, int scroll, int visible, int total) {
  if (visible < 1) visible = 1;
  int g = c - scroll;
  if (g >= 0 && g < visible) return scroll;
  g = std::clamp(g, 0, visible - 1);
  int s = c - g;
  if (total > visible) s = std::clamp(s, 0, total - visible);
  return s;
}

}  // namespace

StructElement* CurrentElement() {
  EditorState& ed = g_editor;
  if (!g_model.displayed.addr) return ed.current = nullptr;
  // The innermost element is searched anew: the remembered one may hold a smaller one that
  // the cursor has entered.
  ed.current = ElementAt(ed.cursorColumn, ed.cursorRow);
  return ed.current;
}

void CheckCurrentElement() {
  EditorState& ed = g_editor;
  if (ed.current && !inBox(ed.current, ed.cursorColumn, ed.cursorRow)) ed.current = nullptr;
}

bool ComputeTextPosition() {
  EditorState& ed = g_editor;
  ed.textRow = ed.textColumn = -1;
  StructElement* e = ed.current;
  if (!e) return false;
  const CellRect a = TextArea(e);
  ed.area = a;
  const int c = ed.cursorColumn, r = ed.cursorRow;
  if (c < a.column || c >= a.column + a.width || r < a.row || r >= a.row + a.height) return false;
  int row = r - a.row + 1, column = c - a.column + 1;
  if (e->rowCount < 1 || !e->rowIndex) {
    row = column = 1;
  } else {
    if (row > e->rowCount) {
      row = e->rowCount;
      column = rowLength(e, row) + 1;
    }
    column = std::min(column, rowLength(e, row) + 1);
  }
  ed.textRow = row;
  ed.textColumn = column;
  return true;
}

uint32_t OffsetOf(const StructElement* e, int row, int column) {
  if (!e->rowIndex || e->rowCount < 1) return 0;
  row = std::clamp(row, 1, static_cast<int>(e->rowCount));
  const RowEntry& r = e->rowIndex[row - 1];
  uint32_t offset = r.offset + static_cast<uint32_t>(std::clamp(column, 1, r.length + 1) - 1);
  return std::min<uint32_t>(offset, e->textLength);
}

void CellOfOffset(const StructElement* e, uint32_t offset, int* column, int* row) {
  const CellRect a = TextArea(e);
  int r = 0;
  if (e->rowIndex && e->rowCount > 0) {
    // The last row that starts at or before the offset.
    int lo = 0, hi = e->rowCount - 1;
    while (lo < hi) {
      int mid = (lo + hi + 1) / 2;
      if (e->rowIndex[mid].offset <= offset)
        lo = mid;
      else
        hi = mid - 1;
    }
    r = lo;
    offset -= std::min<uint32_t>(offset, e->rowIndex[r].offset);
  } else {
    offset = 0;
  }
  *column = a.column + static_cast<int>(offset);
  *row = a.row + r;
}

uint8_t CellTypeAt(int column, int row) {
  const ViewState& v = g_view;
  int c = column - v.scrollColumn, r = row - v.scrollRow;
  if (!v.grid[kGridTypes] || c < 0 || r < 0 || c >= v.gridWidth || r >= v.gridHeight)
    return kCellOutside;
  return GridAt(kGridTypes, c, r);
}

void RemoveCaret() {
  EditorState& ed = g_editor;
  if (ed.caret == CaretKind::None) return;
  if (g_host.destroyCaret) g_host.destroyCaret();
  ed.caret = CaretKind::None;
}

void PlaceCaret() {
  EditorState& ed = g_editor;
  const ViewState& v = g_view;
  if (!ed.active) return;
  const int gc = CursorGridColumn(), gr = CursorGridRow();
  if (gc < 0 || gr < 0 || gc >= v.gridWidth || gr >= v.gridHeight || !v.grid[kGridTypes]) {
    RemoveCaret();
    return;
  }
  const int w = v.cellWidth, h = v.cellHeight;
  const CaretKind kind =
      GridAt(kGridTypes, gc, gr) == kCellText ? CaretKind::Text : CaretKind::Structure;
  int x = gc * w, y = gr * h, cw, ch;
  if (kind == CaretKind::Text) {
    cw = ed.overwrite ? w : w / 5 + 1;
    ch = h;
  } else {
    cw = w - w / 5;
    ch = h - h / 4;
    x += w / 10;
    y += h / 8;
  }
  if (kind != ed.caret) {
    RemoveCaret();
    if (g_host.createCaret) g_host.createCaret(ed.page, cw, ch);
    ed.caret = kind;
  }
  ed.lastCaret = kind;
  if (g_host.moveCaret) g_host.moveCaret(x, y);
}

void CursorMoved() {
  EditorState& ed = g_editor;
  ViewState& v = g_view;
  if (!ed.active) return;
  if (ed.text.active && ed.text.element) {
    // A text selection keeps the cursor inside its element's text area.
    const CellRect a = TextArea(ed.text.element);
    ed.cursorColumn = std::clamp(ed.cursorColumn, a.column, std::max(a.column, a.column + a.width - 1));
    ed.cursorRow = std::clamp(ed.cursorRow, a.row, std::max(a.row, a.row + a.height - 1));
  } else {
    ed.cursorColumn = std::clamp(ed.cursorColumn, 0, std::max(0, v.totalWidth - 1));
    ed.cursorRow = std::clamp(ed.cursorRow, 0, std::max(0, v.totalHeight - 1));
  }
  CurrentElement();
  if (ed.structure.active && ed.mouse.structureDrag) ExtendStructureSelection();
  int column = scrollFor(ed.cursorColumn, v.scrollColumn, v.visibleColumns, v.totalWidth);
  int row = scrollFor(ed.cursorRow, v.scrollRow, v.visibleRows, v.totalHeight);
  if (column != v.scrollColumn || row != v.scrollRow) ScrollTo(column, row);
  if (ed.text.active) UpdateTextSelection();
  ComputeTextPosition();
  PlaceCaret();
}

void MoveCursorTo(int column, int row) {
  g_editor.cursorColumn = column;
  g_editor.cursorRow = row;
  CursorMoved();
}
