// Go to source line and the search steps: hits in preorder and reverse preorder, case, whole
// words at the text's edges, wrapping, structure selections, replacing with longer and shorter
// texts (through the undo journal), and the step results posted to the page window. The
// fixture's checks (tree, layout, editor, pools) run after every step.
#include "struct/tests/support/editor_fixture.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "struct/editor/editing.h"
#include "struct/editor/search.h"

namespace {

// The value-initialised request leaves the remaining fields zero, so it is a plain text search
// without replacing until a caller sets more. snprintf cuts a text too long for the field and
// still ends it with a zero. With confirm at 1 each step result is posted; ReplaceAll turns that
// off again in its own copy.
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

// Drives a search as the workbench does with confirm: 1 asks for the next step, 2 is a hit
// (then find next), 3 ends. Each hit as "text@offset"; the results posted as the page's.
std::vector<std::string> Hits(EditorTest& t, const wb::SearchRequest& r) {
  std::vector<std::string> out;
  // SearchStart already makes the first step, so its result is handled by the loop like any later
  // one.
  int rc = SearchStart(t.app, &r);
  // The guard bounds the loop: a search that finds the same hit again and again gives a wrong list
  // after 200 steps instead of hanging the test run.
  for (int guard = 0; rc != kStepDone && guard < 200; ++guard) {
    EXPECT_TRUE(t.Sound());
    if (rc == kStepHit) {
      const SearchState& s = t.D().search;
      // hitOffset counts from 1 and the expected strings from 0, so the second hit in "ab xab" has
      // hitOffset 5 and is listed as "ab xab@4".
      out.push_back(std::string(s.hit.addr->text, s.hit.addr->textLength) + "@" +
                    std::to_string(s.hitOffset - 1));
      // The length of the search text is the length of the hit only in a plain search. A regular
      // expression can match more or less than its own length, which is why RegexHits takes the
      // end from hitEnd.
      EXPECT_EQ(t.Selected(), std::string(s.hit.addr->text + s.hitOffset - 1, std::strlen(r.search)))
          << "the hit is selected";
      rc = SearchNext(t.app, &r);
    } else {
      EXPECT_EQ(rc, kStepNext);
      // With true, SearchEnd carries the search on and returns the next step's result; with false,
      // as after the loop, it closes the search.
      rc = SearchEnd(t.app, true, &r);
    }
  }
  // Closes the search even when the guard ended the loop, so that no running search is left for
  // the next case.
  SearchEnd(t.app, false, &r);
  return out;
}

// Replaces every hit without showing them, as the workbench's automatic loop does: the last
// step's result.
int ReplaceAll(EditorTest& t, wb::SearchRequest r, const char* by) {
  // The request is taken by value, so these changes do not reach the caller's request, which can
  // be used again for Hits.
  r.replaceMode = 1;
  r.confirm = 0;
  std::snprintf(r.replacement, sizeof r.replacement, "%s", by);
  int rc = SearchStart(t.app, &r);
  // Replacing "a" by "abc" could go on for ever if the new text were searched again. The guard
  // then ends the loop with a result other than kStepDone, which the callers compare.
  for (int guard = 0; rc != kStepDone && guard < 1000; ++guard) {
    EXPECT_TRUE(t.Sound());
    // SearchReplace replaces the hit and goes on to the following step by itself, so SearchNext is
    // not needed here; its result is again a hit, a request for the next step, or the end.
    rc = rc == kStepHit ? SearchReplace(t.app, &r) : SearchEnd(t.app, true, &r);
  }
  SearchEnd(t.app, false, &r);
  EXPECT_TRUE(t.Sound());
  return rc;
}

}  // namespace

namespace {

wb::SearchRequest Regex(const char* pattern, bool forward = true, bool wrap = false,
                        bool matchCase = true, bool whole = false) {
  // The pattern passes through the same bounded copy as a plain text; only the flag set below
  // makes it a regular expression.
  wb::SearchRequest r = Request(pattern, forward, wrap, matchCase, whole);
  r.regularExpression = 1;
  return r;
}

// As Hits, for a regular expression: each hit as "element text|matched text@offset", the
// matched text selected (an empty hit puts the cursor there).
std::vector<std::string> RegexHits(EditorTest& t, const wb::SearchRequest& r) {
  std::vector<std::string> out;
  int rc = SearchStart(t.app, &r);
  for (int guard = 0; rc != kStepDone && guard < 200; ++guard) {
    EXPECT_TRUE(t.Sound());
    if (rc == kStepHit) {
      const SearchState& s = t.D().search;
      const std::string text(s.hit.addr->text, s.hit.addr->textLength);
      // hitOffset counts from 1, while hitEnd is the offset behind the match counted from 0. For
      // "xab" in "ab xab" they are 4 and 6, which gives substr(3, 3).
      const std::string matched = text.substr(s.hitOffset - 1, s.hitEnd - (s.hitOffset - 1));
      out.push_back(text + "|" + matched + "@" + std::to_string(s.hitOffset - 1));
      if (!matched.empty()) {
        EXPECT_EQ(t.Selected(), matched) << "the hit is selected";
      }
      rc = SearchNext(t.app, &r);
    } else {
      EXPECT_EQ(rc, kStepNext);
      // EXPECT_EQ reports a failure but does not leave the function. A regular expression can also
      // end with the stopped result, and without this break the loop would go on asking for steps
      // after it.
      if (rc != kStepNext) break;
      rc = SearchEnd(t.app, true, &r);
    }
  }
  SearchEnd(t.app, false, &r);
  return out;
}

}  // namespace

// Going backward, a hit must end at or before the cursor: from offset 5 in "ab xab" the hit at 4
// ends at 6 and is left out, while from offset 2 the one at 0 still counts. With wrapping, that
// second search goes on with "cab" and ends with the hit at 4, the part of its first text behind
// the starting point.
TEST_F(EditorTest, SearchStepsFindHitsInOrder) {
  struct Case {
    const char* what;
    wb::SearchRequest request;
    int cursorText;     // the text the cursor starts in (0, 1, 2), at cursorOffset
    uint32_t cursorOffset;
    std::vector<std::string> hits;
  } cases[] = {
      {"forward from the start", Request("ab"), 0, 0, {"ab xab@0", "ab xab@4", "cab@1"}},
      {"from the cursor on", Request("ab"), 0, 1, {"ab xab@4", "cab@1"}},
      {"wrapping ends where it began", Request("ab", true, true), 1, 0,
       {"cab@1", "ab xab@0", "ab xab@4"}},
      {"backward from the cursor", Request("ab", false), 2, 3, {"cab@1", "ab xab@4", "ab xab@0"}},
      {"backward, the hit before the cursor first", Request("ab", false), 0, 5, {"ab xab@0"}},
      {"backward wrapping", Request("ab", false, true), 0, 2,
       {"ab xab@0", "cab@1", "ab xab@4"}},
      {"case ignored", Request("AB", true, false, false), 0, 0,
       {"ab xab@0", "ab xab@4", "cab@1"}},
      {"case kept", Request("AB"), 0, 0, {}},
      {"whole words, at the text's edges", Request("ab", true, false, true, true), 0, 0,
       {"ab xab@0"}},
      {"nothing", Request("zz", true, true), 0, 0, {}},
  };
  for (const Case& c : cases) {
    // The document is opened anew for each case, since the previous search has moved the cursor
    // and the selection.
    ASSERT_TRUE(OpenShape(R"x(T"ab xab" T"no" T"cab")x")) << c.what;
    CursorToOffset(D(), At(std::to_string(c.cursorText)), c.cursorOffset);
    EXPECT_EQ(Hits(*this, c.request), c.hits) << c.what;
    // Checked for the cases without a hit as well, where the search ends without ever having shown
    // anything.
    EXPECT_FALSE(D().search.running) << c.what;
  }
}

// The "i" at offset 0 of "if (i)" is followed by a letter and is skipped; the one at 4 stands
// between brackets. In "i++;" the start of the text counts as a word boundary.
TEST_F(EditorTest, WholeWordsSkipAWordInsideAnother) {
  ASSERT_TRUE(OpenShape(R"x(I"if (i)"{V{T"b;"} T"i++;"})x"));
  CursorToOffset(D(), At("0"), 0);
  EXPECT_EQ(Hits(*this, Request("i", true, false, true, true)), (std::vector<std::string>{
                                                                     "if (i)@4", "i++;@0"}));
}

TEST_F(EditorTest, SearchPostsEveryStepUnlessItReplacesUnseen) {
  ASSERT_TRUE(OpenShape(R"x(T"x" T"ab" T"y")x"));
  CursorToOffset(D(), At("0"), 0);
  hostLog.searchResults.clear();
  Hits(*this, Request("ab"));
  // One result for each step: nothing in "x" (1), the hit in "ab" (2), nothing more behind it (1),
  // nothing in "y" and no text left (3). The closing SearchEnd posts nothing.
  EXPECT_EQ(hostLog.searchResults, (std::vector<int>{1, 2, 1, 3}));
  hostLog.searchResults.clear();
  CursorToOffset(D(), At("0"), 0);
  ReplaceAll(*this, Request("ab"), "c");
  // ReplaceAll clears confirm, so neither its hits nor its end are posted.
  EXPECT_TRUE(hostLog.searchResults.empty());
}

// In "a a" the first replacement gives "abc a" and the search goes on at offset 3, behind the new
// text; starting again at 0 would find the "a" of "abc" once more.
TEST_F(EditorTest, ReplacingLongerShorterAndEmpty) {
  struct Case {
    const char* text;
    const char* find;
    const char* by;
    const char* after;
  } cases[] = {
      {"a a", "a", "abc", "abc abc"},   // the replacement holds the search text
      {"xx yxx", "xx", "z", "z yz"},
      {"ab", "ab", "", ""},              // the text goes
      {"aXa", "x", "yy", "aXa"},         // case kept: nothing
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenShape(std::string("T\"") + c.text + "\" T\"end;\"")) << c.text;
    CursorToOffset(D(), At("0"), 0);
    EXPECT_EQ(ReplaceAll(*this, Request(c.find), c.by), kStepDone) << c.text;
    EXPECT_EQ(TextAt("0"), c.after) << c.text;
    // The second text holds none of the search texts, so a change here would mean that a
    // replacement ran over the end of its own element.
    EXPECT_EQ(TextAt("1"), "end;");
  }
}

// The order is "a2", then "a3", then after the wrap "a1". Each "a" must be doubled exactly once:
// passing the starting point a second time would turn "aa2" into "aaa2".
TEST_F(EditorTest, ReplaceAllWithWrapStopsAtItsStartAndUndoes) {
  ASSERT_TRUE(OpenShape(R"x(T"a1 a2" T"a3")x"));
  CursorToOffset(D(), At("0"), 3);  // on "a2"
  EXPECT_EQ(ReplaceAll(*this, Request("a", true, true), "aa"), kStepDone);
  EXPECT_EQ(TextAt("0"), "aa1 aa2");
  EXPECT_EQ(TextAt("1"), "aa3");
  // The cursor behind the last replacement (the one before the starting point).
  EXPECT_EQ(D().current.addr, At("0"));
  while (CanUndo(D())) Run(SCMD_UNDO);
  // Undoing until the journal is empty must bring back both texts, so the replacements in
  // different elements are all recorded.
  EXPECT_EQ(TextAt("0"), "a1 a2");
  EXPECT_EQ(TextAt("1"), "a3");
}

TEST_F(EditorTest, ReplacingWithConfirmGoesOnBehindTheReplacement) {
  ASSERT_TRUE(OpenShape(R"x(T"ab ab" T"x;")x"));
  CursorToOffset(D(), At("0"), 0);
  wb::SearchRequest r = Request("ab");
  r.replaceMode = 1;
  std::snprintf(r.replacement, sizeof r.replacement, "abab");
  // The replacement "abab" holds the search text twice, so a search that did not skip the new text
  // would stop inside it.
  ASSERT_EQ(SearchStart(app, &r), kStepHit);
  EXPECT_EQ(SearchReplace(app, &r), kStepHit);  // the next hit, not the new text
  EXPECT_EQ(TextAt("0"), "abab ab");
  // Counted from 1: in "abab ab" the next hit is at offset 5, behind the four new characters and
  // the blank.
  EXPECT_EQ(D().search.hitOffset, 6u);
  EXPECT_EQ(Selected(), "ab");
  // The first text is finished, but "x;" has not been searched yet, so the result asks for the
  // next step and is not the end.
  EXPECT_EQ(SearchReplace(app, &r), kStepNext);
  EXPECT_EQ(TextAt("0"), "abab abab");
  // A second replace of the same hit does nothing.
  SearchReplace(app, &r);
  EXPECT_EQ(TextAt("0"), "abab abab");
  SearchEnd(app, false, &r);
  EXPECT_TRUE(Sound());
}

TEST_F(EditorTest, SearchInAStructureSelectionStopsAtItsLastElement) {
  ASSERT_TRUE(OpenShape(R"x(T"k0" T"k1" L"k2"{T"k3"} T"k4")x"));
  // A hit becomes the selected text and takes the place of the structure selection, so the
  // selection is made anew before each search.
  auto select = [&] {
    SelectStructure(D(), At("1"));
    // SelectStructure takes "k1" alone. The last element is then moved on to the loop "k2" in the
    // document and in the view alike, because both keep the selection's ends.
    SetLink(D().structure.last, At("2"));
    SetLink(V().selection.last, At("2"));
    ShowSelectionHighlight(D());
    // An assertion in a lambda leaves only the lambda; the test itself runs on after a failure
    // here.
    ASSERT_TRUE(Sound());
  };
  select();
  // The selection ends with the loop including its body, so "k3" is found although it is not
  // itself the last element, and "k0" and "k4" are not.
  EXPECT_EQ(Hits(*this, Request("k")), (std::vector<std::string>{"k1@0", "k2@0", "k3@0"}));
  select();
  EXPECT_EQ(Hits(*this, Request("k", false)), (std::vector<std::string>{"k3@0", "k2@0", "k1@0"}));
  select();
  EXPECT_EQ(RegexHits(*this, Regex("k\\d")),
            (std::vector<std::string>{"k1|k1@0", "k2|k2@0", "k3|k3@0"}));
  select();
  EXPECT_EQ(RegexHits(*this, Regex("\\d$", false)),
            (std::vector<std::string>{"k3|3@1", "k2|2@1", "k1|1@1"}));
}

TEST_F(EditorTest, GoToLineMarksTheLineOfItsElement) {
  ASSERT_TRUE(OpenSource("\n\nint f(void)\n{\n  int a = 1 +\n      2;\n  return a;\n}\n"));
  uint32_t offset = 99;
  // Before the first element's line: the root's first element.
  EXPECT_EQ(ElementOfLine(D().root(), 1, &offset), D().root()->child.addr);
  // The offset starts as 99, so the 0 shows that ElementOfLine has written it.
  EXPECT_EQ(offset, 0u);
  ASSERT_TRUE(GoToLine(D(), 6));
  ASSERT_TRUE(Sound());
  StructElement* e = V().marked.addr;
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->text, nullptr);
  EXPECT_EQ(std::string(e->text, e->textLength).find("int a = 1 +"), 0u);
  EXPECT_EQ(V().markedLine, 6u);
  // The cursor at the start of line 6 in the text, the mark only on that line's rows.
  EXPECT_EQ(D().current.addr, e);
  EXPECT_EQ(OffsetOf(e, D().textRow, D().textColumn),
            static_cast<uint32_t>(std::string(e->text, e->textLength).find('\n') + 1));
  const CellRect a = TextArea(e);
  EXPECT_NE(ClassAt(a.column, a.row), kClassMarkedLine);
  EXPECT_EQ(ClassAt(a.column, a.row + 1), kClassMarkedLine);
  // Another line takes the mark away from the first.
  ASSERT_TRUE(GoToLine(D(), 7));
  EXPECT_NE(V().marked.addr, e);
  EXPECT_NE(ClassAt(a.column, a.row + 1), kClassMarkedLine);
  EXPECT_EQ(LineOfText("42(3): error"), 42u);
  // A text that does not begin with digits gives 0, which is no line number since lines count from
  // 1.
  EXPECT_EQ(LineOfText("x"), 0u);
}

TEST_F(EditorTest, ReplaceAllInAReadFileIsSavedAndReadBackAlike) {
  ASSERT_TRUE(OpenSource("int counter;\n\nvoid count(void)\n{\n    counter = counter + 1;\n}\n"));
  // With wrapping, the result does not depend on where the cursor stands after opening: the
  // declaration and both uses in the function are reached.
  EXPECT_EQ(ReplaceAll(*this, Request("counter", true, true), "zaehler"), kStepDone);
  DocumentInfo info{};
  const std::string path = tempDir + "/saved.c";
  std::snprintf(info.fileName, sizeof info.fileName, "%s", path.c_str());
  ASSERT_EQ(SaveEditorDocument(app, &D(), &info, true), 1);
  // Opened as binary so that the text handed to OpenSource has the very bytes of the file, line
  // ends included.
  std::ifstream in(path, std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The function's name "count" does not contain "counter", so not a single occurrence may be
  // left.
  EXPECT_EQ(saved.find("counter"), std::string::npos) << saved;
  EXPECT_NE(saved.find("zaehler = zaehler + 1;"), std::string::npos) << saved;
  // Read back, the file is the same structogram; and it still compiles.
  const std::string shape = Shape();
  // This replaces the open document, so the shape to compare with had to be taken before it.
  ASSERT_TRUE(OpenSource(saved));
  EXPECT_EQ(Shape(), shape);
#ifndef _WIN32
  // The command relies on a POSIX shell with cc and /dev/null, hence the platform check around it.
  // It only checks the syntax and writes no output file.
  const std::string compile = "cc -fsyntax-only -x c '" + path + "' 2>/dev/null";
  EXPECT_EQ(std::system(compile.c_str()), 0) << saved;
#endif
}

TEST_F(EditorTest, RegexSearchStepsKeepDirectionWrapAndWholeWords) {
  struct Case {
    const char* what;
    wb::SearchRequest request;
    int cursorText;
    uint32_t cursorOffset;
    std::vector<std::string> hits;
  } cases[] = {
      {"forward, each hit inside one text", Regex("a(b)"), 0, 0,
       {"ab xab|ab@0", "ab xab|ab@4", "cab|ab@1"}},
      {"line starts are the text's start", Regex("^\\w+"), 0, 0,
       {"ab xab|ab@0", "no|no@0", "cab|cab@0"}},
      {"line ends", Regex("\\w$"), 0, 2, {"ab xab|b@5", "no|o@1", "cab|b@2"}},
      {"from the cursor on", Regex("x?ab"), 0, 1, {"ab xab|xab@3", "cab|ab@1"}},
      {"backward, the hit before the cursor first", Regex("a\\w", false), 2, 3,
       {"cab|ab@1", "ab xab|ab@4", "ab xab|ab@0"}},
      {"backward, a match reaching past the cursor is no hit", Regex("ab x?", false), 0, 3, {}},
      {"backward, a hit ends at the cursor at the latest", Regex("ab x??", false), 0, 3,
       {"ab xab|ab @0"}},
      {"wrapping ends where it began", Regex("[abc]+", true, true), 1, 0,
       {"cab|cab@0", "ab xab|ab@0", "ab xab|ab@4"}},
      {"backward wrapping ends where it began", Regex("a\\w", false, true), 0, 2,
       {"ab xab|ab@0", "cab|ab@1", "ab xab|ab@4"}},
      {"case ignored", Regex("A[B]", true, false, false), 0, 0,
       {"ab xab|ab@0", "ab xab|ab@4", "cab|ab@1"}},
      {"whole words", Regex("\\w?ab", true, false, true, true), 0, 0,
       {"ab xab|ab@0", "ab xab|xab@3", "cab|cab@0"}},
      {"whole words skip a part of a word", Regex("a\\w", true, false, true, true), 0, 0,
       {"ab xab|ab@0"}},
      {"empty hits, one per position", Regex("(?=b)"), 0, 0,
       {"ab xab|@1", "ab xab|@5", "cab|@2"}},
      {"nothing", Regex("z+", true, true), 0, 0, {}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenShape(R"x(T"ab xab" T"no" T"cab")x")) << c.what;
    CursorToOffset(D(), At(std::to_string(c.cursorText)), c.cursorOffset);
    // An empty hit such as "(?=b)" has no length to step over, so the search must move on by
    // itself or it would list the same position until the guard ends it.
    EXPECT_EQ(RegexHits(*this, c.request), c.hits) << c.what;
    EXPECT_FALSE(D().search.running) << c.what;
  }
}

// "(a)(?=b)" replaced by "$1$1" leaves an "a" before the "b" again, so the search must go on
// behind the new text. "x*" matches nothing at each position of "ab", the end included, which
// gives "-a-b-". In the replacement "$&" is the whole match and "$$" a single dollar sign.
TEST_F(EditorTest, RegexReplaceTakesGroupsAndEmptyHits) {
  struct Case {
    const char* text;
    const char* find;
    const char* by;
    const char* after;
    const char* end;  // the second text, "end;" before
  } cases[] = {
      {"a=b; cc=dd;", "(\\w+)=(\\w+)", "$2=$1", "b=a; dd=cc;", "end;"},
      {"x1 y22", "[a-z](\\d+)", "<$&:$1>", "<x1:1> <y22:22>", "end;"},
      {"abc", "$", ";", "abc;", "end;;"},  // an empty hit is replaced once
      {"ab", "x*", "-", "-a-b-", "-e-n-d-;-"},
      {"ab", "^", "", "ab", "end;"},       // nothing for nothing, and it ends
      {"aaa", "a", "$$", "$$$", "end;"},
      {"ab ab", "(a)(?=b)", "$1$1", "aab aab", "end;"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenShape(std::string("T\"") + c.text + "\" T\"end;\"")) << c.text;
    CursorToOffset(D(), At("0"), 0);
    EXPECT_EQ(ReplaceAll(*this, Regex(c.find), c.by), kStepDone) << c.find;
    EXPECT_EQ(TextAt("0"), c.after) << c.find;
    EXPECT_EQ(TextAt("1"), c.end) << c.find;
  }
}

// The nested repetition can split the run of "a" in exponentially many ways before it fails at the
// "!". The last text, "ab", would match, so a search that merely skipped the costly text would
// return a hit instead of stopping.
TEST_F(EditorTest, RegexThatBacktracksWithoutEndStopsTheSearch) {
  ASSERT_TRUE(OpenShape(R"x(T"x" T"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa!b" T"ab")x"));
  CursorToOffset(D(), At("0"), 0);
  hostLog.searchResults.clear();
  const wb::SearchRequest r = Regex("(a+)+b");
  int rc = SearchStart(app, &r);
  // Goes on only while a next step is asked for, so the stopped result ends the loop and is kept
  // in rc.
  for (int guard = 0; rc == kStepNext && guard < 10; ++guard) rc = SearchEnd(app, true, &r);
  EXPECT_EQ(rc, wb::kSearchStepStopped);
  EXPECT_EQ(hostLog.searchResults.back(), wb::kSearchStepStopped);  // posted as any result
  SearchEnd(app, false, &r);
  EXPECT_TRUE(Sound());
  EXPECT_FALSE(D().search.running);
}

TEST_F(EditorTest, RegexReplaceAllIsSavedReadBackAndCompiles) {
  ASSERT_TRUE(OpenSource(
      "int counter;\n\nvoid count(int step)\n{\n    counter = counter + step;\n    counter = step;\n}\n"));
  // The anchors make the pattern cover an element's whole text. In "counter = step;" the third
  // group takes no part and "$3" gives nothing, so the result is "counter += step;"; "int
  // counter;" has no equals sign and stays.
  EXPECT_EQ(ReplaceAll(*this, Regex("^(\\w+) = (\\w+)( \\+ \\w+)?;$", true, true), "$1 += $2$3;"),
            kStepDone);
  DocumentInfo info{};
  const std::string path = tempDir + "/regex.c";
  std::snprintf(info.fileName, sizeof info.fileName, "%s", path.c_str());
  ASSERT_EQ(SaveEditorDocument(app, &D(), &info, true), 1);
  std::ifstream in(path, std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(saved.find("counter += counter + step;"), std::string::npos) << saved;
  EXPECT_NE(saved.find("counter += step;"), std::string::npos) << saved;
  const std::string shape = Shape();
  ASSERT_TRUE(OpenSource(saved));
  EXPECT_EQ(Shape(), shape);
#ifndef _WIN32
  const std::string compile = "cc -fsyntax-only -x c '" + path + "' 2>/dev/null";
  EXPECT_EQ(std::system(compile.c_str()), 0) << saved;
#endif
}

TEST_F(EditorTest, GoToLineCommandAsksWithinTheLineCountAndRemembers) {
  ASSERT_TRUE(OpenSource("\n\nint f(void)\n{\n  int a = 1 +\n      2;\n  return a;\n}\n"));
  const uint32_t lines = D().record.lineCount;
  // At least 8, so that the answer 7 below is within the range offered.
  ASSERT_GE(lines, 8u);
  EXPECT_TRUE(CommandState(app, SCMD_GO_TO_LINE) & SCF_AVAILABLE);
  hostLog.goToLineAnswer = 7;
  Run(SCMD_GO_TO_LINE);
  ASSERT_TRUE(Sound());
  EXPECT_EQ(hostLog.goToLineAsked, (std::vector<std::pair<uint32_t, uint32_t>>{{lines, 1}}));
  ASSERT_NE(V().marked.addr, nullptr);
  EXPECT_EQ(V().markedLine, 7u);
  EXPECT_EQ(std::string(V().marked.addr->text, V().marked.addr->textLength).find("return a;"), 0u);
  // Cancelled: nothing moves; the next time the line chosen last is offered.
  hostLog.goToLineAnswer = 0;
  Run(SCMD_GO_TO_LINE);
  EXPECT_EQ(V().markedLine, 7u);
  // The cancelled question has offered 7, and its answer of 0 has not changed the mark.
  EXPECT_EQ(hostLog.goToLineAsked.back(), (std::pair<uint32_t, uint32_t>{lines, 7}));
  // A new document has no lines yet: the command is greyed and asks nothing.
  ASSERT_TRUE(OpenShape(R"x(T"a;")x"));
  ASSERT_EQ(D().record.lineCount, 0u);
  EXPECT_FALSE(CommandState(app, SCMD_GO_TO_LINE) & SCF_AVAILABLE);
  const size_t asked = hostLog.goToLineAsked.size();
  Run(SCMD_GO_TO_LINE);
  EXPECT_EQ(hostLog.goToLineAsked.size(), asked);
}

