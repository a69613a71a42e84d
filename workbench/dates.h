// The workbench's date text, as the build header and the document information write it:
// " %2d. %s %4d, %2d:%02d" with day, month name, year, hour and minute.
#pragma once

#include <string>

namespace wb {

// monthNames: twelve names separated by '|' (language text 2045); month counts from 0.
std::string header_date(int year, int month, int day, int hour, int minute,
                        const char* monthNames);

}  // namespace wb
