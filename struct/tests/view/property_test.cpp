// Properties over many generated trees, widths and windows: every layout satisfies the layout
// invariants (boxes inside their owners, siblings meeting on one border row, both branches of
// every pair ending on one row, nothing beyond the row budget), the tree stays sound, ElementAt
// of a cell in an element's text area gives that element, and rasterising never leaves a cell
// of the grid undefined.
#include <random>

#include "struct/view/raster.h"
#include "struct/tests/support/view_fixture.h"

namespace {

// All random choices come from one generator seeded once, so a seed printed by a failed assertion
// rebuilds the same tree. The order and number of draws are part of that: an added or removed call
// to below changes everything drawn after it, including the sizes and scroll positions the tests
// draw from the same object.
class Generator {
 public:
  explicit Generator(uint32_t seed) : rng_(seed) {}

  // Gives 0 to n - 1. n must be positive, since zero would divide by zero.
  int below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }

  // With empty set, one text in four has no characters. Any other text has at least one word
  // followed by a separator, so at least two characters.
  std::string text(bool empty) {
    if (empty && below(4) == 0) return "";
    static const char alphabet[] = "abcdefgh  ;;(),=\n";
    std::string t;
    // The inner draw picks the range: one text in six has 1 to 30 words, the others 1 to 6.
    int words = 1 + below(below(6) == 0 ? 30 : 6);
    for (int i = 0; i < words; ++i) {
      // One word in ten may reach 70 characters, which can exceed the narrowest widths the tests
      // use.
      int n = 1 + below(below(10) == 0 ? 70 : 8);
      // sizeof counts the terminating zero, so the 1 taken off keeps it out of the texts.
      for (int k = 0; k < n; ++k) t += alphabet[below(sizeof alphabet - 1)];
      t += below(5) == 0 ? '\n' : ' ';
    }
    return t;
  }

  // Sets just the link to the parent; the caller links siblings and the parent's child.
  StructElement* element(char kind, const std::string& t, StructElement* parent) {
    StructElement* e = CreateElement(kind);
    EXPECT_NE(e, nullptr);
    EXPECT_TRUE(SetElementText(e, t.data(), static_cast<uint32_t>(t.size())));
    SetLink(e->parent, parent);
    return e;
  }

  // A list of 1 to n elements under parent.
  StructElement* list(StructElement* parent, int depth) {
    // Lists below depth 3 have at most two elements, which limits the growth of the tree.
    int n = 1 + below(depth > 3 ? 2 : 4);
    StructElement* first = nullptr;
    StructElement* last = nullptr;
    for (int i = 0; i < n; ++i) {
      StructElement* e = one(parent, depth);
      SetLink(e->previous, last);
      if (last) SetLink(last->next, e);
      else first = e;
      last = e;
    }
    return first;
  }

  // Recursion ends at depth 5, where only T is made and T gets no children.
  StructElement* one(StructElement* parent, int depth) {
    // T stands three times, so it is drawn 3 times in 11.
    static const char kinds[] = "TTTKAFLUI#C";
    char kind = depth >= 5 ? 'T' : kinds[below(sizeof kinds - 1)];
    StructElement* e = element(kind, kind == 'T' || kind == 'K' ? text(true) : text(false), parent);
    switch (kind) {
      case 'A': case 'F': case 'L': case 'U':
        SetLink(e->child, list(e, depth + 1));
        break;
      case 'I': case '#': case 'C': {
        // The V carries no text. Its children are the left branch, while the right branch follows
        // it as its siblings under e.
        StructElement* v = element('V', "", e);
        SetLink(e->child, v);
        SetLink(v->child, list(v, depth + 1));
        StructElement* right = list(e, depth + 1);
        SetLink(v->next, right);
        // list leaves the first element without a predecessor, so the link back to V is added
        // here.
        SetLink(right->previous, v);
        break;
      }
      default:
        break;
    }
    return e;
  }

 private:
  std::mt19937 rng_;
};

class PropertyTest : public ViewTest {};

// The elements of the displayed list and below it (not inside refinements), with V's.
void Collect(StructElement* list, std::vector<StructElement*>& out) {
  for (StructElement* e = list; e; e = e->next.addr) {
    out.push_back(e);
    if (e->kind != kKindRefinement && e->child.addr) Collect(e->child.addr, out);
  }
}

TEST_F(PropertyTest, LayoutInvariantsOverGeneratedTrees) {
  int laidOut = 0, refined = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    Generator gen(seed);
    DeleteList(root->child.addr, nullptr);
    SetLink(root->child, gen.list(root, 0));
    SetLink(view.displayed, root->child.addr);
    ASSERT_TRUE(TreeAndPoolsSound(root)) << seed;
    shared.settings.views = gen.below(2) == 0;
    // Widths run from 40 to 255.
    shared.settings.width = 40 + gen.below(216);
    shared.settings.lineNumbers = gen.below(2) == 0;
    const int columns = 1 + gen.below(300), rows = 1 + gen.below(80);
    // Both offsets start between -10 and 39, so negative scroll positions occur too.
    view.scrollColumn = gen.below(50) - 10;
    view.scrollRow = gen.below(50) - 10;
    // Refinements made on the way are laid out again, as the editor does when it opens one.
    int rc = Layout(columns, rows);
    ASSERT_TRUE(rc == kLayoutDone || rc == kLayoutAgain) << "seed " << seed << " rc " << rc;
    ASSERT_TRUE(TreeAndPoolsSound(root)) << seed;
    ++laidOut;
    if (rc == kLayoutAgain) ++refined;
    ASSERT_LE(view.totalWidth, shared.settings.width) << seed;
    ASSERT_LE(view.totalHeight, kRowBudget) << seed;

    std::vector<StructElement*> all;
    Collect(view.displayed.addr, all);
    for (StructElement* e : all) {
      if (e->kind == kKindBranchPair) continue;
      CellRect a = TextArea(e);
      // An area without cells is skipped, because below must not be given zero.
      for (int k = 0; k < 3 && a.width > 0 && a.height > 0; ++k) {
        int c = a.column + gen.below(a.width), r = a.row + gen.below(a.height);
        ASSERT_EQ(ElementAt(view, c, r), e) << "seed " << seed << " cell " << c << "," << r << " kind "
                                      << e->kind << " " << TreeShape(view.displayed.addr);
      }
    }

    // Cleared first, so that cell types from the previous seed cannot hide a cell that is not
    // drawn.
    ClearModelGrids(view);
    RasteriseArea(view, view.scrollColumn, view.scrollRow, view.gridWidth, view.gridHeight);
    for (int r = 0; r < view.gridHeight; ++r)
      for (int c = 0; c < view.gridWidth; ++c) {
        // GridAt counts from the grid's own corner, whereas RasteriseArea above takes structogram
        // cells, hence the scroll offsets there.
        uint8_t t = GridAt(view, kGridTypes, c, r);
        ASSERT_TRUE(t == kCellText || t == kCellLine || t == kCellRefinementBar ||
                    t == kCellCommentBar || t == kCellOutside) << seed;
        ASSERT_EQ(GridAt(view, kGridShownGlyphs, c, r), GridAt(view, kGridGlyphs, c, r));
      }
  }
  EXPECT_EQ(laidOut, 300);
  EXPECT_GT(refined, 0);  // the generator does reach the automatic refinements
}

TEST_F(PropertyTest, RelayoutAtAnotherWidthGivesTheRowsOfAFreshWrap) {
  for (uint32_t seed = 500; seed < 650; ++seed) {
    Generator gen(seed);
    DeleteList(root->child.addr, nullptr);
    SetLink(root->child, gen.list(root, 0));
    SetLink(view.displayed, root->child.addr);
    shared.settings.views = false;
    // The same tree is laid out at three widths, so the later rounds begin with rows wrapped for
    // another width.
    for (int round = 0; round < 3; ++round) {
      shared.settings.width = 40 + gen.below(216);
      int rc = Layout(100, 1);
      ASSERT_TRUE(rc == kLayoutDone || rc == kLayoutAgain) << seed;
      std::vector<StructElement*> all;
      Collect(view.displayed.addr, all);
      for (StructElement* e : all) {
        if (!e->textLength) continue;
        // Copied because WrapText puts its result into the same row index.
        std::vector<RowEntry> kept(e->rowIndex, e->rowIndex + e->rowCount);
        ASSERT_GT(WrapText(shared, e, e->width - 3, 1, false, 0), 0);
        ASSERT_EQ(e->rowCount, static_cast<int>(kept.size())) << seed;
        // The counts were compared first, so r stays inside both row lists.
        for (size_t r = 0; r < kept.size(); ++r)
          ASSERT_TRUE(kept[r].offset == e->rowIndex[r].offset &&
                      kept[r].length == e->rowIndex[r].length) << seed << " row " << r;
      }
    }
  }
}

TEST_F(PropertyTest, PrintLayoutInvariantsAtAnyWidth) {
  for (uint32_t seed = 1000; seed < 1200; ++seed) {
    Generator gen(seed);
    DeleteList(root->child.addr, nullptr);
    SetLink(root->child, gen.list(root, 0));
    SetLink(view.displayed, root->child.addr);
    // Print widths run from 12 to 255, so they also cover ones narrower than the 40 cells used
    // above.
    const int width = 12 + gen.below(244);
    int height = 0;
    int rc = LayoutForPrint(view, root->child.addr, width, &height);
    ASSERT_TRUE(rc == kLayoutDone || rc == kLayoutAgain) << seed << " rc " << rc;
    ASSERT_TRUE(LayoutSound(root->child.addr, width)) << seed << " width " << width;
    ASSERT_TRUE(TreeAndPoolsSound(root)) << seed;
  }
}

}  // namespace
