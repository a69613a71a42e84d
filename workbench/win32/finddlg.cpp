// The find (533) and replace (529) dialogs: the search text and the replacement with their
// histories, the choices kept in frflags, and the list of document windows to search (their
// application's bitmap and title, 25 pixels per item). The lower part with the list is shown on
// "more"; with one document only, all documents are chosen and the dialog stays small.
#include <cstring>

#include "iface/corvolang_ids.h"
#include "platform/win32/gdi.h"
#include "search/pattern.h"
#include "workbench/apps.h"
#include "workbench/exports.h"
#include "workbench/keys.h"
#include "workbench/settings.h"
#include "workbench/win32/appcalls.h"
#include "workbench/win32/search_state.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

// Runs a modal dialog over the state returned by search_run(). run_find_dialog passes a
// DialogState from its stack to the dialog procedure, which keeps the pointer in DWLP_USER for
// later messages. init_dialog fills the controls from the stored flags and histories, and
// update_ok then follows each change of text or selection. on_ok carries the controls back into
// the request, the histories and the list of chosen documents, then ends the dialog with 0;
// cancelling ends it with 1.
struct DialogState {
  bool replace;
  int fullHeight;
};

void draw_item(const DRAWITEMSTRUCT* di) {
  // An itemID of -1 means the list is empty, and a change of focus alone needs no redraw.
  if (di->itemID == UINT(-1) || !(di->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return;
  HWND w = reinterpret_cast<HWND>(di->itemData);
  const DocumentRecord* d = record_of(w);
  const AppList& apps = applications();
  if (!d || d->application >= apps.loaded) return;
  const AppShared& s = apps.records[d->application].shared;
  if (!s.bitmap) return;  // without a bitmap the item stays blank
  const bool selected = di->itemState & ODS_SELECTED;
  FillRect(di->hDC, &di->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // The bitmap area starts 3 pixels in and is 22 high, so it ends exactly at the bottom of a 25
  // pixel item. It reaches to 32 across, and the title at 35 leaves a gap of 3.
  gdi::draw_bitmap(di->hDC, di->rcItem.left + 3, di->rcItem.top + 3, 29, 22,
                   static_cast<HBITMAP>(s.bitmap), 0, 0);
  SetBkMode(di->hDC, TRANSPARENT);
  SetTextColor(di->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT t = di->rcItem;
  t.left += 35;
  const std::string title = window_title(w);
  DrawTextA(di->hDC, title.c_str(), -1, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

std::string combo_text(HWND dlg, int id) {
  // The buffer limits the text to 255 characters and the terminator; anything longer is cut.
  char buf[256] = {};
  GetDlgItemTextA(dlg, id, buf, sizeof buf);
  return buf;
}

// OK while there is a search text and a chosen document. During a selection change of the
// combo box its text is not yet the chosen item's.
void update_ok(HWND dlg, bool fromSelection = false) {
  HWND combo = GetDlgItem(dlg, IDC_FIND_TEXT);
  bool text = GetWindowTextLengthA(combo) > 0;
  if (fromSelection) text = SendMessageA(combo, CB_GETCURSEL, 0, 0) != CB_ERR;
  const bool chosen = SendDlgItemMessageA(dlg, IDC_FIND_DOCUMENTS, LB_GETSELCOUNT, 0, 0) > 0;
  EnableWindow(GetDlgItem(dlg, IDOK), text && chosen);
}

// Empty history entries are left out, so an item's position in the combo box can differ from its
// index in the history.
void fill_combo(HWND dlg, int id, const History& h) {
  for (const std::string& e : h)
    if (!e.empty()) SendDlgItemMessageA(dlg, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.c_str()));
}

void init_dialog(HWND dlg, DialogState& st) {
  SearchRun& s = search_run();
  RECT full, lower;
  GetWindowRect(dlg, &full);
  GetWindowRect(GetDlgItem(dlg, IDC_FIND_LOWER), &lower);
  // Measured before the window is shrunk, because "more" needs this height later. With a top of
  // 100, a lower part at 340 and a bottom of 500, 400 is kept and the dialog is shown 240 high.
  st.fullHeight = full.bottom - full.top;
  SetWindowPos(dlg, nullptr, 0, 0, full.right - full.left, lower.top - full.top,
               SWP_NOMOVE | SWP_NOZORDER);
  HWND list = GetDlgItem(dlg, IDC_FIND_DOCUMENTS);
  // Each item holds the window handle itself instead of a string; draw_item and on_ok read it back
  // as item data.
  for (HWND w : document_windows())
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w));
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  if (count > 0) SendMessageA(list, LB_SETSEL, TRUE, 0);
  if (count == 1) {
    EnableWindow(GetDlgItem(dlg, IDC_FIND_MORE), FALSE);
    CheckDlgButton(dlg, IDC_FIND_ALL, BST_CHECKED);
    EnableWindow(GetDlgItem(dlg, IDC_FIND_ALL), FALSE);
  }
  SearchRequest& r = s.request;
  // The stored flags go into the shared request first, and the check boxes are then set from it.
  parse_find_flags(read_text(kKeyFrflags).c_str(), r);
  CheckDlgButton(dlg, IDC_FIND_CASE, r.matchCase ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dlg, IDC_FIND_WHOLE, r.wholeWords ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dlg, IDC_FIND_CONFIRM, r.confirm ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dlg, IDC_FIND_WRAP, r.wrapAround ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dlg, IDC_FIND_REGEX, r.regularExpression ? BST_CHECKED : BST_UNCHECKED);
  // With wrap-around on, no direction is marked here; on_ok then takes the search as forward.
  if (!r.wrapAround) CheckRadioButton(dlg, IDC_FIND_FORWARD, IDC_FIND_BACKWARD,
                                      r.forward ? IDC_FIND_FORWARD : IDC_FIND_BACKWARD);
  fill_combo(dlg, IDC_FIND_TEXT, s.finds);
  std::string text = s.finds.empty() ? std::string() : s.finds[0];
  char selected[256] = {};
  // Text selected in the current document takes precedence over the newest history entry. It is
  // escaped because take_text resolves escapes again on OK, and cut to 255 since escaping can
  // lengthen it.
  if (documents().current && app::selected_text(documents().current, selected)) {
    selected[sizeof selected - 1] = 0;
    text = escape_text(selected).substr(0, 255);
  }
  SetDlgItemTextA(dlg, IDC_FIND_TEXT, text.c_str());
  if (st.replace) {
    SetDlgItemTextA(dlg, IDC_FIND_REPLACEMENT, s.replacements.empty() ? "" : s.replacements[0].c_str());
    fill_combo(dlg, IDC_FIND_REPLACEMENT, s.replacements);
  }
  HWND combo = GetDlgItem(dlg, IDC_FIND_TEXT);
  SetFocus(combo);
  // The range 0 to -1 selects the whole text, so typing replaces the suggestion.
  SendMessageA(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  // Comes last because it reads both the list selection and the search text set above.
  update_ok(dlg);
}

// The combo box's text becomes item 0 (an item equal to it without regard to case goes first)
// and entry 0 of the history; its plain form goes into field. A regular expression has escapes
// of its own: it goes in as typed.
void take_text(HWND dlg, int id, History& h, char (&field)[256], bool asTyped = false) {
  std::string text = combo_text(dlg, id).substr(0, 255);
  HWND combo = GetDlgItem(dlg, id);
  // The search from -1 covers the whole list and ignores case: with "Foo" in the list and "foo"
  // typed, "Foo" is removed and "foo" becomes item 0. Deleting comes before inserting, as the
  // insertion would shift the index found.
  LRESULT same = SendMessageA(combo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text.c_str()));
  if (same != CB_ERR) SendMessageA(combo, CB_DELETESTRING, WPARAM(same), 0);
  SendMessageA(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  add_to_history(h, text);
  const std::string plain = asTyped ? text : resolve_escapes(text).substr(0, 255);
  std::memset(field, 0, sizeof field);
  // At most 255 characters are copied into the 256 zeroed bytes, so a terminator remains.
  std::memcpy(field, plain.data(), plain.size());
}

// A regular expression that does not compile: the engine's message, and the dialog stays with
// the search text selected. Nothing is searched.
bool pattern_refused(HWND dlg) {
  if (IsDlgButtonChecked(dlg, IDC_FIND_REGEX) != BST_CHECKED) return false;
  rx::Pattern p;
  std::string error;
  // The pattern is compiled only as a test and then dropped. It is cut to the same 255 characters
  // that take_text stores.
  if (p.Compile(combo_text(dlg, IDC_FIND_TEXT).substr(0, 255),
                IsDlgButtonChecked(dlg, IDC_FIND_CASE) == BST_CHECKED, &error))
    return false;
  show_message_window(error.c_str());
  HWND combo = GetDlgItem(dlg, IDC_FIND_TEXT);
  SetFocus(combo);
  SendMessageA(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  return true;
}

void on_ok(HWND dlg, const DialogState& st) {
  // Must come before anything is written, so that a refused pattern leaves request, histories and
  // chosen documents as they were.
  if (pattern_refused(dlg)) return;
  SearchRun& s = search_run();
  SearchRequest& r = s.request;
  r.matchCase = IsDlgButtonChecked(dlg, IDC_FIND_CASE) == BST_CHECKED;
  r.wholeWords = IsDlgButtonChecked(dlg, IDC_FIND_WHOLE) == BST_CHECKED;
  // The confirm box is read only for replacing; a plain find sets the flag to 1.
  r.confirm = st.replace ? IsDlgButtonChecked(dlg, IDC_FIND_CONFIRM) == BST_CHECKED : 1;
  r.wrapAround = IsDlgButtonChecked(dlg, IDC_FIND_WRAP) == BST_CHECKED;
  r.forward = r.wrapAround || IsDlgButtonChecked(dlg, IDC_FIND_FORWARD) == BST_CHECKED;
  r.regularExpression = IsDlgButtonChecked(dlg, IDC_FIND_REGEX) == BST_CHECKED;
  // Relies on regularExpression having been set just above, which decides whether escapes are
  // resolved.
  take_text(dlg, IDC_FIND_TEXT, s.finds, r.search, r.regularExpression != 0);
  if (st.replace) take_text(dlg, IDC_FIND_REPLACEMENT, s.replacements, r.replacement);
  s.chosen.clear();
  HWND list = GetDlgItem(dlg, IDC_FIND_DOCUMENTS);
  const LRESULT n = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    // LB_GETSEL gives a positive value for a selected item, 0 for an unselected one and a negative
    // one on error.
    if (SendMessageA(list, LB_GETSEL, WPARAM(i), 0) <= 0) continue;
    HWND w = reinterpret_cast<HWND>(SendMessageA(list, LB_GETITEMDATA, WPARAM(i), 0));
    // A window that has no document record is skipped.
    if (const DocumentRecord* d = record_of(w))
      s.chosen.push_back({d->application, w, window_title(w).substr(0, 255)});
  }
  s.current = 0;
  // Activates the document that index 0 in current refers to.
  if (!s.chosen.empty())
    SendMessageA(frame().client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(s.chosen[0].window), 0);
  // The choices are stored only on OK; cancelling leaves the saved flags alone.
  write_text(kKeyFrflags, format_find_flags(r).c_str());
  EndDialog(dlg, 0);
}

INT_PTR CALLBACK FINDDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  // An exception must not pass through the window system's code that calls this procedure, so it
  // ends here and the message counts as not handled.
  try {
    auto* st = reinterpret_cast<DialogState*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
      case WM_INITDIALOG:
        SetWindowLongPtrA(dlg, DWLP_USER, lParam);
        init_dialog(dlg, *reinterpret_cast<DialogState*>(lParam));
        return FALSE;  // the focus is set
      case WM_MEASUREITEM:
        // Windows can ask for the item height before WM_INITDIALOG, so this case does without st.
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 25;
        return TRUE;
      case WM_DRAWITEM:
        draw_item(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      case WM_COMMAND:
        // Until WM_INITDIALOG has stored the pointer there is no state to work with.
        if (!st) break;
        switch (LOWORD(wParam)) {
          case IDC_FIND_TEXT:
            if (HIWORD(wParam) == CBN_EDITCHANGE) update_ok(dlg);
            if (HIWORD(wParam) == CBN_SELCHANGE) update_ok(dlg, true);
            return TRUE;
          case IDC_FIND_DOCUMENTS:
            if (HIWORD(wParam) == LBN_SELCHANGE) update_ok(dlg);
            return TRUE;
          case IDC_FIND_MORE: {
            RECT r;
            GetWindowRect(dlg, &r);
            // Restores the height measured in init_dialog. The button is then disabled, as the
            // dialog does not shrink again.
            SetWindowPos(dlg, nullptr, 0, 0, r.right - r.left, st->fullHeight, SWP_NOMOVE | SWP_NOZORDER);
            EnableWindow(GetDlgItem(dlg, IDC_FIND_MORE), FALSE);
            return TRUE;
          }
          case IDC_FIND_ALL: {
            HWND list = GetDlgItem(dlg, IDC_FIND_DOCUMENTS);
            const bool all = IsDlgButtonChecked(dlg, IDC_FIND_ALL) == BST_CHECKED;
            // Index -1 applies to all items. Clearing the box selects the first document again, so
            // a choice remains. LB_SETSEL sends no LBN_SELCHANGE, hence the explicit update_ok.
            SendMessageA(list, LB_SETSEL, all ? TRUE : FALSE, -1);
            if (!all) SendMessageA(list, LB_SETSEL, TRUE, 0);
            update_ok(dlg);
            return TRUE;
          }
          case IDOK:
            on_ok(dlg, *st);
            return TRUE;
          case IDCANCEL:
            EndDialog(dlg, 1);
            return TRUE;
          case IDHELP:
            VELMARINHELP(dlg, st->replace ? HELP_REPLACE : HELP_FIND);
            return TRUE;
        }
        break;
    }
  } catch (...) {
  }
  return FALSE;
}

}  // namespace

// True only if the dialog ended with 0, as on_ok does; cancelling (1) and a failure to create the
// dialog (-1) give false. Without the language module, which holds the dialog templates, nothing
// is shown.
bool run_find_dialog(bool replace) {
  if (!frame().language) return false;
  // The state can live on the stack because DialogBoxParamA returns only after the dialog has
  // closed.
  DialogState st{replace, 0};
  return DialogBoxParamA(frame().language, MAKEINTRESOURCEA(replace ? DLG_REPLACE : DLG_FIND),
                         dialog_owner(), FINDDLGPROC, reinterpret_cast<LPARAM>(&st)) == 0;
}

}  // namespace wb
