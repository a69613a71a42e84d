// Test fixture of the memory objects library: every test starts with a freshly started library
// and ends with the pool invariants checked.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "memobj/memobj.h"

#include "platform/fault.h"

// Every pool the library holds in memory satisfies its invariants.
inline ::testing::AssertionResult PoolsSound() {
  for (uint16_t p = 0; p < mo::kMaxPools; ++p) {
    char text[256];
    if (int rc = MEMOBJ_CHECK_POOL(p, text, sizeof text))
      return ::testing::AssertionFailure() << "check " << rc << ": " << text;
  }
  return ::testing::AssertionSuccess();
}

class Memobj : public ::testing::Test {
 protected:
  void SetUp() override {
    WEP(0);
    LIBMAIN();
    MEMOBJ_FORCE_LOW_MEMORY(0);
    plat::fault_clear();
  }
  void TearDown() override {
    plat::fault_clear();
    EXPECT_TRUE(PoolsSound());
    GET_ERROR_CODE();
    for (uint16_t p = 1; p < mo::kMaxPools; ++p) DEL_MEM(p);  // also removes swap files
    WEP(0);
    LIBMAIN();
  }

  // A new pool, locked.
  uint16_t NewPool() {
    uint16_t p = CREATE_MEM();
    EXPECT_NE(p, 0);
    EXPECT_EQ(LOCK_MEM(p), 1);
    return p;
  }
};

inline uint32_t HandleOf(const void* record) {
  uint32_t h;
  std::memcpy(&h, record, 4);
  return h;
}

inline const mo::PageHeader* PageOf(const void* record, mo::Chain c, uint32_t handle) {
  uint32_t rpp = mo::records_per_page(c);
  uint32_t rec = (handle - 1) % rpp + 1;
  return reinterpret_cast<const mo::PageHeader*>(static_cast<const uint8_t*>(record) -
                                                  mo::kPageHeaderSize -
                                                  (rec - 1) * (mo::kRecordSize[c] & ~1u));
}
