// The Win32 side of text.dll: the library's own record (its instance, its language library,
// its application index, the mouse pointers, the documents with their glyph bitmaps, and the
// editor core it serves) and the pieces the entry uses: the host calls, the glyph bitmap and
// painting, the go-to-line dialog.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "text/editor/textedit.h"

namespace tw {

// What the Windows half keeps of one document beside the core's record.
struct DocumentWindow {
  te::TextDocument* doc = nullptr;
  HWND page = nullptr;
  HBITMAP glyphs = nullptr;  // 16 x 16 cells of the document font
  int cellWidth = 0, cellHeight = 0;
};

struct TextLibrary {
  HINSTANCE instance = nullptr;  // text.dll
  HMODULE language = nullptr;    // lexide.dll, loaded at initialisation (the workbench frees it)
  uint16_t index = 0;            // the application index for the settings services
  HWND frame = nullptr;
  HCURSOR textCursor = nullptr;  // cursor 504, the text area's mouse pointer
  HCURSOR classCursor = nullptr; // the page windows' class cursor before the editor changed it
  HWND anyPage = nullptr;        // a page window, to reach that class
  std::vector<DocumentWindow> windows;
  te::TextApp app;
};

TextLibrary& Library();

// The document's Windows record (by the core's document or by its page window); null if none.
DocumentWindow* WindowOf(const te::TextDocument* doc);
DocumentWindow* WindowOfPage(HWND page);

// The core's host made of window-system calls.
te::TextHost MakeHost(TextLibrary& library);
// Text `number` of lexide into out (cap bytes, ended by a 0); its length.
int CopyText(const TextLibrary& library, int number, char* out, size_t cap);
// Shows a text of lexide through the workbench's message window; "%s" gets argument.
// The settings notebook and its pages in the workbench's options dialog (message 1057, one
// step of it; settings_pages.cpp).
intptr_t SettingsPages(TextLibrary& library, HWND dialog, uintptr_t step, intptr_t lParam);
void ShowText(const TextLibrary& library, int number, const char* argument = nullptr);

// The font cell of the page window's document font (request 1025/1) and the logical font
// to draw the glyphs with. False when the workbench gives none.
bool FontCell(HWND page, int* cellWidth, int* cellHeight, LOGFONTA* font);
// The glyph bitmap of the font for cells of w x h pixels; null when GDI fails.
HBITMAP BuildGlyphBitmap(int w, int h, const LOGFONTA& font);
// Paints the active document's shown grid inside the paint rectangle, and the window's
// background right of and below the grid.
void PaintDocument(const DocumentWindow& w, HDC dc, const RECT& area);

// Dialog 105 for a document of `lines` lines, starting at `current`: the chosen line or 0.
int32_t GoToLineDialog(TextLibrary& library, HWND owner, int32_t lines, int32_t current);

}  // namespace tw
