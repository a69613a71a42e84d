// Rasterising the laid-out structogram into the model grids of a view (a glyph code, a colour
// class and a cell type per cell), the highlights of selections, handing changed cells to the
// shown grids, and the colour classes.
#pragma once

#include <cstdint>

#include "iface/appinterface.h"
#include "iface/element.h"
#include "struct/view/view.h"

namespace sg {

// Glyph codes. Texts and lines share one code space: a text byte is its own glyph.
constexpr uint8_t kGlyphBlank = 32;
constexpr uint8_t kGlyphRefinementBar = 1;
constexpr uint8_t kGlyphCommentBar = 2;
constexpr uint8_t kGlyphLineFeed = 3;
// A line piece through the cell centre: 0xA0 plus the half lines it has.
constexpr uint8_t kLinePiece = 0xA0;
enum : uint8_t { kLineDown = 1, kLineRight = 2, kLineUp = 4, kLineLeft = 8 };
// Added to a piece on the outer frame: on its left column or top row, on its right column or
// bottom row (drawn with a two-pixel bar on that side).
constexpr uint8_t kFrameNear = 0x10;
constexpr uint8_t kFrameFar = 0x40;
// The frame codes that the glyph sheet draws itself (all others of 0xB0..0xFF are characters).
constexpr uint8_t kFrameTopLeft = 0xB3;
constexpr uint8_t kFrameLeft = 0xB5;
constexpr uint8_t kFrameLeftJunction = 0xB7;
constexpr uint8_t kFrameTop = 0xBA;
constexpr uint8_t kFrameTopJunction = 0xBB;
constexpr uint8_t kFrameRight = 0xE5;
constexpr uint8_t kFrameBlankE7 = 0xE7;
constexpr uint8_t kFrameBottom = 0xEA;
constexpr uint8_t kFrameBlankEB = 0xEB;
constexpr uint8_t kFrameBottomRight = 0xEC;
constexpr uint8_t kFrameRightJunction = 0xED;
constexpr uint8_t kFrameBottomJunction = 0xEE;
constexpr uint8_t kFrameBottomLeft = 0xF7;
constexpr uint8_t kFrameTopRight = 0xF9;

// True for the codes the glyph sheet draws as frame codes (not from the font).
bool IsFrameCode(uint8_t glyph);

// Cell types.
enum : uint8_t {
  kCellOutside = 5,
  kCellText = 14,
  kCellLine = 15,
  kCellRefinementBar = 16,
  kCellCommentBar = 17,
};

// Redraws the structogram cells column..column+width-1 x row..row+height-1 (clipped to the
// grid) into the model grids, then updates the shown grids.
void RasteriseArea(View& v, int column, int row, int width, int height);
// Fills the whole model grids with blanks of class 0 and type 14.
void ClearModelGrids(View& v);

// Highlights: the cells of a structogram rectangle get the class (5 text selection, 6 structure
// selection) and keep their own in the high 4 bits; removing gives it back.
void HighlightCells(View& v, int column, int row, int width, int height, uint8_t cls);
void RemoveHighlightCells(View& v, int column, int row, int width, int height);
// Highlights the view's selection.
void HighlightSelection(View& v);

// Copies changed cells of grid rows first..last to the shown grids and invalidates each row's
// changed stretch. UpdateShownCell does it for one grid cell.
void UpdateShown(View& v, int firstRow, int lastRow);
void UpdateShownCell(View& v, int column, int row);

// Takes the workbench's ten colour records (its order: program text, structure line, string,
// keyword, user-defined, comment, text selection, structure selection, line position, protocol
// window) into the shared colour classes. The window, when given, is invalidated after each.
void SetColours(ViewShared& shared, const View* window, const wb::ColourEntry* records);

}  // namespace sg
