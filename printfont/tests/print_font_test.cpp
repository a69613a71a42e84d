// The print font entries: what the font dialog starts from for a field, and the entry it
// writes back with the size in percent.
#include <gtest/gtest.h>

#include "printfont/print_font.h"

namespace {

struct StartCase {
  const char* entry;
  int code;
  const char *face, *style;
  int wantCode, percent;
};

TEST(PrintFont, TheDialogStartsFromTheFieldsEntry) {
  const StartCase cases[] = {
      {"Courier New,Standard,100%", 0, "Courier New", "Standard", 0, 100},
      {"Arial,Fett Kursiv,90%", 3, "Arial", "Fett Kursiv", 3, 90},
      {"Arial,Fett,33%", 2, "Arial", "Fett", 2, 33},
      {"Arial,Fett,32%", 2, "Arial", "Fett", 2, 100},     // below the limits
      {"Arial,Fett,101%", 2, "Arial", "Fett", 2, 100},    // above
      {"Arial,Fett,100000%", 2, "Arial", "Fett", 2, 100}, // no overflow into the limits
      {"Arial,Fett,", 2, "Arial", "Fett", 2, 100},        // no digits
      {"Arial,Fett,x50%", 2, "Arial", "Fett", 2, 100},
      {",Kursiv,50%", 1, "Courier New", "Kursiv", 1, 50}, // no face
      {"Times", 0, "Times", "", 0, 100},
      {"", 0, "Courier New", "", 0, 100},
      {"Arial,Standard,80%", 7, "Arial", "Standard", 0, 80},  // a code outside 0 ... 3
      {"Arial,Standard,80%", -1, "Arial", "Standard", 0, 80},
  };
  for (const StartCase& c : cases) {
    const pf::FontChoice f = pf::StartOf(c.entry, c.code);
    EXPECT_EQ(f.face, c.face) << c.entry;
    EXPECT_EQ(f.style, c.style) << c.entry;
    EXPECT_EQ(f.code, c.wantCode) << c.entry << " " << c.code;
    EXPECT_EQ(f.percent, c.percent) << c.entry;
  }
}

TEST(PrintFont, TheEntryKeepsFaceStyleAndPercent) {
  struct Case {
    pf::FontChoice choice;
    const char* entry;
  };
  const Case cases[] = {
      {{"Arial", "Fett Kursiv", 3, 90}, "Arial,Fett Kursiv,90%"},
      {{"Arial", "", 3, 90}, "Arial,Fett Kursiv,90%"},  // no style name: the code's
      {{"Arial", "", 0, 33}, "Arial,Standard,33%"},
      {{"Times New Roman", "Bold", 2, 100}, "Times New Roman,Bold,100%"},
      {{"", "", 1, 50}, "Courier New,Kursiv,50%"},
      {{"Arial", "Fett", 2, 20}, "Arial,Fett,100%"},  // a percent outside the limits is never written
  };
  for (const Case& c : cases) EXPECT_EQ(pf::EntryOf(c.choice), c.entry);
  // What is written is read back as it was chosen.
  for (const Case& c : cases) {
    const pf::FontChoice back = pf::StartOf(pf::EntryOf(c.choice), c.choice.code);
    EXPECT_EQ(pf::EntryOf(back), c.entry);
  }
}

TEST(PrintFont, WeightAndItalicGiveTheStyleCode) {
  struct Case {
    int weight;
    bool italic;
    int code;
  };
  const Case cases[] = {{400, false, 0}, {400, true, 1}, {700, false, 2}, {700, true, 3}, {800, true, 3},
                        {300, false, 0}, {500, true, 1}, {600, false, 2}};
  for (const Case& c : cases) EXPECT_EQ(pf::CodeOf(c.weight, c.italic), c.code) << c.weight << c.italic;
  for (int code = 0; code <= 3; ++code) EXPECT_EQ(pf::CodeOf(pf::WeightOf(code), code & 1), code);
}

TEST(PrintFont, ThePercentLimits) {
  for (int p : {33, 34, 99, 100}) EXPECT_TRUE(pf::PercentHolds(p)) << p;
  for (int p : {-100, 0, 32, 101, 100000}) EXPECT_FALSE(pf::PercentHolds(p)) << p;
}

}  // namespace
