// The entries of layout.dll, the page layout library: page furniture (a page label) drawn into
// a device context. Two entries draw a short text at (10, 10); the others answer without effect.
#pragma once

#include <windows.h>

#include <cstdint>

extern "C" {
int LY_INIT(uint16_t, uint16_t);  // 1
void LY_FREE(void);
// "Seite: %d" with the page number at (10, 10): the result of TextOut.
BOOL LY_PAINT_ALL(HDC dc, uint16_t, uint16_t, int16_t page, uint16_t, uint16_t);
// With the key "Seitenummer" the value is drawn at (10, 10) and TextOut's result returned;
// any other key draws nothing and answers -1 or 1 as the first differing byte is smaller or
// larger (bytes compared unsigned).
int LY_PAINT_SPECIAL(HDC dc, uint16_t, uint16_t, const char* key, const char* value);
int LY_GET_RECT(uint16_t, uint16_t, uint16_t, uint16_t);  // 1
void LY_SCALE_CHANGED(uint16_t, uint16_t);
}
