// The text editor's page view (dialog 116, PVSDLGPROC): a maximised dialog with two page windows
// of the class "MY_PGVIEW" (PAGEVIEWAPPPROC) side by side, each drawing one page scaled into it,
// a scroll bar over the pairs of pages, and keys in a page window that turn the pages. Its
// options button opens the settings at the print page; confirmed, the pages are made anew.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "iface/page_requests.h"
#include "iface/text_ids.h"
#include "text/win32/print.h"

namespace tw {
namespace {

constexpr char kPageClass[] = "MY_PGVIEW";

struct PageView {
  TextPages p;
  const wb::PrintInfo* info = nullptr;
  HDC printer = nullptr;  // for the margins' check: the workbench's, or the default printer's
  int left = 1;           // the left page shown
  int barHeight = 0;      // the buttons' bar below the line
  HWND dialog = nullptr;
  te::PrintLayout saved;  // the document's layout before the view
};

PageView* g_view = nullptr;  // the page view open (it is modal: one at a time)

int pageCount() { return g_view ? int(g_view->p.pages.size()) : 0; }

// The default printer of the system settings ("device,driver,port"), or null.
HDC defaultPrinter() {
  char line[300] = {};
  GetProfileStringA("windows", "device", "", line, sizeof line);
  char* device = line;
  char* driver = std::strchr(device, ',');
  if (!driver) return nullptr;
  *driver++ = 0;
  while (*driver == ' ') ++driver;
  char* port = std::strchr(driver, ',');
  if (!port) return nullptr;
  *port++ = 0;
  while (*port == ' ') ++port;
  return device[0] ? CreateDCA(driver, device, port, nullptr) : nullptr;
}

void paintPage(HWND w, HDC dc) {
  RECT client;
  GetClientRect(w, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const int page = int(GetWindowLongPtrA(w, 0));
  if (!g_view || page < 1 || page > pageCount()) return;
  // The window is the sheet: 210 mm across its width, 297 mm down its height.
  const te::DeviceMetrics m{client.right, client.bottom, 210, 297};
  const te::PageGeometry g = te::ComputeGeometry(m, g_view->p.settings, {}, false);
  if (!g.ok) return;
  PrintFonts fonts(g_view->p.settings, g_view->p.share, g);
  DrawTextPage(dc, g_view->p, g, fonts, page, true);
}

void showPages(int left) {
  if (!g_view) return;
  const int pages = pageCount();
  left = std::clamp(left, 1, std::max(1, pages - 1));
  g_view->left = left;
  HWND d = g_view->dialog;
  HWND l = GetDlgItem(d, LEX_PAGE_LEFT), r = GetDlgItem(d, LEX_PAGE_RIGHT);
  SetWindowLongPtrA(l, 0, left);
  SetWindowLongPtrA(r, 0, left + 1 <= pages ? left + 1 : 0);
  InvalidateRect(l, nullptr, FALSE);
  InvalidateRect(r, nullptr, FALSE);
  // Text 119 names the pair; lexide has none, so the label stays empty.
  char format[128] = {}, label[160] = {};
  CopyText(*g_view->p.library, LEX_TEXT_PAGES, format, sizeof format);
  if (format[0]) std::snprintf(label, sizeof label, format, left, std::min(left + 1, pages));
  SetDlgItemTextA(d, LEX_PAGE_LABEL, label);
  SetScrollPos(GetDlgItem(d, LEX_PAGE_SCROLL), SB_CTL, left, TRUE);
}

// Places the controls: the pages in the area above the bar, less the scroll bar's width.
void layout(HWND dialog) {
  RECT c;
  GetClientRect(dialog, &c);
  const int bar = g_view->barHeight, scroll = GetSystemMetrics(SM_CXVSCROLL);
  const int areaW = std::max(0, int(c.right) - scroll), areaH = std::max(0, int(c.bottom) - bar);
  MoveWindow(GetDlgItem(dialog, LEX_PAGE_SCROLL), c.right - scroll, 0, scroll, areaH, TRUE);
  MoveWindow(GetDlgItem(dialog, LEX_PAGE_LINE), 0, areaH, c.right, 1, TRUE);
  const int mid = areaH + bar / 2;
  for (int id : {LEX_PAGE_OPTIONS, LEX_PAGE_MARGINS, IDCANCEL, LEX_PAGE_LABEL}) {
    HWND item = GetDlgItem(dialog, id);
    RECT b;
    GetWindowRect(item, &b);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&b), 2);
    const int h = b.bottom - b.top;
    MoveWindow(item, b.left, mid - h / 2, b.right - b.left, h, TRUE);
  }
  // Two pages of the sheet's proportions side by side.
  HDC screen = GetDC(nullptr);
  const int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  int pw = std::max(0, (areaW - 8) / 2);
  int ph = dpiX > 0 ? int(int64_t(pw) * 297 * dpiY / (int64_t(210) * dpiX)) : pw * 297 / 210;
  if (ph > areaH - 8) {  // cut to the area, keeping the proportions
    ph = std::max(0, areaH - 8);
    pw = ph * 210 / 297;
  }
  const int gap = std::max(0, (areaW - 2 * pw) / 3), top = std::max(0, (areaH - ph) / 2);
  HWND l = GetDlgItem(dialog, LEX_PAGE_LEFT), r = GetDlgItem(dialog, LEX_PAGE_RIGHT);
  MoveWindow(l, gap, top, pw, ph, TRUE);
  MoveWindow(r, 2 * gap + pw, top, pw, ph, TRUE);
  ShowWindow(r, pageCount() >= 2 ? SW_SHOW : SW_HIDE);
  ShowWindow(l, SW_SHOW);
}

void showScrollBar(HWND dialog) {
  HWND scroll = GetDlgItem(dialog, LEX_PAGE_SCROLL);
  const int pages = pageCount();
  ShowWindow(scroll, pages < 3 ? SW_HIDE : SW_SHOW);
  if (pages >= 3) SetScrollRange(scroll, SB_CTL, 1, pages - 1, FALSE);
}

// The settings at the print page; when they are confirmed the print width, height and fonts are
// read again, the document laid out at the width, the pages made anew and the same pair shown
// (pages 1 and 2 when the pair is gone). False when no page is left: the view ends.
bool optionsChanged(HWND dialog) {
  TextPages& p = g_view->p;
  TextLibrary& library = *p.library;
  te::TextDocument* d = p.doc;
  const bool confirmed = pagereq::OpenOptions(
      [&](uint32_t m, uintptr_t w, intptr_t l) { return SendMessageA(static_cast<HWND>(d->window), m, w, l); },
      library.index, 3);
  if (!confirmed) return true;
  te::EndPrintLayout(library.app, g_view->saved);
  p.settings = ReadPrintSettings(library, {});
  te::ShareFonts(p.settings, p.share);
  g_view->saved = te::BeginPrintLayout(library.app, p.settings.width);
  p.pages = te::MakePages(d->buffer.totalRows, p.settings.height);
  if (p.pages.empty()) return false;
  const int left = g_view->left == 1 || g_view->left + 1 <= pageCount() ? g_view->left : 1;
  showScrollBar(dialog);
  layout(dialog);
  showPages(left);
  return true;
}

}  // namespace

extern "C" LRESULT CALLBACK PAGEVIEWAPPPROC(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (msg) {
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        paintPage(w, dc);
        EndPaint(w, &ps);
        return 0;
      }
      case WM_ERASEBKGND:
        return 1;
      case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
      case WM_LBUTTONDOWN:
        SetFocus(w);
        return 0;
      case WM_KEYDOWN: {
        if (!g_view) return 0;
        const int l = g_view->left, last = std::max(1, pageCount() - 1);
        switch (wParam) {
          case VK_PRIOR: showPages(std::max(1, l - 2)); break;
          case VK_HOME: showPages(1); break;
          case VK_NEXT: showPages(std::min(last, l + 2)); break;
          case VK_LEFT: case VK_UP: showPages(std::max(1, l - 1)); break;
          case VK_RIGHT: case VK_DOWN: showPages(std::min(last, l + 1)); break;
          case VK_END: showPages(last); break;
          default: break;
        }
        return 0;
      }
      default:
        return DefWindowProcA(w, msg, wParam, lParam);
    }
  } catch (...) {
    return 0;
  }
}

extern "C" INT_PTR CALLBACK PVSDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  try {
    if (!g_view) return FALSE;
    switch (msg) {
      case WM_INITDIALOG: {
        g_view->dialog = dialog;
        RECT line, c;
        GetWindowRect(GetDlgItem(dialog, LEX_PAGE_LINE), &line);
        ScreenToClient(dialog, reinterpret_cast<POINT*>(&line));
        GetClientRect(dialog, &c);
        g_view->barHeight = c.bottom - line.top;
        for (int id : {LEX_PAGE_LEFT, LEX_PAGE_RIGHT})
          CreateWindowExA(WS_EX_CLIENTEDGE, kPageClass, nullptr, WS_CHILD | WS_TABSTOP, 0, 0,
                          10, 10, dialog, reinterpret_cast<HMENU>(intptr_t(id)), g_view->p.library->instance,
                          nullptr);
        // The page windows are shown once they are placed.
        showScrollBar(dialog);
        showPages(1);
        ShowWindow(dialog, SW_MAXIMIZE);
        layout(dialog);
        SetFocus(GetDlgItem(dialog, LEX_PAGE_LEFT));
        return FALSE;
      }
      case WM_SIZE:
        if (g_view->dialog) layout(dialog);
        return TRUE;
      case WM_VSCROLL: {
        const int l = g_view->left, last = std::max(1, pageCount() - 1);
        switch (LOWORD(wParam)) {
          case SB_LINEUP: showPages(l - 1); break;
          case SB_LINEDOWN: showPages(std::min(last, l + 1)); break;
          case SB_PAGEUP: showPages(l - 2); break;
          case SB_PAGEDOWN: showPages(std::min(last, l + 2)); break;
          case SB_THUMBTRACK: case SB_THUMBPOSITION: showPages(int(HIWORD(wParam))); break;
          default: break;
        }
        return TRUE;
      }
      case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 0);
        if (LOWORD(wParam) == LEX_PAGE_OPTIONS && !optionsChanged(dialog)) EndDialog(dialog, 0);
        if (LOWORD(wParam) == LEX_PAGE_MARGINS &&
            ShowMargins(*g_view->p.library, dialog, g_view->printer, g_view->info)) {
          // The pages keep their rows; the margins and the header and footer change.
          const te::PrintSettings s = ReadPrintSettings(*g_view->p.library, {});
          te::PrintSettings& shown = g_view->p.settings;
          shown.leftMargin = s.leftMargin;
          shown.rightMargin = s.rightMargin;
          shown.topMargin = s.topMargin;
          shown.bottomMargin = s.bottomMargin;
          shown.fileName = s.fileName;
          shown.date = s.date;
          shown.pageNumber = s.pageNumber;
          showPages(g_view->left);
        }
        return TRUE;
      default:
        return FALSE;
    }
  } catch (...) {
    return FALSE;
  }
}

intptr_t ShowTextPageView(TextLibrary& library, const wb::PrintInfo* info) {
  te::TextApp& app = library.app;
  te::TextDocument* d = app.active;
  if (!d || !info || g_view) return 0;
  PageView view;
  view.info = info;
  view.p.library = &library;
  view.p.doc = d;
  view.p.settings = ReadPrintSettings(library, {});
  te::ShareFonts(view.p.settings, view.p.share);
  if (const wb::DocumentRecord* r = info->document)
    view.p.file.assign(r->fileName[0] ? r->fileName : r->title,
                       strnlen(r->fileName[0] ? r->fileName : r->title,
                               r->fileName[0] ? sizeof r->fileName : sizeof r->title));
  view.p.date.assign(info->date, strnlen(info->date, sizeof info->date));
  HDC own = info->printer ? nullptr : defaultPrinter();
  view.printer = info->printer ? static_cast<HDC>(info->printer) : own;
  view.saved = te::BeginPrintLayout(app, view.p.settings.width);
  view.p.pages = te::MakePages(d->buffer.totalRows, view.p.settings.height);
  if (!view.p.pages.empty()) {
    WNDCLASSA wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_BYTEALIGNWINDOW;
    wc.lpfnWndProc = PAGEVIEWAPPPROC;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hInstance = library.instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kPageClass;
    RegisterClassA(&wc);
    g_view = &view;
    HWND owner = library.frame ? GetLastActivePopup(library.frame) : nullptr;
    DialogBoxParamA(library.language, MAKEINTRESOURCEA(LEX_DIALOG_PAGE_VIEW), owner, PVSDLGPROC, 0);
    g_view = nullptr;
    UnregisterClassA(kPageClass, library.instance);
  }
  te::EndPrintLayout(app, view.saved);
  if (own) DeleteDC(own);
  return 0;
}

}  // namespace tw
