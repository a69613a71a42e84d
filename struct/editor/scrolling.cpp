// Scrolling the view: the grids are shifted with the window's contents and only the uncovered
// strips are rasterised anew; the scroll bar messages; the scroll bars' positions.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "struct/editor/editor.h"
#include "struct/view/raster.h"

namespace sg {
namespace {

// The scroll bar codes of the window system.
enum : int {
  kScrollLineUp = 0,
  kScrollLineDown = 1,
  kScrollPageUp = 2,
  kScrollPageDown = 3,
  kScrollThumbPosition = 4,
  kScrollThumbTrack = 5,
};

// Moves the contents of one grid so that new cell (c, r) holds old cell (c + dx, r + dy);
// uncovered cells get `fill`.
void shiftGrid(uint8_t* grid, int w, int h, int dx, int dy, uint8_t fill) {
  if (!grid) return;
  const size_t row = static_cast<size_t>(w);
  if (dy > 0) {
    std::memmove(grid, grid + dy * row, (h - dy) * row);
    std::memset(grid + (h - dy) * row, fill, dy * row);
  } else if (dy < 0) {
    std::memmove(grid - dy * row, grid, (h + dy) * row);
    std::memset(grid, fill, -dy * row);
  }
  if (dx == 0) return;
  for (int r = 0; r < h; ++r) {
    uint8_t* line = grid + r * row;
    if (dx > 0) {
      std::memmove(line, line + dx, w - dx);
      std::memset(line + w - dx, fill, dx);
    } else {
      std::memmove(line - dx, line, w + dx);
      std::memset(line, fill, -dx);
    }
  }
}

}  // namespace

void ScrollTo(DocumentEditor& d, int column, int row) {
  View& v = d.view;
  const int dx = column - v.scrollColumn, dy = row - v.scrollRow;
  if (!dx && !dy) return;
  const bool grids = v.grid[kGridGlyphs] != nullptr;
  if (!grids || std::abs(dx) >= v.gridWidth || std::abs(dy) >= v.gridHeight) {
    v.scrollColumn = column;
    v.scrollRow = row;
    if (grids) {
      ClearModelGrids(v);
      RasteriseArea(v, v.scrollColumn, v.scrollRow, v.gridWidth, v.gridHeight);
    }
  } else {
    // What is still to be painted is painted before the pixels move.
    UpdatePage(d);
    const int w = v.gridWidth, h = v.gridHeight;
    shiftGrid(v.grid[kGridGlyphs], w, h, dx, dy, kGlyphBlank);
    shiftGrid(v.grid[kGridClasses], w, h, dx, dy, kClassProgramText);
    shiftGrid(v.grid[kGridTypes], w, h, dx, dy, kCellText);
    // Uncovered shown cells hold 0, which no model cell holds: they are all handed over.
    shiftGrid(v.grid[kGridShownGlyphs], w, h, dx, dy, 0);
    shiftGrid(v.grid[kGridShownClasses], w, h, dx, dy, 0);
    v.scrollColumn = column;
    v.scrollRow = row;
    const EditorHost& host = d.app->host;
    if (host.scroll) host.scroll(host.context, d.page, -dx * v.cellWidth, -dy * v.cellHeight);
    if (dx > 0) RasteriseArea(v, column + w - dx, row, dx, h);
    if (dx < 0) RasteriseArea(v, column, row, -dx, h);
    if (dy > 0) RasteriseArea(v, column, row + h - dy, w, dy);
    if (dy < 0) RasteriseArea(v, column, row, w, -dy);
  }
  UpdateScrollBars(v);
  PlaceCaret(d);
}

void ScrollMessage(EditorApp& app, int bar, int code, int thumb) {
  if (!app.active) return;
  DocumentEditor& d = *app.active;
  const View& v = d.view;
  const bool vertical = bar == 1;
  const int total = vertical ? v.totalHeight : v.totalWidth;
  const int visible = vertical ? v.visibleRows : v.visibleColumns;
  const int position = vertical ? v.scrollRow : v.scrollColumn;
  const int last = std::max(0, total - visible);
  int p = position;
  switch (code) {
    case kScrollLineUp: p = std::max(0, position - 1); break;
    case kScrollLineDown: p = std::min(last, position + 1); break;
    case kScrollPageUp: p = std::max(0, position - visible); break;
    case kScrollPageDown: p = std::min(last, position + visible); break;
    case kScrollThumbPosition:
    case kScrollThumbTrack: p = std::clamp(thumb, 0, 100) * last / 100; break;
    default: return;  // end-scroll and the rest
  }
  // A centred structogram (negative position) has nothing to scroll.
  if (position < 0 || p == position) return;
  if (vertical)
    ScrollTo(d, v.scrollColumn, p);
  else
    ScrollTo(d, p, v.scrollRow);
}

}  // namespace sg
