// The progress bar's state and arithmetic: range, clamping and the pixel position of a value.
// The drawing is the information bar's (win32/infobar.cpp).
#pragma once

#include <cstdint>
#include <string>

namespace wb {

struct Progress {
  bool running = false;
  int32_t minimum = 0;
  int32_t maximum = 100;
  int32_t value = 0;
  std::string caption;  // up to 99 characters
  int lastPixel = 0;
};

// 0 when a bar already runs (its caption stays); else range 0 to 100 and the caption.
int progress_start(Progress& p, const char* caption);
// Sets the range; equal bounds make the maximum minimum + 1. Answers the minimum.
int32_t progress_range(Progress& p, int32_t minimum, int32_t maximum);
// Clamps value to the range and keeps it as the current value.
void progress_set(Progress& p, int32_t value);
// The pixel position of the current value between x0 and x1 (x0 when the range is empty).
int progress_pixel(const Progress& p, int x0, int x1);
// 0 when no bar was running.
int progress_end(Progress& p);

}  // namespace wb
