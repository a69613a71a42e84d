// The symbol bars' portable part (symbols.h).
#include "workbench/symbols.h"

#include <cstring>

namespace wb {

// Reads and writes the bar settings as text, and decodes symbol libraries and assignment files
// from bytes that the caller has already loaded. Both parsers clear their output first and again
// on failure, so a caller never sees half a result. The assignment step comes after the library
// has been parsed, because it needs the number of symbols to reject pairs that point beyond it.
bool parse_symbol_setting(const std::string& text, std::vector<int>& entries) {
  entries.clear();
  size_t at = 0;
  auto number = [&](long& value) {
    size_t start = at;
    value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      // Growth stops once the value has six digits, so it cannot overflow, yet all digits are
      // consumed. The result stays above 0xFFFF and is refused as a command.
      if (value < 100000) value = value * 10 + (text[at] - '0');
      ++at;
    }
    return at > start;
  };
  long count = 0;
  if (!number(count) || count == 0) return false;
  if (count > kSymbolBarLimit) count = kSymbolBarLimit;
  // "3,5,-,7" gives 5, kSeparator and 7. A count larger than the entries present fails at the
  // comma check.
  for (long i = 0; i < count; ++i) {
    if (at >= text.size() || text[at] != ',') {
      entries.clear();
      return false;
    }
    ++at;
    long command = 0;
    if (at < text.size() && text[at] == '-') {
      ++at;
      entries.push_back(kSeparator);
    } else if (number(command) && command <= 0xFFFF) {
      entries.push_back(int(command));
    } else {
      entries.clear();
      return false;
    }
  }
  // What follows the counted entries (a longer list cut to 50) is left; other characters not.
  for (; at < text.size(); ++at) {
    char c = text[at];
    if (!(c == ',' || c == '-' || (c >= '0' && c <= '9'))) {
      entries.clear();
      return false;
    }
  }
  return true;
}

std::string format_symbol_setting(const std::vector<int>& entries) {
  std::string s = std::to_string(entries.size());
  // An empty list gives "0", which parse_symbol_setting refuses.
  for (int e : entries) s += e == kSeparator ? std::string(",-") : "," + std::to_string(e);
  return s;
}

namespace {
uint16_t word(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
constexpr size_t kEntrySize = 93, kNameAt = 48;
}  // namespace

SymbolLibraryError parse_symbol_library(const uint8_t* data, size_t size, std::vector<Symbol>& symbols) {
  symbols.clear();
  auto fail = [&](SymbolLibraryError e) {
    symbols.clear();
    return e;
  };
  if (!data || size < 9) return fail(SymbolLibraryError::Read);
  if (std::memcmp(data, "IFG01#01", 8) != 0) return fail(SymbolLibraryError::Format);
  size_t at = 9, count = 0, pictures = 0;
  bool counted = false;
  while (true) {
    // Once all counted pictures are in, no end record is needed. With a count of 0 the loop goes
    // on until a record of type 0.
    if (counted && pictures == count && count > 0) break;
    // at never passes size, so this unsigned subtraction cannot wrap.
    if (size - at < 4) return fail(SymbolLibraryError::Read);
    uint16_t type = word(data + at), length = word(data + at + 2);
    at += 4;
    if (size - at < length) return fail(SymbolLibraryError::Read);
    const uint8_t* d = data + at;
    at += length;
    switch (type) {
      case 0:
        return SymbolLibraryError::None;
      case 2:
        // A second count record would wipe the symbols filled so far, so it is an error.
        if (length < 6 || counted) return fail(SymbolLibraryError::Format);
        count = word(d);
        counted = true;
        symbols.assign(count, Symbol{});
        break;
      case 3:
        if (!counted || length < count * kEntrySize) return fail(SymbolLibraryError::Format);
        for (size_t i = 0; i < count; ++i) {
          const uint8_t* e = d + i * kEntrySize;
          symbols[i].width = word(e + 2);
          symbols[i].height = word(e + 4);
          // A name may fill all 45 bytes up to the entry's end without a terminator.
          symbols[i].name.assign(reinterpret_cast<const char*>(e + kNameAt),
                                 strnlen(reinterpret_cast<const char*>(e + kNameAt), kEntrySize - kNameAt));
        }
        break;
      case 4:
      case 6:
        break;
      case 5:
        if (!counted || pictures >= count) return fail(SymbolLibraryError::Format);
        symbols[pictures++].metafile.assign(d, d + length);
        break;
      default:
        return fail(SymbolLibraryError::Format);
    }
  }
  return SymbolLibraryError::None;
}

size_t apply_symbol_assignment(const uint8_t* pairs, size_t size, size_t librarySize,
                               std::vector<SymbolCell>& cells) {
  size_t taken = 0;
  // One to three bytes left over at the end are ignored, and null pairs give 0.
  for (size_t at = 0; pairs && at + 4 <= size; at += 4) {
    int command = word(pairs + at), symbol = word(pairs + at + 2);
    if (size_t(symbol) >= librarySize) continue;
    // All cells with the command get the symbol, but the pair counts once. A later pair for the
    // same command wins.
    bool found = false;
    for (SymbolCell& c : cells)
      if (c.command == command) c.symbol = symbol, found = true;
    taken += found;
  }
  return taken;
}

}  // namespace wb
