// Rasterisation into the model grids: frame codes, labels, line numbers, the line-feed mark,
// classes of texts and of the marked line, the surroundings of a small structogram, clipping
// and scrolled drawing, highlights, the shown grids with their invalidation, and the colours.
#include <cstring>

#include "struct/view/picture.h"
#include "struct/view/raster.h"
#include "struct/tests/support/view_fixture.h"

#include "platform/fault.h"

namespace {

class RasterTest : public ViewTest {
 public:
  // Lays out for a window of columns x rows cells and rasterises the whole grid. Without rows,
  // the grid is just as high as the structogram (so that a full layout is not stretched).
  void Draw(int columns, int rows = -1) {
    if (rows < 0) {
      ASSERT_GE(Layout(columns, 1), kLayoutAgain);
      rows = std::max(1, view.totalHeight - 1);
    }
    ASSERT_GE(Layout(columns, rows), kLayoutAgain);
    ClearModelGrids(view);
    RasteriseArea(view, view.scrollColumn, view.scrollRow, view.gridWidth, view.gridHeight);
  }
  // The model grid's bytes at structogram cell (c, r).
  uint8_t Glyph(int c, int r) { return GridAt(view, kGridGlyphs, c - view.scrollColumn, r - view.scrollRow); }
  uint8_t Class(int c, int r) { return GridAt(view, kGridClasses, c - view.scrollColumn, r - view.scrollRow); }
  uint8_t Type(int c, int r) { return GridAt(view, kGridTypes, c - view.scrollColumn, r - view.scrollRow); }
  std::string Text(int c, int r, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(Glyph(c + i, r));
    return s;
  }
};

// A text is coloured when it is first drawn, not when it is wrapped: of a list much taller than
// the window only the texts on the screen are.
TEST_F(RasterTest, TextsAreColouredWhenFirstDrawn) {
  shared.settings.views = false;
  shared.settings.width = 20;
  std::string shape;
  for (int i = 0; i < 40; ++i) shape += "T\"x = " + std::to_string(i) + ";\" ";
  Build(shape);
  ASSERT_GE(Layout(20, 10), kLayoutAgain);
  EXPECT_EQ(windowLog.coloured, 0);
  ClearModelGrids(view);
  RasteriseArea(view, view.scrollColumn, view.scrollRow, view.gridWidth, view.gridHeight);
  EXPECT_GT(windowLog.coloured, 0);
  EXPECT_LT(windowLog.coloured, 10);
  // Without colouring nothing is.
  const int before = windowLog.coloured;
  shared.settings.syntaxColouring = false;
  RasteriseArea(view, view.scrollColumn, view.scrollRow, view.gridWidth, view.gridHeight);
  EXPECT_EQ(windowLog.coloured, before);
}

TEST_F(RasterTest, LeftEdgeShowsTheThickFrame) {
  shared.settings.views = false;
  shared.settings.width = 20;
  Build("T\"a\" T\"b\"");
  Draw(20, 5);  // exactly as wide as the structogram, rows 0..4
  EXPECT_EQ(Glyph(0, 0), kFrameTopLeft);
  EXPECT_EQ(Glyph(0, 1), kFrameLeft);
  EXPECT_EQ(Glyph(0, 2), kFrameLeftJunction);  // the shared border of the two texts
  EXPECT_EQ(Glyph(0, 4), kFrameBottomLeft);
  EXPECT_EQ(Glyph(5, 0), kFrameTop);
  EXPECT_EQ(Glyph(19, 0), kFrameTopRight);
  EXPECT_EQ(Glyph(19, 2), kFrameRightJunction);
  EXPECT_EQ(Glyph(19, 4), kFrameBottomRight);
  EXPECT_EQ(Glyph(5, 4), kFrameBottom);
  EXPECT_EQ(Glyph(5, 2), kLinePiece | kLineLeft | kLineRight);
  EXPECT_EQ(Type(5, 2), kCellLine);
  EXPECT_EQ(Class(5, 2), kClassStructureLine);
  EXPECT_EQ(Type(5, 1), kCellText);
}

TEST_F(RasterTest, JunctionsInsideAreComposedFromHalfLines) {
  shared.settings.views = false;
  shared.settings.width = 30;
  Build("L\"while (a)\"{T\"x\"} T\"y\"");
  Draw(40);
  // The body's top left corner, the bar's bottom meeting the body and the next text.
  EXPECT_EQ(Glyph(2, 2), kLinePiece | kLineDown | kLineRight);
  EXPECT_EQ(Glyph(2, 4), kLinePiece | kLineUp | kLineLeft | kLineRight);
  EXPECT_EQ(Glyph(1, 4), kLinePiece | kLineLeft | kLineRight);
  EXPECT_EQ(Glyph(1, 3), kGlyphBlank);  // inside the bar
}

TEST_F(RasterTest, LineFeedMarkFollowsTheLastCharacter) {
  Build("T\"ab\\ncd\"");
  Draw(40, 10);
  EXPECT_EQ(Text(1, 1, 3), std::string("ab\x03"));
  EXPECT_EQ(Text(1, 2, 3), std::string("cd "));
}

TEST_F(RasterTest, LabelsOverwriteTheSeparatorLine) {
  shared.settings.views = false;
  shared.settings.width = 41;
  Build("I\"if (a)\"{V{T\"x\"} T\"y\"} #\"#ifdef A\"{V{T\"x\"} T\"y\"} C\"switch (c)\"{V{T\"x\"} T\"y\"}");
  Draw(50);
  // Left branch 0..20 (21 cells), right 20..40: "then" at 0 + 17 / 2, "else" at 20 + 17 / 2.
  const StructElement* v = At("0.0");
  ASSERT_EQ(v->child.addr->width, 21);
  EXPECT_EQ(Text(8, 2, 4), "then");
  EXPECT_EQ(Class(8, 2), kClassKeyword);
  EXPECT_EQ(Text(28, 2, 4), "else");
  EXPECT_EQ(Text(8, 6, 5), "#THEN");
  EXPECT_EQ(Text(28, 6, 5), "#ELSE");
  const StructElement* right = At("2.0")->next.addr;
  EXPECT_EQ(Text(right->column + (right->width - 3) / 2, right->row, 3), "def");
}

TEST_F(RasterTest, LineNumbersTable) {
  shared.settings.lineNumbers = true;
  shared.settings.views = false;
  shared.settings.width = 40;
  Build("T\"a;\" I\"if (a)\"{V{T\"b;\"} T\"c;\"} U\"while (x);\"{T\"d;\"} T\"e;\"");
  At("0")->sourceLine = 7;
  At("1")->sourceLine = 12;
  At("1.0.0")->sourceLine = 13;  // in a branch of 10 cells or less: not shown
  At("1.1")->sourceLine = 15;
  At("2")->sourceLine = 19;
  At("2.0")->sourceLine = 18;
  SetWindowSize(view, 0, 0, 8, 16);
  // Make the then branch narrow: its text needs 6 cells, the else branch's text is long.
  ASSERT_TRUE(SetElementText(At("1.1"), "c = very_long_name_here;", 24));
  Draw(50);
  const StructElement* thenText = At("1.0.0");
  ASSERT_LE(thenText->width, 10);
  EXPECT_EQ(Text(1, 0, 1), "7");  // the first element's number is drawn over the frame
  EXPECT_EQ(Text(1, 2, 2), "12");
  EXPECT_NE(Text(thenText->column + 1, thenText->row, 2), "13");
  const StructElement* elseText = At("1.1");
  EXPECT_EQ(Text(elseText->column + 1, elseText->row, 2), "15");
  EXPECT_EQ(Class(elseText->column + 1, elseText->row), kClassKeyword);
  // The do-while's number: on its body's bottom border, three cells right of its left side.
  const StructElement* loop = At("2");
  const int bodyBottom = TextArea(loop).row - 1;
  EXPECT_EQ(Text(loop->column + 3, bodyBottom, 2), "19");
  EXPECT_EQ(Text(loop->column + 3, loop->row, 2), "18");  // its body's own number
  // Off: none.
  shared.settings.lineNumbers = false;
  Draw(50);
  EXPECT_NE(Text(1, 2, 2), "12");
}

TEST_F(RasterTest, TextClassesAndTheMarkedLine) {
  Build("T\"if (a)\\nb = 1;\\nc = 2;\"");
  StructElement* e = At("0");
  e->classes = static_cast<uint8_t*>(XMALLOC(e->textLength));
  ASSERT_NE(e->classes, nullptr);
  std::memset(e->classes, 0, e->textLength);
  e->classes[0] = e->classes[1] = kClassKeyword;
  Draw(40, 10);
  EXPECT_EQ(Class(1, 1), kClassKeyword);
  EXPECT_EQ(Class(3, 1), kClassProgramText);
  // Colouring off: the classes stay 0.
  shared.settings.syntaxColouring = false;
  Draw(40, 10);
  EXPECT_EQ(Class(1, 1), kClassProgramText);
  // The element starts at line 20: line 21 is its second row, marked over the area's width.
  shared.settings.syntaxColouring = true;
  e->sourceLine = 20;
  SetLink(view.marked, e);
  view.markedLine = 21;
  Draw(40, 10);
  const CellRect a = TextArea(e);
  for (int c = a.column; c < a.column + a.width; ++c) ASSERT_EQ(Class(c, 2), kClassMarkedLine) << c;
  EXPECT_EQ(Class(1, 1), kClassKeyword);
  EXPECT_EQ(Class(1, 3), kClassProgramText);
  // A line the element does not hold marks nothing.
  view.markedLine = 40;
  Draw(40, 10);
  EXPECT_EQ(Class(1, 2), kClassProgramText);
}

TEST_F(RasterTest, MarkedLineCoversAllItsWrappedRows) {
  shared.settings.views = false;
  shared.settings.width = 40;
  Build("T\"x;\\naaaa bbbb cccc dddd eeee ffff gggg hhhh iiii\\ny;\"");
  StructElement* e = At("0");
  e->sourceLine = 5;
  SetLink(view.marked, e);
  view.markedLine = 6;
  Draw(45, 10);
  ASSERT_EQ(e->rowCount, 4);  // the long line takes two rows
  EXPECT_EQ(Class(1, 1), kClassProgramText);
  EXPECT_EQ(Class(1, 2), kClassMarkedLine);
  EXPECT_EQ(Class(1, 3), kClassMarkedLine);
  EXPECT_EQ(Class(1, 4), kClassProgramText);
}

TEST_F(RasterTest, RowsOfAChangedTextShowOnlyItsBytes) {
  shared.settings.views = false;
  shared.settings.width = 40;
  Build("T\"first row;\\nsecond row;\\nthird row;\"");
  Draw(40);
  // Split without a new layout: the element's second row still has its old length.
  StructElement* rest = CreateElement(kKindText);
  ASSERT_TRUE(SplitText(rest, At("0"), 1, 3));
  DeleteList(rest, nullptr);
  ClearModelGrids(view);
  RasteriseArea(view, 0, 0, 40, view.gridHeight);
  EXPECT_EQ(Text(1, 2, 5), "sec  ");
}

TEST_F(RasterTest, SmallStructogramIsFramedAndSurrounded) {
  Build("T\"a = b;\"");
  Draw(30, 10);  // views on: centred in a grid of 31 x 11
  ASSERT_LT(view.scrollColumn, 0);
  const int w = view.totalWidth, h = view.totalHeight;
  EXPECT_EQ(Glyph(0, 0), kFrameTopLeft);
  EXPECT_EQ(Glyph(w - 1, 0), kFrameTopRight);
  EXPECT_EQ(Glyph(0, h - 1), kFrameBottomLeft);
  EXPECT_EQ(Glyph(w - 1, h - 1), kFrameBottomRight);
  int outside = 0;
  for (int r = view.scrollRow; r < view.scrollRow + view.gridHeight; ++r)
    for (int c = view.scrollColumn; c < view.scrollColumn + view.gridWidth; ++c) {
      bool in = c >= 0 && c < w && r >= 0 && r < h;
      ASSERT_EQ(Type(c, r) == kCellOutside, !in) << c << "," << r;
      if (!in) {
        ASSERT_EQ(Class(c, r), kClassOutside);
        ++outside;
      }
    }
  EXPECT_EQ(outside, view.gridWidth * view.gridHeight - w * h);
}

TEST_F(RasterTest, ScrolledDrawingContinuesLinesBeyondTheGrid) {
  shared.settings.views = false;
  shared.settings.width = 60;
  std::string shape;
  for (int i = 0; i < 20; ++i) shape += "T\"line\" ";
  Build(shape);
  ASSERT_GE(Layout(10, 5), kLayoutDone);
  view.scrollColumn = 3;
  view.scrollRow = 5;
  ClearModelGrids(view);
  RasteriseArea(view, 3, 5, view.gridWidth, view.gridHeight);
  // Row 6 is a shared border: its line runs on past both sides of the grid.
  EXPECT_EQ(Glyph(3, 6), kLinePiece | kLineLeft | kLineRight);
  EXPECT_EQ(Glyph(13, 6), kLinePiece | kLineLeft | kLineRight);
  // No frame on sides that are not visible.
  EXPECT_EQ(Glyph(5, 5), kGlyphBlank);
}

TEST_F(RasterTest, RasteriseAreaTouchesOnlyItsClip) {
  shared.settings.views = false;
  Build("T\"aaaa\" T\"bbbb\"");
  Draw(40, 10);
  // Mark a cell outside the area to redraw: it must survive.
  GridAt(view, kGridGlyphs, 30, 1) = 'Z';
  RasteriseArea(view, 0, 0, 10, 10);
  EXPECT_EQ(GridAt(view, kGridGlyphs, 30, 1), 'Z');
  EXPECT_EQ(Glyph(1, 1), 'a');
}

TEST_F(RasterTest, HighlightsSaveAndRestoreTheClass) {
  shared.settings.views = false;
  shared.settings.width = 40;
  Build("T\"if\" T\"b\"");
  StructElement* e = At("0");
  e->classes = static_cast<uint8_t*>(XMALLOC(2));
  e->classes[0] = e->classes[1] = kClassKeyword;
  Draw(40, 10);
  HighlightCells(view, 1, 1, 2, 1, kClassTextSelection);
  EXPECT_EQ(Class(1, 1), (kClassKeyword << 4) | kClassTextSelection);
  // Highlighting again keeps the class below.
  HighlightCells(view, 1, 1, 1, 1, kClassStructureSelection);
  EXPECT_EQ(Class(1, 1), (kClassKeyword << 4) | kClassStructureSelection);
  RemoveHighlightCells(view, 0, 0, 40, 10);
  EXPECT_EQ(Class(1, 1), kClassKeyword);
  EXPECT_EQ(Class(2, 1), kClassKeyword);
  EXPECT_EQ(Class(3, 1), kClassProgramText);
  // A structure selection of the second text covers its box.
  view.selection.kind = SelectionKind::Structure;
  SetLink(view.selection.first, At("1"));
  SetLink(view.selection.last, At("1"));
  RasteriseArea(view, 0, 0, 40, 10);
  const StructElement* b = At("1");
  for (int r = b->row; r < b->row + b->height; ++r)
    for (int c = b->column; c < b->column + b->width; ++c)
      ASSERT_EQ(Class(c, r) & 0x0F, kClassStructureSelection) << c << "," << r;
  EXPECT_EQ(Class(1, 1) & 0x0F, kClassKeyword);
}

TEST_F(RasterTest, TextSelectionStreamAndColumn) {
  shared.settings.views = false;
  shared.settings.width = 40;
  Build("T\"abcd\\nefgh\\nijkl\"");
  Layout(40, 10);
  ViewSelection& s = view.selection;
  s.kind = SelectionKind::TextStream;
  SetLink(s.element, At("0"));
  s.startRow = 1, s.startColumn = 3, s.endRow = 3, s.endColumn = 2;
  Draw(40, 10);
  auto selected = [&](int c, int r) { return (Class(c, r) & 0x0F) == kClassTextSelection; };
  // Row 1 from column 3 to its end (with its line feed), row 2 whole, row 3 up to column 2.
  EXPECT_FALSE(selected(2, 1));
  EXPECT_TRUE(selected(3, 1));
  EXPECT_TRUE(selected(5, 1));
  EXPECT_FALSE(selected(6, 1));
  EXPECT_TRUE(selected(1, 2));
  EXPECT_TRUE(selected(5, 2));
  EXPECT_TRUE(selected(2, 3));
  EXPECT_FALSE(selected(3, 3));
  s.kind = SelectionKind::TextColumn;
  Draw(40, 10);
  EXPECT_FALSE(selected(1, 2));
  EXPECT_TRUE(selected(2, 2));
  EXPECT_TRUE(selected(3, 2));
  EXPECT_FALSE(selected(4, 2));
}

TEST_F(RasterTest, UpdateShownInvalidatesOnlyChangedRuns) {
  shared.settings.views = false;
  Build("T\"abcdef\" T\"x\"");
  Draw(40, 10);
  // Everything was new: one rectangle per row that has cells.
  EXPECT_EQ(windowLog.invalidated.size(), static_cast<size_t>(view.gridHeight));
  windowLog.invalidated.clear();
  RasteriseArea(view, 0, 0, 40, 10);
  EXPECT_TRUE(windowLog.invalidated.empty());
  // Two changed cells in row 1: one rectangle from the first to the last, in pixels.
  GridAt(view, kGridGlyphs, 2, 1) = 'X';
  GridAt(view, kGridClasses, 5, 1) = kClassString;
  UpdateShown(view, 0, view.gridHeight - 1);
  ASSERT_EQ(windowLog.invalidated.size(), 1u);
  EXPECT_EQ(windowLog.invalidated[0].left, 2 * 8);
  EXPECT_EQ(windowLog.invalidated[0].right, 6 * 8);
  EXPECT_EQ(windowLog.invalidated[0].top, 16);
  EXPECT_EQ(windowLog.invalidated[0].bottom, 32);
  EXPECT_EQ(GridAt(view, kGridShownGlyphs, 2, 1), 'X');
  // A single cell, as while typing.
  windowLog.invalidated.clear();
  GridAt(view, kGridGlyphs, 7, 1) = 'Y';
  UpdateShownCell(view, 7, 1);
  ASSERT_EQ(windowLog.invalidated.size(), 1u);
  EXPECT_EQ(windowLog.invalidated[0].left, 7 * 8);
  UpdateShownCell(view, 7, 1);
  EXPECT_EQ(windowLog.invalidated.size(), 1u);
}

TEST_F(RasterTest, WithoutGridsNothingIsDrawn) {
  Build("T\"a\"");
  ASSERT_EQ(Layout(), kLayoutDone);
  FreeGrids(view);
  RasteriseArea(view, 0, 0, 100, 100);
  UpdateShown(view, 0, 100);
  EXPECT_TRUE(windowLog.invalidated.empty());
}

TEST_F(RasterTest, GridsThatCannotBeMadeLeaveNone) {
  Build("T\"a\"");
  ASSERT_TRUE(SetWindowSize(view, 80, 80, 8, 16));
  for (long nth = 1; nth <= kGridCount; ++nth) {
    plat::fault_plan(plat::FaultOp::Alloc, nth);
    EXPECT_FALSE(SetWindowSize(view, 160, 160, 8, 16)) << nth;
    plat::fault_clear();
    for (auto* g : view.grid) EXPECT_EQ(g, nullptr) << nth;
    RasteriseArea(view, 0, 0, 20, 10);  // nothing to draw into
  }
  EXPECT_TRUE(SetWindowSize(view, 160, 160, 8, 16));
  EXPECT_EQ(view.gridWidth, 21);
  EXPECT_EQ(view.gridHeight, 11);
}

TEST_F(RasterTest, SetColoursMapsTheWorkbenchRecords) {
  wb::ColourEntry records[wb::kColourCount] = {};
  for (int i = 0; i < wb::kColourCount; ++i) {
    records[i].foreground = 0x100 + static_cast<uint32_t>(i);
    records[i].background = 0x200 + static_cast<uint32_t>(i);
  }
  SetColours(shared, &view, records);
  struct Case {
    int cls, record;
  } cases[] = {{0, 0}, {1, 1}, {11, 2}, {7, 3}, {9, 4}, {8, 5}, {10, 5}, {5, 6}, {6, 7}, {4, 8}};
  for (const Case& c : cases) {
    EXPECT_EQ(shared.colours[c.cls].text, 0x100u + c.record) << c.cls;
    EXPECT_EQ(shared.colours[c.cls].background, 0x200u + c.record) << c.cls;
  }
  // The protocol window's record and the classes without a record keep their colours.
  for (int cls : {2, 3, 12, 13}) {
    EXPECT_EQ(shared.colours[cls].text, kDefaultColours[cls].text) << cls;
    EXPECT_EQ(shared.colours[cls].background, kDefaultColours[cls].background) << cls;
  }
  EXPECT_EQ(windowLog.invalidatedAll, 9);
}

TEST_F(RasterTest, DefaultColours) {
  EXPECT_EQ(shared.colours[kClassStructureLine].text, Rgb(0, 0, 200));
  EXPECT_EQ(shared.colours[kClassMarkedLine].background, Rgb(0, 255, 255));
  EXPECT_EQ(shared.colours[kClassTextSelection].background, Rgb(140, 0, 0));
  EXPECT_EQ(shared.colours[kClassString].background, Rgb(255, 255, 0));
  EXPECT_EQ(shared.colours[kClassOutside].background, Rgb(192, 192, 192));
  EXPECT_EQ(shared.colours[kClassOutside].text, Rgb(192, 192, 192));
}

TEST_F(RasterTest, FrameCodesAreTheTwelveDrawnOnesAndTwoBlanks) {
  int n = 0;
  for (int g = 0; g < 256; ++g) n += IsFrameCode(static_cast<uint8_t>(g));
  EXPECT_EQ(n, 14);
  EXPECT_FALSE(IsFrameCode(0xE4));  // a letter of the font
}

}  // namespace
