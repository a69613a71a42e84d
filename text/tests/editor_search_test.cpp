// Find and replace in a text document through the search messages, driven as the workbench
// drives them: hits in both directions with wrap, case and whole words at the text's and the
// blocks' edges, the hit shown as the selection and its result posted; replacing one hit at a
// time through the undo journal; replacing every hit unseen (one undo step, the cursor rule at
// the end, the chain in shape); a read-only document passed over; the search position given up
// when the text changes under it; a run of unseen replacements interrupted by other messages;
// regular expressions with groups, and one that costs too much.
#include <string>
#include <vector>

#include "text/tests/editor_fixture.h"

namespace {

wb::SearchRequest Request(const char* find, bool forward = true, bool wrap = false,
                          bool matchCase = true, bool whole = false) {
  wb::SearchRequest r{};
  std::snprintf(r.search, sizeof r.search, "%s", find);
  r.forward = forward;
  r.wrapAround = wrap;
  r.matchCase = matchCase;
  r.wholeWords = whole;
  r.confirm = 1;
  return r;
}

wb::SearchRequest Replacing(const char* find, const char* by, bool confirm, bool forward = true,
                            bool wrap = false) {
  wb::SearchRequest r = Request(find, forward, wrap);
  std::snprintf(r.replacement, sizeof r.replacement, "%s", by);
  r.replaceMode = 1;
  r.confirm = confirm;
  return r;
}

wb::SearchRequest AsPattern(wb::SearchRequest r) {
  r.regularExpression = 1;
  return r;
}

// Every occurrence replaced, first to last: what a replace of every hit must give.
std::string ReplacedEverywhere(std::string text, const std::string& what, const std::string& by) {
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + by.size()))
    text.replace(p, what.size(), by);
  return text;
}

class SearchTest : public EditorTest {
 public:
  // The hits of a whole search, each with the selected text; a step result of 1 is answered
  // with 1053 (go on), a hit with 1052, as the workbench does.
  struct Hit {
    int64_t at;
    std::string selected;
    bool operator==(const Hit&) const = default;
  };
  std::vector<Hit> Find(const wb::SearchRequest& r) {
    std::vector<Hit> hits;
    host.stepResults.clear();
    std::vector<int> answered;
    int rc = te::SearchStart(app, &r);
    for (int guard = 0; guard < 100000; ++guard) {
      answered.push_back(rc);
      if (rc == kTextStepDone) break;
      if (rc == kTextStepHit) {
        char selected[256] = "";
        te::CopySelectedText(app, selected, sizeof selected);
        hits.push_back({doc->search.lastHit, selected});
        rc = te::SearchNext(app, &r);
      } else {
        rc = te::SearchEnd(app, true, &r);
      }
    }
    te::SearchEnd(app, false, &r);
    EXPECT_EQ(host.stepResults, answered) << "every answer is posted as well";
    return hits;
  }
  // Replaces every hit as the automatic loop does (1051 on each hit); the replacements made.
  int ReplaceAll(const wb::SearchRequest& r, int stopAfter = -1,
                 void (*between)(SearchTest&) = nullptr) {
    int replaced = 0;
    int rc = te::SearchStart(app, &r);
    for (int guard = 0; rc != kTextStepDone && guard < 1000000; ++guard) {
      if (rc == kTextStepHit) {
        if (replaced == stopAfter) break;
        rc = te::SearchReplace(app, &r);
        ++replaced;
        if (between) between(*this);
      } else {
        rc = te::SearchEnd(app, true, &r);
      }
    }
    te::SearchEnd(app, false, &r);
    return replaced;
  }
};

// A text whose first block edge lies inside a line too long to be moved into the first block:
// " ab" ends the first block and "cd " begins the second.
std::string TwoBlocksSplitInALine() {
  std::string text;
  while (text.size() < 3900) text += std::string(49, 'k') + "\n";
  std::string line(8100, 'q');
  for (size_t i = 0; i < line.size(); i += 10) line[i] = ' ';
  line.replace(100 - 3, 6, " abcd ");
  return text + line + "\n";
}

TEST_F(SearchTest, HitsAreSelectedInBothDirectionsWithWrapCaseAndWholeWords) {
  ASSERT_TRUE(Open("ab cab ab"));
  struct Case {
    const char* what;
    wb::SearchRequest request;
    int cursor;
    std::vector<int64_t> hits;
  } cases[] = {
      {"forward", Request("ab"), 0, {0, 4, 7}},
      {"whole words at both ends of the text", Request("ab", true, false, true, true), 0, {0, 7}},
      {"backward from the end", Request("ab", false, false, true, true), 9, {7, 0}},
      {"wrapping back to the cursor", Request("ab", true, true), 5, {7, 0, 4}},
      {"backward wrapping: the hit around the cursor is not before it", Request("ab", false, true), 5, {0, 7}},
      {"case ignored", Request("AB", true, false, false), 0, {0, 4, 7}},
      {"case kept", Request("AB"), 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MoveTo(c.cursor, 0);
    std::vector<Hit> expected;
    for (int64_t at : c.hits) expected.push_back({at, "ab"});
    EXPECT_EQ(Find(c.request), expected);
  }
  // A shown hit: the cursor on its last byte going forward, on its first going backward, and
  // a new search goes on behind it (forward) or before it (backward).
  MoveTo(0, 0);
  wb::SearchRequest forward = Request("ab");
  ASSERT_EQ(te::SearchStart(app, &forward), kTextStepHit);
  EXPECT_TRUE(app.selection.active);
  EXPECT_EQ(doc->cursor.column, 1);
  ASSERT_EQ(te::SearchStart(app, &forward), kTextStepHit);
  EXPECT_EQ(doc->search.lastHit, 4);
  wb::SearchRequest backward = Request("ab", false);
  ASSERT_EQ(te::SearchStart(app, &backward), kTextStepHit);
  EXPECT_EQ(doc->search.lastHit, 0);
  EXPECT_EQ(doc->cursor.column, 0);
  te::SearchEnd(app, false, &backward);
}

TEST_F(SearchTest, HitsAndWholeWordsAcrossABlockEdge) {
  const std::string text = TwoBlocksSplitInALine();
  ASSERT_TRUE(Open(text));
  ASSERT_EQ(doc->buffer.first.addr->byteCount, 4000) << "the edge lies between ab and cd";
  ASSERT_EQ(text.substr(3997, 6), " abcd ");
  struct Case {
    const char* what;
    wb::SearchRequest request;
    std::vector<Hit> hits;
  } cases[] = {
      {"a hit spanning the edge", Request("abcd"), {{3998, "abcd"}}},
      {"the same, whole words", Request("abcd", true, false, true, true), {{3998, "abcd"}}},
      {"backward", Request("bc", false), {{3999, "bc"}}},
      {"not whole: the byte behind lies in the next block", Request("ab", true, false, true, true), {}},
      {"not whole: the byte before lies in the block before", Request("cd", false, false, true, true), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.request.forward) Run(TCMD_FILE_START);
    else Run(TCMD_FILE_END);
    EXPECT_EQ(Find(c.request), c.hits);
  }
}

TEST_F(SearchTest, AnEmptyDocumentAndAnEmptySearchAreDoneAtOnce) {
  ASSERT_TRUE(OpenNew());
  wb::SearchRequest r = Request("a");
  EXPECT_EQ(te::SearchStart(app, &r), kTextStepDone);
  EXPECT_EQ(host.stepResults, (std::vector<int>{kTextStepDone}));
  ASSERT_TRUE(Open("text\n"));
  r = Request("");
  EXPECT_EQ(te::SearchStart(app, &r), kTextStepDone);
}

TEST_F(SearchTest, ReplacingEveryHitUnseenIsOneUndoStep) {
  std::string big;
  for (int i = 0; i < 300; ++i) big += "x = x + 1; /* x */\n";  // blocks of 4000 bytes, many hits
  const std::string edge = TwoBlocksSplitInALine();
  struct Case {
    const char* what;
    std::string text;
    wb::SearchRequest request;
    int cursor;       // column in row 0, -1 for the end of the text
    std::string after;
    int cursorAfter;  // column in row 0 (the last hit's offset plus the length difference)
  } cases[] = {
      {"longer, holding the search text", "a a\n", Replacing("a", "abc", false), 0, "abc abc\n", 6},
      {"shorter", "xx yxx\n", Replacing("xx", "z", false), 0, "z yz\n", 2},
      {"by nothing, wrapping", "ab ab\n", Replacing("ab", "", false, true, true), 3, " \n", 0},
      {"backward", "a1 a2 a3\n", Replacing("a", "bb", false, false), 8, "bb1 bb2 bb3\n", 1},
      {"wrapping stops where it began", "a1 a2 a3\n", Replacing("a", "aa", false, true, true), 3,
       "aa1 aa2 aa3\n", 1},
      {"blocks growing past the split size", big, Replacing("x", "yyy", false), 0,
       ReplacedEverywhere(big, "x", "yyy"), -1},
      {"a hit across a block edge", edge, Replacing("abcd", "Z", false), 0,
       ReplacedEverywhere(edge, "abcd", "Z"), -1},
      {"backward over many blocks", big, Replacing("x", "yyy", false, false), -1,
       ReplacedEverywhere(big, "x", "yyy"), 2},
      {"a regular expression in many blocks", big, AsPattern(Replacing("x = x \\+ ([0-9])", "y -= $1", false)),
       0, ReplacedEverywhere(big, "x = x + 1", "y -= 1"), -1},
      {"a regular expression over a block edge", edge, AsPattern(Replacing("a[a-z]+d", "Z", false)), 0,
       ReplacedEverywhere(edge, "abcd", "Z"), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Open(c.text));
    if (c.cursor >= 0) MoveTo(c.cursor, 0);
    else Run(TCMD_FILE_END);
    host.stepResults.clear();
    EXPECT_GT(ReplaceAll(c.request), 0);
    EXPECT_TRUE(host.stepResults.empty()) << "unseen hits are only answered";
    EXPECT_EQ(Text(), c.after);
    EXPECT_FALSE(app.selection.active);
    if (c.cursorAfter >= 0) {
      EXPECT_EQ(doc->cursor.column, c.cursorAfter);
    }
    ASSERT_TRUE(DocumentSound(*doc));
    Run(TCMD_UNDO);
    EXPECT_EQ(Text(), c.text);
    ASSERT_TRUE(DocumentSound(*doc));
    Run(TCMD_REDO);
    EXPECT_EQ(Text(), c.after);
    ASSERT_TRUE(DocumentSound(*doc));
  }
}

TEST_F(SearchTest, ReplacingOneHitAtATimeShowsTheNextAndUndoesEach) {
  ASSERT_TRUE(Open("ab cab ab"));
  wb::SearchRequest r = Replacing("ab", "XYZ", true);
  r.wholeWords = 1;
  ASSERT_EQ(te::SearchStart(app, &r), kTextStepHit);
  EXPECT_EQ(te::SearchReplace(app, &r), kTextStepHit);
  EXPECT_EQ(Text(), "XYZ cab ab");
  char selected[16] = "";
  ASSERT_TRUE(te::CopySelectedText(app, selected, sizeof selected));
  EXPECT_STREQ(selected, "ab");
  EXPECT_EQ(doc->search.lastHit, 8);
  EXPECT_EQ(te::SearchReplace(app, &r), kTextStepDone);
  EXPECT_EQ(Text(), "XYZ cab XYZ");
  EXPECT_EQ(host.stepResults, (std::vector<int>{kTextStepHit, kTextStepHit, kTextStepDone}));
  te::SearchEnd(app, false, &r);
  Run(TCMD_UNDO);
  EXPECT_EQ(Text(), "XYZ cab ab");
  Run(TCMD_UNDO);
  EXPECT_EQ(Text(), "ab cab ab");
}

TEST_F(SearchTest, ATextChangedUnderTheSearchIsNotReplacedAtTheOldPlace) {
  ASSERT_TRUE(Open("one ab two ab\n"));
  wb::SearchRequest r = Replacing("ab", "--", true);
  ASSERT_EQ(te::SearchStart(app, &r), kTextStepHit);
  ASSERT_EQ(doc->search.lastHit, 4);
  // The user types in front of the hit: the hit moves, the old place holds other bytes.
  MoveTo(0, 0);
  Type("xyz");
  EXPECT_EQ(te::SearchReplace(app, &r), kTextStepHit);
  EXPECT_EQ(Text(), "xyzone ab two ab\n");
  EXPECT_EQ(doc->search.lastHit, 7) << "the search goes on from the cursor";
  EXPECT_EQ(te::SearchReplace(app, &r), kTextStepHit);
  EXPECT_EQ(Text(), "xyzone -- two ab\n");
  te::SearchEnd(app, false, &r);
}

TEST_F(SearchTest, AReadOnlyDocumentIsPassedOverInAReplace) {
  ASSERT_TRUE(Open(std::string("ab\0ab\n", 6)));
  ASSERT_TRUE(doc->readOnly);
  host.texts.clear();
  wb::SearchRequest r = Replacing("ab", "x", false);
  EXPECT_EQ(te::SearchStart(app, &r), kTextStepDone);
  EXPECT_EQ(host.texts, (std::vector<int>{TEXT_STR_READ_ONLY}));
  EXPECT_EQ(Text(), std::string("ab\0ab\n", 6));
  // Finding works as ever.
  wb::SearchRequest find = Request("ab");
  MoveTo(0, 0);
  EXPECT_EQ(Find(find).size(), 2u);
}

TEST_F(SearchTest, OtherMessagesBetweenUnseenReplacementsFindTheDocumentInShape) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "sum += value; /* sum */\n";
  const std::string after = ReplacedEverywhere(text, "sum", "total");
  struct Case {
    const char* what;
    void (*between)(SearchTest&);
  } cases[] = {
      {"a command (text.dll settles first)",
       [](SearchTest& t) {
         static int n = 0;
         if (++n % 97) return;
         te::SettleSearch(t.app);
         ASSERT_TRUE(DocumentSound(*t.doc));
         te::RunCommand(t.app, TCMD_DOWN);
       }},
      {"another document made current and this one again",
       [](SearchTest& t) {
         static int n = 0;
         if (++n % 89) return;
         te::TextDocument* other = te::OpenDocument(t.app, nullptr, nullptr, false, 640, 400, 8, 16);
         ASSERT_NE(other, nullptr);
         te::ActivateDocument(t.app, other);
         te::ActivateDocument(t.app, t.doc);
         ASSERT_TRUE(DocumentSound(*t.doc));
         te::CloseDocument(t.app, other);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Open(text));
    EXPECT_EQ(ReplaceAll(Replacing("sum", "total", false), -1, c.between), 800);
    EXPECT_EQ(Text(), after);
    ASSERT_TRUE(DocumentSound(*doc));
  }
}

TEST_F(SearchTest, EndingAnUnseenRunEarlyKeepsWhatWasReplaced) {
  ASSERT_TRUE(Open("a b a b a b\n"));
  EXPECT_EQ(ReplaceAll(Replacing("a", "long", false), 2), 2);
  EXPECT_EQ(Text(), "long b long b a b\n");
  EXPECT_EQ(doc->cursor.column, 14) << "at the last hit, which was not replaced";
  ASSERT_TRUE(DocumentSound(*doc));
  Run(TCMD_UNDO);
  EXPECT_EQ(Text(), "a b a b a b\n");
}

TEST_F(SearchTest, RegularExpressionsShowTheirHitsAndReplaceWithGroups) {
  ASSERT_TRUE(Open("call(first, second);\nnext(x, y);\n"));
  wb::SearchRequest find = Request("\\w+\\(\\w+");
  find.regularExpression = 1;
  EXPECT_EQ(Find(find), (std::vector<Hit>{{0, "call(first"}, {21, "next(x"}}));
  // Replacing unseen, with the groups; one undo step.
  wb::SearchRequest swap = Replacing("(\\w+), (\\w+)", "$2, $1", false);
  swap.regularExpression = 1;
  Run(TCMD_FILE_START);
  EXPECT_EQ(ReplaceAll(swap), 2);
  EXPECT_EQ(Text(), "call(second, first);\nnext(y, x);\n");
  Run(TCMD_UNDO);
  EXPECT_EQ(Text(), "call(first, second);\nnext(x, y);\n");
  // One at a time, shown: the next hit is selected behind the replacement.
  swap.confirm = 1;
  Run(TCMD_FILE_START);
  ASSERT_EQ(te::SearchStart(app, &swap), kTextStepHit);
  EXPECT_EQ(te::SearchReplace(app, &swap), kTextStepHit);
  char selected[32] = "";
  ASSERT_TRUE(te::CopySelectedText(app, selected, sizeof selected));
  EXPECT_STREQ(selected, "x, y");
  te::SearchEnd(app, false, &swap);
  EXPECT_EQ(Text(), "call(second, first);\nnext(x, y);\n");
}

TEST_F(SearchTest, AnExpressionThatCostsTooMuchStopsTheSearch) {
  ASSERT_TRUE(Open(std::string(40, 'a') + "!b\n"));
  wb::SearchRequest r = Request("(a+)+b");
  r.regularExpression = 1;
  host.stepResults.clear();
  EXPECT_EQ(te::SearchStart(app, &r), kTextStepStopped);
  EXPECT_EQ(host.stepResults, (std::vector<int>{kTextStepStopped}));
  te::SearchEnd(app, false, &r);
}

}  // namespace
