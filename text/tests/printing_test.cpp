// Tests of printing a text: pages, page geometry (margins, the printer's limits, pages too
// small), the settings' reading rules, the margin check, the rows of a page with their fonts,
// and the layout at the print width for the run.
#include "text/editor/printing.h"

#include <string>

#include "text/tests/editor_fixture.h"

namespace {

TEST(TextPages, PagesStartEveryHeightRows) {
  struct Case {
    int32_t rows;
    int height;
    std::vector<int32_t> firsts;
  } cases[] = {
      {250, 100, {0, 100, 200}},  // the last page partly filled
      {200, 100, {0, 100}},       // exactly filling two pages: no empty third
      {100, 100, {0}},
      {1, 100, {0}},
      {0, 100, {}},               // no rows, no pages
      {12, 3, {0, 5, 10}},        // a height below 5 is raised to 5
  };
  for (const Case& c : cases) {
    const std::vector<te::PrintPage> pages = te::MakePages(c.rows, c.height);
    ASSERT_EQ(pages.size(), c.firsts.size()) << c.rows << "/" << c.height;
    for (size_t i = 0; i < pages.size(); ++i) {
      EXPECT_EQ(pages[i].number, int(i) + 1);
      EXPECT_EQ(pages[i].firstRow, c.firsts[i]);
    }
  }
}

te::PrintSettings Settings(int left, int right, int top, int bottom, int height = 100,
                           bool header = true, bool footer = true) {
  te::PrintSettings s;
  s.leftMargin = left;
  s.rightMargin = right;
  s.topMargin = top;
  s.bottomMargin = bottom;
  s.height = height;
  s.fileName = s.date = header;
  s.pageNumber = footer;
  return s;
}

TEST(TextPageGeometry, MarginsLimitsAndPagesTooSmall) {
  // A printer of 600 dpi printing 200 x 287 mm of the sheet (5 mm unprintable left and top),
  // and the page view's window of 420 x 594 pixels (the window is the sheet).
  const te::DeviceMetrics printer{4724, 6780, 200, 287};
  const te::DeviceMetrics window{420, 594, 210, 297};
  const te::PrinterLimits limits{5, 5, 5, 5}, none{};
  struct Case {
    const char* what;
    te::DeviceMetrics m;
    te::PrintSettings s;
    te::PrinterLimits limits;
    bool printing;
    bool ok;
    int left, top;  // expected Lx and Ty, -1: not checked
  } cases[] = {
      {"view, no margins", window, Settings(0, 0, 0, 0), none, false, true, 0, 0},
      {"view, 20 mm left and top", window, Settings(20, 0, 20, 0), none, false, true, 40, 40},
      {"printer, margins at its limits", printer, Settings(5, 5, 5, 5), limits, true, true, 0, 0},
      {"printer, 25 mm margins", printer, Settings(25, 10, 15, 10), limits, true, true, 472, 236},
      {"margins larger than the page", printer, Settings(120, 100, 5, 5), limits, true, false, -1, -1},
      {"top and bottom larger than the page", window, Settings(0, 0, 150, 150), none, false, false, -1, -1},
      {"a page too small for one row", te::DeviceMetrics{210, 297, 210, 297}, Settings(0, 0, 0, 0, 500), none, false, false, -1, -1},
      {"no header or footer", window, Settings(0, 0, 0, 0, 100, false, false), none, false, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const te::PageGeometry g = te::ComputeGeometry(c.m, c.s, c.limits, c.printing);
    EXPECT_EQ(g.ok, c.ok);
    if (!g.ok) continue;
    if (c.left >= 0) {
      EXPECT_EQ(g.left, c.left);
    }
    if (c.top >= 0) {
      EXPECT_EQ(g.top, c.top);
    }
    // Nothing is drawn outside the device's area: the header row, the text rows and the footer
    // row lie between the margins.
    const int header = c.s.fileName || c.s.date ? 1 : 0, footer = c.s.pageNumber ? 1 : 0;
    EXPECT_EQ(g.textTop, g.top + header * g.cellHeight / 1000);
    const int64_t textBottom = g.textTop + c.s.height * g.cellHeight / 1000;
    EXPECT_LE(textBottom + footer * g.cellHeight / 1000, g.footerBottom);
    EXPECT_LE(g.left + c.s.width * g.cellWidth / 1000, g.right);
    EXPECT_LE(g.right, c.m.horzRes);
    EXPECT_LE(g.footerBottom, c.m.vertRes);
    EXPECT_GE(g.cellHeight, 1000);
    EXPECT_GE(g.cellWidth, 1000);
  }
}

TEST(TextPageGeometry, HeaderSwitchedOffStartsTheTextAtTheTopMargin) {
  const te::DeviceMetrics window{420, 594, 210, 297};
  const te::PageGeometry off = te::ComputeGeometry(window, Settings(10, 0, 30, 0, 100, false, true), {}, false);
  const te::PageGeometry on = te::ComputeGeometry(window, Settings(10, 0, 30, 0, 100, true, true), {}, false);
  EXPECT_EQ(off.textTop, off.top);
  EXPECT_EQ(on.textTop, on.top + on.cellHeight / 1000);
  EXPECT_EQ(off.top, on.top);
}

// A print font changed by hand to a face the machine lacks is the default setting, that font
// alone; without a way to ask for faces every face is taken.
TEST(TextPrintSettings, AFontFaceThatDoesNotExistGivesTheDefaultForThatFontOnly) {
  const auto known = [](const std::string& face) { return face == "Arial" || face == "Courier New"; };
  struct Case {
    const char* stored;
    const char* used;
  } cases[] = {
      {"Gibtsnicht,Fett,80%,2", te::kDefaultPrintFont},
      {"Gibtsnicht", te::kDefaultPrintFont},
      {"Arial,Kursiv,60%,1", "Arial,Kursiv,60%,1"},
      {",Fett,80%,2", ",Fett,80%,2"},  // no face: printing takes the default face
      {"", te::kDefaultPrintFont},
  };
  for (int bad = 0; bad < te::kPrintFonts; ++bad)
    for (const Case& c : cases) {
      te::PrintSettings raw;
      for (std::string& f : raw.fonts) f = "Arial,Fett,90%,2";
      raw.fonts[bad] = c.stored;
      const te::PrintSettings s = te::NormalisePrintSettings(raw, {}, known);
      for (int f = 0; f < te::kPrintFonts; ++f)
        EXPECT_EQ(s.fonts[f], f == bad ? c.used : "Arial,Fett,90%,2") << bad << " " << c.stored;
    }
  te::PrintSettings raw;
  raw.fonts[1] = "Gibtsnicht,Fett,80%,2";
  EXPECT_EQ(te::NormalisePrintSettings(raw, {}).fonts[1], "Gibtsnicht,Fett,80%,2");
}

// The print width and height read with their limits: outside them, their defaults.
TEST(TextPrintSettings, WidthAndHeightOutsideTheirLimitsTakeTheirDefaults) {
  struct Case {
    int width, height, usedWidth, usedHeight;
  } cases[] = {{40, 10, 40, 10},   {255, 500, 255, 500}, {39, 9, 110, 100},  {256, 501, 110, 100},
               {0, 0, 110, 100},   {-1, -1, 110, 100},   {32767, 32767, 110, 100}, {110, 100, 110, 100}};
  for (const Case& c : cases) {
    te::PrintSettings raw;
    raw.width = c.width;
    raw.height = c.height;
    const te::PrintSettings s = te::NormalisePrintSettings(raw, {});
    EXPECT_EQ(s.width, c.usedWidth) << c.width;
    EXPECT_EQ(s.height, c.usedHeight) << c.height;
  }
}

TEST(TextPrintSettings, StoredValuesAreMadeUsable) {
  te::PrintSettings raw = Settings(-3, -1, 2, -7);
  raw.width = 20;
  raw.height = 700;
  raw.fonts[2] = "";
  te::PrintSettings s = te::NormalisePrintSettings(raw, {});
  EXPECT_EQ(s.leftMargin, 1);
  EXPECT_EQ(s.rightMargin, 0);
  EXPECT_EQ(s.topMargin, 2);
  EXPECT_EQ(s.bottomMargin, 0);
  EXPECT_EQ(s.width, 110);
  EXPECT_EQ(s.height, 100);
  EXPECT_EQ(s.fonts[2], te::kDefaultPrintFont);
  // The printer's limits raise each margin on its side.
  s = te::NormalisePrintSettings(Settings(3, 0, 20, 1), {5, 4, 6, 7});
  EXPECT_EQ(s.leftMargin, 5);
  EXPECT_EQ(s.topMargin, 20);
  EXPECT_EQ(s.rightMargin, 6);
  EXPECT_EQ(s.bottomMargin, 7);
  raw = Settings(0, 0, 0, 0, 10);
  raw.width = 255;
  s = te::NormalisePrintSettings(raw, {});
  EXPECT_EQ(s.width, 255);
  EXPECT_EQ(s.height, 10);
}

TEST(TextMargins, TheFirstMarginBelowThePrintersLimitIsAskedAbout) {
  const te::PrinterLimits limits{5, 4, 6, 7};  // left, top, right, bottom
  struct Case {
    int margins[4];  // left, right, top, bottom
    int margin, smallest;
  } cases[] = {
      {{3, 10, 10, 10}, 0, 5},   // left first
      {{3, 0, 0, 0}, 0, 5},      // every one short: left is asked
      {{5, 0, 0, 0}, 2, 4},      // then top
      {{5, 0, 4, 0}, 1, 6},      // then right
      {{5, 6, 4, 6}, 3, 7},      // then bottom
      {{5, 6, 4, 7}, -1, 0},     // all within
  };
  for (const Case& c : cases) {
    const te::MarginShortfall m = te::CheckMargins(c.margins, limits);
    EXPECT_EQ(m.margin, c.margin) << c.margins[0] << "," << c.margins[1] << "," << c.margins[2] << "," << c.margins[3];
    if (c.margin >= 0) {
      EXPECT_EQ(m.smallest, c.smallest);
    }
  }
}

TEST(TextPrintFonts, SettingsAreParsedWithTheirLimits) {
  struct Case {
    const char* setting;
    const char* face;
    int percent, code;
  } cases[] = {
      {"Courier New,Standard,100%,0", "Courier New", 100, 0},
      {"Arial,Fett Kursiv,90%,3", "Arial", 90, 3},
      {"Arial,Standard,20%,2", "Arial", 100, 2},  // size below 33 %
      {"Arial,Standard,80%,7", "Arial", 80, 0},   // style code outside 0 ... 3
      {",,,", "Courier New", 100, 0},
      {"Lucida", "Lucida", 100, 0},
  };
  for (const Case& c : cases) {
    const te::PrintFontSetting f = te::ParsePrintFont(c.setting);
    EXPECT_EQ(f.face, c.face) << c.setting;
    EXPECT_EQ(f.percent, c.percent) << c.setting;
    EXPECT_EQ(f.code, c.code) << c.setting;
  }
}

std::string Joined(const std::vector<te::PrintRow>& rows) {
  std::string s;
  for (const te::PrintRow& r : rows) {
    for (const te::PrintRun& run : r.runs) s += run.text;
    s += "|";
  }
  return s;
}

TEST_F(EditorTest, APageHoldsItsRowsAndAWrappedLineContinuesOnTheNextPage) {
  // Four short lines, then a line of 250 bytes wrapped into three rows at W = 110: the fifth
  // page row is its first row, its rest begins the second page.
  std::string text = "a\nb\nc\nd\n" + std::string(250, 'x') + "\ne\n";
  ASSERT_TRUE(Open(text));
  te::AfterPaint(app);
  uint8_t share[te::kPrintFonts];
  te::ShareFonts(te::PrintSettings{}, share);
  const std::vector<te::PrintPage> pages = te::MakePages(doc->buffer.totalRows, 5);
  ASSERT_EQ(pages.size(), 2u);
  const std::vector<te::PrintRow> first = te::PageRows(*doc, pages[0], 5, share);
  const std::vector<te::PrintRow> second = te::PageRows(*doc, pages[1], 5, share);
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(Joined(first), "a|b|c|d|" + std::string(110, 'x') + "|");
  EXPECT_EQ(Joined(second), std::string(110, 'x') + "|" + std::string(30, 'x') + "|e|");
  EXPECT_EQ(second[2].pageRow, 2);
}

TEST_F(EditorTest, RowsAreCutIntoRunsWhereThePrintFontChanges) {
  ASSERT_TRUE(Open("int x; /* c */\tz\n"));
  te::PrintSettings s;
  s.fonts[te::kFontKeyword] = "Courier New,Fett,100%,2";
  s.fonts[te::kFontComment] = "Courier New,Kursiv,100%,1";
  uint8_t share[te::kPrintFonts];
  te::ShareFonts(s, share);
  EXPECT_EQ(share[te::kFontDefined], te::kFontText);  // the same setting: one font
  EXPECT_EQ(share[te::kFontString], te::kFontText);
  const std::vector<te::PrintRow> rows = te::PageRows(*doc, {1, 0}, 100, share);
  ASSERT_EQ(rows.size(), 1u);
  const auto& runs = rows[0].runs;
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, "int");
  EXPECT_EQ(runs[0].font, te::kFontKeyword);
  EXPECT_EQ(runs[1].text, " x; ");
  EXPECT_EQ(runs[1].column, 3);
  EXPECT_EQ(runs[2].text, "/* c */");
  EXPECT_EQ(runs[2].font, te::kFontComment);
  EXPECT_EQ(runs[3].text, " z");  // the tab printed as a blank
  EXPECT_EQ(runs[3].column, 14);
  // With every font alike the row is one run.
  te::ShareFonts(te::PrintSettings{}, share);
  EXPECT_EQ(te::PageRows(*doc, {1, 0}, 100, share)[0].runs.size(), 1u);
}

TEST_F(EditorTest, AnEmptyDocumentHasNoPages) {
  ASSERT_TRUE(OpenNew());
  EXPECT_TRUE(te::MakePages(doc->buffer.totalRows, 100).empty());
}

TEST_F(EditorTest, PrintingAtAnotherWidthLaysOutForTheRunAndBack) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += std::string(100, char('a' + i % 26)) + "\n";
  ASSERT_TRUE(Open(text));
  EXPECT_EQ(doc->buffer.totalRows, 30);
  const te::PrintLayout saved = te::BeginPrintLayout(app, 80);
  EXPECT_TRUE(saved.changed);
  EXPECT_EQ(doc->buffer.totalRows, 60);  // every line in two rows of 80 and 20
  EXPECT_TRUE(DocumentSound(*doc));
  te::EndPrintLayout(app, saved);
  EXPECT_EQ(doc->buffer.totalRows, 30);
  EXPECT_EQ(LayoutWidth(&doc->buffer), 110);
  EXPECT_EQ(app.options.width, 110);
  EXPECT_EQ(Text(), text);
  // At the screen's width nothing is laid out anew.
  EXPECT_FALSE(te::BeginPrintLayout(app, 110).changed);
}

TEST_F(EditorTest, TheBuildWindowPrintsUncolouredAtThePrintWidth) {
  ASSERT_TRUE(OpenBuildWindow());
  te::AppendText(app, (std::string(200, 'm') + "\nint x;\n").c_str());
  EXPECT_EQ(doc->buffer.totalRows, 2);
  const te::PrintLayout saved = te::BeginPrintLayout(app, 110);
  EXPECT_EQ(doc->buffer.totalRows, 3);
  EXPECT_FALSE(doc->buffer.colouring);
  uint8_t share[te::kPrintFonts];
  te::PrintSettings s;
  s.fonts[te::kFontKeyword] = "Arial,Fett,100%,2";
  te::ShareFonts(s, share);
  const auto rows = te::PageRows(*doc, {1, 0}, 100, share);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].runs.size(), 1u);  // "int" not in the keyword font
  te::EndPrintLayout(app, saved);
  EXPECT_TRUE(doc->buildWindow);
  EXPECT_EQ(LayoutWidth(&doc->buffer), 250);
  EXPECT_EQ(doc->buffer.totalRows, 2);
  EXPECT_TRUE(DocumentSound(*doc));
}

}  // namespace
