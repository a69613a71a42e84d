// Information bar arithmetic: the fields' places, the progress range, clamping and pixel
// positions.
#include <gtest/gtest.h>

#include <climits>

#include "workbench/progress.h"

namespace {

// Equal bounds would leave an empty range, so one end moves by one: 5 to 5 becomes 5 to 6.
TEST(Progress, EqualBoundsWidenTheRange) {
  wb::Progress p;
  ASSERT_EQ(wb::progress_start(p, "Lesen"), 1);
  EXPECT_EQ(wb::progress_range(p, 5, 5), 5);
  EXPECT_EQ(p.minimum, 5);
  EXPECT_EQ(p.maximum, 6);
  // One above INT32_MAX cannot be represented, so here the lower end gives way and the maximum
  // stays.
  EXPECT_EQ(wb::progress_range(p, INT32_MAX, INT32_MAX), INT32_MAX - 1);
  EXPECT_EQ(p.maximum, INT32_MAX);
}

TEST(Progress, ValuesAreClampedToTheRange) {
  wb::Progress p;
  wb::progress_start(p, nullptr);
  wb::progress_range(p, 10, 20);
  // Values outside 10 to 20 are pulled to the nearer end before they are kept. Ten units share 200
  // pixels, so 15 lies at 200 + 5 * 20 = 300.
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
  // The span of this range is 2^32 - 1, too large for 32 bits. Zero lies 2^31 above the minimum,
  // half of the 200 pixels, hence 201 + 100 = 301.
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
  // A second start is refused and must not touch the caption of the bar already running.
  EXPECT_EQ(wb::progress_start(p, "zweite"), 0);
  EXPECT_EQ(p.caption, "erste");
  EXPECT_EQ(wb::progress_end(p), 1);
  EXPECT_EQ(wb::progress_end(p), 0);
  // A caption of 150 characters is cut to 99.
  EXPECT_EQ(wb::progress_start(p, std::string(150, 'c').c_str()), 1);
  EXPECT_EQ(p.caption.size(), 99u);
}

// The document box follows the bar's right end, 10 pixels before it, whatever the frame's
// width; the fields at the left keep their places.
TEST(InfoBarFields, TheDocumentBoxGrowsAndShrinksWithTheBar) {
  // The width is barWidth - 10 - 280, so 890 gives 600. At 100 the result would be negative and is
  // held at 0.
  struct {
    int barWidth, width;
  } cases[] = {{890, 600}, {1600, 1310}, {500, 210}, {290, 0}, {100, 0}};
  for (const auto& c : cases) {
    wb::InfoField f = wb::info_field(4, c.barWidth);
    EXPECT_EQ(f.x, 280) << c.barWidth;
    EXPECT_EQ(f.w, c.width) << c.barWidth;
    EXPECT_TRUE(f.box);
    for (int n = 0; n < 4; ++n) {
      wb::InfoField narrow = wb::info_field(n, 500), wide = wb::info_field(n, c.barWidth);
      EXPECT_EQ(narrow.x, wide.x) << n;
      EXPECT_EQ(narrow.w, wide.w) << n;
    }
  }
  EXPECT_EQ(wb::info_field(0, 890).w, 250);
}

}  // namespace
