// The screen grid of a document: filling it from the rows of the text, marking the selection,
// flushing changed cells to the window, scrolling, the scroll bars, the caret, and the runs that
// painting draws.
#include <algorithm>
#include <cstdlib>

#include "text/editor/internal.h"

namespace te {

// The cell code of a line feed: the glyph bitmap holds the line-end mark there.
constexpr uint8_t kLineFeedMark = 3;

uint8_t BlankAttribute(const TextDocument& d) { return d.buildWindow ? kColourBuildWindow : 0; }

void FreeGrid(ScreenGrid& g) {
  plat::mem_free(g.wantChars);
  plat::mem_free(g.wantAttrs);
  plat::mem_free(g.shownChars);
  plat::mem_free(g.shownAttrs);
  plat::mem_free(g.rowLength);
  g = ScreenGrid{};
}

namespace {

void ClearGrid(const TextDocument& d, ScreenGrid& g) {
  size_t cells = static_cast<size_t>(g.width) * static_cast<size_t>(g.height);
  std::memset(g.wantChars, ' ', cells);
  std::memset(g.wantAttrs, BlankAttribute(d), cells);
  // Nothing has been shown: every cell differs, so the first flush sends all of them.
  std::memset(g.shownChars, 0, cells);
  std::memset(g.shownAttrs, 0xFF, cells);
  std::memset(g.rowLength, 0, sizeof(uint16_t) * static_cast<size_t>(g.height));
}

}  // namespace

bool AllocateGrid(TextDocument& d) {
  ScreenGrid g;
  g.width = d.visibleColumns + 1;
  g.height = d.visibleRows + 1;
  size_t cells = static_cast<size_t>(g.width) * static_cast<size_t>(g.height);
  // A grid that fits into the arrays there are takes them: making it smaller never fails.
  if (d.grid.wantChars && cells <= d.grid.cellCapacity && g.height <= d.grid.rowCapacity) {
    d.grid.width = g.width;
    d.grid.height = g.height;
    ClearGrid(d, d.grid);
    return true;
  }
  g.cellCapacity = cells;
  g.rowCapacity = g.height;
  g.wantChars = static_cast<uint8_t*>(plat::mem_alloc(cells));
  g.wantAttrs = static_cast<uint8_t*>(plat::mem_alloc(cells));
  g.shownChars = static_cast<uint8_t*>(plat::mem_alloc(cells));
  g.shownAttrs = static_cast<uint8_t*>(plat::mem_alloc(cells));
  g.rowLength = static_cast<uint16_t*>(plat::mem_alloc(sizeof(uint16_t) * static_cast<size_t>(g.height)));
  if (!g.wantChars || !g.wantAttrs || !g.shownChars || !g.shownAttrs || !g.rowLength) {
    FreeGrid(g);
    return false;
  }
  ClearGrid(d, g);
  FreeGrid(d.grid);
  d.grid = g;
  return true;
}

void ComputeMetrics(TextDocument& d, int clientWidth, int clientHeight, int limitColumns) {
  d.clientWidth = clientWidth;
  d.clientHeight = clientHeight;
  int cw = d.cellWidth > 0 ? d.cellWidth : 1;
  int ch = d.cellHeight > 0 ? d.cellHeight : 1;
  int columns = clientWidth > 0 ? clientWidth / cw : 0;
  int rows = clientHeight > 0 ? clientHeight / ch : 0;
  d.visibleColumns = std::min(columns, limitColumns);
  d.visibleRows = std::min(rows, 32767);
}

namespace {

// Whether an absolute cell is selected (stream: only cells holding text; rowLength is the
// row's byte count).
bool Selected(const TextApp& app, int32_t column, int32_t row, uint32_t rowLength) {
  const SelectionState& s = app.selection;
  if (!s.active) return false;
  if (app.columnMode) {
    int32_t left = std::min(s.start.column, s.end.column);
    int32_t right = std::max(s.start.column, s.end.column);
    return row >= s.start.row && row <= s.end.row && column >= left && column <= right;
  }
  if (static_cast<uint32_t>(column) >= rowLength) return false;
  if (row < s.start.row || row > s.end.row) return false;
  if (row == s.start.row && column < s.start.column) return false;
  if (row == s.end.row && column > s.end.column) return false;
  return true;
}

// No text has colour index 5: a cell with it is marked, and its old attribute is the high bits.
inline uint8_t Unmarked(uint8_t a) { return (a & 0x0F) == kColourSelection ? a >> 4 : a; }

// Sets the selection marks of grid row y from scratch.
void MarkRow(TextDocument& d, int y) {
  ScreenGrid& g = d.grid;
  uint8_t* attrs = g.wantAttrs + static_cast<size_t>(y) * g.width;
  int32_t row = d.firstRow + y;
  for (int x = 0; x < g.width; ++x) {
    uint8_t a = Unmarked(attrs[x]);
    if (Selected(*d.app, d.firstColumn + x, row, g.rowLength[y])) a = static_cast<uint8_t>(a * 16 + kColourSelection);
    attrs[x] = a;
  }
}

// Copies the changed cells of grid row y to the shown grid and invalidates their stretch.
void FlushRow(TextDocument& d, int y) {
  ScreenGrid& g = d.grid;
  size_t base = static_cast<size_t>(y) * g.width;
  int first = -1, last = -1;
  for (int x = 0; x < g.width; ++x) {
    size_t i = base + x;
    if (g.wantChars[i] != g.shownChars[i] || g.wantAttrs[i] != g.shownAttrs[i]) {
      g.shownChars[i] = g.wantChars[i];
      g.shownAttrs[i] = g.wantAttrs[i];
      if (first < 0) first = x;
      last = x;
    }
  }
  if (first >= 0 && Host(d).invalidate) Host(d).invalidate(Host(d).context, d.window, first, y, last + 1, y + 1);
}

// Fills grid row y with text row r (or blanks), the highlight included.
void FillRow(TextDocument& d, int y, const RowRef* r, bool highlighted) {
  ScreenGrid& g = d.grid;
  uint8_t* chars = g.wantChars + static_cast<size_t>(y) * g.width;
  uint8_t* attrs = g.wantAttrs + static_cast<size_t>(y) * g.width;
  uint8_t blank = highlighted ? kColourHighlight : BlankAttribute(d);
  std::memset(chars, ' ', static_cast<size_t>(g.width));
  std::memset(attrs, blank, static_cast<size_t>(g.width));
  g.rowLength[y] = 0;
  if (!r) return;
  g.rowLength[y] = static_cast<uint16_t>(r->length);
  if (static_cast<uint32_t>(d.firstColumn) >= r->length) return;
  uint32_t from = static_cast<uint32_t>(d.firstColumn);
  uint32_t n = std::min<uint32_t>(r->length - from, static_cast<uint32_t>(g.width));
  std::memcpy(chars, r->bytes + from, n);
  if (r->lineFeed && from + n == r->length) chars[n - 1] = kLineFeedMark;
  if (!highlighted && d.buffer.colouring && r->block->attributes)
    std::memcpy(attrs, r->block->attributes + (r->bytes - r->block->text) + from, n);
}

// The document row (0-based) of the highlighted line's first row, or -1.
int32_t HighlightRow(TextDocument& d) {
  if (d.highlightOffset < 0) return -1;
  if (d.highlightOffset >= static_cast<int64_t>(Length(d))) return -1;
  return CellOfOffset(d, static_cast<uint32_t>(d.highlightOffset)).row;
}

}  // namespace

void RefillRows(TextDocument& d, int top, int bottom) {
  ScreenGrid& g = d.grid;
  if (!g.wantChars) return;
  top = std::max(top, 0);
  bottom = std::min(bottom, g.height);
  if (top >= bottom) return;
  int32_t highlight = HighlightRow(d);
  // A highlighted line that starts above the window may continue into it: the rows from its
  // first row on count as highlighted until one ends with a line feed.
  bool inHighlight = false;
  RowRef r;
  bool have = GetRow(d, d.firstRow + top, &r);
  if (have && highlight >= 0 && highlight < d.firstRow + top) {
    RowRef h;
    if (GetRow(d, highlight, &h)) {
      inHighlight = true;
      for (int32_t row = highlight; row < d.firstRow + top && inHighlight; ++row) {
        if (h.lineFeed) inHighlight = false;
        else if (!NextRow(h, &h)) inHighlight = false;
      }
    }
    have = GetRow(d, d.firstRow + top, &r);
  }
  for (int y = top; y < bottom; ++y) {
    int32_t row = d.firstRow + y;
    if (row == highlight) inHighlight = true;
    FillRow(d, y, have ? &r : nullptr, have && inHighlight);
    if (have && r.lineFeed) inHighlight = false;
    MarkRow(d, y);
    FlushRow(d, y);
    if (have) have = NextRow(r, &r);
  }
}

void RefillFromRow(TextDocument& d, int32_t row) {
  int32_t y = row - d.firstRow;
  if (y >= d.grid.height) return;
  RefillRows(d, y < 0 ? 0 : static_cast<int>(y), d.grid.height);
}

void ShowSelection(TextDocument& d) {
  for (int y = 0; y < d.grid.height; ++y) {
    MarkRow(d, y);
    FlushRow(d, y);
  }
}

namespace {

// Moves the rows of both grids by dy (positive: the contents move down) and their columns by
// dx; the uncovered cells keep what they had (they are refilled next).
void ShiftGrid(ScreenGrid& g, int dx, int dy) {
  auto shift = [&](uint8_t* a) {
    size_t w = static_cast<size_t>(g.width);
    if (dy > 0) std::memmove(a + dy * w, a, (g.height - dy) * w);
    else if (dy < 0) std::memmove(a, a - dy * w, (g.height + dy) * w);
    if (dx != 0)
      for (int y = 0; y < g.height; ++y) {
        uint8_t* row = a + y * w;
        if (dx > 0) std::memmove(row + dx, row, w - dx);
        else std::memmove(row, row - dx, w + dx);
      }
  };
  shift(g.wantChars);
  shift(g.wantAttrs);
  shift(g.shownChars);
  shift(g.shownAttrs);
  if (dy > 0) std::memmove(g.rowLength + dy, g.rowLength, (g.height - dy) * sizeof(uint16_t));
  else if (dy < 0) std::memmove(g.rowLength, g.rowLength - dy, (g.height + dy) * sizeof(uint16_t));
}

}  // namespace

void ScrollTo(TextDocument& d, int32_t column, int32_t row) {
  column = std::max(column, 0);
  row = std::max(row, 0);
  int32_t dx = d.firstColumn - column;  // the contents move right by dx cells
  int32_t dy = d.firstRow - row;
  if (dx == 0 && dy == 0) return;
  d.firstColumn = column;
  d.firstRow = row;
  ScreenGrid& g = d.grid;
  bool small = std::abs(dy) < d.visibleRows && std::abs(dx) < d.visibleColumns && (dx == 0 || dy == 0);
  if (!small || !g.wantChars) {
    if (Host(d).invalidate) Host(d).invalidate(Host(d).context, d.window, 0, 0, g.width, g.height);
    RefillAll(d);
  } else {
    ShiftGrid(g, dx, dy);
    if (Host(d).scroll) Host(d).scroll(Host(d).context, d.window, dx, dy);
    if (dy > 0) RefillRows(d, 0, dy);
    else if (dy < 0) RefillRows(d, g.height + dy - 1, g.height);  // the partly shown row too
    if (dx != 0) {
      // Columns: refilled whole rows are the simplest correct answer; the window moved already.
      RefillAll(d);
    }
  }
  UpdateScrollBars(d);
}

void UpdateScrollBars(TextDocument& d) {
  int32_t w = Width(d);
  int32_t rows = TotalRows(d) + 1;
  int state[2][2];
  state[0][0] = d.visibleColumns < w;
  state[0][1] = state[0][0] ? static_cast<int>(int64_t{d.firstColumn} * 100 / (w - d.visibleColumns)) : 0;
  state[1][0] = d.visibleRows < rows;
  state[1][1] = state[1][0] ? static_cast<int>(int64_t{d.firstRow} * 100 / (rows - d.visibleRows)) : 0;
  for (int bar = 0; bar < 2; ++bar) {
    state[bar][1] = std::clamp(state[bar][1], 0, 100);
    if (state[bar][0] == d.scrollBars[bar][0] && state[bar][1] == d.scrollBars[bar][1]) continue;
    d.scrollBars[bar][0] = state[bar][0];
    d.scrollBars[bar][1] = state[bar][1];
    if (Host(d).scrollBar) Host(d).scrollBar(Host(d).context, d.window, bar, state[bar][0] != 0, state[bar][1]);
  }
}

void RemoveCaret(TextDocument& d) {
  if (!d.caretShown) return;
  d.caretShown = false;
  if (Host(d).destroyCaret) Host(d).destroyCaret(Host(d).context, d.window);
}

void PlaceCaret(TextDocument& d) {
  int x = d.cursor.column - d.firstColumn;
  int y = d.cursor.row - d.firstRow;
  bool wanted = d.app->active == &d && d.app->focus && !d.app->selection.active && x >= 0 &&
                y >= 0 && x < d.visibleColumns && y < d.visibleRows;
  if (!wanted) {
    RemoveCaret(d);
    return;
  }
  if (!d.caretShown) {
    int width = d.app->overwrite ? d.cellWidth : d.cellWidth / 5 + 1;
    if (Host(d).createCaret) Host(d).createCaret(Host(d).context, d.window, width, d.cellHeight);
    d.caretShown = true;
  }
  if (Host(d).placeCaret) Host(d).placeCaret(Host(d).context, d.window, x * d.cellWidth, y * d.cellHeight);
}

void PaintCells(const TextDocument& doc, int left, int top, int right, int bottom,
                void (*run)(void* context, const PaintRun& r), void* context) {
  const ScreenGrid& g = doc.grid;
  if (!g.shownChars || !run) return;
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, g.width);
  bottom = std::min(bottom, g.height);
  for (int y = top; y < bottom; ++y) {
    const uint8_t* chars = g.shownChars + static_cast<size_t>(y) * g.width;
    const uint8_t* attrs = g.shownAttrs + static_cast<size_t>(y) * g.width;
    for (int x = left; x < right;) {
      uint8_t colour = static_cast<uint8_t>(attrs[x] & 0x0F);
      if (colour >= kColourIndexes) colour = 0;
      bool blank = chars[x] == ' ' || chars[x] == 0;
      int end = x + 1;
      while (end < right && (attrs[end] & 0x0F) == colour &&
             (chars[end] == ' ' || chars[end] == 0) == blank)
        ++end;
      run(context, PaintRun{y, x, end - x, colour, blank, chars + x});
      x = end;
    }
  }
}

}  // namespace te
