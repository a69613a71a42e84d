// Tests of the totals and of the conversions between rows and document offsets, and of the
// warning about documents with very many rows.
#include "text/tests/fixture.h"

namespace {

std::vector<int> g_shown;
void RecordText(int number) { g_shown.push_back(number); }

}  // namespace

TEST_F(TextTest, RowsAndOffsetsConvertBothWays) {
  // Three blocks of 40 lines "xx...x\n" of 100 bytes: rows of 40, 40 and 20 bytes each.
  std::string text;
  for (int i = 0; i < 120; ++i) text += std::string(99, static_cast<char>('a' + i % 26)) + "\n";
  Load(text);
  ASSERT_EQ(BlockCount(), 3);
  ASSERT_EQ(doc.totalRows, 360);
  struct Case {
    uint32_t offset;
    TextPosition at;
  } cases[] = {
      {0, {1, 1}},        {39, {1, 40}},       {40, {2, 1}},     {99, {3, 20}},
      {100, {4, 1}},      {3999, {120, 20}},   {4000, {121, 1}}, {8123, {244, 24}},
      {11999, {360, 20}}, {12000, {360, 21}},  {99999, {360, 21}},
  };
  for (const Case& c : cases) {
    TextPosition p = RowOfOffset(&doc, c.offset);
    EXPECT_EQ(p.row, c.at.row) << c.offset;
    EXPECT_EQ(p.column, c.at.column) << c.offset;
    if (c.offset < 12000) {
      EXPECT_EQ(OffsetOfRow(&doc, p.row, p.column), c.offset);
    }
  }
  // Columns are limited to the row's length; rows beyond the end name the last row.
  EXPECT_EQ(OffsetOfRow(&doc, 3, 50), 99u);
  EXPECT_EQ(OffsetOfRow(&doc, 500, 1), 11980u);
  EXPECT_EQ(OffsetOfRow(&doc, 0, 0), 0u);
  EXPECT_EQ(BlockOfRow(&doc, 0), doc.first.addr);
  EXPECT_EQ(BlockOfRow(&doc, 119), doc.first.addr);
  EXPECT_EQ(BlockOfRow(&doc, 120), doc.first.addr->next.addr);
  EXPECT_EQ(BlockOfRow(&doc, 359)->firstRow, 240);
  EXPECT_EQ(BlockOfRow(&doc, 100000)->firstRow, 240);
}

TEST_F(TextTest, AnEmptyDocumentHasRowOneColumnOne) {
  ASSERT_TRUE(CreateEmptyText(&doc));
  TextPosition p = RowOfOffset(&doc, 0);
  EXPECT_EQ(p.row, 1);
  EXPECT_EQ(p.column, 1);
  EXPECT_EQ(OffsetOfRow(&doc, 1, 1), 0u);
  EXPECT_EQ(BlockOfRow(&doc, 5), doc.first.addr);
}

TEST_F(TextTest, RowsAreCountedBeyondSixteenBits) {
  doc.hooks.showText = RecordText;
  g_shown.clear();
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "x\n";
  Load(text);
  EXPECT_EQ(doc.totalRows, 100000);
  EXPECT_EQ(doc.totalRowsPlusOne, 100001);
  TextPosition p = RowOfOffset(&doc, 2 * 77777);
  EXPECT_EQ(p.row, 77778);
  EXPECT_EQ(OffsetOfRow(&doc, 77778, 1), 2u * 77777);
  ASSERT_GE(InsertBytes(&doc, 2 * 50000, "y\n", 2), 0);
  EXPECT_EQ(doc.totalRows, 100001);
  // Far from the limit of 32-bit rows: no warning on any recount.
  EXPECT_TRUE(g_shown.empty());
}

TEST_F(TextTest, AboveTheWarningThresholdEveryRecountWarns) {
  doc.hooks.showText = RecordText;
  doc.rowWarning = 32000;
  std::string text;
  for (int i = 0; i < 32001; ++i) text += "x\n";
  Load(text);
  g_shown.clear();
  RecountTotals(&doc);
  ASSERT_GE(InsertBytes(&doc, 0, "a", 1), 0);
  EXPECT_EQ(g_shown.size(), 2u);
  EXPECT_EQ(g_shown[0], kTextManyRows);
  ASSERT_GE(DeleteBytes(&doc, 0, 4), 0);  // 32000 rows: no longer above
  g_shown.clear();
  RecountTotals(&doc);
  EXPECT_TRUE(g_shown.empty());
}
