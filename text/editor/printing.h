// Printing a text, the portable part: the print settings and their reading rules, the page
// geometry of a DIN A4 sheet with its margins, cutting the document's display rows into pages,
// the rows of one page in runs of one print font, the check of margins against the printer, and
// laying the active document out at the print width for the run (and back afterwards). The
// window system's half (dialogs, printer, page view) draws what this gives.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "text/editor/textedit.h"

namespace te {

// The five print fonts, one per group of colour classes.
enum PrintFont : uint8_t { kFontText, kFontKeyword, kFontComment, kFontDefined, kFontString, kPrintFonts };
constexpr char kDefaultPrintFont[] = "Courier New,Standard,100%,0";

// The print settings of the editor's section.
struct PrintSettings {
  int leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;  // mm
  bool fileName = true, date = true, pageNumber = true;  // header and footer switches
  int width = 110;   // "PrintWidth": columns of the text area
  int height = 100;  // "PrintHeight": rows of a page
  std::string fonts[kPrintFonts] = {kDefaultPrintFont, kDefaultPrintFont, kDefaultPrintFont,
                                    kDefaultPrintFont, kDefaultPrintFont};
};

// What the printer cannot print: its unprintable edges in millimetres (all 0 in the page view
// without a printer).
struct PrinterLimits {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The stored values made usable: a negative margin becomes its default (the left one 1),
// every margin is at least the printer's limit on its side, a width outside 40 ... 255 becomes
// 110, a height outside 10 ... 500 becomes 100, an empty font, or one whose face faceKnown does
// not know, its default.
PrintSettings NormalisePrintSettings(PrintSettings s, const PrinterLimits& limits,
                                     const std::function<bool(const std::string&)>& faceKnown = {});

// ---- Page geometry ----

// What the printer (or the page view's window) measures: its printable part in pixels and
// millimetres.
struct DeviceMetrics {
  int horzRes = 0, vertRes = 0;    // pixels
  int horzSize = 0, vertSize = 0;  // millimetres
};

// The text area on the sheet in device pixels from the device's origin; the cell size in
// thousandths of a pixel. The header and the footer get a row of their own each (when shown)
// above and below the PrintHeight rows, so that neither covers a text row. ok is false when
// the margins leave no room for one cell.
struct PageGeometry {
  int sheetWidth = 0, sheetHeight = 0;           // Pw, Ph
  int left = 0, top = 0, right = 0, bottom = 0;  // Lx, Ty, Rx, By
  int64_t cellWidth = 0, cellHeight = 0;         // CW, CH (thousandths)
  int headerTop = 0, textTop = 0, footerBottom = 0;
  bool ok = false;
};

// printing: the device's origin lies at its printable corner, so the left and top margins are
// drawn less the printer's limits; in the page view (printing false) the window is the sheet.
PageGeometry ComputeGeometry(const DeviceMetrics& m, const PrintSettings& s,
                             const PrinterLimits& limits, bool printing);

// The first margin (in the order left, top, right, bottom) below the printer's limit: its index
// in the order left, right, top, bottom (-1 for none) and the smallest allowed value.
struct MarginShortfall {
  int margin = -1;
  int smallest = 0;
};
MarginShortfall CheckMargins(const int margins[4], const PrinterLimits& limits);

// ---- Pages ----

struct PrintPage {
  int number;        // from 1
  int32_t firstRow;  // document row (0-based)
};
// Page k starts at row (k - 1) x height (the height raised to at least 5); no rows, no pages.
std::vector<PrintPage> MakePages(int32_t rows, int height);

// A run of characters of one print font, from a column of the row.
struct PrintRun {
  int column;
  std::string text;
  uint8_t font;  // PrintFont (the first of the fonts with the same setting)
};
struct PrintRow {
  int pageRow;  // 0 ... height - 1
  std::vector<PrintRun> runs;
};
// The print font of a colour class.
PrintFont FontOfClass(uint8_t cls);
// share[f]: the first font whose setting equals that of font f (they are drawn with one font).
void ShareFonts(const PrintSettings& s, uint8_t share[kPrintFonts]);
// The rows of the page of the active document: bytes without a final line feed, control
// characters as blanks, cut into runs where the (shared) font changes; without colour classes
// one run in the text font. Rows past the document's end are left out.
std::vector<PrintRow> PageRows(TextDocument& d, const PrintPage& page, int height,
                               const uint8_t share[kPrintFonts]);

// A print font's setting "face,style,size%,code": the face (default "Courier New"), the size in
// percent (33 ... 100, else 100) and the style code (bit 0 italic, bit 1 bold; outside 0 ... 3: 0).
struct PrintFontSetting {
  std::string face;
  int percent;
  int code;
};
PrintFontSetting ParsePrintFont(const std::string& setting);

// ---- The document during a print run or page view ----

struct PrintLayout {
  int width = 0;
  bool colouring = false;
  bool buildWindow = false;
  bool changed = false;  // the document was laid out anew for the run
};
// Lays the active document out for printing: every block laid out, at the print width,
// coloured (the build window uncoloured and laid out like a text for the run), with the
// progress bar and text 120 when it has to be laid out anew. The saved state for the end.
PrintLayout BeginPrintLayout(TextApp& app, int printWidth);
// Restores what BeginPrintLayout changed (laid out again at the old width when it differed).
void EndPrintLayout(TextApp& app, const PrintLayout& saved);

}  // namespace te
