// Refinements: opening the one under the cursor, going back to the enclosing one with the
// refinement left in the middle of the window, the top level, the title in the information
// bar, and the right click that goes back.
#include "struct/tests/support/editor_fixture.h"

#include "struct/editor/input.h"

namespace {

const char kNested[] = R"x(T"a;" A"outer\nrefinement"{T"b;" A"inner"{T"c;"}} T"d;")x";

std::string Field4(EditorTest& t) { return t.hostLog.fields[4]; }

}  // namespace

TEST_F(EditorTest, RefinementsOpenAndCloseWithTheirTitle) {
  ASSERT_TRUE(OpenShape(kNested));
  EXPECT_EQ(Field4(*this), "Dokumenttitel");  // the top level shows the document's title
  StructElement* outer = At("1");
  Cursor(outer->column + 2, outer->row + 2);
  Run(SCMD_OPEN_REFINEMENT);
  ASSERT_EQ(V().displayed.addr, outer->child.addr);
  EXPECT_EQ(Field4(*this), "outer refinement");  // line feeds become blanks
  EXPECT_EQ(D().cursorColumn, 1);
  EXPECT_EQ(D().cursorRow, 1);
  StructElement* inner = At("1");
  Cursor(inner->column + 2, inner->row + 2);
  Run(SCMD_OPEN_REFINEMENT);
  ASSERT_EQ(V().displayed.addr, inner->child.addr);
  EXPECT_EQ(Field4(*this), "inner");
  Run(SCMD_ENCLOSING_REFINEMENT);
  ASSERT_EQ(V().displayed.addr, outer->child.addr);
  EXPECT_EQ(D().current.addr, inner);  // the cursor is on the refinement just left
  Run(SCMD_TOP_LEVEL);
  EXPECT_EQ(V().displayed.addr, D().root()->child.addr);
  EXPECT_EQ(Field4(*this), "Dokumenttitel");
  // At the top level there is nothing enclosing.
  Run(SCMD_ENCLOSING_REFINEMENT);
  EXPECT_EQ(V().displayed.addr, D().root()->child.addr);
}

// On any other element the command opens nothing and says so; on a refinement it says nothing.
TEST_F(EditorTest, OpeningSomethingElseThanARefinementSaysSo) {
  ASSERT_TRUE(OpenShape(R"x(T"a;" K"note" L"while (x)"{T"b;"} A"r"{T"c;"})x"));
  for (const char* path : {"0", "1", "2", "2.0"}) {
    SCOPED_TRACE(path);
    hostLog.messages.clear();
    StructElement* e = At(path);
    Cursor(e->column + 1, e->row + 1);
    ASSERT_EQ(D().current.addr, e);
    EXPECT_EQ(Run(SCMD_OPEN_REFINEMENT), 1);
    EXPECT_EQ(V().displayed.addr, D().root()->child.addr);
    EXPECT_EQ(hostLog.messages, std::vector<std::string>{"Text 108 "});
  }
  hostLog.messages.clear();
  StructElement* r = At("3");
  Cursor(r->column + 2, r->row + 2);
  Run(SCMD_OPEN_REFINEMENT);
  EXPECT_EQ(V().displayed.addr, r->child.addr);
  EXPECT_TRUE(hostLog.messages.empty());
}

TEST_F(EditorTest, ChangingTheDisplayedListEndsSelectionsAndResetsTheScrollPosition) {
  hostLog.clientHeight = 4 * 16;
  hostLog.settings["views"] = "no";  // no centring: the position stays where it was put
  ReadSettings(app);
  std::string shape = R"x(A"r"{T"x;"})x";
  for (int i = 0; i < 20; ++i) shape += " T\"line " + std::to_string(i) + "\"";
  ASSERT_TRUE(OpenShape(shape));
  Cursor(1, 30);
  ASSERT_GT(V().scrollRow, 0);
  Run(SCMD_SELECT_STRUCTURE);
  ASSERT_TRUE(D().structure.active);
  Cursor(2, 2);
  Run(SCMD_OPEN_REFINEMENT);
  EXPECT_FALSE(D().structure.active);
  EXPECT_EQ(V().scrollRow, 0);
  // Back: the refinement left is shown in the middle of the window (here: the top rows).
  Run(SCMD_ENCLOSING_REFINEMENT);
  EXPECT_EQ(D().current.addr, At("0"));
}

TEST_F(EditorTest, ARightClickWithoutTheLeftButtonGoesBack) {
  ASSERT_TRUE(OpenShape(kNested));
  StructElement* outer = At("1");
  Cursor(outer->column + 2, outer->row + 2);
  Run(SCMD_OPEN_REFINEMENT);
  RightButtonDown(app, X(1), Y(1), false);
  RightButtonUp(app);
  EXPECT_EQ(V().displayed.addr, D().root()->child.addr);
  EXPECT_TRUE(Sound());
  // At the top level nothing changes.
  RightButtonDown(app, X(1), Y(1), false);
  RightButtonUp(app);
  EXPECT_EQ(V().displayed.addr, D().root()->child.addr);
}

TEST_F(EditorTest, ARefinementMadeByTheLayoutJoinsTheTable) {
  // Ten nested loops at width 40: the innermost part moves into a refinement of its own.
  hostLog.settings["Width"] = "40";
  hostLog.settings["views"] = "no";
  ReadSettings(app);
  std::string shape, close;
  for (int i = 0; i < 20; ++i) {
    shape += "L\"while (x)\"{";
    close += "}";
  }
  ASSERT_TRUE(OpenShape(shape + "T\"body;\"" + close));
  EXPECT_GT(app.active->refinements.count, 1);
  EXPECT_TRUE(Sound());  // the table holds every refinement of the tree
}
