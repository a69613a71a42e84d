// Handing the model grids to the window: cells whose glyph or class changed are copied into the
// shown grids, and only each row's changed stretch is invalidated.
#include <cstring>

#include "struct/view/raster.h"
#include "struct/view/view.h"

namespace sg {
namespace {

// Columns c0 to c1 are both included, so the + 1 makes the half-open pixel rectangle: with cells 8
// pixels wide, columns 2 to 4 give left 16 and right 40.
void invalidate(const View& v, int c0, int c1, int r) {
  WindowInvalidate(v, c0 * v.cellWidth, r * v.cellHeight, (c1 + 1) * v.cellWidth,
                   (r + 1) * v.cellHeight);
}

}  // namespace

// Both row limits are included and clamped to the grid. SetWindowSize leaves either all five grids
// or none, so testing two pointers covers the others.
void UpdateShown(View& v, int firstRow, int lastRow) {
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
    // An unchanged row ends here, so past this point at least one cell differs and lo and hi are
    // set before invalidate uses them.
    if (!std::memcmp(glyphs, shownGlyphs, w) && !std::memcmp(classes, shownClasses, w)) continue;
    int lo = -1, hi = -1;
    for (size_t c = 0; c < w; ++c) {
      if (glyphs[c] == shownGlyphs[c] && classes[c] == shownClasses[c]) continue;
      shownGlyphs[c] = glyphs[c];
      shownClasses[c] = classes[c];
      if (lo < 0) lo = static_cast<int>(c);
      // Changes in columns 3 and 9 give one stretch, 3 to 9, with the unchanged cells between them
      // marked too.
      hi = static_cast<int>(c);
    }
    invalidate(v, lo, hi, r);
  }
}

void UpdateShownCell(View& v, int column, int row) {
  if (!v.grid[kGridGlyphs] || !v.grid[kGridShownGlyphs]) return;
  // GridAt does not check its cell, so one outside the grid must be turned away first.
  if (column < 0 || row < 0 || column >= v.gridWidth || row >= v.gridHeight) return;
  uint8_t& g = GridAt(v, kGridGlyphs, column, row);
  uint8_t& c = GridAt(v, kGridClasses, column, row);
  uint8_t& shownGlyph = GridAt(v, kGridShownGlyphs, column, row);
  uint8_t& shownClass = GridAt(v, kGridShownClasses, column, row);
  if (g == shownGlyph && c == shownClass) return;
  shownGlyph = g;
  shownClass = c;
  invalidate(v, column, column, row);
}

}  // namespace sg
