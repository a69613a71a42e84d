// Pools: the pool table, the header of a new pool, and the four pool operations.
#include "memobj/tests/fixture.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using PoolTest = Memobj;

TEST_F(PoolTest, ANewPoolStartsEmpty) {
  uint16_t p = CREATE_MEM();
  ASSERT_EQ(p, 1);
  ASSERT_EQ(LOCK_MEM(p), 1);
  EXPECT_TRUE(PoolsSound());  // header text, descriptors, table of one entry
  // Empty chains and a high-water mark of 1: the first page goes to index 1 as page 1.
  void* node = CREATE_NODE();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(HandleOf(node), 1u);
  const mo::PageHeader* page = PageOf(node, mo::kNodes, 1);
  EXPECT_EQ(page->tableIndex, 1);
  EXPECT_EQ(page->pageNumber, 1);
  EXPECT_EQ(page->continuation, 0);
}

TEST_F(PoolTest, NumbersAreHandedOutLowestFirstUpTo511) {
  for (uint16_t n = 1; n < mo::kMaxPools; ++n) ASSERT_EQ(CREATE_MEM(), n);
  EXPECT_EQ(CREATE_MEM(), 0);
  EXPECT_EQ(GET_ERROR_CODE() & mo::kErrorNoMemory, mo::kErrorNoMemory);
  DEL_MEM(200);
  EXPECT_EQ(CREATE_MEM(), 200);
}

TEST_F(PoolTest, LockingTheLastUnlockedPoolNeedsNoWork) {
  uint16_t a = NewPool();
  void* n = CREATE_NODE();
  uint32_t h = HandleOf(n);
  UNLOCK_MEM(a);
  MEMOBJ_FORCE_LOW_MEMORY(1);
  // Memory is low, but the pool is the last unlocked one: it stays where it is.
  EXPECT_EQ(LOCK_MEM(a), 1);
  EXPECT_EQ(GET_NODE_ADDRESS(h), n);
  EXPECT_EQ(MEMOBJ_POOL_RESIDENT(a), 1);
}

TEST_F(PoolTest, LockRefusesPoolsNeverCreated) {
  EXPECT_EQ(LOCK_MEM(0), 0);
  EXPECT_EQ(LOCK_MEM(7), 0);
  EXPECT_EQ(LOCK_MEM(600), 0);
}

TEST_F(PoolTest, RecordsGoToTheCurrentPool) {
  uint16_t a = NewPool();
  uint32_t ha = HandleOf(CREATE_NODE());
  uint16_t b = NewPool();
  EXPECT_EQ(GET_NODE_ADDRESS(ha), nullptr);  // b has no nodes yet
  uint32_t hb = HandleOf(CREATE_NODE());
  EXPECT_EQ(hb, 1u);
  EXPECT_EQ(LOCK_MEM(a), 1);
  EXPECT_NE(GET_NODE_ADDRESS(ha), nullptr);
  (void)b;
}

TEST_F(PoolTest, PoolZeroOperationsRestoreTheCurrentPool) {
  NewPool();
  uint32_t mine = HandleOf(CREATE_NODE());
  void* shared = G_CREATE_NODE();
  ASSERT_NE(shared, nullptr);
  uint32_t hs = HandleOf(shared);
  EXPECT_EQ(G_GET_NODE_ADDRESS(hs), shared);
  // Both pools number their first node 1, each in its own pages.
  EXPECT_EQ(hs, mine);
  EXPECT_NE(GET_NODE_ADDRESS(mine), shared);
  void* x = XMALLOC(100);
  EXPECT_NE(GET_NODE_ADDRESS(mine), nullptr);
  XFREE(x);
  G_DELETE_NODE(hs);
  EXPECT_NE(GET_NODE_ADDRESS(mine), nullptr);
}

TEST_F(PoolTest, DeletingTheCurrentPoolLeavesNoneCurrent) {
  uint16_t a = NewPool();
  CREATE_NODE();
  DEL_MEM(a);
  EXPECT_EQ(CREATE_NODE(), nullptr);  // no current pool: record operations do nothing
  EXPECT_EQ(GET_NODE_ADDRESS(1), nullptr);
  uint16_t b = CREATE_MEM();
  EXPECT_EQ(b, a);  // the number is free again
}

// Blocks of pool 0 that a pool's records own go with the pool, also when it was written out.
TEST_F(PoolTest, DeletingAPoolFreesTheBlocksItsRecordsOwn) {
  for (bool writtenOut : {false, true}) {
    SCOPED_TRACE(writtenOut ? "written out" : "resident");
    WEP(0);
    LIBMAIN();
    uint16_t a = NewPool();
    const uint32_t kBlocks = 3 * 40;
    for (uint32_t i = 0; i < kBlocks / 3; ++i) {
      static_cast<mo::Node*>(CREATE_NODE())->block = XMALLOC(30);
      auto* t = static_cast<mo::TextNode*>(CREATE_TEXT_NODE());
      t->block1 = XMALLOC(3 * i + 1);
      t->block2 = XMALLOC(100);
    }
    if (writtenOut) {
      UNLOCK_MEM(a);
      MEMOBJ_FORCE_LOW_MEMORY(1);
      NewPool();
      ASSERT_EQ(MEMOBJ_POOL_RESIDENT(a), 0);
    }
    DEL_MEM(a);
    EXPECT_EQ(GET_ERROR_CODE(), 0);
    // Pool 0 held exactly these blocks: if all were freed, as many new ones reuse their handles.
    for (uint32_t i = 0; i < kBlocks; ++i) {
      auto* p = static_cast<uint8_t*>(XMALLOC(30));
      uint32_t h;
      std::memcpy(&h, p - 4, 4);
      ASSERT_LE(h, kBlocks);
    }
    EXPECT_TRUE(PoolsSound());
  }
}

TEST_F(PoolTest, DeletingAnotherPoolKeepsTheCurrentOne) {
  uint16_t a = NewPool();
  uint16_t b = NewPool();
  uint32_t hb = HandleOf(CREATE_NODE());
  DEL_MEM(a);
  EXPECT_NE(GET_NODE_ADDRESS(hb), nullptr);
  (void)b;
}

TEST_F(PoolTest, UnlockOfANonResidentPoolDoesNothing) {
  uint16_t a = NewPool();
  UNLOCK_MEM(a);
  uint16_t b = NewPool();
  MEMOBJ_FORCE_LOW_MEMORY(1);
  UNLOCK_MEM(b);
  EXPECT_EQ(LOCK_MEM(a), 1);  // b is written out now
  EXPECT_EQ(MEMOBJ_POOL_RESIDENT(b), 0);
  UNLOCK_MEM(b);  // not resident: no effect, a stays current
  uint32_t h = HandleOf(CREATE_NODE());
  EXPECT_EQ(h, 1u);
  EXPECT_EQ(MEMOBJ_POOL_RESIDENT(b), 0);
}

// A page given back is zero-filled when it is taken again: one from the middle of what was
// handed out (it waits in a list) and the last one (the front moves back over it).
TEST_F(PoolTest, PagesGivenBackComeBackZeroFilled) {
  for (int released : {1, 2}) {
    SCOPED_TRACE(released == 1 ? "from the middle" : "the last one");
    NewPool();
    uint32_t h[3];
    uint8_t* data[3];
    for (int i = 0; i < 3; ++i) {
      data[i] = static_cast<uint8_t*>(CREATE_FRAGMENT(&h[i], 3000));
      ASSERT_NE(data[i], nullptr);
      std::memset(data[i], 0xA5, 3000);
    }
    DELETE_FRAGMENT(h[released]);
    TRANSACTION_START();  // gives its page back
    uint32_t again;
    auto* p = static_cast<uint8_t*>(CREATE_FRAGMENT(&again, 3000));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p, data[released]);  // the same memory, taken again
    EXPECT_EQ(std::count(p, p + 3000, 0), 3000);
    EXPECT_TRUE(PoolsSound());
    DEL_MEM(1);
  }
}

// Page numbers and page-table indexes are wider than 16 bits: a pool passes 65,535 pages (the
// most that 16-bit fields could name) up to the limit it is given, and comes back whole from
// its swap file, whose pages then lie beyond 256 MB.
constexpr uint32_t kBeyond16Bits = 65535 + 1500;

TEST_F(PoolTest, APoolGrowsBeyondSixteenBitPageNumbersUpToItsLimit) {
  MEMOBJ_SET_PAGE_LIMIT(kBeyond16Bits);
  uint16_t pool = NewPool();
  // One-page blocks until the page table is full.
  std::vector<uint32_t> handles;
  for (;;) {
    uint32_t h;
    auto* p = static_cast<uint8_t*>(CREATE_FRAGMENT(&h, 2000));
    if (!p) {
      if (h) DELETE_FRAGMENT(h);
      break;
    }
    p[0] = static_cast<uint8_t>(handles.size());
    p[1999] = static_cast<uint8_t>(handles.size() >> 8);
    handles.push_back(h);
  }
  EXPECT_EQ(GET_ERROR_CODE(), mo::kErrorNoMemory);
  EXPECT_EQ(MEMOBJ_POOL_FULL(), 1);  // full, where more memory would not help
  // Index pages and data pages together fill the table (entry 0: the header).
  uint32_t indexPages = (static_cast<uint32_t>(handles.size()) + mo::records_per_page(mo::kFragIndex) - 1) /
                        mo::records_per_page(mo::kFragIndex);
  EXPECT_EQ(handles.size() + indexPages, kBeyond16Bits - 1);
  const auto* last = reinterpret_cast<const mo::PageHeader*>(
      static_cast<uint8_t*>(GET_FRAG_ADDRESS(handles.back())) - mo::kPageHeaderSize);
  EXPECT_EQ(last->pageNumber, handles.size());
  EXPECT_EQ(last->tableIndex, kBeyond16Bits - 1);
  EXPECT_TRUE(PoolsSound());
  auto contentsKept = [&] {
    for (size_t i = 0; i < handles.size(); i += 97) {
      auto* p = static_cast<uint8_t*>(GET_FRAG_ADDRESS(handles[i]));
      if (!p || p[0] != static_cast<uint8_t>(i) || p[1999] != static_cast<uint8_t>(i >> 8)) return false;
    }
    return true;
  };
  EXPECT_TRUE(contentsKept());
  // Written out and read back: every page comes back at its index.
  UNLOCK_MEM(pool);
  MEMOBJ_FORCE_LOW_MEMORY(1);
  uint16_t other = NewPool();
  EXPECT_EQ(MEMOBJ_POOL_RESIDENT(pool), 0);
  UNLOCK_MEM(other);
  MEMOBJ_FORCE_LOW_MEMORY(0);
  ASSERT_EQ(LOCK_MEM(pool), 1);
  EXPECT_EQ(GET_ERROR_CODE(), 0);
  EXPECT_TRUE(contentsKept());
  EXPECT_TRUE(PoolsSound());
  // With room made again, memory that runs out is no full pool, and a page got is none either.
  for (int k = 0; k < 8; ++k) {
    DELETE_FRAGMENT(handles.back());
    handles.pop_back();
  }
  TRANSACTION_START();  // releases their pages
  uint32_t h = 0;
  plat::fault_plan(plat::FaultOp::Alloc, 1, true);
  EXPECT_EQ(CREATE_FRAGMENT(&h, 2000), nullptr);
  plat::fault_clear();
  if (h) DELETE_FRAGMENT(h);
  EXPECT_EQ(MEMOBJ_POOL_FULL(), 0);
  ASSERT_NE(CREATE_FRAGMENT(&h, 2000), nullptr);
  EXPECT_EQ(MEMOBJ_POOL_FULL(), 0);
  while (CREATE_FRAGMENT(&h, 2000)) {
  }
  if (h) DELETE_FRAGMENT(h);
  EXPECT_EQ(MEMOBJ_POOL_FULL(), 1);
  GET_ERROR_CODE();
}

// One chain of more than 65,535 pages: its handles keep resolving to their records.
TEST_F(PoolTest, NodeHandlesResolveBeyondSixteenBitPageNumbers) {
  NewPool();
  const uint32_t rpp = mo::records_per_page(mo::kNodes);
  const uint32_t count = (65536 + 3) * rpp + 1;  // the last one opens page 65540
  std::vector<void*> nodes(count);
  for (uint32_t i = 0; i < count; ++i) {
    nodes[i] = CREATE_NODE();
    ASSERT_NE(nodes[i], nullptr) << i;
    ASSERT_EQ(HandleOf(nodes[i]), i + 1);
  }
  EXPECT_EQ(PageOf(nodes.back(), mo::kNodes, count)->pageNumber, 65540u);
  for (uint32_t h : {1u, 65535u * rpp, 65535u * rpp + 1, 65536u * rpp + 1, count})
    EXPECT_EQ(GET_NODE_ADDRESS(h), nodes[h - 1]) << h;
  EXPECT_TRUE(PoolsSound());
}

}  // namespace
