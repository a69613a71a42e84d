// Printing structograms, the portable part: the print settings, the page geometry of a DIN A4
// sheet, cutting the marked refinements (and the index lines) into pages, laying the marked
// refinements out at the print width, and the sheet of one page. The window system's part
// (dialogs, printer, page view) draws the sheets.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "struct/view/sheet.h"

namespace sg {

struct DocumentEditor;
struct EditorHost;

// The print settings of the editor's section.
struct PrintSettings {
  int width = 110;   // "PrintWidth": columns of the text area, 40 ... 500
  int height = 100;  // "PrintHeight": rows, 40 ... 500
  int distance = 2;  // "PrintDistance": rows between two refinements on a page, 1 ... 10
  int lineWidth = 2; // "PrintLineWidth": pen of the structure lines in printer pixels, 1 ... 30
  bool singlePage = false;   // "PrintSinglePage": every refinement starts on a new page
  bool lineNumbers = false;  // "PrintLineNumber"
  // Margins in millimetres, 0 ... 100, and the header and footer switches.
  int leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;
  bool fileName = true, date = true, pageNumber = true;
};

// Reads them (values out of range take their defaults; margins are limited to 0 ... 100,
// the left and top margin are at least the printer's smallest ones).
PrintSettings ReadPrintSettings(const EditorHost& host, int smallestLeft, int smallestTop);

// ---- Pages ----

enum class PageKind : uint8_t { Index = 1, Structogram = 2 };
constexpr uint8_t kCutTop = 1;     // the refinement continues from the page before
constexpr uint8_t kCutBottom = 2;  // it continues on the next page

// A run of rows placed on a page: page rows pageRow ... pageRow + rows - 1 show rows firstRow
// ... of the refinement (structogram page: content is its table index) or index lines firstRow
// ... (index page: content 2; content 1 is the gap at the top, firstRow -1).
struct PageSlice {
  int pageRow, firstRow, rows, content;
  uint8_t cut;
};
constexpr int kIndexGap = 1, kIndexLines = 2;

struct PrintPage {
  int number;  // from 1
  PageKind kind;
  std::vector<PageSlice> slices;
};

struct Pagination {
  int pageRows = 100;  // PrintHeight
  int distance = 2;
  bool singlePage = false;
  bool indexPages = false;
};

// Cuts the refinements into pages: index pages first (one line per entry, all entries), then
// every marked entry's rows (heights[i], its rows at the print width). startPages gets, per
// entry, the page where its first row is printed (0: not printed). False when a page has no
// room for a row beside its title row (pageRows below 2).
bool MakePages(const Pagination& p, std::span<const uint16_t> heights,
               std::span<const uint8_t> marked, std::vector<PrintPage>& pages,
               std::vector<uint16_t>& startPages);

// ---- Page geometry ----

// What the printer (or the window of the page view) measures: the sheet's printable part in
// pixels and millimetres.
struct DeviceMetrics {
  int horzRes = 0, vertRes = 0;    // pixels
  int horzSize = 0, vertSize = 0;  // millimetres
};

// The text area on the sheet, in device pixels from the device's origin; the cell size in
// thousandths of a pixel. ok is false when the margins leave no room for one cell.
struct PageGeometry {
  int sheetWidth = 0, sheetHeight = 0;  // Pw, Ph
  int left = 0, top = 0, right = 0, bottom = 0;  // Lx, Ty, Rx, By
  int64_t cellWidth = 0, cellHeight = 0;         // CW, CH
  bool ok = false;
};

// smallestLeft and smallestTop: the printer's smallest margins in millimetres (0 in the page
// view). printing: the device's origin lies at its printable corner, so the margins used for
// drawing are reduced by the smallest ones.
PageGeometry ComputeGeometry(const DeviceMetrics& m, const PrintSettings& s, int smallestLeft,
                             int smallestTop, bool printing);

// ---- A document's print run ----

struct PrintRun {
  PrintSettings settings;
  bool indexPages = true;
  std::vector<PrintPage> pages;
  std::string documentTitle;  // the root's title in the index and above its structogram
};

// Marks every refinement (on) or none.
void MarkAllRefinements(DocumentEditor& d, bool on);
// Marks only the refinement whose list the editor shows.
void MarkShownRefinement(DocumentEditor& d);
// Lays the marked refinements out at width, their heights into the table (printHeight) and
// every start page to none; refinements the layout makes on the way are marked as well when
// they lie in a marked one. False when memory runs out or a layout fails.
bool LayoutMarked(DocumentEditor& d, int width);
// Lays the marked refinements out at the print width (their heights into the table) and makes
// the pages; refinements the layout makes on the way are marked as well when they lie in a
// marked one. False when memory runs out or a layout fails (nothing is printed then).
bool PreparePrintRun(DocumentEditor& d, PrintRun& run);
// The sheet of page index i (0-based) of the run; shaded: the page view's grey areas.
Sheet PageSheet(DocumentEditor& d, const PrintRun& run, size_t i, bool shaded);
// After printing: the editor's structogram laid out and drawn again at the screen width.
void EndPrintRun(DocumentEditor& d);

// The table index of the refinement whose list the editor shows (0, the root, when none is).
uint32_t ShownEntry(const DocumentEditor& d);

// The sheet of one whole refinement list (for export) laid out at width; false when it
// cannot be laid out.
bool ListSheet(DocumentEditor& d, uint32_t entry, int width, Sheet& out);

// ---- The exported picture ----

// Where a refinement stands in the picture: its table index, the picture row of its first row
// and its height in rows.
struct PictureBand {
  uint32_t entry;
  int row, rows;
};

// The picture of Datei -> Exportieren: the marked refinements laid out at width one below the
// other, as the print run takes them, each under a row with its number in a circle and its
// title (as a printed page shows them), two rows apart; the displayed refinement alone, at the
// screen's width as the screen shows it, when none is marked. bands (when given) gets the refinements shown.
// Afterwards the editor's structogram is laid out and drawn again at the screen width. False
// when a refinement cannot be laid out.
bool PictureSheet(DocumentEditor& d, int width, Sheet& out, std::vector<PictureBand>* bands = nullptr);

// The screen's font, which the exported picture names: the document font of the workbench's
// record of the document (the default face when there is none).
SvgFont ScreenFont(const DocumentEditor& d);

}  // namespace sg
