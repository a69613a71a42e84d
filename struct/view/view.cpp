// A view's window size in cells and its five cell grids, and the "Width" setting's range.
#include "struct/view/view.h"

#include "platform/platform.h"

namespace sg {

// The range is tested on the long, before the cast could cut it: 39 and 256 both give 110.
int CheckedWidthSetting(long value) {
  return value < kMinWidthSetting || value > kMaxWidthSetting ? kDefaultWidth
                                                              : static_cast<int>(value);
}

void FreeGrids(View& v) {
  for (auto*& g : v.grid) {
    plat::mem_free(g);
    g = nullptr;
  }
}

bool SetWindowSize(View& v, int clientWidth, int clientHeight, int cellWidth, int cellHeight) {
  // A cell size below 1 becomes 1, since the client size is divided by it.
  v.cellWidth = cellWidth > 0 ? cellWidth : 1;
  v.cellHeight = cellHeight > 0 ? cellHeight : 1;
  v.clientWidth = clientWidth > 0 ? clientWidth : 0;
  v.clientHeight = clientHeight > 0 ? clientHeight : 0;
  v.visibleColumns = v.clientWidth / v.cellWidth;
  v.visibleRows = v.clientHeight / v.cellHeight;
  // The extra column holds the cell cut off at the edge: 805 pixels at 8 per cell give 100 whole
  // columns and a grid of 101.
  v.gridWidth = v.visibleColumns + 1;
  v.gridHeight = v.visibleRows + 1;
  FreeGrids(v);
  size_t cells = static_cast<size_t>(v.gridWidth) * static_cast<size_t>(v.gridHeight);
  for (auto*& g : v.grid) {
    g = static_cast<uint8_t*>(plat::mem_alloc(cells));
    if (!g) {
      // Drops the grids already made, so that a view has all five or none.
      FreeGrids(v);
      return false;
    }
  }
  return true;
}

}  // namespace sg
