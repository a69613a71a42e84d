// The regular expressions of find and replace: the same matches as std::regex (ECMAScript,
// multiline) on a table of patterns and subjects, the points where ECMAScript and libstdc++
// differ, the messages for bad patterns, the budget and the cancel flag, long subjects,
// backward search and the replacement text.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "search/pattern.h"

namespace {

// Runs rx::Pattern over tables of patterns and subjects and compares the matches as byte offsets.
// Found and Expected bring the two engines into one form, a vector of Span with the whole match
// first, then the groups, and empty for no match, so that a single EXPECT_EQ covers position,
// length and groups. Where the engines differ, the wanted spans are written out by hand. The later
// tests turn to refused patterns, the limits on a search, its backward direction and Expand.
constexpr size_t kNone = std::string::npos;

// A half-open byte range of the subject; an unset group has kNone at both ends, the same npos that
// Match stores.
struct Span {
  size_t begin, end;
  bool operator==(const Span&) const = default;
};

// The match and its groups as spans (kNone for none).
std::vector<Span> Spans(const rx::Match& m) {
  std::vector<Span> s{{m.begin, m.end}};
  for (int g = 1; g <= m.groups; ++g) s.push_back({m.groupBegin[g], m.groupEnd[g]});
  return s;
}

// What std::regex finds from the given start. For from > 0, match_prev_avail lets ^ and \b look at
// the byte before the start, as FindForward does with the whole text: ^ab on "ab\nab" from 3
// matches {3, 5} because byte 2 is a line feed.
std::vector<Span> Expected(const std::string& text, size_t from, const std::regex& re) {
  std::smatch m;
  const auto flags = from > 0 ? std::regex_constants::match_prev_avail
                              : std::regex_constants::match_default;
  if (!std::regex_search(text.begin() + static_cast<long>(from), text.end(), m, re, flags))
    return {};
  std::vector<Span> s;
  // Ten entries at most, the match and groups 1 to 9, as many as a Match can report.
  for (size_t g = 0; g < m.size() && g < 10; ++g) {
    if (!m[g].matched) {
      s.push_back({kNone, kNone});
      continue;
    }
    // Counted from the start of the text; position() would count from the iterator the search
    // began at.
    const size_t b = static_cast<size_t>(m[g].first - text.begin());
    s.push_back({b, b + static_cast<size_t>(m[g].length())});
  }
  return s;
}

// Each call gets a fresh default budget. A stopped search fails the expectation here, as the empty
// vector it returns would otherwise pass for no match.
std::vector<Span> Found(const rx::Pattern& p, const std::string& text, size_t from) {
  rx::Match m;
  rx::Budget b;
  const rx::Outcome o = p.FindForward(text, from, &m, &b);
  EXPECT_NE(o, rx::Outcome::kStopped);
  return o == rx::Outcome::kFound ? Spans(m) : std::vector<Span>{};
}

// Patterns whose meaning ECMAScript and libstdc++ agree on.
const char* const kPatterns[] = {
    "abc", "a.c", "[a-c]+", "[^a-c ]+", "\\d+", "\\w+", "\\s+", "\\D\\W", "\\S+",
    "\\bab", "b\\B", "^ab", "ab$", "^$", "^", "$", "(a)(b)?", "(?:ab)+", "a|ab|abc",
    "ab|a", "a*", "a+?", "a??b", "a{2}", "a{2,}", "a{1,3}?", "b{0,2}c", "(a+)\\1", "(\\w)\\1",
    "x(?=y)", "x(?!y)", "(?=(a))a", "(?!a)\\w", "[\\d_]+", "[.]", "\\.", "\\x41", "\\t",
    "a.*b", "a.*?b", "(\\w+)\\s(\\w+)", "[a-z]+@[a-z]+\\.de", "colou?r", "(a)|b", "^\\s*$",
    "[]", "[^]", "[-a]", "[a-]", "a]", "b}", "(a|b)(c|d)", "((a)|(b))c", "\\w+$", "^\\w",
    "[A-Z][a-z]*", "(?:a|b)*?c", "(x|xy)z", ".", "..", "\\bx\\b", "[\\s\\S]", "[^\\d]+",
    "\\w+\\(", "a\\w*c", "(b)+;|z",
};

// Plain ASCII without a carriage return, since case folding above 127 and CR LF line ends are
// where the matcher and std::regex part.
const char* const kSubjects[] = {
    "", "abc", "aabbcc abc", "ab\nab", "foo bar\nbaz", "xyxz", "aaaa", "a.c a-c", "Tab\there",
    "AbC abc", "x@y.de mail@host.de", "color colour", "  \n\nq", "acbd bc", "xyz xz", "a]b}",
    "f(x) g (y)", "ab;bb;",
};

TEST(PatternTest, MatchesLikeTheStandardLibraryFromEveryStart) {
  for (const bool matchCase : {true, false}) {
    for (const char* pattern : kPatterns) {
      // The matcher takes ^ and $ at inner line ends in every search; std::regex needs multiline
      // for that.
      auto flags = std::regex::ECMAScript | std::regex::multiline;
      if (!matchCase) flags |= std::regex::icase;
      const std::regex re(pattern, flags);
      rx::Pattern p;
      std::string error;
      ASSERT_TRUE(p.Compile(pattern, matchCase, &error)) << pattern << ": " << error;
      for (const std::string subject : kSubjects) {
        // The end of the subject is a start too: there $ on "abc" from 3 still matches the empty
        // span {3, 3}.
        for (size_t from = 0; from <= subject.size(); ++from) {
          EXPECT_EQ(Found(p, subject, from), Expected(subject, from, re))
              << "/" << pattern << "/ on \"" << subject << "\" from " << from
              << (matchCase ? "" : " ignoring case");
        }
      }
    }
  }
}

struct Case {
  const char* pattern;
  const char* subject;
  std::vector<Span> want;  // empty: no match
};

// ECMAScript as standardised, where libstdc++ goes its own way: a group inside a repeat is
// unset at each turn, a turn that matches nothing ends the repeat, a reference to a group that
// is not set matches the empty text. And CR LF is one line end for ^ and $.
TEST(PatternTest, FollowsEcmaScriptWhereLibstdcxxDiffers) {
  // In the first case the turn on a sets group 1 to {0, 1}, then the turn on b clears it. In
  // (a*)*b the first turn takes {0, 2} and the empty second turn is dropped, so the group keeps
  // {0, 2}. For $\n, the line end in "a\r\nb" is at 1, before the CR, and not at 2 between CR and
  // LF, so no line feed follows a $.
  const Case cases[] = {
      {"(?:(a)|b)+", "ab", {{0, 2}, {kNone, kNone}}},
      {"(a*)?", "b", {{0, 0}, {kNone, kNone}}},
      {"(a*)*b", "aab", {{0, 3}, {0, 2}}},
      {"(a)|\\1b", "b", {{0, 1}, {kNone, kNone}}},
      {"(z)((a+)?(b+)?(c))*", "zaacbbbcac", {{0, 10}, {0, 1}, {8, 10}, {8, 9}, {kNone, kNone}, {9, 10}}},
      {"^b", "a\r\nb", {{3, 4}}},
      {"a$", "a\r\nb", {{0, 1}}},
      {"$\\n", "a\r\nb", {}},
      {"^$", "a\r\n\r\nb", {{3, 3}}},
  };
  for (const Case& c : cases) {
    rx::Pattern p;
    std::string error;
    ASSERT_TRUE(p.Compile(c.pattern, true, &error)) << c.pattern << ": " << error;
    EXPECT_EQ(Found(p, c.subject, 0), c.want) << c.pattern << " on " << c.subject;
  }
}

TEST(PatternTest, IgnoringCaseTakesTheLettersOfTheCodePage) {
  // The literals are split after \xDF because a hex escape would swallow the following e or E as
  // another digit. In [^a] the case is folded before the class is negated, so A is excluded as
  // well and the match is the b at {1, 2}.
  const Case cases[] = {
      {"\xE4rger", "\xC4RGER", {{0, 5}}},      // ärger / ÄRGER
      {"[\xE0-\xFE]+", "X\xC4\xD6\xDC", {{1, 4}}},
      {"stra\xDF" "e", "STRA\xDF" "E", {{0, 6}}},  // ß has no capital of its own
      {"(\xF6)\\1", "\xF6\xD6", {{0, 2}, {0, 1}}},
      {"[^a]", "Ab", {{1, 2}}},
  };
  for (const Case& c : cases) {
    rx::Pattern p;
    std::string error;
    ASSERT_TRUE(p.Compile(c.pattern, false, &error)) << error;
    EXPECT_EQ(Found(p, c.subject, 0), c.want) << c.pattern;
  }
  rx::Pattern exact;
  std::string error;
  ASSERT_TRUE(exact.Compile("\xE4", true, &error));
  EXPECT_EQ(Found(exact, "\xC4", 0), std::vector<Span>{});
}

TEST(PatternTest, BadPatternsAreRefusedWithAMessage) {
  // Places in the messages count from 1: the ) of "abcd)" is byte 4 and is reported as 5. The
  // texts are code page 1252 bytes, so \xFC is one ü. Both counts of the nested {1000} are within
  // the limit for a single repeat; it is their product that makes the program too large.
  const struct {
    std::string pattern;
    const char* message;
  } cases[] = {
      {"abcd)", "Unerwartete ')' an Stelle 5."},
      {"a(b", "Die '(' an Stelle 2 wird nicht geschlossen."},
      {"(?:a", "Die '(' an Stelle 1 wird nicht geschlossen."},
      {"x[ab", "Die '[' an Stelle 2 wird nicht geschlossen."},
      {"*a", "Vor '*' an Stelle 1 steht nichts, das wiederholt werden kann."},
      {"a|+", "Vor '+' an Stelle 3 steht nichts, das wiederholt werden kann."},
      {"a**", "Vor '*' an Stelle 3 steht nichts, das wiederholt werden kann."},
      {"^*", "Vor '*' an Stelle 2 steht nichts, das wiederholt werden kann."},
      {"a{", "Ung\xFCltige Wiederholung an Stelle 2."},
      {"a{,3}", "Ung\xFCltige Wiederholung an Stelle 2."},
      {"a{2,1}", "Bei der Wiederholung an Stelle 2 ist die untere Grenze gr\xF6\xDF" "er als die obere."},
      {"a{100001}", "Die Wiederholung an Stelle 2 ist zu gro\xDF (h\xF6" "chstens 100000)."},
      {"ab\\", "Der Ausdruck endet mit einem einzelnen '\\'."},
      {"\\q", "Unbekannte Escape-Folge '\\q' an Stelle 1."},
      {"\\x4", "Unvollst\xE4ndige Escape-Folge '\\x' an Stelle 1."},
      {"\\u0100", "Das Zeichen '\\u0100' an Stelle 1 gibt es im Zeichensatz nicht."},
      {"(a)\\2", "Die Gruppe \\2 an Stelle 4 gibt es nicht."},
      {"[z-a]", "Ung\xFCltiger Bereich 'z-a' an Stelle 2."},
      {"[\\d-z]", "Ung\xFCltiger Bereich '\\d-z' an Stelle 2."},
      {"(?<=a)b", "Unbekannte Art von Gruppe '(?<' an Stelle 1."},
      {"(?:(?:ab){1000}){1000}", "Der Ausdruck ist zu gro\xDF."},
      {std::string(300, '('), "Der Ausdruck ist an Stelle 201 zu tief geschachtelt."},
  };
  for (const auto& c : cases) {
    rx::Pattern p;
    std::string error;
    EXPECT_FALSE(p.Compile(c.pattern, true, &error)) << c.pattern;
    EXPECT_EQ(error, c.message) << c.pattern;
    rx::Match m;
    // A refused pattern stays uncompiled, and searching with it finds nothing instead of running a
    // partial program.
    EXPECT_EQ(p.FindForward("abcd)", 0, &m, nullptr), rx::Outcome::kNotFound) << c.pattern;
  }
}

TEST(PatternTest, CatastrophicBacktrackingStopsWithinTheBudget) {
  rx::Pattern p;
  std::string error;
  ASSERT_TRUE(p.Compile("(a+)+b", true, &error));
  // The ! makes every split of the a's fail, and the number of splits doubles with each a. The b
  // behind it matters: without one, FindForward's look for a required byte could answer kNotFound
  // before the machine runs.
  const std::string text = std::string(40, 'a') + "!b";
  rx::Match m;
  rx::Budget b;
  EXPECT_EQ(p.FindForward(text, 0, &m, &b), rx::Outcome::kStopped);
  // The search charges what it used when it returns, and an overdrawn budget becomes 0, not a
  // wrapped number.
  EXPECT_EQ(b.steps, 0u);
  // Refilled because a search that begins with 0 steps stops at its first instruction.
  b.steps = 50'000'000;
  EXPECT_EQ(p.FindBackward(text, text.size(), &m, &b), rx::Outcome::kStopped);
  // The same pattern finds what is there within the budget.
  b.steps = 50'000'000;
  EXPECT_EQ(p.FindForward(std::string(40, 'a') + "b", 0, &m, &b), rx::Outcome::kFound);
  // The greedy a+ takes all 40 in one turn, so the group spans {0, 40} and b follows at once.
  EXPECT_EQ(Spans(m), (std::vector<Span>{{0, 41}, {0, 40}}));
  EXPECT_GT(b.steps, 0u);
}

TEST(PatternTest, TheCancelFlagStopsAnUnboundedSearch) {
  rx::Pattern p;
  std::string error;
  ASSERT_TRUE(p.Compile("(x+x+)+y", true, &error));
  volatile bool cancel = true;
  rx::Budget b;
  // With the largest possible limit only the flag can end this search. It is set beforehand and
  // seen at the first poll, after 4096 steps.
  b.steps = ~uint64_t{0};
  b.cancel = &cancel;
  rx::Match m;
  EXPECT_EQ(p.FindForward(std::string(60, 'x') + "-y", 0, &m, &b), rx::Outcome::kStopped);
}

// libstdc++'s std::regex recurses once per byte on these and overflows the stack.
TEST(PatternTest, LongLinesNeedNoDeepStack) {
  // 1,048,576 a's and one b. Eight choice points kept for each a would fill the matcher's stack
  // limit of 8,388,608, so a loop that pushes more per turn turns these cases into kStopped; the
  // default budget likewise allows some 47 steps per byte.
  const std::string line = std::string(1 << 20, 'a') + "b";
  const struct {
    const char* pattern;
    Span want;
  } cases[] = {
      {"(a|b)*$", {0, line.size()}},
      {"(?:a|ab)*b", {0, line.size()}},
      {".*b", {0, line.size()}},
      {"a*?b", {0, line.size()}},
      {"(a)+b", {0, line.size()}},
      {"(?=(a+))\\1b", {0, line.size()}},
  };
  for (const auto& c : cases) {
    rx::Pattern p;
    std::string error;
    ASSERT_TRUE(p.Compile(c.pattern, true, &error)) << c.pattern;
    rx::Match m;
    rx::Budget b;
    ASSERT_EQ(p.FindForward(line, 0, &m, &b), rx::Outcome::kFound) << c.pattern;
    EXPECT_EQ((Span{m.begin, m.end}), c.want) << c.pattern;
  }
}

TEST(PatternTest, BackwardFindsTheLastMatchStartingBefore) {
  // The value before bounds the start alone and may lie beyond the text: x* on "ab" with 3 may
  // start at 2, the end, and matches {2, 2} there. Starts are tried from right to left and the
  // first that matches wins, so b+ on "abbb" gives {3, 4}, not the longer {1, 4}.
  const struct {
    const char* pattern;
    const char* text;
    size_t before;
    Span want;  // {kNone, kNone}: none
  } cases[] = {
      {"ab", "ab ab ab", 8, {6, 8}},
      {"ab", "ab ab ab", 6, {3, 5}},
      {"ab", "ab ab ab", 7, {6, 8}},  // starts before, may end behind
      {"ab", "ab ab ab", 1, {0, 2}},
      {"ab", "ab ab ab", 0, {kNone, kNone}},
      {"^\\w", "ab\ncd", 5, {3, 4}},
      {"b+", "abbb", 4, {3, 4}},  // the match of the last start
      {"x*", "ab", 3, {2, 2}},
      {"\\d", "a1b2", 100, {3, 4}},
      {"z", "abc", 3, {kNone, kNone}},
      {"a\\w*c", "ac abc ab", 9, {3, 6}},  // no match starts behind the last c
      {"a\\w*c", "ab ab", 5, {kNone, kNone}},
  };
  for (const auto& c : cases) {
    rx::Pattern p;
    std::string error;
    ASSERT_TRUE(p.Compile(c.pattern, true, &error));
    rx::Match m;
    // Without a budget the search uses a default one of its own.
    const rx::Outcome o = p.FindBackward(c.text, c.before, &m, nullptr);
    const Span got = o == rx::Outcome::kFound ? Span{m.begin, m.end} : Span{kNone, kNone};
    EXPECT_EQ(got, c.want) << c.pattern << " in " << c.text << " before " << c.before;
  }
}

TEST(PatternTest, ExpandsGroupsInTheReplacement) {
  rx::Pattern p;
  std::string error;
  ASSERT_TRUE(p.Compile("(\\w+)=(\\w+)(;)?", true, &error));
  // The match is {2, 12} with alpha, beta and an unset third group. Expand needs this same text
  // again, as a Match holds offsets only.
  const std::string text = "x alpha=beta y";
  rx::Match m;
  ASSERT_EQ(p.FindForward(text, 0, &m, nullptr), rx::Outcome::kFound);
  // $3 is a group of the pattern but unset, so it yields nothing, while $4 names no group and
  // stays as written. In $$1 the pair is consumed first, which leaves the 1 an ordinary character.
  const struct {
    const char* replacement;
    const char* want;
  } cases[] = {
      {"$2=$1", "beta=alpha"}, {"[$&]", "[alpha=beta]"}, {"$$1", "$1"}, {"$3", ""},
      {"$4", "$4"},            {"$0", "$0"},             {"a$", "a$"},   {"$x$", "$x$"},
      {"", ""},                {"$1$1", "alphaalpha"},
  };
  for (const auto& c : cases) EXPECT_EQ(p.Expand(text, m, c.replacement), c.want) << c.replacement;
}

}  // namespace
