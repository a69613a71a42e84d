// The mouse wheel as scroll lines (wheel.h).
#include "workbench/wheel.h"

namespace wb {

int wheel_lines(WheelTurn& t, int delta, int linesPerNotch) {
  if (linesPerNotch <= 0 || delta == 0) return 0;
  if ((delta > 0) != (t.rest > 0) && t.rest != 0) t.rest = 0;
  // In 120ths of a line: a notch is linesPerNotch lines.
  long long units = static_cast<long long>(t.rest) + static_cast<long long>(delta) * linesPerNotch;
  long long lines = units / kWheelNotch;  // towards zero: the fraction stays, with its sign
  t.rest = static_cast<int>(units - lines * kWheelNotch);
  return static_cast<int>(lines);
}

}  // namespace wb
