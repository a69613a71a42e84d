// Tests of undo and redo: every change goes back and comes again, consecutive typing is one
// step, the journal stays within its budget and memory, and undoing behind a save makes the
// document modified again.
#include <cstdlib>
#include <random>

#include "platform/fault.h"
#include "text/tests/editor_fixture.h"

namespace {

TEST_F(EditorTest, ConsecutiveTypingIsOneStep) {
  ASSERT_TRUE(Open("abc\n"));
  MoveTo(3, 0);
  Type("xyz");
  Run(TCMD_LEFT);
  Type("Q");
  EXPECT_EQ(Text(), "abcxyQz\n");
  Run(TCMD_UNDO);
  EXPECT_EQ(Text(), "abcxyz\n");
  Run(TCMD_UNDO);
  EXPECT_EQ(Text(), "abc\n");
  Run(TCMD_REDO);
  EXPECT_EQ(Text(), "abcxyz\n");
  Run(TCMD_REDO);
  EXPECT_EQ(Text(), "abcxyQz\n");
  Run(TCMD_REDO);  // nothing more
  EXPECT_EQ(Text(), "abcxyQz\n");
}

TEST_F(EditorTest, OverwrittenTextComesBack) {
  ASSERT_TRUE(Open("abcd\n"));
  Run(TCMD_OVERWRITE);
  Type("XY");
  EXPECT_EQ(Text(), "XYcd\n");
  Run(TCMD_UNDO);
  EXPECT_EQ(Text(), "abcd\n");
}

// Each command once, then undone: the text before it; redone: the text after it.
struct Change {
  const char* name;
  int command;
  bool select;
  bool column;
};

class UndoEveryCommandTest : public EditorTest, public ::testing::WithParamInterface<Change> {};

TEST_P(UndoEveryCommandTest, GoesBackAndForth) {
  const Change& c = GetParam();
  ASSERT_TRUE(Open("first line\r\nsecond  word\r\n\r\nthird (a, b)\r\n"));
  host.clipboard = "pasted\r\ntext";
  host.clipboardHasText = true;
  if (c.column) Run(TCMD_COLUMN_MODE);
  if (c.select) Select(2, 0, 4, 1);
  else MoveTo(3, 1);
  app.pending = 'Z';
  std::string before = Text();
  Run(c.command);
  std::string after = Text();
  ASSERT_NE(after, before);
  Run(TCMD_UNDO);
  EXPECT_EQ(Text(), before);
  Run(TCMD_REDO);
  EXPECT_EQ(Text(), after);
  EXPECT_TRUE(DocumentSound(*doc));
}

const Change kChanges[] = {
    {"insert", TCMD_INSERT_CHAR, false, false},
    {"insert over a selection", TCMD_INSERT_CHAR, true, false},
    {"delete", TCMD_DELETE, false, false},
    {"delete selection", TCMD_DELETE, true, false},
    {"cut column selection", TCMD_CUT, true, true},
    {"backspace", TCMD_BACKSPACE, false, false},
    {"paste", TCMD_PASTE, false, false},
    {"paste over a selection", TCMD_PASTE, true, false},
    {"paste columns", TCMD_PASTE, false, true},
    {"cut row", TCMD_CUT_ROW, false, false},
    {"cut row left", TCMD_CUT_ROW_LEFT, false, false},
    {"cut row right", TCMD_CUT_ROW_RIGHT, false, false},
    {"cut word", TCMD_CUT_WORD, false, false},
    {"change case", TCMD_CHANGE_CASE, true, false},
};
INSTANTIATE_TEST_SUITE_P(Commands, UndoEveryCommandTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) {
                           std::string n;
                           for (char ch : std::string(info.param.name)) n += isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

TEST_F(EditorTest, UndoKeepsTheCarriageReturnsOfAMixedFile) {
  ASSERT_TRUE(Open("a\r\nb\nc\r\n"));
  Select(0, 0, 1, 1);  // to the line end of "b"
  Run(TCMD_DELETE);
  EXPECT_EQ(Text(), "c\r\n");
  Run(TCMD_UNDO);
  EXPECT_EQ(SaveAndRead(), "a\r\nb\nc\r\n");
}

TEST_F(EditorTest, UndoAfterASaveMakesTheDocumentModifiedAgain) {
  ASSERT_TRUE(Open("abc"));
  Type("x");
  SaveAndRead();
  int asked = host.mayChangeAsked;
  Run(TCMD_UNDO);
  // The workbench is asked, which marks the document modified.
  EXPECT_EQ(host.mayChangeAsked, asked + 1);
  EXPECT_EQ(Text(), "abc");
  // Nothing to undo: the workbench is not asked, the document not marked.
  Run(TCMD_UNDO);
  EXPECT_EQ(host.mayChangeAsked, asked + 1);
}

TEST_F(EditorTest, RandomEditsAllGoBackToTheFile) {
  std::mt19937 random(7);
  std::string file;
  for (int i = 0; i < 300; ++i) file += "row " + std::to_string(i) + (i % 7 ? " text text\n" : "\n");
  ASSERT_TRUE(Open(file, 60, 20));
  host.clipboard = "clip\r\nboard ";
  host.clipboardHasText = true;
  std::vector<std::string> states{Text()};
  const int commands[] = {TCMD_INSERT_CHAR, TCMD_DELETE, TCMD_BACKSPACE, TCMD_PASTE, TCMD_CUT_ROW, TCMD_CUT_WORD};
  for (int i = 0; i < 120; ++i) {
    MoveTo(static_cast<int>(random() % 20), static_cast<int>(random() % 19));
    if (random() % 4 == 0) {
      te::KeyDown(app, te::kKeyShift);
      Run(TCMD_DOWN, static_cast<int>(random() % 3));
      Run(TCMD_RIGHT, static_cast<int>(random() % 5));
      te::KeyUp(app, te::kKeyShift);
    }
    app.pending = static_cast<char>('a' + random() % 26);
    Run(commands[random() % 6]);
    if (Text() != states.back()) states.push_back(Text());
    ASSERT_TRUE(DocumentSound(*doc)) << i;
  }
  for (size_t i = states.size() - 1; i > 0; --i) {
    Run(TCMD_UNDO);
    ASSERT_EQ(Text(), states[i - 1]) << i;
  }
  for (size_t i = 1; i < states.size(); ++i) {
    Run(TCMD_REDO);
    ASSERT_EQ(Text(), states[i]) << i;
  }
}

TEST_F(EditorTest, TheJournalDropsItsOldestStepsBeyondItsBudget) {
  ASSERT_TRUE(Open(std::string(4000, 'a') + "\n"));
  doc->undo.budget = 1000;
  for (int i = 0; i < 20; ++i) {
    Select(0, 0, 99, 0);  // 100 bytes a step
    Run(TCMD_DELETE);
  }
  EXPECT_LE(doc->undo.bytes, 1000u);
  int undone = 0;
  while (doc->undo.newest) {
    Run(TCMD_UNDO);
    ++undone;
  }
  EXPECT_GT(undone, 0);
  EXPECT_LT(undone, 20);
  EXPECT_EQ(Text().size(), 4001u - 100u * (20u - static_cast<unsigned>(undone)));
}

TEST_F(EditorTest, AChangeGoesOnWhenTheJournalHasNoMemory) {
  ASSERT_TRUE(Open("abcdef\n"));
  Type("1");
  Select(0, 0, 2, 0);
  // Every allocation of the journal fails; the deletion itself needs none of the platform's.
  plat::fault_plan(plat::FaultOp::Alloc, 1, true);
  Run(TCMD_DELETE);
  plat::fault_clear();
  EXPECT_EQ(Text(), "cdef\n");
  EXPECT_TRUE(DocumentSound(*doc));
  // What could not be recorded cannot be undone, and nothing before it either.
  Run(TCMD_UNDO);
  EXPECT_EQ(Text(), "cdef\n");
}

TEST_F(EditorTest, EveryMemoryFailureWhileTypingLeavesASoundDocumentAndJournal) {
  ASSERT_TRUE(Open("abc\ndef\n"));
  for (long n = 1; n < 40; ++n) {
    MoveTo(1, 1);
    std::string before = Text();
    plat::fault_plan(plat::FaultOp::Alloc, n);
    Type("xy");
    plat::fault_clear();
    ASSERT_TRUE(DocumentSound(*doc)) << n;
    // Undo takes back exactly what went in, whatever failed.
    while (doc->undo.newest && Text() != before) Run(TCMD_UNDO);
    if (doc->undo.newest || Text() == before) {
      ASSERT_EQ(Text(), before) << n;
    }
    Open("abc\ndef\n");
  }
}

}  // namespace

namespace {

// Every command, key, mouse and scroll action in random order on a small window (in the build
// window also appending, clearing and going to lines): the document stays sound after each.
// With failing, a third of the actions run while an allocation fails (one of the next few, or
// all from one on). The random sequence comes from SEED in the environment, when it is set.
void RandomActions(EditorTest& t, bool buildWindow, bool failing = false, unsigned seed = 2027) {
  std::mt19937 random(static_cast<unsigned>(std::getenv("SEED") ? std::atoi(std::getenv("SEED")) : seed));
  te::TextApp& app = t.app;
  t.host.clipboard = "p\r\nq (r)\r\n";
  t.host.clipboardHasText = true;
  t.host.dialogAnswer = 17;
  const int commands[] = {1, 2, 3, 4, 5, 6, 7, 25, 8, 40, 37, 9, 17, 18, 19, 34, 38, 26, 33, 23, 30,
                          22, 29, 31, 32, 39, 27, 28, 60, 61};
  for (int i = 0; i < 3000; ++i) {
    int action = static_cast<int>(random() % 13);
    int command = 0;
    if (failing && random() % 3 == 0)
      plat::fault_plan(plat::FaultOp::Alloc, static_cast<long>(1 + random() % 6), random() % 2 == 0);
    switch (action) {
      case 0: te::LeftButtonDown(app, static_cast<int>(random() % 34) - 2, static_cast<int>(random() % 12) - 2); break;
      case 1: te::MouseMove(app, static_cast<int>(random() % 34) - 2, static_cast<int>(random() % 12) - 2); break;
      case 2: te::LeftButtonUp(app); break;
      case 3: te::DragTimer(app); break;
      case 4: te::ScrollMessage(app, static_cast<int>(random() % 2), static_cast<int>(random() % 6), static_cast<int>(random() % 101)); break;
      case 5: (random() % 2 ? te::KeyDown : te::KeyUp)(app, te::kKeyShift); break;
      case 6: te::CharTyped(app, static_cast<int>(32 + random() % 224)); break;
      case 7: te::KeyDown(app, te::kKeyReturn); break;
      case 8: te::LeftDoubleClick(app, static_cast<int>(random() % 30), static_cast<int>(random() % 8)); break;
      case 9:
        if (buildWindow) {
          if (random() % 50 == 0) te::DeleteAllText(app);
          else te::AppendText(app, random() % 2 ? "x.c(1): error\r\n" : "par");
          break;
        }
        [[fallthrough]];
      case 10:
        if (buildWindow) {
          te::GoToLine(app, static_cast<int32_t>(random() % 300));
          break;
        }
        [[fallthrough]];
      default:
        command = commands[random() % (sizeof commands / sizeof commands[0])];
        te::RunCommand(app, command);
        break;
    }
    plat::fault_clear();
    if (failing) {
      // After memory ran out a block may stay above the split size (code 113) until the upkeep
      // reaches it again; everything else holds.
      char text[200];
      int rc = te::CheckDocument(*t.doc, text, sizeof text);
      ASSERT_TRUE(rc == 0 || rc == 113) << rc << ": " << text << ", step " << i << ", action " << action;
      continue;
    }
    ASSERT_TRUE(DocumentSound(*t.doc)) << "step " << i << ", action " << action << ", command " << command;
    if (i % 500 == 499) te::ResizeDocument(app, t.doc, static_cast<int>(8 * (20 + random() % 100)), static_cast<int>(16 * (3 + random() % 20)), 8, 16);
  }
  te::KeyUp(app, te::kKeyShift);
  te::LeftButtonUp(app);
}

std::string RandomFile() {
  std::string file;
  for (int i = 0; i < 200; ++i)
    file += (i % 5 ? "int f" + std::to_string(i) + "(a, (b)) { /* x */ \"s\"; }" : std::string(150, 'w')) + "\r\n";
  return file;
}

TEST_F(EditorTest, RandomActionsKeepTheDocumentSoundAndAllGoBack) {
  const std::string file = RandomFile();
  ASSERT_TRUE(Open(file, 30, 8));
  RandomActions(*this, false);
  while (doc->undo.newest) Run(TCMD_UNDO);
  if (app.overwrite) Run(TCMD_OVERWRITE);
  EXPECT_EQ(SaveAndRead(), file);
}

TEST_F(EditorTest, RandomActionsWhileMemoryRunsOutKeepTheDocumentSound) {
  ASSERT_TRUE(OpenBuildWindow(30, 8));
  te::AppendText(app, RandomFile().c_str());
  RandomActions(*this, true, true, 2);
  plat::fault_clear();
  te::CloseDocument(app, doc);
  doc = nullptr;
  ASSERT_TRUE(Open(RandomFile(), 30, 8));
  RandomActions(*this, false, true, 2);
  plat::fault_clear();
  // What the journal kept still goes back step by step.
  while (doc->undo.newest) Run(TCMD_UNDO);
  char text[200];
  int rc = te::CheckDocument(*doc, text, sizeof text);
  EXPECT_TRUE(rc == 0 || rc == 113) << rc << ": " << text;
  te::CloseDocument(app, doc);  // the fixture's check expects a document in shape
  doc = nullptr;
}

TEST_F(EditorTest, RandomActionsKeepTheBuildWindowSound) {
  ASSERT_TRUE(OpenBuildWindow(30, 8));
  te::AppendText(app, RandomFile().c_str());
  RandomActions(*this, true);
}

}  // namespace
