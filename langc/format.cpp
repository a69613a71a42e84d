// The marker table of the structure-comment format and the module's restructuring question.
#include "langc/format.h"

#include <cstring>

namespace langc {

namespace {
// Indexed by code - 500.
constexpr const char* kMarkers[] = {
    "/*~0*/", "/*~1*/", "/*~2*/", "/*~3*/", "/*~4*/", "/*~5*/", "/*~6*/", "/*~7*/", "/*~8*/",
    "/*~9*/", "/*~A*/", "/*~B*/", "/*~C*/", "/*~D*/", "/*~E*/", "/*~F*/", "/*~#*/", "/*~~*/",
};
}  // namespace

const char* MarkerText(int code) {
  // The codes run without gaps from 500 to 517, so 502 picks entry 2. Any other code, kMarkNone
  // included, gives an empty text.
  return code >= kMarkSeparator && code <= kMarkHeader ? kMarkers[code - kMarkSeparator] : "";
}

int MarkerCode(const char* p, size_t available) {
  // The length test comes first, so no byte beyond the available ones is read.
  if (available < kMarkerLength || p[0] != '/' || p[1] != '*' || p[2] != '~' || p[4] != '*' ||
      p[5] != '/')
    return kMarkNone;
  char c = p[3];
  if (c >= '0' && c <= '9') return kMarkSeparator + (c - '0');
  // The letters continue behind the digits at 510: "C" gives 504 + 6 + 2 = 512, kMarkIf.
  // Lower-case letters are no markers.
  if (c >= 'A' && c <= 'F') return kMarkBlock + 6 + (c - 'A');
  if (c == '#') return kMarkConditional;
  if (c == '~') return kMarkHeader;
  return kMarkNone;
}

}  // namespace langc
