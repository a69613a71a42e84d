// The glyph sheet: the characters of the document font, then the line pieces through the cell
// centre, the frame codes with their two-pixel bars, and the refinement bar, comment bar and
// line-feed mark. Glyph k lies in column k mod 16, row k / 16; black pixels are glyph.
#include <initializer_list>

#include "struct/view/raster.h"
#include "platform/win32/gdi.h"
#include "struct/view/win32/paint.h"

namespace sg {
namespace {

struct Sheet {
  HDC dc;
  int w, h;

  void origin(int code) const { SetViewportOrgEx(dc, (code % 16) * w, (code / 16) * h, nullptr); }

  void fill(int left, int top, int right, int bottom) const {
    RECT r{left, top, right, bottom};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  void line(int x0, int y0, int x1, int y1) const {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
  }

  // The half lines of a piece through the centre, one pixel wide.
  void piece(uint8_t bits) const {
    const int cx = w / 2, cy = h / 2;
    if (bits & kLineDown) fill(cx, cy, cx + 1, h);
    if (bits & kLineUp) fill(cx, 0, cx + 1, cy + 1);
    if (bits & kLineRight) fill(cx, cy, w, cy + 1);
    if (bits & kLineLeft) fill(0, cy, cx + 1, cy + 1);
    if (!bits) fill(cx - w / 4, cy, cx + w / 4 + 1, cy + 1);  // a short dash
  }

  void barLeft() const { fill(0, 0, 2, h); }
  void barTop() const { fill(0, 0, w, 2); }
  void barRight() const { fill(w - 2, 0, w, h); }
  void barBottom() const { fill(0, h - 2, w, h); }

  void frame(uint8_t code) const {
    const int cx = w / 2, cy = h / 2;
    switch (code) {
      case kFrameTopLeft: barLeft(); barTop(); break;
      case kFrameLeft: barLeft(); break;
      case kFrameLeftJunction: barLeft(); fill(0, cy, w, cy + 1); break;
      case kFrameTop: barTop(); break;
      case kFrameTopJunction: barTop(); fill(cx, 0, cx + 1, h); break;
      case kFrameRight: barRight(); break;
      case kFrameBottom: barBottom(); break;
      case kFrameBottomRight: barRight(); barBottom(); break;
      case kFrameRightJunction: barRight(); fill(0, cy, w, cy + 1); break;
      case kFrameBottomJunction: barBottom(); fill(cx, 0, cx + 1, h); break;
      case kFrameBottomLeft: barLeft(); barBottom(); break;
      case kFrameTopRight: barRight(); barTop(); break;
      default: break;  // 0xE7 and 0xEB stay blank
    }
  }

  // Light grey on a monochrome sheet: one pixel in four is black.
  void grey() const {
    for (int y = 0; y < h; y += 2)
      for (int x = (y / 2) % 2; x < w; x += 2) SetPixel(dc, x, y, RGB(0, 0, 0));
  }

  void refinementBar() const {
    grey();
    fill(0, 0, w, 1);
    fill(0, h - 3, w, h - 2);
  }

  void commentBar() const {
    fill(0, 0, w, 1);
    fill(0, h - 3, w, h - 2);
    line(0, h - 4, w, -1);
  }

  void lineFeedMark() const {
    POINT p[3] = {{w / 5, h / 2}, {4 * w / 5, h / 5}, {4 * w / 5, 4 * h / 5}};
    Polygon(dc, p, 3);
  }
};

// Draws every glyph into the sheet selected into dc, with the font and black pen and brush.
void drawSheet(HDC dc, int w, int h) {
  RECT all{0, 0, 16 * w, 16 * h};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));

  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  const bool oem = tm.tmCharSet == OEM_CHARSET;
  Sheet s{dc, w, h};
  for (int k = 4; k < 256; ++k) {
    if ((k >= 160 && k < 176) || k == 249 || IsFrameCode(static_cast<uint8_t>(k))) continue;
    char c = static_cast<char>(k);
    if (oem) CharToOemBuffA(&c, &c, 1);
    s.origin(k);
    RECT cell{0, 0, w, h};
    INT advance = w;
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &cell, &c, 1, &advance);
  }
  for (int bits : {0x0, 0x3, 0x5, 0x6, 0x7, 0x9, 0xA, 0xB, 0xC, 0xD, 0xE, 0xF}) {
    s.origin(kLinePiece | bits);
    s.piece(static_cast<uint8_t>(bits));
  }
  for (int k = 0xB0; k < 256; ++k)
    if (IsFrameCode(static_cast<uint8_t>(k))) {
      s.origin(k);
      s.frame(static_cast<uint8_t>(k));
    }
  s.origin(kGlyphRefinementBar);
  s.refinementBar();
  s.origin(kGlyphCommentBar);
  s.commentBar();
  s.origin(kGlyphLineFeed);
  s.lineFeedMark();

  SetViewportOrgEx(dc, 0, 0, nullptr);
}

}  // namespace

HBITMAP BuildGlyphSheet(int w, int h, const LOGFONTA& description) {
  if (w <= 0 || h <= 0) return nullptr;
  gdi::MemoryDC memory(nullptr);
  if (!memory) return nullptr;
  const HDC dc = memory;
  gdi::GdiObject<HBITMAP> sheet(CreateBitmap(16 * w, 16 * h, 1, 1, nullptr));
  LOGFONTA lf = description;
  lf.lfHeight = -(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight);  // a character height
  gdi::GdiObject<HFONT> font(CreateFontIndirectA(&lf));
  if (!sheet || !font) return nullptr;
  {
    // Everything selected goes back out of the context before the sheet is handed over.
    gdi::Selection bitmap(dc, sheet.get());
    gdi::Selection fontSelected(dc, font.get());
    gdi::Selection pen(dc, GetStockObject(BLACK_PEN));
    gdi::Selection brush(dc, GetStockObject(BLACK_BRUSH));
    drawSheet(dc, w, h);
  }
  return sheet.release();
}

}  // namespace sg
