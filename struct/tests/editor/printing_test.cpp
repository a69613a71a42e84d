// Printing structograms: cutting refinements into pages, the page geometry of the sheet, the
// sheets of a document's pages and the SVG of a sheet.
#include "struct/tests/support/editor_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "struct/editor/overview.h"
#include "struct/editor/printing.h"
#include "struct/view/picture.h"
#include "struct/view/sheet.h"

namespace {

// One slice of a refinement or of the index with its page's number beside it, so that a whole
// pagination compares as one flat list. The content is a refinement's index, or kIndexGap or
// kIndexLines on an index page.
struct Slice {
  int page, pageRow, firstRow, rows, content, cut;
  bool operator==(const Slice&) const = default;
};

// GoogleTest finds this operator through the argument's namespace and prints differing slices with
// it; without it a failed comparison would show bare bytes.
std::ostream& operator<<(std::ostream& o, const Slice& s) {
  return o << "{page " << s.page << " row " << s.pageRow << " first " << s.firstRow << " rows "
           << s.rows << " of " << s.content << " cut " << s.cut << "}";
}

// Keeps the order of the pages and of the slices within each, so comparing the result checks the
// order too. A page without slices leaves no trace in it; tests that care count the pages
// themselves.
std::vector<Slice> Flat(const std::vector<PrintPage>& pages) {
  std::vector<Slice> out;
  for (const PrintPage& p : pages)
    for (const PageSlice& s : p.slices)
      out.push_back({p.number, s.pageRow, s.firstRow, s.rows, s.content, s.cut});
  return out;
}

// Works on bare heights and marks, without a document. The heights and marks run in parallel, one
// entry per refinement, and the starts come back in the same order: the first page of each
// refinement, 0 for one that is not printed.
TEST(PrintPages, RefinementsAreCutIntoPages) {
  struct Case {
    const char* name;
    Pagination p;
    std::vector<uint16_t> heights;
    std::vector<uint8_t> marked;
    std::vector<Slice> slices;
    std::vector<uint16_t> starts;
  };
  // The numbers follow from the title row above each refinement. In the first case row 0 is the
  // title and rows 1 to 30 the first refinement; two rows of distance and a title row follow, so
  // the second begins at 1 + 30 + 2 + 1 = 34. A page of 100 rows thus holds 99 rows of one
  // refinement: 150 rows split into 99 and 51. With 86 rows 13 are left and the page goes on; with
  // 87 only 12 are left and a new page begins, although the next refinement's 5 rows would fit.
  const Case cases[] = {
      {"two on one page, the second after the distance and its title row",
       {100, 2, false, false}, {30, 20}, {1, 1},
       {{1, 1, 0, 30, 0, 0}, {1, 34, 0, 20, 1, 0}}, {1, 1}},
      {"taller than a page: cut at the bottom, continued at the top",
       {100, 2, false, false}, {150}, {1},
       {{1, 1, 0, 99, 0, kCutBottom}, {2, 1, 99, 51, 0, kCutTop}}, {1}},
      {"one page each", {100, 2, true, false}, {30, 20}, {1, 1},
       {{1, 1, 0, 30, 0, 0}, {2, 1, 0, 20, 1, 0}}, {1, 2}},
      {"exactly filling a page", {100, 2, false, false}, {99, 5}, {1, 1},
       {{1, 1, 0, 99, 0, 0}, {2, 1, 0, 5, 1, 0}}, {1, 2}},
      {"a cut at the last row", {100, 2, false, false}, {100}, {1},
       {{1, 1, 0, 99, 0, kCutBottom}, {2, 1, 99, 1, 0, kCutTop}}, {1}},
      {"thirteen rows left keep the page open", {100, 2, false, false}, {86, 5}, {1, 1},
       {{1, 1, 0, 86, 0, 0}, {1, 90, 0, 5, 1, 0}}, {1, 1}},
      {"twelve rows left close it", {100, 2, false, false}, {87, 5}, {1, 1},
       {{1, 1, 0, 87, 0, 0}, {2, 1, 0, 5, 1, 0}}, {1, 2}},
      {"unmarked refinements are not printed", {100, 2, false, false}, {10, 20, 30}, {0, 1, 0},
       {{1, 1, 0, 20, 1, 0}}, {0, 1, 0}},
      {"nothing marked: no pages", {100, 2, false, false}, {10}, {0}, {}, {0}},
      {"index page before the structograms", {40, 2, false, true}, {10, 5}, {1, 0},
       {{1, 0, -1, 3, kIndexGap, 0}, {1, 3, 0, 2, kIndexLines, 0}, {2, 1, 0, 10, 0, 0}}, {2, 0}},
  };
  for (const Case& c : cases) {
    std::vector<PrintPage> pages;
    std::vector<uint16_t> starts;
    ASSERT_TRUE(MakePages(c.p, c.heights, c.marked, pages, starts)) << c.name;
    EXPECT_EQ(Flat(pages), c.slices) << c.name;
    EXPECT_EQ(starts, c.starts) << c.name;
    for (const PrintPage& page : pages)
      for (const PageSlice& s : page.slices) {
        // Holds for every case whatever its expected slices. Only the place on the page is
        // bounded: the first row may be -1, as in the gap above the index lines.
        EXPECT_GE(s.pageRow, 0) << c.name;
        EXPECT_LE(s.pageRow + s.rows, c.p.pageRows) << c.name << ": beyond the page";
      }
  }
}

// The index lists all 80 refinements although only the last is marked. The gap takes 3 of the
// first page's 40 rows, so the lines split into 37, 40 and 3, and the structogram begins on page
// 4.
TEST(PrintPages, IndexLinesContinueOnFurtherIndexPages) {
  std::vector<uint16_t> heights(80, 3);
  std::vector<uint8_t> marked(80, 0);
  marked[79] = 1;
  std::vector<PrintPage> pages;
  std::vector<uint16_t> starts;
  ASSERT_TRUE(MakePages({40, 2, false, true}, heights, marked, pages, starts));
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(Flat(pages), (std::vector<Slice>{{1, 0, -1, 3, kIndexGap, 0},
                                             {1, 3, 0, 37, kIndexLines, 0},
                                             {2, 0, 37, 40, kIndexLines, 0},
                                             {3, 0, 77, 3, kIndexLines, 0},
                                             {4, 1, 0, 3, 79, 0}}));
  // Pages are counted from 1 but stored from 0: this is page 3, the last one of the index.
  EXPECT_EQ(pages[2].kind, PageKind::Index);
  EXPECT_EQ(pages[3].kind, PageKind::Structogram);
  EXPECT_EQ(starts[79], 4);
}

TEST(PrintPages, APageWithoutRoomForARowIsRefused) {
  std::vector<PrintPage> pages;
  std::vector<uint16_t> starts;
  const std::vector<uint16_t> heights{5};
  const std::vector<uint8_t> marked{1};
  // One row would go to the title and leave none for the refinement; with no rows at all the index
  // cannot be placed either. Both calls must fail and leave the list of pages empty.
  EXPECT_FALSE(MakePages({1, 2, false, false}, heights, marked, pages, starts));
  EXPECT_FALSE(MakePages({0, 2, false, true}, heights, marked, pages, starts));
  EXPECT_TRUE(pages.empty());
  // Two rows: the title row and one row of the refinement per page.
  ASSERT_TRUE(MakePages({2, 1, false, false}, heights, marked, pages, starts));
  // The refinement is 5 rows high and each page takes a single row of it, hence five pages.
  EXPECT_EQ(pages.size(), 5u);
}

TEST(PrintGeometry, TheTextAreaOfTheSheet) {
  // A 300 dpi printer whose printable part is 197 x 284 mm (2329 x 3358 pixels).
  const DeviceMetrics printer{2329, 3358, 197, 284};
  struct Case {
    const char* name;
    int left, right, top, bottom, smallestLeft, smallestTop;
    bool printing;
    PageGeometry want;
  };
  // The sheet is larger than the printable part: 210 mm at 2329 / 197 pixels per mm give 2483
  // pixels, 297 mm at 3358 / 284 give 3512. Cell sizes are in thousandths of a pixel, rounded
  // down: 2483 pixels over 110 columns are 22572. When printing, the smallest margin is taken off
  // the chosen one, so left is 20 - 6 = 14 mm or 166 pixels; the 170 mm between the margins are
  // 2010 pixels, which puts right at 2176 and makes a cell 2010 / 110, or 18272.
  const Case cases[] = {
      {"no margins, page view", 0, 0, 0, 0, 0, 0, false,
       {2483, 3512, 0, 0, 2483, 3512, 22572, 35120, true}},
      {"margins of 20 mm, printing on a printer with 6 mm smallest margins", 20, 20, 20, 20, 6,
       6, true, {2483, 3512, 166, 166, 2176, 3205, 18272, 30390, true}},
  };
  for (const Case& c : cases) {
    PrintSettings s;
    s.leftMargin = c.left;
    s.rightMargin = c.right;
    s.topMargin = c.top;
    s.bottomMargin = c.bottom;
    PageGeometry g = ComputeGeometry(printer, s, c.smallestLeft, c.smallestTop, c.printing);
    EXPECT_EQ(g.sheetWidth, c.want.sheetWidth) << c.name;
    EXPECT_EQ(g.sheetHeight, c.want.sheetHeight) << c.name;
    EXPECT_EQ(g.left, c.want.left) << c.name;
    EXPECT_EQ(g.top, c.want.top) << c.name;
    EXPECT_EQ(g.right, c.want.right) << c.name;
    EXPECT_EQ(g.bottom, c.want.bottom) << c.name;
    EXPECT_EQ(g.cellWidth, c.want.cellWidth) << c.name;
    EXPECT_EQ(g.cellHeight, c.want.cellHeight) << c.name;
    EXPECT_EQ(g.ok, c.want.ok) << c.name;
  }
  // Margins that leave no room for a cell.
  PrintSettings wide;
  wide.leftMargin = 100;
  wide.rightMargin = 100;
  // The 10 mm are about 118 pixels, less than a quarter of a pixel for a column.
  wide.width = 500;  // 10 mm for 500 columns
  EXPECT_FALSE(ComputeGeometry(printer, wide, 0, 0, false).ok);
  PrintSettings tall;
  tall.topMargin = 100;
  tall.bottomMargin = 100;
  tall.height = 500;
  EXPECT_TRUE(ComputeGeometry(printer, tall, 0, 0, false).ok);  // 97 mm for 500 rows
  // Together 300 mm, more than the sheet's 297 mm, so the text area would have a negative height.
  tall.topMargin = tall.bottomMargin = 150;
  EXPECT_FALSE(ComputeGeometry(printer, tall, 0, 0, false).ok);
  // A device that reports no size must give a geometry that is not ok; there is no resolution to
  // compute from.
  EXPECT_FALSE(ComputeGeometry({0, 0, 0, 0}, PrintSettings{}, 0, 0, true).ok);
}

// The characters of the sheet's texts placed in a grid of its cells.
std::vector<std::string> TextGrid(const Sheet& s) {
  std::vector<std::string> rows(size_t(s.rows), std::string(size_t(s.columns), ' '));
  // Characters below the last row or past the right edge are dropped, so a text that runs over the
  // page does not show up here; Inside is the check for that. Where texts overlap, the later one
  // wins.
  for (const SheetText& t : s.texts)
    for (size_t i = 0; i < t.text.size(); ++i)
      if (t.row >= 0 && t.row < s.rows && t.column + int(i) < s.columns)
        rows[size_t(t.row)][size_t(t.column) + i] = t.text[i];
  return rows;
}

// Lines are measured in kMilli units per cell and may lie exactly on the right or bottom edge.
// Texts are measured in whole cells: one may end at the last column, but its row must be below the
// row count.
bool Inside(const Sheet& s, int columns, int rows) {
  for (const SheetLine& l : s.lines)
    for (int x : {l.x1, l.x2})
      if (x < 0 || x > columns * kMilli) return false;
  for (const SheetLine& l : s.lines)
    for (int y : {l.y1, l.y2})
      if (y < 0 || y > rows * kMilli) return false;
  for (const SheetText& t : s.texts)
    if (t.column < 0 || t.column + int(t.text.size()) > columns || t.row < 0 || t.row >= rows)
      return false;
  return true;
}

}  // namespace

TEST_F(EditorTest, PrintedPagesShowTheMarkedRefinementsWithTheirNumbersAndPages) {
  ASSERT_TRUE(OpenShape(R"x(A"int main(void)"{T"start();" A"rechnen"{T"x = 1;" T"y = 2;"} T"ende();"} A"void g(void)"{T"w;"})x"));
  RefinementTable& t = D().refinements;
  ASSERT_EQ(t.count, 4);
  MarkAllRefinements(D(), true);
  // The complement is an int, so it is cast back to the width of the flags. Entry 3 is g because
  // the table holds the top level first, then main, rechnen and g.
  t.entries[3].flags &= uint8_t(~kEntryMarked);  // g is not printed
  PrintRun run;
  run.settings.width = 60;
  run.settings.height = 40;
  run.documentTitle = "Beispiel";
  // Needs the marks and settings in place, since it lays out the marked refinements and sets their
  // start pages. The PageSheet calls below draw from this run until EndPrintRun.
  ASSERT_TRUE(PreparePrintRun(D(), run));
  // The index page, then one page of structograms.
  ASSERT_EQ(run.pages.size(), 2u);
  EXPECT_EQ(t.entries[0].startPage, 2);
  EXPECT_EQ(t.entries[1].startPage, 2);
  EXPECT_EQ(t.entries[3].startPage, 0);
  // The index lines begin at row 3, below the gap, one row for each entry: the top level in row 3,
  // main in 4, rechnen in 5 and g in 6.
  std::vector<std::string> index = TextGrid(PageSheet(D(), run, 0, false));
  // Five characters of number and blanks and the first seven of the title; the comparison cuts the
  // title here, not the index.
  EXPECT_EQ(index[3].substr(0, 12), "#1   Beispie");
  EXPECT_NE(index[4].find("#2   int main(void)"), std::string::npos);
  EXPECT_EQ(index[4].substr(56, 3), "  2");  // its page at column PrintWidth - 4
  EXPECT_EQ(index[6].substr(56), "    ");  // g: not printed, no page
  Sheet page = PageSheet(D(), run, 1, false);
  EXPECT_TRUE(Inside(page, 60, 40));
  std::vector<std::string> rows = TextGrid(page);
  // The title row has the refinement's number at column 2 and its title at column 6.
  EXPECT_EQ(rows[0].substr(0, 16), "  1   Beispiel  ");
  std::string all;
  for (const std::string& r : rows) all += r + "\n";
  EXPECT_NE(all.find("int main(void)"), std::string::npos);
  EXPECT_NE(all.find("start();"), std::string::npos);
  // A refinement's number is its index in the table plus one: rechnen is entry 2, so it shows as
  // 3, with its page in parentheses.
  EXPECT_NE(all.find("3(2)"), std::string::npos) << all;  // the refinement inside, on page 2
  EXPECT_EQ(all.find("w;"), std::string::npos);
  // Ends the print layout: the marks are cleared and the document must be sound for the screen
  // again.
  EndPrintRun(D());
  EXPECT_EQ(t.entries[0].flags & kEntryMarked, 0);
  EXPECT_TRUE(Sound());
}

TEST_F(EditorTest, AContinuedRefinementIsCutWithZigzagsAndNeverLeavesThePage) {
  std::string body;
  // Sixty statements are far more than the 39 rows a page has below its title row, so there is at
  // least one middle page, cut at both ends. Plain statements bring no slanted lines of their own,
  // which leaves the zigzags as the only ones to count.
  for (int i = 0; i < 60; ++i) body += "T\"schritt_" + std::to_string(i) + "();\" ";
  ASSERT_TRUE(OpenShape("A\"void lang(void)\"{" + body + "}"));
  MarkAllRefinements(D(), false);
  D().refinements.entries[1].flags |= kEntryMarked;
  PrintRun run;
  run.settings.width = 40;
  run.settings.height = 40;
  run.indexPages = false;
  ASSERT_TRUE(PreparePrintRun(D(), run));
  ASSERT_GE(run.pages.size(), 3u);
  for (size_t i = 0; i < run.pages.size(); ++i) {
    Sheet s = PageSheet(D(), run, i, false);
    EXPECT_TRUE(Inside(s, 40, 40)) << "page " << i + 1;
    // A zigzag: lines that are neither horizontal nor vertical, spanning the width.
    int slanted = 0;
    for (const SheetLine& l : s.lines)
      if (l.pen == SheetPen::Structure && l.x1 != l.x2 && l.y1 != l.y2) ++slanted;
    const bool first = i == 0, last = i + 1 == run.pages.size();
    // At 40 columns one zigzag consists of 10 lines. The first page has one at the bottom, the
    // last one at the top, and those between have both.
    EXPECT_EQ(slanted, (first || last) ? 10 : 20) << "page " << i + 1;
  }
  // Every text of the refinement is printed exactly once over the pages.
  std::string all;
  for (size_t i = 0; i < run.pages.size(); ++i)
    for (const SheetText& t : PageSheet(D(), run, i, false).texts) all += t.text + "\n";
  for (int i = 0; i < 60; ++i) {
    std::string text = "schritt_" + std::to_string(i) + "();";
    // The line feed ends the text, and the prefix and parentheses keep schritt_1 from matching
    // inside schritt_11. The second search starts one character further on, so it finds only a
    // repetition.
    size_t at = all.find(text + "\n");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(all.find(text + "\n", at + 1), std::string::npos) << text;
  }
  EndPrintRun(D());
}

// A text far below the window was never drawn, so it had no colours; the sheet colours it as
// the screen would.
TEST_F(EditorTest, TheSheetColoursTextsTheScreenNeverDrew) {
  std::string shape = R"x(A"int f(int a)"{)x";
  for (int i = 0; i < 300; ++i) shape += "T\"a = " + std::to_string(i) + ";\" ";
  shape += R"x(T"return a;"})x";
  ASSERT_TRUE(OpenShape(shape));
  Sheet sheet;
  ASSERT_TRUE(ListSheet(D(), 1, 50, sheet));
  bool keyword = false;
  // The sheet splits a line into texts by colour class, so the keyword stands apart from the rest
  // of its statement. If no such text exists, the flag stays false and the test fails as well.
  for (const SheetText& t : sheet.texts)
    if (t.text == "return") keyword = t.cls == kClassKeyword;
  EXPECT_TRUE(keyword);
}

TEST_F(EditorTest, TheSheetOfARefinementShowsTheScreensTextsAndAValidSvg) {
  ASSERT_TRUE(OpenShape(R"x(A"int f(int a)"{I"a < 0 && b > 1"{V{T"return -a;"} T"return a;"} L"i < 10"{T"i++;"}})x"));
  Sheet sheet;
  ASSERT_TRUE(ListSheet(D(), 1, 50, sheet));
  // The same texts at the same cells as the text picture of the same layout.
  View v;
  // A view of its own, sharing only the common settings, so that rendering the text picture does
  // not use the screen's view.
  v.shared = &app.view;
  std::string picture;
  StructElement* a = static_cast<StructElement*>(GET_NODE_ADDRESS(D().refinements.entries[1].element));
  RenderOptions options;
  options.width = 50;
  options.views = false;
  options.ascii = true;
  ASSERT_GE(RenderList(v, a->child.addr, options, picture), kLayoutAgain);
  FreeGrids(v);
  std::vector<std::string> texts = TextGrid(sheet);
  size_t row = 0, start = 0;
  for (size_t end; (end = picture.find('\n', start)) != std::string::npos; start = end + 1, ++row) {
    std::string line = picture.substr(start, end - start);
    ASSERT_LT(row, texts.size());
    for (size_t c = 0; c < line.size(); ++c) {
      char p = line[c];
      // These characters can be frame parts, which the sheet draws as lines and not as text. Signs
      // inside texts, such as the ones of i++, are skipped with them. The comparison runs one way:
      // every other character of the picture must be in the sheet.
      if (p == '+' || p == '-' || p == '|' || p == ' ' || p == '#') continue;
      EXPECT_EQ(texts[row][c], p) << "row " << row << " column " << c;
    }
  }
  std::string svg = SheetSvg(sheet, app.view, 8, 16, 1.5);
  // Searching backwards from position 0 can match only at the very start, so nothing may stand
  // before the XML declaration.
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("a &lt; 0 &amp;&amp; b &gt; 1"), std::string::npos);
  EXPECT_EQ(svg.find("a < 0"), std::string::npos);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

TEST_F(EditorTest, PrintSettingsAreReadWithinTheirLimits) {
  struct Case {
    std::map<std::string, std::string> keys;
    int width, height, distance, lineWidth, left, top, right;
  };
  // Values out of range are treated in two ways. Width, height and margins are moved to the
  // nearest limit: 30 columns become 40, 900 rows 500, a top margin of 150 becomes 100, a left one
  // of 2 the smallest, 6. Distance and line width fall back to their default instead: 0 and 31
  // both give 2, while 10 and 30 are accepted.
  const Case cases[] = {
      {{}, 110, 100, 2, 2, 6, 4, 0},  // defaults: the printer's smallest margins
      {{{"PrintWidth", "30"}, {"PrintHeight", "900"}}, 40, 500, 2, 2, 6, 4, 0},
      {{{"PrintDistance", "0"}, {"PrintLineWidth", "31"}}, 110, 100, 2, 2, 6, 4, 0},
      {{{"PrintDistance", "10"}, {"PrintLineWidth", "30"}}, 110, 100, 10, 30, 6, 4, 0},
      {{{"LeftMargin", "2"}, {"TopMargin", "150"}, {"RightMargin", "-3"}}, 110, 100, 2, 2, 6, 100, 0},
      {{{"LeftMargin", "25"}, {"RightMargin", "20"}}, 110, 100, 2, 2, 25, 4, 20},
  };
  for (const Case& c : cases) {
    // Replaces the whole map, so no key of the case before remains set.
    hostLog.settings = c.keys;
    PrintSettings s = ReadPrintSettings(app.host, 6, 4);
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    EXPECT_EQ(s.distance, c.distance);
    EXPECT_EQ(s.lineWidth, c.lineWidth);
    EXPECT_EQ(s.leftMargin, c.left);
    EXPECT_EQ(s.topMargin, c.top);
    EXPECT_EQ(s.rightMargin, c.right);
  }
}

TEST_F(EditorTest, LineNumbersArePrintedWhenChosen) {
  ASSERT_TRUE(OpenSource("int f(int a)\n{\n    a = a + 1;\n    return a;\n}\n"));
  for (bool numbers : {false, true}) {
    // Marked anew in each round, because EndPrintRun clears the marks.
    MarkAllRefinements(D(), true);
    PrintRun run;
    run.settings.width = 60;
    run.settings.height = 40;
    run.settings.lineNumbers = numbers;
    run.indexPages = false;
    ASSERT_TRUE(PreparePrintRun(D(), run));
    std::string all;
    for (size_t i = 0; i < run.pages.size(); ++i)
      for (const SheetText& t : PageSheet(D(), run, i, false).texts) all += "[" + t.text + "]";
    // Line 3 holds "a = a + 1;": its number stands alone at the element.
    EXPECT_EQ(all.find("[3]") != std::string::npos, numbers) << all;
    EndPrintRun(D());
  }
}

// A refinement wider than the page: the print layout takes its deepest structures out into
// refinements of their own (as the screen's does), every page stays inside the print width
// and every text of the document is printed.
TEST_F(EditorTest, ARefinementWiderThanThePageIsRefinedAndStaysOnThePage) {
  // Builds 14 branches nested in each other's first part. The closing part of each new level goes
  // in front of the ones before it, so the innermost closes first: c0 holds c1 and so on down to
  // "in;", and s13 to s0 follow on the way out.
  std::string shape = R"x(A"void tief(void)"{)x", end;
  for (int i = 0; i < 14; ++i) {
    shape += "I\"c" + std::to_string(i) + "\"{V{";
    end = "} T\"s" + std::to_string(i) + ";\"}" + end;
  }
  shape += R"x(T"in;")x" + end + "}";
  ASSERT_TRUE(OpenShape(shape));
  MarkAllRefinements(D(), true);
  const uint32_t before = D().refinements.count;
  PrintRun run;
  run.settings.width = 40;
  run.settings.height = 60;
  run.indexPages = false;
  ASSERT_TRUE(PreparePrintRun(D(), run));
  EXPECT_GT(D().refinements.count, before);  // the deep structures became refinements
  std::string all;
  for (size_t i = 0; i < run.pages.size(); ++i) {
    Sheet s = PageSheet(D(), run, i, false);
    EXPECT_TRUE(Inside(s, 40, 60)) << "page " << i + 1;
    for (const SheetText& t : s.texts) all += "[" + t.text + "]";
  }
  // The brackets require each text to be whole and keep s1 from being found in s11; a condition or
  // statement cut off at the page's edge would be missed here.
  for (int i = 0; i < 14; ++i) {
    EXPECT_NE(all.find("[s" + std::to_string(i) + ";]"), std::string::npos) << i << all;
    EXPECT_NE(all.find("[c" + std::to_string(i) + "]"), std::string::npos) << i << all;
  }
  EXPECT_NE(all.find("[in;]"), std::string::npos) << all;
  EndPrintRun(D());
  EXPECT_TRUE(Sound());
}
