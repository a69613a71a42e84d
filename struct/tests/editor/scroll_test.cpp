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

std::vector<uint8_t> Grid(int g) {
  size_t n = static_cast<size_t>(g_view.gridWidth) * g_view.gridHeight;
  return std::vector<uint8_t>(g_view.grid[g], g_view.grid[g] + n);
}

}  // namespace

TEST_F(EditorTest, ShiftedGridsEqualAFullRasterisation) {
  g_log.clientWidth = 23 * 8 + 5;  // a partly visible last column and row
  g_log.clientHeight = 7 * 16 + 3;
  ASSERT_TRUE(OpenShape(Wide()));
  ASSERT_GT(g_view.totalWidth, 30);
  ASSERT_GT(g_view.totalHeight, 30);
  struct Move {
    int dx, dy;
  } moves[] = {{1, 0}, {0, 1}, {3, 2}, {-2, 0}, {0, -1}, {-1, -3}, {5, 5}, {0, 7}, {22, 0}, {-30, -9}};
  int column = 0, row = 0;
  for (const Move& m : moves) {
    const int oldColumn = column, oldRow = row;
    column = std::max(0, column + m.dx);
    row = std::max(0, row + m.dy);
    const int dx = column - oldColumn, dy = row - oldRow;
    size_t scrolls = g_log.scrolls.size();
    ScrollTo(column, row);
    ASSERT_TRUE(Sound());
    std::vector<uint8_t> glyphs = Grid(kGridGlyphs), classes = Grid(kGridClasses),
                         types = Grid(kGridTypes);
    // What the window shows is what the model grids hold.
    EXPECT_EQ(Grid(kGridShownGlyphs), glyphs);
    EXPECT_EQ(Grid(kGridShownClasses), classes);
    ClearModelGrids();
    RasteriseArea(g_view.scrollColumn, g_view.scrollRow, g_view.gridWidth, g_view.gridHeight);
    EXPECT_EQ(Grid(kGridGlyphs), glyphs) << dx << "," << dy;
    EXPECT_EQ(Grid(kGridClasses), classes) << dx << "," << dy;
    EXPECT_EQ(Grid(kGridTypes), types) << dx << "," << dy;
    // A move smaller than the grid moves the window's pixels; a larger one redraws it.
    bool small = std::abs(dx) < g_view.gridWidth && std::abs(dy) < g_view.gridHeight;
    if (dx || dy) {
      ASSERT_EQ(g_log.scrolls.size(), scrolls + (small ? 1 : 0));
      if (small) {
        EXPECT_EQ(g_log.scrolls.back(), std::make_pair(-dx * 8, -dy * 16));
      }
    }
  }
}

TEST_F(EditorTest, ScrollBarMessages) {
  g_log.clientWidth = 20 * 8;
  g_log.clientHeight = 6 * 16;
  ASSERT_TRUE(OpenShape(Wide()));
  const int lastRow = g_view.totalHeight - 6;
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
    ScrollMessage(c.bar, c.code, c.thumb);
    EXPECT_EQ(g_view.scrollColumn, c.column) << c.bar << " " << c.code;
    EXPECT_EQ(g_view.scrollRow, c.row) << c.bar << " " << c.code;
    EXPECT_TRUE(Sound());
  }
  // The cursor stays on its cell; it is out of the window now, so is its caret.
  EXPECT_EQ(g_editor.cursorColumn, 1);
  EXPECT_EQ(g_editor.cursorRow, 1);
  EXPECT_FALSE(g_log.caret);
  EXPECT_EQ(g_log.bars[1], std::make_pair(true, 100));
}

TEST_F(EditorTest, ANarrowWindowHasNoVisibleColumnsAndAGridOneCellWide) {
  g_log.clientWidth = 5;
  ASSERT_TRUE(OpenShape(R"x(T"a;")x"));
  EXPECT_EQ(g_view.visibleColumns, 0);
  EXPECT_EQ(g_view.gridWidth, 1);
  Run(SCMD_RIGHT);
  Run(SCMD_DOWN);
  EXPECT_TRUE(Sound());
}
