// Handing the model grids to the window: cells whose glyph or class changed are copied into the
// shown grids, and only each row's changed stretch is invalidated.
#include <cstring>

#include "struct/view/raster.h"
#include "struct/view/view.h"

namespace {

void invalidate(int c0, int c1, int r) {
  const ViewState& v = g_view;
  if (v.window.invalidate)
    v.window.invalidate(c0 * v.cellWidth, r * v.cellHeight, (c1 + 1) * v.cellWidth,
                        (r + 1) * v.cellHeight);
}

}  // namespace

void UpdateShown(int firstRow, int lastRow) {
  ViewState& v = g_view;
  if (!v.grid[kGridGlyphs] || !v.grid[kGridShownGlyphs]) return;
  if (firstRow < 0) firstRow = 0;
  if (lastRow > v.gridHeight - 1) lastRow = v.gridHeight - 1;
  const size_t w = static_cast<size_t>(v.gridWidth);
  for (int r = firstRow; r <= lastRow; ++r) {
    const size_t base = static_cast<size_t>(r) * w;
    uint8_t* glyphs = v.grid[kGridGlyphs] + base;
    uint8_t* classes = v.grid[kGridClasses] + base;
    uint8_t* shownGlyphs = v.grid[kGridShownGlyphs] + base;
    uint8_t* shownClasses = v.grid[kGridShownClasses] + base;
    if (!std::memcmp(glyphs, shownGlyphs, w) && !std::memcmp(classes, shownClasses, w)) continue;
    int lo = -1, hi = -1;
    for (size_t c = 0; c < w; ++c) {
      if (glyphs[c] == shownGlyphs[c] && classes[c] == shownClasses[c]) continue;
      shownGlyphs[c] = glyphs[c];
      shownClasses[c] = classes[c];
      if (lo < 0) lo = static_cast<int>(c);
      hi = static_cast<int>(c);
    }
    invalidate(lo, hi, r);
  }
}

void UpdateShownCell(int column, int row) {
  ViewState& v = g_view;
  if (!v.grid[kGridGlyphs] || !v.grid[kGridShownGlyphs]) return;
  if (column < 0 || row < 0 || column >= v.gridWidth || row >= v.gridHeight) return;
  uint8_t& g = GridAt(kGridGlyphs, column, row);
  uint8_t& c = GridAt(kGridClasses, column, row);
  uint8_t& sg = GridAt(kGridShownGlyphs, column, row);
  uint8_t& sc = GridAt(kGridShownClasses, column, row);
  if (g == sg && c == sc) return;
  sg = g;
  sc = c;
  invalidate(column, column, row);
}
