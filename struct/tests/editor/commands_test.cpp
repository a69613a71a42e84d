// The command table: states, check marks, the lists for key assignment, the dispatch rules of
// the flags (the selection rules, asking the workbench before a change, the element and text
// position a command needs), the commands that are not available yet and those that are greyed
// while they have nothing to do.
#include "struct/tests/support/editor_fixture.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

#include "langc/ids.h"
#include "langc/request.h"
#include "memobj/memobj.h"

namespace {

// The editor's table with handlers lent to entries that have none yet (the editing commands),
// run by the application for the length of a test, so that the dispatch rules of their flags
// can be seen.
class LentHandlers {
 public:
  using Handler = void (*)(DocumentEditor&);
  LentHandlers(EditorApp& app, std::initializer_list<std::pair<int, Handler>> lent)
      : app_(app), table_(EditorCommands().begin(), EditorCommands().end()) {
    for (const auto& [id, handler] : lent)
      for (StructCommand& c : table_)
        if (c.id == id) c.handler = handler;
    app_.commands = table_;
  }
  ~LentHandlers() { app_.commands = EditorCommands(); }

 private:
  EditorApp& app_;
  std::vector<StructCommand> table_;
};

std::vector<int> g_ran;
void record8(DocumentEditor&) { g_ran.push_back(SCMD_DELETE); }
void record19(DocumentEditor&) { g_ran.push_back(SCMD_BACKSPACE); }
void record26(DocumentEditor&) { g_ran.push_back(SCMD_PASTE_TEXT); }

}  // namespace

TEST_F(EditorTest, CommandStates) {
  ASSERT_TRUE(OpenShape(R"x(T"a;")x"));
  struct Case {
    int id;
    uint16_t state;
  } cases[] = {
      {SCMD_DOWN, SCF_AVAILABLE},
      {SCMD_SELECT_STRUCTURE, SCF_AVAILABLE},
      {SCMD_COMPACT_LAYOUT, SCF_AVAILABLE | SCF_CHECKED},  // "views" is on
      {999, SCF_AVAILABLE},                                 // not in the table
      {SCMD_INSERT_CHAR, SCF_AVAILABLE},
      {SCMD_DELETE, SCF_AVAILABLE},
      {SCMD_COPY, SCF_AVAILABLE},
      {SCMD_INSERT_STRUCTURE, SCF_AVAILABLE},
      {SCMD_INSERT_FIRST, SCF_AVAILABLE},
      {SCMD_GO_TO_LINE, 0},         // a new document has no source lines yet
      {SCMD_UNDO, 0},               // nothing to undo or redo yet
      {SCMD_REDO, 0},
      {SCMD_PASTE_STRUCTURES, 0},   // the structure clipboard is empty
  };
  for (const Case& c : cases) EXPECT_EQ(CommandState(app, c.id), c.state) << c.id;
  Run(SCMD_COMPACT_LAYOUT);
  EXPECT_EQ(CommandState(app, SCMD_COMPACT_LAYOUT), SCF_AVAILABLE);
  EXPECT_EQ(hostLog.settings["views"], "no");
  EXPECT_EQ(hostLog.checks.back(), std::make_pair(SCMD_COMPACT_LAYOUT, 0));
  EXPECT_FALSE(app.view.settings.views);
}

TEST_F(EditorTest, UnknownAndUnofferedCommandsDoNothing) {
  ASSERT_TRUE(OpenShape(R"x(T"a;")x"));
  EXPECT_EQ(Run(999), 0);
  // Greyed commands do nothing and do not ask the workbench (which would mark the document
  // modified).
  EXPECT_EQ(Run(SCMD_GO_TO_LINE), 1);
  EXPECT_EQ(Run(SCMD_UNDO), 1);
  EXPECT_EQ(Run(SCMD_PASTE_STRUCTURES), 1);
  EXPECT_EQ(hostLog.modifyRequests, 0);  // nothing was about to change the document
  EXPECT_EQ(RunMenuCommand(app, SCMD_DOWN), 1);
}

// The lists for key assignment hold the language module's Insert commands and then every entry
// of the table with flag 0x10 in table order: also go to line, which is not available yet (a
// key given to it works once it is), and none of the entries without the flag (7, 11, 25, 50,
// 500).
TEST_F(EditorTest, KeyAssignmentListsOfferEveryAssignableCommand) {
  ASSERT_TRUE(OpenShape(R"x(T"a;")x"));
  uint16_t ids[128];
  size_t n = AssignableCommands(app, ids, 128);
  ASSERT_LE(n, 128u);
  std::vector<uint16_t> offered(ids, ids + n);
  std::vector<uint16_t> expected;
  // The language module's Insert commands come first, in its order.
  LangcCommandEntry* inserts = langreq::InsertCommands(PRGLANGINTERFACE);
  ASSERT_NE(inserts, nullptr);
  for (const LangcCommandEntry* e = inserts; e->command; ++e) expected.push_back(e->command);
  XFREE(inserts);
  ASSERT_EQ(expected.size(), size_t(LANGC_CMD_COMMENT - LANGC_CMD_BLOCK));  // 501 to 514 but 502
  for (int id : {SCMD_DOWN, SCMD_UP, SCMD_RIGHT, SCMD_LEFT, SCMD_PAGE_UP, SCMD_PAGE_DOWN, SCMD_DELETE,
                 SCMD_SELECT_STRUCTURE, SCMD_OPEN_REFINEMENT, SCMD_ENCLOSING_REFINEMENT, SCMD_TOP_LEVEL,
                 SCMD_FIRST_CELL, SCMD_BACKSPACE, SCMD_CUT_ROW, SCMD_CUT_ROW_START, SCMD_CUT_ROW_END,
                 SCMD_PASTE_TEXT, SCMD_TEXT_START, SCMD_ROW_START, SCMD_SPLIT_TEXT,
                 SCMD_DISSOLVE_STRUCTURE, SCMD_PASTE_STRUCTURES, SCMD_MAKE_REFINEMENT,
                 SCMD_DISSOLVE_REFINEMENT, SCMD_CUT, SCMD_COPY, SCMD_SWAP_CASE, SCMD_COLUMN_MODE,
                 SCMD_TEXT_END, SCMD_ROW_END, SCMD_NEXT_WORD, SCMD_PREVIOUS_WORD, SCMD_OVERWRITE,
                 SCMD_CUT_WORD, SCMD_SELECT_WORD, SCMD_GO_TO_LINE, SCMD_OVERVIEW, SCMD_REDRAW,
                 SCMD_JOIN_TEXTS, SCMD_DOCUMENT_END, SCMD_COMPACT_LAYOUT, SCMD_UNDO, SCMD_REDO})
    expected.push_back(uint16_t(id));
  EXPECT_EQ(offered, expected);
  // Asked for fewer, the count is still that of all.
  EXPECT_EQ(AssignableCommands(app, ids, 3), n);
  // The name table: one entry per assignable command, named by the text before the bar.
  auto* names = static_cast<wb::CommandNameEntry*>(CommandNames(app));
  ASSERT_NE(names, nullptr);
  size_t count = 0;
  for (; names[count].command; ++count) {
    EXPECT_EQ(names[count].command, offered[count]);
    // The language module names its Insert commands (from 500); the editor's own come from
    // the language library's texts.
    if (names[count].command < SCMD_INSERT_STRUCTURE)
      EXPECT_EQ(std::string(names[count].name), "Befehl" + std::to_string(names[count].command));
    else
      EXPECT_EQ(std::string(names[count].name).rfind("Einf\374genStruktur", 0), 0u);
  }
  EXPECT_EQ(count, n);
  XFREE(names);
  char text[256];
  EXPECT_GT(CommandText(app, SCMD_DOWN, text), 0);
  EXPECT_EQ(std::string(text), "Befehl1|Beschreibung 1");
  // Numbers from 500 are the language module's.
  CommandText(app, SCMD_INSERT_FIRST, text);
  EXPECT_EQ(std::string(text).substr(0, std::string(text).find('|')), "Einf\374genStrukturBlock");
}

// The symbol assignment that ships with the program gives pictures only to commands the editor
// offers and carries out: each an Insert command of the language module or an entry of the
// table with flag 0x10 and a handler.
TEST_F(EditorTest, TheShippedSymbolAssignmentNamesOnlyCommandsTheEditorCarriesOut) {
  ASSERT_TRUE(OpenShape(R"x(T"a;")x"));
  uint16_t ids[128];
  size_t n = AssignableCommands(app, ids, 128);
  ASSERT_LE(n, 128u);
  std::FILE* f = std::fopen(STRUCT_SYMBOL_ASSIGNMENT, "rb");
  ASSERT_NE(f, nullptr) << STRUCT_SYMBOL_ASSIGNMENT;
  std::vector<uint8_t> pairs(4096);
  pairs.resize(std::fread(pairs.data(), 1, pairs.size(), f));
  std::fclose(f);
  ASSERT_FALSE(pairs.empty());
  EXPECT_EQ(pairs.size() % 4, 0u);
  for (size_t at = 0; at + 4 <= pairs.size(); at += 4) {
    int command = pairs[at] | pairs[at + 1] << 8;
    EXPECT_NE(std::find(ids, ids + n, command), ids + n) << command << " is not offered";
    if (command < SCMD_INSERT_STRUCTURE) {
      EXPECT_TRUE(CommandAvailable(app, command)) << command << " has no handler";
    }
  }
}

TEST_F(EditorTest, ATextSelectionIsDeletedInsteadOrFirst) {
  ASSERT_TRUE(OpenShape(R"x(T"some text")x"));
  LentHandlers lent(app, {{SCMD_DELETE, record8},
                          {SCMD_BACKSPACE, record19},
                          {SCMD_PASTE_TEXT, record26}});
  Cursor(2, 1);
  app.shift = true;
  Run(SCMD_RIGHT);
  app.shift = false;
  ASSERT_TRUE(D().text.active);
  // Backspace (0x20): only the selection is deleted.
  g_ran.clear();
  EXPECT_EQ(Run(SCMD_BACKSPACE), 1);
  EXPECT_EQ(g_ran, std::vector<int>{SCMD_DELETE});
  // Paste (0x40): the selection is deleted first, then the command runs.
  g_ran.clear();
  EXPECT_EQ(Run(SCMD_PASTE_TEXT), 1);
  EXPECT_EQ(g_ran, (std::vector<int>{SCMD_DELETE, SCMD_PASTE_TEXT}));
  // Each asked the workbench first (flag 0x08).
  EXPECT_EQ(hostLog.modifyRequests, 3);
}

TEST_F(EditorTest, AModifyingCommandIsDroppedWhenTheWorkbenchRefuses) {
  ASSERT_TRUE(OpenShape(R"x(T"some text")x"));
  LentHandlers lent(app, {{SCMD_DELETE, record8}});
  g_ran.clear();
  hostLog.modifyAnswer = 0;
  EXPECT_EQ(Run(SCMD_DELETE), 0);
  EXPECT_TRUE(g_ran.empty());
  hostLog.modifyAnswer = 1;
  EXPECT_EQ(Run(SCMD_DELETE), 1);
  EXPECT_EQ(g_ran, std::vector<int>{SCMD_DELETE});
}

TEST_F(EditorTest, ACommandWithoutItsElementOrTextPositionDoesNothing) {
  // Command 12 needs an element; 27 a text position. Outside both they report 1 and change
  // nothing.
  ASSERT_TRUE(OpenShape(R"x(T"a;")x"));
  Cursor(0, 0);
  EXPECT_EQ(Run(SCMD_TEXT_START), 1);
  EXPECT_EQ(D().cursorColumn, 0);
  EXPECT_EQ(D().cursorRow, 0);
  // Without an active document nothing runs.
  DeactivateDocument(app);
  EXPECT_EQ(RunCommand(app, SCMD_DOWN), 0);
}
