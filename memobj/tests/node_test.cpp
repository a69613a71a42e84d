// Nodes and text nodes: handles, pages, deletion and what deletion releases.
#include "memobj/tests/fixture.h"

namespace {

using NodeTest = Memobj;

// One row per record kind, so a single test body can check both. The functions in a row must
// belong to the chain named beside them, because PageOf and records_per_page take their layout
// from that chain.
struct ChainCase {
  const char* name;
  mo::Chain chain;
  void* (*create)();
  void (*remove)(uint32_t);
  void* (*get)(uint32_t);
};

const ChainCase kChains[] = {
    {"nodes", mo::kNodes, CREATE_NODE, DELETE_NODE, GET_NODE_ADDRESS},
    {"text nodes", mo::kTextNodes, CREATE_TEXT_NODE, DELETE_TEXT_NODE, GET_TEXT_NODE_ADDRESS},
};

// Handles count from 1 without gaps. With rpp records to a page, handle i lies on page (i - 1) /
// rpp + 1, so the loop runs to rpp + 1, just far enough to open a second page.
TEST_F(NodeTest, HandlesNumberRecordsPageByPage) {
  for (const ChainCase& c : kChains) {
    SCOPED_TRACE(c.name);
    uint16_t pool = NewPool();
    uint32_t rpp = mo::records_per_page(c.chain);
    const mo::PageHeader* first = nullptr;
    for (uint32_t i = 1; i <= rpp + 1; ++i) {
      void* r = c.create();
      ASSERT_NE(r, nullptr);
      ASSERT_EQ(HandleOf(r), i);
      EXPECT_EQ(c.get(i), r);
      const mo::PageHeader* pg = PageOf(r, c.chain, i);
      if (i == 1) first = pg;
      // The first rpp records share page 1; the next one opens page 2 as its record 1.
      EXPECT_EQ(pg->pageNumber, i <= rpp ? 1 : 2);
      if (i <= rpp) {
        EXPECT_EQ(pg, first);
      }
    }
    // A full page has no free record, and firstFree 0 ends the free list.
    EXPECT_EQ(first->freeCount, 0);
    EXPECT_EQ(first->firstFree, 0);
    DEL_MEM(pool);
  }
}

TEST_F(NodeTest, NewRecordsAreZeroBehindTheirHandle) {
  NewPool();
  auto* n = static_cast<uint8_t*>(CREATE_NODE());
  // Dirties everything except the leading four bytes, which hold the handle, so that leftovers
  // would show in the reused record.
  std::memset(n + 4, 0x5A, sizeof(mo::Node) - 4);
  uint32_t h = HandleOf(n);
  // The pattern also overwrote the two references that deletion follows. Without clearing them,
  // DELETE_NODE would try to release 0x5A5A5A5A as a fragment and a wild pointer as a block.
  reinterpret_cast<mo::Node*>(n)->fragHandle = 0;
  reinterpret_cast<mo::Node*>(n)->block = nullptr;
  DELETE_NODE(h);
  auto* again = static_cast<uint8_t*>(CREATE_NODE());
  ASSERT_EQ(again, n);  // the freed record heads its page's free list
  EXPECT_EQ(HandleOf(again), h);
  for (size_t i = 4; i < sizeof(mo::Node); ++i) ASSERT_EQ(again[i], 0) << "byte " << i;
}

TEST_F(NodeTest, HandleZeroAndUnknownPagesAreNoOps) {
  NewPool();
  for (const ChainCase& c : kChains) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.get(0), nullptr);
    EXPECT_EQ(c.get(5000), nullptr);  // no such page
    // Removal returns nothing, so its effect is judged by PoolsSound at the end.
    c.remove(0);
    c.remove(5000);
  }
  CHANGE_NODE(0);
  CHANGE_TEXT_NODE(0);
  EXPECT_TRUE(PoolsSound());
}

TEST_F(NodeTest, DeletingTwiceLeavesTheFreeListAlone) {
  NewPool();
  uint32_t a = HandleOf(CREATE_NODE());
  uint32_t b = HandleOf(CREATE_NODE());
  const mo::PageHeader* pg = PageOf(GET_NODE_ADDRESS(a), mo::kNodes, a);
  // Deleting b before a puts a at the head of the free list with b behind it. The repeats below
  // thus cover both a head and an inner entry. The page stays readable though empty, since no
  // sweep runs here.
  DELETE_NODE(b);
  DELETE_NODE(a);
  uint16_t firstFree = pg->firstFree, freeCount = pg->freeCount;
  DELETE_NODE(a);
  DELETE_NODE(b);
  EXPECT_EQ(pg->firstFree, firstFree);
  EXPECT_EQ(pg->freeCount, freeCount);
  EXPECT_TRUE(PoolsSound());
}

TEST_F(NodeTest, ReadingDoesNotMarkAPage) {
  NewPool();
  uint32_t h = HandleOf(CREATE_NODE());
  const mo::PageHeader* pg = PageOf(GET_NODE_ADDRESS(h), mo::kNodes, h);
  // Read after creation, so whatever creating the node added to the count is already included.
  uint16_t before = pg->modified;
  for (int i = 0; i < 10; ++i) GET_NODE_ADDRESS(h);
  EXPECT_EQ(pg->modified, before);
  CHANGE_NODE(h);
  EXPECT_EQ(pg->modified, before + 1);
}

TEST_F(NodeTest, ModifiedCountSaturates) {
  NewPool();
  uint32_t h = HandleOf(CREATE_NODE());
  const mo::PageHeader* pg = PageOf(GET_NODE_ADDRESS(h), mo::kNodes, h);
  for (int i = 0; i < 40000; ++i) CHANGE_NODE(h);
  EXPECT_EQ(pg->modified, mo::kModifiedMax);
}

TEST_F(NodeTest, DeletionReleasesFragmentAndBlocks) {
  NewPool();
  auto* n = static_cast<mo::Node*>(CREATE_NODE());
  n->fragAddr = CREATE_FRAGMENT(&n->fragHandle, 300);
  n->block = XMALLOC(40);
  auto* t = static_cast<mo::TextNode*>(CREATE_TEXT_NODE());
  // 5000 bytes need a run of two pages, while the node's 300 fit within one.
  t->fragAddr = CREATE_FRAGMENT(&t->fragHandle, 5000);
  t->block1 = XMALLOC(10);
  t->block2 = XMALLOC(2000);
  // The handles are copied first because the records must not be read once deleted.
  uint32_t nf = n->fragHandle, tf = t->fragHandle;
  ASSERT_NE(GET_FRAG_ADDRESS(nf), nullptr);
  ASSERT_NE(GET_FRAG_ADDRESS(tf), nullptr);
  DELETE_NODE(n->handle);
  DELETE_TEXT_NODE(t->handle);
  EXPECT_EQ(GET_FRAG_ADDRESS(nf), nullptr);
  EXPECT_EQ(GET_FRAG_ADDRESS(tf), nullptr);
  TRANSACTION_START();
  EXPECT_TRUE(PoolsSound());  // pool 0's blocks are gone too: every data record is named
  // Everything was released, so the sweep left every chain empty: new records start again at 1.
  EXPECT_EQ(HandleOf(CREATE_NODE()), 1u);
}

}  // namespace
