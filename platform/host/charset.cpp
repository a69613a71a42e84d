// Host build: the OEM/ANSI conversion through the tables of charset_tables.cpp.
#include "platform/charset.h"

namespace plat {
namespace {
void convert(const uint8_t (&table)[256], char* text, size_t n) {
  for (size_t i = 0; i < n; ++i) text[i] = static_cast<char>(table[static_cast<uint8_t>(text[i])]);
}
}  // namespace

void oem_to_ansi(char* text, size_t n) { convert(kOemToAnsi, text, n); }
void ansi_to_oem(char* text, size_t n) { convert(kAnsiToOem, text, n); }

}  // namespace plat
