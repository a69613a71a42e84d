// Tests of the view: the grid's contents, colours and highlight, painting runs, scrolling by
// cursor, page and scroll bar, the caret, the mouse.
#include "text/tests/editor_fixture.h"

namespace {

// The number in the text is the row counted from 0, so a grid row tells directly which document
// row it shows. The last line ends with a line feed too, so the cursor can go to row count, one
// below the last text.
std::string Lines(int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += "line " + std::to_string(i) + "\n";
  return s;
}

TEST_F(EditorTest, TheGridShowsTheRowsWithLineEndMarksAndColours) {
  ASSERT_TRUE(Open("int x; /* c */\n\"s\"\n"));
  // The 14 characters of the line are followed by the mark \x03 for its end and then by blanks.
  EXPECT_EQ(GridRow(0).substr(0, 16), std::string("int x; /* c */\x03 "));
  EXPECT_EQ(GridAttribute(0, 0), 7);   // keyword
  EXPECT_EQ(GridAttribute(4, 0), 0);   // plain
  EXPECT_EQ(GridAttribute(8, 0), 8);   // block comment
  EXPECT_EQ(GridAttribute(0, 1), 11);  // string
}

TEST_F(EditorTest, TypingACommentOpenerRecoloursTheRowsBelow) {
  ASSERT_TRUE(Open("a\nint b;\nint c; */\nint d;\n"));
  EXPECT_EQ(GridAttribute(0, 1), 7);
  MoveTo(0, 0);
  Type("/*");
  EXPECT_EQ(GridAttribute(0, 1), 8);
  EXPECT_EQ(GridAttribute(0, 2), 8);
  EXPECT_EQ(GridAttribute(0, 3), 7);  // behind the comment's end
}

TEST_F(EditorTest, PaintingGivesBlankRunsPerColourAndGlyphCells) {
  ASSERT_TRUE(Open("ab  c\n", 10, 2));
  struct Run {
    int row, column, count, colour;
    bool blank;
    std::string chars;
  };
  std::vector<Run> runs;
  // The lambda captures nothing; the vector reaches it through the context pointer. It copies the
  // characters of each run and does not read them for a blank run.
  te::PaintCells(*doc, 0, 0, doc->grid.width, 1, [](void* c, const te::PaintRun& r) {
    static_cast<std::vector<Run>*>(c)->push_back(
        {r.row, r.column, r.count, r.colour, r.blank, r.blank ? "" : std::string(reinterpret_cast<const char*>(r.chars), r.count)});
  }, &runs);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].chars, "ab");
  EXPECT_TRUE(runs[1].blank);
  EXPECT_EQ(runs[1].count, 2);
  EXPECT_EQ(runs[2].chars, "c\x03");
  EXPECT_TRUE(runs[3].blank);
  // The runs before it cover six columns: ab, two blanks, and c with its line end mark. The blanks
  // behind the text are not divided further.
  EXPECT_EQ(runs[3].column + runs[3].count, doc->grid.width);  // to the grid's end, one run
}

TEST_F(EditorTest, TheBuildWindowHasItsBlankColourAndNoColouring) {
  ASSERT_TRUE(OpenBuildWindow());
  EXPECT_EQ(te::AppendText(app, "int a; /* x */\r\n"), 0);
  EXPECT_EQ(GridAttribute(0, 0), te::kColourBuildWindow);
  EXPECT_EQ(GridAttribute(0, 5), te::kColourBuildWindow);
  // No block of the build window holds attributes, so its single colour cannot come from the
  // text's colouring.
  for (TextBlock* b = doc->buffer.first.addr; b; b = b->next.addr) EXPECT_EQ(b->attributes, nullptr);
  EXPECT_EQ(doc->buffer.width, 110);
  EXPECT_EQ(LayoutWidth(&doc->buffer), kBuildWindowWidth);
}

TEST_F(EditorTest, PageDownNearTheEndStopsBelowTheLastRow) {
  ASSERT_TRUE(Open(Lines(100), 80, 40));
  Run(TCMD_PAGE_DOWN, 2);
  // Two pages of 40 rows lead to row 80. A third would lead to 120, but the cursor stops at row
  // 100, behind the last line feed, and the window then begins at row 61.
  EXPECT_EQ(doc->cursor.row, 80);
  Run(TCMD_PAGE_DOWN);
  EXPECT_EQ(doc->cursor.row, 100);
  EXPECT_EQ(doc->cursor.row - doc->firstRow, 39);  // in the last visible row
  Run(TCMD_PAGE_UP, 5);
  EXPECT_EQ(doc->cursor.row, 0);
  EXPECT_EQ(doc->firstRow, 0);
}

TEST_F(EditorTest, CursorMovementScrollsByTheOvershootAndTheGridFollows) {
  ASSERT_TRUE(Open(Lines(100), 80, 10));
  Run(TCMD_DOWN, 12);
  // Rows 0 to 9 are visible at first. Row 12 lies 3 below the last of them, so the window moves by
  // 3 and not by a page.
  EXPECT_EQ(doc->firstRow, 3);
  EXPECT_EQ(GridRow(0).substr(0, 6), "line 3");
  EXPECT_EQ(GridRow(9).substr(0, 7), "line 12");
  EXPECT_GT(host.scrolls, 0);
  Run(TCMD_FILE_END);
  EXPECT_EQ(doc->cursor.row, 100);
  EXPECT_EQ(GridRow(8).substr(0, 7), "line 99");
  Run(TCMD_FILE_START);
  EXPECT_EQ(GridRow(0).substr(0, 6), "line 0");
}

TEST_F(EditorTest, TheThumbPositionsInPercent) {
  ASSERT_TRUE(Open(Lines(1000), 80, 40));
  te::AfterPaint(app);
  te::ScrollMessage(app, 1, 4, 50);
  EXPECT_EQ(doc->firstRow, 480);  // 50 % of 1000 + 1 - 40
  EXPECT_EQ(GridRow(0).substr(0, 8), "line 480");
  EXPECT_EQ(host.scrollBars[1][0], 1);
  // The division drops the fraction, 48000 / 961 = 49.9, so the bar is set to 49 although the
  // thumb was sent to 50.
  EXPECT_EQ(host.scrollBars[1][1], 49);  // 480 * 100 / 961
  te::ScrollMessage(app, 1, 3, 0);  // page down
  EXPECT_EQ(doc->firstRow, 520);
  te::ScrollMessage(app, 1, 8, 0);  // end-scroll: nothing
  EXPECT_EQ(doc->firstRow, 520);
  EXPECT_EQ(host.scrollBars[0][0], 1);  // 80 columns of 110
}

TEST_F(EditorTest, ASelectionRemovesTheCaretAndEndingItShowsItAgain) {
  ASSERT_TRUE(Open("abc\ndef\n"));
  EXPECT_TRUE(host.caret);
  EXPECT_EQ(host.caretWidth, 8 / 5 + 1);
  Select(0, 0, 2, 0);
  EXPECT_FALSE(host.caret);
  EXPECT_EQ(GridAttribute(0, 0), 5);
  // The end column belongs to the selection: columns 0 to 2 are marked and column 3 is not.
  EXPECT_EQ(GridAttribute(2, 0), 5);
  EXPECT_EQ(GridAttribute(3, 0), 0);
  Run(TCMD_RIGHT);  // without shift: the selection ends
  EXPECT_TRUE(host.caret);
  EXPECT_EQ(GridAttribute(0, 0), 0);
  Run(TCMD_OVERWRITE);
  // In overwrite mode the caret is as wide as the whole cell of 8 pixels; in insert mode it is 8 /
  // 5 + 1 = 2.
  EXPECT_EQ(host.caretWidth, 8);
}

TEST_F(EditorTest, DraggingOneColumnDoesNotSelectButTwoDo) {
  ASSERT_TRUE(Open("abcdef\n"));
  te::LeftButtonDown(app, 1, 0);
  te::MouseMove(app, 2, 0);
  EXPECT_FALSE(app.selection.active);
  te::MouseMove(app, 3, 0);
  EXPECT_TRUE(app.selection.active);
  te::LeftButtonUp(app);
  char out[16];
  ASSERT_TRUE(te::CopySelectedText(app, out, sizeof out));
  // The selection begins where the button went down, in column 1, not where the drag was
  // recognised, and it includes the column under the mouse.
  EXPECT_STREQ(out, "bcd");
}

TEST_F(EditorTest, HoldingTheMouseBelowTheWindowKeepsScrolling) {
  ASSERT_TRUE(Open(Lines(100), 80, 10));
  te::LeftButtonDown(app, 0, 0);
  // Row 12 lies below the ten visible rows. The mouse does not move again, so the scrolling that
  // follows comes from the timer calls alone.
  te::MouseMove(app, 0, 12);
  EXPECT_TRUE(host.timer);
  int32_t first = doc->firstRow;
  te::DragTimer(app);
  te::DragTimer(app);
  EXPECT_GT(doc->firstRow, first);
  te::LeftButtonUp(app);
  EXPECT_FALSE(host.timer);
}

TEST_F(EditorTest, RightButtonCutsADraggedSelectionOrPastes) {
  ASSERT_TRUE(Open("abcdef\n"));
  te::LeftButtonDown(app, 0, 0);
  te::MouseMove(app, 2, 0);
  // The right button acts while the left one is still held. After a drag it cuts the selection;
  // after a mere press, as in the second half, it pastes at the column pressed, between d and e.
  te::RightButtonDown(app, true);
  te::RightButtonUp(app);
  te::LeftButtonUp(app);
  EXPECT_EQ(Text(), "def\n");
  EXPECT_EQ(host.clipboard, "abc");
  te::LeftButtonDown(app, 1, 0);
  te::RightButtonDown(app, true);
  te::RightButtonUp(app);
  te::LeftButtonUp(app);
  EXPECT_EQ(Text(), "dabcef\n");
}

TEST_F(EditorTest, DoubleClickSelectsTheWordAndTellsTheRow) {
  ASSERT_TRUE(Open("first\nsecond word\n"));
  te::LeftDoubleClick(app, 8, 1);
  char out[16];
  ASSERT_TRUE(te::CopySelectedText(app, out, sizeof out));
  EXPECT_STREQ(out, "word");
  // The click names row 1 counted from 0, while the host is told row 2 counted from 1.
  EXPECT_EQ(host.doubleClickRows, std::vector<int32_t>{2});
}

TEST_F(EditorTest, GoingToALineHighlightsItAndGivesTheOldOneBack) {
  ASSERT_TRUE(Open("a\nb\nc\n"));
  te::GoToLineText(app, "2");
  EXPECT_EQ(doc->cursor.row, 1);
  EXPECT_EQ(GridAttribute(0, 1), te::kColourHighlight);
  // Column 30 lies far behind the single letter, so the highlight also covers the blank cells of
  // the row.
  EXPECT_EQ(GridAttribute(30, 1), te::kColourHighlight);  // across the window
  te::GoToLine(app, 1);
  EXPECT_EQ(GridAttribute(0, 1), 0);
  EXPECT_EQ(GridAttribute(0, 0), te::kColourHighlight);
  // Going to the highlighted line again must not give its old colours back.
  te::GoToLine(app, 1);  // again: still highlighted
  EXPECT_EQ(GridAttribute(0, 0), te::kColourHighlight);
  te::GoToLine(app, 99);  // beyond the end: the last line
  // The last line is c in row 2, not the empty row 3 behind the final line feed.
  EXPECT_EQ(doc->cursor.row, 2);
}

TEST_F(EditorTest, AHighlightedLineThatWrapsIsHighlightedOnAllItsRows) {
  width = 40;
  // The fixture has already been set up with its former width, so it is set up again for the width
  // of 40 to take effect.
  SetUp();
  ASSERT_TRUE(Open("x\n" + std::string(90, 'a') + "\ny\n"));
  te::GoToLine(app, 2);
  for (int row : {1, 2, 3}) EXPECT_EQ(GridAttribute(0, row), te::kColourHighlight) << row;
  EXPECT_EQ(GridAttribute(0, 4), 0);
}

TEST_F(EditorTest, TheGoToLineDialogCountsLines) {
  ASSERT_TRUE(Open("a\nb\nc\nd"));
  MoveTo(0, 2);
  host.dialogAnswer = 4;
  Run(TCMD_GO_TO_LINE);
  EXPECT_EQ(host.dialogLines, 4);
  EXPECT_EQ(host.dialogCurrent, 3);
  EXPECT_EQ(doc->cursor.row, 3);
  host.dialogAnswer = 0;  // cancelled
  Run(TCMD_GO_TO_LINE);
  EXPECT_EQ(doc->cursor.row, 3);
}

TEST_F(EditorTest, ResizingKeepsTheGridOneLargerThanTheWindow) {
  ASSERT_TRUE(Open("abc\n", 20, 5));
  // The window would hold 300 columns, more than the limit allows. The 3 pixels left over below
  // the seventh row do not count as a visible row.
  te::ResizeDocument(app, doc, 300 * 8, 7 * 16 + 3, 8, 16);
  EXPECT_EQ(doc->visibleColumns, 111);  // at most W + 1
  EXPECT_EQ(doc->visibleRows, 7);
  EXPECT_EQ(doc->grid.width, 112);
  EXPECT_EQ(doc->grid.height, 8);
  EXPECT_EQ(GridRow(0).substr(0, 4), "abc\x03");
  // An inactive document's window is filled from its text as well.
  te::ActivateDocument(app, nullptr);
  te::ResizeDocument(app, doc, 10 * 8, 3 * 16, 8, 16);
  // Filling the grid of an inactive document must not make it the active one.
  EXPECT_EQ(app.active, nullptr);
  EXPECT_EQ(doc->grid.width, 11);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(doc->grid.shownChars), 4), "abc\x03");
  te::ActivateDocument(app, doc);
}

}  // namespace
