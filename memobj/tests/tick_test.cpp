// The error word and the tick's calls of the main program's entries.
#include "memobj/tests/fixture.h"

#include <algorithm>
#include <string>

namespace {

std::string g_calls;
intptr_t CompileAst() {
  g_calls += 'c';
  return 5;
}
intptr_t Interval() {
  g_calls += 'i';
  return 0;
}

using TickTest = Memobj;

TEST_F(TickTest, EveryTwentiethTickRunsIntervalBeforeCompile) {
  g_calls.clear();
  MEMOBJ_SET_TICK_TARGETS(CompileAst, Interval);
  for (int i = 0; i < 19; ++i) EXPECT_EQ(MEMOBJ_TICK(), 5);
  EXPECT_EQ(g_calls, std::string(19, 'c'));
  MEMOBJ_TICK();
  EXPECT_EQ(g_calls, std::string(19, 'c') + "ic");
  for (int i = 0; i < 20; ++i) MEMOBJ_TICK();
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), 'i'), 2);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), 'c'), 40);
  MEMOBJ_SET_TICK_TARGETS(nullptr, nullptr);
  EXPECT_EQ(MEMOBJ_TICK(), 0);  // no targets: nothing to call
}

TEST_F(TickTest, ErrorWordAccumulatesUntilRead) {
  EXPECT_EQ(GET_ERROR_CODE(), 0);
  for (uint16_t n = 1; n < mo::kMaxPools; ++n) CREATE_MEM();
  EXPECT_EQ(CREATE_MEM(), 0);
  EXPECT_EQ(XMALLOC(100000), nullptr);  // refused by size, no error bit
  EXPECT_EQ(GET_ERROR_CODE(), mo::kErrorNoMemory);
  EXPECT_EQ(GET_ERROR_CODE(), 0);
  MY_ASSERT(0);
  EXPECT_EQ(GET_ERROR_CODE(), 0);
}

}  // namespace
