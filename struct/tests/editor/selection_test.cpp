// Selections: the shift rule starting and extending a text selection or a structure selection,
// stream and column mode with their highlights, word and bracket selection, enlarging a
// structure selection (command 10) and extending it with the cursor.
#include "struct/tests/support/editor_fixture.h"

#include "struct/view/raster.h"

namespace {

// Shift held while a command runs, as the workbench forwards the shift key.
int Shifted(EditorTest& t, int command) {
  t.app.shift = true;
  int rc = t.Run(command);
  t.app.shift = false;
  return rc;
}

// The columns of a structogram row that show a class.
std::string Classes(EditorTest& t, int row, int from, int to) {
  std::string out;
  for (int c = from; c <= to; ++c) out += "0123456789abcdef"[t.ClassAt(c, row)];
  return out;
}

}  // namespace

TEST_F(EditorTest, ShiftArrowsSelectTextAndTheSelectionIsItsText) {
  ASSERT_TRUE(OpenShape(R"x(T"first line\nsecond line" T"x;")x"));
  Cursor(3, 1);  // on "r" of "first"
  for (int i = 0; i < 3; ++i) Shifted(*this, SCMD_RIGHT);
  ASSERT_TRUE(D().text.active);
  EXPECT_EQ(Selected(), "rst");
  // The selected cells show class 5, the cells around keep theirs.
  EXPECT_EQ(Classes(*this, 1, 2, 6), "05550");
  Shifted(*this, SCMD_DOWN);
  EXPECT_EQ(Selected(), "rst line\nsecon");
  Shifted(*this, SCMD_UP);
  EXPECT_EQ(Selected(), "rst");
  // Back on the anchor: no extent, the selection ends and its highlight goes.
  for (int i = 0; i < 3; ++i) Shifted(*this, SCMD_LEFT);
  EXPECT_FALSE(D().text.active);
  EXPECT_EQ(Classes(*this, 1, 1, 6), "000000");
  // On from there a new one starts: from the cursor to the cell before its anchor.
  Shifted(*this, SCMD_LEFT);
  Shifted(*this, SCMD_LEFT);
  EXPECT_EQ(Selected(), "fi");
  EXPECT_EQ(Classes(*this, 1, 1, 3), "550");
}

TEST_F(EditorTest, AMoveWithoutShiftEndsTheSelection) {
  ASSERT_TRUE(OpenShape(R"x(T"first line" T"x;")x"));
  Cursor(1, 1);
  Shifted(*this, SCMD_RIGHT);
  ASSERT_TRUE(D().text.active);
  Run(SCMD_RIGHT);
  EXPECT_FALSE(D().text.active);
  EXPECT_EQ(V().selection.kind, SelectionKind::None);
}

TEST_F(EditorTest, AStreamSelectionMovesByTextPositionsAndStaysInItsText) {
  ASSERT_TRUE(OpenShape(R"x(T"ab\ncd" T"below;")x"));
  Cursor(2, 1);  // on "b"
  Shifted(*this, SCMD_RIGHT);  // onto the line feed
  Shifted(*this, SCMD_RIGHT);  // at a line feed: to the next row's start
  EXPECT_EQ(D().textRow, 2);
  EXPECT_EQ(D().textColumn, 1);
  EXPECT_EQ(Selected(), "b\n");
  Shifted(*this, SCMD_LEFT);  // at column 1: to the end of the row above
  EXPECT_EQ(D().textRow, 1);
  EXPECT_EQ(Selected(), "b");
  // The cursor cannot leave the selection's text area.
  for (int i = 0; i < 4; ++i) Shifted(*this, SCMD_DOWN);
  EXPECT_EQ(D().current.addr->kind, kKindText);
  EXPECT_EQ(std::string(D().current.addr->text, 5), "ab\ncd");
}

TEST_F(EditorTest, ColumnModeSelectsARectangle) {
  ASSERT_TRUE(OpenShape(R"x(T"abcdef\nghijkl\nmnopqr" T"x;")x"));
  Run(SCMD_COLUMN_MODE);
  EXPECT_EQ(CommandState(app, SCMD_COLUMN_MODE), SCF_AVAILABLE | SCF_CHECKED);
  ASSERT_FALSE(hostLog.checks.empty());
  EXPECT_EQ(hostLog.checks.back(), std::make_pair(SCMD_COLUMN_MODE, 1));
  Cursor(2, 1);
  Shifted(*this, SCMD_DOWN);
  Shifted(*this, SCMD_DOWN);
  Shifted(*this, SCMD_RIGHT);
  Shifted(*this, SCMD_RIGHT);
  ASSERT_EQ(V().selection.kind, SelectionKind::TextColumn);
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(Classes(*this, row, 1, 5), "05550") << row;
  // A stream selection has no text for this.
  EXPECT_EQ(Selected(), "");
  Run(SCMD_COLUMN_MODE);  // switching the mode ends the selection
  EXPECT_FALSE(D().text.active);
}

TEST_F(EditorTest, ADoubleClickSelectsAWordOrABracketedText) {
  ASSERT_TRUE(OpenShape(R"x(T"call(f(a), b) + rest_of_it(x" T"x;")x"));
  struct Case {
    int column;  // 1-based column of the text area in row 1
    const char* selected;
  } cases[] = {
      {1, "call"},            // a word
      {5, "(f(a), b)"},       // an opening bracket: to its partner over a nested pair
      {13, "(f(a), b)"},      // a closing one: back to its partner
      {20, "rest_of_it"},
      {27, "(x"},             // no partner: to the text's end
  };
  for (const Case& c : cases) {
    Cursor(c.column, 1);
    Run(SCMD_SELECT_WORD);
    EXPECT_EQ(Selected(), c.selected) << c.column;
  }
  Cursor(14, 1);  // a blank: nothing is selected
  Run(SCMD_SELECT_WORD);
  EXPECT_FALSE(D().text.active);
}

TEST_F(EditorTest, SelectingAStructureGrowsToItsListThenToTheEnclosingStructure) {
  ASSERT_TRUE(OpenShape(
      R"x(T"a;" I"if (x)"{V{T"b;" T"c;"} T"d;"} T"e;")x"));
  Cursor(At("1.0.0")->column + 1, At("1.0.0")->row + 1);  // "b;"
  Run(SCMD_SELECT_STRUCTURE);
  auto selected = [&] { return std::make_pair(D().structure.first.addr.get(), D().structure.last.addr.get()); };
  EXPECT_EQ(selected(), std::make_pair(At("1.0.0"), At("1.0.0")));
  Run(SCMD_SELECT_STRUCTURE);  // the whole then branch
  EXPECT_EQ(selected(), std::make_pair(At("1.0.0"), At("1.0.1")));
  Run(SCMD_SELECT_STRUCTURE);  // the branch is the whole list: the if
  EXPECT_EQ(selected(), std::make_pair(At("1"), At("1")));
  // The cursor went to the first text cell of the selection.
  EXPECT_EQ(D().cursorColumn, At("1")->column + 1);
  EXPECT_EQ(D().cursorRow, At("1")->row + 1);
  Run(SCMD_SELECT_STRUCTURE);  // the whole displayed list
  EXPECT_EQ(selected(), std::make_pair(At("0"), At("2")));
  Run(SCMD_SELECT_STRUCTURE);  // already everything: nothing changes
  EXPECT_EQ(selected(), std::make_pair(At("0"), At("2")));
  // The highlight covers the selected box with class 6.
  EXPECT_EQ(ClassAt(5, At("2")->row + 1), kClassStructureSelection);
  Run(SCMD_END_SELECTION);
  EXPECT_FALSE(D().structure.active);
  EXPECT_NE(ClassAt(5, At("2")->row + 1), kClassStructureSelection);
}

TEST_F(EditorTest, TheElseBranchGrowsToItsIf) {
  ASSERT_TRUE(OpenShape(R"x(I"if (x)"{V{T"b;"} T"d;" T"f;"})x"));
  Cursor(At("0.1")->column + 1, At("0.1")->row + 1);
  Run(SCMD_SELECT_STRUCTURE);
  Run(SCMD_SELECT_STRUCTURE);  // the else branch: the elements after the branch pair
  EXPECT_EQ(D().structure.first.addr, At("0.1"));
  EXPECT_EQ(D().structure.last.addr, At("0.2"));
  Run(SCMD_SELECT_STRUCTURE);
  EXPECT_EQ(D().structure.first.addr, At("0"));
}

TEST_F(EditorTest, ShiftOnAStructureLineSelectsStructuresAndTheCursorExtendsThem) {
  ASSERT_TRUE(OpenShape(R"x(T"a;" T"b;" I"if (x)"{V{T"c;"} T"d;"} T"e;")x"));
  Cursor(0, 1);  // the left border of "a;": a structure caret
  ASSERT_EQ(app.caret, CaretKind::Structure);
  Shifted(*this, SCMD_DOWN);
  ASSERT_TRUE(D().structure.active);
  EXPECT_EQ(D().structure.anchor.addr, At("0"));
  // On the border row shared with "b;": the lower element, so both are selected.
  EXPECT_EQ(D().structure.first.addr, At("0"));
  EXPECT_EQ(D().structure.last.addr, At("1"));
  // Into the then branch: the if is the element that covers the anchor's columns.
  Cursor(At("2.0.0")->column + 1, At("2.0.0")->row + 1);
  EXPECT_EQ(D().structure.first.addr, At("0"));
  EXPECT_EQ(D().structure.last.addr, At("2"));
  // Above the anchor again: the selection runs backwards from the anchor's list.
  Cursor(1, 0);
  EXPECT_EQ(D().structure.first.addr, At("0"));
  EXPECT_EQ(D().structure.last.addr, At("0"));
}

TEST_F(EditorTest, SelectedTextIsCopiedForTheFindDialog) {
  ASSERT_TRUE(OpenShape(R"x(T"needle in text" T"x;")x"));
  Cursor(1, 1);
  for (int i = 0; i < 6; ++i) Shifted(*this, SCMD_RIGHT);
  EXPECT_EQ(Selected(), "needle");
}
