// UTF-8 sequences and code page 1252 (charset.h): the same code in both builds.
#include "platform/charset.h"

namespace plat {

namespace {

// Code points of bytes 0x80 to 0x9F; the five that code page 1252 leaves undefined stand for
// themselves, as the system's conversion has it.
constexpr uint16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

uint32_t decode_utf8(const unsigned char* p, size_t n, size_t* length, bool* cutOff) {
  *length = 0;
  if (cutOff) *cutOff = false;
  if (n == 0) return 0;
  const unsigned char c = p[0];
  if (c < 0x80) {
    *length = 1;
    return c;
  }
  // The well-formed sequences: the lead byte fixes the length and the range of the second
  // byte, which rules out overlong forms, surrogates and code points beyond U+10FFFF.
  size_t k;
  uint32_t cp;
  unsigned char low = 0x80, high = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) k = 2, cp = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) k = 3, cp = c & 0x0F, low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
  else if (c >= 0xF0 && c <= 0xF4) k = 4, cp = c & 0x07, low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
  else return 0;
  for (size_t i = 1; i < k; ++i) {
    if (i == n) {
      if (cutOff) *cutOff = true;
      return 0;
    }
    if (p[i] < low || p[i] > high) return 0;
    low = 0x80, high = 0xBF;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  *length = k;
  return cp;
}

uint32_t cp1252_to_unicode(uint8_t b) { return b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b; }

int unicode_to_cp1252(uint32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return 0x80 + i;
  return -1;
}

}  // namespace plat
