// The editor's documents: opening C files, two documents taking turns as the active one,
// creation that fails at any allocation or on a missing file, size and font changes, the
// settings and their application, saving and reopening, reloading, closing, the state dump.
#include "struct/tests/support/editor_fixture.h"

#include <filesystem>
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
  DocumentEditor* doc = OpenSource(kProgram);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->record.formatFlag, 1);
  EXPECT_EQ(doc->record.lineCount, 18u);
  // Each function became a refinement of the top level.
  int refinements = 0;
  for (StructElement* e = V().displayed.addr; e; e = e->next.addr)
    refinements += e->kind == kKindRefinement;
  EXPECT_EQ(refinements, 2);
  EXPECT_GE(doc->refinements.count, 3);
  EXPECT_EQ(V().displayed.addr, doc->root()->child.addr);  // the top level is shown
  EXPECT_EQ(hostLog.modifyRequests, 0);  // "ConsiderSyntax" is off here
  EXPECT_TRUE(Sound());
}

TEST_F(EditorTest, AnImportedFileOpensWithItsRefinementTableAndCountsAsModified) {
  std::string path = std::string(STRUCTDOCS_FORMATS) + "/sample_a.stg";
  DocumentInfo info{};
  std::snprintf(info.fileName, sizeof info.fileName, "%s", path.c_str());
  DocumentEditor* doc = CreateDocument(app, reinterpret_cast<void*>(0x3000), &info);
  ASSERT_NE(doc, nullptr);
  docs.push_back(doc);
  EXPECT_EQ(hostLog.modifyRequests, 1);  // to be saved as C
  EXPECT_EQ(doc->record.formatFlag, 0);  // and asked about before saving in place
  ActivateDocument(app, doc);
  Redraw(D());
  EXPECT_EQ(doc->refinements.count, 2);  // the root and the one refinement of the file
  EXPECT_TRUE(Sound());
}

// Reading a C file changes nothing the user made: neither a plain file that was restructured
// nor a structure-commented one, restructured on the user's request or not, counts as modified
// (no automatic save, no question on closing); its structure comments come with the user's
// save.
TEST_F(EditorTest, AnOpenedCFileDoesNotCountAsModified) {
  DocumentEditor* plain = OpenSource(kProgram);
  ASSERT_NE(plain, nullptr);
  std::string saved = tempDir + "/saved.c";
  DocumentInfo info{};
  std::snprintf(info.fileName, sizeof info.fileName, "%s", saved.c_str());
  ASSERT_EQ(SaveEditorDocument(app, plain, &info, true), 1);
  ASSERT_EQ(ReadFile(saved).rfind("/*~~*/", 0), 0u);
  struct Case {
    const char* considerSyntax;
    bool structureCommented;
  } cases[] = {{"no", false}, {"yes", false}, {"no", true}, {"yes", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.considerSyntax) + (c.structureCommented ? " commented" : " plain"));
    hostLog.settings["ConsiderSyntax"] = c.considerSyntax;
    ReadSettings(app);
    hostLog.modifyRequests = 0;
    DocumentEditor* doc = c.structureCommented ? CreateDocument(app, reinterpret_cast<void*>(0x5000), &info)
                                               : OpenSource(kProgram);
    ASSERT_NE(doc, nullptr);
    if (c.structureCommented) docs.push_back(doc);
    EXPECT_EQ(hostLog.modifyRequests, 0);
    EXPECT_EQ(doc->record.formatFlag, 1);
  }
}

TEST_F(EditorTest, TwoDocumentsKeepTheirOwnState) {
  DocumentEditor* first = OpenSource(kProgram);
  ASSERT_NE(first, nullptr);
  StructElement* function = At("2");
  ASSERT_EQ(function->kind, kKindRefinement);
  Cursor(function->column + 2, function->row + 2);
  Run(SCMD_OPEN_REFINEMENT);
  Cursor(3, 2);
  const std::string shownFirst = StateText(app);
  // A second document is made while the first is active: the first stays active.
  void* page = reinterpret_cast<void*>(0x2000);
  DocumentInfo none{};
  DocumentEditor* second = CreateDocument(app, page, &none);
  ASSERT_NE(second, nullptr);
  docs.push_back(second);
  EXPECT_EQ(app.active, first);
  EXPECT_TRUE(Sound());
  ActivateDocument(app, second);
  EXPECT_EQ(app.active, second);
  EXPECT_EQ(D().page, page);
  Redraw(D());
  EXPECT_EQ(D().cursorColumn, 1);
  EXPECT_EQ(V().displayed.addr, D().root()->child.addr);
  EXPECT_TRUE(IsEmptyText(V().displayed.addr));  // a new document: one empty text
  EXPECT_TRUE(Sound());
  ActivateDocument(app, first);
  EXPECT_EQ(StateText(app), shownFirst);
  EXPECT_TRUE(Sound());
  // Activating the active document again changes nothing.
  ActivateDocument(app, first);
  EXPECT_EQ(StateText(app), shownFirst);
  // Deactivation leaves no caret behind.
  DeactivateDocument(app);
  EXPECT_TRUE(Sound());
  EXPECT_FALSE(hostLog.caret);
}

TEST_F(EditorTest, AFailedCreationLeavesNothingBehind) {
  DocumentEditor* first = OpenSource("int a;\n");
  ASSERT_NE(first, nullptr);
  const std::string before = StateText(app);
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
    DocumentEditor* doc = CreateDocument(app, reinterpret_cast<void*>(0x3000), &info);
    plat::fault_clear();
    ASSERT_EQ(app.active, first) << n;
    ASSERT_TRUE(Sound()) << n;
    if (doc) {
      made = true;
      docs.push_back(doc);
    } else {
      ASSERT_EQ(CREATE_MEM(), nextPool) << "a pool was left behind at allocation " << n;
      DEL_MEM(nextPool);
      LOCK_MEM(first->record.pool);
    }
  }
  EXPECT_TRUE(made);
  EXPECT_EQ(StateText(app), before);
}

TEST_F(EditorTest, AMissingFileIsReportedAndMakesNoDocument) {
  DocumentInfo info{};
  std::snprintf(info.fileName, sizeof info.fileName, "%s/missing.c", tempDir.c_str());
  EXPECT_EQ(CreateDocument(app, reinterpret_cast<void*>(0x3000), &info), nullptr);
  ASSERT_EQ(hostLog.messages.size(), 1u);
  EXPECT_EQ(hostLog.messages[0], std::string("Text 121 ") + info.fileName);
  EXPECT_EQ(app.active, nullptr);
}

TEST_F(EditorTest, SizeAndFontChangesMakeNewGrids) {
  app.host.buildSheet = [](void*, int w, int h, const void*) -> void* {
    ++g_sheets;
    g_sheetWidth = w;
    g_sheetHeight = h;
    return reinterpret_cast<void*>(static_cast<uintptr_t>(0x5000 + g_sheets));
  };
  app.host.deleteSheet = [](void*, void*) { ++g_sheetsDeleted; };
  g_sheets = g_sheetsDeleted = 0;
  ASSERT_NE(OpenSource(kProgram), nullptr);
  SizeChanged(app, 300, 100);
  EXPECT_EQ(V().visibleColumns, 300 / 8);
  EXPECT_EQ(V().visibleRows, 100 / 16);
  EXPECT_EQ(V().gridWidth, 300 / 8 + 1);
  EXPECT_TRUE(Sound());
  hostLog.cellWidth = 10;
  hostLog.cellHeight = 20;
  char font[64] = {};
  FontChanged(app, font);
  EXPECT_EQ(g_sheets, 1);
  EXPECT_EQ(g_sheetWidth, 10);
  EXPECT_EQ(g_sheetHeight, 20);
  EXPECT_EQ(V().visibleColumns, 300 / 10);
  FontChanged(app, font);  // the old sheet goes
  EXPECT_EQ(g_sheets, 2);
  EXPECT_EQ(g_sheetsDeleted, 1);
  EXPECT_TRUE(Sound());
  for (DocumentEditor* d : docs) CloseDocument(app, d);
  docs.clear();
  EXPECT_EQ(g_sheetsDeleted, 2);  // closing deletes the sheet of the document
}

TEST_F(EditorTest, GridsThatCannotBeMadeAreReportedAndNothingIsDrawn) {
  ASSERT_NE(OpenSource(kProgram), nullptr);
  plat::fault_plan(plat::FaultOp::Alloc, 3);  // the third of the five grids
  SizeChanged(app, 400, 200);
  plat::fault_clear();
  EXPECT_TRUE(Sound());
  EXPECT_EQ(V().grid[kGridGlyphs], nullptr);
  ASSERT_EQ(hostLog.messages.size(), 1u);
  EXPECT_EQ(hostLog.messages[0], "Text 112 ");
  EXPECT_EQ(Run(SCMD_DOWN), 1);  // the cursor moves, nothing is drawn
  SizeChanged(app, 400, 200);          // the next size change makes them
  EXPECT_NE(V().grid[kGridGlyphs], nullptr);
  EXPECT_TRUE(Sound());
}

TEST_F(EditorTest, SettingsAreReadWithTheirDefaultsAndRanges) {
  struct Case {
    const char* width;
    int expected;
  } cases[] = {{"", 110}, {"30", 110}, {"40", 40}, {"255", 255}, {"256", 110}, {"80", 80}};
  for (const Case& c : cases) {
    hostLog.settings["Width"] = c.width;
    ReadSettings(app);
    EXPECT_EQ(app.view.settings.width, c.expected) << c.width;
  }
  hostLog.settings["SearchToken"] = "no";
  hostLog.settings["ContractFunction"] = "no";
  hostLog.settings["SingleStatement"] = "yes";
  // Without the key a structure-commented file opens as saved, without a question.
  hostLog.settings.erase("ConsiderSyntax");
  ReadSettings(app);
  EXPECT_FALSE(app.settings.considerSyntax);
  EXPECT_FALSE(app.settings.searchToken);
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
  auto coloured = [&] {
    int n = 0;
    for (StructElement* e = V().displayed.addr; e; e = e->next.addr) n += e->classes != nullptr;
    return n;
  };
  ASSERT_GT(coloured(), 0);
  app.view.settings.syntaxColouring = false;
  ApplySettings(app);
  EXPECT_EQ(coloured(), 0);
  EXPECT_TRUE(Sound());
  app.view.settings.syntaxColouring = true;
  ApplySettings(app);
  EXPECT_GT(coloured(), 0);
  // A width change takes effect on the next layout.
  app.view.settings.views = false;
  app.view.settings.width = 60;
  ApplySettings(app);
  EXPECT_EQ(V().totalWidth, 60);
  EXPECT_TRUE(Sound());
}

TEST_F(EditorTest, SavingWithLineNumbersAndReopeningGivesTheSameTree) {
  DocumentEditor* doc = OpenSource(kProgram);
  ASSERT_NE(doc, nullptr);
  std::string path = tempDir + "/saved.c";
  DocumentInfo info{};
  std::snprintf(info.fileName, sizeof info.fileName, "%s", path.c_str());
  ASSERT_EQ(SaveEditorDocument(app, doc, &info, true), 1);
  EXPECT_TRUE(Sound());
  std::string tree = TreeOutline(D().root()->child.addr, true);
  EXPECT_NE(ReadFile(path).find("int square(int x)"), std::string::npos);
  // Reopened (with its structure comments, without restructuring): the same tree and lines.
  DocumentEditor* again = CreateDocument(app, reinterpret_cast<void*>(0x4000), &info);
  ASSERT_NE(again, nullptr);
  docs.push_back(again);
  ActivateDocument(app, again);
  Redraw(D());
  EXPECT_EQ(TreeOutline(D().root()->child.addr, true), tree);
  EXPECT_TRUE(Sound());
}

// A save refused for a text that ends inside a comment: the user's save shows the message with
// the text's first line and puts the cursor behind that text, showing the refinement that holds
// it when another list is displayed (a closed refinement, one inside it, or the top level seen
// from inside a refinement); an automatic save (a copy, without line numbers) leaves the view
// and the cursor where the user works. Neither writes.
TEST_F(EditorTest, ARefusedSaveTellsTheTextAndPutsTheCursorOnIt) {
  const struct {
    const char* shape;
    const char* shown;   // path of the refinement displayed before the save; "" the top level
    const char* open;    // the open text's first line
    const char* holder;  // the title of the refinement that draws it; "" the top level
  } cases[] = {
      {"F\"void f(void)\"{T\"x();\" T\"y = 1; /* open\" T\"z();\"} T\"w();\"", "", "y = 1; /* open", ""},
      {"T\"a();\" A\"Teil\"{T\"/* open\" T\"b();\"} T\"c();\"", "", "/* open", "Teil"},
      {"A\"Aussen\"{T\"a();\" A\"Innen\"{T\"x(); /* open\" T\"b();\"}} T\"c();\"", "", "x(); /* open", "Innen"},
      {"T\"/* open\" T\"b();\" A\"Teil\"{T\"c();\"}", "2", "/* open", ""},
  };
  const std::string path = tempDir + "/refused.c";
  DocumentInfo info{};
  std::snprintf(info.fileName, sizeof info.fileName, "%s", path.c_str());
  auto displayedTitle = [&] {
    const StructElement* owner = V().displayed.addr->parent.addr;
    return owner == D().root() ? std::string() : std::string(owner->text, owner->textLength);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    DocumentEditor* doc = OpenShape(c.shape);
    ASSERT_NE(doc, nullptr);
    for (bool userSave : {false, true}) {
      Run(SCMD_TOP_LEVEL);
      if (c.shown[0]) {
        ASSERT_TRUE(ShowList(D(), At(c.shown)->child.addr));
      }
      const std::string shownBefore = displayedTitle();
      Cursor(1, 1);
      StructElement* before = CurrentElement(D());
      hostLog.messages.clear();
      EXPECT_EQ(SaveEditorDocument(app, doc, &info, userSave), 0);
      EXPECT_FALSE(std::filesystem::exists(path));
      ASSERT_EQ(hostLog.messages.size(), 1u);
      EXPECT_EQ(hostLog.messages[0], "Text 125 " + std::string(c.open));
      if (userSave) {
        EXPECT_EQ(displayedTitle(), c.holder);
        StructElement* e = CurrentElement(D());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(std::string(e->text, e->textLength), c.open);
        EXPECT_EQ(OffsetOf(e, D().textRow, D().textColumn), e->textLength);
      } else {
        EXPECT_EQ(displayedTitle(), shownBefore);
        EXPECT_EQ(CurrentElement(D()), before);
      }
      EXPECT_TRUE(Sound());
    }
  }
}

TEST_F(EditorTest, ReloadingReadsTheChangedFile) {
  DocumentEditor* doc = OpenSource("int a;\nint b;\n");
  ASSERT_NE(doc, nullptr);
  Cursor(3, 1);
  Run(SCMD_SELECT_STRUCTURE);
  std::string path = tempDir + "/doc0.c";
  std::ofstream(path, std::ios::binary) << "int changed;\n";
  DocumentInfo info{};
  std::snprintf(info.fileName, sizeof info.fileName, "%s", path.c_str());
  ReloadEditorDocument(app, doc, &info);
  EXPECT_TRUE(Sound());
  EXPECT_FALSE(D().structure.active);
  EXPECT_EQ(TreeShape(D().root()->child.addr), "T\"int changed;\\n\"");
  EXPECT_EQ(D().cursorColumn, 1);
  EXPECT_EQ(D().cursorRow, 1);
  EXPECT_NE(Row(-V().scrollRow + 1).find("int changed;"), std::string::npos);
  // A reload that fails leaves no displayed list and shows nothing of the old tree.
  std::remove(path.c_str());
  ReloadEditorDocument(app, doc, &info);
  EXPECT_EQ(V().displayed.addr, nullptr);
  EXPECT_TRUE(Sound());
  for (int r = 0; r < V().gridHeight; ++r) EXPECT_EQ(Row(r), "") << r;
  EXPECT_EQ(RunCommand(app, SCMD_DOWN), 1);  // commands find nothing to work on
  EXPECT_TRUE(Sound());
}

TEST_F(EditorTest, AReloadStartsAtTheTopLeftWithTheNewTreesRefinements) {
  hostLog.clientHeight = 4 * 16;
  hostLog.settings["views"] = "no";  // no centring: the scroll position stays where it was put
  ReadSettings(app);
  std::string source;
  for (int i = 0; i < 30; ++i) source += "int v" + std::to_string(i) + ";\n\n";
  DocumentEditor* doc = OpenSource(source);
  ASSERT_NE(doc, nullptr);
  Cursor(2, 40);
  ASSERT_GT(V().scrollRow, 0);
  std::string path = tempDir + "/doc0.c";
  std::ofstream(path, std::ios::binary) << kProgram;
  DocumentInfo info{};
  std::snprintf(info.fileName, sizeof info.fileName, "%s", path.c_str());
  ReloadEditorDocument(app, doc, &info);
  EXPECT_TRUE(Sound());  // the refinement table holds the new tree's refinements
  EXPECT_EQ(doc->refinements.count, 3);
  EXPECT_EQ(V().scrollRow, 0);
  EXPECT_EQ(V().scrollColumn, 0);
  EXPECT_EQ(D().cursorColumn, 1);
  EXPECT_EQ(D().cursorRow, 1);
  EXPECT_EQ(D().current.addr, doc->root()->child.addr);
}

TEST_F(EditorTest, AnInactiveDocumentReloadsAndShowsTheNewTreeWhenActivated) {
  DocumentEditor* first = OpenSource("int a;\nint b;\n");
  ASSERT_NE(first, nullptr);
  Cursor(3, 2);
  ASSERT_NE(OpenShape(R"x(T"other;")x"), nullptr);  // the first is inactive now
  std::string path = tempDir + "/doc0.c";
  std::ofstream(path, std::ios::binary) << kProgram;
  DocumentInfo info{};
  std::snprintf(info.fileName, sizeof info.fileName, "%s", path.c_str());
  ReloadEditorDocument(app, first, &info);
  EXPECT_TRUE(Sound());  // the active document is untouched, its pool current again
  EXPECT_EQ(TreeShape(V().displayed.addr), R"x(T"other;")x");
  ActivateDocument(app, first);
  Redraw(D());
  EXPECT_TRUE(Sound());
  EXPECT_EQ(D().cursorColumn, 1);
  EXPECT_EQ(D().cursorRow, 1);
  EXPECT_EQ(V().displayed.addr, first->root()->child.addr);
  EXPECT_EQ(first->refinements.count, 3);
  EXPECT_NE(Row(-V().scrollRow + 1).find("#include <stdio.h>"), std::string::npos);
}

// While a document is inactive memobj may write its pool out to the swap file and read it back
// at other addresses. Activated again, the document finds every element it kept by its handle
// and shows what it showed before: the same cursor, displayed list and picture, and no
// selection.
TEST_F(EditorTest, AnInactiveDocumentWhosePoolWasWrittenOutShowsTheSameAgain) {
  DocumentEditor* first = OpenSource(kProgram);
  ASSERT_NE(first, nullptr);
  StructElement* function = At("2");
  Cursor(function->column + 2, function->row + 2);
  Run(SCMD_OPEN_REFINEMENT);  // a refinement's list is displayed
  Cursor(3, 2);
  Run(SCMD_SELECT_STRUCTURE);
  ASSERT_TRUE(D().structure.active);
  // Made while the first is active: the first takes a turn out and comes back, which ends its
  // selection. What it shows then is what it must show after its pool went out.
  DocumentEditor* second = CreateDocument(app, reinterpret_cast<void*>(0x2000), nullptr);
  ASSERT_NE(second, nullptr);
  docs.push_back(second);
  ASSERT_EQ(app.active, first);
  EXPECT_FALSE(D().structure.active);
  const std::string shown = StateText(app);
  const StructElement* rootBefore = first->root();
  const uint32_t displayedHandle = V().displayed.handle;
  const uint32_t currentHandle = D().current.handle;
  ASSERT_NE(currentHandle, 0u);

  MEMOBJ_FORCE_LOW_MEMORY(1);
  ActivateDocument(app, second);  // locking its pool writes the first's out
  ASSERT_EQ(MEMOBJ_POOL_RESIDENT(first->record.pool), 0);
  // Records made meanwhile take the memory the first pool's pages had.
  for (int i = 0; i < 4000; ++i) ASSERT_NE(CREATE_NODE(), nullptr);
  ActivateDocument(app, first);  // read back
  MEMOBJ_FORCE_LOW_MEMORY(0);
  ASSERT_EQ(MEMOBJ_POOL_RESIDENT(first->record.pool), 1);
  EXPECT_EQ(GET_ERROR_CODE(), 0);
  ASSERT_NE(first->root(), rootBefore) << "the pool came back at the same addresses";
  EXPECT_TRUE(Sound());  // every kept link is its handle's element
  EXPECT_EQ(V().displayed.handle, displayedHandle);
  EXPECT_EQ(D().current.handle, currentHandle);
  EXPECT_EQ(StateText(app), shown);
  // It works on as before.
  EXPECT_EQ(Run(SCMD_DOWN), 1);
  Redraw(D());
  EXPECT_TRUE(Sound());
}

TEST_F(EditorTest, TheCheckerFindsAKeptLinkThatIsNotItsHandlesElement) {
  ASSERT_NE(OpenShape(R"x(T"a;" T"b;")x"), nullptr);
  Cursor(1, 1);
  ASSERT_EQ(D().current.addr, At("0"));
  char text[256];
  ASSERT_EQ(CheckEditor(app, text, sizeof text), 0);
  D().current.addr = At("1");  // an address that is not the handle's any more
  EXPECT_EQ(CheckEditor(app, text, sizeof text), 23) << text;
  SetLink(D().current, At("0"));
  EXPECT_EQ(CheckEditor(app, text, sizeof text), 0) << text;
}

TEST_F(EditorTest, TheStateDumpIsWrittenWhereTheSettingSays) {
  std::string path = tempDir + "/state.txt";
  hostLog.settings["StateDump"] = path;
  ReadSettings(app);
  static std::string written;
  app.host.writeFile = [](void*, const char*, const char* bytes, size_t n) {
    written.assign(bytes, n);
    return true;
  };
  ASSERT_NE(OpenSource("int a;\n"), nullptr);
  DumpState(app);
  EXPECT_EQ(written.rfind("sequence 1\nactive yes\npage 1000\ncursor 1 1", 0), 0u) << written;
  EXPECT_NE(written.find("  T 0 0 "), std::string::npos);
  EXPECT_NE(written.find("|int a;<"), std::string::npos);
}
