// The values of the editor's four settings pages: general (line numbers, colouring, word
// boundaries, width), language options, source layout numbers and printing. Each page is read
// from the settings (a stored value out of its range gives the default), checked field by field
// against its limits, and stored: the general page tells whether open structograms must be laid
// out anew, the language page hands the option block to the language module, the layout
// numbers live for the process only.
#pragma once

#include <array>
#include <string>

#include "struct/editor/settings.h"

namespace sg {

struct EditorApp;
struct EditorHost;

struct FieldLimits {
  int min, max;
  bool holds(int v) const { return v >= min && v <= max; }
};
constexpr FieldLimits kWidthLimits{40, 255}, kLineLengthLimits{60, 255}, kColumnIndentLimits{0, 5},
    kCommentPositionLimits{0, 200}, kPrintWidthLimits{40, 255}, kPrintHeightLimits{10, 500},
    kPrintDistanceLimits{1, 10}, kPrintLineWidthLimits{1, 30};
// The print height's up-down control runs from 40, the check accepts 10.
constexpr FieldLimits kPrintHeightSpin{40, 500};

struct GeneralPage {
  bool lineNumbers = false, syntaxColouring = true, searchToken = true;
  int width = 110;
};
struct LanguagePage {
  bool considerSyntax = false, contractFunction = true, contractCase = true, singleStatement = false,
       condCompile = true, emptyLineSplit = true;
};
struct LayoutPage {
  int lineLength = 132, columnIndent = 2, commentPosition = 0;
};
// A print font as the page shows it: "face,style,size%" and its style code 0 ... 3.
struct PrintFont {
  std::string shown;
  int style = 0;
};
constexpr int kPrintFontCount = 5;  // text, keyword, defined word, string, comment
struct PrintSettingsPage {
  int width = 110, height = 100, distance = 2, lineWidth = 2;
  bool singlePage = false, lineNumber = false;
  std::array<PrintFont, kPrintFontCount> fonts;
};

// "face,style,size%,code": the part before the third comma and the digit after it (outside
// 0 ... 3: 0); empty: the default print font.
PrintFont ParsePrintFont(const char* value);
std::string FormatPrintFont(const PrintFont& f);
// The stored setting of print font i (0 text, 1 keyword, 2 defined word, 3 string, 4 comment) as
// printing and the print page use it: empty, or with a face the host does not know, the default.
std::string ReadPrintFontSetting(const EditorHost& host, int i);

GeneralPage ReadGeneralPage(const EditorApp& app);
LanguagePage ReadLanguagePage(const EditorApp& app);
LayoutPage ReadLayoutPage(const EditorApp& app);
PrintSettingsPage ReadPrintPage(const EditorApp& app);

// Takes the page's values over and writes its keys. True when line numbers, colouring or the
// width changed, so that every open structogram must be laid out anew (SETOPTION).
bool StoreGeneralPage(EditorApp& app, const GeneralPage& page);
void StoreLanguagePage(EditorApp& app, const LanguagePage& page);
void StoreLayoutPage(EditorApp& app, const LayoutPage& page);
void StorePrintPage(EditorApp& app, const PrintSettingsPage& page);

}  // namespace sg
