// The OEM/ANSI conversion: the German letters and signs keep their meaning both ways, ASCII
// stays as it is, the conversion works in place over exactly the bytes named, and (in the
// Windows build, where the system converts) the system agrees with the host's tables on every
// byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/charset.h"

namespace {

struct Pair {
  uint8_t oem, ansi;
  const char* what;
};

// Characters both sets hold: each converts to the other and back.
const Pair kShared[] = {
    {0x84, 0xE4, "a umlaut"},  {0x94, 0xF6, "o umlaut"},  {0x81, 0xFC, "u umlaut"},
    {0x8E, 0xC4, "A umlaut"},  {0x99, 0xD6, "O umlaut"},  {0x9A, 0xDC, "U umlaut"},
    {0xE1, 0xDF, "sharp s"},   {0xF8, 0xB0, "degree"},
    {0x82, 0xE9, "e acute"},   {0x9C, 0xA3, "pound"},     {0xF1, 0xB1, "plus-minus"},
    {0xE6, 0xB5, "micro"},     {0xFD, 0xB2, "superscript two"},
};

TEST(Charset, SharedCharactersConvertBothWays) {
  for (const Pair& p : kShared) {
    char c = static_cast<char>(p.oem);
    plat::oem_to_ansi(&c, 1);
    EXPECT_EQ(static_cast<uint8_t>(c), p.ansi) << p.what;
    plat::ansi_to_oem(&c, 1);
    EXPECT_EQ(static_cast<uint8_t>(c), p.oem) << p.what;
  }
}

TEST(Charset, AsciiStaysAndOnlyTheNamedBytesChange) {
  std::string text;
  for (int b = 0; b < 128; ++b) text += static_cast<char>(b);
  std::string copy = text;
  plat::oem_to_ansi(copy.data(), copy.size());
  EXPECT_EQ(copy, text);
  plat::ansi_to_oem(copy.data(), copy.size());
  EXPECT_EQ(copy, text);

  char bytes[] = {'\x84', '\x84', '\x84'};
  plat::oem_to_ansi(bytes, 2);
  EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0xE4);
  EXPECT_EQ(static_cast<uint8_t>(bytes[1]), 0xE4);
  EXPECT_EQ(static_cast<uint8_t>(bytes[2]), 0x84);
}

// Box-drawing pieces have no Windows character: they become their look-alikes, never a byte
// that reads as a letter.
TEST(Charset, BoxDrawingBecomesLookAlikes) {
  for (int b = 0xB3; b <= 0xDA; ++b) {
    char c = static_cast<char>(b);
    plat::oem_to_ansi(&c, 1);
    uint8_t a = static_cast<uint8_t>(c);
    EXPECT_TRUE(a == '+' || a == '-' || a == 0xA6) << "OEM byte " << b << " became " << int(a);
  }
}

#ifdef _WIN32
// The host converts through the tables themselves; only the system can disagree with them.
TEST(Charset, SystemAgreesWithTheTablesOnEveryByte) {
  char oem[256], ansi[256];
  for (int b = 0; b < 256; ++b) oem[b] = ansi[b] = static_cast<char>(b);
  plat::oem_to_ansi(oem, sizeof oem);
  plat::ansi_to_oem(ansi, sizeof ansi);
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(static_cast<uint8_t>(oem[b]), plat::kOemToAnsi[b]) << "OEM byte " << b;
    EXPECT_EQ(static_cast<uint8_t>(ansi[b]), plat::kAnsiToOem[b]) << "ANSI byte " << b;
  }
}
#endif

}  // namespace
