// The view record of the active document: its start values, the separator set, the window's
// size in cells and the five cell grids.
#include "struct/view/view.h"

#include "platform/platform.h"

ViewState g_view{};

int CheckedWidthSetting(long value) {
  return value < kMinWidthSetting || value > kMaxWidthSetting ? kDefaultWidth
                                                              : static_cast<int>(value);
}

void FreeGrids() {
  for (auto*& g : g_view.grid) {
    plat::mem_free(g);
    g = nullptr;
  }
}

void ResetView() {
  ViewWindow window = g_view.window;
  FreeGrids();
  g_view = ViewState{};
  g_view.window = window;
}

void SetSeparators(const char* chars, size_t count) {
  for (bool& s : g_view.separators) s = false;
  for (size_t i = 0; i < count; ++i) g_view.separators[static_cast<unsigned char>(chars[i])] = true;
}

bool SetWindowSize(int clientWidth, int clientHeight, int cellWidth, int cellHeight) {
  ViewState& v = g_view;
  v.cellWidth = cellWidth > 0 ? cellWidth : 1;
  v.cellHeight = cellHeight > 0 ? cellHeight : 1;
  v.clientWidth = clientWidth > 0 ? clientWidth : 0;
  v.clientHeight = clientHeight > 0 ? clientHeight : 0;
  v.visibleColumns = v.clientWidth / v.cellWidth;
  v.visibleRows = v.clientHeight / v.cellHeight;
  v.gridWidth = v.visibleColumns + 1;
  v.gridHeight = v.visibleRows + 1;
  FreeGrids();
  size_t cells = static_cast<size_t>(v.gridWidth) * static_cast<size_t>(v.gridHeight);
  for (auto*& g : v.grid) {
    g = static_cast<uint8_t*>(plat::mem_alloc(cells));
    if (!g) {
      FreeGrids();
      return false;
    }
  }
  return true;
}
