// Undo and redo: typing joins one step, every structure command comes back exactly, the
// journal's bounds, and the round trip of random edit sequences on the fixture files (the tree
// checked after every command; saved, reopened and compared; everything undone, saved and
// compared byte for byte with the file before the edits).
#include "struct/tests/support/editor_fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "langc/ids.h"
#include "langc/line_lex.h"
#include "platform/fault.h"
#include "struct/editor/editing.h"
#include "struct/editor/undo.h"
#include "struct/model/dump.h"

namespace {

void OnText(EditorTest& t, const std::string& path, uint32_t offset) {
  CursorToOffset(t.D(), t.At(path), offset);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST_F(EditorTest, TypingInOneTextIsOneStep) {
  ASSERT_TRUE(OpenShape(R"x(T"ab" T"x;")x"));
  OnText(*this, "0", 1);
  Type("123");
  EXPECT_EQ(UndoStepCount(D().undo), 1u);
  Run(SCMD_RIGHT);  // another command ends the typing
  Type("z");
  EXPECT_EQ(TextAt("0"), "a123bz");
  EXPECT_EQ(UndoStepCount(D().undo), 2u);
  Run(SCMD_UNDO);
  EXPECT_EQ(TextAt("0"), "a123b");
  Run(SCMD_UNDO);
  EXPECT_EQ(TextAt("0"), "ab");
  EXPECT_EQ(CommandState(app, SCMD_UNDO), 0);  // nothing left to undo
  Run(SCMD_REDO);
  EXPECT_EQ(TextAt("0"), "a123b");
  EXPECT_EQ(D().textColumn, 5);  // behind the text typed again
  // A new change drops what could be redone.
  Type("!");
  EXPECT_EQ(CommandState(app, SCMD_REDO), 0);
  // Undo asks the workbench like every change (a saved document becomes modified again).
  const int asked = hostLog.modifyRequests;
  Run(SCMD_UNDO);
  EXPECT_EQ(hostLog.modifyRequests, asked + 1);
}

TEST_F(EditorTest, EveryStructureCommandIsUndoneExactly) {
  struct Case {
    const char* name;
    const char* shape;
    void (*run)(EditorTest&);
  } cases[] = {
      {"insert an if into a text", R"x(T"ab;cd;" T"x;")x",
       [](EditorTest& t) {
         OnText(t, "0", 3);
         RunMenuCommand(t.app, LANGC_CMD_IF);
       }},
      {"cut a structure", R"x(T"a;" I"if (x)"{V{T"b;"} T"c;"} T"d;")x",
       [](EditorTest& t) {
         SelectStructure(t.D(), t.At("1"));
         t.Run(SCMD_CUT);
       }},
      {"paste a structure", R"x(T"a;" L"while (x)"{T"b;" T"c;"} T"d;")x",
       [](EditorTest& t) {
         SelectStructure(t.D(), t.At("1"));
         t.Run(SCMD_COPY);
         OnText(t, "1.0", 0);
         t.Run(SCMD_PASTE_STRUCTURES);
       }},
      {"dissolve an if", R"x(I"if (a)"{V{T"b;" T"c;"} T""} T"x;")x",
       [](EditorTest& t) {
         OnText(t, "0", 0);
         t.Run(SCMD_DISSOLVE_STRUCTURE);
       }},
      {"make and dissolve a refinement", R"x(T"a;" T"b;")x",
       [](EditorTest& t) {
         OnText(t, "1", 0);
         t.Run(SCMD_MAKE_REFINEMENT);
         t.Run(SCMD_SPLIT_TEXT);
       }},
      {"split and join", R"x(T"ab;cd;" T"x;")x",
       [](EditorTest& t) {
         OnText(t, "0", 3);
         t.Run(SCMD_SPLIT_TEXT);
         SelectStructure(t.D(), t.At("0"));
         t.Run(SCMD_SELECT_STRUCTURE);  // the whole list
         t.Run(SCMD_JOIN_TEXTS);
       }},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenShape(c.shape)) << c.name;
    const std::string before = Shape();
    c.run(*this);
    const std::string after = Shape();
    EXPECT_NE(after, before) << c.name;
    while (CanUndo(D())) Run(SCMD_UNDO);
    EXPECT_EQ(Shape(), before) << c.name;
    while (CanRedo(D())) Run(SCMD_REDO);
    EXPECT_EQ(Shape(), after) << c.name;
  }
}

TEST_F(EditorTest, TheJournalDropsItsOldestStepsFirst) {
  ASSERT_TRUE(OpenShape(R"x(T"ab" T"x;")x"));
  D().undo.budget = 4096;
  for (int i = 0; i < 100; ++i) {
    OnText(*this, "0", 0);
    Type("y");
  }
  const size_t kept = UndoStepCount(D().undo);
  EXPECT_GT(kept, 1u);
  EXPECT_LT(kept, 100u);
  EXPECT_LE(D().undo.bytes, D().undo.budget);
  while (CanUndo(D())) Run(SCMD_UNDO);
  EXPECT_EQ(TextAt("0"), std::string(100 - kept, 'y') + "ab");
}

TEST_F(EditorTest, AStepThatCannotBeKeptClearsTheJournalButNotTheEdit) {
  ASSERT_TRUE(OpenShape(R"x(T"ab" T"x;")x"));
  OnText(*this, "0", 0);
  Type("1");
  Run(SCMD_RIGHT);
  ASSERT_TRUE(CanUndo(D()));
  plat::fault_plan(plat::FaultOp::Alloc, 1);
  Type("2");
  plat::fault_clear();
  EXPECT_EQ(TextAt("0"), "1a2b");
  EXPECT_FALSE(CanUndo(D()));  // the journal no longer leads back: it was cleared
}

// ---- The round trip of random edits ----

namespace {

// The tree as the file format keeps it: the file ends every text with a line feed, so a text
// reads back with one (an empty text as a lone line feed); the shape ends each text so.
void Normal(const StructElement* e, std::string& out) {
  for (; e; e = e->next.addr) {
    out += e->kind;
    if (e->kind != kKindBranchPair) {
      std::string text(e->text ? e->text : "", e->textLength);
      if (text.empty() || text.back() != '\n') text += '\n';
      out += QuoteText(text.data(), text.size());
    }
    if (e->child.addr) {
      out += '{';
      Normal(e->child.addr, out);
      out += '}';
    }
    out += ' ';
  }
}

std::string NormalShape(const EditorTest& t) {
  std::string out;
  Normal(t.D().root()->child.addr, out);
  return out;
}

// Where two pictures first differ, with a little of both around it.
std::string Difference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  size_t from = i > 60 ? i - 60 : 0;
  return "at " + std::to_string(i) + ":\n  " + a.substr(from, 140) + "\n  " + b.substr(from, 140);
}

// The elements of the displayed list and below it (not into refinements), in preorder.
void Visible(StructElement* e, std::vector<StructElement*>& out) {
  for (; e; e = e->next.addr) {
    out.push_back(e);
    if (e->child.addr && e->kind != kKindRefinement) Visible(e->child.addr, out);
  }
}

constexpr char kTyped[] = "abcXYZ019 ;(){}[]=+-*/\"'#\\\n\t\xE4\x80";

// One random command at a random cell of the displayed structogram.
void RandomStep(EditorTest& t, std::mt19937& rng) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::vector<StructElement*> shown;
  Visible(t.V().displayed.addr, shown);
  StructElement* e = shown[static_cast<size_t>(pick(static_cast<int>(shown.size())))];
  if (pick(3)) {
    t.Cursor(e->column + pick(std::max<int>(1, e->width)), e->row + pick(std::max<int>(1, e->height)));
  } else {
    // Inside the element's text.
    CursorToOffset(t.D(), e, e->textLength ? static_cast<uint32_t>(pick(e->textLength + 1)) : 0);
  }
  static const int kCommands[] = {
      SCMD_INSERT_CHAR, SCMD_INSERT_CHAR, SCMD_INSERT_CHAR, SCMD_DELETE, SCMD_BACKSPACE,
      SCMD_DELETE_CHAR, SCMD_CUT_ROW, SCMD_CUT_ROW_START, SCMD_CUT_ROW_END, SCMD_CUT_WORD,
      SCMD_PASTE_TEXT, SCMD_SPLIT_TEXT, SCMD_DISSOLVE_STRUCTURE, SCMD_PASTE_STRUCTURES,
      SCMD_MAKE_REFINEMENT, SCMD_DISSOLVE_REFINEMENT, SCMD_CUT, SCMD_COPY, SCMD_SWAP_CASE,
      SCMD_JOIN_TEXTS, SCMD_INSERT_STRUCTURE, SCMD_INSERT_STRUCTURE, SCMD_UNDO, SCMD_UNDO,
      SCMD_REDO, SCMD_OPEN_REFINEMENT, SCMD_ENCLOSING_REFINEMENT, SCMD_COLUMN_MODE};
  // Half the time a selection first: a text selection by shift and arrows, or a structure one.
  switch (pick(4)) {
    case 0:
      t.app.shift = true;
      for (int i = pick(6); i >= 0; --i) t.Run(pick(3) ? SCMD_RIGHT : SCMD_DOWN);
      t.app.shift = false;
      break;
    case 1:
      for (int i = pick(3); i >= 0; --i) t.Run(SCMD_SELECT_STRUCTURE);
      break;
    default:
      break;
  }
  const int command = kCommands[pick(static_cast<int>(std::size(kCommands)))];
  t.app.typed = kTyped[pick(static_cast<int>(sizeof kTyped - 1))];
  // 502 is no Insert command: the language module refuses it, and the command puts back what
  // it took apart.
  t.app.insertCommand = LANGC_CMD_BLOCK + pick(14);
  if (command == SCMD_PASTE_TEXT) {
    // One clip opens a block comment: the save then has to be refused.
    static const char* kClips[] = {"x = 1;\r\ny = 2;", "\xE4\r\n", "a(b)", "", "/* c"};
    t.hostLog.clipboard = kClips[pick(static_cast<int>(std::size(kClips)))];
    t.hostLog.clipboardHasText = true;
  }
  t.Run(command);
  if (!pick(8)) t.Run(SCMD_TOP_LEVEL);
}

}  // namespace

TEST_F(EditorTest, RandomEditsSaveReopenAndUndoToTheSameBytes) {
  const std::string sample = ReadFile(STRUCT_SAMPLE_SOURCE);
  ASSERT_FALSE(sample.empty());
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The file as the editor writes it: the original the edits start from.
    DocumentEditor* doc = OpenSource(sample);
    ASSERT_NE(doc, nullptr);
    DocumentInfo info{};
    const std::string original = tempDir + "/original" + std::to_string(seed) + ".c";
    std::snprintf(info.fileName, sizeof info.fileName, "%s", original.c_str());
    ASSERT_EQ(SaveEditorDocument(app, doc, &info, true), 1);
    const std::string originalBytes = ReadFile(original);
    ClearUndo(doc->undo);

    std::mt19937 rng(seed);
    const uint32_t generation = doc->undo.generation;
    const std::string refusedFile = tempDir + "/refused" + std::to_string(seed) + ".c";
    for (int step = 0; step < 60; ++step) {
      RandomStep(*this, rng);
      // An edit of the user's that leaves a block comment open in front of a marker would make
      // the rest of the file a comment for a compiler and the reader alike: the save is
      // refused and writes nothing. Such a command is then undone (typing over a selection is
      // two steps: the deletion first), and the sequence goes on from the state before it.
      if (langc::FirstTextInComment(doc->root()->child.addr)) {
        DocumentInfo refused{};
        std::snprintf(refused.fileName, sizeof refused.fileName, "%s", refusedFile.c_str());
        ASSERT_EQ(SaveEditorDocument(app, doc, &refused, true), 0);
        ASSERT_FALSE(std::filesystem::exists(refusedFile));
      }
      for (int k = 0; k < 2 && langc::FirstTextInComment(doc->root()->child.addr) && CanUndo(*doc); ++k)
        Run(SCMD_UNDO);
      ASSERT_EQ(langc::FirstTextInComment(doc->root()->child.addr), nullptr);
    }
    // The layout made no refinement of its own, which would have cleared the journal.
    ASSERT_EQ(doc->undo.generation, generation);
    hostLog.messages.clear();

    const std::string edited = Shape();
    const std::string editedNormal = NormalShape(*this);
    const std::string saved = tempDir + "/edited" + std::to_string(seed) + ".c";
    std::snprintf(info.fileName, sizeof info.fileName, "%s", saved.c_str());
    ASSERT_EQ(SaveEditorDocument(app, doc, &info, true), 1);
    // Reopened, the saved file is the same tree.
    ASSERT_NE(OpenSource(ReadFile(saved)), nullptr);
    const std::string reopened = NormalShape(*this);
    EXPECT_TRUE(reopened == editedNormal) << Difference(reopened, editedNormal);
    CloseDocument(app, docs.back());
    docs.pop_back();
    ActivateDocument(app, doc);

    // Everything undone, the file is the original again, byte for byte.
    int undoneSteps = 0;
    for (; CanUndo(*doc); ++undoneSteps) ASSERT_EQ(Run(SCMD_UNDO), 1);
    const std::string undone = tempDir + "/undone" + std::to_string(seed) + ".c";
    std::snprintf(info.fileName, sizeof info.fileName, "%s", undone.c_str());
    ASSERT_EQ(SaveEditorDocument(app, doc, &info, true), 1);
    const std::string undoneBytes = ReadFile(undone);
    EXPECT_TRUE(undoneBytes == originalBytes) << Difference(undoneBytes, originalBytes);
    // And redone as far as it was undone, the edited tree once more.
    for (int k = 0; k < undoneSteps; ++k) ASSERT_EQ(Run(SCMD_REDO), 1);
    const std::string redone = Shape();
    EXPECT_TRUE(redone == edited) << Difference(redone, edited);
  }
}


TEST_F(EditorTest, ARefinementTheLayoutMakesClearsTheJournal) {
  // At width 40 a loop nested 17 deep gets too few cells: the layout moves it into a
  // refinement, a change of the tree that no step records.
  app.view.settings.views = false;
  app.view.settings.width = 40;
  std::string shape = "T";
  for (int i = 0; i < 14; ++i) shape = "L\"for ()\"{" + shape + "}";
  ASSERT_TRUE(OpenShape(shape));
  auto innermost = [&] {
    StructElement* e = D().root()->child.addr;
    while (e->child.addr) e = e->child.addr;
    return e;
  };
  bool cleared = false;
  for (int i = 0; i < 6 && !cleared; ++i) {
    const uint32_t generation = D().undo.generation;
    ShowList(D(), ListOfElement(innermost()));
    CursorToOffset(D(), innermost(), 0);
    ASSERT_EQ(RunMenuCommand(app, LANGC_CMD_FOR), 1);
    ASSERT_TRUE(Sound());
    cleared = D().undo.generation != generation;
  }
  ASSERT_TRUE(cleared) << Shape();
  EXPECT_FALSE(CanUndo(D()));
  // The journal starts again from the tree as it is.
  const std::string now = Shape();
  ShowList(D(), ListOfElement(innermost()));
  CursorToOffset(D(), innermost(), 0);
  Type("x;");
  Run(SCMD_UNDO);
  EXPECT_EQ(Shape(), now);
}
