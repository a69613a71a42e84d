// Sheets from the model grid, the zigzag of a cut edge, and the SVG writer.
#include "struct/view/sheet.h"

#include <algorithm>
#include <cstdio>

#include "struct/view/raster.h"

namespace sg {
namespace {

// The half lines of a grid cell's line piece (down 1, right 2, up 4, left 8); 0 for a cell
// that is no line.
uint8_t lineBits(const View& v, int c, int r) {
  // 0xF7 has to be caught before the mask below: its low four bits are 7, which would add a
  // downward half line under the bottom left corner. The other corner codes carry their half lines
  // unchanged, for instance 0xB3 gives 3, down and right.
  if (GridAt(v, kGridTypes, c, r) != kCellLine) return 0;
  uint8_t g = GridAt(v, kGridGlyphs, c, r);
  if (g == kFrameBottomLeft) return kLineUp | kLineRight;
  // Adding the frame marks 0x10 and 0x40 to 0xA0 leaves bits 0x80 and 0x20 set, so frame pieces
  // pass this test too. A label's 'A' (0x41) fails it and yields no line.
  if ((g & kLinePiece) != kLinePiece) return 0;  // a label written over the line
  return g & 0x0F;
}

// Decides which cells go into text runs. A label character lying in a line cell counts as text, so
// the glyph has to be looked at as well as the type. The second glyph test catches pieces with no
// half lines, such as 0xA0, for which lineBits returns 0 although they are no characters.
bool isCharacterCell(const View& v, int c, int r) {
  uint8_t type = GridAt(v, kGridTypes, c, r);
  if (type == kCellOutside || type == kCellRefinementBar || type == kCellCommentBar) return false;
  return !(type == kCellLine && lineBits(v, c, r)) &&
         !(type == kCellLine && (GridAt(v, kGridGlyphs, c, r) & kLinePiece) == kLinePiece);
}

char characterOf(uint8_t g) {
  // Control glyphs become blanks instead of being dropped, so that a run keeps one byte per cell
  // and its columns stay right.
  if (g == kGlyphLineFeed || g < 32 || g == 127) return ' ';
  return static_cast<char>(g);
}

// Joins runs of half-cell steps into lines: on[i] tells whether half step i (from i/2 to
// (i+1)/2 cells) is drawn; emit(from, to) in half cells.
template <typename Emit>
void joinHalves(const std::vector<bool>& on, Emit emit) {
  // The end passed to emit is exclusive: with half steps 1, 2 and 3 set, emit gets (1, 4), which
  // is one line from 0.5 to 2 cells.
  size_t i = 0;
  while (i < on.size()) {
    if (!on[i]) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < on.size() && on[j]) ++j;
    emit(int(i), int(j));
    i = j;
  }
}

void addTextRuns(Sheet& sheet, const View& v, int r, int atRow, int columns) {
  int c = 0;
  while (c < columns) {
    if (!isCharacterCell(v, c, r)) {
      ++c;
      continue;
    }
    // A highlighted cell has its own class in the high four bits, so the mask leaves the class
    // being shown, and a highlight starts a new run.
    const uint8_t cls = GridAt(v, kGridClasses, c, r) & 0x0F;
    int start = c;
    std::string run;
    // The cell at c has already passed both tests, so this loop advances at least one cell, and
    // the skip for blank runs below cannot stall the outer loop.
    while (c < columns && isCharacterCell(v, c, r) && (GridAt(v, kGridClasses, c, r) & 0x0F) == cls) {
      run += characterOf(GridAt(v, kGridGlyphs, c, r));
      ++c;
    }
    size_t first = run.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    size_t last = run.find_last_not_of(' ');
    // Outer blanks are trimmed and the column moves along: a run "  if x " from column 4 is stored
    // as "if x" at column 6. Inner blanks stay, since they hold the cell positions.
    sheet.texts.push_back({start + int(first), atRow + r, run.substr(first, last - first + 1), cls});
  }
}

void addBars(Sheet& sheet, const View& v, int r, int atRow, int columns) {
  const int y = (atRow + r) * kMilli;
  int c = 0;
  while (c < columns) {
    uint8_t type = GridAt(v, kGridTypes, c, r);
    if (type == kCellCommentBar) {
      // One rising stroke per cell, from its bottom left to its top right corner.
      sheet.lines.push_back({c * kMilli, y + kMilli, (c + 1) * kMilli, y, SheetPen::Thin});
      ++c;
    } else if (type == kCellRefinementBar) {
      int start = c;
      while (c < columns && GridAt(v, kGridTypes, c, r) == kCellRefinementBar) ++c;
      // The hatch is three lines at 250, 500 and 750 thousandths of the row, drawn across the
      // whole run of bar cells at once.
      for (int k = 1; k <= 3; ++k)
        sheet.lines.push_back({start * kMilli, y + k * kMilli / 4, c * kMilli, y + k * kMilli / 4,
                               SheetPen::Thin});
    } else {
      ++c;
    }
  }
}

// Works byte by byte on UTF-8, which is sound because the bytes of a multi-byte character are 0x80
// or higher and cannot match these signs. The double quote matters where the result stands inside
// an attribute.
void appendEscaped(std::string& out, const std::string& utf8) {
  for (char ch : utf8) {
    switch (ch) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += ch;
    }
  }
}

std::string colour(uint32_t bgr) {
  char text[8];
  // Red is the lowest byte of the value, so it is written first: 0x0000008C becomes #8c0000.
  std::snprintf(text, sizeof text, "#%02x%02x%02x", unsigned(bgr & 0xFF), unsigned((bgr >> 8) & 0xFF),
                unsigned((bgr >> 16) & 0xFF));
  return text;
}

}  // namespace

void AddGridRows(Sheet& sheet, const View& v, int rows, int atRow) {
  if (!v.grid[kGridGlyphs]) return;
  const int columns = std::min(v.totalWidth, v.gridWidth);
  rows = std::min(rows, v.gridHeight);
  if (columns <= 0 || rows <= 0) return;
  // The size only grows, so several calls with different atRow can fill one sheet.
  sheet.columns = std::max(sheet.columns, columns);
  sheet.rows = std::max(sheet.rows, atRow + rows);
  // Horizontal lines through the middle of each row.
  for (int r = 0; r < rows; ++r) {
    // Two half steps per column, left then right. A corner with right, a piece with both and a
    // corner with left set steps 1 to 4, giving one line from x 500 to 2500.
    std::vector<bool> on(size_t(2 * columns), false);
    for (int c = 0; c < columns; ++c) {
      uint8_t b = lineBits(v, c, r);
      if (b & kLineLeft) on[size_t(2 * c)] = true;
      if (b & kLineRight) on[size_t(2 * c + 1)] = true;
    }
    const int y = (atRow + r) * kMilli + kMilli / 2;
    joinHalves(on, [&](int from, int to) {
      sheet.lines.push_back({from * kMilli / 2, y, to * kMilli / 2, y, SheetPen::Structure});
    });
  }
  // Vertical lines through the middle of each column.
  for (int c = 0; c < columns; ++c) {
    // The same joining down a column, upper half first. A junction has bits for both directions
    // and so adds to a line in each pass.
    std::vector<bool> on(size_t(2 * rows), false);
    for (int r = 0; r < rows; ++r) {
      uint8_t b = lineBits(v, c, r);
      if (b & kLineUp) on[size_t(2 * r)] = true;
      if (b & kLineDown) on[size_t(2 * r + 1)] = true;
    }
    const int x = c * kMilli + kMilli / 2;
    joinHalves(on, [&](int from, int to) {
      sheet.lines.push_back({x, atRow * kMilli + from * kMilli / 2, x,
                             atRow * kMilli + to * kMilli / 2, SheetPen::Structure});
    });
  }
  for (int r = 0; r < rows; ++r) {
    addBars(sheet, v, r, atRow, columns);
    addTextRuns(sheet, v, r, atRow, columns);
  }
}

void AddZigzag(Sheet& sheet, int y, int columns, int towards) {
  int x = 0, yy = y;
  for (int k = 1; x < columns * kMilli; ++k) {
    // The last corner is cut to the sheet's width. For 10 columns, y 2000 and towards -1 the
    // corners are (0, 2000), (4000, 1500), (8000, 2000) and (10000, 1500).
    int nx = std::min(k * 4 * kMilli, columns * kMilli);
    int ny = (k % 2) ? y + towards * kMilli / 2 : y;
    sheet.lines.push_back({x, yy, nx, ny, SheetPen::Structure});
    x = nx;
    yy = ny;
  }
}

std::string Cp1252ToUtf8(const std::string& text) {
  static const char16_t kHigh[32] = {
      0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
  std::string out;
  for (unsigned char b : text) {
    char32_t u = b;
    // Only 0x80 to 0x9F need the table; its zeros mark bytes without a character and become '?'.
    // From 0xA0 on, the byte equals the code point.
    if (b >= 0x80 && b < 0xA0) u = kHigh[b - 0x80] ? kHigh[b - 0x80] : U'?';
    // XML 1.0 forbids most control characters, so they become blanks.
    if (u < 0x20) u = U' ';
    if (u < 0x80) {
      out += char(u);
    } else if (u < 0x800) {
      out += char(0xC0 | (u >> 6));
      out += char(0x80 | (u & 0x3F));
    } else {
      // Three bytes suffice, as the table's entries are 16-bit: 0x80 becomes U+20AC and is written
      // E2 82 AC.
      out += char(0xE0 | (u >> 12));
      out += char(0x80 | ((u >> 6) & 0x3F));
      out += char(0x80 | (u & 0x3F));
    }
  }
  return out;
}

std::string SvgFontFamily(const std::string& face) {
  std::string name;
  for (char c : face)
    if (c != '\'' && c != '"' && c != '\\' && c != ',' && static_cast<unsigned char>(c) >= 32) name += c;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(name.begin());
  if (name.empty()) return "monospace";
  // Words of letters (a word may go on with digits and hyphens) stand unquoted.
  bool plain = true, wordStart = true;
  // A word starting with a digit, two blanks in a row or a byte outside ASCII forces quotes:
  // "Arial 10" becomes 'Arial 10'. Single quotes fit because the value goes into a double-quoted
  // attribute, and those in the face were removed above.
  for (char c : name) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = (c >= '0' && c <= '9') || c == '-';
    if (c == ' ') {
      if (wordStart) plain = false;  // two blanks in a row
      wordStart = true;
    } else if (letter || (!wordStart && digit)) {
      wordStart = false;
    } else {
      plain = false;
    }
  }
  return (plain ? name : "'" + name + "'") + ", monospace";
}

std::string SheetSvg(const Sheet& sheet, const ViewShared& shared, int cellWidth, int cellHeight,
                     double lineWidth, const SvgFont& font) {
  const double sx = double(cellWidth) / kMilli, sy = double(cellHeight) / kMilli;
  const int width = sheet.columns * cellWidth, height = sheet.rows * cellHeight;
  std::string out;
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                "viewBox=\"0 0 %d %d\">\n",
                width, height, width, height);
  out += buf;
  out += "<rect width=\"100%\" height=\"100%\" fill=\"" + colour(shared.colours[kClassProgramText].background) + "\"/>\n";
  for (const SheetRect& r : sheet.rects) {
    std::snprintf(buf, sizeof buf, "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#ffffff\"/>\n",
                  r.x * sx, r.y * sy, r.width * sx, r.height * sy);
    out += buf;
  }
  const std::string lineColour = colour(shared.colours[kClassStructureLine].text);
  // Later elements cover earlier ones, so thin marks lie over structure lines, and texts over
  // both.
  for (SheetPen pen : {SheetPen::Structure, SheetPen::Thin}) {
    std::snprintf(buf, sizeof buf,
                  "<g class=\"%s\" stroke=\"%s\" stroke-width=\"%.2f\" stroke-linecap=\"square\" fill=\"none\">\n",
                  pen == SheetPen::Structure ? "lines" : "marks", lineColour.c_str(),
                  pen == SheetPen::Structure ? lineWidth : 1.0);
    out += buf;
    for (const SheetLine& l : sheet.lines) {
      if (l.pen != pen) continue;
      std::snprintf(buf, sizeof buf, "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>\n",
                    l.x1 * sx, l.y1 * sy, l.x2 * sx, l.y2 * sy);
      out += buf;
    }
    if (pen == SheetPen::Thin) {
      // Circles are written inside the thin group to take over its stroke and empty fill. They are
      // ellipses because cell width and height scale separately.
      for (const SheetCircle& c : sheet.circles) {
        std::snprintf(buf, sizeof buf, "<ellipse cx=\"%.1f\" cy=\"%.1f\" rx=\"%.1f\" ry=\"%.1f\"/>\n",
                      (c.x + c.width / 2.0) * sx, (c.y + c.height / 2.0) * sy, c.width / 2.0 * sx,
                      c.height / 2.0 * sy);
        out += buf;
      }
    }
    out += "</g>\n";
  }
  // The font's body fills 80 % of the row, its baseline at 78 % from the row's top: the
  // proportions of the monospaced screen fonts, whose descent ends in the row's last fifth.
  out += "<g class=\"texts\" font-family=\"";
  // The face is appended directly because its length has no bound, while buf holds 256 bytes.
  // Conversion comes before escaping.
  appendEscaped(out, Cp1252ToUtf8(SvgFontFamily(font.face)));
  std::snprintf(buf, sizeof buf, "\" font-size=\"%.1f\"%s%s xml:space=\"preserve\">\n", cellHeight * 0.8,
                font.bold ? " font-weight=\"bold\"" : "", font.italic ? " font-style=\"italic\"" : "");
  out += buf;
  for (const SheetText& t : sheet.texts) {
    // The length counts the code page bytes before conversion, one per cell; UTF-8 bytes would
    // stretch accented text too far. With cells of 8 x 16, three characters get 24 pixels and a
    // baseline 12.5 below the row's top.
    std::snprintf(buf, sizeof buf,
                  "<text x=\"%d\" y=\"%.1f\" textLength=\"%d\" lengthAdjust=\"spacingAndGlyphs\" fill=\"%s\">",
                  t.column * cellWidth, t.row * cellHeight + cellHeight * 0.78,
                  int(t.text.size()) * cellWidth, colour(shared.colours[t.cls & 0x0F].text).c_str());
    out += buf;
    appendEscaped(out, Cp1252ToUtf8(t.text));
    out += "</text>\n";
  }
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace sg
