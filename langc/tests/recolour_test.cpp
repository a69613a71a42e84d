// Tests of the colouring of text documents (requests 12, 13 and 14): after random edits the
// incremental recolouring agrees with a colouring of the whole document, the rows it reports,
// its stop, progress, and what running out of memory leaves.
#include <random>

#include "langc/tests/interface_fixture.h"
#include "platform/ui.h"

#include "langc/module.h"
#include "platform/fault.h"

namespace {

int32_t Recolour(TextBuffer* doc, int32_t row, int32_t delta, int32_t) {
  return langreq::RecolourText(PRGLANGINTERFACE, doc->first.addr, row, delta, row + 2);
}

std::string RandomCode(std::mt19937& rng, size_t n) {
  static const char* pieces[] = {"if", " ", "x", "\n", "/*", "*/", "//", "\"", "\\", "'",
                                 "while", ";", "\n\n", "(", "return 0;", "\r\n", "int"};
  std::string s;
  while (s.size() < n) s += pieces[rng() % (sizeof pieces / sizeof pieces[0])];
  s.resize(n);
  return s;
}

std::vector<int32_t> g_levels;
int RecordLevel(int32_t value) {
  g_levels.push_back(value);
  return 1;
}
int32_t CurrentLevel() { return 1000; }

}  // namespace

TEST_F(InterfaceTest, RecolouringAfterRandomEditsAgreesWithWholeColouring) {
  std::mt19937 rng(21);
  Document(RandomCode(rng, 9000));
  ASSERT_EQ(langreq::ColourBlocks(PRGLANGINTERFACE, doc.first.addr, false), 1);
  doc.hooks.recolour = Recolour;
  for (int step = 0; step < 800; ++step) {
    uint32_t length = TextLength(&doc);
    uint32_t at = length ? static_cast<uint32_t>(rng() % (length + 1)) : 0;
    if (length == 0 || rng() % 100 < 60) {
      std::string bytes = RandomCode(rng, rng() % 8 == 0 ? 1 + rng() % 3000 : 1 + rng() % 6);
      ASSERT_GE(InsertBytes(&doc, at, bytes.data(), static_cast<uint32_t>(bytes.size())), 0);
    } else {
      uint32_t n = rng() % 8 == 0 ? 1 + rng() % 3000 : 1 + rng() % 6;
      ASSERT_GE(DeleteBytes(&doc, at, n), 0);
    }
    std::string incremental = DocumentClasses();
    ASSERT_EQ(incremental.find('-'), std::string::npos) << "a block without classes";
    ASSERT_EQ(langreq::ColourBlocks(PRGLANGINTERFACE, doc.first.addr, false), 1);
    ASSERT_EQ(incremental, DocumentClasses()) << "step " << step;
  }
}

TEST_F(InterfaceTest, RecolouringStopsWhereTheClassesAgree) {
  std::string line = "int x; /* c */ if (y) return \"s\";\n";
  std::string text;
  for (int i = 0; i < 300; ++i) text += line;
  Document(text);
  ASSERT_EQ(langreq::ColourBlocks(PRGLANGINTERFACE, doc.first.addr, false), 1);
  // A character inside a word of row 100 changes the classes of that word only.
  uint32_t at = OffsetOfRow(&doc, 100, 2);
  ASSERT_GE(InsertBytes(&doc, at, "z", 1), 0);
  EXPECT_EQ(langreq::RecolourText(PRGLANGINTERFACE, doc.first.addr, 100, 1, 102), 2);
  // Opening a comment at the start recolours every row up to the first comment end.
  ASSERT_GE(InsertBytes(&doc, 0, "/*", 2), 0);
  EXPECT_EQ(langreq::RecolourText(PRGLANGINTERFACE, doc.first.addr, 1, 2, 3), 1);
  std::string classes = DocumentClasses();
  EXPECT_EQ(classes.substr(0, 17), std::string(16, 'c') + ".");
  EXPECT_EQ(classes.substr(17, 2), "kk");
  // Opening a string changes everything behind it: the report reaches the last row.
  ASSERT_GE(InsertBytes(&doc, OffsetOfRow(&doc, 2, 1), "\"", 1), 0);
  EXPECT_GE(langreq::RecolourText(PRGLANGINTERFACE, doc.first.addr, 2, 1, 4), doc.totalRows - 2);
}

TEST_F(InterfaceTest, ColouringWholeBlocksAdvancesTheProgressCount) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "if (a) b = c; // d\n";
  Document(text);
  plat::UiHandlers ui{};
  ui.progressLevel = RecordLevel;
  ui.progressAct = CurrentLevel;
  plat::ui_register(&ui);
  g_levels.clear();
  ASSERT_EQ(langreq::ColourBlocks(PRGLANGINTERFACE, doc.first.addr, false), 1);
  std::vector<int32_t> expected;
  for (TextBlock* b = doc.first.addr; b; b = b->next.addr) expected.push_back(1000 + b->byteCount);
  EXPECT_EQ(g_levels, expected);
  // Only the first block.
  g_levels.clear();
  ASSERT_EQ(langreq::ColourBlocks(PRGLANGINTERFACE, doc.first.addr, true), 1);
  EXPECT_EQ(g_levels, std::vector<int32_t>{1000 + doc.first.addr->byteCount});
  plat::ui_register(nullptr);
}

TEST_F(InterfaceTest, ColouringTheFirstBlockLeavesTheOthersUntouched) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "while (1) ;\n";
  Document(text);
  FreeAttributes(&doc);
  ASSERT_EQ(langreq::ColourBlocks(PRGLANGINTERFACE, doc.first.addr, true), 1);
  ASSERT_NE(doc.first.addr->attributes, nullptr);
  for (TextBlock* b = doc.first.addr->next.addr; b; b = b->next.addr) EXPECT_EQ(b->attributes, nullptr);
  EXPECT_EQ(DocumentClasses().substr(0, 12), "kkkkk......."); 
  ASSERT_EQ(langreq::ColourBlocks(PRGLANGINTERFACE, doc.first.addr, false), 1);
  EXPECT_EQ(DocumentClasses().find('-'), std::string::npos);
}

TEST_F(InterfaceTest, ARecolouringThatRunsOutOfMemoryIsMadeGoodLater) {
  std::mt19937 rng(4);
  for (long nth = 1; nth < 40; ++nth) {
    Document(RandomCode(rng, 20000));
    FreeAttributes(&doc);
    plat::fault_plan(plat::FaultOp::Alloc, nth);
    intptr_t rc = langreq::ColourBlocks(PRGLANGINTERFACE, doc.first.addr, false);
    plat::fault_clear();
    EXPECT_TRUE(rc == 1 || rc == -1);
    // An edit later and its recolouring: the classes are those of a whole colouring.
    ASSERT_GE(InsertBytes(&doc, 10, "/*", 2), 0);
    ASSERT_GE(langreq::RecolourText(PRGLANGINTERFACE, doc.first.addr, 1, 2, 3), 0);
    std::string after = DocumentClasses();
    ASSERT_EQ(langreq::ColourBlocks(PRGLANGINTERFACE, doc.first.addr, false), 1);
    ASSERT_EQ(after, DocumentClasses()) << nth;
  }
}
