// Tests of the editing commands: typing in both modes, deleting, the selection in stream and
// column mode with cut, copy and paste, cutting rows and words, changing case, selecting words
// and bracketed blocks.
#include "text/tests/editor_fixture.h"

namespace {

// Runs editing commands on short texts and compares the resulting text, cursor, selection and
// clipboard with literal expectations. Each test opens its text, places the cursor or marks cells
// by zero-based column and row, and then types or runs a command on the active document. Lines end
// in a bare line feed inside the document but in CR LF on the clipboard, so the two expectations
// differ in form. The host object stands in for the surroundings: it holds the clipboard, records
// messages and menu ticks, and can refuse a change. Backspace and the row cuts are driven by
// tables, one test for each entry.
TEST_F(EditorTest, TypingInsertsAtTheCursorAndEnterSplitsTheLine) {
  ASSERT_TRUE(Open("abc\r\ndef\r\n"));
  MoveTo(1, 0);
  Type("XY\nZ");
  EXPECT_EQ(Text(), "aXY\nZbc\ndef\n");
  EXPECT_EQ(doc->cursor.row, 1);
  EXPECT_EQ(doc->cursor.column, 1);
}

TEST_F(EditorTest, TypingBehindTheEndOfARowAppendsToItsLine) {
  ASSERT_TRUE(Open("ab\ncd\n"));
  // Column 10 lies far behind "ab". The character goes directly in front of the line end, with no
  // blanks filling the gap; compare the column paste, which does pad.
  MoveTo(10, 0);
  Type("x");
  EXPECT_EQ(Text(), "abx\ncd\n");
  MoveTo(3, 4);  // below the text
  // Row 4 does not exist. No empty lines are made up to reach it: the character simply follows the
  // last byte.
  Type("y");
  EXPECT_EQ(Text(), "abx\ncd\ny");
}

TEST_F(EditorTest, TypingIntoANewDocument) {
  ASSERT_TRUE(OpenNew());
  Type("hi\n");
  EXPECT_EQ(Text(), "hi\n");
  EXPECT_EQ(GridRow(0).substr(0, 4), std::string("hi\x03 "));  // the line end shows its mark
  EXPECT_EQ(doc->cursor.row, 1);
  EXPECT_EQ(doc->cursor.column, 0);
}

TEST_F(EditorTest, ControlCharactersAndTabsAreNotTyped) {
  ASSERT_TRUE(Open("a"));
  // All of these lie below the space, code 32, and 31 is the last one before it.
  for (int c : {9, 8, 27, 13, 31}) te::CharTyped(app, c);
  EXPECT_EQ(Text(), "a");
}

TEST_F(EditorTest, OverwriteReplacesCharactersButNotTheLineEnd) {
  ASSERT_TRUE(Open("abc\ndef\n"));
  Run(TCMD_OVERWRITE);
  MoveTo(1, 0);
  Type("XYZ");
  // b and c replaced; the line end is not overwritten, Z goes in front of it.
  EXPECT_EQ(Text(), "aXYZ\ndef\n");
  Run(TCMD_OVERWRITE);
  // One record for each toggle, in order, so a tick that was repeated or left out would show.
  EXPECT_EQ(host.ticks, (std::vector<std::pair<int, bool>>{{TCMD_OVERWRITE, true}, {TCMD_OVERWRITE, false}}));
}

// One case: where the cursor starts, then the text and the cursor expected after a single
// backspace on "abc\ndef\n".
struct Backspace {
  const char* name;
  int column, row;
  std::string after;
  int cursorColumn, cursorRow;
};

class BackspaceTest : public EditorTest, public ::testing::WithParamInterface<Backspace> {};

TEST_P(BackspaceTest, DeletesLeftOfTheCursor) {
  const Backspace& c = GetParam();
  ASSERT_TRUE(Open("abc\ndef\n"));
  MoveTo(c.column, c.row);
  Run(TCMD_BACKSPACE);
  EXPECT_EQ(Text(), c.after);
  EXPECT_EQ(doc->cursor.column, c.cursorColumn);
  EXPECT_EQ(doc->cursor.row, c.cursorRow);
}

// A cursor outside the text is first brought back to it. From column 9 the deletion takes the c at
// column 2 and leaves the cursor there; from row 2 it takes the final line feed and the cursor
// ends behind "def".
const Backspace kBackspaces[] = {
    {"middle", 2, 0, "ac\ndef\n", 1, 0},
    {"column one joins the lines", 0, 1, "abcdef\n", 3, 0},
    {"start of the text does nothing", 0, 0, "abc\ndef\n", 0, 0},
    {"behind the row deletes its last character", 9, 0, "ab\ndef\n", 2, 0},
    {"below the text deletes the last byte", 0, 2, "abc\ndef", 3, 1},
};
// GoogleTest accepts only letters, digits and underscores in these names, so other characters
// become underscores, as in "column_one_joins_the_lines". Names must still differ after that.
INSTANTIATE_TEST_SUITE_P(Cases, BackspaceTest, ::testing::ValuesIn(kBackspaces),
                         [](const auto& info) {
                           std::string n;
                           // The cast matters because isalnum is undefined for negative values,
                           // which a plain char can hold.
                           for (char ch : std::string(info.param.name)) n += isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

TEST_F(EditorTest, DeleteRemovesTheCharacterAtTheCursorAndTheLineEndJoins) {
  ASSERT_TRUE(Open("ab\ncd\n"));
  // Column 2 is the cell of the line end itself, so deleting there takes the line feed and joins
  // the rows.
  MoveTo(2, 0);
  Run(TCMD_DELETE);
  EXPECT_EQ(Text(), "abcd\n");
  MoveTo(9, 0);  // behind the row: nothing
  Run(TCMD_DELETE);
  EXPECT_EQ(Text(), "abcd\n");
  // Cut without a selection deletes without touching the clipboard.
  MoveTo(0, 0);
  Run(TCMD_CUT);
  EXPECT_EQ(Text(), "bcd\n");
  EXPECT_FALSE(host.clipboardHasText);
}

TEST_F(EditorTest, AStreamSelectionIsCutWithCrLfAndPastedBack) {
  ASSERT_TRUE(Open("one\ntwo\nthree\n"));
  Select(1, 0, 1, 1);  // "ne\ntw": the end cell is included
  Run(TCMD_CUT);
  EXPECT_EQ(Text(), "oo\nthree\n");
  EXPECT_EQ(host.clipboard, "ne\r\ntw");
  EXPECT_FALSE(app.selection.active);
  // After a cut the cursor stands where the selection began, here column 1 of row 0.
  EXPECT_EQ(doc->cursor.column, 1);
  MoveTo(0, 1);
  Run(TCMD_PASTE);
  EXPECT_EQ(Text(), "oo\nne\ntwthree\n");
  // The cursor ends behind the pasted bytes: the line feed in them moves it down to row 2, and
  // "tw" takes it to column 2.
  EXPECT_EQ(doc->cursor.row, 2);
  EXPECT_EQ(doc->cursor.column, 2);
}

TEST_F(EditorTest, TypingOrPastingWithASelectionReplacesIt) {
  ASSERT_TRUE(Open("hello world\n"));
  // Both end cells belong to the selection, so 0 to 4 marks the five letters of "hello".
  Select(0, 0, 4, 0);
  Type("X");
  EXPECT_EQ(Text(), "X world\n");
  host.clipboard = "AB";
  host.clipboardHasText = true;
  Select(2, 0, 6, 0);
  Run(TCMD_PASTE);
  EXPECT_EQ(Text(), "X AB\n");
  // Backspace with a selection deletes only the selection.
  Select(0, 0, 1, 0);
  Run(TCMD_BACKSPACE);
  EXPECT_EQ(Text(), "AB\n");
}

TEST_F(EditorTest, PasteStopsAtAZeroByteAndSaysWhenTheClipboardIsEmpty) {
  ASSERT_TRUE(Open("x"));
  Run(TCMD_PASTE);
  EXPECT_EQ(host.texts, std::vector<int>{TEXT_STR_CLIPBOARD_EMPTY});
  // The explicit length keeps the zero byte and the c behind it in the string; without it the
  // literal would end at the zero and the test would prove nothing.
  host.clipboard = std::string("a\r\nb\0c", 6);
  host.clipboardHasText = true;
  MoveTo(0, 0);
  Run(TCMD_PASTE);
  EXPECT_EQ(Text(), "a\nbx");
}

TEST_F(EditorTest, ColumnSelectionCutsARectangleAndCopiesRowsWithLineEnds) {
  ASSERT_TRUE(Open("abcdef\nab\nabcdef\n"));
  Run(TCMD_COLUMN_MODE);
  // The corners are columns 1 and 3 in rows 0 and 2, both included, so the rectangle is three
  // cells wide.
  Select(1, 0, 3, 2);
  Run(TCMD_COPY);
  // The short row's line end lies in the rectangle: copied, it ends that row.
  EXPECT_EQ(host.clipboard, "bcd\r\nb\r\nbcd\r\n");
  Select(1, 0, 3, 2);
  Run(TCMD_CUT);
  // Cutting leaves the short row's line end in place although copying reports it, so the rows
  // below do not move up.
  EXPECT_EQ(Text(), "aef\na\naef\n");
  EXPECT_EQ(host.clipboard, "bcd\r\nb\r\nbcd\r\n");
  EXPECT_EQ(doc->cursor.column, 1);
  EXPECT_EQ(doc->cursor.row, 0);
}

TEST_F(EditorTest, ColumnPastePadsShortRowsAndAppendsRows) {
  ASSERT_TRUE(Open("0123456789abc\nxy\n"));
  Run(TCMD_COLUMN_MODE);
  host.clipboard = "A\r\nB\r\nC\r\n";
  host.clipboardHasText = true;
  MoveTo(10, 0);
  Run(TCMD_PASTE);
  // Each clipboard line goes to column 10 of its own row. "xy" gets eight blanks to reach it, and
  // the third line, having no row, gets a new one with ten blanks.
  EXPECT_EQ(Text(), "0123456789Aabc\nxy        B\n          C\n");
}

TEST_F(EditorTest, RowEndGoesBehindTheTextAndSelectsWithoutTheLineEnd) {
  ASSERT_TRUE(Open("abc\ndef\n"));
  Run(TCMD_ROW_END);
  EXPECT_EQ(doc->cursor.column, 3);  // on the line end's cell: typing goes on in the row
  Run(TCMD_ROW_START);
  // Shift is a state held between KeyDown and KeyUp; a movement run in between marks the cells it
  // passes.
  te::KeyDown(app, te::kKeyShift);
  Run(TCMD_ROW_END);
  te::KeyUp(app, te::kKeyShift);
  Run(TCMD_DELETE);
  EXPECT_EQ(Text(), "\ndef\n");
}

TEST_F(EditorTest, TogglingColumnModeEndsTheSelection) {
  ASSERT_TRUE(Open("abc\n"));
  Select(0, 0, 2, 0);
  ASSERT_TRUE(app.selection.active);
  Run(TCMD_COLUMN_MODE);
  EXPECT_FALSE(app.selection.active);
  // The tick is reported as a flag beside TCF_AVAILABLE, so the command stays available in both
  // states.
  EXPECT_EQ(te::CommandFlags(app, TCMD_COLUMN_MODE), TCF_AVAILABLE | TCF_CHECKED);
  Run(TCMD_COLUMN_MODE);
  EXPECT_EQ(te::CommandFlags(app, TCMD_COLUMN_MODE), TCF_AVAILABLE);
}

// One case: a command run at the given column of the middle row, "foo  bar". A clipboard of "-"
// means that nothing was put there.
struct RowCut {
  const char* name;
  int command;
  int column;
  std::string after, clipboard;
};

class RowCutTest : public EditorTest, public ::testing::WithParamInterface<RowCut> {};

TEST_P(RowCutTest, CutsItsPartToTheClipboard) {
  const RowCut& c = GetParam();
  ASSERT_TRUE(Open("one\nfoo  bar\nend\n"));
  MoveTo(c.column, 1);
  Run(c.command);
  EXPECT_EQ(Text(), c.after);
  // Asks clipboardHasText first, which keeps an untouched clipboard apart from one that was given
  // empty text.
  EXPECT_EQ(host.clipboardHasText ? host.clipboard : "-", c.clipboard);
}

// The right part includes the line end, which is why "foo" and "end" join. On column 8, the line
// end's own cell, nothing is cut. A word takes the blanks behind it along, but starting on a blank
// cuts nothing.
const RowCut kRowCuts[] = {
    {"row", TCMD_CUT_ROW, 3, "one\nend\n", "foo  bar\r\n"},
    {"left part", TCMD_CUT_ROW_LEFT, 3, "one\n  bar\nend\n", "foo"},
    {"left part at column one", TCMD_CUT_ROW_LEFT, 0, "one\nfoo  bar\nend\n", "-"},
    {"right part", TCMD_CUT_ROW_RIGHT, 3, "one\nfooend\n", "  bar\r\n"},
    {"right part on the line end", TCMD_CUT_ROW_RIGHT, 8, "one\nfoo  bar\nend\n", "-"},
    {"word and its blanks", TCMD_CUT_WORD, 1, "one\nbar\nend\n", "foo  "},
    {"word on a separator", TCMD_CUT_WORD, 3, "one\nfoo  bar\nend\n", "-"},
};
INSTANTIATE_TEST_SUITE_P(Cases, RowCutTest, ::testing::ValuesIn(kRowCuts),
                         [](const auto& info) {
                           std::string n;
                           for (char ch : std::string(info.param.name)) n += isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

TEST_F(EditorTest, ChangeCaseFollowsTheFirstLetter) {
  struct Case {
    // The first letter sets one direction for the whole selection: in "a1B c" the small a turns
    // everything to capitals, and B stays as it is instead of being flipped. Without a letter
    // nothing changes.
    std::string text, after;
  } cases[] = {{"a1B c", "A1B C"}, {"A1b C", "a1b c"}, {"12-", "12-"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Open(c.text));
    // The end cell is included, hence the size less one.
    Select(0, 0, static_cast<int>(c.text.size()) - 1, 0);
    Run(TCMD_CHANGE_CASE);
    EXPECT_EQ(Text(), c.after);
    EXPECT_TRUE(app.selection.active);  // still marked
    Run(TCMD_FILE_START);
  }
}

TEST_F(EditorTest, SelectWordAndBracketedBlocks) {
  struct Case {
    std::string text;
    int column;
    bool selects;
    std::string selected;
  } cases[] = {
      {"x = f(a, (b));", 5, true, "(a, (b))"},  // on the first opening parenthesis
      {"x = f(a, (b));", 12, true, "(a, (b))"}, // on its closing one, backwards
      {"x = foo_bar + 1;", 6, true, "foo_bar"},
      {"x = foo + 1;", 1, false, ""},           // a blank
      {"x = foo + 1;", 8, false, ""},           // a separator
      {"(a\nb", 0, true, "(a\nb"},              // unmatched: the whole document
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Open(c.text));
    MoveTo(c.column, 0);
    // Nested pairs are counted: from column 5 the parenthesis at 9 opens a second level, 11 closes
    // it, and only the one at 12 matches. The start at 12 runs the same way back.
    Run(TCMD_SELECT_WORD);
    EXPECT_EQ(app.selection.active, c.selects) << c.text << " " << c.column;
    char out[64] = {};
    if (c.selects) {
      ASSERT_TRUE(te::CopySelectedText(app, out, sizeof out));
      EXPECT_EQ(std::string(out), c.selected) << c.text << " " << c.column;
    }
    te::RunCommand(app, TCMD_FILE_START);
  }
}

TEST_F(EditorTest, WordsFollowTheSearchTokenOption) {
  ASSERT_TRUE(Open("a.b c\n"));
  Run(TCMD_NEXT_WORD);
  // The full stop at column 1 separates two tokens and is passed over, so the next stop is the b.
  EXPECT_EQ(doc->cursor.column, 2);  // tokens: stops at b
  app.options.searchToken = false;
  Run(TCMD_FILE_START);
  Run(TCMD_NEXT_WORD);
  EXPECT_EQ(doc->cursor.column, 4);  // blanks: a.b is one word
  Run(TCMD_PREVIOUS_WORD);
  EXPECT_EQ(doc->cursor.column, 0);
  Run(TCMD_PREVIOUS_WORD);  // at the start: nothing
  EXPECT_EQ(doc->cursor.column, 0);
}

TEST_F(EditorTest, TheWorkbenchMayRefuseAChange) {
  ASSERT_TRUE(Open("abc"));
  host.mayChange = false;
  EXPECT_EQ(te::RunCommand(app, TCMD_DELETE), 0);
  Type("x");
  EXPECT_EQ(Text(), "abc");
  // One question for the delete command and one for the typed character; a refused command answers
  // 0.
  EXPECT_EQ(host.mayChangeAsked, 2);
  // Movements are not changes: the workbench is not asked.
  EXPECT_EQ(te::RunCommand(app, TCMD_RIGHT), 1);
  EXPECT_EQ(host.mayChangeAsked, 2);
}

}  // namespace
