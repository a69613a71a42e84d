// Scrolling: the shifted grids with their rasterised strips show exactly what a full
// rasterisation at the new position shows, the shown grids follow, the window's pixels move
// with them; the scroll bar messages.
#include "struct/tests/support/editor_fixture.h"

#include <cstring>

#include "struct/view/raster.h"

namespace {

// A structogram wider and taller than a small window, with lines crossing the strips.
std::string Wide() {
  std::string s;
  for (int i = 0; i < 12; ++i) {
    s += "I\"if (condition_" + std::to_string(i) + " && something_rather_long)\"{V{T\"then_" +
         std::to_string(i) + "();\" L\"while (x)\"{T\"body_of_the_loop_number_" + std::to_string(i) +
         ";\"}} T\"else_" + std::to_string(i) + "();\"} ";
  }
  return s;
}

std::vector<uint8_t> Grid(const View& v, int g) {
  size_t n = static_cast<size_t>(v.gridWidth) * v.gridHeight;
  return std::vector<uint8_t>(v.grid[g], v.grid[g] + n);
}

}  // namespace

TEST_F(EditorTest, ShiftedGridsEqualAFullRasterisation) {
  hostLog.clientWidth = 23 * 8 + 5;  // a partly visible last column and row
  hostLog.clientHeight = 7 * 16 + 3;
  ASSERT_TRUE(OpenShape(Wide()));
  ASSERT_GT(V().totalWidth, 30);
  ASSERT_GT(V().totalHeight, 30);
  struct Move {
    int dx, dy;
  } moves[] = {{1, 0}, {0, 1}, {3, 2}, {-2, 0}, {0, -1}, {-1, -3}, {5, 5}, {0, 7}, {22, 0}, {-30, -9}};
  int column = 0, row = 0;
  for (const Move& m : moves) {
    const int oldColumn = column, oldRow = row;
    column = std::max(0, column + m.dx);
    row = std::max(0, row + m.dy);
    const int dx = column - oldColumn, dy = row - oldRow;
    size_t scrolls = hostLog.scrolls.size();
    ScrollTo(D(), column, row);
    ASSERT_TRUE(Sound());
    std::vector<uint8_t> glyphs = Grid(V(), kGridGlyphs), classes = Grid(V(), kGridClasses),
                         types = Grid(V(), kGridTypes);
    // What the window shows is what the model grids hold.
    EXPECT_EQ(Grid(V(), kGridShownGlyphs), glyphs);
    EXPECT_EQ(Grid(V(), kGridShownClasses), classes);
    ClearModelGrids(V());
    RasteriseArea(V(), V().scrollColumn, V().scrollRow, V().gridWidth, V().gridHeight);
    EXPECT_EQ(Grid(V(), kGridGlyphs), glyphs) << dx << "," << dy;
    EXPECT_EQ(Grid(V(), kGridClasses), classes) << dx << "," << dy;
    EXPECT_EQ(Grid(V(), kGridTypes), types) << dx << "," << dy;
    // A move smaller than the grid moves the window's pixels; a larger one redraws it.
    bool small = std::abs(dx) < V().gridWidth && std::abs(dy) < V().gridHeight;
    if (dx || dy) {
      ASSERT_EQ(hostLog.scrolls.size(), scrolls + (small ? 1 : 0));
      if (small) {
        EXPECT_EQ(hostLog.scrolls.back(), std::make_pair(-dx * 8, -dy * 16));
      }
    }
  }
}

TEST_F(EditorTest, ScrollBarMessages) {
  hostLog.clientWidth = 20 * 8;
  hostLog.clientHeight = 6 * 16;
  ASSERT_TRUE(OpenShape(Wide()));
  const int lastRow = V().totalHeight - 6;
  struct Case {
    int bar, code, thumb, column, row;
  } cases[] = {
      {1, 1, 0, 0, 1},                                   // line down
      {1, 3, 0, 0, 7},                                   // page down
      {1, 2, 0, 0, 1},                                   // page up
      {1, 0, 0, 0, 0},                                   // line up
      {1, 0, 0, 0, 0},                                   // not above 0
      {1, 4, 50, 0, 50 * lastRow / 100},                 // thumb position in percent
      {1, 5, 100, 0, lastRow},                           // thumb tracking
      {1, 1, 0, 0, lastRow},                             // not below the end
      {1, 8, 0, 0, lastRow},                             // end-scroll: nothing
      {0, 1, 0, 1, lastRow},                             // line right
      {0, 3, 0, 21, lastRow},                            // page right
  };
  for (const Case& c : cases) {
    ScrollMessage(app, c.bar, c.code, c.thumb);
    EXPECT_EQ(V().scrollColumn, c.column) << c.bar << " " << c.code;
    EXPECT_EQ(V().scrollRow, c.row) << c.bar << " " << c.code;
    EXPECT_TRUE(Sound());
  }
  // The cursor stays on its cell; it is out of the window now, so is its caret.
  EXPECT_EQ(D().cursorColumn, 1);
  EXPECT_EQ(D().cursorRow, 1);
  EXPECT_FALSE(hostLog.caret);
  EXPECT_EQ(hostLog.bars[1], std::make_pair(true, 100));
}

TEST_F(EditorTest, ANarrowWindowHasNoVisibleColumnsAndAGridOneCellWide) {
  hostLog.clientWidth = 5;
  ASSERT_TRUE(OpenShape(R"x(T"a;")x"));
  EXPECT_EQ(V().visibleColumns, 0);
  EXPECT_EQ(V().gridWidth, 1);
  Run(SCMD_RIGHT);
  Run(SCMD_DOWN);
  EXPECT_TRUE(Sound());
}
