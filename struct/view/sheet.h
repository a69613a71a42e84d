// A sheet: what one printed page (or one exported picture) of structograms shows, as drawing
// primitives in cell coordinates: lines, texts, filled areas, circles. It is made from the
// model grid of a view, so a sheet shows the same boxes, lines and texts as the screen; the
// printer, the page view, the picture export and the SVG writer each draw a sheet their way.
//
// Coordinates are thousandths of a cell: x = 1000 is the left edge of column 1, y = 1000 the
// top edge of row 1, both counted from the sheet's top left corner.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "struct/view/view.h"

namespace sg {

constexpr int kMilli = 1000;

enum class SheetPen : uint8_t {
  Structure,  // structure lines: the print line width
  Thin,       // tree lines, hatches, the circle around a refinement number
};

enum class SheetFill : uint8_t {
  Shade,   // light grey in the page view only (the printed area); printers leave it white
  Label,   // behind a label or a refinement number: light grey in the page view, white else
};

struct SheetLine {
  int x1, y1, x2, y2;
  SheetPen pen;
};

// A run of characters, one per cell, from cell (column, row); cls is the colour class.
struct SheetText {
  int column, row;
  std::string text;
  uint8_t cls;
};

struct SheetRect {
  int x, y, width, height;
  SheetFill fill;
};

struct SheetCircle {
  int x, y, width, height;  // the bounding box
};

struct Sheet {
  int columns = 0, rows = 0;  // the sheet's size in cells
  std::vector<SheetRect> rects;      // drawn first
  std::vector<SheetLine> lines;
  std::vector<SheetCircle> circles;
  std::vector<SheetText> texts;      // drawn last
};

// Adds the model grid's rows of the view (its grids hold structogram rows scrollRow ...
// scrollRow + rows - 1, all columns from 0) to the sheet, row scrollRow + i at sheet row
// atRow + i: line pieces joined into lines, texts in runs of one colour class, the refinement
// bar's hatch and the comment bar's strokes.
void AddGridRows(Sheet& sheet, const View& v, int rows, int atRow);

// A cut edge across columns 0 ... columns: a zigzag whose corners lie every 4 columns and
// alternate between the row line y and half a row above it (towards: -1) or below (+1).
void AddZigzag(Sheet& sheet, int y, int columns, int towards);

// The font an SVG names for its texts: the face (the generic monospace family follows it for a
// viewer that lacks the face), bold and italic.
struct SvgFont {
  std::string face = "Courier New";
  bool bold = false, italic = false;
};

// The sheet as an SVG document: cells of cellWidth x cellHeight pixels, the colours of the
// classes, real text in the font (searchable and copyable) at a size that fills the cell's
// height as the screen's font fills its row, each text stretched to exactly its cells, the
// texts converted from code page 1252 to UTF-8 and escaped.
std::string SheetSvg(const Sheet& sheet, const ViewShared& shared, int cellWidth, int cellHeight,
                     double lineWidth, const SvgFont& font = SvgFont{});

// The font-family value for a face: "Courier New, monospace"; a face that is no plain CSS name
// (digits or signs in it) is quoted.
std::string SvgFontFamily(const std::string& face);

// Code page 1252 text as UTF-8.
std::string Cp1252ToUtf8(const std::string& text);

}  // namespace sg
