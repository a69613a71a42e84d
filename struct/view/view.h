// The structogram view of the active document: the settings that shape it, the window's size in
// cells and its scroll position, the five cell grids, the marked source line, the selection to
// highlight, the colour classes, and the calls through which the view reaches its window.
// Geometry (geometry.h) and rasterisation (raster.h) work on this one record, g_view.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "iface/element.h"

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

// The window side of the view. The editor fills these in; every member may be null (then the
// view does without). Pixel rectangles are half-open: right and bottom are not included.
struct ViewWindow {
  void (*setChecked)(int command, bool on);
  // bar 0 horizontal, 1 vertical; percent is the position in 0..100
  void (*setScrollBar)(int bar, bool shown, int percent);
  // Marks pixels for repainting without erasing them (the cells are painted whole).
  void (*invalidate)(int left, int top, int right, int bottom);
  void (*invalidateAll)();
  // Recomputes the colour classes of e's text (the language module's colouring).
  void (*colourElement)(StructElement* e);
};

// What is highlighted: a structure selection (a run of siblings) or a text selection of one
// element, in text positions (1-based rows and columns, both ends included).
enum class SelectionKind : uint8_t { None, Structure, TextStream, TextColumn };

struct ViewSelection {
  SelectionKind kind = SelectionKind::None;
  StructElement* first = nullptr;  // structure selection: first and last element of the run
  StructElement* last = nullptr;
  StructElement* element = nullptr;  // text selection: its element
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

// The five grids, (visible columns + 1) x (visible rows + 1) bytes each, row by row.
enum GridIndex { kGridGlyphs, kGridClasses, kGridTypes, kGridShownGlyphs, kGridShownClasses, kGridCount };

struct ViewState {
  ViewSettings settings;
  ViewWindow window{};
  bool separators[256]{};  // the language module's token separators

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

  StructElement* marked = nullptr;  // element holding the marked source line
  uint32_t markedLine = 0;
  ViewSelection selection;

  std::array<ColourClass, kColourClassCount> colours = kDefaultColours;
};
extern ViewState g_view;

// Puts the view back to its start: default settings and colours, no separators, no grids (any
// held are released), nothing marked or selected; the window calls are kept.
void ResetView();

// Takes the token separators (the language module's set) for wrapping.
void SetSeparators(const char* chars, size_t count);

// Sets the window's size: client area in pixels and the cell size. Visible cells and the grid
// follow; the grids are made anew (zero-filled, so the shown grids force a full repaint).
// False when memory runs out (the view then has no grids).
bool SetWindowSize(int clientWidth, int clientHeight, int cellWidth, int cellHeight);
// Releases the grids.
void FreeGrids();

// The byte of grid g at grid cell (c, r); the cell must lie in the grid.
inline uint8_t& GridAt(int g, int c, int r) {
  return g_view.grid[g][static_cast<size_t>(r) * static_cast<size_t>(g_view.gridWidth) +
                        static_cast<size_t>(c)];
}
