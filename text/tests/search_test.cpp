// The search steps over the block chain: hits in both directions, across two blocks, case,
// whole words at the text's edges, wrapping to the starting point, replacing with longer and
// shorter texts, and the buffer's invariants after every replacement.
#include <cstring>
#include <string>
#include <vector>

#include "langc/request.h"
#include "text/buffer/search.h"
#include "text/tests/fixture.h"

namespace {

wb::SearchRequest Request(const char* text, bool forward = true, bool wrap = false,
                          bool matchCase = true, bool whole = false) {
  wb::SearchRequest r{};
  std::snprintf(r.search, sizeof r.search, "%s", text);
  r.forward = forward;
  r.wrapAround = wrap;
  r.matchCase = matchCase;
  r.wholeWords = whole;
  r.confirm = 1;
  return r;
}

CharClass Separators() {
  CharClass c;
  c.Assign(" \n+-*/;,()", 10);
  return c;
}

// The hits' offsets of a whole search from cursor, the steps' results in order.
std::vector<int64_t> Hits(TextBuffer& doc, const wb::SearchRequest& r, uint32_t cursor,
                          std::vector<int>* steps = nullptr) {
  std::vector<int64_t> out;
  TextSearch s;
  if (!TextSearchStart(&doc, &s, &r, cursor)) return out;
  for (int guard = 0; guard < 100000; ++guard) {
    const int rc = TextSearchStep(&doc, &s, Separators());
    if (steps) steps->push_back(rc);
    if (rc == kTextStepHit) out.push_back(s.lastHit);
    if (rc == kTextStepDone) break;
  }
  return out;
}

using TextSearchTest = TextTest;

TEST_F(TextSearchTest, HitsInBothDirectionsWithCaseWholeWordsAndWrap) {
  Load("abc aBc a1\nx ABC+a\n");
  struct Case {
    const char* what;
    wb::SearchRequest request;
    uint32_t cursor;
    std::vector<int64_t> hits;
  } cases[] = {
      {"case kept", Request("abc"), 0, {0}},
      {"case ignored, other bytes only themselves", Request("ABC", true, false, false), 0, {0, 4, 13}},
      {"from the cursor on", Request("ABC", true, false, false), 1, {4, 13}},
      {"wrapping to the starting point", Request("ABC", true, true, false), 5, {13, 0, 4}},
      {"backward from the cursor", Request("ABC", false, false, false), 13, {4, 0}},
      {"backward wrapping", Request("ABC", false, true, false), 7, {4, 0, 13}},
      {"a hit around the cursor is not one before it", Request("ABC", false, true, false), 5, {0, 13}},
      {"whole words: not inside a1, at the text's end", Request("a", true, false, true, true), 0, {17}},
      {"nothing", Request("zz", true, true), 3, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Hits(doc, c.request, c.cursor), c.hits) << c.what;
  // At the start, backward and without wrap: done at once.
  std::vector<int> steps;
  EXPECT_TRUE(Hits(doc, Request("abc", false), 0, &steps).empty());
  EXPECT_EQ(steps, (std::vector<int>{kTextStepDone}));
}

TEST_F(TextSearchTest, AHitSpanningTwoBlocksIsFoundAndReplaced) {
  std::string text(9000, 'x');
  for (size_t i = 79; i < text.size(); i += 80) text[i] = '\n';
  Load(text);
  ASSERT_GE(BlockCount(), 2);
  // The next block's first line begins with WO: "x\nWO" spans the two blocks.
  const uint32_t boundary = doc.first.addr->byteCount;
  ASSERT_EQ(text[boundary - 1], '\n');
  text.replace(boundary, 2, "WO");
  Load(text);
  ASSERT_EQ(doc.first.addr->byteCount, boundary);
  EXPECT_EQ(Hits(doc, Request("x\nWO"), 0), (std::vector<int64_t>{boundary - 2}));
  EXPECT_EQ(Hits(doc, Request("x\nWO", false), TextLength(&doc)), (std::vector<int64_t>{boundary - 2}));
  // The first block's steps answer 1, the hit 2 in the block where it begins.
  std::vector<int> steps;
  Hits(doc, Request("x\nWO"), 0, &steps);
  EXPECT_EQ(steps.front(), kTextStepHit);
  TextSearch s;
  wb::SearchRequest r = Request("x\nWO");
  r.replaceMode = 1;
  ASSERT_TRUE(TextSearchStart(&doc, &s, &r, 0));
  ASSERT_EQ(TextSearchStep(&doc, &s, Separators()), kTextStepHit);
  TextSearchReplace(&doc, &s, "w", PlainTextReplacer(), Separators());
  EXPECT_TRUE(BufferSound(doc));
  text.replace(boundary - 2, 4, "w");  // the first block keeps the replacement
  EXPECT_EQ(Text(), text);
}

TEST_F(TextSearchTest, ReplacingEveryHitWithLongerAndShorterTexts) {
  struct Case {
    const char* text;
    const char* find;
    const char* by;
    bool wrap;
    uint32_t cursor;
    const char* after;
  } cases[] = {
      {"a a\n", "a", "abc", false, 0, "abc abc\n"},  // the replacement holds the search text
      {"xx yxx\n", "xx", "z", false, 0, "z yz\n"},
      {"ab ab\n", "ab", "", true, 3, " \n"},
      {"a1 a2 a3\n", "a", "aa", true, 3, "aa1 aa2 aa3\n"},  // wrapping stops where it began
  };
  for (const Case& c : cases) {
    Load(c.text);
    wb::SearchRequest r = Request(c.find, true, c.wrap);
    r.replaceMode = 1;
    r.confirm = 0;
    TextSearch s;
    ASSERT_TRUE(TextSearchStart(&doc, &s, &r, c.cursor)) << c.text;
    int rc = TextSearchStep(&doc, &s, Separators());
    for (int guard = 0; rc != kTextStepDone && guard < 100; ++guard) {
      rc = rc == kTextStepHit ? TextSearchReplace(&doc, &s, c.by, PlainTextReplacer(), Separators())
                              : TextSearchStep(&doc, &s, Separators());
      ASSERT_TRUE(BufferSound(doc)) << c.text;
    }
    EXPECT_EQ(rc, kTextStepDone);
    EXPECT_EQ(Text(), c.after) << c.text;
  }
}

}  // namespace
