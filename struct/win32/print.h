// Printing and the page view of the structogram editor on the window system: the print dialog
// (PRINTSTRUCTDLGPROC), the print run on the printer the workbench hands over (or another one
// chosen in the system's print dialog), the page view, and drawing sheets into a device context.
#pragma once

#include <windows.h>

#include "iface/appinterface.h"
#include "struct/editor/printing.h"
#include "struct/win32/host.h"

namespace sg {

// Message 1061: the print dialog, then the pages. Answers 0.
intptr_t PrintDocument(EditorLibrary& library, DocumentEditor* d, const wb::PrintInfo* info);
// Message 1060: the page view of all refinements.
intptr_t ShowPageView(EditorLibrary& library, DocumentEditor* d, const wb::PrintInfo* info);

// Draws the sheet with its cells of geometry g, its top left corner at (x, y) of dc. screen:
// the page view's grey areas and light grey labels.
void DrawSheet(HDC dc, const Sheet& sheet, const PageGeometry& g, int x, int y, int lineWidth,
               HFONT font, bool screen);

}  // namespace sg
