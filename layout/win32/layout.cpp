// layout.dll: the page label entries. No state; nothing but TextOut and wsprintf.
#include "layout/win32/layout.h"

#include <cstring>

namespace {

constexpr char kPageFormat[] = "Seite: %d";
constexpr char kPageNumberKey[] = "Seitenummer";
constexpr int kLabelX = 10, kLabelY = 10;

}  // namespace

extern "C" {

int LY_INIT(uint16_t, uint16_t) { return 1; }

void LY_FREE(void) {}

BOOL LY_PAINT_ALL(HDC dc, uint16_t, uint16_t, int16_t page, uint16_t, uint16_t) {
  char text[40];
  int n = wsprintfA(text, kPageFormat, int(page));
  return TextOutA(dc, kLabelX, kLabelY, text, n);
}

int LY_PAINT_SPECIAL(HDC dc, uint16_t, uint16_t, const char* key, const char* value) {
  // Compared up to and including the key's terminating 0, so a longer text is another key.
  const auto* k = reinterpret_cast<const unsigned char*>(key ? key : "");
  const auto* want = reinterpret_cast<const unsigned char*>(kPageNumberKey);
  for (size_t i = 0; i < sizeof kPageNumberKey; ++i) {
    if (k[i] != want[i]) return k[i] < want[i] ? -1 : 1;
  }
  const char* text = value ? value : "";
  return TextOutA(dc, kLabelX, kLabelY, text, int(std::strlen(text)));
}

int LY_GET_RECT(uint16_t, uint16_t, uint16_t, uint16_t) { return 1; }

void LY_SCALE_CHANGED(uint16_t, uint16_t) {}

}  // extern "C"
