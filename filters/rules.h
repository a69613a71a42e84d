// The recognisers of the six filter libraries: one function per compiler family, each
// reading one output line (which it leaves unchanged) and filling the result record.
#pragma once

#include <string>
#include <vector>

#include "filters/checkline.h"

namespace filters {

int check_msglint(const char* line, FilterResult* result);   // Lint and Microsoft C
int check_msgintel(const char* line, FilterResult* result);  // Intel and Keil
int check_msgturbo(const char* line, FilterResult* result);  // Turbo C
int check_filter(const char* line, FilterResult* result);    // Microsoft C 4 to 8
int check_msgiar(const char* line, FilterResult* result);    // IAR and Archimedes

// What msggcc remembers between the lines of one build: the directories make announced
// ("Entering directory"), against which relative file names are read, and the number of
// context lines ("In file included from", "In function") right before the current line,
// which become the line offset of the message that follows them.
struct GccContext {
  std::vector<std::string> directories;
  unsigned context_lines = 0;
};
int check_msggcc(const char* line, FilterResult* result, GccContext* context);  // GCC, Clang, make, MSVC

}  // namespace filters
