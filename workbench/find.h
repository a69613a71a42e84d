// Find and replace across documents, the parts without windows: the escaped form of search
// texts, the choices kept in frflags, and the two histories of ten texts (search and
// replacement), read from and written to section workbench.
#pragma once

#include <string>
#include <vector>

#include "iface/appinterface.h"

namespace wb {

// Escaped form: \n \r \t \f \\ for the control characters and the backslash; a backslash before
// any other character stands for that character (a lone one at the end stays).
std::string resolve_escapes(const std::string& escaped);
std::string escape_text(const std::string& plain);

// The words from whole words to confirm (the fourth as 0), then the regular expression, each as
// "%d ".
std::string format_find_flags(const SearchRequest& r);
// Characters 0, 2, ..., 12 (6 is not read); a '1' sets its word to 1, anything else to 0; a zero
// character ends. The regular expression is off unless its word is there.
void parse_find_flags(const char* value, SearchRequest& r);

// A history, newest first, at most ten texts (escaped form).
constexpr size_t kHistoryMax = 10;
using History = std::vector<std::string>;
// The text becomes entry 0; an entry equal to it without regard to case goes; at most ten stay.
void add_to_history(History& h, const std::string& text);
// Keys find0..find9 (replace: replace0..replace9), empty entries skipped; written all twenty
// keys, the missing ones empty.
History read_history(bool replace);
void write_history(bool replace, const History& h);

}  // namespace wb
