#include <gtest/gtest.h>
#include "memobj/memobj.h"
TEST(Pool, Smoke) { EXPECT_NE(CREATE_MEM(), 0); }
