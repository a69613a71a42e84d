// Progress bar arithmetic: range, clamping and pixel positions.
#include <gtest/gtest.h>

#include <climits>

#include "workbench/progress.h"

namespace {

TEST(Progress, EqualBoundsWidenTheRange) {
  wb::Progress p;
  ASSERT_EQ(wb::progress_start(p, "Lesen"), 1);
  EXPECT_EQ(wb::progress_range(p, 5, 5), 5);
  EXPECT_EQ(p.minimum, 5);
  EXPECT_EQ(p.maximum, 6);
  EXPECT_EQ(wb::progress_range(p, INT32_MAX, INT32_MAX), INT32_MAX - 1);
  EXPECT_EQ(p.maximum, INT32_MAX);
}

TEST(Progress, ValuesAreClampedToTheRange) {
  wb::Progress p;
  wb::progress_start(p, nullptr);
  wb::progress_range(p, 10, 20);
  struct {
    int32_t value, kept, pixel;
  } cases[] = {{25, 20, 400}, {5, 10, 200}, {15, 15, 300}, {10, 10, 200}, {INT32_MIN, 10, 200}};
  for (const auto& c : cases) {
    wb::progress_set(p, c.value);
    EXPECT_EQ(p.value, c.kept) << c.value;
    EXPECT_EQ(wb::progress_pixel(p, 200, 400), c.pixel) << c.value;
  }
}

TEST(Progress, TheWholeIntegerRangeDoesNotOverflow) {
  wb::Progress p;
  wb::progress_start(p, nullptr);
  wb::progress_range(p, INT32_MIN, INT32_MAX);
  wb::progress_set(p, 0);
  EXPECT_EQ(wb::progress_pixel(p, 201, 401), 301);
  wb::progress_set(p, INT32_MAX);
  EXPECT_EQ(wb::progress_pixel(p, 201, 401), 401);
}

TEST(Progress, OneBarAtATime) {
  wb::Progress p;
  EXPECT_EQ(wb::progress_end(p), 0);
  EXPECT_EQ(wb::progress_start(p, "erste"), 1);
  EXPECT_EQ(wb::progress_start(p, "zweite"), 0);
  EXPECT_EQ(p.caption, "erste");
  EXPECT_EQ(wb::progress_end(p), 1);
  EXPECT_EQ(wb::progress_end(p), 0);
  EXPECT_EQ(wb::progress_start(p, std::string(150, 'c').c_str()), 1);
  EXPECT_EQ(p.caption.size(), 99u);
}

}  // namespace
