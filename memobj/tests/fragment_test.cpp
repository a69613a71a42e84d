// Fragments: size classes, blocks of several pages, resizing with its thresholds, the zero
// bytes behind the data, and the limits.
#include "memobj/tests/fixture.h"

#include <vector>

namespace {

using FragmentTest = Memobj;

constexpr uint32_t kPage = mo::kPageSize;
constexpr uint32_t kHdr = mo::kPageHeaderSize;
constexpr uint32_t kOnePageBlock = kPage - kHdr;

uint32_t BlockSlot(uint32_t pages) { return pages * kPage - kHdr; }

struct ClassCase {
  uint32_t size;  // requested; the data record holds size + 1 bytes
  uint32_t slot;
};

TEST_F(FragmentTest, SizeClassesFollowTheSizePlusItsZero) {
  const ClassCase cases[] = {
      {1, 64},
      {63, 64},                       // n = 64
      {64, 256},                      // n = 65
      {255, 256},
      {256, 1000},
      {999, 1000},
      {1000, kOnePageBlock},
      {kOnePageBlock - 1, kOnePageBlock},
      {kOnePageBlock, BlockSlot(2)},  // n one above a page: two pages
      // A block of k + 1 pages for n above a page, k = (n - page) / 4096 + 1: an n equal to the
      // slot of two pages still takes three.
      {BlockSlot(2) - 2, BlockSlot(2)},
      {BlockSlot(2) - 1, BlockSlot(3)},
      {mo::kMaxFragmentData - 1, BlockSlot(16)},
  };
  NewPool();
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.size);
    uint32_t h = 0;
    auto* p = static_cast<uint8_t*>(CREATE_FRAGMENT(&h, c.size));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(MEMOBJ_FRAG_SLOT(h), c.slot);
    EXPECT_EQ(GET_FRAG_ADDRESS(h), p);
    for (uint32_t i = 0; i <= c.size; ++i) ASSERT_EQ(p[i], 0) << i;
    std::memset(p, 'x', c.size);  // the whole requested size is usable
    EXPECT_TRUE(PoolsSound());
  }
}

TEST_F(FragmentTest, SizesBeyondTheLargestBlockAreRefused) {
  NewPool();
  uint32_t h = 77;
  EXPECT_EQ(CREATE_FRAGMENT(&h, mo::kMaxFragmentData), nullptr);
  EXPECT_EQ(h, 0u);
  EXPECT_EQ(CREATE_FRAGMENT(&h, 1u << 20), nullptr);
  EXPECT_EQ(h, 0u);
  EXPECT_EQ(CREATE_FRAGMENT(&h, UINT32_MAX), nullptr);  // size + 1 must not wrap
  void* p = CREATE_FRAGMENT(&h, 10);
  std::memcpy(p, "kept", 5);
  EXPECT_EQ(RESIZE_FRAGMENT(h, 70000), nullptr);
  EXPECT_EQ(RESIZE_FRAGMENT(h, UINT32_MAX), nullptr);
  EXPECT_STREQ(static_cast<char*>(GET_FRAG_ADDRESS(h)), "kept");
}

struct ResizeCase {
  uint32_t from, to;
  bool moves;
  uint32_t slot;  // afterwards
};

TEST_F(FragmentTest, ResizeMovesOnlyPastTheThresholds) {
  const ResizeCase cases[] = {
      {100, 56, true, 64},        // n = 57 is 90 % of the small slot: down
      {100, 57, false, 256},      // n = 58 stays
      {100, 300, true, 1000},     // grows out of the slot
      {500, 229, true, 256},      // n = 230
      {500, 230, false, 1000},
      {2000, 899, true, 1000},    // n = 900
      {2000, 900, false, kOnePageBlock},
      {2000, 200, true, 256},     // straight down two classes
      {10, 63, false, 64},
      {10, 64, true, 256},
      {9000, BlockSlot(2) - 1, false, BlockSlot(3)},  // n = slot - 4096: stays
      {9000, BlockSlot(2) - 2, true, BlockSlot(2)},   // fits one page fewer
      {9000, 20, true, 64},
      {kOnePageBlock - 1, kOnePageBlock, true, BlockSlot(2)},
  };
  NewPool();
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
    uint32_t h;
    auto* p = static_cast<uint8_t*>(CREATE_FRAGMENT(&h, c.from));
    ASSERT_NE(p, nullptr);
    for (uint32_t i = 0; i < c.from; ++i) p[i] = static_cast<uint8_t>('a' + i % 26);
    auto* q = static_cast<uint8_t*>(RESIZE_FRAGMENT(h, c.to));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q != p, c.moves);
    EXPECT_EQ(GET_FRAG_ADDRESS(h), q);  // the handle stays and names the new place
    EXPECT_EQ(MEMOBJ_FRAG_SLOT(h), c.slot);
    uint32_t kept = c.from < c.to ? c.from : c.to;
    for (uint32_t i = 0; i < kept; ++i) ASSERT_EQ(q[i], 'a' + i % 26) << i;
    for (uint32_t i = kept; i <= c.to; ++i) ASSERT_EQ(q[i], 0) << i;
    DELETE_FRAGMENT(h);
    EXPECT_TRUE(PoolsSound());
  }
}

TEST_F(FragmentTest, GrowingInPlaceAfterShrinkingShowsZeros) {
  NewPool();
  uint32_t h;
  auto* p = static_cast<uint8_t*>(CREATE_FRAGMENT(&h, 200));
  std::memset(p, 'x', 200);
  ASSERT_EQ(RESIZE_FRAGMENT(h, 100), p);
  ASSERT_EQ(RESIZE_FRAGMENT(h, 200), p);
  for (int i = 100; i <= 200; ++i) ASSERT_EQ(p[i], 0) << i;
}

TEST_F(FragmentTest, ResizeToZeroDeletesAndHandleZeroIsNothing) {
  NewPool();
  uint32_t h;
  CREATE_FRAGMENT(&h, 30);
  EXPECT_EQ(RESIZE_FRAGMENT(h, 0), nullptr);
  EXPECT_EQ(GET_FRAG_ADDRESS(h), nullptr);
  EXPECT_EQ(RESIZE_FRAGMENT(0, 10), nullptr);
  EXPECT_EQ(GET_FRAG_ADDRESS(0), nullptr);
  DELETE_FRAGMENT(0);
  CHANGE_FRAGMENT(0);
  EXPECT_TRUE(PoolsSound());
}

TEST_F(FragmentTest, DeletingTwiceReleasesOnce) {
  NewPool();
  uint32_t a, b;
  CREATE_FRAGMENT(&a, 20);
  DELETE_FRAGMENT(a);
  DELETE_FRAGMENT(a);  // must not put the index record on its free list a second time
  CREATE_FRAGMENT(&b, 20);
  EXPECT_EQ(b, a);
  uint32_t c;
  CREATE_FRAGMENT(&c, 20);
  EXPECT_NE(c, b);  // a broken free list would hand the same record out twice
  EXPECT_TRUE(PoolsSound());
}

TEST_F(FragmentTest, DataOfUserBytesThatLookFreeIsStillReleased) {
  // A record whose bytes 2 and 3 happen to spell the free marker is released all the same.
  NewPool();
  uint32_t h;
  auto* p = static_cast<uint8_t*>(CREATE_FRAGMENT(&h, 40));
  p[2] = 0xDC;
  p[3] = 0xAC;
  DELETE_FRAGMENT(h);
  TRANSACTION_START();
  EXPECT_TRUE(PoolsSound());
  uint32_t again;
  CREATE_FRAGMENT(&again, 40);
  EXPECT_EQ(again, 1u);  // the sweep emptied both chains, so numbering starts over
}

TEST_F(FragmentTest, ChangeMarksTheDataPage) {
  NewPool();
  uint32_t h;
  auto* p = static_cast<uint8_t*>(CREATE_FRAGMENT(&h, 2000));
  auto* pg = reinterpret_cast<const mo::PageHeader*>(p - kHdr);  // a one-page block
  uint16_t before = pg->modified;
  GET_FRAG_ADDRESS(h);
  EXPECT_EQ(pg->modified, before);
  CHANGE_FRAGMENT(h);
  EXPECT_EQ(pg->modified, before + 1);
}

TEST_F(FragmentTest, PoolZeroVariants) {
  uint16_t pool = NewPool();
  uint32_t h;
  void* p = G_CREATE_FRAGMENT(&h, 500);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(G_GET_FRAG_ADDRESS(h), p);
  EXPECT_EQ(GET_FRAG_ADDRESS(h), nullptr);  // the current pool has no such fragment
  void* q = G_RESIZE_FRAGMENT(h, 3000);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(G_GET_FRAG_ADDRESS(h), q);
  G_DELETE_FRAGMENT(h);
  EXPECT_EQ(G_GET_FRAG_ADDRESS(h), nullptr);
  EXPECT_EQ(LOCK_MEM(pool), 1);
}

// ---- packed fragments

constexpr uint32_t kPackRoom = kOnePageBlock - sizeof(mo::PackHeader);  // the largest packed n

TEST_F(FragmentTest, PackedFragmentsLieBackToBackInTheirBytes) {
  const ClassCase cases[] = {
      {1, 2},
      {62, 63},
      {63, 65},    // n = 64 would name the small class: one byte more
      {255, 257},  // n = 256, the medium class
      {999, 1001}, // n = 1000, the large class
      {1000, 1001},
      {kPackRoom - 1, kPackRoom},  // the largest that fits an empty pack
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.size);
    NewPool();  // an empty pack to begin with
    uint32_t first = 0, second = 0;
    auto* p = static_cast<uint8_t*>(MEMOBJ_CREATE_PACKED_FRAGMENT(&first, c.size));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(MEMOBJ_FRAG_SLOT(first), c.slot);
    EXPECT_EQ(GET_FRAG_ADDRESS(first), p);
    for (uint32_t i = 0; i <= c.size; ++i) ASSERT_EQ(p[i], 0) << i;
    std::memset(p, 'x', c.size);
    // The next small one follows at once, or opens the next pack.
    auto* q = static_cast<uint8_t*>(MEMOBJ_CREATE_PACKED_FRAGMENT(&second, 10));
    ASSERT_NE(q, nullptr);
    if (c.size < 3000) {
      EXPECT_EQ(q, p + c.slot);
    }
    EXPECT_EQ(q[0], 0);
    EXPECT_EQ(p[c.size], 0);  // still the zero behind the first
    EXPECT_TRUE(PoolsSound());
  }
}

TEST_F(FragmentTest, WhatNoPackCanHoldIsAnOrdinaryFragment) {
  NewPool();
  uint32_t h;
  ASSERT_NE(MEMOBJ_CREATE_PACKED_FRAGMENT(&h, kPackRoom), nullptr);
  EXPECT_EQ(MEMOBJ_FRAG_SLOT(h), kOnePageBlock);
  ASSERT_NE(MEMOBJ_CREATE_PACKED_FRAGMENT(&h, 9000), nullptr);
  EXPECT_EQ(MEMOBJ_FRAG_SLOT(h), BlockSlot(3));
  EXPECT_TRUE(PoolsSound());
}

// Two packs stay open: a size that fits neither opens a new one, and each size goes to the
// fuller pack that has room for it, so that the room of the emptier is kept for larger ones.
TEST_F(FragmentTest, PackedFragmentsGoToTheFullerOpenPackThatHasRoom) {
  NewPool();
  uint32_t a, b, c, d, e, f, g;
  auto* pa = static_cast<uint8_t*>(MEMOBJ_CREATE_PACKED_FRAGMENT(&a, 3000));
  // Beyond the first pack's room: a second pack, where it is packed all the same.
  auto* pb = static_cast<uint8_t*>(MEMOBJ_CREATE_PACKED_FRAGMENT(&b, 2000));
  ASSERT_NE(pb, nullptr);
  EXPECT_EQ(MEMOBJ_FRAG_SLOT(b), 2001u);
  // Small ones fill the first pack's rest (the fuller one) ...
  auto* pc = static_cast<uint8_t*>(MEMOBJ_CREATE_PACKED_FRAGMENT(&c, 100));
  EXPECT_EQ(pc, pa + 3001);
  // ... and a size only the second has room for goes there.
  auto* pd = static_cast<uint8_t*>(MEMOBJ_CREATE_PACKED_FRAGMENT(&d, 1500));
  EXPECT_EQ(pd, pb + 2001);
  // Room in neither: a third pack, and the second (less room left than the first) is closed.
  auto* pe = static_cast<uint8_t*>(MEMOBJ_CREATE_PACKED_FRAGMENT(&e, 1000));
  ASSERT_NE(pe, nullptr);
  EXPECT_EQ(MEMOBJ_FRAG_SLOT(e), 1001u);
  auto* pf = static_cast<uint8_t*>(MEMOBJ_CREATE_PACKED_FRAGMENT(&f, 400));
  EXPECT_EQ(pf, pa + 3102);  // the first pack's rest, the fuller of the two open ones
  // 546 bytes: only the closed second pack has that much room left of the three.
  auto* pg = static_cast<uint8_t*>(MEMOBJ_CREATE_PACKED_FRAGMENT(&g, 545));
  EXPECT_EQ(pg, pe + 1001);
  EXPECT_TRUE(PoolsSound());
}

TEST_F(FragmentTest, APackGoesWithItsLastFragment) {
  NewPool();
  uint32_t h[3];
  for (uint32_t& x : h) ASSERT_NE(MEMOBJ_CREATE_PACKED_FRAGMENT(&x, 100), nullptr);
  DELETE_FRAGMENT(h[0]);
  DELETE_FRAGMENT(h[2]);
  TRANSACTION_START();
  EXPECT_TRUE(PoolsSound());
  EXPECT_EQ(static_cast<uint8_t*>(GET_FRAG_ADDRESS(h[1]))[0], 0);
  DELETE_FRAGMENT(h[1]);
  DELETE_FRAGMENT(h[1]);  // gone already: the pack is not counted down twice
  TRANSACTION_START();
  EXPECT_TRUE(PoolsSound());
  // The block chain was emptied, so a new block is its page 1 again.
  uint32_t b;
  auto* p = static_cast<uint8_t*>(CREATE_FRAGMENT(&b, 2000));
  EXPECT_EQ(reinterpret_cast<const mo::PageHeader*>(p - kHdr)->pageNumber, 1);
}

TEST_F(FragmentTest, ResizingMovesAPackedFragmentIntoItsClass) {
  const ResizeCase cases[] = {
      {100, 100, true, 256},
      {100, 50, true, 64},
      {100, 2000, true, kOnePageBlock},
      {3000, 9000, true, BlockSlot(3)},
  };
  NewPool();
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
    uint32_t h, neighbour;
    auto* p = static_cast<uint8_t*>(MEMOBJ_CREATE_PACKED_FRAGMENT(&h, c.from));
    auto* n = static_cast<uint8_t*>(MEMOBJ_CREATE_PACKED_FRAGMENT(&neighbour, 20));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(n, nullptr);
    for (uint32_t i = 0; i < c.from; ++i) p[i] = static_cast<uint8_t>('a' + i % 26);
    std::memcpy(n, "the neighbour stays", 20);
    auto* q = static_cast<uint8_t*>(RESIZE_FRAGMENT(h, c.to));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q != p, c.moves);
    EXPECT_EQ(GET_FRAG_ADDRESS(h), q);
    EXPECT_EQ(MEMOBJ_FRAG_SLOT(h), c.slot);
    uint32_t kept = c.from < c.to ? c.from : c.to;
    for (uint32_t i = 0; i < kept; ++i) ASSERT_EQ(q[i], 'a' + i % 26) << i;
    for (uint32_t i = kept; i <= c.to; ++i) ASSERT_EQ(q[i], 0) << i;
    EXPECT_STREQ(static_cast<char*>(GET_FRAG_ADDRESS(neighbour)), "the neighbour stays");
    EXPECT_TRUE(PoolsSound());
    DELETE_FRAGMENT(h);
    DELETE_FRAGMENT(neighbour);
    EXPECT_TRUE(PoolsSound());
  }
}

TEST_F(FragmentTest, APackThatCannotBeHadLeavesAFragmentWithoutData) {
  NewPool();
  uint32_t first;
  ASSERT_NE(MEMOBJ_CREATE_PACKED_FRAGMENT(&first, kPackRoom - 1), nullptr);  // the pack is full
  for (long nth = 1; nth <= 3; ++nth) {
    SCOPED_TRACE(nth);
    plat::fault_plan(plat::FaultOp::Alloc, nth, true);
    uint32_t h = 0;
    void* p = MEMOBJ_CREATE_PACKED_FRAGMENT(&h, 100);
    plat::fault_clear();
    if (p) {
      DELETE_FRAGMENT(h);
      continue;
    }
    EXPECT_EQ(GET_FRAG_ADDRESS(h), nullptr);
    DELETE_FRAGMENT(h);
    EXPECT_TRUE(PoolsSound());
  }
  GET_ERROR_CODE();
  EXPECT_NE(GET_FRAG_ADDRESS(first), nullptr);
}

// ---- the general allocator

TEST_F(FragmentTest, FirstBlockOfAFreshLibraryHasHandleOne) {
  auto* p = static_cast<uint8_t*>(XMALLOC(10));
  ASSERT_NE(p, nullptr);
  uint32_t h;
  std::memcpy(&h, p - 4, 4);
  EXPECT_EQ(h, 1u);
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(p[i], 0);
  XFREE(p);
}

TEST_F(FragmentTest, XmallocLimits) {
  void* big = XMALLOC(65408);
  ASSERT_NE(big, nullptr);
  std::memset(big, 1, 65408);
  EXPECT_EQ(XMALLOC(65409), nullptr);
  EXPECT_EQ(XMALLOC(1u << 20), nullptr);
  EXPECT_EQ(XREALLOC(big, 65409), nullptr);
  EXPECT_EQ(static_cast<uint8_t*>(big)[65407], 1);  // left as it was
  XFREE(big);
}

TEST_F(FragmentTest, XreallocCases) {
  void* a = XREALLOC(nullptr, 10);  // as XMALLOC
  ASSERT_NE(a, nullptr);
  std::memcpy(a, "abcdefghi", 10);
  void* b = XREALLOC(a, 5000);
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(static_cast<char*>(b), "abcdefghi");
  EXPECT_EQ(XREALLOC(b, 0), nullptr);  // frees
  EXPECT_TRUE(PoolsSound());
  // A foreign address: copied into a new block, never freed.
  char foreign[16] = "from outside";
  void* c = XREALLOC(foreign, 16);
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c, static_cast<void*>(foreign));
  EXPECT_STREQ(static_cast<char*>(c), "from outside");
  XFREE(c);
}

TEST_F(FragmentTest, ForeignAddressesAreIgnored) {
  auto* ours = static_cast<uint8_t*>(XMALLOC(100));
  std::vector<uint8_t> heap(64, 0xEE);
  int onStack = 0;
  void* cases[] = {
      &onStack, heap.data(), heap.data() + 4,
      ours + 1,                 // inside one of our blocks, not its start
      ours - 4,                 // its handle
      ours + 64,                // where a neighbouring record might start
  };
  for (void* p : cases) XFREE(p);
  EXPECT_TRUE(PoolsSound());
  // Our block is untouched and still ours.
  ours[99] = 7;
  XFREE(ours);
  EXPECT_TRUE(PoolsSound());
  XFREE(ours);  // freed already: no longer a block the allocator holds
  EXPECT_TRUE(PoolsSound());
}

TEST_F(FragmentTest, NodePagesOfPoolZeroAreNoBlocks) {
  auto* n = static_cast<uint8_t*>(G_CREATE_NODE());
  XFREE(n + 4);  // inside pool 0, but a node, not an allocator block
  EXPECT_EQ(G_GET_NODE_ADDRESS(HandleOf(n)), n);
  EXPECT_TRUE(PoolsSound());
}

}  // namespace
