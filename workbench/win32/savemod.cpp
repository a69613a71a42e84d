// The save-modified dialog (Save all, and before ending the program): dialog 527 of the
// language library with the modified documents in list 116 (to save) and list 113 (not to
// save), each with a copy of its comment to edit. OK saves the documents of 116; one that fails
// keeps the dialog open with it and the ones after it.
#include "iface/corvolang_ids.h"
#include "workbench/exports.h"
#include "iface/workbench_ids.h"
#include "platform/win32/gdi.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

struct Entry {
  HWND window;
  std::string comment;  // the copy being edited
};

struct SaveModified {
  std::vector<Entry> entries;
  int shown = -1;  // the entry whose comment field 117 holds
};

SaveModified* state_of(HWND dlg) {
  return reinterpret_cast<SaveModified*>(GetWindowLongPtrA(dlg, DWLP_USER));
}

// The lists show whole names, however long: each list scrolls sideways as far as its longest
// entry reaches (entries move between the lists, so both are wide enough for every entry).
void widen_for(HWND list, const std::string& text) {
  gdi::WindowDC dc(list);
  gdi::Selection font(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0)));
  SIZE size{};
  if (!GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size)) return;
  int wanted = size.cx + 2 * GetSystemMetrics(SM_CXEDGE) + 4;
  if (wanted > SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0))
    SendMessageA(list, LB_SETHORIZONTALEXTENT, WPARAM(wanted), 0);
}

void add_entry(HWND list, SaveModified& s, size_t at) {
  std::string title = window_title(s.entries[at].window);
  LRESULT i = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
  if (i >= 0) SendMessageA(list, LB_SETITEMDATA, WPARAM(i), LPARAM(at));
  widen_for(list, title);
}

size_t entry_at(HWND list, int item) { return size_t(SendMessageA(list, LB_GETITEMDATA, WPARAM(item), 0)); }

// The comment field's text goes into the copy of the entry it shows.
void keep_comment(HWND dlg) {
  SaveModified* s = state_of(dlg);
  if (!s || s->shown < 0) return;
  char text[520] = {};
  GetDlgItemTextA(dlg, IDC_SAVE_COMMENT, text, sizeof text);
  s->entries[size_t(s->shown)].comment = text;
}

void show_entry(HWND dlg, int listId) {
  SaveModified* s = state_of(dlg);
  HWND list = GetDlgItem(dlg, listId);
  LRESULT item = SendMessageA(list, LB_GETCURSEL, 0, 0);
  bool toSave = listId == IDC_SAVE_LIST;
  HWND other = GetDlgItem(dlg, toSave ? IDC_NOSAVE_LIST : IDC_SAVE_LIST);
  SendMessageA(other, LB_SETCURSEL, WPARAM(-1), 0);
  EnableWindow(GetDlgItem(dlg, IDC_TO_NOSAVE), toSave && item >= 0);
  EnableWindow(GetDlgItem(dlg, IDC_TO_SAVE), !toSave && item >= 0);
  keep_comment(dlg);
  if (item < 0) return;
  size_t at = entry_at(list, int(item));
  s->shown = int(at);
  SetDlgItemTextA(dlg, IDC_SAVE_TITLE, window_title(s->entries[at].window).c_str());
  SetDlgItemTextA(dlg, IDC_SAVE_COMMENT, s->entries[at].comment.c_str());
}

// Moves the selected entry (or all) of list from to list to, keeping their order.
void move(HWND dlg, int from, int to, bool all) {
  SaveModified* s = state_of(dlg);
  HWND src = GetDlgItem(dlg, from), dst = GetDlgItem(dlg, to);
  int count = int(SendMessageA(src, LB_GETCOUNT, 0, 0));
  int selected = int(SendMessageA(src, LB_GETCURSEL, 0, 0));
  std::vector<int> moving;
  for (int i = 0; i < count; ++i)
    if (all || i == selected) moving.push_back(i);
  for (int i : moving) add_entry(dst, *s, entry_at(src, i));
  for (auto i = moving.rbegin(); i != moving.rend(); ++i)
    SendMessageA(src, LB_DELETESTRING, WPARAM(*i), 0);
  EnableWindow(GetDlgItem(dlg, IDC_TO_NOSAVE), FALSE);
  EnableWindow(GetDlgItem(dlg, IDC_TO_SAVE), FALSE);
}

void copy_comment(const Entry& e) {
  if (DocumentRecord* d = IsWindow(e.window) ? record_of(e.window) : nullptr)
    lstrcpynA(d->comment, e.comment.c_str(), sizeof d->comment);
}

// Saves the entries of list 116 in order, each while it is current; false at the first that
// fails, which stays in the list with those after it.
bool save_listed(HWND dlg) {
  SaveModified* s = state_of(dlg);
  HWND list = GetDlgItem(dlg, IDC_SAVE_LIST);
  while (SendMessageA(list, LB_GETCOUNT, 0, 0) > 0) {
    const Entry& e = s->entries[entry_at(list, 0)];
    copy_comment(e);
    DocumentRecord* d = IsWindow(e.window) ? record_of(e.window) : nullptr;
    if (d) {
      make_current(e.window, 1);
      bool saved = save_document(e.window, d, false);
      make_current(nullptr, 0);
      if (!saved) return false;
    }
    SendMessageA(list, LB_DELETESTRING, 0, 0);
  }
  return true;
}

INT_PTR CALLBACK SAVEMODIFIEDDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (msg) {
      case WM_INITDIALOG: {
        auto* s = reinterpret_cast<SaveModified*>(lParam);
        SetWindowLongPtrA(dlg, DWLP_USER, lParam);
        for (HWND w : document_windows())
          if (DocumentRecord* d = record_of(w); d && d->modified)
            s->entries.push_back({w, std::string(d->comment, strnlen(d->comment, sizeof d->comment))});
        if (s->entries.empty()) {
          EndDialog(dlg, IDOK);
          return TRUE;
        }
        for (size_t i = 0; i < s->entries.size(); ++i) add_entry(GetDlgItem(dlg, IDC_SAVE_LIST), *s, i);
        SendDlgItemMessageA(dlg, IDC_SAVE_COMMENT, EM_LIMITTEXT, 519, 0);
        EnableWindow(GetDlgItem(dlg, IDC_TO_NOSAVE), FALSE);
        EnableWindow(GetDlgItem(dlg, IDC_TO_SAVE), FALSE);
        return TRUE;
      }
      case WM_COMMAND: {
        int id = LOWORD(wParam), code = HIWORD(wParam);
        switch (id) {
          case IDC_SAVE_LIST:
          case IDC_NOSAVE_LIST:
            if (code == LBN_SELCHANGE) show_entry(dlg, id);
            if (code == LBN_DBLCLK) {
              show_entry(dlg, id);
              move(dlg, id, id == IDC_SAVE_LIST ? IDC_NOSAVE_LIST : IDC_SAVE_LIST, false);
            }
            return TRUE;
          case IDC_SAVE_COMMENT:
            if (code == EN_KILLFOCUS) keep_comment(dlg);
            return TRUE;
          case IDC_TO_NOSAVE:
            move(dlg, IDC_SAVE_LIST, IDC_NOSAVE_LIST, false);
            return TRUE;
          case IDC_TO_SAVE:
            move(dlg, IDC_NOSAVE_LIST, IDC_SAVE_LIST, false);
            return TRUE;
          case IDC_ALL_TO_NOSAVE:
            move(dlg, IDC_SAVE_LIST, IDC_NOSAVE_LIST, true);
            return TRUE;
          case IDC_ALL_TO_SAVE:
            move(dlg, IDC_NOSAVE_LIST, IDC_SAVE_LIST, true);
            return TRUE;
          case IDOK: {
            keep_comment(dlg);
            if (!save_listed(dlg)) return TRUE;
            HWND rest = GetDlgItem(dlg, IDC_NOSAVE_LIST);
            int count = int(SendMessageA(rest, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) copy_comment(state_of(dlg)->entries[entry_at(rest, i)]);
            EndDialog(dlg, IDOK);
            return TRUE;
          }
          case IDCANCEL:
            EndDialog(dlg, IDCANCEL);
            return TRUE;
          case IDHELP:
            VELMARINHELP(dlg, HELP_SAVE_MODIFIED);
            return TRUE;
        }
        break;
      }
    }
  } catch (...) {
  }
  return FALSE;
}

}  // namespace

bool save_modified_dialog() {
  if (document_windows().empty()) return true;
  if (!frame().language) return !any_document_modified();
  HWND released = documents().currentWindow;
  make_current(nullptr, 0);
  SaveModified s;
  INT_PTR r = DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_SAVE_MODIFIED), dialog_owner(),
                              SAVEMODIFIEDDLGPROC, reinterpret_cast<LPARAM>(&s));
  if (released && IsWindow(released)) make_current(released, 1);
  update_save_commands();
  return r == IDOK;
}

void command_save_all() { save_modified_dialog(); }

}  // namespace wb
