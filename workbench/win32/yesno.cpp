// The yes/no dialog (dialog 545 of the language library): the text in control 148, the focus
// on Cancel, so that Return answers 2. Buttons 2, 6 and 7 end it with their own number.
#include "iface/corvolang_ids.h"
#include "workbench/exports.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

INT_PTR CALLBACK YESNODLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (msg) {
      case WM_INITDIALOG:
        forget_modifier_keys();
        SetDlgItemTextA(dlg, IDC_YES_NO_TEXT, reinterpret_cast<const char*>(lParam));
        SendMessageA(dlg, DM_SETDEFID, IDCANCEL, 0);
        SetFocus(GetDlgItem(dlg, IDCANCEL));
        MessageBeep(MB_ICONEXCLAMATION);
        return FALSE;  // the focus is set
      case WM_COMMAND: {
        int id = LOWORD(wParam);
        if (id == IDCANCEL || id == IDYES || id == IDNO) EndDialog(dlg, id);
        return TRUE;
      }
    }
  } catch (...) {
  }
  return FALSE;
}

}  // namespace

}  // namespace wb

extern "C" int YES_NO_DLG(const char* question) {
  using namespace wb;
  try {
    HWND owner = frame().window ? GetLastActivePopup(frame().window) : nullptr;
    if (!frame().language) return IDCANCEL;
    INT_PTR r = DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_YES_NO), owner, YESNODLGPROC,
                                reinterpret_cast<LPARAM>(question ? question : ""));
    return (r == IDYES || r == IDNO) ? int(r) : IDCANCEL;
  } catch (...) {
    return IDCANCEL;
  }
}
