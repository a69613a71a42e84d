// Printing a text on the window system: the print dialog (PRINTDLGPROC) and the print run on
// the printer the workbench hands over, the page view (PVSDLGPROC with page windows of the
// class "MY_PGVIEW", PAGEVIEWAPPPROC), the margins dialog (MARGINDLGPROC), and drawing one page
// of a text into a printer's or a page window's device context.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "iface/appinterface.h"
#include "text/editor/printing.h"
#include "text/win32/library.h"

namespace tw {

// Message 1061: the print dialog, then the pages. Answers 0.
intptr_t PrintText(TextLibrary& library, const wb::PrintInfo* info);
// Message 1060 (and the print dialog's button): the page view. Answers 0.
intptr_t ShowTextPageView(TextLibrary& library, const wb::PrintInfo* info);

// The print settings of the editor's section made usable for a printer of these limits (the left
// and top margins default to them; raise: every margin is at least its limit).
te::PrintSettings ReadPrintSettings(const TextLibrary& library, const te::PrinterLimits& limits,
                                    bool raise = true);
// The printer's unprintable edges in millimetres, the left and top ones at least the
// workbench's margins (info may be null); all 0 without a printer.
te::PrinterLimits LimitsOf(HDC printer, const wb::PrintInfo* info);
te::DeviceMetrics MetricsOf(HDC dc);

// The margins dialog over owner, its values checked against the printer (null: no check).
// True when new margins were stored.
bool ShowMargins(TextLibrary& library, HWND owner, HDC printer, const wb::PrintInfo* info);

// What a print run or the page view shows of the active document.
struct TextPages {
  TextLibrary* library = nullptr;
  te::TextDocument* doc = nullptr;
  te::PrintSettings settings;
  std::vector<te::PrintPage> pages;
  uint8_t share[te::kPrintFonts] = {};
  std::string file, date;
};

// The print fonts for cells of geometry g, one per different setting.
struct PrintFonts {
  HFONT font[te::kPrintFonts] = {};
  PrintFonts(const te::PrintSettings& s, const uint8_t share[te::kPrintFonts], const te::PageGeometry& g);
  ~PrintFonts();
  PrintFonts(const PrintFonts&) = delete;
  PrintFonts& operator=(const PrintFonts&) = delete;
};

// Draws page `number` (from 1) with geometry g into dc; window: the page view's grey text area.
void DrawTextPage(HDC dc, TextPages& p, const te::PageGeometry& g, const PrintFonts& fonts,
                  int number, bool window);

}  // namespace tw
