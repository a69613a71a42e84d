// Injected faults in swapping: every failure point of a write-out and of a read-back, walked
// one by one. A failed write-out keeps the pool resident and complete; a failed read-back leaves
// no pool that looks resident, and a later read-back still finds everything.
#include "memobj/tests/contents.h"
#include "platform/fault.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using plat::FaultOp;

// The bits of the error word keep their numbers: libraries and programs built separately test
// them.
static_assert(mo::kErrorSwapWrite == 0x01 && mo::kErrorSwapCreate == 0x02 &&
              mo::kErrorSwapRead == 0x04 && mo::kErrorSwapOpen == 0x08 &&
              mo::kErrorNoMemory == 0x10);

class FaultTest : public Memobj {
 protected:
  // Pool a with known contents, unlocked; pool b created. With goOut, a is written out.
  void Prepare(bool goOut) {
    for (uint16_t p = 1; p < mo::kMaxPools; ++p) DEL_MEM(p);
    WEP(0);
    LIBMAIN();
    plat::fault_clear();
    GET_ERROR_CODE();
    a_ = NewPool();
    c_ = PoolContents{};
    c_.Build(40);
    UNLOCK_MEM(a_);
    b_ = CREATE_MEM();
    MEMOBJ_FORCE_LOW_MEMORY(1);
    if (goOut) {
      ASSERT_EQ(LOCK_MEM(b_), 1);
      ASSERT_EQ(MEMOBJ_POOL_RESIDENT(a_), 0);
    }
  }

  // Swaps a out and in again without faults and checks it.
  void RoundTripCleanly() {
    plat::fault_clear();
    GET_ERROR_CODE();
    if (MEMOBJ_POOL_RESIDENT(a_)) {
      ASSERT_EQ(LOCK_MEM(a_), 1);
      UNLOCK_MEM(a_);
      ASSERT_EQ(LOCK_MEM(b_), 1);
      ASSERT_EQ(MEMOBJ_POOL_RESIDENT(a_), 0);
    }
    ASSERT_EQ(LOCK_MEM(a_), 1);
    EXPECT_EQ(GET_ERROR_CODE(), 0);
    EXPECT_TRUE(c_.Intact());
    EXPECT_TRUE(PoolsSound());
  }

  uint16_t a_ = 0, b_ = 0;
  PoolContents c_;
};

struct FaultCase {
  const char* name;
  FaultOp op;
  bool shortRead;
};

TEST_F(FaultTest, FailedWriteOutsLoseNothing) {
  const FaultCase cases[] = {
      {"create", FaultOp::FileCreate, false}, {"open", FaultOp::FileOpen, false},
      {"seek", FaultOp::FileSeek, false},     {"write", FaultOp::FileWrite, false},
      {"memory", FaultOp::Alloc, false},
  };
  for (const FaultCase& fc : cases) {
    for (long nth = 1;; ++nth) {
      SCOPED_TRACE(::testing::Message() << fc.name << " #" << nth);
      Prepare(false);
      plat::fault_plan(fc.op, nth);
      int locked = LOCK_MEM(b_);
      bool hit = plat::fault_calls(fc.op) >= nth;
      uint16_t errors = GET_ERROR_CODE();
      plat::fault_clear();
      if (!hit) {
        EXPECT_EQ(locked, 1);
        EXPECT_EQ(MEMOBJ_POOL_RESIDENT(a_), 0);
        RoundTripCleanly();
        break;
      }
      if (MEMOBJ_POOL_RESIDENT(a_)) {
        // The write-out failed: a is still here with all its data, and says why.
        EXPECT_NE(errors & (mo::kErrorsWriting | mo::kErrorNoMemory), 0);
        ASSERT_EQ(LOCK_MEM(a_), 1);
        EXPECT_TRUE(c_.Intact());
        UNLOCK_MEM(a_);
      } else {
        EXPECT_EQ(errors, mo::kErrorNoMemory);  // only b could not be made current
      }
      // A later write-out must still write every page that the failed one did not.
      RoundTripCleanly();
      if (HasFailure()) return;
    }
  }
}

TEST_F(FaultTest, WhileWriteErrorsStandNothingIsWritten) {
  Prepare(false);
  plat::fault_plan(FaultOp::FileWrite, 1);
  ASSERT_EQ(LOCK_MEM(b_), 1);
  ASSERT_EQ(MEMOBJ_POOL_RESIDENT(a_), 1);
  plat::fault_clear();
  // The error word was not read: the next attempt writes nothing and a stays.
  ASSERT_EQ(LOCK_MEM(a_), 1);
  UNLOCK_MEM(a_);
  ASSERT_EQ(LOCK_MEM(b_), 1);
  EXPECT_EQ(plat::fault_calls(FaultOp::FileWrite), 0);
  EXPECT_EQ(MEMOBJ_POOL_RESIDENT(a_), 1);
  EXPECT_EQ(GET_ERROR_CODE(), mo::kErrorSwapWrite);
  RoundTripCleanly();
}

TEST_F(FaultTest, FailedReadBacksLeaveNoHalfPool) {
  const FaultCase cases[] = {
      {"open", FaultOp::FileOpen, false}, {"seek", FaultOp::FileSeek, false},
      {"read", FaultOp::FileRead, false}, {"memory", FaultOp::Alloc, false},
      {"short read", FaultOp::FileRead, true},
  };
  for (const FaultCase& fc : cases) {
    for (long nth = 1;; ++nth) {
      SCOPED_TRACE(::testing::Message() << fc.name << " #" << nth);
      Prepare(true);
      if (fc.shortRead) plat::fault_plan_short_read(nth);
      else plat::fault_plan(fc.op, nth);
      long before = plat::fault_calls(fc.op);
      int locked = LOCK_MEM(a_);
      bool hit = fc.shortRead ? plat::fault_calls(fc.op) - before >= nth
                              : plat::fault_calls(fc.op) >= nth;
      uint16_t errors = GET_ERROR_CODE();
      plat::fault_clear();
      if (!hit) {
        EXPECT_EQ(locked, 1);
        EXPECT_TRUE(c_.Intact());
        break;
      }
      EXPECT_EQ(locked, 0);
      EXPECT_EQ(MEMOBJ_POOL_RESIDENT(a_), 0);
      EXPECT_NE(errors & (mo::kErrorsReading | mo::kErrorNoMemory), 0);
      EXPECT_EQ(CREATE_NODE(), nullptr);  // no pool is current after the failure
      EXPECT_TRUE(PoolsSound());
      RoundTripCleanly();
      if (HasFailure()) return;
    }
  }
}

TEST_F(FaultTest, WhileReadErrorsStandNothingIsRead) {
  Prepare(true);
  plat::fault_plan(FaultOp::FileOpen, 1);
  EXPECT_EQ(LOCK_MEM(a_), 0);
  plat::fault_clear();
  EXPECT_EQ(LOCK_MEM(a_), 0);  // kErrorSwapOpen still set
  EXPECT_EQ(plat::fault_calls(FaultOp::FileOpen), 0);
  EXPECT_EQ(GET_ERROR_CODE(), mo::kErrorSwapOpen);
  RoundTripCleanly();
}

#ifndef _WIN32  // the temporary folder is moved through TMPDIR
// The swap file itself damaged behind the library's back: removed, or cut short.
class DamagedSwapFile : public FaultTest {
 protected:
  void SetUp() override {
    FaultTest::SetUp();
    char dir[] = "/tmp/memobj-swap-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    const char* old = std::getenv("TMPDIR");
    oldTmp_ = old ? old : "";
    setenv("TMPDIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    FaultTest::TearDown();
    if (oldTmp_.empty()) unsetenv("TMPDIR");
    else setenv("TMPDIR", oldTmp_.c_str(), 1);
    std::filesystem::remove_all(dir_);
  }
  std::string SwapFile() {
    std::string found;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      if (e.path().filename().string().rfind("corvo", 0) == 0) found = e.path().string();
    return found;
  }
  std::string dir_, oldTmp_;
};

TEST_F(DamagedSwapFile, RemovedFileIsAnOpenError) {
  Prepare(true);
  std::string f = SwapFile();
  ASSERT_FALSE(f.empty());
  std::filesystem::remove(f);
  EXPECT_EQ(LOCK_MEM(a_), 0);
  EXPECT_EQ(GET_ERROR_CODE(), mo::kErrorSwapOpen);
  EXPECT_EQ(MEMOBJ_POOL_RESIDENT(a_), 0);
  EXPECT_EQ(LOCK_MEM(a_), 0);  // still nothing to read; never a pool of stale pages
}

TEST_F(DamagedSwapFile, TruncatedFileIsAReadError) {
  Prepare(true);
  std::string f = SwapFile();
  ASSERT_FALSE(f.empty());
  auto size = std::filesystem::file_size(f);
  std::filesystem::resize_file(f, size - mo::kPageSize / 2);
  EXPECT_EQ(LOCK_MEM(a_), 0);
  EXPECT_EQ(GET_ERROR_CODE(), mo::kErrorSwapRead);
  EXPECT_EQ(MEMOBJ_POOL_RESIDENT(a_), 0);
  EXPECT_TRUE(PoolsSound());
}

TEST_F(DamagedSwapFile, DeletingThePoolRemovesTheFile) {
  Prepare(true);
  ASSERT_FALSE(SwapFile().empty());
  DEL_MEM(a_);
  EXPECT_TRUE(SwapFile().empty());
}

#endif

TEST_F(FaultTest, ASecondWriteOutWritesOnlyChangedPages) {
  Prepare(true);
  long first = plat::fault_calls(FaultOp::FileWrite);  // counted since the last clear
  EXPECT_GT(first, 20);
  ASSERT_EQ(LOCK_MEM(a_), 1);
  // A read-back marks the node and text-node pages (their cached addresses were rebuilt);
  // write them out once so that only the change below is left.
  UNLOCK_MEM(a_);
  ASSERT_EQ(LOCK_MEM(b_), 1);
  ASSERT_EQ(LOCK_MEM(a_), 1);
  PoolContents::Rec& r = c_.frags[7];
  auto* p = static_cast<uint8_t*>(GET_FRAG_ADDRESS(r.frag));
  p[0] ^= 1;
  CHANGE_FRAGMENT(r.frag);
  p[0] ^= 1;  // same contents again, but the page is marked
  plat::fault_clear();
  UNLOCK_MEM(a_);
  ASSERT_EQ(LOCK_MEM(b_), 1);
  ASSERT_EQ(MEMOBJ_POOL_RESIDENT(a_), 0);
  // The changed data page, plus the node and text-node pages the last read-back marked.
  long nodePages = (static_cast<long>(c_.nodes.size()) + mo::records_per_page(mo::kNodes) - 1) /
                   mo::records_per_page(mo::kNodes);
  long textPages = (static_cast<long>(c_.texts.size()) + mo::records_per_page(mo::kTextNodes) - 1) /
                   mo::records_per_page(mo::kTextNodes);
  EXPECT_EQ(plat::fault_calls(FaultOp::FileWrite), 1 + nodePages + textPages);
  ASSERT_EQ(LOCK_MEM(a_), 1);
  EXPECT_TRUE(c_.Intact());
}

TEST_F(FaultTest, CreationFailuresReturnNullAndKeepEarlierState) {
  NewPool();
  PoolContents c;
  c.Build(30);
  for (long nth = 1; nth < 4; ++nth) {
    plat::fault_plan(FaultOp::Alloc, nth, true);
    uint32_t h = 0;
    // Fill the current pages so that the next record needs a page; then fail the page.
    std::vector<void*> made;
    for (void* n; (n = CREATE_NODE()) != nullptr;) made.push_back(n);
    EXPECT_EQ(GET_ERROR_CODE(), mo::kErrorNoMemory);
    EXPECT_EQ(CREATE_FRAGMENT(&h, 3000), nullptr);
    EXPECT_EQ(XMALLOC(200), nullptr);
    plat::fault_clear();
    GET_ERROR_CODE();
    for (void* n : made) DELETE_NODE(HandleOf(n));
    if (h) DELETE_FRAGMENT(h);
    EXPECT_TRUE(c.Intact());
    EXPECT_TRUE(PoolsSound());
  }
}

}  // namespace
