// Minimum widths, the fitting and boxes of every kind, branch-pair splits, automatic
// refinements, stretching, the displayed layout's scroll rules, text areas and ElementAt.
#include <cstring>

#include "struct/tests/support/view_fixture.h"

namespace {

std::string Chars(int n, char c = 'x') { return std::string(static_cast<size_t>(n), c); }
std::string Q(const std::string& s) { return QuoteText(s.data(), s.size()); }

struct Box {
  int column, row, width, height;
  bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Box& b) {
  return o << "{" << b.column << "," << b.row << " " << b.width << "x" << b.height << "}";
}
Box BoxOf(const StructElement* e) { return {e->column, e->row, e->width, e->height}; }

class GeometryTest : public ViewTest {};

TEST_F(GeometryTest, MinimumWidthsByKind) {
  const std::string ten = Q(Chars(7));  // a text of 7 bytes needs 10 cells
  struct Case {
    const char* what;
    std::string shape;
    int minimum;
  } cases[] = {
      {"a text of three characters", "T\"abc\"", 6},
      {"an if whose branches need 10 each", "I\"if (a)\"{V{T" + ten + "} T" + ten + "}", 19},
      {"a switch with the same branches", "C\"switch (a)\"{V{T" + ten + "} T" + ten + "}", 21},
      {"a loop adds its bar", "L\"for ()\"{T" + ten + "}", 12},
      {"a long loop head counts", "L" + Q(Chars(20)) + "{T\"x\"}", 25},
      {"a block, a do-while", "F\"\"{U\"while ();\"{T" + ten + "}}", 16},
      {"#ifdef branches get at least 7", "#\"#ifdef A\"{V{T\"a\"} T\"b\"}", 13},
      {"a refinement is not widened by its list", "A\"t\"{T" + Q(Chars(50)) + "}", 6},
      {"the widest element of the list", "T\"a\" T" + Q(Chars(30)) + " T\"b\"", 33},
      {"nesting adds up and stops at 255", "L" + Q(Chars(252)) + "{T\"x\"}", 255},
  };
  for (const Case& c : cases) {
    Build(c.shape);
    MinimumWidths(root->child.addr);
    EXPECT_EQ(root->child.addr->minimumWidth, c.minimum) << c.what;
  }
}

TEST_F(GeometryTest, IntegerSquareRoot) {
  struct Case {
    uint16_t a;
    int root;
  } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {8, 3}, {9, 3}, {15, 4}, {60, 8},
               {100, 10}, {32766, 181}, {65535, 256}};
  for (const Case& c : cases) EXPECT_EQ(IntegerSqrt(c.a), c.root) << c.a;
  // It ends for every 16-bit value, within one of the real root.
  for (uint32_t a = 3; a <= 65535; ++a) {
    int r = IntegerSqrt(static_cast<uint16_t>(a));
    ASSERT_LE(std::abs(static_cast<long>(r) * r - static_cast<long>(a)), 2L * r + 1) << a;
  }
}

TEST_F(GeometryTest, BoxesOfEveryKind) {
  shared.settings.views = false;
  shared.settings.width = 40;
  // One element of every kind after a first text; its box and its child list's box.
  struct Case {
    const char* what;
    std::string shape;
    Box element, child;
  } cases[] = {
      {"text", "T\"a;\\nb;\"", {0, 2, 40, 4}, {}},
      {"comment", "K\"note\"", {0, 2, 40, 4}, {}},
      {"refinement", "A\"part\"{T\"x\"}", {0, 2, 40, 4}, {}},
      {"block", "F\"\"{T\"x\"}", {0, 2, 40, 6}, {2, 4, 38, 3}},
      {"loop", "L\"while (a)\"{T\"x\"}", {0, 2, 40, 5}, {2, 4, 38, 3}},
      {"do-while: body on top", "U\"while (a);\"{T\"x\"}", {0, 2, 40, 5}, {2, 2, 38, 3}},
      {"if", "I\"if (a)\"{V{T\"x\"} T\"y\"}", {0, 2, 40, 5}, {0, 4, 40, 3}},
      {"switch", "C\"switch (a)\"{V{F\"case 1:\"{T\"x\"}} T\"y\"}", {0, 2, 40, 8}, {2, 4, 38, 6}},
      {"#ifdef", "#\"#ifdef A\"{V{T\"x\"} T\"y\"}", {0, 2, 40, 5}, {0, 4, 40, 3}},
  };
  for (const Case& c : cases) {
    Build("T\"first;\" " + c.shape);
    ASSERT_EQ(Layout(), kLayoutDone) << c.what;
    StructElement* e = At("1");
    EXPECT_EQ(BoxOf(e), c.element) << c.what;
    if (e->child.addr && e->kind != kKindRefinement) {
      EXPECT_EQ(BoxOf(e->child.addr), c.child) << c.what;
    }
    EXPECT_EQ(view.totalHeight, 2 + c.element.height) << c.what;
  }
}

TEST_F(GeometryTest, TextAreaOfEveryKind) {
  shared.settings.views = false;
  shared.settings.width = 40;
  Build("T\"a;\\nb;\" K\"note\" A\"part\"{T\"x\"} L\"while (a)\"{T\"x\"} U\"while (a);\"{T\"x\" T\"y\"} "
        "I\"if (a)\"{V{T\"x\"} T\"y\"}");
  ASSERT_EQ(Layout(), kLayoutDone);
  struct Case {
    const char* path;
    CellRect area;
  } cases[] = {
      {"0", {1, 1, 38, 2}},   // text: below the top border, its two rows
      {"1", {1, 5, 38, 1}},   // comment: below the bar
      {"2", {1, 8, 38, 1}},   // refinement: below the bar
      {"3", {1, 10, 38, 1}},  // loop: its head, up to the body
      {"4", {1, 18, 38, 1}},  // do-while: below its body of two texts
      {"5", {1, 20, 38, 1}},  // if: its condition, up to the branches
  };
  for (const Case& c : cases) {
    CellRect a = TextArea(At(c.path));
    EXPECT_EQ(a.column, c.area.column) << c.path;
    EXPECT_EQ(a.row, c.area.row) << c.path;
    EXPECT_EQ(a.width, c.area.width) << c.path;
    EXPECT_EQ(a.height, c.area.height) << c.path;
  }
}

TEST_F(GeometryTest, BranchSplitTable) {
  shared.settings.views = false;
  // Left and right branch widths of an if at the top level (the pair gets the full width).
  struct Case {
    const char* what;
    int width, leftText, rightText;
    int left, right;
  } cases[] = {
      // e = A - Lm - Rm
      {"e = 5: both get 3 more", 40, 17, 12, 23, 18},
      {"e = 0: the left its minimum", 40, 17, 17, 20, 21},
      {"e = 20", 40, 7, 7, 21, 20},
      // Not even the minimum widths fit: natural widths 6, volumes 60 each: half of the rest.
      {"e < 0, equal volumes", 40, 30, 30, 20, 21},
  };
  for (const Case& c : cases) {
    shared.settings.width = c.width;
    Build("I\"if (a)\"{V{T" + Q(Chars(c.leftText)) + "} T" + Q(Chars(c.rightText)) + "}");
    ASSERT_EQ(Layout(), kLayoutDone) << c.what;
    StructElement* v = At("0.0");
    EXPECT_EQ(v->child.addr->width, c.left) << c.what;
    EXPECT_EQ(v->next.addr->width, c.right) << c.what;
    EXPECT_EQ(v->next.addr->column, c.width - c.right) << c.what;
  }
}

TEST_F(GeometryTest, StretchEqualisesBranches) {
  shared.settings.views = false;
  shared.settings.width = 60;
  // The then branch is 5 rows high, the else branch 9: the then branch's two elements get the
  // 4 missing rows, 2 each.
  Build("I\"if (a)\"{V{T\"a\" T\"b\"} T\"c\" T\"d\" T\"e\" T\"f\"} T\"after\"");
  ASSERT_EQ(Layout(), kLayoutDone);
  StructElement* v = At("0.0");
  EXPECT_EQ(BoxOf(v->child.addr), (Box{0, 2, 31, 5}));
  EXPECT_EQ(BoxOf(v->child.addr->next.addr), (Box{0, 6, 31, 5}));
  EXPECT_EQ(v->height, 9);
  EXPECT_EQ(v->textLength, 0);
  EXPECT_EQ(v->rowCount, 0);
  EXPECT_EQ(At("1")->row, 10);
  // Three missing rows for two elements: one each, the remainder to the last.
  Build("I\"if (a)\"{V{T\"a\" T\"b\"} T\"c\" T\"d\" K\"e\"}");
  ASSERT_EQ(Layout(), kLayoutDone);
  v = At("0.0");
  EXPECT_EQ(BoxOf(v->child.addr), (Box{0, 2, 31, 4}));
  EXPECT_EQ(BoxOf(v->child.addr->next.addr), (Box{0, 5, 31, 5}));
}

TEST_F(GeometryTest, StretchMovesNestedStructures) {
  shared.settings.views = false;
  shared.settings.width = 80;
  // The short then branch holds a loop: the loop and its body move and grow together.
  Build("I\"if (a)\"{V{T\"a\" L\"for ()\"{T\"x\"}} T\"c\" T\"d\" T\"e\" T\"f\" T\"g\"}");
  ASSERT_EQ(Layout(), kLayoutDone);  // the fixture checks every box against its owner
  StructElement* loop = At("0.0.1");
  EXPECT_EQ(loop->row + loop->height, At("0.0")->row + At("0.0")->height);
}

TEST_F(GeometryTest, TooDeepForTheWidthMakesARefinement) {
  shared.settings.views = false;
  shared.settings.width = 40;
  std::string shape = "T\"x\"";
  for (int i = 0; i < 20; ++i) shape = "L\"for ()\"{" + shape + "}";
  Build(shape);
  ASSERT_EQ(Layout(), kLayoutAgain);
  // The loop at depth 17 would get 6 cells: it moved into a refinement in the body above it.
  StructElement* e = At("0");
  for (int depth = 0; depth < 17; ++depth) {
    ASSERT_EQ(e->kind, kKindLoop) << depth;
    e = e->child.addr;
  }
  EXPECT_EQ(e->kind, kKindRefinement);
  EXPECT_EQ(e->child.addr->kind, kKindLoop);
  EXPECT_EQ(e->width, 6);
  // Laid out again, nothing more is made.
  EXPECT_EQ(Layout(), kLayoutDone);
}

TEST_F(GeometryTest, TooDeepInTheRightBranchRefinesTheBranch) {
  // At width 12 the else branch gets 7 cells, too few for a switch: the whole else branch
  // moves into a refinement.
  Build("I\"if (a)\"{V{T\"x\"} C\"switch (b)\"{V{T\"x\"} T\"y\"} T\"z\"}");
  int height = 0;
  ASSERT_EQ(LayoutForPrint(view, root->child.addr, 12, &height), kLayoutAgain);
  EXPECT_TRUE(LayoutSound(root->child.addr, 12));
  StructElement* right = At("0.0")->next.addr;
  EXPECT_EQ(right->kind, kKindRefinement);
  EXPECT_EQ(right->next.addr, nullptr);
  EXPECT_EQ(right->width, 7);
  EXPECT_EQ(TreeShape(right->child.addr), "C\"switch (b)\"{V{T\"x\"} T\"y\"} T\"z\"");
}

TEST_F(GeometryTest, LoneRefinementTooNarrowIsNotRefinedAgain) {
  // At width 11 the #else branch gets 6 cells; a refinement there wants 7. Refining it once more
  // would give the same refinement again, for ever: it is laid out in the 6 cells instead.
  Build("#\"#if X\"{V{T\"bb\"} A{T\"x\"}}");
  int height = 0;
  ASSERT_EQ(LayoutForPrint(view, root->child.addr, 11, &height), kLayoutDone);
  EXPECT_TRUE(LayoutSound(root->child.addr, 11));
  StructElement* right = At("0.0")->next.addr;
  EXPECT_EQ(right->kind, kKindRefinement);
  EXPECT_EQ(right->width, 6);
  EXPECT_EQ(TreeShape(root->child.addr), "#\"#if X\"{V{T\"bb\"} A{T\"x\"}}");
}

TEST_F(GeometryTest, ListTooNarrowForItsKindsFails) {
  // A switch needs 13 cells; the list itself cannot be moved into a refinement.
  Build("C\"switch (a)\"{V{T\"x\"} T\"y\"}");
  int height = 0;
  EXPECT_EQ(LayoutForPrint(view, root->child.addr, 12, &height), kLayoutError);
  EXPECT_EQ(TreeShape(root->child.addr), "C\"switch (a)\"{V{T\"x\"} T\"y\"}");
}

TEST_F(GeometryTest, RowIndexThatCannotBeMadeEndsTheLayout) {
  // More rows than a row index block can hold: the layout ends with an error, the element keeps
  // its old rows, and no deficit is left in the tree (the fixture's checker would see it as a
  // text of the V).
  shared.settings.views = false;
  Build("I\"if (a)\"{V{T\"x\"} T\"y\" T\"z\"} T\"b\"");
  ASSERT_EQ(Layout(), kLayoutDone);
  std::string many(30000, '\n');
  ASSERT_TRUE(SetElementText(At("1"), many.data(), static_cast<uint32_t>(many.size())));
  At("1")->width = 0;
  At("0")->width = 0;
  EXPECT_EQ(Layout(), kLayoutError);
  EXPECT_EQ(At("0.0")->textLength, 0);
  EXPECT_EQ(At("0.0")->rowCount, 0);
  EXPECT_EQ(At("1")->rowCount, 1);  // the old row index stays
}

TEST_F(GeometryTest, RowBudgetMovesTheRestIntoARefinement) {
  shared.settings.views = false;
  std::string shape;
  for (int i = 0; i < 20000; ++i) shape += "T\"x;\" ";
  Build(shape);
  ASSERT_EQ(Layout(), kLayoutAgain);
  // Element 16381 would leave no room for a next element below the budget.
  StructElement* last = root->child.addr;
  int n = 0;
  while (last->next.addr) {
    last = last->next.addr;
    ++n;
  }
  EXPECT_EQ(n, 16381);
  EXPECT_EQ(last->kind, kKindRefinement);
  EXPECT_EQ(last->row, 32762);
  EXPECT_EQ(view.totalHeight, 32766);
  int inside = 0;
  for (StructElement* e = last->child.addr; e; e = e->next.addr) ++inside;
  EXPECT_EQ(inside, 20000 - 16381);
}

TEST_F(GeometryTest, RefinementsExtendTheRefinementTable) {
  int added = 0;
  ModelHooks hooks{&added, nullptr, [](void* n, StructElement*) { ++*static_cast<int*>(n); },
                   nullptr};
  view.hooks = &hooks;
  shared.settings.views = false;
  shared.settings.width = 40;
  std::string shape = "T\"x\"";
  for (int i = 0; i < 20; ++i) shape = "L\"for ()\"{" + shape + "}";
  Build(shape);
  ASSERT_EQ(Layout(), kLayoutAgain);
  EXPECT_EQ(added, 1);
}

TEST_F(GeometryTest, WrapsOnlyWhenTheWidthChanges) {
  shared.settings.views = false;
  Build("T\"a = b;\" T\"c = d;\"");
  // Texts drawn before carry colours; those are renewed with every wrap while colouring is on.
  for (StructElement* e = root->child.addr; e; e = e->next.addr)
    e->classes = static_cast<uint8_t*>(XMALLOC(e->textLength));
  ASSERT_EQ(Layout(), kLayoutDone);
  EXPECT_EQ(windowLog.coloured, 2);
  ASSERT_EQ(Layout(), kLayoutDone);
  EXPECT_EQ(windowLog.coloured, 2);
  shared.settings.width = 60;
  shared.settings.syntaxColouring = false;
  ASSERT_EQ(Layout(), kLayoutDone);
  EXPECT_EQ(windowLog.coloured, 2);
  EXPECT_EQ(At("0")->width, 60);
}

TEST_F(GeometryTest, RowsAreRebuiltAfterTheTextWasSplit) {
  shared.settings.views = false;
  Build("T\"first row;\\nsecond row;\\nthird row;\"");
  ASSERT_EQ(Layout(), kLayoutDone);
  StructElement* e = At("0");
  ASSERT_EQ(e->rowCount, 3);
  // Split in the middle of the second row: e keeps two rows, the second one too long.
  StructElement* rest = CreateElement(kKindText);
  ASSERT_TRUE(SplitText(rest, e, 1, 3));
  LinkList(rest, root, e, nullptr);
  EXPECT_EQ(Layout(), kLayoutDone);  // the fixture checks every row index against its text
  EXPECT_EQ(e->rowCount, 2);
  EXPECT_EQ(e->textLength, 14);
  EXPECT_EQ(rest->rowCount, 2);
}

TEST_F(GeometryTest, UnknownKindEndsTheLayout) {
  Build("T\"a\" R\"x\" T\"b\"");
  EXPECT_EQ(Layout(), kLayoutError);
}

TEST_F(GeometryTest, CompactLayoutIsCentredAndMarksCommand58) {
  shared.settings.views = true;
  Build("T\"a = b;\"");
  ASSERT_EQ(Layout(50, 20), kLayoutDone);
  EXPECT_EQ(view.totalWidth, 9);  // the text's minimum
  EXPECT_EQ(view.totalHeight, 3);
  EXPECT_EQ(view.scrollColumn, (9 - 51) / 2);
  EXPECT_EQ(view.scrollRow, (3 - 21) / 2);
  ASSERT_FALSE(windowLog.checks.empty());
  EXPECT_EQ(windowLog.checks.back(), std::make_pair(kCommandCompactLayout, true));
  ASSERT_EQ(windowLog.bars.size(), 2u);
  EXPECT_FALSE(windowLog.bars[0].shown);
  EXPECT_FALSE(windowLog.bars[1].shown);
}

// A scroll bar's thumb takes the window's part of the bar: page / (100 + page) is the page's
// share of the structogram, within a hundredth; a thumb is never empty.
TEST_F(GeometryTest, ScrollBarThumbsShowTheWindowsPart) {
  std::string shape;
  for (int i = 0; i < 30; ++i) shape += "T" + Q(Chars(60)) + " ";
  Build(shape);
  for (int rows : {2, 10, 20, 40, 60}) {
    windowLog.bars.clear();
    ASSERT_EQ(Layout(40, rows), kLayoutDone);
    ASSERT_EQ(windowLog.bars.size(), 2u);
    for (const auto& b : windowLog.bars) {
      const int total = b.bar ? view.totalHeight : view.totalWidth;
      const int page = b.bar ? view.pageRows : view.pageColumns;
      ASSERT_TRUE(b.shown) << rows;
      EXPECT_GE(b.page, 1);
      EXPECT_NEAR(double(b.page) / (100 + b.page), double(page) / total, 0.01)
          << "bar " << b.bar << ", " << rows << " rows: page " << b.page;
    }
  }
}

TEST_F(GeometryTest, ScrollPositionsArePulledBackIntoTheStructogram) {
  shared.settings.views = true;
  std::string shape;
  for (int i = 0; i < 30; ++i) shape += "T" + Q(Chars(60)) + " ";
  Build(shape);
  view.scrollColumn = 500;
  view.scrollRow = 500;
  ASSERT_EQ(Layout(40, 20), kLayoutDone);
  EXPECT_EQ(view.totalWidth, 63);
  EXPECT_EQ(view.totalHeight, 61);
  EXPECT_EQ(view.scrollColumn, 63 - 41);
  EXPECT_EQ(view.scrollRow, 61 - 21);
  EXPECT_TRUE(windowLog.bars[0].shown);
  EXPECT_EQ(windowLog.bars[1].percent, 40 * 100 / (61 - 20));
  // A negative (centred) position that would hide the end becomes 0.
  view.scrollColumn = -3;
  view.scrollRow = -3;
  ASSERT_EQ(Layout(40, 20), kLayoutDone);
  EXPECT_EQ(view.scrollColumn, 0);
  EXPECT_EQ(view.scrollRow, 0);
}

TEST_F(GeometryTest, FullLayoutFillsAShortWindow) {
  shared.settings.views = false;
  shared.settings.width = 40;
  Build("T\"a\" T\"b\"");  // 5 rows
  view.scrollRow = 4;
  view.scrollColumn = -2;
  ASSERT_EQ(Layout(50, 20), kLayoutDone);
  EXPECT_EQ(view.totalWidth, 40);
  EXPECT_EQ(view.totalHeight, 20);
  EXPECT_EQ(view.scrollRow, 0);
  EXPECT_EQ(view.scrollColumn, 0);
  EXPECT_EQ(windowLog.invalidatedAll, 1);
  // The 15 rows are shared out: 7 to the first text, 8 to the last.
  EXPECT_EQ(BoxOf(At("0")), (Box{0, 0, 40, 10}));
  EXPECT_EQ(BoxOf(At("1")), (Box{0, 9, 40, 11}));
  EXPECT_EQ(windowLog.checks.back(), std::make_pair(kCommandCompactLayout, false));
}

TEST_F(GeometryTest, LayoutForPrintUsesTheGivenWidth) {
  Build("T\"a = b;\" I\"if (a)\"{V{T\"x\"} T\"y\" T\"z\"}");
  int height = 0;
  ASSERT_EQ(LayoutForPrint(view, root->child.addr, 70, &height), kLayoutDone);
  EXPECT_EQ(height, 1 + 2 + 6);
  EXPECT_EQ(At("0")->width, 70);
  EXPECT_TRUE(LayoutSound(root->child.addr, 70));
}

TEST_F(GeometryTest, ElementAtTable) {
  shared.settings.views = false;
  shared.settings.width = 40;
  // Rows: T 0..2, I 2..8 (V at 4, branches 4..8), T 8..10.
  Build("T\"a;\" I\"if (a)\"{V{T\"x\" T\"y\"} T\"z\"} T\"b;\"");
  ASSERT_EQ(Layout(50, 1), kLayoutDone);
  ASSERT_EQ(view.totalHeight, 11);
  struct Case {
    const char* what;
    int column, row;
    const char* path;  // null: none
  } cases[] = {
      {"in a text", 5, 1, "0"},
      {"a shared border row belongs to the lower element", 5, 2, "1"},
      {"the condition", 5, 3, "1"},
      {"the then branch", 3, 5, "1.0.0"},
      {"the border between two then elements", 3, 6, "1.0.1"},
      {"the else branch", 30, 5, "1.1"},
      {"the branches' shared border column belongs to the right", 20, 5, "1.1"},
      {"left of the border column", 19, 5, "1.0.0"},
      {"the last element's bottom row", 5, 10, "2"},
      {"below the structogram: the last element", 5, 45, "2"},
      {"beyond the right edge: taken as width - 2", 45, 1, "0"},
      {"left of the structogram", -1, 1, nullptr},
      {"above it", 5, -1, nullptr},
  };
  for (const Case& c : cases) {
    StructElement* e = ElementAt(view, c.column, c.row);
    EXPECT_EQ(e, c.path ? At(c.path) : nullptr) << c.what;
  }
}

}  // namespace
