// The position check and the filling of the result record (fields.h, checkline.h).
#include "filters/fields.h"

#include <cstring>

namespace filters {

size_t digit_run(std::string_view text) {
  size_t n = 0;
  while (n < text.size() && is_digit(text[n])) ++n;
  return n;
}

namespace {

// The value of the digits at the start of text, or -1 when there are none or they exceed
// kMaxLine.
long leading_number(std::string_view text) {
  size_t n = digit_run(text);
  if (n == 0) return -1;
  long value = 0;
  for (size_t i = 0; i < n; ++i) {
    int d = text[i] - '0';
    if (value > (kMaxLine - d) / 10) return -1;
    value = value * 10 + d;
  }
  return value;
}

void copy_field(char* field, size_t size, std::string_view text) {
  size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(field, text.data(), n);
  field[n] = 0;
}

}  // namespace

bool position_ok(std::string_view text) { return leading_number(text) > 0; }

bool parse_position(const char* text, long* line, long* column) {
  std::string_view t(text);
  long l = leading_number(t);
  if (l <= 0) return false;
  *line = l;
  *column = 0;
  size_t n = digit_run(t);
  if (n < t.size() && t[n] == ',') {
    long c = leading_number(t.substr(n + 1));
    if (c > 0) *column = c;
  }
  return true;
}

int store(FilterResult* result, std::string_view file, std::string_view position,
          std::string_view message, unsigned line_offset) {
  if (file.empty() || !position_ok(position)) return 0;
  copy_field(result->file, kFieldSize, file);
  copy_field(result->position, kFieldSize, position);
  copy_field(result->message, kFieldSize, message);
  copy_field(result->application, kApplicationSize, kApplication);
  result->line_offset = static_cast<uint16_t>(line_offset > 0xFFFF ? 0xFFFF : line_offset);
  return 1;
}

}  // namespace filters
