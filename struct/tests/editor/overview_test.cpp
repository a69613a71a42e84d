// The refinement overview's model: the tree over the refinement table, folding branches and
// levels, and the lines the overview shows.
#include "struct/tests/support/editor_fixture.h"

#include <vector>

#include "struct/editor/overview.h"
#include "struct/editor/refinement_table.h"

namespace {

std::vector<uint32_t> Listed(const RefinementTable& t) {
  std::vector<uint32_t> out(t.count);
  out.resize(ListedEntries(t, out.data(), out.size()));
  return out;
}

}  // namespace

TEST_F(EditorTest, TheOverviewTreeOfTheRefinementTable) {
  ASSERT_TRUE(OpenShape(
      R"x(A"int f(int a)\n"{T"x;" A"inner"{T"y;"}} T"z;" A"void g(void)"{T"w;"} A{T"v;"})x"));
  RefinementTable& t = D().refinements;
  ASSERT_EQ(t.count, 5);  // the root, f, inner, g, one without title
  ComputeTree(t);
  struct Expected {
    uint16_t depth, children, sequence;
    uint32_t lines;
  } expected[] = {{0, 3, 0, 0}, {1, 1, 0, 1}, {2, 0, 0, 1}, {1, 0, 1, 1}, {1, 0, 2, 0}};
  for (uint32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(t.entries[i].depth, expected[i].depth) << i;
    EXPECT_EQ(t.entries[i].childCount, expected[i].children) << i;
    EXPECT_EQ(t.entries[i].sequence, expected[i].sequence) << i;
    EXPECT_EQ(t.entries[i].treeLines, expected[i].lines) << i;
  }
  EXPECT_EQ(DeepestLevel(t), 2);
  // The lines: the root with the document's title, the titles up to their line feed, the
  // function names alone with the filter, a refinement without title with its number only.
  EXPECT_EQ(OverviewLine(t, 0, false, "Dokumenttitel"), "#1   Dokumenttitel");
  EXPECT_EQ(OverviewLine(t, 1, false, ""), "#2   int f(int a)");
  EXPECT_EQ(OverviewLine(t, 1, true, ""), "#2    f");
  EXPECT_EQ(OverviewLine(t, 2, true, ""), "#3   inner");  // no blank: the whole title
  EXPECT_EQ(OverviewLine(t, 3, true, ""), "#4    g");
  EXPECT_EQ(OverviewLine(t, 4, false, ""), "#5  ");
  // Folding removes exactly the descendants; unfolding shows them all unfolded.
  EXPECT_EQ(Listed(t), (std::vector<uint32_t>{0, 1, 2, 3, 4}));
  ToggleFold(t, 1);
  EXPECT_EQ(Listed(t), (std::vector<uint32_t>{0, 1, 3, 4}));
  ToggleFold(t, 3);  // no children: nothing to fold
  EXPECT_EQ(Listed(t), (std::vector<uint32_t>{0, 1, 3, 4}));
  ToggleFold(t, 1);
  EXPECT_EQ(Listed(t), (std::vector<uint32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(t.entries[2].flags & (kEntryFolded | kEntryHidden), 0);
  // Level 1: the root and the top-level refinements, those with children folded.
  ShowLevel(t, 1);
  EXPECT_EQ(Listed(t), (std::vector<uint32_t>{0, 1, 3, 4}));
  EXPECT_TRUE(t.entries[1].flags & kEntryFolded);
  EXPECT_FALSE(t.entries[0].flags & kEntryFolded);
  ShowLevel(t, kOverviewLevels);
  EXPECT_EQ(Listed(t), (std::vector<uint32_t>{0, 1, 2, 3, 4}));
}

TEST_F(EditorTest, WithoutRefinementsTheOverviewHasTheDocumentsLineAlone) {
  ASSERT_TRUE(OpenShape(R"x(T"x;")x"));
  RefinementTable& t = D().refinements;
  ASSERT_EQ(t.count, 1);
  ComputeTree(t);
  EXPECT_EQ(Listed(t), std::vector<uint32_t>{0});
  EXPECT_EQ(OverviewLine(t, 0, true, "Dokumenttitel"), "#1   Dokumenttitel");
}
