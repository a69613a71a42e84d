// The structogram view of one document: the window's size in cells and its scroll position, the
// five cell grids, the glyph sheet, the laid-out totals, the displayed list, the marked source
// line, the selection to highlight, and the calls through which the view reaches its own
// document's window. What all views of one editor share (the settings that shape a structogram,
// the colour classes, the token separators) is ViewShared, which every view points to.
// Geometry (geometry.h) and rasterisation (raster.h) work on these two records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "iface/char_class.h"
#include "iface/element.h"
#include "struct/model/model.h"

namespace sg {

// Settings of the editor that the view uses.
constexpr int kDefaultWidth = 110;  // "Width": structogram width in cells, 40 to 255
constexpr int kMinWidthSetting = 40;
constexpr int kMaxWidthSetting = 255;

struct ViewSettings {
  int width = kDefaultWidth;    // "Width"
  bool views = true;            // "views": compact layout, centred
  bool lineNumbers = false;     // "LineNumberVisible"
  bool syntaxColouring = true;  // "SyntaxColoring"
};

// A "Width" value as the settings give it: outside 40 to 255 it is the default.
int CheckedWidthSetting(long value);

// The command whose check mark shows the "views" setting.
constexpr int kCommandCompactLayout = 58;

// The window side of one view: its document fills these in; every member may be null (then the
// view does without). context is handed back with every call, so that each view reaches its own
// document's page window. Pixel rectangles are half-open: right and bottom are not included.
struct ViewWindow {
  void* context;
  void (*setChecked)(void* context, int command, bool on);
  // bar 0 horizontal, 1 vertical. percent is the position in 0..100; page is the page's part
  // in the same units, the thumb's length: the thumb takes page / (100 + page) of the bar, as
  // the page shows its part of the structogram.
  void (*setScrollBar)(void* context, int bar, bool shown, int percent, int page);
  // Marks pixels for repainting without erasing them (the cells are painted whole).
  void (*invalidate)(void* context, int left, int top, int right, int bottom);
  void (*invalidateAll)(void* context);
  // Recomputes the colour classes of e's text (the language module's colouring).
  void (*colourElement)(void* context, StructElement* e);
};

// What is highlighted: a structure selection (a run of siblings) or a text selection of one
// element, in text positions (1-based rows and columns, both ends included).
enum class SelectionKind : uint8_t { None, Structure, TextStream, TextColumn };

struct ViewSelection {
  SelectionKind kind = SelectionKind::None;
  ElementLink first{};    // structure selection: first and last element of the run
  ElementLink last{};
  ElementLink element{};  // text selection: its element
  int startRow = 0, startColumn = 0;
  int endRow = 0, endColumn = 0;
};

// Colour classes: a background and a text colour each, as 0x00BBGGRR values.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }
struct ColourClass {
  uint32_t background;
  uint32_t text;
};
constexpr int kColourClassCount = 14;

// The default colour of every class.
inline constexpr uint32_t kWhite = Rgb(255, 255, 255);
inline constexpr uint32_t kBlack = Rgb(0, 0, 0);
inline constexpr uint32_t kLightGrey = Rgb(192, 192, 192);
inline constexpr std::array<ColourClass, kColourClassCount> kDefaultColours = {{
    {kWhite, kBlack},                    // 0 program text
    {kWhite, Rgb(0, 0, 200)},            // 1 structure lines
    {kWhite, kBlack},                    // 2 (unused)
    {kWhite, kBlack},                    // 3 refinement bar
    {Rgb(0, 255, 255), kBlack},          // 4 marked source line
    {Rgb(140, 0, 0), kWhite},            // 5 text selection
    {Rgb(0, 0, 255), kWhite},            // 6 structure selection
    {kWhite, Rgb(255, 0, 0)},            // 7 keywords, labels, line numbers
    {kWhite, Rgb(0, 100, 0)},            // 8 comments, comment bar
    {kWhite, Rgb(100, 100, 155)},        // 9 user-defined words
    {kWhite, Rgb(0, 100, 0)},            // 10 line comments
    {Rgb(255, 255, 0), Rgb(0, 0, 255)},  // 11 strings
    {kBlack, Rgb(0, 255, 0)},            // 12 (unused)
    {kLightGrey, kLightGrey},            // 13 outside the structogram
}};

enum : uint8_t {
  kClassProgramText = 0,
  kClassStructureLine = 1,
  kClassRefinementBar = 3,
  kClassMarkedLine = 4,
  kClassTextSelection = 5,
  kClassStructureSelection = 6,
  kClassKeyword = 7,  // also labels and line numbers
  kClassComment = 8,  // also the comment bar
  kClassUserDefined = 9,
  kClassLineComment = 10,
  kClassString = 11,
  kClassOutside = 13,
};

// A text has at most one row per byte, and at most 65535 bytes.
constexpr size_t kMaxRows = 65536;

// What every view of one editor shares.
struct ViewShared {
  ViewSettings settings;
  std::array<ColourClass, kColourClassCount> colours = kDefaultColours;
  CharClass separators;  // the language module's token separators: where texts wrap
  // WrapText builds the rows here first and copies them into the element's row index only when
  // all is known, so that a failed allocation leaves the old row index as it was.
  std::vector<RowEntry> wrapRows = std::vector<RowEntry>(kMaxRows);
};

// The five grids, (visible columns + 1) x (visible rows + 1) bytes each, row by row.
enum GridIndex { kGridGlyphs, kGridClasses, kGridTypes, kGridShownGlyphs, kGridShownClasses, kGridCount };

// One document's view. Its element links are valid while the document's pool is locked; the
// document re-resolves them from their handles when it becomes the active one.
struct View {
  ViewShared* shared = nullptr;
  ViewWindow window{};
  const ModelHooks* hooks = nullptr;  // told of the refinements the layout makes

  ElementLink displayed{};  // first element of the displayed list

  // The window in cells. Grid cell (c, r) shows structogram cell (scroll + c, scroll + r).
  int scrollColumn = 0, scrollRow = 0;  // negative while a small structogram is centred
  int visibleColumns = 0, visibleRows = 0;  // whole cells of the client area
  int gridWidth = 1, gridHeight = 1;        // visible + 1
  int cellWidth = 8, cellHeight = 16;       // pixels
  int clientWidth = 0, clientHeight = 0;    // pixels
  // The visible size limited to the structogram's size (what the scroll bars page by).
  int pageColumns = 0, pageRows = 0;

  // The laid-out structogram.
  int totalWidth = 0, totalHeight = 0;

  uint8_t* grid[kGridCount]{};
  void* glyphSheet = nullptr;  // the glyph sheet's bitmap (a window-system handle)

  ElementLink marked{};  // element holding the marked source line
  uint32_t markedLine = 0;
  ViewSelection selection;

  const ViewSettings& settings() const { return shared->settings; }
};

// Sets the window's size: client area in pixels and the cell size. Visible cells and the grid
// follow; the grids are made anew (zero-filled, so the shown grids force a full repaint).
// False when memory runs out (the view then has no grids).
bool SetWindowSize(View& v, int clientWidth, int clientHeight, int cellWidth, int cellHeight);
// Releases the grids.
void FreeGrids(View& v);

// The byte of grid g at grid cell (c, r); the cell must lie in the grid.
inline uint8_t& GridAt(const View& v, int g, int c, int r) {
  return v.grid[g][static_cast<size_t>(r) * static_cast<size_t>(v.gridWidth) +
                   static_cast<size_t>(c)];
}

// The calls of the window; each does nothing where the member is null.
inline void WindowSetChecked(const View& v, int command, bool on) {
  if (v.window.setChecked) v.window.setChecked(v.window.context, command, on);
}
// Both scroll bars from the scroll position and the page (pageColumns, pageRows): each shown
// only while the structogram is larger than the page in its direction.
void UpdateScrollBars(const View& v);
inline void WindowInvalidate(const View& v, int left, int top, int right, int bottom) {
  if (v.window.invalidate) v.window.invalidate(v.window.context, left, top, right, bottom);
}
inline void WindowInvalidateAll(const View& v) {
  if (v.window.invalidateAll) v.window.invalidateAll(v.window.context);
}
inline void WindowColourElement(const View& v, StructElement* e) {
  if (v.window.colourElement) v.window.colourElement(v.window.context, e);
}

}  // namespace sg
