// The compiled form of a pattern, shared by the parser (parse.cpp) and the matcher
// (pattern.cpp): a program of instructions for a backtracking machine and the byte classes.
#pragma once

#include <cstdint>

namespace rx {

enum Op : uint8_t {
  kChar,      // the byte x
  kClass,     // a byte of class x
  kSplit,     // go on at x; on failure at y
  kJmp,       // go on at x
  kSave,      // register x = position
  kReset,     // groups x up to (not including) y become unset
  kBol,       // at a line start
  kEol,       // at a line end
  kWordEdge,  // at a word edge (greedy 1) or not at one (greedy 0)
  kBackRef,   // the text of group x once more
  kLook,      // the program behind this one matches here (greedy 1) or does not (0); then x
  kMark,      // register x = position (the start of a loop's turn)
  kCheck,     // fails when the position is still register x (a turn that matched nothing)
  kRepeat,    // min to max bytes of one kind (class x when y is 1, else byte x)
  kMatch,
};

constexpr uint32_t kUnbounded = 0xFFFFFFFFu;

// The other case of a letter of code page 1252 (the byte itself for any other byte).
inline unsigned char OtherCase(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
  switch (c) {
    case 0x8A: case 0x8C: case 0x8E: return c + 0x10;  // Š Œ Ž
    case 0x9A: case 0x9C: case 0x9E: return c - 0x10;  // š œ ž
    case 0x9F: return 0xFF;                              // Ÿ
    case 0xFF: return 0x9F;                              // ÿ
    default: return c;
  }
}

inline bool IsWordByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace rx
