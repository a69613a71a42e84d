// layout.dll drawn into a white memory bitmap: what each entry draws (or leaves alone) and
// what it answers.
#include <windows.h>

#include <gtest/gtest.h>

#include "layout/win32/layout.h"

namespace {

// A 200 x 60 white 32-bit bitmap selected into a memory context.
struct Canvas {
  Canvas() {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB};
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // The bounding box of the non-white pixels; empty when there are none.
  RECT inked() const {
    GdiFlush();
    RECT r{kWidth, kHeight, 0, 0};
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if ((bits[y * kWidth + x] & 0xFFFFFF) != 0xFFFFFF) {
          r.left = std::min<LONG>(r.left, x);
          r.top = std::min<LONG>(r.top, y);
          r.right = std::max<LONG>(r.right, x + 1);
          r.bottom = std::max<LONG>(r.bottom, y + 1);
        }
    return r;
  }
  bool blank() const { return inked().right == 0; }
  // The width of text as this context draws it.
  int width(const char* text) const {
    SIZE s{};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &s);
    return s.cx;
  }

  static constexpr int kWidth = 200, kHeight = 60;
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
  uint32_t* bits = nullptr;
};

TEST(LayoutLibrary, PageLabelIsDrawnFromTenTen) {
  Canvas c;
  ASSERT_TRUE(LY_PAINT_ALL(c.dc, 1, 2, 7, 3, 4));
  RECT ink = c.inked();
  ASSERT_FALSE(c.blank());
  EXPECT_GE(ink.left, 10);
  EXPECT_GE(ink.top, 10);
  // The same pixels as the format filled with 7 drawn there.
  Canvas expected;
  TextOutA(expected.dc, 10, 10, "Seite: 7", 8);
  RECT want = expected.inked();
  EXPECT_EQ(ink.left, want.left);
  EXPECT_EQ(ink.right, want.right);
  EXPECT_EQ(ink.top, want.top);
  EXPECT_EQ(ink.bottom, want.bottom);
}

TEST(LayoutLibrary, SpecialDrawsTheValueOnlyForThePageNumberKey) {
  struct Case {
    const char* key;
    int result;  // 0: drawn (TextOut's non-zero result)
  };
  const Case cases[] = {
      {"Seitenummer", 0},
      {"Seite", -1},           // ends before the key
      {"Seitenummer2", 1},     // goes on after the key's end
      {"seitenummer", 1},      // 's' > 'S'
      {"Aeitenummer", -1},
      {"Seit\xE4nummer", 1},   // compared unsigned: 0xE4 is larger than 'e'
      {"", -1},
  };
  for (const Case& k : cases) {
    Canvas c;
    int rc = LY_PAINT_SPECIAL(c.dc, 0, 0, k.key, "Seite: 381");
    if (k.result == 0) {
      EXPECT_NE(rc, 0) << k.key;
      RECT ink = c.inked();
      EXPECT_GE(ink.left, 10) << k.key;
      EXPECT_LE(ink.right, 10 + c.width("Seite: 381")) << k.key;
    } else {
      EXPECT_EQ(rc, k.result) << k.key;
      EXPECT_TRUE(c.blank()) << k.key;
    }
  }
}

TEST(LayoutLibrary, TheOtherEntriesAnswerWithoutDrawing) {
  EXPECT_EQ(LY_INIT(0, 0), 1);
  EXPECT_EQ(LY_INIT(65535, 12), 1);
  EXPECT_EQ(LY_GET_RECT(1, 2, 3, 4), 1);
  LY_SCALE_CHANGED(1, 2);
  LY_FREE();
}

}  // namespace
