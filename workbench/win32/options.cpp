// The options dialog opened for one application's page (from the options button of the file
// dialogs): dialog 539 of the language library with its owner box 126 disabled, only that
// application's page created in the area of control 144 (message 1057 with 7 + page), OK
// asking the application to check and keep its values (1057 with 1, the dialog stays open on
// anything but 1) and Cancel telling it (1057 with 2).
#include "iface/corvolang_ids.h"
#include "workbench/apps.h"
#include "workbench/exports.h"
#include "iface/workbench_ids.h"
#include "workbench/win32/appcalls.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

struct OptionsFor {
  int application;
  int page;
};

INT_PTR CALLBACK OPTIONSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    auto* o = reinterpret_cast<OptionsFor*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
      case WM_INITDIALOG: {
        o = reinterpret_cast<OptionsFor*>(lParam);
        SetWindowLongPtrA(dlg, DWLP_USER, lParam);
        HWND owners = GetDlgItem(dlg, IDC_OPTIONS_OWNER);
        SendMessageA(owners, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(applications().records[o->application].shared.displayName));
        SendMessageA(owners, CB_SETCURSEL, 0, 0);
        EnableWindow(owners, FALSE);
        RECT area{};
        if (HWND a = GetDlgItem(dlg, IDC_OPTIONS_AREA)) {
          GetWindowRect(a, &area);
          MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&area), 2);
        }
        app::options_create(o->application, dlg, o->page, &area);
        app::options_show(o->application, dlg, true);
        return TRUE;
      }
      case WM_COMMAND:
        switch (LOWORD(wParam)) {
          case IDOK:
            if (app::options_store(o->application, dlg)) EndDialog(dlg, IDOK);
            return TRUE;
          case IDCANCEL:
            app::options_discard(o->application, dlg);
            EndDialog(dlg, IDCANCEL);
            return TRUE;
          case IDHELP:
            VELMARINHELP(dlg, HELP_OPTIONS);
            return TRUE;
        }
        break;
    }
  } catch (...) {
  }
  return FALSE;
}

}  // namespace

void open_options_at(HWND owner, int application, int page) {
  if (!frame().language || application < 0 || application >= applications().loaded) return;
  OptionsFor o{application, page};
  DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_OPTIONS), owner, OPTIONSDLGPROC,
                  reinterpret_cast<LPARAM>(&o));
}

}  // namespace wb
