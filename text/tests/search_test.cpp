// The search steps over the block chain: hits in both directions, across two blocks, case,
// whole words at the text's edges, wrapping to the starting point, replacing with longer and
// shorter texts, and the buffer's invariants after every replacement; regular expressions
// within lines (over block edges too), with groups in the replacement, and stopped when they
// cost too much.
#include <cstring>
#include <string>
#include <vector>

#include "langc/request.h"
#include "text/buffer/search.h"
#include "text/tests/fixture.h"

namespace {

// The struct starts zeroed, so regularExpression and replaceMode stay 0 until a test sets them,
// and a text longer than r.search is cut to fit. confirm is 1 here; the tests that replace every
// hit without asking set it back to 0.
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

// The length is given as 10 because the list is counted and not measured. Digits and letters are
// not in it, so the a of a1 is no whole word, while the a between + and a line feed is one.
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
  // A search that does not start gives the same empty list as one without hits; only steps, which
  // then stays empty too, tells them apart.
  if (!TextSearchStart(&doc, &s, &r, cursor)) return out;
  // The guard ends a search that never answers kTextStepDone, so that such a mistake shows up as a
  // wrong list of hits and not as a test that hangs.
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
  // The three spellings of abc begin at offsets 0, 4 and 13. A single a stands at 8, where the 1
  // follows it, and at 17, between + and the line feed.
  Load("abc aBc a1\nx ABC+a\n");
  // The cursor at 5 lies inside the hit at 4 to 6. Forward with wrapping, that hit begins before
  // the cursor and so comes last: 13, 0, 4. Backward, it ends behind the cursor and is left out
  // even after wrapping, which gives 0, 13.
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
  // The first load only serves to learn where the first block ends. Writing WO over two bytes at
  // that place keeps the length and the line feeds, so the second load must divide the text at the
  // same offset, which is asserted before the boundary is used.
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
  // The hit takes the last two bytes of the first block, x and the line feed, and the first two of
  // the next, so it begins at boundary - 2 in either direction.
  EXPECT_EQ(Hits(doc, Request("x\nWO"), 0), (std::vector<int64_t>{boundary - 2}));
  EXPECT_EQ(Hits(doc, Request("x\nWO", false), TextLength(&doc)), (std::vector<int64_t>{boundary - 2}));
  // The first block's steps answer 1, the hit 2 in the block where it begins.
  std::vector<int> steps;
  Hits(doc, Request("x\nWO"), 0, &steps);
  // The hit belongs to the block where it begins. The first step therefore reports it already,
  // although half of its bytes lie in the second block.
  EXPECT_EQ(steps.front(), kTextStepHit);
  TextSearch s;
  wb::SearchRequest r = Request("x\nWO");
  r.replaceMode = 1;
  ASSERT_TRUE(TextSearchStart(&doc, &s, &r, 0));
  ASSERT_EQ(TextSearchStep(&doc, &s, Separators()), kTextStepHit);
  TextSearchReplace(&doc, &s, "w", PlainTextReplacer(), Separators());
  EXPECT_TRUE(BufferSound(doc));
  // Four bytes become one, so the expected text shrinks by 3 across the former boundary.
  text.replace(boundary - 2, 4, "w");  // the first block keeps the replacement
  EXPECT_EQ(Text(), text);
}

TEST_F(TextSearchTest, ReplacingEveryHitWithLongerAndShorterTexts) {
  // With wrapping from 3, the a at 3 and the one of a3 are doubled first, then the one at 0. The
  // aa put in at 3 holds the search text again, so a lap running past its starting point would
  // double it a second time.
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
      // With confirm at 0, TextSearchReplace answers with a step code as TextSearchStep does, and
      // that code decides the next call. A replacement that was searched again, as a in abc, would
      // use up the guard, and rc would not be kTextStepDone afterwards.
      rc = rc == kTextStepHit ? TextSearchReplace(&doc, &s, c.by, PlainTextReplacer(), Separators())
                              : TextSearchStep(&doc, &s, Separators());
      ASSERT_TRUE(BufferSound(doc)) << c.text;
    }
    EXPECT_EQ(rc, kTextStepDone);
    EXPECT_EQ(Text(), c.after) << c.text;
  }
}

// The order of the arguments differs from Request: wrap comes last here, behind whole.
wb::SearchRequest Pattern(const char* text, bool forward = true, bool matchCase = true,
                          bool whole = false, bool wrap = false) {
  wb::SearchRequest r = Request(text, forward, wrap, matchCase, whole);
  r.regularExpression = 1;
  return r;
}

// The hits of a whole search as (offset, length).
std::vector<std::pair<int64_t, uint32_t>> Matches(TextBuffer& doc, const wb::SearchRequest& r,
                                                 uint32_t cursor, int* last = nullptr) {
  std::vector<std::pair<int64_t, uint32_t>> out;
  TextSearch s;
  if (!TextSearchStart(&doc, &s, &r, cursor)) return out;
  for (int guard = 0; guard < 100000; ++guard) {
    const int rc = TextSearchStep(&doc, &s, Separators());
    if (last) *last = rc;
    if (rc == kTextStepHit) out.emplace_back(s.lastHit, s.hitLength);
    // Any code other than a hit or the next block ends the loop, so a stopped search ends here as
    // well. The caller learns from last whether the search was done or stopped.
    if (rc != kTextStepHit && rc != kTextStepNext) break;
  }
  return out;
}

TEST_F(TextSearchTest, RegularExpressionsMatchWithinOneLine) {
  const std::string text = "int a1 = 42;\nfoo(bar, 7);\nend\n";
  Load(text);
  // Gives the offset of the first occurrence, so a piece must be chosen that does not appear
  // earlier in the text.
  const auto at = [&](const char* piece) { return static_cast<int64_t>(text.find(piece)); };
  using Hits = std::vector<std::pair<int64_t, uint32_t>>;
  // The cursor at 14 lies inside foo, which begins at 13, so the first hit is the remaining oo. As
  // whole words the digits 1, 4 and 2 drop out because each touches a letter or another digit;
  // only 7 stands between separators.
  struct Case {
    const char* what;
    wb::SearchRequest request;
    uint32_t cursor;
    Hits hits;
  } cases[] = {
      {"digits", Pattern("[0-9]+"), 0, {{at("1 "), 1}, {at("42"), 2}, {at("7"), 1}}},
      {"line starts", Pattern("^\\w+"), 0, {{0, 3}, {at("foo"), 3}, {at("end"), 3}}},
      {"line ends", Pattern("\\w+$"), 0, {{at("end"), 3}}},
      {"never across a line feed", Pattern("a.*o"), 0, {}},
      {"groups and alternation", Pattern("(foo|bar)\\("), 0, {{at("foo"), 4}}},
      {"from the cursor", Pattern("[a-z]+"), 14, {{14, 2}, {at("bar"), 3}, {at("end"), 3}}},
      {"backward", Pattern("[a-z]{3}", false), static_cast<uint32_t>(text.size()),
       {{at("end"), 3}, {at("bar"), 3}, {at("foo"), 3}, {0, 3}}},
      {"whole words", Pattern("[0-9]", true, true, true), 0, {{at("7"), 1}}},
      {"case ignored", Pattern("END", true, false), 0, {{at("end"), 3}}},
      {"wrapping to the start", Pattern("[0-9]+", true, true, false, true), 20,
       {{at("7"), 1}, {at("1 "), 1}, {at("42"), 2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Matches(doc, c.request, c.cursor), c.hits) << c.what;
  // Empty hits are found once each, the search going on one byte further.
  Load("ab\n");
  // The hits lie before a, before b and before the line feed. Offset 3, behind the last line feed,
  // gives none.
  EXPECT_EQ(Matches(doc, Pattern("x*"), 0), (Hits{{0, 0}, {1, 0}, {2, 0}}));
  // A pattern that does not compile searches nothing.
  TextSearch s;
  // The group is never closed, so the start itself must fail and no step is taken.
  wb::SearchRequest bad = Pattern("(a");
  EXPECT_FALSE(TextSearchStart(&doc, &s, &bad, 0));
}

TEST_F(TextSearchTest, ALineOverABlockEdgeIsOneSubject) {
  std::string text;
  while (text.size() < 3900) text += std::string(39, 'k') + "\n";
  std::string line(8100, 'q');
  line.replace(97, 6, " abcd ");
  text += line + "\n";
  Load(text);
  ASSERT_EQ(doc.first.addr->byteCount, 4000u) << "the edge lies between ab and cd";
  const int64_t where = static_cast<int64_t>(text.find("abcd"));
  using Hits = std::vector<std::pair<int64_t, uint32_t>>;
  EXPECT_EQ(Matches(doc, Pattern("a\\w+d"), 0), (Hits{{where, 4}}));
  // The b follows an a, so there is no word boundary before it and the pattern must find nothing.
  EXPECT_EQ(Matches(doc, Pattern("\\bbc"), 0), Hits{});
  EXPECT_EQ(Matches(doc, Pattern("a\\w+d", false), TextLength(&doc)), (Hits{{where, 4}}));
  // The line begins at 3920, and its 97 letters before the space run over the block edge at 4000.
  // The single hit shows that the repetition goes on across the edge.
  EXPECT_EQ(Matches(doc, Pattern("^q+ ", true), 0).size(), 1u);
}

TEST_F(TextSearchTest, ACatastrophicPatternStopsTheSearch) {
  // A run of 40 letters can be divided among the repeated groups in 2^39 ways, and the ! after it
  // makes each of them fail. The b behind it keeps the line from being ruled out merely for
  // lacking that letter.
  Load("x\n" + std::string(40, 'a') + "!b\n");
  int last = 0;
  EXPECT_TRUE(Matches(doc, Pattern("(a+)+b"), 0, &last).empty());
  EXPECT_EQ(last, kTextStepStopped);
}

TEST_F(TextSearchTest, ARegularExpressionReplacementTakesTheGroups) {
  struct Case {
    const char* text;
    const char* pattern;
    const char* by;
    const char* after;
  } cases[] = {
      {"f(a, b);\ng(c, d);\n", "(\\w+), (\\w+)", "$2, $1", "f(b, a);\ng(d, c);\n"},
      {"ab\ncd\n", "x*", "-", "-a-b-\n-c-d-\n"},
      {"key = value\n", "^(\\w+) = (.*)$", "$2 := $1 ($&)", "value := key (key = value)\n"},
      {"a1b22\n", "[0-9]+", "", "ab\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    // Both replacers must give the same text. The text is loaded anew for each, since the run
    // before has changed it.
    for (const TextReplacer& replacer : {PlainTextReplacer(), InPlaceTextReplacer()}) {
      Load(c.text);
      wb::SearchRequest r = Pattern(c.pattern);
      r.replaceMode = 1;
      r.confirm = 0;
      std::snprintf(r.replacement, sizeof r.replacement, "%s", c.by);
      TextSearch s;
      ASSERT_TRUE(TextSearchStart(&doc, &s, &r, 0));
      int rc = TextSearchStep(&doc, &s, Separators());
      // The pattern x* has six empty hits here, three in each line. If the search did not move on
      // after replacing an empty hit, the guard would run out and the check for kTextStepDone
      // would fail.
      for (int guard = 0; rc != kTextStepDone && guard < 100; ++guard)
        rc = rc == kTextStepHit ? TextSearchReplace(&doc, &s, r.replacement, replacer, Separators())
                                : TextSearchStep(&doc, &s, Separators());
      // The text and the buffer's invariants are compared only after this call, not after each
      // replacement as in the test of plain texts.
      SettleEdits(&doc);
      EXPECT_EQ(rc, kTextStepDone);
      EXPECT_EQ(Text(), c.after);
      EXPECT_TRUE(BufferSound(doc));
    }
  }
}

}  // namespace
