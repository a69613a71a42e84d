// Runs of edits in place: the text, the rows, the shape of the chain and the colouring after a
// run is settled are those of the same text edited the usual way; between the edits the chain
// holds what a run promises (links, byte counts, the offsets reached by walking on), and an
// edit that runs out of memory changes nothing.
#include <random>
#include <string>
#include <vector>

#include "langc/langc.h"
#include "langc/request.h"
#include "platform/fault.h"
#include "text/tests/fixture.h"

namespace {

struct Edit {
  uint32_t at;
  uint32_t removed;
  std::string bytes;
};

std::string Lines(int count, const char* line) {
  std::string s;
  for (int i = 0; i < count; ++i) s += line;
  return s;
}

// Every occurrence of `what` replaced by `by`, first to last (as a replace of every hit does),
// or last to first.
std::vector<Edit> EveryOccurrence(const std::string& text, const std::string& what,
                                  const std::string& by, bool backwards = false) {
  std::vector<Edit> edits;
  std::vector<size_t> at;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size()))
    at.push_back(p);
  if (backwards) {
    for (auto i = at.rbegin(); i != at.rend(); ++i)
      edits.push_back({static_cast<uint32_t>(*i), static_cast<uint32_t>(what.size()), by});
  } else {
    int64_t shift = 0;
    for (size_t p : at) {
      edits.push_back({static_cast<uint32_t>(int64_t(p) + shift), static_cast<uint32_t>(what.size()), by});
      shift += int64_t(by.size()) - int64_t(what.size());
    }
  }
  return edits;
}

int32_t RecolourRows(TextBuffer* doc, int32_t first, int32_t last) {
  return langreq::RecolourText(PRGLANGINTERFACE, doc->first.addr, first, 0, last);
}

std::string Attributes(const TextBuffer& doc) {
  std::string s;
  for (const TextBlock* b = doc.first.addr; b; b = b->next.addr)
    for (uint32_t i = 0; i < b->byteCount; ++i)
      s += b->attributes ? static_cast<char>('0' + b->attributes[i]) : '-';
  return s;
}

class InPlaceTest : public TextTest {
 public:
  // Applies the edits in place, checking the run after each, and settles it.
  ::testing::AssertionResult Apply(std::string& model, const std::vector<Edit>& edits) {
    for (size_t i = 0; i < edits.size(); ++i) {
      const Edit& e = edits[i];
      if (!ReplaceInPlace(&doc, e.at, e.removed, e.bytes.data(), static_cast<uint32_t>(e.bytes.size())))
        return ::testing::AssertionFailure() << "edit " << i << " failed";
      model.replace(e.at, e.removed, e.bytes);
      if (auto sound = BufferSound(doc, kCheckInPlace); !sound) return sound << " after edit " << i;
      // The bytes are found where the model has them, walking from the run's block either way.
      for (uint32_t o : {uint32_t{0}, e.at, static_cast<uint32_t>(model.size() / 2),
                         static_cast<uint32_t>(model.size() ? model.size() - 1 : 0)}) {
        if (o >= model.size()) continue;
        uint32_t in = 0;
        TextBlock* b = LocateOffset(&doc, doc.edited.addr, o, &in);
        if (!b || in >= b->byteCount || b->text[in] != model[o])
          return ::testing::AssertionFailure() << "offset " << o << " after edit " << i;
      }
    }
    if (SettleEdits(&doc) < 0) return ::testing::AssertionFailure() << "settling failed";
    if (doc.edited.addr) return ::testing::AssertionFailure() << "the run is still open";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(InPlaceTest, ASettledRunIsTheTextEditedTheUsualWay) {
  const std::string lines = Lines(400, "int x = 1; /* x */ y(x);\n");  // 10,000 bytes
  struct Case {
    const char* what;
    std::string text;
    std::vector<Edit> edits;
  } cases[] = {
      {"every x longer, blocks grow past the split size", lines, EveryOccurrence(lines, "x", "xyz")},
      {"every x shorter", lines, EveryOccurrence(lines, "x", "")},
      {"last to first, as an undo replays", lines, EveryOccurrence(lines, "x", "uvw", true)},
      {"a change across a block edge", lines, {{4090, 20, "EDGE"}}},
      {"a removal over whole blocks", lines, {{100, 9000, "gone\n"}, {50, 3, ""}}},
      {"a block emptied and removed", lines, {{0, 4100, ""}, {10, 0, "front\n"}}},
      {"one block grows past the largest size", lines,
       std::vector<Edit>(100, Edit{2000, 0, std::string(199, 'g') + "\n"})},
      {"the whole text removed, then written anew", lines, {{0, 10000, ""}, {0, 0, "new\n"}}},
      {"at the very end", lines, {{10000, 0, "tail"}, {9999, 1, ""}}},
      {"forward, then from the start again (wrapping)", lines,
       {{9000, 1, "AB"}, {9500, 1, "AB"}, {20, 1, ""}, {4100, 1, "CDE"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.text);
    std::string model = Text();
    ASSERT_TRUE(Apply(model, c.edits));
    ASSERT_TRUE(BufferSound(doc));
    EXPECT_EQ(Text(), model);
    EXPECT_EQ(TextLength(&doc), model.size());
    // Rows and totals as a fresh document of that text has them.
    const std::vector<std::string> rows = Rows();
    const int32_t total = doc.totalRows;
    Load(model);
    EXPECT_EQ(rows, Rows());
    EXPECT_EQ(total, doc.totalRows);
  }
}

TEST_F(InPlaceTest, TheEditedStretchesAreColouredAsAFreshDocument) {
  // A comment opened early changes the classes far behind it; one edit in the middle shifts a
  // string; the blocks between keep their classes.
  const std::string text = Lines(200, "int a = 5; /* note */ char *s = \"str\";\n");
  struct Case {
    const char* what;
    std::vector<Edit> edits;
  } cases[] = {
      {"a comment opened at the start", {{0, 0, "/*"}}},
      {"a comment opened and closed again later", {{0, 0, "/*"}, {6000, 0, "*/"}}},
      {"keywords made and unmade in many blocks", EveryOccurrence(text, " a ", " if ")},
      {"a string's quote removed", {{3000, 0, "\""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(text);
    doc.colouring = true;
    doc.hooks.recolourRows = RecolourRows;
    ASSERT_EQ(langreq::ColourBlocks(PRGLANGINTERFACE, doc.first.addr, false), 1);
    std::string model = Text();
    ASSERT_TRUE(Apply(model, c.edits));
    const std::string classes = Attributes(doc);
    Load(model);
    ASSERT_EQ(langreq::ColourBlocks(PRGLANGINTERFACE, doc.first.addr, false), 1);
    EXPECT_EQ(classes, Attributes(doc));
  }
}

TEST_F(InPlaceTest, AnEditThatRunsOutOfMemoryChangesNothing) {
  const std::string text = Lines(400, "int x = 1; /* x */ y(x);\n");
  struct Case {
    const char* what;
    Edit edit;
  } cases[] = {
      {"a longer replacement", {500, 1, "longer"}},
      {"into a block that must be halved", {500, 0, std::string(255, 'h')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (long nth = 1;; ++nth) {
      Load(text);
      // The second case's block is filled close to the largest size first.
      std::string model = Text();
      if (c.edit.bytes.size() == 255) {
        const std::string fill(200, 'f');
        for (int i = 0; i < 61; ++i) {
          ASSERT_TRUE(ReplaceInPlace(&doc, 400, 0, fill.data(), 200));
          model.insert(400, fill);
        }
        ASSERT_GT(doc.first.addr->byteCount + 255u, kMaxBlockBytes);
      }
      plat::fault_plan(plat::FaultOp::Alloc, nth);
      const bool done = ReplaceInPlace(&doc, c.edit.at, c.edit.removed, c.edit.bytes.data(),
                                       static_cast<uint32_t>(c.edit.bytes.size()));
      const long calls = plat::fault_calls(plat::FaultOp::Alloc);
      plat::fault_clear();
      ASSERT_TRUE(BufferSound(doc, kCheckInPlace)) << nth;
      if (done) model.replace(c.edit.at, c.edit.removed, c.edit.bytes);
      if (doc.edited.addr) {
        ASSERT_EQ(SettleEdits(&doc), 1);
      }
      ASSERT_TRUE(BufferSound(doc)) << nth;
      ASSERT_EQ(Text(), model) << nth;
      if (calls < nth) {
        EXPECT_TRUE(done);
        break;
      }
    }
  }
}

}  // namespace
