// The text buffer test fixture.
#include "text/tests/fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "langc/langc.h"

#include "platform/fault.h"

::testing::AssertionResult BufferSound(const TextBuffer& doc, int flags) {
  char text[256];
  // A return of 0 means sound. Any other value becomes the failure message, together with what the
  // checker wrote into text.
  if (int rc = CheckTextBuffer(&doc, flags, text, sizeof text))
    return ::testing::AssertionFailure() << "buffer check " << rc << ": " << text;
  // Pool numbers are checked whether in use or not, so damage outside the document's own pool
  // shows up too.
  for (uint16_t p = 0; p < mo::kMaxPools; ++p)
    if (int rc = MEMOBJ_CHECK_POOL(p, text, sizeof text))
      return ::testing::AssertionFailure() << "pool " << p << " check " << rc << ": " << text;
  return ::testing::AssertionSuccess();
}

void TextTest::SetUp() {
  // The library is shut down and started again, so pools left by an earlier test do not carry
  // over.
  WEP(0);
  LIBMAIN();
  // A test that stopped at a failed ASSERT may have left low memory or a fault switched on.
  MEMOBJ_FORCE_LOW_MEMORY(0);
  plat::fault_clear();
  pool = CREATE_MEM();
  ASSERT_NE(pool, 0);
  // The pool stays locked during the test because block addresses are used directly. A test that
  // unlocks it must lock it again and refresh the buffer.
  ASSERT_EQ(LOCK_MEM(pool), 1);
  char set[64];
  intptr_t n = PRGLANGINTERFACE(nullptr, LANGC_REQ_TOKENS, 35, reinterpret_cast<intptr_t>(set));
  ASSERT_EQ(n, 34);
  SetLayoutSeparators(set, static_cast<size_t>(n));
  InitTextBuffer(&doc, 40);
  // A folder of this run's own: test runs of several trees may be under way at once.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  dir = (std::filesystem::temp_directory_path() /
         (std::string("vltext_") + info->test_suite_name() + "_" + info->name() + "_" +
          std::to_string(std::random_device{}())))
            .string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
}

void TextTest::TearDown() {
  // Faults go first, so that none strikes the check or the freeing below.
  plat::fault_clear();
  // There is no first block when SetUp stopped early or the test loaded nothing.
  if (doc.first.addr) {
    EXPECT_TRUE(BufferSound(doc));
  }
  DeleteAllBlocks(&doc);
  DEL_MEM(pool);
  // With an error code, a folder that cannot be removed does not throw out of TearDown.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

std::string TextTest::WriteFile(const std::string& name, const std::string& bytes) {
  std::string path = (std::filesystem::path(dir) / name).string();
  // Binary mode keeps line feeds and lone carriage returns as given. The stream closes on return,
  // before a caller opens the path.
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::string TextTest::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A failed ASSERT in here ends only Load; the calling test runs on.
void TextTest::Load(const std::string& bytes) {
  // A test may load several times, so the previous blocks are freed first.
  DeleteAllBlocks(&doc);
  ASSERT_EQ(LoadTextFile(WriteFile("load.txt", bytes).c_str(), &doc), kLoadOk);
  ASSERT_EQ(LayoutBlocks(&doc, doc.first.addr, 0), 1);
  RecountTotals(&doc);
  NormalizeBlocks(&doc);
  doc.progressRunning = false;
  ASSERT_TRUE(BufferSound(doc));
}

std::string TextTest::Text() const {
  std::string s;
  for (TextBlock* b = doc.first.addr; b; b = b->next.addr)
    if (b->byteCount) s.append(b->text, b->byteCount);
  return s;
}

std::vector<std::string> TextTest::Rows() const {
  std::vector<std::string> rows;
  for (TextBlock* b = doc.first.addr; b; b = b->next.addr)
    for (int i = 0; i < b->rowCount; ++i)
      rows.emplace_back(b->text + b->rowIndex[i].offset, b->rowIndex[i].length);
  return rows;
}

std::vector<int> TextTest::RowLengths() const {
  std::vector<int> lengths;
  for (const std::string& r : Rows()) lengths.push_back(static_cast<int>(r.size()));
  return lengths;
}

int TextTest::BlockCount() const {
  int n = 0;
  for (TextBlock* b = doc.first.addr; b; b = b->next.addr) ++n;
  return n;
}
