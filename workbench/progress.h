// The information bar's arithmetic: the places of its fields, and the progress bar's state with
// its range, clamping and the pixel position of a value. The drawing is win32/infobar.cpp's.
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

// A field of the information bar, relative to the bar: a plain text or a sunken box.
struct InfoField {
  int x, y, w, h;
  bool box;
};
constexpr int kInfoFields = 5;
// Field n (0 to 4) of a bar barWidth pixels wide. Fields 0 to 3 keep their places at the left;
// the document box (4) reaches to 10 pixels before the bar's right end, so that it grows and
// shrinks with the frame (600 wide in a bar of 890) and its right edge is always in sight.
InfoField info_field(int n, int barWidth);

}  // namespace wb
