// Sweeping, and writing pools out to their swap files and reading them back.
#include "memobj/tests/contents.h"

namespace {

using SweepTest = Memobj;
using SwapTest = Memobj;

TEST_F(SweepTest, ReleasesEmptyPagesAndKeepsLaterHandles) {
  NewPool();
  uint32_t rpp = mo::records_per_page(mo::kNodes);
  std::vector<uint32_t> h;
  for (uint32_t i = 0; i < 3 * rpp; ++i) h.push_back(HandleOf(CREATE_NODE()));
  void* onPage3 = GET_NODE_ADDRESS(h[2 * rpp]);
  for (uint32_t i = rpp; i < 2 * rpp; ++i) DELETE_NODE(h[i]);
  // A page whose records are all free stays until the sweep.
  EXPECT_NE(GET_NODE_ADDRESS(h[rpp]), nullptr);
  TRANSACTION_START();
  EXPECT_EQ(GET_NODE_ADDRESS(h[rpp]), nullptr);
  EXPECT_EQ(GET_NODE_ADDRESS(h[2 * rpp]), onPage3);
  EXPECT_NE(GET_NODE_ADDRESS(h[rpp - 1]), nullptr);
  // Pages 1 and 3 are full: the next node opens page 4, which reuses page 2's table index.
  void* fresh = CREATE_NODE();
  EXPECT_EQ(HandleOf(fresh), 3 * rpp + 1);
  EXPECT_EQ(PageOf(fresh, mo::kNodes, 3 * rpp + 1)->pageNumber, 4);
  EXPECT_EQ(PageOf(fresh, mo::kNodes, 3 * rpp + 1)->tableIndex, 2);
  EXPECT_TRUE(PoolsSound());
}

TEST_F(SweepTest, AnEmptiedChainStartsOverAtPageOne) {
  NewPool();
  uint32_t a = HandleOf(CREATE_TEXT_NODE());
  uint32_t b = HandleOf(CREATE_TEXT_NODE());
  DELETE_TEXT_NODE(a);
  DELETE_TEXT_NODE(b);
  TRANSACTION_START();
  EXPECT_EQ(GET_TEXT_NODE_ADDRESS(a), nullptr);
  void* t = CREATE_TEXT_NODE();
  EXPECT_EQ(HandleOf(t), 1u);
  EXPECT_EQ(PageOf(t, mo::kTextNodes, 1)->pageNumber, 1);
}

TEST_F(SweepTest, TableHolesAreReusedAndTheMarkStays) {
  NewPool();
  // The fragment index page takes table index 1, five one-page blocks indexes 2..6.
  uint32_t f[5];
  for (int i = 0; i < 5; ++i) {
    auto* pg = reinterpret_cast<mo::PageHeader*>(static_cast<uint8_t*>(CREATE_FRAGMENT(&f[i], 2000)) -
                                                 mo::kPageHeaderSize);
    ASSERT_EQ(pg->tableIndex, i + 2);
  }
  DELETE_FRAGMENT(f[2]);
  TRANSACTION_START();
  uint32_t g;
  auto* pg = reinterpret_cast<mo::PageHeader*>(static_cast<uint8_t*>(CREATE_FRAGMENT(&g, 2000)) -
                                               mo::kPageHeaderSize);
  EXPECT_EQ(pg->tableIndex, 4);  // the hole the released block left
  EXPECT_TRUE(PoolsSound());
  // A block of two pages does not fit a one-entry hole (index 3): it goes to the mark, 7, which
  // the refilled hole did not raise.
  DELETE_FRAGMENT(f[1]);
  TRANSACTION_START();
  uint32_t two;
  auto* big = reinterpret_cast<mo::PageHeader*>(static_cast<uint8_t*>(CREATE_FRAGMENT(&two, 5000)) -
                                                mo::kPageHeaderSize);
  EXPECT_EQ(big->continuation, 1);
  EXPECT_EQ(big->tableIndex, 7);
  EXPECT_TRUE(PoolsSound());
}

TEST_F(SweepTest, TransactionEndAndUndoChangeNothing) {
  NewPool();
  PoolContents c;
  c.Build(20);
  DELETE_NODE(c.nodes[3].handle);
  c.nodes.erase(c.nodes.begin() + 3);
  void* before = GET_NODE_ADDRESS(c.nodes[0].handle);
  TRANSACTION_END();
  TRANSACTION_UNDO();
  EXPECT_EQ(GET_NODE_ADDRESS(c.nodes[0].handle), before);
  EXPECT_TRUE(c.Intact());
}

TEST_F(SwapTest, UnderLowMemoryAnUnlockedPoolGoesOutAndComesBack) {
  uint16_t a = NewPool();
  PoolContents c;
  c.Build(120);
  c.SpoilCachedAddresses();
  UNLOCK_MEM(a);
  uint16_t b = CREATE_MEM();
  MEMOBJ_FORCE_LOW_MEMORY(1);
  ASSERT_EQ(LOCK_MEM(b), 1);
  EXPECT_EQ(MEMOBJ_POOL_RESIDENT(a), 0);
  EXPECT_EQ(GET_ERROR_CODE(), 0);
  ASSERT_EQ(LOCK_MEM(a), 1);
  EXPECT_EQ(MEMOBJ_POOL_RESIDENT(a), 1);
  EXPECT_EQ(GET_ERROR_CODE(), 0);
  EXPECT_TRUE(c.Intact());  // contents kept, every cached address rebuilt from its handle
  EXPECT_TRUE(PoolsSound());
  // The pool works as before: new records go on, old handles resolve.
  EXPECT_NE(CREATE_NODE(), nullptr);
}

TEST_F(SwapTest, WithoutLowMemoryNothingIsWritten) {
  uint16_t a = NewPool();
  PoolContents c;
  c.Build(10);
  void* first = GET_NODE_ADDRESS(c.nodes[0].handle);
  UNLOCK_MEM(a);
  NewPool();
  EXPECT_EQ(MEMOBJ_POOL_RESIDENT(a), 1);
  ASSERT_EQ(LOCK_MEM(a), 1);
  EXPECT_EQ(GET_NODE_ADDRESS(c.nodes[0].handle), first);
}

TEST_F(SwapTest, OnlyOneUnlockedPoolGoesOutPerLock) {
  uint16_t a = NewPool();
  CREATE_NODE();
  UNLOCK_MEM(a);
  uint16_t b = NewPool();
  CREATE_NODE();
  MEMOBJ_FORCE_LOW_MEMORY(1);
  UNLOCK_MEM(b);  // b is the last unlocked one now; a stays resident
  uint16_t c = NewPool();
  EXPECT_EQ(MEMOBJ_POOL_RESIDENT(a), 1);
  EXPECT_EQ(MEMOBJ_POOL_RESIDENT(b), 0);
  (void)c;
}

TEST_F(SwapTest, ManyRoundTripsWithChangesInBetween) {
  uint16_t a = NewPool();
  PoolContents c;
  c.Build(60);
  uint16_t b = CREATE_MEM();
  MEMOBJ_FORCE_LOW_MEMORY(1);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    // Change something each round: resize a fragment, delete a node, add a node.
    PoolContents::Rec& r = c.frags[round];
    r.fragSize += 3000;
    auto* p = static_cast<uint8_t*>(RESIZE_FRAGMENT(r.frag, r.fragSize));
    ASSERT_NE(p, nullptr);
    PoolContents::Fill(p, r.fragSize, r.seed);
    CHANGE_FRAGMENT(r.frag);
    DELETE_NODE(c.nodes.back().handle);
    c.nodes.pop_back();
    auto* prev = static_cast<mo::Node*>(GET_NODE_ADDRESS(c.nodes.back().handle));
    prev->link[2] = {nullptr, 0};
    CHANGE_NODE(prev->handle);
    UNLOCK_MEM(a);
    ASSERT_EQ(LOCK_MEM(b), 1);
    ASSERT_EQ(MEMOBJ_POOL_RESIDENT(a), 0);
    UNLOCK_MEM(b);
    ASSERT_EQ(LOCK_MEM(a), 1);  // b goes out, a comes back
    ASSERT_EQ(MEMOBJ_POOL_RESIDENT(b), 0);
    ASSERT_TRUE(c.Intact());
    ASSERT_TRUE(PoolsSound());
  }
  EXPECT_EQ(GET_ERROR_CODE(), 0);
}

TEST_F(SwapTest, DeletingAWrittenOutPoolRemovesItsFile) {
  uint16_t a = NewPool();
  CREATE_NODE();
  UNLOCK_MEM(a);
  MEMOBJ_FORCE_LOW_MEMORY(1);
  NewPool();
  ASSERT_EQ(MEMOBJ_POOL_RESIDENT(a), 0);
  DEL_MEM(a);
  EXPECT_EQ(LOCK_MEM(a), 0);  // the number is free
  EXPECT_EQ(CREATE_MEM(), a);
}

}  // namespace
