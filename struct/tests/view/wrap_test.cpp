// Wrapping texts into rows (full and incremental, with the shortcut) and the minimum width of
// a text.
#include <random>

#include "struct/tests/support/view_fixture.h"

namespace {

// Copies the bytes out, so the result survives the next wrap, which replaces the row index. The
// tests use this to compare an incremental result with a full one.
std::vector<std::string> Rows(const StructElement* e) {
  std::vector<std::string> rows;
  for (int r = 0; r < e->rowCount; ++r)
    rows.emplace_back(e->text + e->rowIndex[r].offset, e->rowIndex[r].length);
  return rows;
}

// Tests call WrapText directly on root's first child, without running a layout.
class WrapTest : public ViewTest {
 public:
  StructElement* Text(const std::string& t) {
    Build("T" + QuoteText(t.data(), t.size()));
    return root->child.addr;
  }
};

// The rows give both the expected text and, by their number, the expected return value of a full
// wrap.
struct WrapCase {
  const char* what;
  int w;
  std::string text;
  std::vector<std::string> rows;
};

// For "ab cdef gh" at width 6, the first six bytes end inside a word, so the row goes back to the
// space and becomes "ab ". Separators and line feeds stay in the row they end, so the rows joined
// together give back the text.
TEST_F(WrapTest, FullWrapTable) {
  const WrapCase cases[] = {
      {"fits", 10, "a = b;", {"a = b;"}},
      {"no separator: rows of exactly w", 5, "abcdefghij", {"abcde", "fghij"}},
      {"no separator, a short rest", 4, "abcdefghij", {"abcd", "efgh", "ij"}},
      {"the row ends after the last separator", 6, "ab cdef gh", {"ab ", "cdef ", "gh"}},
      {"a separator on the last cell stays", 4, "abc defg", {"abc ", "defg"}},
      {"hard line breaks end rows", 10, "abc\ndef\n", {"abc\n", "def\n"}},
      {"a line feed counts in its row", 5, "abcd\nx", {"abcd\n", "x"}},
      {"a row never exceeds w with its line feed", 5, "abcde\nf", {"abcde", "\n", "f"}},
      {"the line feed after a cut word ends the next row", 4, "ab cd\nef", {"ab ", "cd\n", "ef"}},
      {"a line feed behind a word cut at w ends the next row", 4, "a bcd\nxy", {"a bc", "d\n", "xy"}},
      {"empty lines", 8, "\n\n", {"\n", "\n"}},
      {"a long word after a separator is cut at w", 4, "a bcdefgh", {"a bc", "defg", "h"}},
      {"separators of the language", 8, "f(a,b);g(c);", {"f(a,b);", "g(c);"}},
      {"width below one counts as one", 0, "ab", {"a", "b"}},
  };
  for (const WrapCase& c : cases) {
    StructElement* e = Text(c.text);
    EXPECT_EQ(WrapText(shared, e, c.w, 1, false, 0), static_cast<int>(c.rows.size())) << c.what;
    EXPECT_EQ(Rows(e), c.rows) << c.what;
  }
}

// The first wrap creates a row index, so the final null shows that an existing index is gone, not
// that there never was one.
TEST_F(WrapTest, TextWithoutBytesHasNoRows) {
  Build("T\"abc\"");
  StructElement* e = root->child.addr;
  ASSERT_EQ(WrapText(shared, e, 10, 1, false, 0), 1);
  ASSERT_TRUE(SetElementText(e, nullptr, 0));
  EXPECT_EQ(WrapText(shared, e, 10, 1, false, 0), 0);
  EXPECT_EQ(e->rowCount, 0);
  EXPECT_EQ(e->rowIndex, nullptr);
}

TEST_F(WrapTest, RowIndexBeyondTheAllocatorLimitFailsAndKeepsTheOldRows) {
  // One row per line feed: more rows than a row index block can hold.
  StructElement* e = Text(std::string(30000, '\n'));
  // A short text is wrapped first so that there are old rows, "ab\n" and "cd", for the failing
  // wrap to keep.
  ASSERT_TRUE(SetElementText(e, "ab\ncd", 5));
  ASSERT_EQ(WrapText(shared, e, 10, 1, false, 0), 2);
  std::string many(30000, '\n');
  ASSERT_TRUE(SetElementText(e, many.data(), static_cast<uint32_t>(many.size())));
  EXPECT_EQ(WrapText(shared, e, 10, 1, false, 0), -1);
  // The kept rows still describe the old five bytes, not the new text, so RowsCoverText() would be
  // false here.
  EXPECT_EQ(e->rowCount, 2);
  ASSERT_NE(e->rowIndex, nullptr);
}

TEST_F(WrapTest, IncrementalKeepsTheRowsBeforeTheFirstRow) {
  StructElement* e = Text("aaa bbb ccc ddd eee");
  ASSERT_EQ(WrapText(shared, e, 8, 1, false, 0), 3);  // "aaa bbb ", "ccc ddd ", "eee"
  // Shrink the wrap width: from row 2 on the rows are rebuilt, row 1 stays.
  EXPECT_EQ(WrapText(shared, e, 4, 2, true, 0), 3);
  // Row 1 keeps its eight bytes although the new width is 4. The return value 3 counts only the
  // rebuilt rows, while the element now has four.
  EXPECT_EQ(Rows(e), (std::vector<std::string>{"aaa bbb ", "ccc ", "ddd ", "eee"}));
}

TEST_F(WrapTest, ShortcutTakesOverShiftedRows) {
  std::string t;
  // The longest line has 10 bytes, so at width 20 each line is exactly one row.
  for (int i = 0; i < 200; ++i) t += "line " + std::to_string(i) + ";\n";
  StructElement* e = Text(t);
  int rows = WrapText(shared, e, 20, 1, false, 0);
  ASSERT_EQ(rows, 200);
  // Type one character into row 3 and rewrap from row 2, as the editor does.
  std::string typed = t;
  // rowIndex is 0-based, so index 2 is row 3, while the firstRow argument of WrapText is 1-based.
  typed.insert(e->rowIndex[2].offset + 2, "x");
  ASSERT_TRUE(SetElementText(e, typed.data(), static_cast<uint32_t>(typed.size())));
  int rebuilt = WrapText(shared, e, 20, 2, true, +1);
  EXPECT_GT(rebuilt, 0);
  // Without the takeover, rows 2 to 200 would be rebuilt, 199 in all.
  EXPECT_LE(rebuilt, 3);
  std::vector<std::string> incremental = Rows(e);
  EXPECT_EQ(WrapText(shared, e, 20, 1, false, 0), 200);
  EXPECT_EQ(incremental, Rows(e));
  // Deleting it again.
  ASSERT_TRUE(SetElementText(e, t.data(), static_cast<uint32_t>(t.size())));
  ASSERT_TRUE(SetElementText(e, typed.data(), static_cast<uint32_t>(typed.size())));
  // The old rows must describe the typed text before the deletion, because a delta of -1 is
  // relative to them.
  ASSERT_EQ(WrapText(shared, e, 20, 1, false, 0), 200);
  ASSERT_TRUE(SetElementText(e, t.data(), static_cast<uint32_t>(t.size())));
  EXPECT_LE(WrapText(shared, e, 20, 2, true, -1), 3);
  incremental = Rows(e);
  WrapText(shared, e, 20, 1, false, 0);
  EXPECT_EQ(incremental, Rows(e));
}

TEST_F(WrapTest, ShortcutFollowsARowMoreOrLess) {
  // Typing a line feed adds a row; the rows after it are taken over one index later.
  std::string t;
  for (int i = 0; i < 50; ++i) t += "x" + std::to_string(i) + "\n";
  StructElement* e = Text(t);
  ASSERT_EQ(WrapText(shared, e, 20, 1, false, 0), 50);
  std::string typed = t;
  // Splits row 6, "x5\n", into "x\n" and "5\n".
  typed.insert(e->rowIndex[5].offset + 1, "\n");
  ASSERT_TRUE(SetElementText(e, typed.data(), static_cast<uint32_t>(typed.size())));
  int rebuilt = WrapText(shared, e, 20, 5, true, +1);
  // Rebuilding everything from row 5 would give 47 rows.
  EXPECT_LE(rebuilt, 4);
  EXPECT_EQ(e->rowCount, 51);
  std::vector<std::string> incremental = Rows(e);
  WrapText(shared, e, 20, 1, false, 0);
  EXPECT_EQ(incremental, Rows(e));
}

TEST_F(WrapTest, IncrementalEqualsFullAfterRandomEdits) {
  // The fixed seed repeats the same edits in every run, so a failure can be reproduced.
  std::mt19937 rng(7);
  // Space and line feed appear twice to make breaks more frequent; the sizeof - 1 below leaves out
  // the terminating null.
  const char alphabet[] = "abc  de,;()\n\nxyz";
  for (int round = 0; round < 3000; ++round) {
    std::string t;
    int n = 1 + static_cast<int>(rng() % 300);
    for (int i = 0; i < n; ++i) t += alphabet[rng() % (sizeof alphabet - 1)];
    int w = 1 + static_cast<int>(rng() % 30);
    StructElement* e = Text(t);
    ASSERT_GT(WrapText(shared, e, w, 1, false, 0), 0);
    // A one-byte text always gets an insertion, since a deletion would leave it empty and without
    // rows.
    bool insert = t.size() < 2 || rng() % 2;
    // An insertion may also go behind the last byte; a deletion needs an existing one.
    size_t p = rng() % (t.size() + (insert ? 1 : 0));
    std::string edited = t;
    if (insert) edited.insert(p, 1, alphabet[rng() % (sizeof alphabet - 1)]);
    else edited.erase(p, 1);
    int row = 0;  // the row holding the edit
    while (row + 1 < e->rowCount && e->rowIndex[row + 1].offset <= p) ++row;
    ASSERT_TRUE(SetElementText(e, edited.data(), static_cast<uint32_t>(edited.size())));
    // The 0-based index of the edited row, read as a 1-based number, names the row before it. That
    // row is rewrapped too, because an edit can change where it breaks.
    int first = row > 0 ? row : 1;  // 1-based: the row before the edited one
    ASSERT_GE(WrapText(shared, e, w, first, true, insert ? 1 : -1), 0);
    std::vector<std::string> incremental = Rows(e);
    WrapText(shared, e, w, 1, false, 0);
    ASSERT_EQ(incremental, Rows(e)) << "text " << QuoteText(t.data(), t.size()) << " w " << w
                                    << (insert ? " insert at " : " delete at ") << p;
  }
}

// In "ab\ncdefghijkl" the second line has 10 bytes and no line feed, giving 10 + 3 = 13. A lone
// "\n" gives 0 + 3 + 1 = 4, which is raised to 6.
TEST(TextMinimumWidthTest, Table) {
  struct Case {
    std::string text;
    int width;
  } cases[] = {
      {"abc", 6},                                  // at least 6
      {std::string(20, 'x') + "\n", 24},           // 20 + 3 + 1 for the line feed
      {std::string(20, 'x'), 23},
      {"ab\ncdefghijkl", 13},                      // the longest line counts
      {std::string(252, 'x'), 255},
      {std::string(253, 'x'), 255},                // 256 and more: 255
      {std::string(300, 'x'), 255},
      {"\n", 6},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextMinimumWidth(c.text.data(), static_cast<uint32_t>(c.text.size())), c.width)
        << QuoteText(c.text.data(), c.text.size());
}

}  // namespace
