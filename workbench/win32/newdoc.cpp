// Command 1000, New: dialog 521 of the language library lists the loaded applications (their
// bitmap and new-document label, 24 pixels per item); OK creates a document window without a
// file for the chosen one.
#include "iface/corvolang_ids.h"
#include "workbench/apps.h"
#include "workbench/exports.h"
#include "iface/workbench_ids.h"
#include "platform/win32/gdi.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

// Lets the user pick an application by its index in the application list, which travels through
// the whole dialog. WM_INITDIALOG stores it as item data, draw_item uses it to find bitmap and
// label, and OK returns it as the dialog result. command_new then creates the document window from
// it, with -1 standing for no choice.
void draw_item(const DRAWITEMSTRUCT* di) {
  // An empty list still asks for its focus to be drawn, with item -1.
  if (di->itemID == UINT(-1)) return;
  const AppList& apps = applications();
  int app = int(di->itemData);
  if (app < 0 || app >= apps.loaded) return;
  const AppShared& s = apps.records[app].shared;
  bool selected = di->itemState & ODS_SELECTED;
  HBRUSH bg = GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  FillRect(di->hDC, &di->rcItem, bg);
  if (s.bitmap)
    gdi::draw_bitmap(di->hDC, di->rcItem.left + 2, di->rcItem.top + 1, 29, 22,
                static_cast<HBITMAP>(s.bitmap), 0, 0);
  SetBkMode(di->hDC, TRANSPARENT);
  SetTextColor(di->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT t = di->rcItem;
  t.left += 38;
  char label[sizeof s.newLabel + 1] = {};
  // Without a new-document label the display name stands in, cut to the buffer if it is longer.
  lstrcpynA(label, s.newLabel[0] ? s.newLabel : s.displayName, sizeof label);
  DrawTextA(di->hDC, label, -1, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (di->itemState & ODS_FOCUS) DrawFocusRect(di->hDC, &di->rcItem);
}

INT_PTR CALLBACK NEWDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (msg) {
      case WM_INITDIALOG: {
        HWND list = GetDlgItem(dlg, IDC_LIST);
        // The number is passed where a string would go: an owner-drawn list without strings keeps
        // it as the item data.
        for (int i = 0; i < applications().loaded; ++i)
          SendMessageA(list, LB_ADDSTRING, 0, LPARAM(i));
        SendMessageA(list, LB_SETCURSEL, 0, 0);
        return TRUE;
      }
      case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 24;
        return TRUE;
      case WM_DRAWITEM:
        draw_item(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      case WM_COMMAND:
        switch (LOWORD(wParam)) {
          case IDC_LIST:
            // Posted, so the list finishes handling the double-click before the dialog ends by the
            // same path as OK.
            if (HIWORD(wParam) == LBN_DBLCLK) PostMessageA(dlg, WM_COMMAND, IDOK, 0);
            return TRUE;
          case IDOK: {
            LRESULT sel = SendDlgItemMessageA(dlg, IDC_LIST, LB_GETCURSEL, 0, 0);
            // Without a selection the result is -1, the same as Cancel.
            LRESULT app = sel == LB_ERR ? -1 : SendDlgItemMessageA(dlg, IDC_LIST, LB_GETITEMDATA, WPARAM(sel), 0);
            EndDialog(dlg, app < 0 ? -1 : app);
            return TRUE;
          }
          case IDCANCEL:
            EndDialog(dlg, -1);
            return TRUE;
          case IDHELP:
            VELMARINHELP(dlg, HELP_NEW_DOCUMENT);
            return TRUE;
        }
        break;
    }
  } catch (...) {
  }
  return FALSE;
}

}  // namespace

void command_new() {
  if (applications().loaded == 0 || !frame().language) return;
  INT_PTR app =
      DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_NEW), frame().window, NEWDLGPROC, 0);
  // Covers Cancel and a dialog that could not be created, both -1.
  if (app < 0 || app >= applications().loaded) return;
  if (HWND w = create_document_window(nullptr, int(app), 0, false)) make_document_font(w);
}

}  // namespace wb
