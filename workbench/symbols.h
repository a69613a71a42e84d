// The symbol bars' portable part: the bar settings (key symbols: a count, then for each entry
// a comma and a command number or "-" for a separator), and the symbol library "COMMAND.SC":
// a 9-byte header beginning "IFG01#01", then records of a 16-bit type and a 16-bit length
// with their data (2: the symbol count and two further words; 3: the symbol table of 93-byte
// entries, with the picture's width and height at bytes 2 and 4 and its name at byte 48; 5: a
// Windows metafile, the picture of the next symbol; 4 and 6 ignored; 0 ends the file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wb {

constexpr int kSymbolBarLimit = 50;  // buttons of one bar
constexpr int kSeparator = -1;       // the command number of a separator

// Parses a bar setting. False (entries empty) on a count of 0, a missing entry or any other
// character than digits, '-' and the separating commas; a count above 50 gives 50 entries.
bool parse_symbol_setting(const std::string& text, std::vector<int>& entries);
std::string format_symbol_setting(const std::vector<int>& entries);

struct Symbol {
  uint16_t width = 0, height = 0;  // the picture's proportions
  std::string name;
  std::vector<uint8_t> metafile;   // the picture; empty when the file has none for it
};

enum class SymbolLibraryError { None, Format, Read };

// One command of an owner's symbol table and the symbol it shows.
struct SymbolCell {
  int command;
  int symbol;
};

// Applies a symbol assignment file (4-byte pairs: command number, symbol number, 16 bits each,
// low byte first) to an owner's cells: a pair is taken when its command is in the cells and its
// symbol is below the library's count. Gives the number of pairs taken.
size_t apply_symbol_assignment(const uint8_t* pairs, size_t size, size_t librarySize,
                               std::vector<SymbolCell>& cells);

// Reads a symbol library from its bytes. A bad header, an unknown record type, a record
// longer than the rest of the file (Read) or a picture beyond the count is an error, and
// symbols is then empty.
SymbolLibraryError parse_symbol_library(const uint8_t* data, size_t size, std::vector<Symbol>& symbols);

}  // namespace wb
