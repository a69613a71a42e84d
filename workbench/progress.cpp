// Information bar arithmetic (progress.h). Products and differences are taken in 64 bits: the
// range may span the whole 32-bit space.
#include "workbench/progress.h"

#include <climits>

namespace wb {

// The running flag guards the whole state: a second start returns before anything is touched, and
// only progress_end frees the bar again.
int progress_start(Progress& p, const char* caption) {
  if (p.running) return 0;
  p.running = true;
  p.minimum = 0;
  p.maximum = 100;
  p.value = 0;
  // With x0 at 0 or more and a clamped value, progress_pixel does not answer -1, so this differs
  // from a real position.
  p.lastPixel = -1;
  p.caption = caption ? std::string(caption).substr(0, 99) : "";
  return 1;
}

int32_t progress_range(Progress& p, int32_t minimum, int32_t maximum) {
  if (minimum == maximum) {
    // For INT32_MAX twice the range becomes INT32_MAX - 1 to INT32_MAX, and the lowered minimum is
    // what the caller gets back.
    if (minimum == INT32_MAX) --minimum;  // minimum + 1 would not fit
    maximum = minimum + 1;
  }
  p.minimum = minimum;
  p.maximum = maximum;
  return minimum;
}

void progress_set(Progress& p, int32_t value) {
  if (value > p.maximum) value = p.maximum;
  if (value < p.minimum) value = p.minimum;
  p.value = value;
}

int progress_pixel(const Progress& p, int x0, int x1) {
  if (p.maximum <= p.minimum) return x0;
  long long span = static_cast<long long>(p.maximum) - p.minimum;
  long long part = static_cast<long long>(p.value) - p.minimum;
  // The division drops the fraction: x0 10, x1 210, range 0 to 100 and value 33 give 10 + 200 * 33
  // / 100 = 76.
  return x0 + int((static_cast<long long>(x1 - x0) * part) / span);
}

int progress_end(Progress& p) {
  if (!p.running) return 0;
  p.running = false;
  p.value = 0;
  return 1;
}

InfoField info_field(int n, int barWidth) {
  static constexpr InfoField kFixed[kInfoFields - 1] = {
      {10, 3, 250, 17, true}, {130, 3, 60, 17, false}, {190, 3, 30, 17, false}, {230, 3, 40, 17, false}};
  // Any other n, negative ones too, gets the document box, whose width stops at 0: a bar of 200
  // would give 200 - 10 - 280 = -90.
  if (n >= 0 && n < kInfoFields - 1) return kFixed[n];
  constexpr int left = 280, margin = 10;
  return {left, 3, barWidth - margin - left > 0 ? barWidth - margin - left : 0, 17, true};
}

}  // namespace wb
