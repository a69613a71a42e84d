// The margins and the date of the print information record.
#include "workbench/printing.h"

#include <algorithm>
#include <cstdio>

namespace wb {

int print_margin(int value) { return std::clamp(value, 0, 50); }

std::string print_date(int year, int month, int day, int hour, int minute) {
  char text[40];
  std::snprintf(text, sizeof text, " %2d.%02d.%04d %2d:%02d", day, month, year, hour, minute);
  return text;
}

}  // namespace wb

namespace wb {

bool parse_printer_device(const char* text, PrinterDevice& out) {
  std::string fields[3];
  int n = 0;
  for (const char* p = text ? text : ""; *p && n < 3; ++n) {
    if (n > 0)
      while (*p == ' ') ++p;
    const char* end = p;
    while (*end && (*end != ',' || n == 2)) ++end;
    fields[n].assign(p, end);
    p = *end ? end + 1 : end;
  }
  if (n < 3 || fields[0].empty() || fields[1].empty() || fields[2].empty()) return false;
  out = {fields[0], fields[1], fields[2]};
  return true;
}

}  // namespace wb
