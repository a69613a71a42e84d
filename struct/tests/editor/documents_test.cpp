// The editor's documents: opening C files, two documents taking turns as the active one,
// creation that fails at any allocation or on a missing file, size and font changes, the
// settings and their application, saving and reopening, reloading, closing, the state dump.
#include "struct/tests/support/editor_fixture.h"

#include <fstream>
#include <sstream>

#include "platform/fault.h"
#include "struct/model/dump.h"
#include "struct/view/raster.h"
#include "struct/editor/refinement_table.h"
#include "struct/editor/state_dump.h"

namespace {

const char kProgram[] =
    "#include <stdio.h>\n"
    "\n"
    "int square(int x)\n"
    "{\n"
    "    return x * x;\n"
    "}\n"
    "\n"
    "int main(void)\n"
    "{\n"
    "    int i;\n"
    "    for (i = 0; i < 10; i++) {\n"
    "        if (i % 2)\n"
    "            printf(\"%d\\n\", square(i));\n"
    "        else\n"
    "            printf(\"-\\n\");\n"
    "    }\n"
    "    return 0;\n"
    "}\n";

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

int g_sheets = 0, g_sheetsDeleted = 0;
int g_sheetWidth = 0, g_sheetHeight = 0;

}  // namespace

TEST_F(EditorTest, APlainCFileOpensRestructuredWithItsRefinementTable) {
  StructDocument* doc = OpenSource(kProgram);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->formatFlag, 1);
  EXPECT_EQ(doc->lineCount, 18u);
  // Each function became a refinement of the top level.
  int refinements = 0;
  for (StructElement* e = g_model.displayed.addr; e; e = e->next.addr)
    refinements += e->kind == kKindRefinement;
  EXPECT_EQ(refinements, 2);
  EXPECT_GE(doc->refinementCount, 3);
  EXPECT_EQ(g_log.modifyRequests, 0);  // "ConsiderSyntax" is off here
  EXPECT_TRUE(Sound());
}

TEST_F(EditorTest, WithConsiderSyntaxAnOpenedFileCountsAsModified) {
  g_log.settings["ConsiderSyntax"] = "yes";
  ReadSettings();
  ASSERT_NE(OpenSource(kProgram), nullptr);
  EXPECT_EQ(g_log.modifyRequests, 1);
}

TEST_F(EditorTest, TwoDocumentsKeepTheirOwnState) {
  StructDocument* first = OpenSource(kProgram);
  ASSERT_NE(first, nullptr);
  StructElement* function = At("2");
  ASSERT_EQ(function->kind, kKindRefinement);
  Cursor(function->column + 2, function->row + 2);
  Run(SCMD_OPEN_REFINEMENT);
  Cursor(3, 2);
  const std::string shownFirst = StateText();
  // A second document is made while the first is active: the first stays active.
  void* page = reinterpret_cast<void*>(0x2000);
  DocumentInfo none{};
  StructDocument* second = CreateDocument(page, &none);
  ASSERT_NE(second, nullptr);
  docs.push_back(second);
  EXPECT_EQ(g_editor.active, first);
  EXPECT_TRUE(Sound());
  ActivateDocument(second);
  EXPECT_EQ(g_editor.active, second);
  EXPECT_EQ(g_editor.page, page);
  Redraw();
  EXPECT_EQ(g_editor.cursorColumn, 1);
  EXPECT_EQ(g_model.displayed.addr, g_editor.root->child.addr);
  EXPECT_TRUE(IsEmptyText(g_model.displayed.addr));  // a new document: one empty text
  EXPECT_TRUE(Sound());
  ActivateDocument(first);
  EXPECT_EQ(StateText(), shownFirst);
  EXPECT_TRUE(Sound());
  // Activating the active document again changes nothing.
  ActivateDocument(first);
  EXPECT_EQ(StateText(), shownFirst);
  // Deactivation leaves nothing of the document in the editor's globals.
  DeactivateDocument();
  EXPECT_TRUE(Sound());
  EXPECT_FALSE(g_log.caret);
}

TEST_F(EditorTest, AFailedCreationLeavesNothingBehind) {
  StructDocument* first = OpenSource("int a;\n");
  ASSERT_NE(first, nullptr);
  const std::string before = StateText();
  std::string path = tempDir + "/program.c";
  std::ofstream(path, std::ios::binary) << kProgram;
  DocumentInfo info{};
  std::snprintf(info.fileName, sizeof info.fileName, "%s", path.c_str());
  // The pool number a creation takes when nothing was left behind.
  const uint16_t nextPool = CREATE_MEM();
  DEL_MEM(nextPool);
  bool made = false;
  for (long n = 1; n < 5000 && !made; ++n) {
    plat::fault_plan(plat::FaultOp::Alloc, n);
    StructDocument* doc = CreateDocument(reinterpret_cast<void*>(0x3000), &info);
    plat::fault_clear();
    ASSERT_EQ(g_editor.active, first) << n;
    ASSERT_TRUE(Sound()) << n;
    if (doc) {
      made = true;
      docs.push_back(doc);
    } else {
      ASSERT_EQ(CREATE_MEM(), nextPool) << "a pool was left behind at allocation " << n;
      DEL_MEM(nextPool);
      LOCK_MEM(first->pool);
    }
  }
  EXPECT_TRUE(made);
  EXPECT_EQ(StateText(), before);
}

TEST_F(EditorTest, AMissingFileIsReportedAndMakesNoDocument) {
  DocumentInfo info{};
  std::snprintf(info.fileName, sizeof info.fileName, "%s/missing.c", tempDir.c_str());
  EXPECT_EQ(CreateDocument(reinterpret_cast<void*>(0x3000), &info), nullptr);
  ASSERT_EQ(g_log.messages.size(), 1u);
  EXPECT_EQ(g_log.messages[0], std::string("Text 121 ") + info.fileName);
  EXPECT_EQ(g_editor.active, nullptr);
}

TEST_F(EditorTest, SizeAndFontChangesMakeNewGrids) {
  g_host.buildSheet = [](int w, int h, const void*) -> void* {
    ++g_sheets;
    g_sheetWidth = w;
    g_sheetHeight = h;
    return reinterpret_cast<void*>(static_cast<uintptr_t>(0x5000 + g_sheets));
  };
  g_host.deleteSheet = [](void*) { ++g_sheetsDeleted; };
  g_sheets = g_sheetsDeleted = 0;
  ASSERT_NE(OpenSource(kProgram), nullptr);
  SizeChanged(300, 100);
  EXPECT_EQ(g_view.visibleColumns, 300 / 8);
  EXPECT_EQ(g_view.visibleRows, 100 / 16);
  EXPECT_EQ(g_view.gridWidth, 300 / 8 + 1);
  EXPECT_TRUE(Sound());
  g_log.cellWidth = 10;
  g_log.cellHeight = 20;
  char font[64] = {};
  FontChanged(font);
  EXPECT_EQ(g_sheets, 1);
  EXPECT_EQ(g_sheetWidth, 10);
  EXPECT_EQ(g_sheetHeight, 20);
  EXPECT_EQ(g_view.visibleColumns, 300 / 10);
  FontChanged(font);  // the old sheet goes
  EXPECT_EQ(g_sheets, 2);
  EXPECT_EQ(g_sheetsDeleted, 1);
  EXPECT_TRUE(Sound());
  for (StructDocument* d : docs) CloseDocument(d);
  docs.clear();
  EXPECT_EQ(g_sheetsDeleted, 2);  // closing deletes the sheet of the document
}

TEST_F(EditorTest, GridsThatCannotBeMadeAreReportedAndNothingIsDrawn) {
  ASSERT_NE(OpenSource(kProgram), nullptr);
  plat::fault_plan(plat::FaultOp::Alloc, 3);  // the third of the five grids
  SizeChanged(400, 200);
  plat::fault_clear();
  EXPECT_TRUE(Sound());
  EXPECT_EQ(g_view.grid[kGridGlyphs], nullptr);
  ASSERT_EQ(g_log.messages.size(), 1u);
  EXPECT_EQ(g_log.messages[0], "Text 112 ");
  EXPECT_EQ(Run(SCMD_DOWN), 1);  // the cursor moves, nothing is drawn
  SizeChanged(400, 200);          // the next size change makes them
  EXPECT_NE(g_view.grid[kGridGlyphs], nullptr);
  EXPECT_TRUE(Sound());
}

TEST_F(EditorTest, SettingsAreReadWithTheirDefaultsAndRanges) {
  struct Case {
    const char* width;
    int expected;
  } cases[] = {{"", 110}, {"30", 110}, {"40", 40}, {"255", 255}, {"256", 110}, {"80", 80}};
  for (const Case& c : cases) {
    g_log.settings["Width"] = c.width;
    ReadSettings();
    EXPECT_EQ(g_view.settings.width, c.expected) << c.width;
  }
  g_log.settings["SearchToken"] = "no";
  g_log.settings["ContractFunction"] = "no";
  g_log.settings["SingleStatement"] = "yes";
  ReadSettings();
  EXPECT_FALSE(g_editor.settings.searchToken);
  // The language options went to the module, in their order and with the fixed words.
  const LangOptions& o = *LANGC_OPTION_BLOCK();
  EXPECT_EQ(o.considerSyntax, 0);
  EXPECT_EQ(o.contractFunction, 0);
  EXPECT_EQ(o.contractCase, 1);
  EXPECT_EQ(o.oemToAnsi, 0);
  EXPECT_EQ(o.singleStatement, 1);
  EXPECT_EQ(o.condCompile, 1);
  EXPECT_EQ(o.lineLen, 132);
  EXPECT_EQ(o.columnIndent, 2);
  EXPECT_EQ(o.commentPos, 0);
}

TEST_F(EditorTest, ApplyingTheColouringSettingColoursOrReleasesTheDisplayedTexts) {
  ASSERT_NE(OpenSource(kProgram), nullptr);
  StructElement* function = At("2");
  Cursor(function->column + 2, function->row + 2);
  Run(SCMD_OPEN_REFINEMENT);
  auto coloured = [] {
    int n = 0;
    for (StructElement* e = g_model.displayed.addr; e; e = e->next.addr) n += e->classes != nullptr;
    return n;
  };
  ASSERT_GT(coloured(), 0);
  g_view.settings.syntaxColouring = false;
  ApplySettings();
  EXPECT_EQ(coloured(), 0);
  EXPECT_TRUE(Sound());
  g_view.settings.syntaxColouring = true;
  ApplySettings();
  EXPECT_GT(coloured(), 0);
  // A width change takes effect on the next layout.
  g_view.settings.views = false;
  g_view.settings.width = 60;
  ApplySettings();
  EXPECT_EQ(g_view.totalWidth, 60);
  EXPECT_TRUE(Sound());
}

TEST_F(EditorTest, SavingWithLineNumbersAndReopeningGivesTheSameTree) {
  StructDocument* doc = OpenSource(kProgram);
  ASSERT_NE(doc, nullptr);
  std::string path = tempDir + "/saved.c";
  DocumentInfo info{};
  std::snprintf(info.fileName, sizeof info.fileName, "%s", path.c_str());
  ASSERT_EQ(SaveEditorDocument(doc, &info, true), 1);
  EXPECT_TRUE(Sound());
  std::string tree = TreeOutline(g_editor.root->child.addr, true);
  EXPECT_NE(ReadFile(path).find("int square(int x)"), std::string::npos);
  // Reopened (with its structure comments, without restructuring): the same tree and lines.
  StructDocument* again = CreateDocument(reinterpret_cast<void*>(0x4000), &info);
  ASSERT_NE(again, nullptr);
  docs.push_back(again);
  ActivateDocument(again);
  Redraw();
  EXPECT_EQ(TreeOutline(g_editor.root->child.addr, true), tree);
  EXPECT_TRUE(Sound());
}

TEST_F(EditorTest, ReloadingReadsTheChangedFile) {
  StructDocument* doc = OpenSource("int a;\nint b;\n");
  ASSERT_NE(doc, nullptr);
  Cursor(3, 1);
  Run(SCMD_SELECT_STRUCTURE);
  std::string path = tempDir + "/doc0.c";
  std::ofstream(path, std::ios::binary) << "int changed;\n";
  DocumentInfo info{};
  std::snprintf(info.fileName, sizeof info.fileName, "%s", path.c_str());
  ReloadEditorDocument(doc, &info);
  EXPECT_TRUE(Sound());
  EXPECT_FALSE(StructureSelectionActive());
  EXPECT_EQ(TreeShape(g_editor.root->child.addr), "T\"int changed;\\n\"");
  EXPECT_EQ(g_editor.cursorColumn, 1);
  EXPECT_EQ(g_editor.cursorRow, 1);
  EXPECT_NE(Row(-g_view.scrollRow + 1).find("int changed;"), std::string::npos);
  // A reload that fails leaves no displayed list and shows nothing of the old tree.
  std::remove(path.c_str());
  ReloadEditorDocument(doc, &info);
  EXPECT_EQ(g_model.displayed.addr, nullptr);
  EXPECT_TRUE(Sound());
  for (int r = 0; r < g_view.gridHeight; ++r) EXPECT_EQ(Row(r), "") << r;
  EXPECT_EQ(RunCommand(SCMD_DOWN), 1);  // commands find nothing to work on
  EXPECT_TRUE(Sound());
}

TEST_F(EditorTest, TheStateDumpIsWrittenWhereTheSettingSays) {
  std::string path = tempDir + "/state.txt";
  g_log.settings["StateDump"] = path;
  ReadSettings();
  static std::string written;
  g_host.writeFile = [](const char*, const char* bytes, size_t n) {
    written.assign(bytes, n);
    return true;
  };
  ASSERT_NE(OpenSource("int a;\n"), nullptr);
  DumpState();
  EXPECT_EQ(written.rfind("sequence 1\nactive yes\npage 1000\ncursor 1 1", 0), 0u) << written;
  EXPECT_NE(written.find("  T 0 0 "), std::string::npos);
  EXPECT_NE(written.find("|int a;<"), std::string::npos);
}
