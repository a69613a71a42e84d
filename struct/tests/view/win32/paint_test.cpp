// Painting under Windows: a laid-out structogram is painted from the glyph sheet into a memory
// device context, and cells' pixels are checked for their glyphs and colours. The picture is
// written as struct_paint.png into the test results of the build tree, for a person to look at.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "struct/view/picture.h"
#include "struct/view/raster.h"
#include "struct/tests/support/view_fixture.h"
#include "struct/view/win32/paint.h"

namespace {

constexpr int kW = 8, kH = 16;

// A PNG of 32-bit pixels (0x00RRGGBB), compressed with stored deflate blocks only.
uint32_t Crc(const uint8_t* p, size_t n, uint32_t c = 0xFFFFFFFFu) {
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return c;
}
void Be32(std::vector<uint8_t>& o, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) o.push_back(static_cast<uint8_t>(v >> s));
}
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Be32(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Be32(out, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}
bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height) {
  std::vector<uint8_t> raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < width; ++x) {
      uint32_t p = pixels[static_cast<size_t>(y) * width + x];
      raw.push_back(static_cast<uint8_t>(p >> 16));
      raw.push_back(static_cast<uint8_t>(p >> 8));
      raw.push_back(static_cast<uint8_t>(p));
    }
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  for (size_t at = 0; at < raw.size() || at == 0;) {
    size_t n = std::min<size_t>(65535, raw.size() - at);
    bool last = at + n >= raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
    at += n;
    if (last) break;
  }
  Be32(z, (b << 16) | a);
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  Be32(ihdr, static_cast<uint32_t>(width));
  Be32(ihdr, static_cast<uint32_t>(height));
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  Chunk(out, "IHDR", ihdr);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  return std::fclose(f) == 0 && ok;
}

uint32_t Colour(uint32_t rgb) {  // 0x00BBGGRR to the DIB's 0x00RRGGBB
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

class PaintTest : public ViewTest {
 public:
  void SetUp() override {
    ViewTest::SetUp();
    LOGFONTA lf{};
    lf.lfHeight = kH;
    lf.lfWidth = kW;
    lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    lstrcpyA(lf.lfFaceName, "Courier New");
    sheet = BuildGlyphSheet(kW, kH, lf);
    ASSERT_NE(sheet, nullptr);
    view.glyphSheet = sheet;
  }
  void TearDown() override {
    view.glyphSheet = nullptr;
    if (dib) DeleteObject(dib);
    if (dc) DeleteDC(dc);
    if (sheet) DeleteObject(sheet);
    ViewTest::TearDown();
  }

  // Lays the tree out for a window of columns x rows, rasterises and paints it all.
  void Paint(int columns, int rows) {
    ASSERT_TRUE(SetWindowSize(view, columns * kW, rows * kH, kW, kH));
    ASSERT_GE(LayoutDisplayed(view, nullptr), kLayoutAgain);
    ClearModelGrids(view);
    RasteriseArea(view, view.scrollColumn, view.scrollRow, view.gridWidth, view.gridHeight);
    width = view.gridWidth * kW;
    height = view.gridHeight * kH;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    void* bits = nullptr;
    dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    pixels = static_cast<uint32_t*>(bits);
    SelectObject(dc, dib);
    RECT all{0, 0, width, height};
    PaintCells(view, dc, all);
    GdiFlush();
  }

  uint32_t Pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF; }
  // Pixel (x, y) inside grid cell (c, r) of the structogram.
  uint32_t Px(int c, int r, int x, int y) const {
    return Pixel((c - view.scrollColumn) * kW + x, (r - view.scrollRow) * kH + y);
  }
  int Count(int c, int r, uint32_t rgb) const {
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) n += Px(c, r, x, y) == Colour(rgb);
    return n;
  }

  HBITMAP sheet = nullptr;
  HDC dc = nullptr;
  HBITMAP dib = nullptr;
  uint32_t* pixels = nullptr;
  int width = 0, height = 0;
};

TEST_F(PaintTest, CellsShowTheirGlyphsInTheirColours) {
  Build("F\"int main(void)\"{A\"Eingabe lesen\"{T\"x;\"} "
        "I\"if (n > 0)\"{V{T\"n--;\\nputs(\\\"ja\\\");\"} K\"Kommentar\"} U\"while (n);\"{T\"n++;\"}} "
        "T\"return 0;\"");
  StructElement* text = At("0.1.0.0");
  text->classes = static_cast<uint8_t*>(XMALLOC(text->textLength));
  ASSERT_NE(text->classes, nullptr);
  for (int i = 5; i < text->textLength; ++i) text->classes[i] = kClassString;
  shared.settings.lineNumbers = true;
  At("1")->sourceLine = 42;
  SetLink(view.marked, At("1"));  // the marked source line
  view.markedLine = 42;
  Paint(60, 30);  // compact: centred in the window

  const char* dir = VIEW_PICTURE_DIR;
  CreateDirectoryA(dir, nullptr);
  EXPECT_TRUE(WritePng(std::string(dir) + "/struct_paint.png", pixels, width, height));

  const uint32_t line = kDefaultColours[kClassStructureLine].text;
  // Outside the structogram: light grey everywhere.
  EXPECT_EQ(Count(-1, -1, Rgb(192, 192, 192)), kW * kH);
  // The outer frame's left side is a two-pixel bar; inner lines are one pixel through the
  // centre.
  EXPECT_EQ(Px(0, 5, 0, 3), Colour(line));
  EXPECT_EQ(Px(0, 5, 1, 3), Colour(line));
  EXPECT_EQ(Px(0, 5, 2, 3), Colour(kWhite));
  EXPECT_EQ(Px(2, 3, kW / 2, 1), Colour(line));     // the body's left side, inside the block
  EXPECT_EQ(Px(2, 3, kW / 2 - 1, 1), Colour(kWhite));
  // A text character: black pixels on white, nothing else.
  const CellRect area = TextArea(At("0"));
  int black = Count(area.column, area.row, kBlack), white = Count(area.column, area.row, kWhite);
  EXPECT_GT(black, 0);
  EXPECT_EQ(black + white, kW * kH);
  // The string's class: blue glyph pixels on yellow.
  const CellRect textArea = TextArea(text);
  EXPECT_GT(Count(textArea.column + 6, textArea.row + 1, Rgb(0, 0, 255)), 0);
  EXPECT_GT(Count(textArea.column + 6, textArea.row + 1, Rgb(255, 255, 0)), 0);
  // The line-feed mark after the first row's last character.
  EXPECT_GT(Count(textArea.column + 4, textArea.row, kBlack), 3);
  // The refinement bar: a quarter of its pixels black, a line on top.
  const StructElement* refinement = At("0.0");
  int barBlack = Count(refinement->column + 3, refinement->row + 1, kBlack);
  EXPECT_GE(barBlack, kW * kH / 4);
  EXPECT_LT(barBlack, kW * kH / 2);
  EXPECT_EQ(Px(refinement->column + 3, refinement->row + 1, 1, 0), Colour(kBlack));
  // The comment bar in the comment's colour.
  const StructElement* comment = At("0.1.0")->next.addr;
  EXPECT_GT(Count(comment->column + 3, comment->row + 1, Rgb(0, 100, 0)), kW);
  // The label "then" in the keyword colour, the line number as well.
  const StructElement* left = At("0.1.0.0");
  EXPECT_GT(Count(left->column + (left->width - 4) / 2, left->row, Rgb(255, 0, 0)), 0);
  const StructElement* last = At("1");
  EXPECT_GT(Count(last->column + 1, last->row, Rgb(255, 0, 0)), 0);
  // The marked line: its characters and the blanks behind them on cyan, over the area's width.
  const CellRect marked = TextArea(last);
  EXPECT_GT(Count(marked.column, marked.row, Rgb(0, 255, 255)), 0);
  EXPECT_EQ(Count(marked.column + marked.width - 1, marked.row, Rgb(0, 255, 255)), kW * kH);
  EXPECT_EQ(Count(marked.column + marked.width, marked.row, Rgb(0, 255, 255)), 0);
}

TEST_F(PaintTest, RepaintsOnlyTheRectangleAsked) {
  Build("T\"abc\"");
  Paint(20, 5);
  // Paint a marked line colour over one cell's model and shown grids, then repaint only it.
  const CellRect a = TextArea(At("0"));
  const int gc = a.column - view.scrollColumn, gr = a.row - view.scrollRow;
  GridAt(view, kGridShownClasses, gc, gr) = kClassMarkedLine;
  GridAt(view, kGridShownClasses, gc + 2, gr) = kClassMarkedLine;
  RECT one{gc * kW, gr * kH, gc * kW + 1, gr * kH + 1};
  PaintCells(view, dc, one);
  GdiFlush();
  EXPECT_GT(Count(a.column, a.row, Rgb(0, 255, 255)), 0);
  EXPECT_EQ(Count(a.column + 2, a.row, Rgb(0, 255, 255)), 0);  // not repainted yet
}

TEST_F(PaintTest, NothingIsPaintedWithoutSheetOrGrids) {
  Build("T\"abc\"");
  Paint(20, 5);
  RECT all{0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  view.glyphSheet = nullptr;
  PaintCells(view, dc, all);
  view.glyphSheet = sheet;
  FreeGrids(view);
  PaintCells(view, dc, all);
  GdiFlush();
  EXPECT_EQ(Pixel(width / 2, height / 2), 0u);
}

}  // namespace
