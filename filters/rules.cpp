// The five classic recognisers, each as its compiler family prints a message line (rules.h).
// A field that is cut at a string ends before it; the string belongs to no field.
#include "filters/rules.h"

#include <string_view>

#include "filters/fields.h"

namespace filters {

namespace {

using sv = std::string_view;
constexpr size_t npos = sv::npos;

bool starts_with(sv text, sv prefix) { return text.substr(0, prefix.size()) == prefix; }

// file(position) : message, the form of Microsoft C.
int parenthesised(sv line, FilterResult* result) {
  size_t open = line.find('(');
  if (open == npos) return 0;
  // In "main.c(12) : error" open is 6 and close is 9, so the message starts at 13. When ')' ends
  // the line, substr starts at the line's own length, which is allowed and gives an empty text
  // that fails the prefix test.
  size_t close = line.find(')', open + 1);
  if (close == npos || !starts_with(line.substr(close + 1), " : ")) return 0;
  return store(result, line.substr(0, open), line.substr(open + 1, close - open - 1),
               line.substr(close + 4));
}

}  // namespace

int check_filter(const char* line, FilterResult* result) { return parenthesised(line, result); }

int check_msglint(const char* text, FilterResult* result) {
  sv line(text);
  // A parenthesis anywhere commits the line to the parenthesised form: "call f(1) twice" gives 0
  // and is not tried again at its blanks.
  if (line.find('(') != npos) return parenthesised(line, result);
  // file position message, separated by single blanks.
  size_t first = line.find(' ');
  if (first == npos) return 0;
  size_t second = line.find(' ', first + 1);
  if (second == npos) return 0;
  return store(result, line.substr(0, first), line.substr(first + 1, second - first - 1),
               line.substr(second + 1));
}

int check_msgintel(const char* text, FilterResult* result) {
  sv line(text);
  if (!starts_with(line, "*** ")) return 0;
  size_t at = line.find("LINE ");
  if (at == npos) return 0;
  size_t pos = at + 5;
  // The longer string is tried first because " OF " can also stand inside the parentheses: "9
  // (PROC OF X)  OF SRC\UART.C" has to give the file SRC\UART.C, with "9 (PROC OF X" as position.
  size_t cut = line.find(")  OF ", pos);
  size_t file = cut == npos ? npos : cut + 6;
  if (cut == npos) {
    cut = line.find(" OF ", pos);
    if (cut == npos) return 0;
    file = cut + 4;
  }
  // The blank after the colon is part of the search, so the colon of a drive letter does not end
  // the file name.
  size_t colon = line.find(": ", file);
  if (colon == npos) return 0;
  return store(result, line.substr(file, colon - file), line.substr(pos, cut - pos),
               line.substr(colon + 2));
}

int check_msgturbo(const char* text, FilterResult* result) {
  sv line(text);
  size_t file;
  if (starts_with(line, "Error "))
    file = 6;
  else if (starts_with(line, "Warning "))
    file = 8;
  else
    return 0;
  size_t blank = line.find(' ', file);
  if (blank == npos) return 0;
  size_t colon = line.find(':', blank + 1);
  // The length is tested first because indexing a string_view past its end is undefined.
  if (colon == npos || colon + 1 >= line.size() || line[colon + 1] != ' ') return 0;
  return store(result, line.substr(file, blank - file), line.substr(blank + 1, colon - blank - 1),
               line.substr(colon + 2));
}

int check_msgiar(const char* text, FilterResult* result) {
  sv line(text);
  if (!starts_with(line, "\"")) return 0;
  // A quote ends the name only with a comma behind it, so quotes inside the name stay in it;
  // starting at 1 skips the opening quote.
  size_t end = line.find("\",", 1);
  if (end == npos) return 0;
  size_t pos = end + 2;
  size_t blank = line.find(' ', pos);
  if (blank == npos) return 0;
  return store(result, line.substr(1, end - 1), line.substr(pos, blank - pos),
               line.substr(blank + 1));
}

}  // namespace filters
