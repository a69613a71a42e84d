// The parts of find and replace without windows: escapes both ways, frflags, the histories.
#include <cstring>

#include "workbench/find.h"
#include "workbench/tests/fixture.h"

namespace {

using Find = wbtest::SettingsFile;

TEST(FindEscapes, BothWays) {
  struct Case {
    const char* escaped;
    const char* plain;
    bool roundTrip;  // escaping the plain text gives the escaped one back
  } cases[] = {
      {"a\\nb\\tc", "a\nb\tc", true},
      {"\\r\\f\\\\", "\r\f\\", true},
      {"\\x\\\"", "x\"", false},  // any other character stands for itself
      {"end\\", "end\\", false},  // a lone backslash at the end stays
      {"", "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wb::resolve_escapes(c.escaped), c.plain) << c.escaped;
    if (c.roundTrip) {
      EXPECT_EQ(wb::escape_text(c.plain), c.escaped) << c.escaped;
    }
  }
  EXPECT_EQ(wb::resolve_escapes(wb::escape_text("a\\n\n")), "a\\n\n");
}

TEST(FindFlags, WrittenAsSevenNumbersAndReadByPosition) {
  wb::SearchRequest r{};
  r.wholeWords = 1;
  r.wrapAround = 1;
  r.confirm = 1;
  EXPECT_EQ(wb::format_find_flags(r), "1 0 1 0 0 1 0 ");
  r.regularExpression = 1;
  EXPECT_EQ(wb::format_find_flags(r), "1 0 1 0 0 1 1 ");
  // whole words, match case, wrap, forward, confirm, regular expression
  struct Case {
    const char* value;
    uint16_t words[6];
  } cases[] = {
      {"1 0 1 0 0 1 ", {1, 0, 1, 0, 1, 0}},  // written before the seventh word: off
      {"0 1 1", {0, 1, 1, 9, 9, 0}},         // stops at the end, the rest kept
      {"1", {1, 9, 9, 9, 9, 0}},
      {"x 1 2 1 1 1 ", {0, 1, 0, 1, 1, 0}},  // the fourth place is not the regular expression
      {"", {9, 9, 9, 9, 9, 0}},
      {"0 0 0 0 1 0 1 ", {0, 0, 0, 1, 0, 1}},
      {"1 1 1 1 1 1 x ", {1, 1, 1, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    wb::SearchRequest s{};
    for (uint16_t* w = &s.wholeWords; w <= &s.confirm; ++w) *w = 9;
    wb::parse_find_flags(c.value, s);
    const uint16_t got[6] = {s.wholeWords, s.matchCase, s.wrapAround, s.forward, s.confirm,
                             s.regularExpression};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], c.words[i]) << c.value << " word " << i;
  }
}

TEST_F(Find, HistoryTakesANewSpellingAndKeepsTen) {
  wb::History h = {"abc", "def"};
  wb::add_to_history(h, "ABC");
  EXPECT_EQ(h, (wb::History{"ABC", "def"}));
  for (int i = 0; i < 9; ++i) wb::add_to_history(h, "t" + std::to_string(i));
  ASSERT_EQ(h.size(), 10u);
  EXPECT_EQ(h.front(), "t8");
  EXPECT_EQ(h.back(), "ABC");  // def, the oldest, dropped
  wb::write_history(false, h);
  wb::write_history(true, {"r\\n"});
  EXPECT_EQ(wb::read_history(false), h);
  EXPECT_EQ(wb::read_history(true), (wb::History{"r\\n"}));
  // All twenty keys are written, the empty ones too.
  const std::string ini = wbtest::read_file(wb::settings_file());
  EXPECT_NE(ini.find("replace9="), std::string::npos);
  EXPECT_NE(ini.find("find9=ABC"), std::string::npos);
}

}  // namespace
