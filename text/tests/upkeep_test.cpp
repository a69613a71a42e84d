// Tests of the upkeep of the block chain: splitting a large block near its middle, merging small
// neighbours, removing empty blocks, and the empty document that always keeps a first block.
#include "text/tests/fixture.h"

namespace {

std::string Lines(int count, int length, char c = 'a') {
  std::string s;
  for (int i = 0; i < count; ++i) s += std::string(static_cast<size_t>(length - 1), c) + "\n";
  return s;
}

// The row lengths of lines of letters at width 40.
std::vector<int> LetterRows(const std::string& text) {
  std::vector<int> rows;
  size_t start = 0;
  while (start < text.size()) {
    size_t lf = text.find('\n', start);
    int n = static_cast<int>((lf == std::string::npos ? text.size() : lf + 1) - start);
    for (; n > 40; n -= 40) rows.push_back(40);
    rows.push_back(n);
    start = lf == std::string::npos ? text.size() : lf + 1;
  }
  return rows;
}

}  // namespace

TEST_F(TextTest, ABlockThatReaches4101BytesIsSplitAtARowEndNearItsMiddle) {
  Load(Lines(40, 100));  // one block of 4000 bytes, 40 rows
  ASSERT_EQ(BlockCount(), 1);
  // 100 more bytes leave it below the limit, one more reaches it.
  ASSERT_GE(InsertBytes(&doc, 2000, Lines(1, 100, 'x').c_str(), 100), 0);
  EXPECT_EQ(BlockCount(), 1);
  ASSERT_GE(InsertBytes(&doc, 2000, "y", 1), 0);
  ASSERT_EQ(BlockCount(), 2);
  TextBlock* a = doc.first.addr;
  TextBlock* b = a->next.addr;
  EXPECT_EQ(a->byteCount + b->byteCount, 4101);
  EXPECT_GE(a->byteCount, 1900);
  EXPECT_LE(a->byteCount, 2200);
  // The split lies at a row end: every row is still what the lines give.
  EXPECT_EQ(RowLengths(), LetterRows(Text()));
  EXPECT_EQ(b->docOffset, a->byteCount);
  EXPECT_EQ(b->firstRow, a->rowCount);
  EXPECT_TRUE(BufferSound(doc));
}

TEST_F(TextTest, NeighboursHoldingFewerThan4000BytesAreMerged) {
  Load(Lines(80, 100));
  ASSERT_EQ(BlockCount(), 2);
  // 7998 bytes stay in two blocks; 3999 bytes fewer, they hold fewer than 4000 together.
  ASSERT_GE(DeleteBytes(&doc, 3000, 2), 0);
  EXPECT_EQ(BlockCount(), 2);
  ASSERT_GE(DeleteBytes(&doc, 100, 3999), 0);
  EXPECT_EQ(BlockCount(), 1);
  EXPECT_EQ(Text().size(), 8000u - 2 - 3999);
  EXPECT_TRUE(BufferSound(doc));
}

TEST_F(TextTest, DeletingAllTextLeavesOneEmptyFirstBlock) {
  Load(Lines(300, 70));
  ASSERT_GT(BlockCount(), 4);
  ASSERT_GE(DeleteBytes(&doc, 0, 300 * 70), 0);
  ASSERT_NE(doc.first.addr, nullptr);
  EXPECT_EQ(BlockCount(), 1);
  EXPECT_EQ(doc.first.addr->byteCount, 0);
  EXPECT_EQ(doc.totalRows, 0);
  EXPECT_TRUE(BufferSound(doc));
  // The empty document takes text again.
  ASSERT_GE(InsertBytes(&doc, 0, "hello\n", 6), 0);
  EXPECT_EQ(Text(), "hello\n");
  EXPECT_EQ(doc.totalRows, 1);
}

TEST_F(TextTest, RemovingBlocksClearsTheReferencesToThem) {
  Load(Lines(120, 100));
  ASSERT_EQ(BlockCount(), 3);
  TextBlock* second = doc.first.addr->next.addr;
  SetLink(doc.current, second);
  doc.highlighted = second->id;
  doc.searchBlock = second->id;
  RemoveBlock(&doc, second);
  EXPECT_EQ(doc.current.addr, nullptr);
  EXPECT_EQ(doc.highlighted, 0u);
  EXPECT_EQ(doc.searchBlock, 0u);
  RecountTotals(&doc);
  EXPECT_EQ(BlockCount(), 2);
  // The first block goes: the next one takes its place.
  RemoveBlock(&doc, doc.first.addr);
  RecountTotals(&doc);
  EXPECT_EQ(BlockCount(), 1);
  EXPECT_EQ(Text(), Lines(40, 100));
  // The sole block stays, emptied.
  RemoveBlock(&doc, doc.first.addr);
  RecountTotals(&doc);
  EXPECT_EQ(BlockCount(), 1);
  EXPECT_EQ(Text(), "");
  EXPECT_TRUE(BufferSound(doc));
}

TEST_F(TextTest, ANewDocumentHasOneEmptyBlockWithFortyCursorRows) {
  ASSERT_TRUE(CreateEmptyText(&doc));
  EXPECT_EQ(doc.first.addr->byteCount, 0);
  EXPECT_EQ(doc.first.addr->rowExtent, kNewDocumentExtent);
  EXPECT_EQ(doc.totalRows, 0);
  EXPECT_TRUE(BufferSound(doc));
}

TEST_F(TextTest, ADocumentComesBackFromTheSwapFile) {
  std::string text = Lines(300, 57);
  Load(text);
  doc.colouring = true;
  ASSERT_GE(InsertBytes(&doc, 5000, "inserted\n", 9), 0);
  text.insert(5000, "inserted\n");
  std::vector<int> rows = RowLengths();
  // Another document becomes active under low memory: this one goes to its swap file.
  UNLOCK_MEM(pool);
  MEMOBJ_FORCE_LOW_MEMORY(1);
  uint16_t other = CREATE_MEM();
  ASSERT_EQ(LOCK_MEM(other), 1);
  UNLOCK_MEM(other);
  ASSERT_EQ(MEMOBJ_POOL_RESIDENT(pool), 0);
  MEMOBJ_FORCE_LOW_MEMORY(0);
  ASSERT_EQ(LOCK_MEM(pool), 1);
  RefreshTextBuffer(&doc);
  DEL_MEM(other);
  ASSERT_EQ(LOCK_MEM(pool), 1);
  EXPECT_TRUE(BufferSound(doc));
  EXPECT_EQ(Text(), text);
  EXPECT_EQ(RowLengths(), rows);
  ASSERT_GE(DeleteBytes(&doc, 100, 3000), 0);
  text.erase(100, 3000);
  EXPECT_EQ(Text(), text);
}
