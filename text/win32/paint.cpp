// The glyph bitmap (one monochrome bitmap of 16 x 16 cells: character code c in cell
// (c mod 16, c div 16), black on white, codes 0 to 3 and 128 to 143 blank but for the line-feed
// mark in cell 3) and painting the shown grid from it: a run of blank cells of one colour is
// one brush fill, every other cell one BitBlt in its colour index's colours.
#include <algorithm>

#include "platform/win32/gdi.h"
#include "text/win32/library.h"

namespace tw {
namespace {

constexpr uint8_t kLineFeedCell = 3;

void drawGlyphs(HDC dc, int w, int h) {
  RECT all{0, 0, 16 * w, 16 * h};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  const bool oem = tm.tmCharSet == OEM_CHARSET;
  for (int k = 4; k < 256; ++k) {
    if (k >= 128 && k < 144) continue;
    char c = static_cast<char>(k);
    if (oem) CharToOemBuffA(&c, &c, 1);
    const int x = (k % 16) * w, y = (k / 16) * h;
    RECT cell{x, y, x + w, y + h};
    INT advance = w;
    ExtTextOutA(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &cell, &c, 1, &advance);
  }
  // The line-feed mark: the outline of a triangle pointing left.
  const int x = (kLineFeedCell % 16) * w, y = (kLineFeedCell / 16) * h;
  POINT p[4] = {{x + w / 5, y + h / 2}, {x + 4 * w / 5, y + h / 5}, {x + 4 * w / 5, y + 4 * h / 5},
                {x + w / 5, y + h / 2}};
  Polyline(dc, p, 4);
}

struct PaintContext {
  HDC dc;
  HDC glyphs;
  int w, h;
  const te::ColourPair* colours;
};

void paintRun(void* context, const te::PaintRun& r) {
  const PaintContext& p = *static_cast<const PaintContext*>(context);
  const te::ColourPair colour = p.colours[r.colour < te::kColourIndexes ? r.colour : 0];
  if (r.blank) {
    gdi::Brush brush(CreateSolidBrush(colour.background));
    RECT run{r.column * p.w, r.row * p.h, (r.column + r.count) * p.w, (r.row + 1) * p.h};
    FillRect(p.dc, &run, brush.get());
    return;
  }
  SetBkColor(p.dc, colour.background);
  SetTextColor(p.dc, colour.text);
  for (int i = 0; i < r.count; ++i) {
    const uint8_t c = r.chars[i];
    BitBlt(p.dc, (r.column + i) * p.w, r.row * p.h, p.w, p.h, p.glyphs, (c % 16) * p.w,
           (c / 16) * p.h, SRCCOPY);
  }
}

}  // namespace

HBITMAP BuildGlyphBitmap(int w, int h, const LOGFONTA& description) {
  if (w <= 0 || h <= 0) return nullptr;
  gdi::MemoryDC memory(nullptr);
  if (!memory) return nullptr;
  const HDC dc = memory;
  gdi::Bitmap sheet(CreateBitmap(16 * w, 16 * h, 1, 1, nullptr));
  gdi::Font font(CreateFontIndirectA(&description));
  if (!sheet || !font) return nullptr;
  {
    gdi::Selection bitmap(dc, sheet.get());
    gdi::Selection fontSelected(dc, font.get());
    gdi::Selection pen(dc, GetStockObject(BLACK_PEN));
    drawGlyphs(dc, w, h);
  }
  return sheet.release();
}

void PaintDocument(const DocumentWindow& w, HDC dc, const RECT& area) {
  const te::TextDocument& doc = *w.doc;
  const int cw = w.cellWidth, ch = w.cellHeight;
  if (cw <= 0 || ch <= 0) return;
  const int gridW = doc.grid.width, gridH = doc.grid.height;
  if (w.glyphs && doc.grid.shownChars && gridW > 0 && gridH > 0) {
    gdi::MemoryDC glyphDc(dc);
    if (!glyphDc) return;
    gdi::Selection sheet(glyphDc, w.glyphs);
    PaintContext p{dc, glyphDc, cw, ch, doc.colours};
    const int left = std::max<int>(0, area.left / cw), top = std::max<int>(0, area.top / ch);
    const int right = std::min<int>(gridW, (area.right + cw - 1) / cw);
    const int bottom = std::min<int>(gridH, (area.bottom + ch - 1) / ch);
    if (left < right && top < bottom) te::PaintCells(doc, left, top, right, bottom, paintRun, &p);
  }
  // Right of and below the grid: the window class's background.
  HBRUSH background = reinterpret_cast<HBRUSH>(GetClassLongPtrA(w.page, GCLP_HBRBACKGROUND));
  if (!background) background = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  RECT client;
  GetClientRect(w.page, &client);
  RECT rightPart{std::max(0, gridW) * cw, 0, client.right, client.bottom};
  RECT below{0, std::max(0, gridH) * ch, client.right, client.bottom};
  if (rightPart.left < rightPart.right) FillRect(dc, &rightPart, background);
  if (below.top < below.bottom) FillRect(dc, &below, background);
}

}  // namespace tw
