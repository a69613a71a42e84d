// What a compiler sees at a place of an element's text: plain code, or the inside of a comment,
// a string or character literal or a preprocessor line. The structure markers the file keeps
// between the texts of elements must stand where a compiler sees code, so a text is only split
// for a new structure where it is plain code.
#pragma once

#include <cstdint>

namespace sg {

// True when a structure may stand in front of byte offset of text: the bytes before it leave
// no comment, literal or preprocessor line open and end in no line continuation.
bool CodeBoundary(const char* text, uint32_t length, uint32_t offset);

}  // namespace sg
