// Tests of reading and writing text files: blocks of the read chunks, CR LF handling, failures
// that leave no half document, and a save that never destroys the old file.
#include <filesystem>
#include <random>

#include "platform/ui.h"
#include "text/tests/fixture.h"

#include "platform/fault.h"
#include "platform/tests/fault_walk.h"

namespace {

std::string Lines(int count, int length) {
  std::string s;
  for (int i = 0; i < count; ++i) s += std::string(static_cast<size_t>(length - 1), 'a' + i % 26) + "\n";
  return s;
}

// What a file becomes after reading and writing: every line feed is written as CR LF, and the
// CR of a CR LF pair is not doubled.
std::string Written(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) out += '\r';
    out += bytes[i];
  }
  return out;
}

std::vector<int32_t> g_levels;
int32_t RecordRange(int32_t minimum, int32_t maximum) {
  g_levels.push_back(-maximum);
  return minimum;
}
int RecordLevel(int32_t value) {
  g_levels.push_back(value);
  return 1;
}

}  // namespace

TEST_F(TextTest, AFileOfTwoFullChunksGivesTwoBlocks) {
  std::string bytes = Lines(80, 100);
  ASSERT_EQ(bytes.size(), 8000u);
  ASSERT_EQ(LoadTextFile(WriteFile("a.txt", bytes).c_str(), &doc), kLoadOk);
  // The third read found nothing; its empty block is gone.
  EXPECT_EQ(BlockCount(), 2);
  EXPECT_EQ(doc.first.addr->byteCount, 4000);
  EXPECT_EQ(doc.first.addr->next.addr->byteCount, 4000);
  EXPECT_TRUE(BufferSound(doc, kCheckPendingAllowed));
  ASSERT_EQ(LayoutBlocks(&doc, doc.first.addr, 1), 1);
  EXPECT_EQ(doc.first.addr->rowCount, 120);  // lines of 100 bytes take three rows at W = 40
  EXPECT_EQ(doc.first.addr->next.addr->rowIndex, nullptr);  // laid out on the first paint
  ASSERT_EQ(LayoutBlocks(&doc, doc.first.addr, 0), 1);
  RecountTotals(&doc);
  EXPECT_EQ(doc.totalRows, 240);
  EXPECT_TRUE(BufferSound(doc));
}

TEST_F(TextTest, LineEndsAreStoredAsLineFeedsAndWrittenAsCrLf) {
  struct Case {
    const char* what;
    std::string file, stored;
  } cases[] = {
      {"a CR LF pair", "ab\r\ncd", "ab\ncd"},
      {"a lone carriage return stays", "a\rb\r\n", "a\rb\n"},
      {"a carriage return before a pair", "x\r\r\ny", "x\r\ny"},
      {"a pair split by the read chunks", std::string(3999, 'x') + "\r\nyz",
       std::string(3999, 'x') + "\nyz"},
      {"a carriage return ending a chunk", std::string(3999, 'x') + "\rq", std::string(3999, 'x') + "\rq"},
      {"line feeds alone", "a\nb\n", "a\nb\n"},
      {"an empty file", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.file);
    EXPECT_EQ(Text(), c.stored);
    std::string out = (std::filesystem::path(dir) / "out.txt").string();
    ASSERT_EQ(SaveTextFile(out.c_str(), &doc), kSaveOk);
    EXPECT_EQ(ReadFile(out), Written(c.file));
  }
  Load("ab\r\ncd");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"ab\n", "cd"}));
}

TEST_F(TextTest, ReadingAndWritingRandomFilesKeepsTheirBytes) {
  std::mt19937 rng(11);
  const char alphabet[] = "ab \r\n\r\nx;";
  for (int round = 0; round < 12; ++round) {
    std::string bytes;
    size_t n = rng() % 20000;
    for (size_t i = 0; i < n; ++i) bytes += alphabet[rng() % (sizeof alphabet - 1)];
    Load(bytes);
    std::string out = (std::filesystem::path(dir) / "round.txt").string();
    ASSERT_EQ(SaveTextFile(out.c_str(), &doc), kSaveOk);
    ASSERT_EQ(ReadFile(out), Written(bytes)) << "round " << round;
  }
}

TEST_F(TextTest, AFileThatCannotBeOpenedGivesNoBlocks) {
  std::string missing = (std::filesystem::path(dir) / "missing.txt").string();
  EXPECT_EQ(LoadTextFile(missing.c_str(), &doc), kLoadCannotRead);
  EXPECT_EQ(doc.first.addr, nullptr);
}

TEST_F(TextTest, AReadErrorLeavesNoHalfDocument) {
  std::string path = WriteFile("big.txt", Lines(300, 50));
  for (long nth = 1; nth <= 4; ++nth) {
    plat::fault_plan(plat::FaultOp::FileRead, nth);
    EXPECT_EQ(LoadTextFile(path.c_str(), &doc), kLoadCannotRead) << nth;
    plat::fault_clear();
    EXPECT_EQ(doc.first.addr, nullptr);
  }
  char text[256];
  EXPECT_EQ(MEMOBJ_CHECK_POOL(pool, text, sizeof text), 0) << text;
  ASSERT_EQ(LoadTextFile(path.c_str(), &doc), kLoadOk);
  DeleteAllBlocks(&doc);
}

TEST_F(TextTest, LoadingReportsProgressOverTheFile) {
  plat::UiHandlers ui{};
  ui.progressMinMax = RecordRange;
  ui.progressLevel = RecordLevel;
  plat::ui_register(&ui);
  g_levels.clear();
  std::string path = WriteFile("p.txt", Lines(100, 100));  // 10000 bytes
  ASSERT_EQ(LoadTextFile(path.c_str(), &doc), kLoadOk);
  ASSERT_EQ(LayoutBlocks(&doc, doc.first.addr, 0), 1);
  RecountTotals(&doc);
  plat::ui_register(nullptr);
  // Range twice the size without colouring; reading and laying out each advance by the bytes.
  EXPECT_EQ(g_levels, (std::vector<int32_t>{-20000, 4000, 8000, 10000, 14000, 18000, 20000}));
}

// A file size the system cannot tell leaves the progress bar without its range; the file is
// read as it is.
TEST_F(TextTest, AnUntoldFileSizeOnlyLeavesTheProgressWithoutARange) {
  plat::UiHandlers ui{};
  ui.progressMinMax = RecordRange;
  plat::ui_register(&ui);
  g_levels.clear();
  std::string path = WriteFile("p.txt", Lines(100, 100));
  plat::fault_plan(plat::FaultOp::FileSize, 1);
  int rc = LoadTextFile(path.c_str(), &doc);
  plat::fault_clear();
  plat::ui_register(nullptr);
  ASSERT_EQ(rc, kLoadOk);
  EXPECT_EQ(g_levels, std::vector<int32_t>{0});
  ASSERT_EQ(LayoutBlocks(&doc, doc.first.addr, 0), 1);
  RecountTotals(&doc);
  EXPECT_EQ(Text(), Lines(100, 100));
}

TEST_F(TextTest, ADocumentWithoutTextIsWrittenAsAnEmptyFile) {
  ASSERT_TRUE(CreateEmptyText(&doc));
  std::string out = WriteFile("old.txt", "old contents");
  ASSERT_EQ(SaveTextFile(out.c_str(), &doc), kSaveOk);
  EXPECT_EQ(ReadFile(out), "");
}

// Every failure of a file call while saving, once or from then on: the old file stays as it
// was and nothing is left beside it.
TEST_F(TextTest, AFailedSaveLeavesTheOldFileInPlace) {
  Load(Lines(200, 60));
  std::string out = WriteFile("keep.txt", "the old file");
  auto files = [this] {
    return std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator());
  };
  auto save = [&] { return SaveTextFile(out.c_str(), &doc); };
  for (bool fromThenOn : {false, true}) {
    auto points = plat::walk::points([&] { WriteFile("keep.txt", "the old file"), save(); }, fromThenOn);
    ASSERT_FALSE(points.empty());
    for (const plat::walk::Point& p : points) {
      SCOPED_TRACE(p.name());
      WriteFile("keep.txt", "the old file");
      p.plan();
      EXPECT_EQ(save(), kSaveFailed);
      plat::fault_clear();
      EXPECT_EQ(ReadFile(out), "the old file");
      EXPECT_EQ(files(), 2);  // load.txt and keep.txt, no fresh file left behind
    }
  }
  // A name that cannot be replaced (a folder) fails without a trace as well.
  std::string folder = (std::filesystem::path(dir) / "folder").string();
  std::filesystem::create_directory(folder);
  EXPECT_EQ(SaveTextFile(folder.c_str(), &doc), kSaveFailed);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(files(), 3);
  ASSERT_EQ(save(), kSaveOk);
  EXPECT_EQ(ReadFile(out), Written(Text()));
}

TEST_F(TextTest, RunningOutOfMemoryWhileReadingLeavesNoBlocks) {
  std::string path = WriteFile("big.txt", Lines(400, 60));
  int failures = 0;
  for (long nth = 1;; ++nth) {
    plat::fault_plan(plat::FaultOp::Alloc, nth, true);
    int rc = LoadTextFile(path.c_str(), &doc);
    long calls = plat::fault_calls(plat::FaultOp::Alloc);
    plat::fault_clear();
    if (calls < nth) {  // no allocation failed: the file was read
      ASSERT_EQ(rc, kLoadOk);
      break;
    }
    ASSERT_EQ(rc, kLoadNoMemory) << nth;
    ++failures;
    ASSERT_EQ(doc.first.addr, nullptr) << nth;
    char text[256];
    ASSERT_EQ(MEMOBJ_CHECK_POOL(pool, text, sizeof text), 0) << text;
  }
  EXPECT_GT(failures, 0);
  ASSERT_EQ(LayoutBlocks(&doc, doc.first.addr, 0), 1);
  RecountTotals(&doc);
  EXPECT_EQ(Text(), Lines(400, 60));
}
