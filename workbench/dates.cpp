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
  // No padding blanks: the text stands in dialogs and file headers as it is read.
  char out[128];
  if (name.empty())
    std::snprintf(out, sizeof out, "%d. %d, %d:%02d", day, year, hour, minute);
  else
    std::snprintf(out, sizeof out, "%d. %s %d, %d:%02d", day, name.c_str(), year, hour, minute);
  return out;
}

}  // namespace wb
