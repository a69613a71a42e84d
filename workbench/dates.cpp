// The workbench's date text (dates.h).
#include "workbench/dates.h"

#include <cstdio>
#include <cstring>

namespace wb {

std::string header_date(int year, int month, int day, int hour, int minute,
                        const char* monthNames) {
  std::string name;
  const char* s = monthNames ? monthNames : "";
  for (int i = 0; i < month && s; ++i) {
    s = std::strchr(s, '|');
    if (s) ++s;
  }
  if (s) name.assign(s, std::strcspn(s, "|"));
  char out[128];
  std::snprintf(out, sizeof out, " %2d. %s %4d, %2d:%02d", day, name.c_str(), year, hour, minute);
  return out;
}

}  // namespace wb
