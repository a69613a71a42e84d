// The structogram editor's page view: a maximised dialog with two page windows of the class
// "MY_PGVIEW" side by side, each drawing one page of the print run scaled into it, a scroll
// bar over the pairs of pages and a label naming them; keys in a page window turn the pages. Its
// options button opens the settings at the print page; confirmed, the pages are made anew.
#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "iface/page_requests.h"
#include "iface/struct_ids.h"
#include "struct/editor/editor.h"
#include "struct/win32/print.h"

namespace sg {
namespace {

constexpr char kPageClass[] = "MY_PGVIEW";

struct PageView {
  EditorLibrary* library;
  DocumentEditor* d;
  const wb::PrintInfo* info;
  PrintRun run;
  std::string file, date;
  int left = 1;          // the left page shown
  int barHeight = 0;     // the buttons' bar below the line
  HWND dialog = nullptr;
};

PageView* g_view = nullptr;  // the page view open (it is modal: one at a time)

int pageCount() { return g_view ? int(g_view->run.pages.size()) : 0; }

void paintPage(HWND w, HDC dc) {
  RECT client;
  GetClientRect(w, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const int page = int(GetWindowLongPtrA(w, 0));
  if (!g_view || page < 1 || page > pageCount()) return;
  // The window is the sheet: 210 mm across its width, 297 mm down its height.
  const DeviceMetrics m{client.right, client.bottom, 210, 297};
  const PrintSettings& s = g_view->run.settings;
  const PageFrame frame = frameFor(m, s, 0, 0, false);
  if (!frame.g.ok) return;
  HFONT font = printFont(g_view->library->app.host, frame.g);
  Sheet sheet;
  {
    Transaction transaction;
    sheet = PageSheet(*g_view->d, g_view->run, size_t(page - 1), true);
  }
  DrawSheet(dc, sheet, frame.g, frame.g.left, frame.textTop, 1, font, true);
  HGDIOBJ old = SelectObject(dc, font);
  drawFurniture(dc, s, frame.g, frame.g.left, frame.headerTop, frame.footerBottom, g_view->file,
                g_view->date, page);
  SelectObject(dc, old);
  DeleteObject(font);
}

void showPages(int left) {
  if (!g_view) return;
  const int pages = pageCount();
  left = std::clamp(left, 1, std::max(1, pages - 1));
  g_view->left = left;
  HWND d = g_view->dialog;
  HWND l = GetDlgItem(d, FIG_PAGE_LEFT), r = GetDlgItem(d, FIG_PAGE_RIGHT);
  SetWindowLongPtrA(l, 0, left);
  SetWindowLongPtrA(r, 0, left + 1 <= pages ? left + 1 : 0);
  InvalidateRect(l, nullptr, FALSE);
  InvalidateRect(r, nullptr, FALSE);
  char label[128] = {};
  char format[128] = {};
  CopyText(*g_view->library, FIG_TEXT_PAGES, format, sizeof format);
  if (format[0]) std::snprintf(label, sizeof label, format, left, std::min(left + 1, pages));
  SetDlgItemTextA(d, FIG_PAGE_LABEL, label);
  SetScrollPos(GetDlgItem(d, FIG_PAGE_SCROLL), SB_CTL, left, TRUE);
}

// Places the controls: the pages in the area above the bar, less the scroll bar's width.
void layout(HWND dialog) {
  RECT c;
  GetClientRect(dialog, &c);
  const int bar = g_view->barHeight, scroll = GetSystemMetrics(SM_CXVSCROLL);
  const int areaW = int(c.right) - scroll, areaH = std::max(0, int(c.bottom) - bar);
  MoveWindow(GetDlgItem(dialog, FIG_PAGE_SCROLL), c.right - scroll, 0, scroll, areaH, TRUE);
  MoveWindow(GetDlgItem(dialog, FIG_PAGE_LINE), 0, areaH, c.right, 2, TRUE);
  const int mid = areaH + bar / 2;
  RECT b;
  HWND close = GetDlgItem(dialog, IDCANCEL);
  GetWindowRect(close, &b);
  const int bw = b.right - b.left, bh = b.bottom - b.top;
  MoveWindow(close, c.right - bw - 12, mid - bh / 2, bw, bh, TRUE);
  MoveWindow(GetDlgItem(dialog, FIG_PAGE_MARGINS), c.right - 2 * bw - 24, mid - bh / 2, bw, bh, TRUE);
  MoveWindow(GetDlgItem(dialog, FIG_PAGE_OPTIONS), c.right - 3 * bw - 36, mid - bh / 2, bw, bh, TRUE);
  MoveWindow(GetDlgItem(dialog, FIG_PAGE_LABEL), 12, mid - 8, std::max(0, int(c.right) - 3 * bw - 60), 16, TRUE);
  // Two pages of the sheet's proportions side by side.
  int pw = std::max(0, (areaW - 8) / 2);
  int ph = pw * 297 / 210;
  if (ph > areaH - 8) {
    ph = std::max(0, areaH - 8);
    pw = ph * 210 / 297;
  }
  const int gap = std::max(0, (areaW - 2 * pw) / 3), top = std::max(0, (areaH - ph) / 2);
  HWND l = GetDlgItem(dialog, FIG_PAGE_LEFT), r = GetDlgItem(dialog, FIG_PAGE_RIGHT);
  MoveWindow(l, gap, top, pw, ph, TRUE);
  MoveWindow(r, 2 * gap + pw, top, pw, ph, TRUE);
  ShowWindow(r, pageCount() >= 2 ? SW_SHOW : SW_HIDE);
}

void showScrollBar(HWND dialog) {
  HWND scroll = GetDlgItem(dialog, FIG_PAGE_SCROLL);
  const int pages = pageCount();
  ShowWindow(scroll, pages < 3 ? SW_HIDE : SW_SHOW);
  if (pages >= 3) SetScrollRange(scroll, SB_CTL, 1, pages - 1, FALSE);
}

// The settings at the print page; when they are confirmed the print settings are read again,
// the pages made anew at the print width and the same pair shown (pages 1 and 2 when the pair
// is gone). False when no page is left: the view ends.
bool optionsChanged(HWND dialog) {
  PageView& v = *g_view;
  if (!pagereq::OpenOptions(PageSender{*v.d}, v.library->index, 3)) return true;
  v.run.settings = ReadPrintSettings(v.library->app.host, 0, 0);
  bool prepared;
  {
    Transaction transaction;
    prepared = PreparePrintRun(*v.d, v.run);
  }
  if (!prepared || v.run.pages.empty()) return false;
  const int left = v.left == 1 || v.left + 1 <= pageCount() ? v.left : 1;
  showScrollBar(dialog);
  layout(dialog);
  showPages(left);
  return true;
}

LRESULT CALLBACK PAGEVIEWAPPPROC(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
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

INT_PTR CALLBACK PVSDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  try {
    switch (msg) {
      case WM_INITDIALOG: {
        g_view->dialog = dialog;
        RECT line, c;
        GetWindowRect(GetDlgItem(dialog, FIG_PAGE_LINE), &line);
        ScreenToClient(dialog, reinterpret_cast<POINT*>(&line));
        GetClientRect(dialog, &c);
        g_view->barHeight = c.bottom - line.top;
        HINSTANCE instance = g_view->library->instance;
        for (int id : {FIG_PAGE_LEFT, FIG_PAGE_RIGHT})
          CreateWindowExA(WS_EX_CLIENTEDGE, kPageClass, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                          0, 0, 10, 10, dialog, reinterpret_cast<HMENU>(intptr_t(id)), instance, nullptr);
        showScrollBar(dialog);
        ShowWindow(dialog, SW_MAXIMIZE);
        layout(dialog);
        showPages(1);
        SetFocus(GetDlgItem(dialog, FIG_PAGE_LEFT));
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
        if (LOWORD(wParam) == FIG_PAGE_OPTIONS && !optionsChanged(dialog)) EndDialog(dialog, 0);
        if (LOWORD(wParam) == FIG_PAGE_MARGINS &&
            ShowMargins(*g_view->library, g_view->d, dialog, static_cast<HDC>(g_view->info->printer))) {
          // The pages keep their rows; the margins and the header and footer change.
          const PrintSettings s = ReadPrintSettings(g_view->library->app.host, 0, 0);
          PrintSettings& shown = g_view->run.settings;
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

}  // namespace

intptr_t ShowPageView(EditorLibrary& library, DocumentEditor* d, const wb::PrintInfo* info) {
  if (!d || d != library.app.active || !info || g_view) return 0;
  PageView view{&library, d, info};
  // Opened from the workbench every refinement is shown; from the print dialog its choice.
  bool anyMarked = false;
  for (uint32_t i = 0; i < d->refinements.count; ++i)
    anyMarked = anyMarked || (d->refinements.entries[i].flags & 1);
  if (!anyMarked) MarkAllRefinements(*d, true);
  view.run.settings = ReadPrintSettings(library.app.host, 0, 0);
  if (const wb::DocumentRecord* r = info->document) {
    view.run.documentTitle.assign(r->title, strnlen(r->title, sizeof r->title));
    view.file.assign(r->fileName, strnlen(r->fileName, sizeof r->fileName));
  }
  view.date.assign(info->date, strnlen(info->date, sizeof info->date));
  bool prepared;
  {
    Transaction transaction;
    prepared = PreparePrintRun(*d, view.run);
  }
  if (prepared && !view.run.pages.empty()) {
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
    DialogBoxParamA(library.language, MAKEINTRESOURCEA(FIG_DIALOG_PAGE_VIEW), owner, PVSDLGPROC, 0);
    g_view = nullptr;
    UnregisterClassA(kPageClass, library.instance);
  }
  if (!anyMarked) {
    Transaction transaction;
    EndPrintRun(*d);
  }
  return 0;
}

}  // namespace sg
