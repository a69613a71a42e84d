// The commands that edit an element's text: typing in insert and overwrite mode, deleting,
// cutting rows, row parts and words, swapping case, and the text clipboard in stream and column
// mode; every step is followed by the checks of the fixture (tree, layout, editor, pools).
#include "struct/tests/support/editor_fixture.h"

#include <string>

#include "memobj/memobj.h"
#include "struct/editor/editing.h"

namespace {

int Shifted(EditorTest& t, int command) {
  t.app.shift = true;
  int rc = t.Run(command);
  t.app.shift = false;
  return rc;
}

// Selects count cells to the right of (column, row) of the first text, as shift+right does.
void SelectRight(EditorTest& t, int column, int row, int count) {
  t.Cursor(column, row);
  for (int i = 0; i < count; ++i) Shifted(t, SCMD_RIGHT);
}

// The cursor at the start of the first element's text.
void OnTextStart(EditorTest& t) { CursorToOffset(t.D(), t.At("0"), 0); }

}  // namespace

TEST_F(EditorTest, TypingInsertsAndOverwritesAndEnterBreaksTheLine) {
  ASSERT_TRUE(OpenShape(R"x(T"ab" T"x;")x"));
  Cursor(2, 1);
  Type("XY");
  EXPECT_EQ(TextAt("0"), "aXYb");
  EXPECT_EQ(D().cursorColumn, 4);  // behind what was typed
  Type("\n");
  EXPECT_EQ(TextAt("0"), "aXY\nb");
  EXPECT_EQ(At("0")->rowCount, 2);
  EXPECT_EQ(D().cursorRow, 2);  // at the start of the next row
  EXPECT_EQ(D().textColumn, 1);
  // Overwrite: an existing character is replaced, a line feed is not.
  Run(SCMD_OVERWRITE);
  Cursor(1, 1);
  Type("Z");
  EXPECT_EQ(TextAt("0"), "ZXY\nb");
  Cursor(4, 1);  // on the line feed
  Type("c");
  EXPECT_EQ(TextAt("0"), "ZXYc\nb");
  // Into an element without text.
  ASSERT_TRUE(OpenShape(R"x(T"" T"x;")x"));
  Cursor(1, 1);
  Type("y;");
  EXPECT_EQ(TextAt("0"), "y;");
}

TEST_F(EditorTest, DeletingCharacters) {
  struct Case {
    const char* text;
    int column, row, command;
    const char* after;
  } cases[] = {
      {"abc", 2, 1, SCMD_DELETE_CHAR, "ac"},
      {"abc", 4, 1, SCMD_DELETE_CHAR, "abc"},   // behind the row's end: nothing
      {"abc", 2, 1, SCMD_BACKSPACE, "bc"},
      {"ab\ncd", 1, 2, SCMD_BACKSPACE, "abcd"}, // at column 1 the rows join
      {"abc", 1, 1, SCMD_BACKSPACE, "abc"},     // at (1, 1) nothing
      {"abc", 3, 1, SCMD_DELETE, "ab"},         // 8 without selection on text: 25
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenShape("T\"" + std::string(c.text) + "\" T\"x;\"")) << c.text;
    Cursor(c.column, c.row);
    Run(c.command);
    EXPECT_EQ(TextAt("0"), c.after) << c.text << " command " << c.command;
  }
}

TEST_F(EditorTest, DeletingTheLastCharacterLeavesNoText) {
  ASSERT_TRUE(OpenShape(R"x(T"a" T"x;")x"));
  Cursor(1, 1);
  Run(SCMD_DELETE_CHAR);
  const StructElement* e = At("0");
  EXPECT_EQ(e->textLength, 0);
  EXPECT_EQ(e->text, nullptr);
  EXPECT_EQ(e->textFragment, 0u);
  EXPECT_EQ(e->rowIndex, nullptr);
  EXPECT_EQ(e->classes, nullptr);
  EXPECT_EQ(e->rowCount, 0);
}

TEST_F(EditorTest, TypingReplacesAStreamSelectionAndBackspaceOnlyDeletesIt) {
  ASSERT_TRUE(OpenShape(R"x(T"first line" T"x;")x"));
  SelectRight(*this, 3, 1, 3);
  ASSERT_EQ(Selected(), "rst");
  Type("X");
  EXPECT_EQ(TextAt("0"), "fiX line");
  SelectRight(*this, 1, 1, 2);
  Run(SCMD_BACKSPACE);
  EXPECT_EQ(TextAt("0"), "X line");
  EXPECT_FALSE(D().text.active);
}

TEST_F(EditorTest, CuttingRowsRowPartsAndWords) {
  struct Case {
    const char* text;
    int column, command;
    const char* clip;
    const char* after;
  } cases[] = {
      {"abc def\nghi", 5, SCMD_CUT_ROW, "abc def\r\n", "ghi"},
      {"abc def\nghi", 5, SCMD_CUT_ROW_START, "abc ", "def\nghi"},
      {"abc def\nghi", 5, SCMD_CUT_ROW_END, "def", "abc \nghi"},
      {"alpha beta gamma", 8, SCMD_CUT_WORD, "beta ", "alpha gamma"},
      {"alpha beta gamma", 6, SCMD_CUT_WORD, "", "alpha beta gamma"},  // on a separator
  };
  for (const Case& c : cases) {
    hostLog.clipboard.clear();
    ASSERT_TRUE(OpenShape("T\"" + std::string(c.text) + "\" T\"x;\"")) << c.text;
    Cursor(c.column, 1);
    Run(c.command);
    EXPECT_EQ(hostLog.clipboard, c.clip) << c.text << " command " << c.command;
    EXPECT_EQ(TextAt("0"), c.after) << c.text << " command " << c.command;
  }
}

TEST_F(EditorTest, SwapCaseFollowsTheFirstLetter) {
  struct Case {
    const char* text;
    const char* after;
  } cases[] = {
      {"aB", "AB"},
      {"Ab", "ab"},
      {"(a)[B]\\", "(A)[B]\\"},
      {"12+-", "12+-"},  // no letter: nothing changes
  };
  for (const Case& c : cases) {
    const std::string text = c.text;
    std::string quoted;
    for (char ch : text) quoted += ch == '\\' ? std::string("\\\\") : std::string(1, ch);
    ASSERT_TRUE(OpenShape("T\"" + quoted + " end\" T\"x;\"")) << c.text;
    SelectRight(*this, 1, 1, static_cast<int>(text.size()));
    Run(SCMD_SWAP_CASE);
    EXPECT_EQ(TextAt("0"), std::string(c.after) + " end") << c.text;
    EXPECT_TRUE(D().text.active);  // the selection stays
    EXPECT_EQ(ClassAt(1, 1), 5);
  }
}

TEST_F(EditorTest, StreamCopyCutAndPasteThroughTheClipboard) {
  ASSERT_TRUE(OpenShape(R"x(T"a\nb;" T"x;")x"));
  SelectRight(*this, 1, 1, 3);
  ASSERT_EQ(Selected(), "a\nb");
  Run(SCMD_COPY);
  EXPECT_EQ(hostLog.clipboard, "a\r\nb");
  EXPECT_EQ(TextAt("0"), "a\nb;");
  Run(SCMD_CUT);
  EXPECT_EQ(TextAt("0"), ";");
  // Pasting drops the carriage returns and leaves the cursor behind the text.
  Cursor(1, 1);
  Run(SCMD_PASTE_TEXT);
  EXPECT_EQ(TextAt("0"), "a\nb;");
  Type("c");
  EXPECT_EQ(TextAt("0"), "a\nbc;");
  // A clipboard without text, or with an empty one: message 113, nothing changes.
  for (bool hasText : {false, true}) {
    hostLog.clipboard.clear();
    hostLog.clipboardHasText = hasText;
    hostLog.messages.clear();
    Run(SCMD_PASTE_TEXT);
    ASSERT_EQ(hostLog.messages.size(), 1u);
    EXPECT_EQ(hostLog.messages[0], "Text 113 ");
    EXPECT_EQ(TextAt("0"), "a\nbc;");
  }
}

TEST_F(EditorTest, ColumnCopyCutAndPaste) {
  ASSERT_TRUE(OpenShape(R"x(T"abcd\nefgh" T"x;")x"));
  Run(SCMD_COLUMN_MODE);
  Cursor(2, 1);
  Shifted(*this, SCMD_RIGHT);
  Shifted(*this, SCMD_DOWN);
  Run(SCMD_COPY);
  EXPECT_EQ(hostLog.clipboard, "bc\r\nfg\r\n");
  Run(SCMD_CUT);
  EXPECT_EQ(TextAt("0"), "ad\neh");
  // Row i of the clipboard goes into text row (cursor row + i) at the cursor's column; a row
  // missing at the end is appended, padded with blanks.
  hostLog.clipboard = "X\r\nY\r\nZ";
  Cursor(2, 1);
  Run(SCMD_PASTE_TEXT);
  EXPECT_EQ(TextAt("0"), "aXd\neYh\n Z");
}

TEST_F(EditorTest, ATextOfTheLongestLengthTakesNoMoreCharacters) {
  std::string text(kMaxTextLength, 'a');
  for (size_t i = 60; i < text.size(); i += 61) text[i] = '\n';
  ASSERT_TRUE(OpenShape(R"x(T"a" T"x;")x"));
  // The classes of the old text go with it (the layout colours the new one).
  XFREE(At("0")->classes);
  At("0")->classes = nullptr;
  ASSERT_TRUE(SetElementText(At("0"), text.data(), kMaxTextLength));
  Redraw(D());
  Cursor(1, 1);
  Type("b");
  ASSERT_EQ(hostLog.messages.size(), 1u);
  EXPECT_EQ(hostLog.messages[0], "Text 105 ");
  EXPECT_EQ(TextAt("0"), text);
  // Overwriting keeps the length and is allowed.
  Run(SCMD_OVERWRITE);
  Type("b");
  EXPECT_EQ(TextAt("0")[0], 'b');
}

TEST_F(EditorTest, ADocumentTheWorkbenchKeepsUnchangedRefusesEveryEdit) {
  // The workbench answers request 1032 with 0 for a read-only document (and shows its own
  // message); no editing command changes anything then.
  const char* shape = R"x(T"abc def" I"if (a)"{V{T"b;"} T""} T"x;")x";
  ASSERT_TRUE(OpenShape(shape));
  const std::string before = Shape();
  hostLog.clipboard = "pasted";
  hostLog.clipboardHasText = true;
  hostLog.modifyAnswer = 0;
  Cursor(2, 1);
  Type("zz\n");
  for (int command : {SCMD_DELETE_CHAR, SCMD_BACKSPACE, SCMD_CUT_ROW, SCMD_CUT_WORD,
                      SCMD_PASTE_TEXT, SCMD_SPLIT_TEXT, SCMD_MAKE_REFINEMENT})
    EXPECT_EQ(Run(command), 0) << command;
  SelectRight(*this, 1, 1, 3);
  EXPECT_EQ(Run(SCMD_CUT), 0);
  EXPECT_EQ(Run(SCMD_SWAP_CASE), 0);
  EndSelection(D());
  app.insertCommand = SCMD_INSERT_FIRST + 4;
  EXPECT_EQ(Run(SCMD_INSERT_STRUCTURE), 0);
  EXPECT_EQ(Shape(), before);
}

TEST_F(EditorTest, ClipboardTextHasCarriageReturnsBeforeLineFeeds) {
  EXPECT_EQ(ClipboardFromText("a\nb\n", 4), "a\r\nb\r\n");
  // A lone CR is a line end too, as the C reader takes it: a pasted text saves and reads back
  // as the same text.
  EXPECT_EQ(TextFromClipboard("a\r\nb\rc\r\n"), "a\nb\nc\n");
  EXPECT_EQ(TextFromClipboard("\r\r\n\n\r"), "\n\n\n\n");
}

TEST_F(EditorTest, ATextThatLosesAllItsRowsIsLaidOutAnew) {
  // The loop's head of two rows goes whole: its body moves up (the fixture checks every box).
  ASSERT_TRUE(OpenShape(R"x(L"while (a)\nb"{T"c;"} T"x;")x"));
  OnTextStart(*this);
  SelectRight(*this, D().cursorColumn, D().cursorRow, 12);
  ASSERT_EQ(Selected(), "while (a)\nb");
  const int bodyRow = At("0.0")->row;
  Run(SCMD_DELETE);
  EXPECT_EQ(At("0")->textLength, 0);
  EXPECT_LT(At("0.0")->row, bodyRow);
}
