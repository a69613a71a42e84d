// The entries of text.dll that the workbench links against: its build window's services. Both
// act on the text editor's active document, which the workbench makes its build window first.
#pragma once

#include <cstdint>

extern "C" {
// Appends the 0-terminated text behind the last byte (the CR of each CR LF left out) and
// follows the end: 0 done, 1 for an empty text, 2 when memory ran out; 0 for null.
int16_t APPEND_TEXT(const char* text);
// Deletes the whole text.
void DELETE_TEXT(void);
}
