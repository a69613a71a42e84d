// Painting the shown grids: each run of blank cells of one class is one FillRect in the class's
// background, every other cell one BitBlt of its glyph from the sheet in the class's colours.
#include <algorithm>

#include "struct/view/raster.h"
#include "struct/view/view.h"
#include "platform/win32/gdi.h"
#include "struct/view/win32/paint.h"

namespace sg {

void PaintCells(const View& v, HDC dc, const RECT& area) {
  if (!v.glyphSheet || !v.grid[kGridShownGlyphs] || !v.grid[kGridShownClasses]) return;
  gdi::MemoryDC sheetDc(dc);
  if (!sheetDc) return;
  gdi::Selection sheet(sheetDc, static_cast<HBITMAP>(v.glyphSheet));
  const ColourClass* colours = v.shared->colours.data();
  const int w = v.cellWidth, h = v.cellHeight;
  const int r0 = std::max<int>(0, area.top / h), r1 = std::min<int>(area.bottom / h + 1, v.gridHeight);
  const int c0 = std::max<int>(0, area.left / w), c1 = std::min<int>(area.right / w + 1, v.gridWidth);
  for (int r = r0; r < r1; ++r) {
    for (int c = c0; c < c1;) {
      const uint8_t glyph = GridAt(v, kGridShownGlyphs, c, r);
      const uint8_t cls = GridAt(v, kGridShownClasses, c, r) & 0x0F;
      const ColourClass colour = cls < kColourClassCount ? colours[cls] : colours[0];
      if (glyph == kGlyphBlank) {
        int end = c + 1;
        while (end < c1 && GridAt(v, kGridShownGlyphs, end, r) == kGlyphBlank &&
               (GridAt(v, kGridShownClasses, end, r) & 0x0F) == cls)
          ++end;
        gdi::GdiObject<HBRUSH> brush(CreateSolidBrush(colour.background));
        RECT run{c * w, r * h, end * w, (r + 1) * h};
        FillRect(dc, &run, brush.get());
        c = end;
      } else {
        SetBkColor(dc, colour.background);
        SetTextColor(dc, colour.text);
        BitBlt(dc, c * w, r * h, w, h, sheetDc, (glyph % 16) * w, (glyph / 16) * h, SRCCOPY);
        ++c;
      }
    }
  }
}

}  // namespace sg
