// The cursor: movement commands, clamping to the structogram, the text position and its
// pull-back, text and row starts and ends, words, the end of the document, and scrolling the
// cursor into view.
#include "struct/tests/support/editor_fixture.h"

#include "struct/editor/settings.h"

namespace {

// A text, an if with both branches and a refinement:
//   T (0,0,13,3)  I (0,2,13,5)  V (0,4,13,3): T (0,4,7,3) | T (6,4,7,3)  A (0,6,13,4)
const char kSmall[] = R"x(T"int a;\n" I"if (a)"{V{T"b();"} T"c();"} A"Titel"{T"d;"})x";

std::pair<int, int> Position(const EditorTest& t) { return {t.D().textRow, t.D().textColumn}; }
std::pair<int, int> CursorCell(const EditorTest& t) { return {t.D().cursorColumn, t.D().cursorRow}; }

}  // namespace

TEST_F(EditorTest, RowAndColumnMovesStayInsideTheStructogram) {
  ASSERT_TRUE(OpenShape(kSmall));
  ASSERT_EQ(V().totalWidth, 13);
  ASSERT_EQ(V().totalHeight, 10);
  EXPECT_EQ(CursorCell(*this), std::make_pair(1, 1));
  Run(SCMD_DOWN);
  EXPECT_EQ(CursorCell(*this), std::make_pair(1, 2));
  Run(SCMD_RIGHT);
  Run(SCMD_RIGHT);
  EXPECT_EQ(CursorCell(*this), std::make_pair(3, 2));
  Run(SCMD_UP);
  Run(SCMD_UP);
  Run(SCMD_UP);
  EXPECT_EQ(CursorCell(*this), std::make_pair(3, 0));
  for (int i = 0; i < 5; ++i) Run(SCMD_LEFT);
  EXPECT_EQ(CursorCell(*this), std::make_pair(0, 0));
  Cursor(50, 50);
  EXPECT_EQ(CursorCell(*this), std::make_pair(12, 9));
  Run(SCMD_FIRST_CELL);
  EXPECT_EQ(CursorCell(*this), std::make_pair(1, 1));
}

TEST_F(EditorTest, PageDownOnTheLastPageStopsOnTheLastRow) {
  ASSERT_TRUE(OpenShape(kSmall));
  Run(SCMD_PAGE_DOWN);  // 20 visible rows, 10 rows of structogram
  EXPECT_EQ(CursorCell(*this), std::make_pair(1, 9));
  Run(SCMD_PAGE_DOWN);
  EXPECT_EQ(CursorCell(*this), std::make_pair(1, 9));
  Run(SCMD_PAGE_UP);
  EXPECT_EQ(CursorCell(*this), std::make_pair(1, 0));
}

TEST_F(EditorTest, TheCursorFindsItsElementAndTextPosition) {
  ASSERT_TRUE(OpenShape(kSmall));
  struct Case {
    int column, row;
    const char* path;  // element under the cursor
    int textRow, textColumn;
  } cases[] = {
      {1, 1, "0", 1, 1},     // first character of "int a;\n"
      {4, 1, "0", 1, 4},
      {7, 1, "0", 1, 7},     // the line feed
      {11, 1, "0", 1, 8},    // behind the row's end: pulled back behind its last byte
      {0, 1, "0", -1, -1},   // the left border is no text
      {3, 3, "1", 1, 3},     // the condition "if (a)"
      {2, 5, "1.0.0", 1, 2}, // then branch
      {8, 5, "1.1", 1, 2},   // else branch
      {3, 8, "2", 1, 3},     // the refinement's title, below its bar
      {3, 7, "2", -1, -1},   // the refinement bar itself
  };
  for (const Case& c : cases) {
    Cursor(c.column, c.row);
    EXPECT_EQ(D().current.addr, At(c.path)) << c.column << "," << c.row;
    EXPECT_EQ(Position(*this), std::make_pair(c.textRow, c.textColumn)) << c.column << "," << c.row;
  }
}

TEST_F(EditorTest, TextAndRowStartAndEnd) {
  // Two rows: "first\n" ends with a line feed, "second" does not.
  ASSERT_TRUE(OpenShape(R"x(T"first\nsecond" T"x")x"));
  Cursor(3, 2);  // text row 2, column 3
  ASSERT_EQ(Position(*this), std::make_pair(2, 3));
  Run(SCMD_ROW_START);
  EXPECT_EQ(Position(*this), std::make_pair(2, 1));
  Run(SCMD_ROW_END);
  EXPECT_EQ(Position(*this), std::make_pair(2, 7));  // behind "second"
  Run(SCMD_UP);
  Run(SCMD_ROW_END);
  EXPECT_EQ(Position(*this), std::make_pair(1, 6));  // on the line feed of "first\n"
  Run(SCMD_TEXT_END);
  EXPECT_EQ(Position(*this), std::make_pair(2, 7));
  Run(SCMD_TEXT_START);
  EXPECT_EQ(Position(*this), std::make_pair(1, 1));
  EXPECT_EQ(CursorCell(*this), std::make_pair(1, 1));
  // Outside a text the text commands do nothing (and report that the command exists).
  Cursor(0, 0);
  EXPECT_EQ(Run(SCMD_TEXT_END), 1);
  EXPECT_EQ(CursorCell(*this), std::make_pair(0, 0));
}

TEST_F(EditorTest, WordsFollowTheSeparatorSetting) {
  ASSERT_TRUE(OpenShape(R"x(T"alpha beta(gamma)\n  delta")x"));
  auto words = [&](int command, int times) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < times; ++i) {
      Run(command);
      out.push_back(Position(*this));
    }
    return out;
  };
  using P = std::vector<std::pair<int, int>>;
  Cursor(1, 1);
  // Token separators: the parentheses end words.
  EXPECT_EQ(words(SCMD_NEXT_WORD, 4), (P{{1, 7}, {1, 12}, {2, 3}, {2, 8}}));
  EXPECT_EQ(words(SCMD_PREVIOUS_WORD, 4), (P{{2, 3}, {1, 12}, {1, 7}, {1, 1}}));
  // Blank and line feed only.
  hostLog.settings["SearchToken"] = "no";
  ReadSettings(app);
  Cursor(1, 1);
  EXPECT_EQ(words(SCMD_NEXT_WORD, 3), (P{{1, 7}, {2, 3}, {2, 8}}));
  EXPECT_EQ(words(SCMD_PREVIOUS_WORD, 2), (P{{2, 3}, {1, 7}}));
}

TEST_F(EditorTest, DocumentEndShowsTheListOfTheLastElement) {
  ASSERT_TRUE(OpenShape(R"x(T"a;" A"inner"{T"b;" L"while (x)"{T"c;" T"last one"}})x"));
  Run(SCMD_DOCUMENT_END);
  StructElement* last = D().current.addr;
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(std::string(last->text, last->textLength), "last one");
  EXPECT_EQ(V().displayed.addr->parent.addr->kind, kKindRefinement);
  EXPECT_NE(V().displayed.addr->parent.addr, D().root());
  EXPECT_EQ(Position(*this), std::make_pair(1, 9));
}

TEST_F(EditorTest, TheCursorScrollsIntoViewAndTheWindowStaysFilled) {
  hostLog.clientWidth = 20 * 8;   // 20 x 5 cells
  hostLog.clientHeight = 5 * 16;
  std::string shape;
  for (int i = 0; i < 30; ++i) shape += "T\"statement number " + std::to_string(i) + ";\" ";
  ASSERT_TRUE(OpenShape(shape));
  ASSERT_EQ(V().visibleRows, 5);
  ASSERT_GT(V().totalHeight, 30);
  for (int i = 0; i < 6; ++i) Run(SCMD_DOWN);
  // The cursor stopped at the window's last row and the window moved by the rest.
  EXPECT_EQ(D().cursorRow, 7);
  EXPECT_EQ(V().scrollRow, 3);
  EXPECT_EQ(CursorGridRow(D()), 4);
  Run(SCMD_PAGE_DOWN);
  Cursor(1, 1000);
  EXPECT_EQ(D().cursorRow, V().totalHeight - 1);
  EXPECT_EQ(V().scrollRow, V().totalHeight - V().visibleRows);
  Cursor(40, 2);
  EXPECT_EQ(V().scrollRow, 2);
  EXPECT_EQ(V().scrollColumn, std::min(40, V().totalWidth - 1) - 19);
  // The scroll bars follow: percent of the way.
  EXPECT_TRUE(hostLog.bars[1].first);
  EXPECT_EQ(hostLog.bars[1].second, 2 * 100 / (V().totalHeight - 5));
}

TEST_F(EditorTest, TheCaretShowsTheKindOfCell) {
  ASSERT_TRUE(OpenShape(kSmall));
  Cursor(2, 1);
  EXPECT_TRUE(hostLog.caret);
  EXPECT_EQ(app.caret, CaretKind::Text);
  EXPECT_EQ(hostLog.caretWidth, 8 / 5 + 1);
  EXPECT_EQ(hostLog.caretHeight, 16);
  EXPECT_EQ(hostLog.caretX, CursorGridColumn(D()) * 8);
  Cursor(2, 2);  // a border line
  EXPECT_EQ(app.caret, CaretKind::Structure);
  EXPECT_EQ(hostLog.caretWidth, 8 - 8 / 5);
  EXPECT_EQ(hostLog.caretHeight, 16 - 16 / 4);
  EXPECT_EQ(hostLog.caretX, CursorGridColumn(D()) * 8 + 8 / 10);
  EXPECT_EQ(hostLog.caretY, CursorGridRow(D()) * 16 + 16 / 8);
  Cursor(2, 1);
  Run(SCMD_OVERWRITE);  // the text caret is a whole cell wide
  EXPECT_EQ(hostLog.caretWidth, 8);
  EXPECT_EQ(CommandState(app, SCMD_OVERWRITE), SCF_AVAILABLE | SCF_CHECKED);
  Run(SCMD_OVERWRITE);
  EXPECT_EQ(hostLog.caretWidth, 8 / 5 + 1);
}
