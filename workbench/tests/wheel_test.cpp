// The mouse wheel as scroll lines: whole notches, fine steps that add up, turning back.
#include <gtest/gtest.h>

#include <vector>

#include "workbench/wheel.h"

namespace {

// With 3 lines a notch, a delta of 10 adds 30 units of the 120 that make a line, so the fourth
// step scrolls and the fifth leaves 30 over.
TEST(Wheel, TurnsBecomeLinesAndFractionsAddUp) {
  struct Case {
    const char* what;
    int linesPerNotch;
    std::vector<int> deltas, lines;
  } cases[] = {
      {"a notch away", 3, {120}, {3}},
      {"a notch towards the user", 3, {-120}, {-3}},
      {"fine steps", 3, {40, 40, 40, 40}, {1, 1, 1, 1}},
      {"finer steps", 3, {10, 10, 10, 10, 10}, {0, 0, 0, 1, 0}},
      {"one line a notch", 1, {60, 60, 60}, {0, 1, 0}},
      {"a turn back drops the rest", 1, {60, -60, -60}, {0, 0, -1}},
      {"several notches at once", 3, {360}, {9}},
      {"no scrolling set", 0, {120}, {0}},
  };
  for (const Case& c : cases) {
    // The rest carries over between calls, so each case needs a fresh turn.
    wb::WheelTurn t;
    std::vector<int> got;
    for (int d : c.deltas) {
      got.push_back(wb::wheel_lines(t, d, c.linesPerNotch));
      // A rest of 120 or more would be a whole line withheld.
      EXPECT_LT(t.rest < 0 ? -t.rest : t.rest, wb::kWheelNotch) << c.what;
    }
    EXPECT_EQ(got, c.lines) << c.what;
  }
}

}  // namespace
