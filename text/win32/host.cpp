// The editor core's host calls on Win32: invalidating and scrolling cells of the page window,
// the scroll bars of the document window, the caret, the mouse (capture, timer 1, the
// pointer), the clipboard, the language library's texts, the workbench's message window and
// the page window's requests.
#include <windowsx.h>

#include <cstdio>
#include <cstring>

#include "iface/page_requests.h"
#include "iface/services.h"
#include "platform/win32/clipboard.h"
#include "text/win32/library.h"

namespace tw {
namespace {

HWND wnd(void* page) { return static_cast<HWND>(page); }
TextLibrary& lib(void* context) { return *static_cast<TextLibrary*>(context); }

template <typename Fn>
Fn service(const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), name)));
}

// The cell size of the page's document; 1 x 1 when it is not known (nothing is lost then, the
// rectangle only grows).
void cellOf(HWND page, int* w, int* h) {
  const DocumentWindow* d = WindowOfPage(page);
  *w = d && d->cellWidth > 0 ? d->cellWidth : 1;
  *h = d && d->cellHeight > 0 ? d->cellHeight : 1;
}

}  // namespace

int CopyText(const TextLibrary& library, int number, char* out, size_t cap) {
  if (!cap) return 0;
  out[0] = 0;
  if (!library.language) return 0;
  return LoadStringA(library.language, UINT(number), out, int(cap));
}

void ShowText(const TextLibrary& library, int number, const char* argument) {
  char format[1024];
  if (!CopyText(library, number, format, sizeof format)) return;
  char text[1600];
  if (std::strstr(format, "%s"))
    std::snprintf(text, sizeof text, format, argument ? argument : "");
  else
    lstrcpynA(text, format, sizeof text);
  if (auto show = service<MessageFn>("MESSAGE")) show(text);
}

te::TextHost MakeHost(TextLibrary& library) {
  te::TextHost h{};
  h.context = &library;
  h.invalidate = [](void*, void* page, int left, int top, int right, int bottom) {
    int w, hh;
    cellOf(wnd(page), &w, &hh);
    RECT r{left * w, top * hh, right * w, bottom * hh};
    InvalidateRect(wnd(page), &r, FALSE);
  };
  h.scroll = [](void*, void* page, int dx, int dy) {
    int w, hh;
    cellOf(wnd(page), &w, &hh);
    ScrollWindow(wnd(page), dx * w, dy * hh, nullptr, nullptr);
  };
  h.update = [](void*, void* page) { UpdateWindow(wnd(page)); };
  h.scrollBar = [](void*, void* page, int bar, bool shown, int percent) {
    HWND parent = GetParent(wnd(page));
    if (!parent) return;
    const int which = bar ? SB_VERT : SB_HORZ;
    // Positions 0 to 100; a hidden bar has an empty range. Showing or hiding a bar resizes the
    // page window (message 1035 arrives meanwhile).
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS | SIF_PAGE, 0, shown ? 100 : 0, 0, shown ? percent : 0, 0};
    SetScrollInfo(parent, which, &si, TRUE);
    const bool nowShown = (GetWindowLongPtrA(parent, GWL_STYLE) & (bar ? WS_VSCROLL : WS_HSCROLL)) != 0;
    if (shown != nowShown) ShowScrollBar(parent, which, shown);
  };
  h.createCaret = [](void*, void* page, int width, int height) {
    CreateCaret(wnd(page), nullptr, width, height);
    ShowCaret(wnd(page));
  };
  h.placeCaret = [](void*, void*, int x, int y) { SetCaretPos(x, y); };
  h.destroyCaret = [](void*, void*) { DestroyCaret(); };
  h.capture = [](void*, void* page, bool on) {
    if (on)
      SetCapture(wnd(page));
    else if (GetCapture() == wnd(page))
      ReleaseCapture();
  };
  h.timer = [](void*, void* page, bool on) {
    if (on)
      SetTimer(wnd(page), 1, 10, nullptr);
    else
      KillTimer(wnd(page), 1);
  };
  h.mouseShape = [](void* context, void* page, bool textArea) {
    const TextLibrary& l = lib(context);
    HCURSOR c = textArea && l.textCursor ? l.textCursor : l.classCursor;
    if (!c) return;
    SetCursor(c);
    SetClassLongPtrA(wnd(page), GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(c));
  };
  h.writeClipboard = [](void*, void* page, const char* bytes, size_t size) {
    return plat::WriteClipboardText(wnd(page), bytes, size);
  };
  h.readClipboard = [](void*, void* page, std::string* text) {
    return plat::ReadClipboardText(wnd(page), text);
  };
  h.text = [](void* context, int number, char* buffer, size_t cap) -> int {
    return CopyText(lib(context), number, buffer, cap);
  };
  h.showText = [](void* context, int number, const char* argument) {
    ShowText(lib(context), number, argument);
  };
  h.mayChange = [](void*, void* page) {
    return pagereq::Modify([&](uint32_t m, uintptr_t w, intptr_t l) {
      return SendMessageA(wnd(page), m, w, l);
    });
  };
  h.tick = [](void*, void* page, int command, bool on) {
    pagereq::SetCheck([&](uint32_t m, uintptr_t w, intptr_t l) { PostMessageA(wnd(page), m, w, l); },
                      command, on);
  };
  h.doubleClickRow = [](void*, void* page, int32_t row) {
    PostMessageA(wnd(page), wb::PR_SEARCH_RESULT, 4, LPARAM(row));
  };
  h.stepResult = [](void*, void* page, int result) {
    PostMessageA(wnd(page), wb::PR_SEARCH_RESULT, WPARAM(result), 0);
  };
  h.goToLineDialog = [](void* context, void* page, int32_t lines, int32_t current) -> int32_t {
    return GoToLineDialog(lib(context), wnd(page), lines, current);
  };
  return h;
}

bool FontCell(HWND page, int* cellWidth, int* cellHeight, LOGFONTA* font) {
  LOGFONTA lf{};
  if (!SendMessageA(page, wb::PR_SERVICE, wb::PS_FONT, reinterpret_cast<LPARAM>(&lf))) return false;
  // The first two 16-bit fields carry the cell height and width.
  int16_t words[2];
  std::memcpy(words, &lf, sizeof words);
  if (words[0] <= 0 || words[1] <= 0) return false;
  *cellHeight = words[0];
  *cellWidth = words[1];
  // The glyphs are drawn in the document font with the cell's height as the font's height.
  lf.lfHeight = words[0];
  lf.lfWidth = 0;
  *font = lf;
  return true;
}

}  // namespace tw
