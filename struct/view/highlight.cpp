// Highlights in the model grids: a highlighted cell keeps its own class in the high 4 bits and
// shows the highlight class (text or structure selection) in the low 4 bits.
#include <algorithm>

#include "struct/view/geometry.h"
#include "struct/view/raster.h"
#include "struct/view/view.h"

namespace sg {
namespace {

bool isHighlight(uint8_t cls) {
  cls &= 0x0F;
  return cls == kClassTextSelection || cls == kClassStructureSelection;
}

// Applies f to the grid class byte of every visible cell of the structogram rectangle.
template <typename F>
void forCells(View& v, int column, int row, int width, int height, F f) {
  if (!v.grid[kGridClasses]) return;
  int c0 = std::max(column, v.scrollColumn);
  int r0 = std::max(row, v.scrollRow);
  int c1 = std::min(column + width - 1, v.scrollColumn + v.gridWidth - 1);
  int r1 = std::min(row + height - 1, v.scrollRow + v.gridHeight - 1);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) f(GridAt(v, kGridClasses, c - v.scrollColumn, r - v.scrollRow));
}

}  // namespace

void HighlightCells(View& v, int column, int row, int width, int height, uint8_t cls) {
  forCells(v, column, row, width, height, [cls](uint8_t& b) {
    // A cell already highlighted keeps the class it had below the first highlight.
    uint8_t own = isHighlight(b) ? static_cast<uint8_t>(b >> 4) : static_cast<uint8_t>(b & 0x0F);
    b = static_cast<uint8_t>((own << 4) | (cls & 0x0F));
  });
}

void RemoveHighlightCells(View& v, int column, int row, int width, int height) {
  forCells(v, column, row, width, height, [](uint8_t& b) {
    if (isHighlight(b)) b = static_cast<uint8_t>(b >> 4);
  });
}

void HighlightSelection(View& v) {
  const ViewSelection& s = v.selection;
  switch (s.kind) {
    case SelectionKind::None:
      return;
    case SelectionKind::Structure: {
      const StructElement* first = s.first.addr;
      const StructElement* last = s.last.addr;
      if (!first || !last) return;
      int bottom = last->row + last->height - 1;
      HighlightCells(v, first->column, first->row, first->width, bottom - first->row + 1,
                     kClassStructureSelection);
      return;
    }
    case SelectionKind::TextStream:
    case SelectionKind::TextColumn: {
      const StructElement* e = s.element.addr;
      if (!e) return;
      const CellRect a = TextArea(e);
      int rows = std::min<int>(e->rowCount, a.height);
      int r0 = std::max(1, s.startRow), r1 = std::min(rows, s.endRow);
      for (int r = r0; r <= r1; ++r) {
        int from = 1, to = 0;
        if (s.kind == SelectionKind::TextColumn) {  // the rectangle spanned by both ends
          from = std::min(s.startColumn, s.endColumn);
          to = std::max(s.startColumn, s.endColumn);
        } else {
          int length = e->rowIndex ? e->rowIndex[r - 1].length : 0;
          from = r == s.startRow ? s.startColumn : 1;
          to = r == s.endRow ? s.endColumn : length;
          if (r != s.endRow) to = std::max(to, from);  // the row's end, at least one cell
        }
        from = std::max(from, 1);
        to = std::min(to, a.width);
        if (to >= from)
          HighlightCells(v, a.column + from - 1, a.row + r - 1, to - from + 1, 1,
                         kClassTextSelection);
      }
      return;
    }
  }
}

}  // namespace sg
