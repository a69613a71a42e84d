// The editor's settings and its settings pages: values read from a section changed by hand
// (out of range: the default), what the pages show and store, and when open structograms are
// laid out anew.
#include "struct/editor/settings_pages.h"
#include "struct/tests/support/editor_fixture.h"

namespace {

using Settings = EditorTest;

// Value in the section -> value the editor and its pages use -> value stored on OK.
TEST_F(Settings, HandEditedValuesOutsideTheirRangesTakeTheirDefaults) {
  // A value out of range is not moved to the nearest limit but replaced by the default: "256" for
  // Width gives 110, not 255. The rows test both sides of the limits, for example 9 and 10, 500
  // and 501 for PrintHeight, so a changed limit or default needs its rows changed as well.
  struct Case {
    const char* key;
    const char* stored;
    int used;
    const char* written;
  } cases[] = {
      {"Width", "80", 80, "80"},        {"Width", "30", 110, "110"},   {"Width", "256", 110, "110"},
      {"Width", "40", 40, "40"},        {"Width", "255", 255, "255"},  {"Width", "", 110, "110"},
      {"PrintWidth", "20", 110, "110"}, {"PrintWidth", "200", 200, "200"},
      {"PrintWidth", "39", 110, "110"}, {"PrintWidth", "40", 40, "40"},     {"PrintWidth", "256", 110, "110"},
      {"PrintHeight", "5", 100, "100"}, {"PrintHeight", "10", 10, "10"}, {"PrintHeight", "501", 100, "100"},
      {"PrintHeight", "9", 100, "100"}, {"PrintHeight", "500", 500, "500"},
      {"PrintDistance", "0", 2, "2"},   {"PrintDistance", "10", 10, "10"},
      {"PrintDistance", "1", 1, "1"},   {"PrintDistance", "11", 2, "2"},
      {"PrintLineWidth", "31", 2, "2"}, {"PrintLineWidth", "30", 30, "30"},
      {"PrintLineWidth", "0", 2, "2"},  {"PrintLineWidth", "1", 1, "1"},
  };
  for (const Case& c : cases) {
    // Clearing first leaves the key under test as the only one in the section.
    hostLog.settings.clear();
    // An empty string in the table stands for a key that is absent, not for a key with an empty
    // value.
    if (*c.stored) hostLog.settings[c.key] = c.stored;
    ReadSettings(app);
    std::string k = c.key;
    if (k == "Width") {
      GeneralPage g = ReadGeneralPage(app);
      EXPECT_EQ(g.width, c.used) << c.key << "=" << c.stored;
      // The width is held in the view's settings too, and the layout must use the same corrected
      // value as the page shows.
      EXPECT_EQ(app.view.settings.width, c.used) << c.key << "=" << c.stored;
      StoreGeneralPage(app, g);
    } else {
      PrintSettingsPage p = ReadPrintPage(app);
      // Every key not named here is compared with the line width, so a new key in the table needs
      // its own branch.
      int used = k == "PrintWidth" ? p.width : k == "PrintHeight" ? p.height : k == "PrintDistance" ? p.distance : p.lineWidth;
      EXPECT_EQ(used, c.used) << c.key << "=" << c.stored;
      StorePrintPage(app, p);
    }
    // Storing an unchanged page also repairs the section: "30" for Width is written back as "110".
    EXPECT_EQ(hostLog.settings[c.key], c.written) << c.key << "=" << c.stored;
  }
}

TEST_F(Settings, SearchTokenOffStaysOffThroughThePage) {
  hostLog.settings["SearchToken"] = "no";
  ReadSettings(app);
  // The flag passes through each stage in turn, from section to settings to page and back, so a
  // stage that fell back to a default would show up as "yes" or true.
  GeneralPage g = ReadGeneralPage(app);
  EXPECT_FALSE(g.searchToken);
  StoreGeneralPage(app, g);
  EXPECT_EQ(hostLog.settings["SearchToken"], "no");
  ReadSettings(app);
  EXPECT_FALSE(app.settings.searchToken);
}

// Only line numbers, colouring and width make open structograms be laid out anew.
TEST_F(Settings, OnlyChangesThatShapeTheStructogramAskForARelayout) {
  // The lambdas capture nothing and so convert to the plain function pointer. Each changes one
  // field of a page just read, so the result of storing depends on that field alone.
  struct {
    const char* what;
    void (*change)(GeneralPage&);
    bool relayout;
  } cases[] = {
      {"nothing", [](GeneralPage&) {}, false},
      {"search token", [](GeneralPage& g) { g.searchToken = !g.searchToken; }, false},
      {"line numbers", [](GeneralPage& g) { g.lineNumbers = !g.lineNumbers; }, true},
      {"colouring", [](GeneralPage& g) { g.syntaxColouring = !g.syntaxColouring; }, true},
      {"width", [](GeneralPage& g) { g.width = 80; }, true},
  };
  for (const auto& c : cases) {
    hostLog.settings.clear();
    ReadSettings(app);
    GeneralPage g = ReadGeneralPage(app);
    c.change(g);
    // StoreGeneralPage returns whether the open structograms must be laid out anew. The settings
    // are read afresh for each case, so the 80 is compared with the default width of 110 and
    // counts as a change.
    EXPECT_EQ(StoreGeneralPage(app, g), c.relayout) << c.what;
    // The view's settings must follow the page whether or not a relayout is asked for.
    EXPECT_EQ(app.view.settings.width, g.width) << c.what;
    EXPECT_EQ(app.view.settings.lineNumbers, g.lineNumbers) << c.what;
  }
}

TEST_F(Settings, LanguageOptionsAreWrittenAndLayoutNumbersAreNot) {
  LanguagePage l = ReadLanguagePage(app);
  l.singleStatement = true;
  l.contractCase = false;
  StoreLanguagePage(app, l);
  EXPECT_EQ(hostLog.settings["SingleStatement"], "yes");
  EXPECT_EQ(hostLog.settings["ContractCase"], "no");
  EXPECT_EQ(LanguageOptions(app.settings).singleStatement, 1);
  // The three numbers are line length, column indent and comment position, in this order.
  LayoutPage n{200, 5, 0};
  StoreLayoutPage(app, n);
  EXPECT_EQ(app.settings.lineLength, 200);
  EXPECT_EQ(LanguageOptions(app.settings).columnIndent, 5);
  EXPECT_EQ(hostLog.settings.count("LineLen"), 0u);
  // Unlike values read from the section, numbers refused here do not fall back to defaults: the
  // 200, 5 and 0 stored before stay.
  StoreLayoutPage(app, LayoutPage{30, 9, 201});  // out of range: kept as they were
  EXPECT_EQ(app.settings.lineLength, 200);
  EXPECT_EQ(app.settings.columnIndent, 5);
  EXPECT_EQ(app.settings.commentPosition, 0);
}

// A print font changed by hand to a face the machine lacks: that font alone is the default
// setting, on the page, in what is stored on OK and for printing; the other fonts keep theirs.
TEST_F(Settings, APrintFontFaceThatDoesNotExistGivesTheDefaultForThatFontOnly) {
  // The order must be that of the page's fonts, because the same index is used for the key and for
  // the font below.
  const char* keys[kPrintFontCount] = {"PrintFontText", "PrintFontKeyword", "PrintFontDefined", "PrintFontString",
                                       "PrintFontComment"};
  struct {
    const char* stored;
    const char* shown;
    int style;
  } cases[] = {
      {"Gibtsnicht,Fett,80%,2", "Courier New,Standard,100%", 0},
      {"Gibtsnicht", "Courier New,Standard,100%", 0},
      {"arial,Fett,80%,2", "Courier New,Standard,100%", 0},  // the faces as the fixture's machine spells them
      {"Times New Roman,Kursiv,60%,1", "Times New Roman,Kursiv,60%", 1},
      {",Fett,80%,2", ",Fett,80%", 2},  // no face: the default face, the rest kept
  };
  // Each font takes its turn as the changed one with each stored value, while the other four hold
  // a valid setting that must come through untouched.
  for (int bad = 0; bad < kPrintFontCount; ++bad)
    for (const auto& c : cases) {
      hostLog.settings.clear();
      for (int i = 0; i < kPrintFontCount; ++i) hostLog.settings[keys[i]] = i == bad ? c.stored : "Arial,Fett,90%,2";
      ReadSettings(app);
      PrintSettingsPage p = ReadPrintPage(app);
      for (int i = 0; i < kPrintFontCount; ++i) {
        EXPECT_EQ(p.fonts[size_t(i)].shown, i == bad ? c.shown : "Arial,Fett,90%") << keys[bad] << "=" << c.stored;
        EXPECT_EQ(p.fonts[size_t(i)].style, i == bad ? c.style : 2) << keys[bad] << "=" << c.stored;
      }
      // Printing reads the setting from the host, not from the page. When the first font is the
      // changed one, both must agree on the replaced value; otherwise its stored text comes back
      // as it is.
      EXPECT_EQ(ReadPrintFontSetting(app.host, 0), bad == 0 ? FormatPrintFont(p.fonts[0]) : "Arial,Fett,90%,2")
          << "printing reads another font than the page shows";
      StorePrintPage(app, p);
      // The style is a single digit appended as the fourth part, so a missing face is stored as
      // "Courier New,Standard,100%,0" and the bad name is gone.
      EXPECT_EQ(hostLog.settings[keys[bad]], std::string(c.shown) + "," + char('0' + c.style)) << c.stored;
    }
}

// Only an empty setting is filled with the default font; "Arial" alone gets no style name or size
// and is written as "Arial,0". A style code that is missing or not accepted, such as 7, becomes 0,
// while the style name in the text stays: "Arial,Fett,80%,7" still shows "Fett".
TEST(PrintFonts, TheFieldShowsThreePartsAndKeepsTheStyleCode) {
  struct {
    const char* stored;
    const char* shown;
    int style;
    const char* written;
  } cases[] = {
      {"", "Courier New,Standard,100%", 0, "Courier New,Standard,100%,0"},
      {"Arial,Fett Kursiv,90%,3", "Arial,Fett Kursiv,90%", 3, "Arial,Fett Kursiv,90%,3"},
      {"Arial,Fett,80%,7", "Arial,Fett,80%", 0, "Arial,Fett,80%,0"},
      {"Times New Roman,Standard,60%", "Times New Roman,Standard,60%", 0, "Times New Roman,Standard,60%,0"},
      {"Arial", "Arial", 0, "Arial,0"},
  };
  for (const auto& c : cases) {
    PrintFont f = ParsePrintFont(c.stored);
    EXPECT_EQ(f.shown, c.shown) << c.stored;
    EXPECT_EQ(f.style, c.style) << c.stored;
    EXPECT_EQ(FormatPrintFont(f), c.written) << c.stored;
  }
}

}  // namespace
