// Readable pictures of an element tree, for the converter's tree command, tests and diagnosis:
// an indented outline (one element a line: kind, source line, quoted text) and a compact
// one-line shape (kind letters, quoted texts, child lists in braces).
#pragma once

#include <string>

#include "iface/element.h"

namespace sg {

// The list that starts at first, every element with its descendants, indented by depth.
std::string TreeOutline(const StructElement* first, bool withLines);
// The same list on one line: T"x;\n" I"if (a)\n"{V{T"b;\n"} T"c;\n"}
std::string TreeShape(const StructElement* first);
// A text quoted as in both pictures: \n, \t, \r, \\ and \" escaped, other control bytes as \xHH.
std::string QuoteText(const char* text, size_t length);

}  // namespace sg
