// Tests of editing through the buffer: long random sequences of insertions and deletions of every
// size checked against a plain string, and every failure point of an edit under memory faults.
#include <random>

#include "text/tests/fixture.h"

#include "platform/fault.h"

namespace {

// Bytes entering the buffer lose the carriage return of each CR LF pair.
std::string Entered(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i)
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) out += bytes[i];
  return out;
}

// Random text: words, blanks, punctuation, empty lines, CR LF pairs, lone CRs and now and then a
// line far longer than the row.
std::string RandomText(std::mt19937& rng, size_t n) {
  static const char* pieces[] = {"a", "bc", "def", " ", "  ", "\n", "\n\n", "\r\n", "\r", ";",
                                 "(x)", "\t", "word,", "/*", "*/", "\""};
  std::string s;
  while (s.size() < n) {
    if (rng() % 200 == 0) s += std::string(300 + rng() % 600, 'L');
    else s += pieces[rng() % (sizeof pieces / sizeof pieces[0])];
  }
  s.resize(n);
  return s;
}

size_t RandomSize(std::mt19937& rng) {
  switch (rng() % 6) {
    case 0: return 1;
    case 1: return 1 + rng() % 10;
    case 2: return 1 + rng() % 200;
    case 3: return 1 + rng() % 3000;
    case 4: return 3000 + rng() % 6000;
    default: return 1 + rng() % 100;
  }
}

}  // namespace

TEST_F(TextTest, RandomEditsKeepTheInvariantsAndTheText) {
  for (int width : {40, 97}) {
    SCOPED_TRACE(width);
    std::mt19937 rng(static_cast<unsigned>(width));
    doc.width = static_cast<uint16_t>(width);
    std::string model = RandomText(rng, 9000);
    Load(model);
    model = Entered(model);
    for (int step = 0; step < 1500; ++step) {
      bool insert = model.empty() || rng() % 100 < 55;
      size_t at = model.empty() ? 0 : rng() % (model.size() + 1);
      if (insert) {
        std::string bytes = RandomText(rng, RandomSize(rng));
        ASSERT_GE(InsertBytes(&doc, static_cast<uint32_t>(at), bytes.data(),
                              static_cast<uint32_t>(bytes.size())), 0);
        model.insert(at, Entered(bytes));
      } else {
        size_t n = RandomSize(rng);
        ASSERT_GE(DeleteBytes(&doc, static_cast<uint32_t>(at), static_cast<uint32_t>(n)), 0);
        if (at < model.size()) model.erase(at, n);
      }
      ASSERT_TRUE(BufferSound(doc)) << "step " << step;
      ASSERT_EQ(Text(), model) << "step " << step;
      ASSERT_EQ(TextLength(&doc), model.size());
    }
  }
}

TEST_F(TextTest, RelayoutAnswersTheRowsToRepaint) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "line of text\n";
  Load(text);
  int32_t firstBlockRows = doc.first.addr->rowCount;
  ASSERT_GT(firstBlockRows, 100);
  // A character inside row 51: the rows from the row before it to the end of its block.
  int32_t rows = InsertBytes(&doc, 13 * 50 + 3, "x", 1);
  EXPECT_EQ(rows, firstBlockRows - 49);
  // A new line moves every row below it: all rows to the end.
  rows = InsertBytes(&doc, 13 * 50 + 3, "\n", 1);
  EXPECT_EQ(rows, doc.totalRows - 49);
}

TEST_F(TextTest, AnEditThatRunsOutOfMemoryLosesNothing) {
  std::mt19937 rng(3);
  std::string start = Entered(RandomText(rng, 12000));
  struct Edit {
    const char* what;
    bool insert;
    uint32_t at;
    std::string bytes;
    uint32_t n;
  } edits[] = {
      {"a character", true, 5000, "z", 1},
      {"a line break", true, 3990, "\n", 1},
      {"a large piece", true, 100, RandomText(rng, 9000), 0},
      {"a deletion across blocks", false, 3000, "", 5000},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.what);
    int failures = 0;
    for (long nth = 1;; ++nth) {
      Load(start);
      std::string before = Text();
      std::string after = before;
      if (e.insert) after.insert(e.at, Entered(e.bytes));
      else after.erase(e.at, e.n);
      plat::fault_plan(plat::FaultOp::Alloc, nth);
      int32_t rc = e.insert ? InsertBytes(&doc, e.at, e.bytes.data(),
                                          static_cast<uint32_t>(e.bytes.size()))
                            : DeleteBytes(&doc, e.at, e.n);
      long calls = plat::fault_calls(plat::FaultOp::Alloc);
      plat::fault_clear();
      ASSERT_TRUE(BufferSound(doc, kCheckPendingAllowed | kCheckUnkept)) << nth;
      std::string now = Text();
      if (calls < nth) {  // nothing failed
        ASSERT_GE(rc, 0);
        ASSERT_EQ(now, after);
        break;
      }
      ++failures;
      // The text is as before, as after, or (a large insertion) has a prefix of the pieces.
      bool partial = e.insert && now.size() > before.size() && now.size() < after.size() &&
                     now.compare(0, e.at, before, 0, e.at) == 0;
      ASSERT_TRUE(now == before || now == after || partial) << nth;
      // Whatever was left to lay out is laid out by the next layout.
      ASSERT_EQ(LayoutBlocks(&doc, doc.first.addr, 0), 1);
      RecountTotals(&doc);
      NormalizeBlocks(&doc);
      ASSERT_TRUE(BufferSound(doc)) << nth;
    }
    EXPECT_GT(failures, 0);
  }
}
