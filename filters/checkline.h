// The entry of every build message filter and the record it fills, shared by the filter
// libraries and by the workbench that calls them. The record's layout is fixed: a filter
// built elsewhere fills the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace filters {

constexpr size_t kFieldSize = 512;        // each text field, with its terminating zero
constexpr size_t kApplicationSize = 13;   // the application's section name, with its zero
constexpr const char* kApplication = "struct.dll";

#pragma pack(push, 1)
struct FilterResult {
  char file[kFieldSize];        // the source file as the tool printed it
  char position[kFieldSize];    // "line" or "line,column"; always begins with the line number
  char message[kFieldSize];     // the text to show
  char application[kApplicationSize];
  uint16_t line_offset;         // output lines before this one that belong to the message
};
#pragma pack(pop)
static_assert(offsetof(FilterResult, position) == 512);
static_assert(offsetof(FilterResult, message) == 1024);
static_assert(offsetof(FilterResult, application) == 1536);
static_assert(offsetof(FilterResult, line_offset) == 1549);
static_assert(sizeof(FilterResult) == 1551);

// Line and column of a position text: the decimal number at its start is the line, a number
// after a comma right behind it the column (0 when there is none). False when the text does
// not begin with a line number from 1 to kMaxLine.
constexpr long kMaxLine = 2147483647;
bool parse_position(const char* text, long* line, long* column);

}  // namespace filters

// CHECKLINE, exported by every filter library at ordinal 2: 1 when line is a message and
// result (zero-filled by the caller) is filled, 0 otherwise. Our filters leave the line as it
// is; a caller that offers one line to several filters still gives each its own copy, since a
// filter from elsewhere may cut it (offer_line in loader.h does).
extern "C" typedef uint16_t (*CheckLineFn)(char* line, filters::FilterResult* result);
