// The Windows half of the structogram's drawing: the glyph sheet (one monochrome bitmap of
// 16 x 16 cells holding every glyph of the document font, the line pieces, frame codes and the
// editor's own glyphs) and painting a view's shown grids from it.
#pragma once

#include <windows.h>

#include "struct/view/view.h"

namespace sg {

// Builds the glyph sheet for cells of w x h pixels in the font described (its height is taken
// as a character height). Null when a GDI object cannot be made.
HBITMAP BuildGlyphSheet(int w, int h, const LOGFONTA& font);

// Paints the view's shown cells that the rectangle touches into dc, from the view's sheet.
// Nothing is painted without grids or sheet.
void PaintCells(const View& v, HDC dc, const RECT& area);

}  // namespace sg
