// The text editor's settings in the workbench's options dialog (message 1057): the notebook
// (dialog 110 of lexide.dll) with the general page (108): colouring, word boundaries and the
// text width. OK checks the width against 40 ... 255 (message 112 of the language library,
// the field focused), stores the three keys and, when colouring or width changed, asks the
// workbench (message 1033 with SETOPTION) to lay out every open text document anew. The print
// page arrives with the editor's printing; until then its tab is not offered.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "iface/appinterface.h"
#include "iface/services.h"
#include "iface/text_ids.h"
#include "iface/workbench_ids.h"
#include "spinctl/win32/spinctl.h"
#include "text/win32/library.h"

extern "C" __declspec(dllexport) void SETOPTION(void);

namespace tw {
namespace {

constexpr int kWidthMin = 40, kWidthMax = 255;
constexpr int kTabGeneral = 1016, kTabPrint = 1015, kNotebookFrame = 1025;
constexpr int kColouring = 1000, kBlanks = 1030, kTokens = 1031, kWidthEdit = 115, kWidthSpin = 1086;

struct Notebook {
  HWND window = nullptr;
  HWND general = nullptr;
  te::TextOptions made;  // the values when the page was made
};
Notebook g_notebook;

template <typename Fn>
Fn service(const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), name)));
}

std::string key(const TextLibrary& library, int id) {
  char k[64] = "";
  LoadStringA(library.instance, UINT(id), k, sizeof k);
  return k;
}

void centre_in(HWND w, const RECT& area) {
  RECT r{};
  GetWindowRect(w, &r);
  SetWindowPos(w, HWND_TOP, area.left + (area.right - area.left - (r.right - r.left)) / 2,
               area.top + (area.bottom - area.top - (r.bottom - r.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void draw_tab(const DRAWITEMSTRUCT& di) {
  HDC dc = di.hDC;
  RECT r = di.rcItem;
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  int h = r.bottom - r.top;
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0)), white = CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  RoundRect(dc, r.left + 1, r.top + 1, r.right, r.top + h * 4 / 3, h * 2 / 3, h * 2 / 3);
  SelectObject(dc, white);  // the general page is the one on show
  RoundRect(dc, r.left + 4, r.top + 4, r.right - 3, r.top + h * 4 / 3, h / 2, h / 2);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  DeleteObject(white);
  char text[64] = "";
  GetWindowTextA(di.hwndItem, text, sizeof text);
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

INT_PTR CALLBACK SETUPTEXTDLGPROC(HWND, UINT msg, WPARAM, LPARAM lParam) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_DRAWITEM) {
    draw_tab(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK REGISTERTEXTDLGPROC(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

void create(TextLibrary& library, HWND dialog, const RECT* area) {
  Notebook& n = g_notebook;
  n = Notebook{};
  if (!library.language || !area) return;
  n.window = CreateDialogParamA(library.language, MAKEINTRESOURCEA(LEX_DIALOG_NOTEBOOK), dialog, SETUPTEXTDLGPROC, 0);
  if (!n.window) return;
  centre_in(n.window, *area);
  if (HWND print = GetDlgItem(n.window, kTabPrint)) ShowWindow(print, SW_HIDE);
  RECT pageArea{};
  if (HWND frame = GetDlgItem(n.window, kNotebookFrame)) {
    GetWindowRect(frame, &pageArea);
    MapWindowPoints(nullptr, n.window, reinterpret_cast<POINT*>(&pageArea), 2);
    InflateRect(&pageArea, -4, -4);
  }
  n.general = CreateDialogParamA(library.language, MAKEINTRESOURCEA(LEX_DIALOG_GENERAL_PAGE), n.window,
                                 REGISTERTEXTDLGPROC, 0);
  if (n.general) {
    n.made = library.app.options;
    // The width is read again: a stored value outside its range shows 110.
    int width = kDefaultTextWidth;
    if (auto get = service<IniAppGetIntFn>("INIAPP_GET_INT"))
      width = get(library.index, key(library, TEXT_KEY_WIDTH).c_str(), int16_t(kDefaultTextWidth));
    if (width < kWidthMin || width > kWidthMax) width = kDefaultTextWidth;
    CheckDlgButton(n.general, kColouring, n.made.syntaxColouring ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(n.general, kBlanks, kTokens, n.made.searchToken ? kTokens : kBlanks);
    UP_DOWN_CTRL_SET(GetDlgItem(n.general, kWidthSpin), GetDlgItem(n.general, kWidthEdit), int16_t(width),
                     kWidthMin, kWidthMax);
    SendDlgItemMessageA(n.general, kWidthEdit, EM_LIMITTEXT, 5, 0);
    centre_in(n.general, pageArea);
    ShowWindow(n.general, SW_SHOW);
  }
  ShowWindow(n.window, SW_SHOW);
}

bool store(TextLibrary& library) {
  Notebook& n = g_notebook;
  if (!n.general) return true;
  int16_t out = 0;
  int width = UP_DOWN_CTRL_GET(GetDlgItem(n.general, kWidthSpin), &out);
  char text[16] = "";
  GetDlgItemTextA(n.general, kWidthEdit, text, sizeof text);
  if (out || !text[0]) {
    HWND e = GetDlgItem(n.general, kWidthEdit);
    SetFocus(e);
    SendMessageA(e, EM_SETSEL, 0, 32767);
    char format[256] = "", message[400] = "";
    LoadStringA(library.language, TEXT_STR_OUT_OF_RANGE, format, sizeof format);
    std::snprintf(message, sizeof message, format, width, kWidthMin, kWidthMax);
    if (auto show = service<MessageFn>("MESSAGE")) show(message);
    return false;
  }
  te::TextOptions o = library.app.options;
  o.syntaxColouring = IsDlgButtonChecked(n.general, kColouring) == BST_CHECKED;
  o.searchToken = IsDlgButtonChecked(n.general, kTokens) == BST_CHECKED;
  o.width = width;
  if (auto write = service<IniAppWriteBoolFn>("INIAPP_WRITE_BOOL")) {
    write(library.index, key(library, TEXT_KEY_SYNTAX_COLOURING).c_str(), o.syntaxColouring ? 1 : 0);
    write(library.index, key(library, TEXT_KEY_SEARCH_TOKEN).c_str(), o.searchToken ? 1 : 0);
  }
  if (auto write = service<IniAppWriteIntFn>("INIAPP_WRITE_INT"))
    write(library.index, key(library, TEXT_KEY_WIDTH).c_str(), int16_t(width));
  bool relayout = o.syntaxColouring != n.made.syntaxColouring || o.width != n.made.width;
  te::SetOptions(library.app, o);
  if (relayout) PostMessageA(library.frame, WBM_OPTIONS_CHANGED, library.index, reinterpret_cast<LPARAM>(&SETOPTION));
  n = Notebook{};
  return true;
}

}  // namespace

intptr_t SettingsPages(TextLibrary& library, HWND dialog, uintptr_t step, intptr_t lParam) {
  switch (step) {
    case wb::OPTIONS_CREATE_ALL:
    case wb::OPTIONS_CREATE_PAGE_0:
      create(library, dialog, reinterpret_cast<const RECT*>(lParam));
      return 1;
    case wb::OPTIONS_SHOW:
      if (g_notebook.window) ShowWindow(g_notebook.window, lParam ? SW_SHOW : SW_HIDE);
      return 1;
    case wb::OPTIONS_STORE:
      return store(library) ? 1 : 0;
    case wb::OPTIONS_DISCARD:
      g_notebook = Notebook{};
      return 1;
    default:
      // The print page (10) comes with the editor's printing.
      return 1;
  }
}

}  // namespace tw

extern "C" void SETOPTION(void) {
  try {
    tw::TextLibrary& library = tw::Library();
    te::ApplyOptions(library.app);
    // The rows are new from the first visible one: the whole page is drawn again.
    if (tw::DocumentWindow* w = tw::WindowOf(library.app.active)) {
      InvalidateRect(w->page, nullptr, FALSE);
      UpdateWindow(w->page);
    }
  } catch (...) {
  }
}
