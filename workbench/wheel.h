// The mouse wheel as scroll lines: wheels report their turn in 120ths of a notch, and fine
// wheels report a notch in several smaller steps, which add up across messages.
#pragma once

namespace wb {

constexpr int kWheelNotch = 120;

// What a wheel has turned and not yet scrolled, in 120ths of a line. Invariant: its magnitude
// stays below one line (120) after every call of wheel_lines.
struct WheelTurn {
  int rest = 0;
};

// Adds a turn of delta (120ths of a notch, positive away from the user) at linesPerNotch lines
// a notch; answers the whole lines it makes, positive towards the top of the document, and
// keeps the fraction. A change of direction drops what was left of the other one.
int wheel_lines(WheelTurn& t, int delta, int linesPerNotch);

}  // namespace wb
