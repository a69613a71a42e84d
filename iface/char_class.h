// A class of characters: which of the 256 byte values belong to it. The separator sets that
// the language module hands out (its token and blank separators) are classes of this kind,
// and so is every table that asks "is this byte a separator?": the colouring, the rows of a
// text document, the wrapping of structogram texts and their words.
#pragma once

#include <cstddef>
#include <cstdint>

struct CharClass {
  bool member[256] = {};

  // Makes the class exactly the given characters.
  void Assign(const char* chars, size_t count) {
    for (bool& m : member) m = false;
    for (size_t i = 0; i < count; ++i) member[static_cast<uint8_t>(chars[i])] = true;
  }
  bool Has(uint8_t c) const { return member[c]; }
  bool Has(char c) const { return member[static_cast<uint8_t>(c)]; }
};
