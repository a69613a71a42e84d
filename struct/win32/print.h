// Printing and the page view of the structogram editor on the window system: the print dialog
// (PRINTSTRUCTDLGPROC), the print run on the printer the workbench hands over (or another one
// chosen in the system's print dialog), the page view, and drawing sheets into a device context.
#pragma once

#include <windows.h>

#include <string>

#include "iface/appinterface.h"
#include "struct/editor/printing.h"
#include "struct/win32/host.h"

namespace sg {

// Message 1061: the print dialog, then the pages. Answers 0.
intptr_t PrintDocument(EditorLibrary& library, DocumentEditor* d, const wb::PrintInfo* info);
// Message 1060: the page view of all refinements.
intptr_t ShowPageView(EditorLibrary& library, DocumentEditor* d, const wb::PrintInfo* info);

// Puts an up-down control (class "UP-DOWN" of spinctl.dll) with the id upDown beside the edit
// field edit, set to value within low ... high, when that class is there; without it the edit
// field serves alone.
void AttachUpDown(HWND dialog, int edit, int upDown, int value, int low, int high);

// The margins dialog over owner; true when the user stored new margins. printer: the printer
// whose limits the margins are checked against (null for none).
bool ShowMargins(EditorLibrary& library, DocumentEditor* d, HWND owner, HDC printer);

// Datei -> Exportieren (command 90): the displayed structogram as SVG or PNG.
intptr_t ExportPicture(EditorLibrary& library);

// Draws the sheet with its cells of geometry g, its top left corner at (x, y) of dc. screen:
// the page view's grey areas and light grey labels.
void DrawSheet(HDC dc, const Sheet& sheet, const PageGeometry& g, int x, int y, int lineWidth,
               HFONT font, bool screen);

// The text font of the print settings ("face,style,size%,code") for cells of geometry g.
HFONT printFont(const EditorHost& h, const PageGeometry& g);

// Text drawn one character per cell from x (a printer draws a font at its own width otherwise,
// which need not be the width that was asked for).
void cellText(HDC dc, int x, int y, const std::string& text, const PageGeometry& g);

// The header (file name left, date right, in the row from top) and the footer ("- n -" at the
// right, in the row ending at bottom) of a page.
void drawFurniture(HDC dc, const PrintSettings& s, const PageGeometry& g, int x, int top,
                   int bottom, const std::string& file, const std::string& date, int page);

// The geometry of the text area with a row kept free for the header and one for the footer
// when they are shown, so that neither covers a row of the structogram.
struct PageFrame {
  PageGeometry g;    // the cells of the structogram rows
  int textTop = 0;   // where row 0 lies
  int headerTop = 0, footerBottom = 0;
};
PageFrame frameFor(const DeviceMetrics& m, const PrintSettings& s, int smallestLeft,
                   int smallestTop, bool printing);

}  // namespace sg
