// Properties over many inputs: every tree read is sound, a written file reads back into the
// same tree, and converting a file the writer wrote gives back the same bytes. The inputs are
// the C fixtures under every option set, generated programs, and the inputs that the fuzz
// target once found faults with.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "langc/line_lex.h"
#include "langc/tests/roundtrip_support.h"

namespace {

std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> out;
  // With the error code a folder that can't be opened gives an empty list instead of an exception,
  // so a caller that needs files must check the count.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().filename().string()[0] != '.')
      out.push_back(e.path().string());
  // The order of a directory listing is not specified; sorting makes the runs repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

// Gives five sets. Most start again from the defaults, but the last one builds on the fourth, so
// condCompile is still 0 in it when singleStatement and contractCase change.
std::vector<LangOptions> OptionSets() {
  std::vector<LangOptions> sets;
  LangOptions o = kDefaultLangOptions;
  sets.push_back(o);
  o.contractFunction = 0;
  o.contractCase = 0;
  sets.push_back(o);
  o = kDefaultLangOptions;
  o.singleStatement = 1;
  o.emptyLineSplit = 0;
  sets.push_back(o);
  o = kDefaultLangOptions;
  o.condCompile = 0;
  sets.push_back(o);
  o.singleStatement = 1;
  o.contractCase = 0;
  sets.push_back(o);
  return sets;
}

class PropertyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before each test, so an answer set in one test does not carry over to the next.
    rt::InstallAnswers();
    rt::SetAnswer(plat::kNo);
  }
};

TEST_F(PropertyTest, FixturesRoundTripUnderEveryOptionSet) {
  std::vector<std::string> files = FilesIn(LANGC_FIXTURES);
  // Guards against a wrong or empty fixture folder, with which the loops below would pass without
  // testing anything.
  ASSERT_GE(files.size(), 8u);
  for (const std::string& f : files) {
    std::string input = rt::ReadBytes(f);
    for (const LangOptions& o : OptionSets()) {
      // Each file is tried with the short length 255 and the largest 16-bit one.
      for (uint16_t length : {uint16_t{255}, uint16_t{0xFFFF}}) {
        std::string written;
        EXPECT_EQ(rt::RoundTripProblem(input, o, length, &written), "") << f;
        // The structure-commented file itself converts to the same bytes.
        EXPECT_EQ(rt::RoundTripProblem(written, kDefaultLangOptions, length), "") << f;
      }
    }
  }
}

// Generated programs: nested statements of every kind, comments and blank lines in odd
// places, conditionals, long and short lines.
class Generator {
 public:
  // The seed fixes the random numbers, so a reported seed gives the same program again with the
  // same build. Another standard library may draw differently from the same generator.
  explicit Generator(unsigned seed) : rng_(seed) {}
  std::string Program() {
    std::string s;
    int functions = Pick(1, 4);
    for (int i = 0; i < functions; ++i) {
      if (Chance(30)) s += "/* function " + std::to_string(i) + " */\n";
      if (Chance(20)) s += "static int g" + std::to_string(i) + " = " + std::to_string(i) + ";\n\n";
      s += "int f" + std::to_string(i) + "(int a, int b)\n{\n";
      s += Statements(1, Pick(1, 5));
      s += "    return a;\n}\n";
      if (Chance(50)) s += "\n";
    }
    return s;
  }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(int percent) { return Pick(1, 100) <= percent; }
  // Now and then the indentation is made of tabs, as many as there would have been blanks: eight
  // at depth 2.
  std::string Ind(int depth) { return std::string(static_cast<size_t>(depth) * 4, Chance(10) ? '\t' : ' '); }
  std::string Simple() {
    static const char* kSimple[] = {"a++;", "b = a * 2;", "g(a, \"x /* y */ // z\");", "a += 'c';",
                                    "b = a > 3 ? 1 : 2;", "(void)b;", "a = (b << 2) | 1;"};
    // Both bounds of Pick are included, so 0 to 6 covers the seven texts; a new text needs a
    // higher upper bound.
    return kSimple[Pick(0, 6)];
  }
  std::string Statements(int depth, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += Statement(depth);
    return s;
  }
  std::string Body(int depth) {
    // An unbraced body is always a simple statement, never an if, so an "else" written after it
    // belongs to the intended "if".
    if (depth > 5 || Chance(30)) return " " + Simple() + "\n";
    return " {\n" + Statements(depth + 1, Pick(0, 3)) + Ind(depth) + "}\n";
  }
  std::string Statement(int depth) {
    std::string in = Ind(depth);
    // Beyond depth 5 only simple statements are made, which ends the nesting of blocks: a body at
    // depth 5 can still hold statements at depth 6, but these hold none.
    int k = depth > 5 ? 0 : Pick(0, 11);
    std::string c = Chance(20) ? " /* c */" : "";
    switch (k) {
      case 1: {
        std::string s = in + "if (a > " + std::to_string(Pick(0, 9)) + ")" + c + Body(depth);
        if (Chance(50)) s += in + (Chance(20) ? "/* before else */\n" + in : "") + "else" + Body(depth);
        return s;
      }
      case 2: return in + "while (b-- > 0)" + Body(depth);
      case 3: return in + "for (a = 0; a < 3; a++)" + c + Body(depth);
      case 4: return in + "do" + Body(depth) + in + "while (a < 0);\n";
      case 5: {
        std::string s = in + "switch (a) {\n";
        int cases = Pick(1, 3);
        for (int i = 0; i < cases; ++i) {
          s += in + "case " + std::to_string(i) + ":\n" + Statements(depth + 1, Pick(0, 2));
          // Without the break the case falls through to the next one, and a case may also have no
          // statements at all.
          if (Chance(60)) s += Ind(depth + 1) + "break;\n";
        }
        if (Chance(60)) s += in + "default:\n" + Statements(depth + 1, Pick(0, 2));
        return s + in + "}\n";
      }
      case 6: return in + "{\n" + Statements(depth + 1, Pick(0, 2)) + in + "}\n";
      case 7: {
        // The directive starts in the first column. The inner statements keep the same depth, so
        // conditionals can nest beyond the depth limit; chance ends this, with one draw in twelve
        // giving a conditional and 1.5 inner statements on average.
        std::string s = "#ifdef X" + std::to_string(Pick(0, 2)) + "\n" + Statements(depth, Pick(0, 2));
        if (Chance(50)) s += "#else\n" + Statements(depth, Pick(0, 2));
        return s + "#endif\n";
      }
      case 8: return "\n";
      case 9: return in + "// a line comment\n";
      case 10: {
        std::string s = in + "b = a";
        // Makes one long line: 10 terms give 46 characters and 80 terms give 396, not counting the
        // indentation.
        int terms = Pick(10, 80);
        for (int i = 0; i < terms; ++i) s += " + " + std::to_string(i);
        return s + ";\n";
      }
      // Several statements and an else-if chain on one line, which the restructuring has to take
      // apart.
      case 11: return in + "if (a) return b; else if (b) return a; else a--;\n";
      default: return in + Simple() + c + "\n";
    }
  }
  std::mt19937 rng_;
};

TEST_F(PropertyTest, GeneratedProgramsRoundTrip) {
  // 300 programs under five option sets make 1500 round trips. The first failure ends the test and
  // prints the seed with the whole program.
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::string program = Generator(seed).Program();
    for (const LangOptions& o : OptionSets())
      ASSERT_EQ(rt::RoundTripProblem(program, o, 0xFFFF), "") << "seed " << seed << ":\n" << program;
  }
}

TEST_F(PropertyTest, SavedFuzzInputsRoundTrip) {
  for (const std::string& f : FilesIn(LANGC_FUZZ_REGRESSIONS)) {
    LangOptions o;
    std::string input;
    // A saved file is the raw fuzz input, options byte included, so it must be decoded just as the
    // fuzz target does it; otherwise another option set would be tested.
    rt::DecodeFuzzInput(rt::ReadBytes(f), o, input);
    EXPECT_EQ(rt::RoundTripProblem(input, o, 0xFFFF), "") << f;
  }
}

// The save check looks at a text's slashes from its end before it follows the text line by
// line; where it answers at once, the answer must be the one that following the lines gives.
TEST_F(PropertyTest, SaveCheckQuickLookAgreesWithFollowingTheLines) {
  std::mt19937 rng(7);
  const char alphabet[] = {'/', '*', '/', '*', '"', '\'', '\\', '\n', 'a', ' '};
  int open = 0;
  for (int round = 0; round < 200000; ++round) {
    std::string t(rng() % 40, ' ');
    for (char& c : t) c = alphabet[rng() % sizeof alphabet];
    bool byLines = langc::EndsInCommentByLines(t.data(), t.size());
    open += byLines;
    ASSERT_EQ(langc::EndsInComment(t.data(), t.size()), byLines) << t;
  }
  EXPECT_GT(open, 1000);  // the shapes that end inside a comment were among the inputs
}

}  // namespace
