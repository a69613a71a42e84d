// The text picture of the model grid, and laying out and rasterising a whole list for it.
#include "struct/view/picture.h"

#include "struct/view/geometry.h"
#include "struct/view/raster.h"
#include "struct/view/view.h"

namespace sg {
namespace {

// Windows code page 1252, bytes 0x80 to 0x9F (0 where the code page has no character).
const char16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

void utf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// Line pieces by their half lines (down 1, right 2, up 4, left 8); single half lines are
// blank, as on the glyph sheet.
const char32_t kPieces[16] = {U'-', U' ', U' ', U'┌', U' ', U'│', U'└', U'├',
                              U' ', U'┐', U'─', U'┬', U'┘', U'┤', U'┴', U'┼'};

char asciiOf(char32_t u) {
  switch (u) {
    case U'─': case U'━': case U'-': return '-';
    case U'│': case U'┃': return '|';
    case U' ': return ' ';
    default: return '+';
  }
}

char32_t frameChar(uint8_t g) {
  switch (g) {
    case kFrameTopLeft: return U'┏';
    case kFrameLeft: case kFrameRight: return U'┃';
    case kFrameLeftJunction: return U'┠';
    case kFrameTop: case kFrameBottom: return U'━';
    case kFrameTopJunction: return U'┯';
    case kFrameBottomRight: return U'┛';
    case kFrameRightJunction: return U'┨';
    case kFrameBottomJunction: return U'┷';
    case kFrameBottomLeft: return U'┗';
    case kFrameTopRight: return U'┓';
    default: return U' ';  // 0xE7, 0xEB
  }
}

void cell(std::string& out, uint8_t g, bool ascii) {
  if ((g & 0xF0) == kLinePiece || IsFrameCode(g)) {
    char32_t u = IsFrameCode(g) ? frameChar(g) : kPieces[g & 0x0F];
    if (ascii) out += asciiOf(u);
    else utf8(out, u);
    return;
  }
  switch (g) {
    case kGlyphRefinementBar: ascii ? void(out += '#') : utf8(out, U'▒'); return;
    case kGlyphCommentBar: ascii ? void(out += '/') : utf8(out, U'╱'); return;
    case kGlyphLineFeed: ascii ? void(out += '<') : utf8(out, U'◂'); return;
    case '\t': out += ' '; return;
    default: break;
  }
  if (g < 32 || g == 127) {
    out += '?';
  } else if (g >= 0x80 && g < 0xA0) {
    char16_t u = kCp1252High[g - 0x80];
    if (u) utf8(out, u);
    else out += '?';
  } else {
    utf8(out, g);
  }
}

}  // namespace

std::string GridPicture(const View& v, bool ascii) {
  std::string out;
  if (!v.grid[kGridGlyphs]) return out;
  int rows = std::min(v.totalHeight, v.gridHeight);
  int columns = std::min(v.totalWidth, v.gridWidth);
  for (int r = 0; r < rows; ++r) {
    std::string line;
    for (int c = 0; c < columns; ++c) cell(line, GridAt(v, kGridGlyphs, c, r), ascii);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line;
    out += '\n';
  }
  return out;
}

int RenderList(View& v, StructElement* list, const RenderOptions& options, std::string& out) {
  out.clear();
  ViewSettings& settings = v.shared->settings;
  settings.width = CheckedWidthSetting(options.width);
  settings.views = options.views;
  settings.lineNumbers = options.lineNumbers;
  v.scrollColumn = 0;
  v.scrollRow = 0;
  SetLink(v.displayed, list);
  // Laid out first for a window of no size, then rasterised into grids of exactly its size.
  if (!SetWindowSize(v, 0, 0, 1, 1)) return kLayoutError;
  int rc = LayoutDisplayed(v, list);
  if (rc < 0 && rc != kLayoutAgain) return rc;
  if (!SetWindowSize(v, v.totalWidth, v.totalHeight, 1, 1)) return kLayoutError;
  v.scrollColumn = 0;
  v.scrollRow = 0;
  ClearModelGrids(v);
  RasteriseArea(v, 0, 0, v.totalWidth, v.totalHeight);
  out = GridPicture(v, options.ascii);
  return rc;
}

}  // namespace sg
