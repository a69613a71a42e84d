// Tests of the row layout rule: where rows end at a given width, and the properties every layout
// has (no row longer than W, a line feed only at a row's end, rows covering the bytes).
#include <random>

#include "text/tests/fixture.h"

namespace {

std::string Letters(int n, char c = 'a') { return std::string(static_cast<size_t>(n), c); }

struct LayoutCase {
  const char* what;
  int width;
  std::string bytes;
  // Expected row lengths with line feeds counted in, so they add up to the size of bytes.
  std::vector<int> rows;
};

}  // namespace

TEST_F(TextTest, RowsEndAsTheLayoutRuleSays) {
  // In the third case each word takes 9 bytes with its blank. Four give 36 and a fifth would give
  // 45, over 40, so the row ends at 36 and the remaining 9 + 5 bytes form the second.
  const LayoutCase cases[] = {
      {"a word longer than the row is cut at W", 40, Letters(100), {40, 40, 20}},
      {"the line feed ends the last piece", 40, Letters(100) + "\n", {40, 40, 21}},
      {"words break after the last blank that fits", 40,
       "aaaaaaaa bbbbbbbb cccccccc dddddddd eeeeeeee ffff\n", {36, 14}},
      {"a line feed as 41st byte moves with the last word", 40,
       "aaaaaaaaa aaaaaaaaa aaaaaaaaa aaaaaaaaaa\n", {30, 11}},
      {"a row may end in a separator exactly at W", 40, Letters(39) + " " + "b\n", {40, 2}},
      {"empty lines are rows of their own", 40, "a\n\n\nb", {2, 1, 1, 1}},
      {"a word of W - 1 letters behind a short one is not broken", 40,
       "a " + Letters(39) + " b", {2, 40, 1}},
      {"a line feed behind a long word after a short one ends its own row", 40,
       "foo " + Letters(39) + "\nx", {4, 40, 1}},
      {"a long word behind a short one fills the row", 40, "ab " + Letters(60), {40, 23}},
      {"punctuation separates words", 40, Letters(30) + "," + Letters(20), {31, 20}},
      {"a tab and a lone carriage return are one cell each", 40, "a\tb\rc\n", {6}},
      {"the widest text width", 255, Letters(300), {255, 45}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The width has to be set before Load, which does the layout.
    doc.width = static_cast<uint16_t>(c.width);
    Load(c.bytes);
    EXPECT_EQ(RowLengths(), c.rows);
    // Layout may only index the bytes, never change them.
    EXPECT_EQ(Text(), c.bytes);
  }
}

// The width of 40 from SetUp has no effect here: 600 letters give 250, 250 and 100.
TEST_F(TextTest, TheBuildWindowIsLaidOutAt250Columns) {
  doc.buildWindow = true;
  Load(Letters(600));
  EXPECT_EQ(RowLengths(), (std::vector<int>{250, 250, 100}));
}

TEST_F(TextTest, RandomLinesKeepTheRowProperties) {
  // A fixed seed gives the same text on every run of a build, so a failure can be repeated.
  std::mt19937 rng(7);
  const char alphabet[] = "abcdefgh     ,;()*\n\t\rxyz";
  for (int width : {40, 41, 110, 255}) {
    SCOPED_TRACE(width);
    doc.width = static_cast<uint16_t>(width);
    std::string bytes;
    // The subtraction leaves out the terminating zero of the alphabet.
    for (int i = 0; i < 20000; ++i) bytes += alphabet[rng() % (sizeof alphabet - 1)];
    // Runs of up to 699 letters make words longer than even the widest row, which forces cuts
    // inside words.
    for (int i = 0; i < 20; ++i) bytes.insert(rng() % bytes.size(), Letters(rng() % 700, 'q'));
    Load(bytes);
    for (TextBlock* b = doc.first.addr; b; b = b->next.addr) {
      for (int i = 0; i < b->rowCount; ++i) {
        std::string row(b->text + b->rowIndex[i].offset, b->rowIndex[i].length);
        ASSERT_LE(row.size(), static_cast<size_t>(width));
        // find gives the first line feed; if that is the last byte, the row holds no other.
        size_t lf = row.find('\n');
        ASSERT_TRUE(lf == std::string::npos || lf == row.size() - 1) << "row '" << row << "'";
        // The last row of a block has no following index entry to take the cut from.
        if (i + 1 == b->rowCount) continue;
        // A word is broken only when it is W bytes or longer.
        uint32_t cut = b->rowIndex[i + 1].offset;
        auto sep = [&](uint32_t at) { return IsLayoutSeparator(static_cast<uint8_t>(b->text[at])); };
        // A separator on either side of the cut means no word was broken.
        if (sep(cut - 1) || sep(cut)) continue;
        // s and e grow outwards to the ends of the word around the cut. For 100 letters at width
        // 40 the first cut is 40, s becomes 0 and e 100, and 100 is at least 40.
        uint32_t s = cut, e = cut;
        while (s > 0 && !sep(s - 1)) --s;
        while (e < b->byteCount && !sep(e)) ++e;
        EXPECT_GE(e - s, static_cast<uint32_t>(width)) << "broken word at " << cut;
      }
    }
  }
}
