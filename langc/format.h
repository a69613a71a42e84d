// The structure-comment source format: the eighteen markers with their code numbers, the file
// header, the indentation rule and the limits that the reader and the writer share.
#pragma once

#include <cstddef>
#include <cstdint>

#include "memobj/records.h"

namespace langc {

// Marker codes used inside the module.
enum Marker : int {
  kMarkNone = 0,
  kMarkSeparator = 500,   // "/*~0*/" separates two consecutive text elements
  kMarkOpen = 501,        // "/*~1*/" a body opens
  kMarkClose = 502,       // "/*~2*/" the current body, branch or element ends
  kMarkLoop = 503,        // "/*~3*/" loop with the test first
  kMarkBlock = 504,       // "/*~4*/" block, function or case
  kMarkSwitch = 505,      // "/*~5*/" switch
  kMarkUnused = 506,      // "/*~6*/" read as text
  kMarkDefault = 507,     // "/*~7*/" the default part of a switch follows
  kMarkComment = 508,     // "/*~8*/" comment element
  kMarkRefinement = 509,  // "/*~9*/" refinement
  kMarkDo = 510,          // "/*~A*/" loop with the test last
  kMarkDoEnd = 511,       // "/*~B*/" end of the body of a loop with the test last
  kMarkIf = 512,          // "/*~C*/" if
  kMarkThen = 513,        // "/*~D*/" the head ends, the first branch begins
  kMarkElse = 514,        // "/*~E*/" the second branch begins
  kMarkR = 515,           // "/*~F*/" element of kind R
  kMarkConditional = 516, // "/*~#*/" conditional compilation
  kMarkHeader = 517,      // "/*~~*/" file header
};

constexpr size_t kMarkerLength = 6;

// The marker of a code number ("/*~0*/" for 500, ...).
const char* MarkerText(int code);
// The code of the six bytes at p (kMarkNone when they are no marker).
int MarkerCode(const char* p, size_t available);


// Header limits (bytes kept when reading).
constexpr size_t kTitleMax = 100;
constexpr size_t kAuthorMax = 40;
constexpr size_t kDateMax = 30;
constexpr size_t kCommentMax = 519;

// The writer's indentation never exceeds this many blanks, and the reader strips no more.
constexpr uint32_t kMaxIndent = 40;
inline uint32_t IndentFor(uint32_t level, uint32_t width) {
  uint64_t n = uint64_t{level} * width;
  return n > kMaxIndent ? kMaxIndent : static_cast<uint32_t>(n);
}

// A code text whose last line ends with a backslash would join the marker line behind it:
// the writer puts one empty line behind such a text (its backslash lines and the empty lines
// after them), and the reader takes that line away again. True when text (ending with its
// line feed) is such a text.
inline bool EndsJoined(const char* text, size_t n) {
  while (n > 0 && text[n - 1] == '\n') --n;
  return n > 0 && text[n - 1] == '\\';
}

// The longest text one element can hold: a fragment's capacity. Longer texts read from a file
// are split at line ends into consecutive text elements.
constexpr uint32_t kMaxText = mo::kMaxFragmentData - 1;

}  // namespace langc
