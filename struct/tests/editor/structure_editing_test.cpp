// The commands that change the structure: Insert structure through the language module at the
// places the cursor and the selections name, the structure clipboard, splitting and joining
// texts, dissolving and making refinements, with their refusals. The fixture checks the tree,
// the refinement table and the layout after every command.
#include "struct/tests/support/editor_fixture.h"

#include <cstring>
#include <string>

#include "langc/ids.h"
#include "platform/fault.h"
#include "struct/editor/c_text.h"
#include "struct/editor/editing.h"
#include "struct/editor/refinement_table.h"
#include "struct/model/dump.h"
#include "struct/view/raster.h"

namespace {

// The cursor on a character offset of an element's text.
void OnText(EditorTest& t, const std::string& path, uint32_t offset) {
  CursorToOffset(t.D(), t.At(path), offset);
}

// Selects the run first..last as a structure selection (as dragging over it would).
void SelectRun(EditorTest& t, const std::string& first, const std::string& last) {
  SelectStructure(t.D(), t.At(first));
  SetLink(t.D().structure.last, t.At(last));
  t.D().view.selection.last = t.D().structure.last;
  ShowSelectionHighlight(t.D());
}

int Insert(EditorTest& t, int command) {
  int rc = RunMenuCommand(t.app, command);
  EXPECT_TRUE(t.Sound()) << "after Insert " << command;
  return rc;
}

}  // namespace

TEST_F(EditorTest, InsertStructureGoesWhereTheCursorSays) {
  struct Case {
    const char* name;
    const char* shape;
    int command;
    void (*place)(EditorTest&);
    const char* after;
  } cases[] = {
      {"in the middle of a text: split", R"x(T"ab;cd;" T"x;")x", LANGC_CMD_IF,
       [](EditorTest& t) { OnText(t, "0", 3); },
       R"x(T"ab;" I"if ()"{V{T} T} T"cd;" T"x;")x"},
      {"on an empty text: replaced", R"x(T"a;" T T"x;")x", LANGC_CMD_WHILE,
       [](EditorTest& t) { OnText(t, "1", 0); },
       R"x(T"a;" L"while ()"{T} T"x;")x"},
      {"at the start of a text: before", R"x(T"a;" T"x;")x", LANGC_CMD_BREAK,
       [](EditorTest& t) { OnText(t, "1", 0); }, R"x(T"a;" T"break;" T"x;")x"},
      {"behind a text's end: after", R"x(T"a;" T"x;")x", LANGC_CMD_RETURN,
       [](EditorTest& t) { OnText(t, "0", 2); }, R"x(T"a;" T"return ;" T"x;")x"},
      {"on the top border row: before", R"x(T"a;" L"for (;;)"{T"b;"})x", LANGC_CMD_COMMENT,
       [](EditorTest& t) { t.Cursor(t.At("1")->column + 3, t.At("1")->row); },
       R"x(T"a;" K L"for (;;)"{T"b;"})x"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenShape(c.shape)) << c.name;
    c.place(*this);
    EXPECT_EQ(Insert(*this, c.command), 1) << c.name;
    EXPECT_EQ(Shape(), c.after) << c.name;
  }
}

TEST_F(EditorTest, InsertStructureEnclosesExactlyTheSelectedRun) {
  ASSERT_TRUE(OpenShape(R"x(T"a;" T"b;" T"c;" T"d;")x"));
  SelectRun(*this, "1", "2");
  Insert(*this, LANGC_CMD_IF);
  EXPECT_EQ(Shape(), R"x(T"a;" I"if ()"{V{T"b;" T"c;"} T} T"d;")x");
  // A stream text selection becomes an element of its own, enclosed.
  ASSERT_TRUE(OpenShape(R"x(T"abcdef" T"x;")x"));
  OnText(*this, "0", 2);
  app.shift = true;
  Run(SCMD_RIGHT);
  Run(SCMD_RIGHT);
  app.shift = false;
  ASSERT_EQ(Selected(), "cd");
  Insert(*this, LANGC_CMD_BLOCK);
  EXPECT_EQ(Shape(), R"x(T"ab" F{T"cd"} T"ef" T"x;")x");
}

TEST_F(EditorTest, InsertStructureInsideAStructureTextIsRefused) {
  ASSERT_TRUE(OpenShape(R"x(L"while (x)"{T"b;"} T"c;")x"));
  OnText(*this, "0", 3);  // in the loop's head, not its first cell
  Insert(*this, LANGC_CMD_IF);
  ASSERT_EQ(hostLog.messages.size(), 1u);
  EXPECT_EQ(hostLog.messages[0], "Text 114 ");
  EXPECT_TRUE(D().structure.active);
  EXPECT_EQ(D().structure.first.addr, At("0"));
  EXPECT_EQ(Shape(), R"x(L"while (x)"{T"b;"} T"c;")x");
}

TEST_F(EditorTest, StructureClipboardCopyCutDeleteAndPaste) {
  ASSERT_TRUE(OpenShape(R"x(T"a;" I"if (x)"{V{T"b;"} T"c;"} T"d;")x"));
  SelectStructure(D(), At("1"));
  Run(SCMD_COPY);
  EXPECT_FALSE(D().structure.active);
  EXPECT_EQ(Shape(), R"x(T"a;" I"if (x)"{V{T"b;"} T"c;"} T"d;")x");
  // Paste at the start of "d;": before it.
  OnText(*this, "2", 0);
  Run(SCMD_PASTE_STRUCTURES);
  EXPECT_EQ(Shape(), R"x(T"a;" I"if (x)"{V{T"b;"} T"c;"} I"if (x)"{V{T"b;"} T"c;"} T"d;")x");
  EXPECT_EQ(D().refinements.count, 1);
  // Cut the then-branch's only element: the branch gets an empty text.
  SelectStructure(D(), At("1.0.0"));
  Run(SCMD_CUT);
  EXPECT_EQ(Shape(), R"x(T"a;" I"if (x)"{V{T} T"c;"} I"if (x)"{V{T"b;"} T"c;"} T"d;")x");
  // Delete (8) removes without copying: the clipboard still holds "b;".
  SelectStructure(D(), At("0"));
  Run(SCMD_DELETE);
  EXPECT_EQ(Shape(), R"x(I"if (x)"{V{T} T"c;"} I"if (x)"{V{T"b;"} T"c;"} T"d;")x");
  OnText(*this, "0.0.0", 0);  // on the empty text: replaced
  Run(SCMD_PASTE_STRUCTURES);
  EXPECT_EQ(Shape(), R"x(I"if (x)"{V{T"b;"} T"c;"} I"if (x)"{V{T"b;"} T"c;"} T"d;")x");
}

TEST_F(EditorTest, SplittingAndJoiningTexts) {
  ASSERT_TRUE(OpenShape(R"x(T"ab;cd;" K"note" T"x;")x"));
  OnText(*this, "0", 3);
  Run(SCMD_SPLIT_TEXT);
  EXPECT_EQ(Shape(), R"x(T"ab;" T"cd;" K"note" T"x;")x");
  EXPECT_EQ(D().current.addr, At("1"));  // the new element is current
  // Joining needs texts only: with the comment it is refused.
  SelectRun(*this, "0", "2");
  Run(SCMD_JOIN_TEXTS);
  ASSERT_EQ(hostLog.messages.size(), 1u);
  EXPECT_EQ(hostLog.messages[0], "Text 118 ");
  EXPECT_EQ(Shape(), R"x(T"ab;" T"cd;" K"note" T"x;")x");
  SelectRun(*this, "0", "1");
  Run(SCMD_JOIN_TEXTS);
  EXPECT_EQ(Shape(), R"x(T"ab;cd;" K"note" T"x;")x");
  // Split outside a text element: message 107 and the element selected.
  OnText(*this, "1", 1);
  Run(SCMD_SPLIT_TEXT);
  EXPECT_EQ(hostLog.messages.back(), "Text 107 ");
  EXPECT_TRUE(D().structure.active);
}

TEST_F(EditorTest, DissolvingStructuresAndRefinements) {
  struct Case {
    const char* shape;
    int command;
    const char* message;  // "" when it dissolves
    const char* after;
    const char* clipboard;  // the shell put on the structure clipboard
  } cases[] = {
      {R"x(I"if (a)"{V{T"b;" T"c;"} T} T"x;")x", SCMD_DISSOLVE_STRUCTURE, "",
       R"x(T"b;" T"c;" T"x;")x", R"x(I"if (a)"{V{T} T})x"},
      {R"x(I"if (a)"{V{T} T"e;"} T"x;")x", SCMD_DISSOLVE_STRUCTURE, "", R"x(T"e;" T"x;")x",
       R"x(I"if (a)"{V{T} T})x"},
      {R"x(I"if (a)"{V{T"b;"} T"e;"} T"x;")x", SCMD_DISSOLVE_STRUCTURE, "Text 110 ", "", ""},
      {R"x(C"switch (a)"{V{F"case 1:"{T"b;"}} T"d;"} T"x;")x", SCMD_DISSOLVE_STRUCTURE,
       "Text 111 ", "", ""},
      {R"x(L"while (a)"{T"b;"} T"x;")x", SCMD_DISSOLVE_STRUCTURE, "", R"x(T"b;" T"x;")x",
       R"x(L"while (a)"{T})x"},
      {R"x(T"b;" T"x;")x", SCMD_DISSOLVE_STRUCTURE, "Text 109 ", "", ""},
      {R"x(A"part"{T"b;" T"c;"} T"x;")x", SCMD_DISSOLVE_REFINEMENT, "", R"x(T"b;" T"c;" T"x;")x",
       R"x(A"part"{T})x"},
      {R"x(L"while (a)"{T"b;"} T"x;")x", SCMD_DISSOLVE_REFINEMENT, "Text 108 ", "", ""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenShape(c.shape)) << c.shape;
    hostLog.messages.clear();
    OnText(*this, "0", 0);
    Run(c.command);
    if (c.message[0]) {
      ASSERT_EQ(hostLog.messages.size(), 1u) << c.shape;
      EXPECT_EQ(hostLog.messages[0], c.message) << c.shape;
      EXPECT_EQ(Shape(), c.shape);
      continue;
    }
    EXPECT_TRUE(hostLog.messages.empty()) << c.shape;
    EXPECT_EQ(Shape(), c.after) << c.shape;
    DocumentEditor& d = D();
    StructElement* copy = PasteFromClipboard(app.clipboard, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(TreeShape(copy), c.clipboard) << c.shape;
    DeleteList(copy, nullptr);
    EXPECT_EQ(d.current.addr, At("0"));
  }
}

TEST_F(EditorTest, MakingARefinementOfTheSelectionExtendsTheTable) {
  ASSERT_TRUE(OpenShape(R"x(T"a;" T"b;" T"c;")x"));
  ASSERT_EQ(D().refinements.count, 1);
  SelectRun(*this, "0", "1");
  Run(SCMD_MAKE_REFINEMENT);
  EXPECT_EQ(Shape(), R"x(A{T"a;" T"b;"} T"c;")x");
  EXPECT_EQ(D().refinements.count, 2);
  EXPECT_EQ(D().current.addr, At("0"));
  // Without a selection, the current element.
  OnText(*this, "1", 0);
  Run(SCMD_MAKE_REFINEMENT);
  EXPECT_EQ(Shape(), R"x(A{T"a;" T"b;"} A{T"c;"})x");
  EXPECT_EQ(D().refinements.count, 3);
}

TEST_F(EditorTest, ATextIsOnlySplitWhereACompilerSeesCode) {
  struct Case {
    const char* text;
    uint32_t offset;
    bool code;
  } cases[] = {
      {"a; b;", 2, true},
      {"a; /* c */ b;", 6, false},       // inside a block comment
      {"a; /* c */ b;", 10, true},
      {"s = \"x;y\";", 6, false},        // inside a string
      {"c = '\\'';", 6, false},          // inside a character literal, after its escape
      {"c = '\\''; d;", 9, true},
      {"a; // note\nb;", 7, false},      // inside a line comment
      {"a; // note\nb;", 10, true},      // at its end
      {"#define X 1\nb;", 8, false},     // inside a preprocessor line
      {"#define X \\\n 1\nb;", 13, false},  // in its continuation
      {"#define X 1\nb;", 11, true},
      {"a = b \\\n+ c;", 7, false},      // behind a line continuation
      {"a = b ?\?/\n+ c;", 9, false},    // the trigraph continues the line too
  };
  for (const Case& c : cases)
    EXPECT_EQ(CodeBoundary(c.text, static_cast<uint32_t>(std::strlen(c.text)), c.offset), c.code)
        << c.text << " at " << c.offset;
  // Insert structure in the middle of a comment is refused with text 107 and changes nothing.
  ASSERT_TRUE(OpenShape(R"x(T"a; /* note */ b;" T"x;")x"));
  OnText(*this, "0", 8);
  Insert(*this, LANGC_CMD_IF);
  ASSERT_EQ(hostLog.messages.size(), 1u);
  EXPECT_EQ(hostLog.messages[0], "Text 107 ");
  EXPECT_EQ(Shape(), R"x(T"a; /* note */ b;" T"x;")x");
}

namespace {

// The glyphs of the whole grid, row by row.
std::vector<std::string> Glyphs(const EditorTest& t) {
  std::vector<std::string> rows;
  for (int r = 0; r < t.V().gridHeight; ++r) rows.push_back(t.Row(r));
  return rows;
}

// Whether the grid shows what the layout's boxes draw: its glyphs equal a fresh rasterisation.
bool PictureOfTheLayout(EditorTest& t) {
  const std::vector<std::string> shown = Glyphs(t);
  View& v = t.V();
  ClearModelGrids(v);
  RasteriseArea(v, v.scrollColumn, v.scrollRow, v.gridWidth, v.gridHeight);
  return Glyphs(t) == shown;
}

}  // namespace

// Every allocation of a command made to fail in turn, the first one, then the second, ...:
// the tree is either as it was or as the command makes it, never anything between, and every
// check holds; undo under the same faults likewise. A layout that ran out of memory once is
// tried again: the picture is the one of the layout at once.
TEST_F(EditorTest, ACommandThatRunsOutOfMemoryChangesAllOrNothing) {
  struct Case {
    const char* name;
    const char* shape;
    void (*prepare)(EditorTest&);
    int command;
  } cases[] = {
      {"insert an if into a text", R"x(T"ab;cd;" T"x;")x",
       [](EditorTest& t) {
         OnText(t, "0", 3);
         t.app.insertCommand = LANGC_CMD_IF;
       },
       SCMD_INSERT_STRUCTURE},
      {"paste structures", R"x(L"while (a)"{T"b;" A"r"{T"c;"}} T"x;")x",
       [](EditorTest& t) {
         SelectStructure(t.D(), t.At("0"));
         t.Run(SCMD_COPY);
         OnText(t, "1", 1);
       },
       SCMD_PASTE_STRUCTURES},
      {"dissolve", R"x(I"if (a)"{V{T"b;" A"r"{T"c;"}} T""} T"x;")x",
       [](EditorTest& t) { OnText(t, "0", 0); }, SCMD_DISSOLVE_STRUCTURE},
      {"make a refinement", R"x(T"a;" T"b;")x",
       [](EditorTest& t) { SelectRun(t, "0", "1"); }, SCMD_MAKE_REFINEMENT},
      {"split", R"x(T"ab;cd;" T"x;")x", [](EditorTest& t) { OnText(t, "0", 3); },
       SCMD_SPLIT_TEXT},
      {"type", R"x(T"ab;" T"x;")x", [](EditorTest& t) { OnText(t, "0", 1); },
       SCMD_INSERT_CHAR},
  };
  for (const Case& c : cases) {
    // What the command makes when nothing fails.
    ASSERT_TRUE(OpenShape(c.shape));
    c.prepare(*this);
    app.typed = 'z';
    Run(c.command);
    const std::string after = Shape();
    ASSERT_NE(after, c.shape) << c.name;
    for (bool undo : {false, true}) {
      for (long n = 1;; ++n) {
        ASSERT_TRUE(OpenShape(c.shape));
        const std::string before = Shape();
        c.prepare(*this);
        if (undo) Run(c.command);
        SCOPED_TRACE(std::string(c.name) + (undo ? " undone" : "") + ", allocation " +
                     std::to_string(n) + " failing");
        plat::fault_plan(plat::FaultOp::Alloc, n);
        RunCommand(app, undo ? SCMD_UNDO : c.command);
        const long calls = plat::fault_calls(plat::FaultOp::Alloc);
        plat::fault_clear();
        const std::string now = Shape();
        EXPECT_TRUE(now == before || now == after) << now;
        // The tree, its table, the layout, its picture and the pools are whole.
        EXPECT_FALSE(D().layoutFailed);
        EXPECT_TRUE(Sound());
        EXPECT_TRUE(PictureOfTheLayout(*this));
        if (calls < n) break;  // every allocation of the command has failed once
      }
    }
  }
}

// Memory that stays short: every allocation from the n-th on fails while the structogram is laid
// out at a narrower width (each of many long texts is wrapped anew). When the layout could not
// be made, the message says so, the picture stays the whole one of before, without a caret or
// an element under the cursor, also when the document is made active again; the next command,
// with memory back, lays out first: the picture is then that of the layout and every check
// holds.
TEST_F(EditorTest, ALayoutWithoutMemoryKeepsTheLastPictureUntilOneSucceeds) {
  std::string line;
  while (line.size() < 240) line += "word" + std::to_string(line.size()) + " ";
  std::string shape;
  for (int i = 0; i < 600; ++i) shape += "T\"" + line + "\" ";
  int failedLayouts = 0;
  for (long n = 1;; ++n) {
    ASSERT_TRUE(OpenShape(shape));
    Cursor(2, 1);
    SCOPED_TRACE("allocations from " + std::to_string(n) + " on failing");
    const std::vector<std::string> before = Glyphs(*this);
    hostLog.messages.clear();
    app.view.settings.width = 16;
    plat::fault_plan(plat::FaultOp::Alloc, n, true);
    Redraw(D());
    const long calls = plat::fault_calls(plat::FaultOp::Alloc);
    plat::fault_clear();
    char text[256];
    EXPECT_EQ(CheckTree(D().root(), text, sizeof text), 0) << text;
    if (D().layoutFailed) {
      ++failedLayouts;
      EXPECT_EQ(Glyphs(*this), before);
      EXPECT_EQ(app.caret, CaretKind::None);
      EXPECT_EQ(D().current.addr, nullptr);
      ASSERT_FALSE(hostLog.messages.empty());
      EXPECT_EQ(hostLog.messages.back(), "Text 112 ");
      EXPECT_EQ(CheckEditor(app, text, sizeof text), 0) << text;
      // Made active again while memory is still short: laid out first, failing again, and
      // nothing is found by the boxes.
      DeactivateDocument(app);
      plat::fault_plan(plat::FaultOp::Alloc, 1, true);
      ActivateDocument(app, docs.back());
      plat::fault_clear();
      EXPECT_TRUE(D().layoutFailed);
      EXPECT_EQ(Glyphs(*this), before);
      EXPECT_EQ(app.caret, CaretKind::None);
      EXPECT_EQ(D().current.addr, nullptr);
      // A key with memory back: laid out first, then moved.
      RunCommand(app, SCMD_RIGHT);
      EXPECT_FALSE(D().layoutFailed);
      EXPECT_NE(app.caret, CaretKind::None);
    }
    EXPECT_TRUE(Sound());
    EXPECT_TRUE(PictureOfTheLayout(*this));
    app.view.settings.width = 110;
    for (DocumentEditor* doc : docs) CloseDocument(app, doc);
    docs.clear();
    if (calls < n) break;  // every allocation of the layout has failed
  }
  EXPECT_GT(failedLayouts, 0) << "no failure point lay in the layout";
}
