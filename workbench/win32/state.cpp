// The texts of the language library, plain and formatted.
#include "workbench/win32/state.h"

#include <cstdio>

namespace wb {

std::string text(UINT id) {
  char buf[1024];
  HMODULE language = frame().language;
  int n = language ? LoadStringA(language, id, buf, sizeof buf) : 0;
  // Without a library or string n is 0 and buf stays unset, so the length decides.
  return std::string(buf, n > 0 ? size_t(n) : 0);
}

std::string format_text_v(UINT id, va_list args) {
  std::string format = text(id).substr(0, 255);
  char out[512];
  int n = std::vsnprintf(out, sizeof out, format.c_str(), args);
  // A 600-character result gives n = 600, with out cut to 511 and terminated; only a formatting
  // error is negative.
  if (n < 0) return format;
  return out;
}

std::string format_text(UINT id, ...) {
  va_list args;
  va_start(args, id);
  std::string s = format_text_v(id, args);
  va_end(args);
  return s;
}

}  // namespace wb
