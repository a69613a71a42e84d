// Randomised model-based test: long runs of creating, changing, resizing and deleting records
// across several pools and pool 0, with pool switches that write pools out and read them back,
// checked against a plain reference model after every step.
#include "memobj/tests/fixture.h"

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Expected state of one node. Links are kept as handles alone, because a record's address may
// differ after a read-back; Verify looks the address up again and compares it with the one the
// library cached.
struct RefNode {
  Bytes owner;             // owner1 followed by owner2
  uint32_t frag = 0;
  Bytes data;              // the fragment's bytes
  uint32_t link[4] = {};
};

// The block hung on block1 is not modelled, so its contents are not compared.
struct RefText {
  Bytes owner;
  uint32_t frag = 0;
  Bytes data;
  uint32_t link[2] = {};
};

struct RefPool {
  uint16_t number = 0;
  std::map<uint32_t, RefNode> nodes;
  std::map<uint32_t, RefText> texts;
  std::map<uint32_t, Bytes> frags;
};

// Mirror of what the library should hold. Each operation changes both sides alike, and
// pools_[cur_] must be the pool that is locked, since the calls without a pool number act on the
// current one.
class Model {
 public:
  explicit Model(uint32_t seed) : rng_(seed) {}

  void Run(int steps);

 private:
  // Uniform in 0 to n - 1. n must not be 0: the upper bound would wrap to the largest uint32_t, so
  // callers test for empty containers first.
  uint32_t Pick(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(rng_); }
  bool Chance(int percent) { return Pick(100) < static_cast<uint32_t>(percent); }
  // Sizes lean to the small: 60 % up to 300 bytes, 30 % up to 5000, the rest up to
  // kMaxFragmentData - 1, the largest size accepted. Zero never comes up, because resizing to zero
  // deletes the fragment.
  uint32_t FragmentSize() {
    uint32_t r = Pick(100);
    if (r < 60) return 1 + Pick(300);
    if (r < 90) return 1 + Pick(5000);
    return 1 + Pick(mo::kMaxFragmentData - 1);
  }
  Bytes RandomBytes(size_t n) {
    Bytes b(n);
    for (auto& x : b) x = static_cast<uint8_t>(Pick(256));
    return b;
  }
  template <class M>
  uint32_t AnyKey(const M& m) {
    auto it = m.begin();
    std::advance(it, Pick(static_cast<uint32_t>(m.size())));
    return it->first;
  }

  RefPool& Cur() { return pools_[cur_]; }
  void Switch();
  void CreateNode();
  void ChangeNode();
  void DeleteNode();
  void CreateText();
  void DeleteText();
  void CreateFrag();
  void ResizeFrag();
  void DeleteFrag();
  void Allocate();
  void Reallocate();
  void Free();
  void Verify(const RefPool& p);

  std::mt19937 rng_;
  std::vector<RefPool> pools_;
  size_t cur_ = 0;
  // Keyed by address and kept apart from the pools, so the entries must stay valid across pool
  // switches.
  std::map<uint8_t*, Bytes> blocks_;  // the general allocator's blocks and their contents
  int readBacks_ = 0;
};

// owner must hold at least the bytes of both fields. The caller marks the node as changed.
void WriteNodeOwner(mo::Node* n, const Bytes& owner) {
  std::memcpy(n->owner1, owner.data(), sizeof n->owner1);
  std::memcpy(n->owner2, owner.data() + sizeof n->owner1, sizeof n->owner2);
}

// The shares of op favour growth: of 100 steps about 16 create a node and 8 delete one, 10 create
// a fragment and 7 delete one. The pools thus fill up while their free lists are still in use.
void Model::Run(int steps) {
  for (int i = 0; i < 4; ++i) {
    RefPool p;
    p.number = CREATE_MEM();
    ASSERT_NE(p.number, 0);
    pools_.push_back(p);
  }
  ASSERT_EQ(LOCK_MEM(pools_[0].number), 1);
  for (int step = 0; step < steps; ++step) {
    SCOPED_TRACE(::testing::Message() << "step " << step);
    uint32_t op = Pick(100);
    if (op < 4) Switch();
    else if (op < 20) CreateNode();
    else if (op < 30) ChangeNode();
    else if (op < 38) DeleteNode();
    else if (op < 46) CreateText();
    else if (op < 51) DeleteText();
    else if (op < 61) CreateFrag();
    else if (op < 71) ResizeFrag();
    else if (op < 78) DeleteFrag();
    else if (op < 85) Allocate();
    else if (op < 89) Reallocate();
    else if (op < 95) Free();
    else TRANSACTION_START();
    // A failed ASSERT in a helper returns only from that helper, so the run has to be stopped
    // here.
    if (::testing::Test::HasFailure()) return;
    // The full comparison walks every record of the current pool, so it is made on each fiftieth
    // step, besides the one after each switch.
    if (step % 50 == 0) {
      Verify(Cur());
      ASSERT_TRUE(PoolsSound());
    }
  }
  Verify(Cur());
  // Errors stay in the word until it is read, so this one look covers the whole run.
  EXPECT_EQ(GET_ERROR_CODE(), 0);
  EXPECT_GT(readBacks_, 10);  // the run did swap pools out and back in
}

void Model::Switch() {
  // The old pool is unlocked first so that locking the next one can write it out. The draw may
  // also pick the same pool again.
  UNLOCK_MEM(Cur().number);
  MEMOBJ_FORCE_LOW_MEMORY(Chance(70) ? 1 : 0);
  size_t next = Pick(static_cast<uint32_t>(pools_.size()));
  // Must be asked before LOCK_MEM, which brings the pool in.
  if (!MEMOBJ_POOL_RESIDENT(pools_[next].number)) ++readBacks_;
  ASSERT_EQ(LOCK_MEM(pools_[next].number), 1);
  cur_ = next;
  Verify(Cur());  // whether it stayed or came back from its file, it holds everything
}

// The node enters the model last, so its links can name only nodes that existed before it. Its
// fragment stays out of frags: ResizeFrag could move it and leave fragAddr stale.
void Model::CreateNode() {
  auto* n = static_cast<mo::Node*>(CREATE_NODE());
  ASSERT_NE(n, nullptr);
  RefNode r;
  r.owner = RandomBytes(sizeof n->owner1 + sizeof n->owner2);
  WriteNodeOwner(n, r.owner);
  if (Chance(70)) {
    uint32_t size = FragmentSize();
    uint32_t f;
    auto* d = static_cast<uint8_t*>(CREATE_FRAGMENT(&f, size));
    ASSERT_NE(d, nullptr);
    r.data = RandomBytes(size);
    std::memcpy(d, r.data.data(), size);
    n->fragAddr = d;
    n->fragHandle = f;
    r.frag = f;
  }
  for (int k = 0; k < 4; ++k) {
    if (Cur().nodes.empty() || Chance(30)) continue;
    r.link[k] = AnyKey(Cur().nodes);
    n->link[k] = {GET_NODE_ADDRESS(r.link[k]), r.link[k]};
  }
  uint32_t h = n->handle;
  // Marked after the last field is written; a write-out may skip unmarked pages, and the changes
  // would then be missing after a read-back.
  CHANGE_NODE(h);
  ASSERT_EQ(Cur().nodes.count(h), 0u);
  Cur().nodes[h] = r;
}

void Model::ChangeNode() {
  if (Cur().nodes.empty()) return;
  uint32_t h = AnyKey(Cur().nodes);
  RefNode& r = Cur().nodes[h];
  auto* n = static_cast<mo::Node*>(GET_NODE_ADDRESS(h));
  ASSERT_NE(n, nullptr);
  r.owner = RandomBytes(r.owner.size());
  WriteNodeOwner(n, r.owner);
  if (r.frag && !r.data.empty()) {
    size_t at = Pick(static_cast<uint32_t>(r.data.size()));
    // XOR with a nonzero value always alters the byte. It is written through the cached fragAddr,
    // not a fresh lookup, and the data page needs its own mark besides the node's.
    r.data[at] ^= 0x5A;
    static_cast<uint8_t*>(n->fragAddr)[at] = r.data[at];
    CHANGE_FRAGMENT(r.frag);
  }
  CHANGE_NODE(h);
}

void Model::DeleteNode() {
  if (Cur().nodes.empty()) return;
  uint32_t h = AnyKey(Cur().nodes);
  DELETE_NODE(h);
  // Erased before the links are cleared, so the loop does not ask for the address of the deleted
  // node.
  Cur().nodes.erase(h);
  // The owner unlinks a deleted record from the others.
  for (auto& [oh, r] : Cur().nodes) {
    for (int k = 0; k < 4; ++k) {
      if (r.link[k] != h) continue;
      r.link[k] = 0;
      auto* n = static_cast<mo::Node*>(GET_NODE_ADDRESS(oh));
      n->link[k] = {nullptr, 0};
      CHANGE_NODE(oh);
    }
  }
}

void Model::CreateText() {
  auto* t = static_cast<mo::TextNode*>(CREATE_TEXT_NODE());
  ASSERT_NE(t, nullptr);
  RefText r;
  r.owner = RandomBytes(sizeof t->owner1);
  std::memcpy(t->owner1, r.owner.data(), r.owner.size());
  uint32_t size = 1 + Pick(4100);
  uint32_t f;
  auto* d = static_cast<uint8_t*>(CREATE_FRAGMENT(&f, size));
  ASSERT_NE(d, nullptr);
  r.data = RandomBytes(size);
  std::memcpy(d, r.data.data(), size);
  t->fragAddr = d;
  t->fragHandle = f;
  r.frag = f;
  // Not entered in blocks_, or Free could release it while the text node still owns it.
  t->block1 = XMALLOC(1 + Pick(600));  // released with the text node
  if (!Cur().texts.empty()) {
    r.link[0] = AnyKey(Cur().texts);
    t->link[0] = {GET_TEXT_NODE_ADDRESS(r.link[0]), r.link[0]};
  }
  uint32_t h = t->handle;
  CHANGE_TEXT_NODE(h);
  Cur().texts[h] = r;
}

void Model::DeleteText() {
  if (Cur().texts.empty()) return;
  uint32_t h = AnyKey(Cur().texts);
  DELETE_TEXT_NODE(h);
  Cur().texts.erase(h);
  for (auto& [oh, r] : Cur().texts) {
    if (r.link[0] != h) continue;
    r.link[0] = 0;
    auto* t = static_cast<mo::TextNode*>(GET_TEXT_NODE_ADDRESS(oh));
    t->link[0] = {nullptr, 0};
    CHANGE_TEXT_NODE(oh);
  }
}

void Model::CreateFrag() {
  uint32_t h, size = FragmentSize();
  auto* d = static_cast<uint8_t*>(CREATE_FRAGMENT(&h, size));
  ASSERT_NE(d, nullptr);
  Bytes b = RandomBytes(size);
  std::memcpy(d, b.data(), size);
  CHANGE_FRAGMENT(h);
  Cur().frags[h] = b;
}

void Model::ResizeFrag() {
  if (Cur().frags.empty()) return;
  uint32_t h = AnyKey(Cur().frags);
  Bytes& b = Cur().frags[h];
  // The second choice shrinks step by step without reaching zero: 100 bytes become 51, then 26,
  // and 1 stays 1.
  uint32_t size = Chance(50) ? FragmentSize() : static_cast<uint32_t>(b.size()) / 2 + 1;
  auto* d = static_cast<uint8_t*>(RESIZE_FRAGMENT(h, size));
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(GET_FRAG_ADDRESS(h), d);
  size_t old = b.size();
  b.resize(size, 0);  // grown bytes read as zero
  // Runs only when the fragment grew: from 100 to 300 it checks bytes 100 to 299. The kept bytes
  // are left to Verify.
  for (size_t i = old; i < size; ++i) ASSERT_EQ(d[i], 0) << "grown byte " << i;
  ASSERT_EQ(d[size], 0);
}

void Model::DeleteFrag() {
  if (Cur().frags.empty()) return;
  uint32_t h = AnyKey(Cur().frags);
  DELETE_FRAGMENT(h);
  Cur().frags.erase(h);
}

void Model::Allocate() {
  uint32_t size = Chance(80) ? 1 + Pick(200) : 1 + Pick(20000);
  auto* p = static_cast<uint8_t*>(XMALLOC(size));
  ASSERT_NE(p, nullptr);
  Bytes b = RandomBytes(size);
  std::memcpy(p, b.data(), size);
  blocks_[p] = b;
}

void Model::Reallocate() {
  if (blocks_.empty()) return;
  auto it = blocks_.begin();
  std::advance(it, Pick(static_cast<uint32_t>(blocks_.size())));
  uint8_t* p = it->first;
  // Copied, because the map entry is erased before the contents are stored again.
  Bytes b = it->second;
  uint32_t size = 1 + Pick(9000);
  auto* q = static_cast<uint8_t*>(XREALLOC(p, size));
  ASSERT_NE(q, nullptr);
  size_t kept = std::min<size_t>(b.size(), size);
  ASSERT_EQ(std::memcmp(q, b.data(), kept), 0);
  b.resize(size, 0);
  for (size_t i = kept; i < size; ++i) ASSERT_EQ(q[i], 0);
  // Erase before insert: if the block stayed in place, q equals p, and the other order would drop
  // the entry just stored.
  blocks_.erase(it);
  blocks_[q] = b;
}

void Model::Free() {
  if (blocks_.empty()) return;
  auto it = blocks_.begin();
  std::advance(it, Pick(static_cast<uint32_t>(blocks_.size())));
  // Verify does not look at blocks_, so damage to a block shows up here or in Reallocate.
  ASSERT_EQ(std::memcmp(it->first, it->second.data(), it->second.size()), 0);
  XFREE(it->first);
  blocks_.erase(it);
}

// p must be the current pool, because the lookups by handle search that one.
void Model::Verify(const RefPool& p) {
  for (const auto& [h, r] : p.nodes) {
    auto* n = static_cast<mo::Node*>(GET_NODE_ADDRESS(h));
    ASSERT_NE(n, nullptr) << "node " << h;
    ASSERT_EQ(n->handle, h);
    Bytes owner(r.owner.size());
    std::memcpy(owner.data(), n->owner1, sizeof n->owner1);
    std::memcpy(owner.data() + sizeof n->owner1, n->owner2, sizeof n->owner2);
    ASSERT_EQ(owner, r.owner) << "node " << h;
    ASSERT_EQ(n->fragHandle, r.frag);
    // Without a fragment the handle is 0 and both sides must be null. Otherwise this shows that
    // the cached address was rebuilt after a read-back.
    ASSERT_EQ(n->fragAddr, GET_FRAG_ADDRESS(r.frag));
    if (r.frag) {
      ASSERT_EQ(std::memcmp(n->fragAddr, r.data.data(), r.data.size()), 0);
    }
    for (int k = 0; k < 4; ++k) {
      ASSERT_EQ(n->link[k].handle, r.link[k]);
      ASSERT_EQ(n->link[k].addr, GET_NODE_ADDRESS(r.link[k])) << "node " << h << " link " << k;
    }
  }
  for (const auto& [h, r] : p.texts) {
    auto* t = static_cast<mo::TextNode*>(GET_TEXT_NODE_ADDRESS(h));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->handle, h);
    ASSERT_EQ(std::memcmp(t->owner1, r.owner.data(), r.owner.size()), 0);
    ASSERT_EQ(t->fragAddr, GET_FRAG_ADDRESS(r.frag));
    ASSERT_EQ(std::memcmp(t->fragAddr, r.data.data(), r.data.size()), 0);
    ASSERT_EQ(t->link[0].addr, GET_TEXT_NODE_ADDRESS(r.link[0]));
  }
  for (const auto& [h, b] : p.frags) {
    auto* d = static_cast<uint8_t*>(GET_FRAG_ADDRESS(h));
    ASSERT_NE(d, nullptr) << "fragment " << h;
    ASSERT_EQ(std::memcmp(d, b.data(), b.size()), 0) << "fragment " << h;
    // The library keeps a zero byte behind the data, outside the requested size.
    ASSERT_EQ(d[b.size()], 0);
  }
}

using ModelTest = Memobj;

TEST_F(ModelTest, LongRandomRunsAgreeWithTheReference) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    // Each seed starts from a fresh library, since SetUp runs only once for all four.
    WEP(0);
    LIBMAIN();
    Model(seed).Run(3000);
    if (HasFailure()) return;
    EXPECT_TRUE(PoolsSound());
    // Pools are removed only after the check, which needs them in memory. On a failure the early
    // return leaves this to TearDown.
    for (uint16_t p = 1; p < mo::kMaxPools; ++p) DEL_MEM(p);
  }
}

}  // namespace
