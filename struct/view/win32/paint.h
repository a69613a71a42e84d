// The Windows half of the structogram's drawing: the glyph sheet (one monochrome bitmap of
// 16 x 16 cells holding every glyph of the document font, the line pieces, frame codes and the
// editor's own glyphs) and painting the shown grids from it.
#pragma once

#include <windows.h>

// Builds the glyph sheet for cells of w x h pixels in the font described (its height is taken
// as a character height). Null when a GDI object cannot be made.
HBITMAP BuildGlyphSheet(int w, int h, const LOGFONTA& font);

// Paints the shown cells that the rectangle touches into dc, from the sheet in g_view.
// Nothing is painted without grids or sheet.
void PaintCells(HDC dc, const RECT& area);
