// The keyword table: the words of the keyword files "PLC.LKW" (the language's keywords, class 1)
// and "PLC.UKW" (words the user defines, class 2) beside the language module, sorted once so
// that each lookup is a binary search.
#pragma once

#include <cstddef>

namespace langc {

constexpr int kLanguageWord = 1;
constexpr int kUserWord = 2;
// The two files are read into one buffer of at most this many bytes.
constexpr size_t kKeywordBufferBytes = 65533;

// Replaces the table by the words of the two files in dir (a missing or unreadable file adds
// no words). False when memory ran out (the table is then empty).
bool LoadKeywords(const char* dir);
void FreeKeywords();

// kLanguageWord, kUserWord, or 0 when the word is not in the table. A word listed in both files
// is a language word.
int LookupKeyword(const char* word, size_t length);
size_t KeywordCount();

}  // namespace langc
