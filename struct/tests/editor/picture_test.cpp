// The exported picture: the marked refinements one below the other in one SVG document, read
// back by an XML parser (expat) and compared with the layout's boxes; the screen's font named
// in it.
#include <expat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "struct/editor/overview.h"
#include "struct/editor/printing.h"
#include "struct/tests/support/editor_fixture.h"
#include "struct/view/sheet.h"

namespace {

constexpr int kCellWidth = 8, kCellHeight = 16;

struct SvgLine {
  double x1, y1, x2, y2;
};
struct SvgText {
  double x, y, length;
  std::string text;
};

// What the parser reads from an SVG: its structure lines, texts, the texts' font attributes,
// and whether the document was well-formed XML.
struct ParsedSvg {
  bool wellFormed = false;
  std::string error;
  std::vector<SvgLine> lines;  // of the group "lines" (structure lines)
  std::vector<SvgText> texts;
  std::map<std::string, std::string> textFont;  // attributes of the group "texts"
  double width = 0, height = 0;
  // While parsing.
  std::string group;
  SvgText* openText = nullptr;
};

std::map<std::string, std::string> attributesOf(const XML_Char** a) {
  std::map<std::string, std::string> out;
  for (int i = 0; a[i]; i += 2) out[a[i]] = a[i + 1];
  return out;
}

double number(const std::map<std::string, std::string>& a, const char* key) {
  auto it = a.find(key);
  return it == a.end() ? NAN : std::stod(it->second);
}

void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** atts) {
  auto& p = *static_cast<ParsedSvg*>(data);
  const std::string n = name;
  auto a = attributesOf(atts);
  if (n == "svg") {
    p.width = number(a, "width");
    p.height = number(a, "height");
  } else if (n == "g") {
    p.group = a["class"];
    if (p.group == "texts") p.textFont = a;
  } else if (n == "line" && p.group == "lines") {
    p.lines.push_back({number(a, "x1"), number(a, "y1"), number(a, "x2"), number(a, "y2")});
  } else if (n == "text") {
    p.texts.push_back({number(a, "x"), number(a, "y"), number(a, "textLength"), ""});
    p.openText = &p.texts.back();
  }
}

void XMLCALL endElement(void* data, const XML_Char* name) {
  auto& p = *static_cast<ParsedSvg*>(data);
  if (std::string(name) == "text") p.openText = nullptr;
  if (std::string(name) == "g") p.group.clear();
}

void XMLCALL characters(void* data, const XML_Char* s, int len) {
  auto& p = *static_cast<ParsedSvg*>(data);
  if (p.openText) p.openText->text.append(s, size_t(len));
}

ParsedSvg Parse(const std::string& svg) {
  ParsedSvg p;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &p);
  XML_SetElementHandler(parser, startElement, endElement);
  XML_SetCharacterDataHandler(parser, characters);
  p.wellFormed = XML_Parse(parser, svg.data(), int(svg.size()), 1) == XML_STATUS_OK;
  if (!p.wellFormed)
    p.error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
              std::to_string(XML_GetCurrentLineNumber(parser));
  XML_ParserFree(parser);
  return p;
}

// True when one of the lines covers the segment (within half a pixel).
bool Covered(const std::vector<SvgLine>& lines, double x1, double y1, double x2, double y2) {
  constexpr double e = 0.5;
  for (const SvgLine& l : lines) {
    if (std::abs(x1 - x2) < e && std::abs(l.x1 - l.x2) < e && std::abs(l.x1 - x1) < e &&
        std::min(l.y1, l.y2) <= std::min(y1, y2) + e && std::max(l.y1, l.y2) >= std::max(y1, y2) - e)
      return true;
    if (std::abs(y1 - y2) < e && std::abs(l.y1 - l.y2) < e && std::abs(l.y1 - y1) < e &&
        std::min(l.x1, l.x2) <= std::min(x1, x2) + e && std::max(l.x1, l.x2) >= std::max(x1, x2) - e)
      return true;
  }
  return false;
}

// The text elements of a list laid out (not inside refinements), with their boxes.
void TextElements(StructElement* list, std::vector<StructElement*>& out) {
  for (StructElement* e = list; e; e = e->next.addr) {
    if (e->kind == kKindText) out.push_back(e);
    if (e->kind != kKindRefinement && e->kind != kKindComment && e->kind != kKindText)
      TextElements(e->child.addr, out);
  }
}

StructElement* ElementOf(const DocumentEditor& d, uint32_t entry) {
  return static_cast<StructElement*>(GET_NODE_ADDRESS(d.refinements.entries[entry].element));
}

std::string Svg(DocumentEditor& d, int width, std::vector<PictureBand>* bands) {
  Sheet sheet;
  EXPECT_TRUE(PictureSheet(d, width, sheet, bands));
  return SheetSvg(sheet, *d.view.shared, kCellWidth, kCellHeight, 1.5, ScreenFont(d));
}

}  // namespace

TEST_F(EditorTest, TheMarkedRefinementsStandOneBelowTheOtherWithTheLayoutsBoxes) {
  ASSERT_TRUE(OpenShape(R"x(A"int f(int a)"{I"a < 0"{V{T"return -a;"} T"return a;"} T"ende();"} A"void g(void)"{L"i < 10"{T"i++;"} T"w = 1 & 2;"} A"void h(void)"{T"nicht;"})x"));
  ASSERT_EQ(D().refinements.count, 4u);
  MarkAllRefinements(D(), false);
  D().refinements.entries[1].flags |= kEntryMarked;  // f
  D().refinements.entries[2].flags |= kEntryMarked;  // g
  std::vector<PictureBand> bands;
  const ParsedSvg svg = Parse(Svg(D(), 50, &bands));
  ASSERT_TRUE(svg.wellFormed) << svg.error;
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(bands[0].entry, 1u);
  EXPECT_EQ(bands[1].entry, 2u);
  EXPECT_EQ(bands[0].row, 1);  // below its title row
  EXPECT_EQ(bands[1].row, bands[0].row + bands[0].rows + 3);  // two rows apart, then its title
  EXPECT_DOUBLE_EQ(svg.height, (bands[1].row + bands[1].rows) * kCellHeight);
  EXPECT_DOUBLE_EQ(svg.width, 50 * kCellWidth);
  // The texts placed in their cells (a row of the box holds texts of several colour classes).
  std::vector<std::string> grid(size_t(svg.height / kCellHeight), std::string(50, ' '));
  for (const SvgText& t : svg.texts) {
    const size_t row = size_t(t.y / kCellHeight), column = size_t(std::lround(t.x / kCellWidth));
    ASSERT_LT(row, grid.size());
    ASSERT_LE(column + t.text.size(), 50u);
    grid[row].replace(column, t.text.size(), t.text);
  }
  // Every text element's box: its left line and its bottom line where the layout put them,
  // shifted down to its refinement's place in the picture; its text in the box's first row.
  for (const PictureBand& band : bands) {
    std::vector<StructElement*> elements;
    TextElements(ElementOf(D(), band.entry)->child.addr, elements);
    ASSERT_FALSE(elements.empty());
    for (const StructElement* e : elements) {
      const double left = (e->column + 0.5) * kCellWidth, right = (e->column + e->width - 0.5) * kCellWidth;
      const double top = (band.row + e->row + 0.5) * kCellHeight;
      const double bottom = (band.row + e->row + e->height - 0.5) * kCellHeight;
      const std::string text(e->text, e->textLength);
      EXPECT_TRUE(Covered(svg.lines, left, top, left, bottom)) << text << ": left line";
      EXPECT_TRUE(Covered(svg.lines, left, bottom, right, bottom)) << text << ": bottom line";
      const size_t row = size_t(band.row + e->row + 1);
      ASSERT_LT(row, grid.size());
      EXPECT_EQ(grid[row].substr(size_t(e->column + 1), text.size()), text) << "the first row of its box";
    }
  }
  // Each refinement's title row names it; the unmarked one is not in the picture.
  auto hasText = [&](const std::string& s) {
    return std::any_of(svg.texts.begin(), svg.texts.end(), [&](const SvgText& t) { return t.text == s; });
  };
  EXPECT_TRUE(hasText("int f(int a)"));
  EXPECT_FALSE(hasText("1"));  // the top level is not marked
  EXPECT_TRUE(hasText("void g(void)"));
  EXPECT_TRUE(hasText("2"));
  EXPECT_TRUE(hasText("3"));
  EXPECT_FALSE(hasText("nicht;"));
  EXPECT_FALSE(hasText("void h(void)"));
  // The marks stay as they were: the export only reads them.
  EXPECT_TRUE(D().refinements.entries[1].flags & kEntryMarked);
  EXPECT_FALSE(D().refinements.entries[3].flags & kEntryMarked);
  EXPECT_TRUE(Sound());  // the screen's layout again
}

// The top level's title row names the document: its title, else its file without the folder.
TEST_F(EditorTest, TheTopLevelsTitleRowNamesTheDocument) {
  ASSERT_TRUE(OpenShape(R"x(A"int f(void)"{T"eins;"})x"));
  struct Case {
    const char *title, *file, *shown;
  };
  const Case cases[] = {
      {"Hauptprogramm", "C:\\quellen\\haupt.c", "Hauptprogramm"},
      {"", "C:\\quellen\\haupt.c", "haupt.c"},
      {"", "haupt.c", "haupt.c"},
  };
  for (const Case& c : cases) {
    std::memset(hostLog.record.title, 0, sizeof hostLog.record.title);
    std::memset(hostLog.record.fileName, 0, sizeof hostLog.record.fileName);
    std::strncpy(hostLog.record.title, c.title, sizeof hostLog.record.title - 1);
    std::strncpy(hostLog.record.fileName, c.file, sizeof hostLog.record.fileName - 1);
    MarkAllRefinements(D(), false);
    D().refinements.entries[0].flags |= kEntryMarked;
    Sheet sheet;
    ASSERT_TRUE(PictureSheet(D(), 40, sheet));
    std::string row0;
    for (const SheetText& t : sheet.texts)
      if (t.row == 0) row0 += "[" + std::to_string(t.column) + ":" + t.text + "]";
    EXPECT_EQ(row0, "[2:1][6:" + std::string(c.shown) + "]") << c.file;
    ASSERT_EQ(sheet.circles.size(), 1u);
  }
}

TEST_F(EditorTest, WithoutMarksThePictureIsTheDisplayedRefinementAlone) {
  ASSERT_TRUE(OpenShape(R"x(A"int f(void)"{T"eins;"} A"int g(void)"{T"zwei;"})x"));
  MarkAllRefinements(D(), false);
  std::vector<PictureBand> bands;
  Sheet sheet, alone;
  const int screenWidth = V().totalWidth;
  ASSERT_GT(screenWidth, 0);
  ASSERT_TRUE(PictureSheet(D(), 60, sheet, &bands));
  ASSERT_TRUE(ListSheet(D(), ShownEntry(D()), screenWidth, alone));
  Redraw(D());
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].entry, ShownEntry(D()));
  EXPECT_EQ(bands[0].row, 0);  // no title row: the picture is the screen's
  EXPECT_EQ(sheet.columns, screenWidth);
  EXPECT_EQ(sheet.rows, alone.rows);
  EXPECT_EQ(sheet.lines.size(), alone.lines.size());
  EXPECT_EQ(sheet.texts.size(), alone.texts.size());
  EXPECT_TRUE(sheet.circles.empty());
}

TEST_F(EditorTest, TheSvgNamesTheScreensFontWithAGenericFallback) {
  ASSERT_TRUE(OpenShape(R"x(A"int f(void)"{T"eins;"})x"));
  struct Case {
    const char* face;
    uint16_t weight;
    uint8_t italic;
    const char* family;
    const char* weightAttribute;  // "" for none
    const char* styleAttribute;
  };
  const Case cases[] = {
      {"", 400, 0, "Courier New, monospace", "", ""},  // no document font: the default face
      {"Courier New", 400, 0, "Courier New, monospace", "", ""},
      {"Lucida Console", 700, 0, "Lucida Console, monospace", "bold", ""},
      {"Consolas", 400, 1, "Consolas, monospace", "", "italic"},
      {"3270 Narrow", 800, 1, "'3270 Narrow', monospace", "bold", "italic"},
      {"A&B <Mono>", 400, 0, "'A&B <Mono>', monospace", "", ""},
  };
  for (const Case& c : cases) {
    std::memset(hostLog.record.fontFace, 0, sizeof hostLog.record.fontFace);
    std::strncpy(hostLog.record.fontFace, c.face, sizeof hostLog.record.fontFace - 1);
    hostLog.record.fontWeight = c.weight;
    hostLog.record.fontItalic = c.italic;
    const ParsedSvg svg = Parse(Svg(D(), 40, nullptr));
    ASSERT_TRUE(svg.wellFormed) << c.face << ": " << svg.error;
    auto attribute = [&](const char* key) {
      auto it = svg.textFont.find(key);
      return it == svg.textFont.end() ? std::string() : it->second;
    };
    EXPECT_EQ(attribute("font-family"), c.family) << c.face;
    EXPECT_EQ(attribute("font-weight"), c.weightAttribute) << c.face;
    EXPECT_EQ(attribute("font-style"), c.styleAttribute) << c.face;
    // The size fits the cells: the body within a row, each text exactly as long as its cells,
    // its baseline inside its row.
    const double size = std::stod(attribute("font-size"));
    EXPECT_GT(size, kCellHeight / 2.0) << c.face;
    EXPECT_LE(size, kCellHeight) << c.face;
    ASSERT_FALSE(svg.texts.empty());
    for (const SvgText& t : svg.texts) {
      EXPECT_DOUBLE_EQ(t.length, double(t.text.size()) * kCellWidth) << t.text;
      const double inRow = std::fmod(t.y, kCellHeight);
      EXPECT_GT(inRow, size * 0.6) << t.text;  // room for the ascent above the baseline
    }
  }
}
