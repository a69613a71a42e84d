// What every recogniser shares: the position check and the filling of the result record.
#pragma once

#include <string_view>

#include "filters/checkline.h"

namespace filters {

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The length of the run of decimal digits at the start of text.
size_t digit_run(std::string_view text);

// True when text begins with a line number from 1 to kMaxLine (a number that does not fit is
// no line number).
bool position_ok(std::string_view text);

// The position check, then the record: each text cut to its field, the application and the
// line offset. 1 when stored; 0 (record untouched) when the position is no line number or the
// file name is empty.
int store(FilterResult* result, std::string_view file, std::string_view position,
          std::string_view message, unsigned line_offset = 0);

}  // namespace filters
