// Printing a text: settings, geometry, margins against the printer, pages, the rows of a page,
// and the document's layout for the run.
#include "text/editor/printing.h"

#include <algorithm>
#include <cstdlib>

#include "langc/ids.h"
#include "platform/ui.h"
#include "printfont/print_font.h"
#include "text/editor/internal.h"

namespace te {
namespace {

// Rounds to the nearest whole number, halves away from zero: (5, 1, 2) gives (5 + 1) / 2 = 3 and
// (-5, 1, 2) gives -3. The rounding term takes the sign of the product, which is right only for a
// positive c. The 64-bit product leaves room for pixels times millimetres.
int64_t mulDiv(int64_t a, int64_t b, int64_t c) {
  if (!c) return 0;
  const int64_t p = a * b;
  return (p + (p >= 0 ? c / 2 : -c / 2)) / c;
}

// Lays the active document out anew with the buffer's width, colouring and build-window mark
// (as a confirmed change of the options does), with the progress bar when asked.
void relayout(TextApp& app, int width, bool colouring, bool progress) {
  TextDocument& d = *app.active;
  Transaction transaction;
  // ApplyOptions takes its width and colouring from app.options, so the run's values are lent to
  // it there and this copy puts the user's own back at the end.
  const TextOptions options = app.options;
  const bool build = d.buildWindow;
  app.options.width = width;
  app.options.syntaxColouring = colouring;
  d.buildWindow = false;  // the options' layout leaves the build window alone otherwise
  if (progress) {
    char caption[256] = "";
    if (app.host.text) app.host.text(app.host.context, TEXT_STR_FORMATTING, caption, sizeof caption);
    plat::ui_progress_start(caption);
    // The bar's maximum is an int32_t, so twice the length is worked out in 64 bits and capped.
    const uint64_t range = uint64_t(Length(d)) * 2;
    plat::ui_progress_minmax(0, range > INT32_MAX ? INT32_MAX : int32_t(range));
    d.buffer.progressRunning = true;
    d.buffer.progressValue = 0;
  }
  ApplyOptions(app);
  if (progress) {
    d.buffer.progressRunning = false;
    plat::ui_progress_end();
  }
  d.buildWindow = build;
  app.options = options;
}

}  // namespace

PrintSettings NormalisePrintSettings(PrintSettings s, const PrinterLimits& limits,
                                     const std::function<bool(const std::string&)>& faceKnown) {
  // Only the left margin needs this line: the other negative ones are raised to the printer's
  // limits by the max calls below.
  if (s.leftMargin < 0) s.leftMargin = 1;
  s.leftMargin = std::max(s.leftMargin, limits.left);
  s.topMargin = std::max(s.topMargin, limits.top);
  s.rightMargin = std::max(s.rightMargin, limits.right);
  s.bottomMargin = std::max(s.bottomMargin, limits.bottom);
  // A value out of range is replaced, not moved to the nearest bound: a height of 5 becomes 100,
  // not 10.
  if (s.width < kMinTextWidth || s.width > kMaxTextWidth) s.width = kDefaultTextWidth;
  if (s.height < 10 || s.height > 500) s.height = 100;
  for (std::string& f : s.fonts) f = pf::UsableSetting(f, faceKnown);
  return s;
}

PageGeometry ComputeGeometry(const DeviceMetrics& m, const PrintSettings& s,
                             const PrinterLimits& limits, bool printing) {
  PageGeometry g;
  if (m.horzSize <= 0 || m.vertSize <= 0 || m.horzRes <= 0 || m.vertRes <= 0 || s.width <= 0 ||
      s.height <= 0)
    return g;
  // File name and date share one header row, so switching off just one of them leaves the geometry
  // as it is.
  const int header = (s.fileName || s.date) ? 1 : 0, footer = s.pageNumber ? 1 : 0;
  const int rows = s.height + header + footer;
  // The device measures only its printable part; its pixels per millimetre are scaled up to the
  // full 210 x 297 mm sheet.
  g.sheetWidth = int(mulDiv(210, m.horzRes, m.horzSize));
  g.sheetHeight = int(mulDiv(297, m.vertRes, m.vertSize));
  const int left = printing ? std::max(0, s.leftMargin - limits.left) : s.leftMargin;
  const int top = printing ? std::max(0, s.topMargin - limits.top) : s.topMargin;
  const int smallestLeft = printing ? limits.left : 0, smallestTop = printing ? limits.top : 0;
  g.left = int(mulDiv(left, g.sheetWidth, 210));
  g.top = int(mulDiv(top, g.sheetHeight, 297));
  // Right and bottom are measured from the far edge of the sheet, then moved by the same origin
  // shift as left and top. With a limit of 5, a left margin of 20 and a right one of 10, printing
  // spans 15 to 195 mm and the page view 20 to 200, both 180 mm wide.
  g.right = int(mulDiv(210 - smallestLeft - s.rightMargin, g.sheetWidth, 210));
  g.bottom = int(mulDiv(297 - smallestTop - s.bottomMargin, g.sheetHeight, 297));
  if (g.right <= g.left || g.bottom <= g.top) return g;
  // Thousandths keep the rounding from adding up over a row: 1755 pixels for 110 columns give
  // 15954, so the last column ends at pixel 1754, where whole cells of 15 pixels would end at
  // 1650.
  g.cellWidth = int64_t(g.right - g.left) * 1000 / s.width;
  g.cellHeight = int64_t(g.bottom - g.top) * 1000 / rows;
  g.headerTop = g.top;
  g.textTop = g.top + int(header * g.cellHeight / 1000);
  g.footerBottom = g.bottom;
  // A cell must be at least one whole pixel in both directions; the early returns above leave ok
  // false too.
  g.ok = g.cellWidth >= 1000 && g.cellHeight >= 1000;
  return g;
}

MarginShortfall CheckMargins(const int margins[4], const PrinterLimits& limits) {
  // Asked in the order left, top, right, bottom; margins[] is left, right, top, bottom.
  const int order[4] = {0, 2, 1, 3};
  // The limits are put into the order of margins[], so that one index serves both arrays. With top
  // and right both too small, index 2 (top) is returned, as it is asked first.
  const int smallest[4] = {limits.left, limits.right, limits.top, limits.bottom};
  for (int i : order)
    if (margins[i] < smallest[i]) return {i, smallest[i]};
  return {};
}

std::vector<PrintPage> MakePages(int32_t rows, int height) {
  std::vector<PrintPage> pages;
  // PageRows raises the height in the same way, and the two must agree or pages would overlap or
  // skip rows. It also keeps the loop below moving for a height of 0.
  height = std::max(height, 5);
  if (rows <= 0) return pages;
  pages.reserve(size_t(rows / height) + 1);
  // The counter is 64 bits wide because the last addition may pass INT32_MAX. 250 rows at height
  // 100 give pages starting at rows 0, 100 and 200, the last one short.
  for (int64_t first = 0; first < rows; first += height)
    pages.push_back({int(pages.size()) + 1, int32_t(first)});
  return pages;
}

PrintFont FontOfClass(uint8_t cls) {
  switch (cls) {
    case LANGC_CLASS_KEYWORD: return kFontKeyword;
    case LANGC_CLASS_BLOCK_COMMENT:
    case LANGC_CLASS_LINE_COMMENT: return kFontComment;
    case LANGC_CLASS_USER_WORD: return kFontDefined;
    case LANGC_CLASS_STRING: return kFontString;
    default: return kFontText;
  }
}

// Settings are compared as whole strings. Settings A, B, A, B, C give 0, 1, 0, 1, 4; an entry
// always names a font that stands for itself, so one lookup is enough.
void ShareFonts(const PrintSettings& s, uint8_t share[kPrintFonts]) {
  for (int f = 0; f < kPrintFonts; ++f) {
    share[f] = uint8_t(f);
    for (int g = 0; g < f; ++g)
      if (s.fonts[g] == s.fonts[f]) {
        share[f] = uint8_t(g);
        break;
      }
  }
}

std::vector<PrintRow> PageRows(TextDocument& d, const PrintPage& page, int height,
                               const uint8_t share[kPrintFonts]) {
  std::vector<PrintRow> rows;
  height = std::max(height, 5);
  RowRef r;
  if (!GetRow(d, page.firstRow, &r)) return rows;
  for (int i = 0; i < height; ++i) {
    PrintRow row{i, {}};
    const uint32_t n = r.textLength();
    // The attributes run parallel to the block's text, one class per byte, so the row's offset in
    // the text finds its classes.
    const uint8_t* classes =
        r.block->attributes ? r.block->attributes + (r.bytes - r.block->text) : nullptr;
    for (uint32_t k = 0; k < n; ++k) {
      // The unsigned byte matters: as a signed char, codes from 128 up would be negative and turn
      // into blanks.
      uint8_t c = uint8_t(r.bytes[k]);
      if (c < 32) c = ' ';
      const uint8_t font = classes ? share[FontOfClass(classes[k])] : share[kFontText];
      // Comparing shared fonts rather than classes joins neighbours that print alike into one run.
      // An empty row gets no run but is still added, so the rows below keep their places.
      if (row.runs.empty() || row.runs.back().font != font) row.runs.push_back({int(k), {}, font});
      row.runs.back().text.push_back(char(c));
    }
    rows.push_back(std::move(row));
    RowRef next;
    if (!NextRow(r, &next)) break;
    r = next;
  }
  return rows;
}

PrintFontSetting ParsePrintFont(const std::string& setting) {
  PrintFontSetting f{"Courier New", 100, 0};
  const size_t c1 = setting.find(',');
  // A missing comma carries npos on to the later positions, so a shortened setting such as "Arial"
  // keeps the defaults for size and code.
  const size_t c2 = c1 == std::string::npos ? c1 : setting.find(',', c1 + 1);
  const size_t c3 = c2 == std::string::npos ? c2 : setting.find(',', c2 + 1);
  const std::string face = setting.substr(0, c1);
  if (!face.empty()) f.face = face;
  if (c2 != std::string::npos) {
    // atoi stops at the percent sign: in "Courier New,Standard,100%,0" the second comma is at 20
    // and the number read from 21 is 100. Text without a number gives 0 and so falls back to 100.
    const int percent = std::atoi(setting.c_str() + c2 + 1);
    f.percent = percent >= 33 && percent <= 100 ? percent : 100;
  }
  if (c3 != std::string::npos) {
    // With nothing behind the third comma the comma itself is taken, which is no digit and gives
    // code 0.
    const char digit = setting[c3 + 1 < setting.size() ? c3 + 1 : c3];
    f.code = digit >= '0' && digit <= '3' ? digit - '0' : 0;
  }
  return f;
}

PrintLayout BeginPrintLayout(TextApp& app, int printWidth) {
  PrintLayout saved;
  TextDocument* d = app.active;
  if (!d) return saved;
  saved.width = d->buffer.width;
  saved.colouring = d->buffer.colouring;
  saved.buildWindow = d->buffer.buildWindow;
  // Deferred blocks have no rows yet; they must be laid out even when width and colouring already
  // fit, or pages would be cut from part of the text.
  FinishDeferredLayout(*d);
  const bool colouring = !d->buildWindow && app.lang;
  const int width = std::clamp(printWidth, kMinTextWidth, kMaxTextWidth);
  // Returning with changed still false makes EndPrintLayout do nothing, which spares two layouts.
  if (LayoutWidth(&d->buffer) == width && d->buffer.colouring == colouring) return saved;
  saved.changed = true;
  d->buffer.buildWindow = false;
  relayout(app, width, colouring, true);
  return saved;
}

void EndPrintLayout(TextApp& app, const PrintLayout& saved) {
  TextDocument* d = app.active;
  if (!d || !saved.changed) return;
  // The flag goes back before the layout, so that the rows are made under the same rule as before
  // the run. The document active here must be the one BeginPrintLayout saw, as saved does not name
  // it.
  d->buffer.buildWindow = saved.buildWindow;
  relayout(app, saved.width, saved.colouring, false);
  d->buffer.width = uint16_t(saved.width);
}

}  // namespace te
