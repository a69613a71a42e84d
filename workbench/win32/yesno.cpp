// The yes/no dialog (dialog 545 of the language library): the text in control 148, the box
// grown until the text fits, the focus on the answer the caller names as the one that loses
// nothing (Cancel for YES_NO_DLG), so that Return gives it. Buttons 2, 6 and 7 end it with
// their own number.
#include <string>

#include "iface/corvolang_ids.h"
#include "platform/win32/gdi.h"
#include "workbench/exports.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

struct Question {
  const char* text;
  int defaultAnswer;
};

// Moves a control of the dialog by (dx, dy).
void shift(HWND dlg, int id, int dx, int dy) {
  HWND c = GetDlgItem(dlg, id);
  RECT r;
  if (!c || !GetWindowRect(c, &r)) return;
  MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&r), 2);
  SetWindowPos(c, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// Grows the text control to what its text needs in its font, and the dialog with it (the
// buttons move down), staying centred where it was.
void fit_text(HWND dlg) {
  HWND text = GetDlgItem(dlg, IDC_YES_NO_TEXT);
  RECT box;
  if (!text || !GetWindowRect(text, &box)) return;
  MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&box), 2);
  std::string s(size_t(GetWindowTextLengthA(text)) + 1, '\0');
  s.resize(size_t(GetWindowTextA(text, s.data(), int(s.size()))));
  const int width = box.right - box.left, height = box.bottom - box.top;
  RECT need{0, 0, width, 0};
  {
    gdi::WindowDC dc(text);
    gdi::Selection font(dc, reinterpret_cast<HFONT>(SendMessageA(text, WM_GETFONT, 0, 0)));
    DrawTextA(dc, s.c_str(), int(s.size()), &need, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
  }
  const int wider = need.right > width ? need.right - width : 0;
  const int taller = need.bottom > height ? need.bottom - height : 0;
  if (!wider && !taller) return;
  SetWindowPos(text, nullptr, 0, 0, width + wider, height + taller, SWP_NOMOVE | SWP_NOZORDER);
  for (int id : {IDYES, IDNO, IDCANCEL}) shift(dlg, id, wider / 2, taller);
  RECT d;
  GetWindowRect(dlg, &d);
  SetWindowPos(dlg, nullptr, d.left - wider / 2, d.top - taller / 2, d.right - d.left + wider,
               d.bottom - d.top + taller, SWP_NOZORDER);
}

INT_PTR CALLBACK YESNODLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (msg) {
      case WM_INITDIALOG: {
        const auto* q = reinterpret_cast<const Question*>(lParam);
        forget_modifier_keys();
        SetDlgItemTextA(dlg, IDC_YES_NO_TEXT, q->text);
        fit_text(dlg);
        // The template's default button gives way to the caller's.
        for (int id : {IDYES, IDNO, IDCANCEL})
          SendDlgItemMessageA(dlg, id, BM_SETSTYLE,
                              id == q->defaultAnswer ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
        SendMessageA(dlg, DM_SETDEFID, WPARAM(q->defaultAnswer), 0);
        SetFocus(GetDlgItem(dlg, q->defaultAnswer));
        MessageBeep(MB_ICONEXCLAMATION);
        return FALSE;  // the focus is set
      }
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

extern "C" int YES_NO_DLG_DEFAULT(const char* question, int defaultAnswer) {
  using namespace wb;
  try {
    HWND owner = frame().window ? GetLastActivePopup(frame().window) : nullptr;
    if (!frame().language) return IDCANCEL;
    if (defaultAnswer != IDYES && defaultAnswer != IDNO) defaultAnswer = IDCANCEL;
    Question q{question ? question : "", defaultAnswer};
    INT_PTR r = DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_YES_NO), owner, YESNODLGPROC,
                                reinterpret_cast<LPARAM>(&q));
    return (r == IDYES || r == IDNO) ? int(r) : IDCANCEL;
  } catch (...) {
    return IDCANCEL;
  }
}

extern "C" int YES_NO_DLG(const char* question) { return YES_NO_DLG_DEFAULT(question, IDCANCEL); }
