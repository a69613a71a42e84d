// The file types dialog (542 of the language library): which application and document kind
// opens an extension, with its backup and auto-save extensions. It works on a copy of the
// table; new (543) asks for an extension, edit (544) changes a type; OK takes the copy over and
// writes section extension, Cancel leaves everything as it was. An extension is checked where
// it is entered: a message and the field again for one the settings file could not hold.
#include <cstring>
#include <string>
#include <vector>

#include "iface/corvolang_ids.h"
#include "iface/workbench_ids.h"
#include "platform/win32/gdi.h"
#include "workbench/exports.h"
#include "workbench/options.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

// Room for the 22-pixel-high bitmap that draw_type places 1 pixel below the row's top: 1 + 22 =
// 23, which leaves one pixel free beneath it.
constexpr int kTypeItemHeight = 24;

// One instance lives in command_file_types for as long as the modal dialog runs. The list dialog
// and both sub-dialogs get its address through lParam and keep it in DWLP_USER, so they work on
// the same copy.
struct TypesDialog {
  std::vector<FileType> copy;
  // An index into copy, set by edit_type just before dialog 544 opens; -1 until then.
  int edited = -1;            // the type dialog 544 works on
  std::string newExtension;   // what dialog 543 returned
};

// Null until WM_INITDIALOG has stored the pointer, and some messages arrive before that.
TypesDialog* types_state(HWND dlg) {
  return reinterpret_cast<TypesDialog*>(GetWindowLongPtrA(dlg, DWLP_USER));
}

// Case is ignored, so "C" and "c" count as the same extension.
bool same_extension(const char* a, const char* b) { return lstrcmpiA(a, b) == 0; }

// Rows carry an index into copy, which draw_type uses to find the type. Adding or deleting shifts
// or extends those indices, so the list is rebuilt afterwards instead of patched.
void fill_list(HWND dlg, const TypesDialog& s, int select) {
  HWND list = GetDlgItem(dlg, IDC_LIST);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (size_t i = 0; i < s.copy.size(); ++i) SendMessageA(list, LB_ADDSTRING, 0, LPARAM(i));
  // Setting the selection by message sends no LBN_SELCHANGE, so the handler that calls this
  // function is not entered again. An index beyond the last row leaves nothing selected.
  if (select >= 0) SendMessageA(list, LB_SETCURSEL, WPARAM(select), 0);
  // The list is asked what is really selected: with select 0 and an empty table there is no
  // selection, and Edit and Delete go grey.
  bool any = SendMessageA(list, LB_GETCURSEL, 0, 0) != LB_ERR;
  EnableWindow(GetDlgItem(dlg, IDC_TYPE_EDIT), any);
  EnableWindow(GetDlgItem(dlg, IDC_TYPE_DELETE), any);
}

void draw_type(const TypesDialog& s, const DRAWITEMSTRUCT& di) {
  HDC dc = di.hDC;
  RECT r = di.rcItem;
  bool chosen = (di.itemState & ODS_SELECTED) != 0;
  gdi::Brush back(CreateSolidBrush(GetSysColor(chosen ? COLOR_HIGHLIGHT : COLOR_WINDOW)));
  FillRect(dc, &r, back.get());
  // The background is painted before this test, so a row without a type behind it, as in an empty
  // list, is still cleared.
  if (di.itemData >= s.copy.size()) return;
  const FileType& t = s.copy[di.itemData];
  const AppList& apps = applications();
  std::string kindName;
  if (t.kindIndex < apps.kinds.size()) {
    const DocKind& k = apps.kinds[t.kindIndex];
    kindName = k.name;
    // The kind's name is kept even when its application's index is not below loaded; the row then
    // just lacks the picture.
    if (k.application < apps.loaded)
      if (auto bitmap = static_cast<HBITMAP>(apps.records[k.application].shared.bitmap)) {
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, bitmap);
        BitBlt(dc, r.left + 2, r.top + 1, 29, 22, mem, 0, 0, SRCCOPY);
        // The bitmap belongs to the application's record and is used again for later rows, so it
        // is taken out of the memory DC before that is deleted, and is not itself deleted here.
        SelectObject(mem, old);
        DeleteDC(mem);
      }
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(chosen ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  // The bitmap covers x = 2 to 30, so the extension starts clear of it at 36 and the kind name
  // follows in a second column at 76.
  TextOutA(dc, r.left + 36, r.top + 5, t.extension, int(std::strlen(t.extension)));
  TextOutA(dc, r.left + 76, r.top + 5, kindName.c_str(), int(kindName.size()));
  if (di.itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
}

// Checks one extension field; false after its message, with the field focused.
bool check_extension(HWND dlg, int id, std::string& out) {
  char text[16] = "";
  GetDlgItemTextA(dlg, id, text, sizeof text);
  if (!valid_extension(text)) {
    HWND e = GetDlgItem(dlg, id);
    SetFocus(e);
    // Selects the whole text, so that typing replaces the refused extension.
    SendMessageA(e, EM_SETSEL, 0, 32767);
    show_message(TXT_BAD_EXTENSION, text);
    return false;
  }
  // Written on success alone; after a refusal the caller's string is as it was.
  out = text;
  return true;
}

INT_PTR CALLBACK NEWTYPEDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (msg) {
      case WM_INITDIALOG:
        SetWindowLongPtrA(dlg, DWLP_USER, lParam);
        SendDlgItemMessageA(dlg, IDC_TYPE_EXTENSION, EM_LIMITTEXT, 3, 0);
        // The field starts empty, so OK stays grey until EN_CHANGE reports some text.
        EnableWindow(GetDlgItem(dlg, IDOK), FALSE);
        return TRUE;
      case WM_COMMAND:
        switch (LOWORD(wParam)) {
          case IDC_TYPE_EXTENSION:
            if (HIWORD(wParam) == EN_CHANGE)
              EnableWindow(GetDlgItem(dlg, IDOK), GetWindowTextLengthA(GetDlgItem(dlg, IDC_TYPE_EXTENSION)) > 0);
            return TRUE;
          case IDOK: {
            auto* s = reinterpret_cast<TypesDialog*>(GetWindowLongPtrA(dlg, DWLP_USER));
            // A refused extension leaves the dialog open; the caller reads newExtension after
            // IDOK.
            if (check_extension(dlg, IDC_TYPE_EXTENSION, s->newExtension)) EndDialog(dlg, IDOK);
            return TRUE;
          }
          case IDCANCEL:
            EndDialog(dlg, IDCANCEL);
            return TRUE;
          case IDHELP:
            VELMARINHELP(dlg, HELP_FILE_TYPES);
            return TRUE;
        }
        break;
    }
  } catch (...) {
  }
  return FALSE;
}

INT_PTR CALLBACK EDITTYPEDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    auto* s = reinterpret_cast<TypesDialog*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
      case WM_INITDIALOG: {
        SetWindowLongPtrA(dlg, DWLP_USER, lParam);
        // The s read above was fetched before the pointer was stored, so it is taken from lParam
        // here.
        s = reinterpret_cast<TypesDialog*>(lParam);
        const FileType& t = s->copy[size_t(s->edited)];
        HWND box = GetDlgItem(dlg, IDC_TYPE_KIND);
        // Entries are added in the order of kinds, because the box's index is used directly as
        // kindIndex, both for the selection below and when OK reads it back.
        for (const DocKind& k : applications().kinds)
          SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(k.name.c_str()));
        SendMessageA(box, CB_SETCURSEL, t.kindIndex, 0);
        SetDlgItemTextA(dlg, IDC_TYPE_SHOWN, t.extension);
        SendDlgItemMessageA(dlg, IDC_TYPE_BACKUP, EM_LIMITTEXT, 3, 0);
        SendDlgItemMessageA(dlg, IDC_TYPE_AUTOSAVE, EM_LIMITTEXT, 3, 0);
        SetDlgItemTextA(dlg, IDC_TYPE_BACKUP, t.backup);
        SetDlgItemTextA(dlg, IDC_TYPE_AUTOSAVE, t.autoSave);
        return TRUE;
      }
      case WM_COMMAND:
        switch (LOWORD(wParam)) {
          case IDOK: {
            std::string backup, autoSave;
            // Both fields are checked before anything is stored, so a bad auto-save extension does
            // not leave a half-changed type. The || stops at the first failure, giving one message
            // at a time.
            if (!check_extension(dlg, IDC_TYPE_BACKUP, backup) ||
                !check_extension(dlg, IDC_TYPE_AUTOSAVE, autoSave))
              return TRUE;
            FileType& t = s->copy[size_t(s->edited)];
            LRESULT k = SendDlgItemMessageA(dlg, IDC_TYPE_KIND, CB_GETCURSEL, 0, 0);
            // Without a selection the box answers CB_ERR, which is negative, and the type keeps
            // its kind.
            if (k >= 0 && size_t(k) < applications().kinds.size()) t.kindIndex = uint16_t(k);
            lstrcpynA(t.backup, backup.c_str(), sizeof t.backup);
            lstrcpynA(t.autoSave, autoSave.c_str(), sizeof t.autoSave);
            EndDialog(dlg, IDOK);
            return TRUE;
          }
          case IDCANCEL:
            EndDialog(dlg, IDCANCEL);
            return TRUE;
          case IDHELP:
            VELMARINHELP(dlg, HELP_FILE_TYPES);
            return TRUE;
        }
        break;
    }
  } catch (...) {
  }
  return FALSE;
}

// Accepts the -1 that selected() gives for no selection and does nothing then. The list is
// refilled whichever way the dialog ends, with the same row selected.
void edit_type(HWND dlg, TypesDialog& s, int index) {
  if (index < 0 || size_t(index) >= s.copy.size()) return;
  s.edited = index;
  DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_FILE_TYPE_EDIT), dlg, EDITTYPEDLGPROC,
                  reinterpret_cast<LPARAM>(&s));
  fill_list(dlg, s, index);
}

int selected(HWND dlg) {
  LRESULT i = SendDlgItemMessageA(dlg, IDC_LIST, LB_GETCURSEL, 0, 0);
  return i == LB_ERR ? -1 : int(i);
}

INT_PTR CALLBACK FILETYPESDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    TypesDialog* s = types_state(dlg);
    switch (msg) {
      case WM_INITDIALOG:
        SetWindowLongPtrA(dlg, DWLP_USER, lParam);
        fill_list(dlg, *reinterpret_cast<TypesDialog*>(lParam), 0);
        return TRUE;
      case WM_MEASUREITEM:
        // For a fixed-height list this message comes before WM_INITDIALOG, so it must not depend
        // on the stored state.
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kTypeItemHeight;
        return TRUE;
      case WM_DRAWITEM:
        if (!s) break;
        draw_type(*s, *reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      case WM_COMMAND:
        switch (LOWORD(wParam)) {
          case IDC_LIST:
            if (HIWORD(wParam) == LBN_DBLCLK) edit_type(dlg, *s, selected(dlg));
            // Refilling with the current row brings the Edit and Delete buttons into line with the
            // selection.
            if (HIWORD(wParam) == LBN_SELCHANGE) fill_list(dlg, *s, selected(dlg));
            return TRUE;
          case IDC_TYPE_NEW: {
            s->newExtension.clear();
            if (DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_FILE_TYPE_NEW), dlg,
                                NEWTYPEDLGPROC, reinterpret_cast<LPARAM>(s)) != IDOK)
              return TRUE;
            // An extension already in the table ends the command without adding a second entry.
            for (const FileType& t : s->copy)
              if (same_extension(t.extension, s->newExtension.c_str())) return TRUE;
            FileType t{};
            lstrcpynA(t.extension, s->newExtension.c_str(), sizeof t.extension);
            lstrcpynA(t.backup, "bak", sizeof t.backup);
            lstrcpynA(t.autoSave, "ivs", sizeof t.autoSave);
            s->copy.push_back(t);
            fill_list(dlg, *s, int(s->copy.size()) - 1);
            // The type is already in the copy when dialog 544 opens, so Cancel there keeps it with
            // the "bak" and "ivs" defaults.
            edit_type(dlg, *s, int(s->copy.size()) - 1);
            return TRUE;
          }
          case IDC_TYPE_EDIT:
            edit_type(dlg, *s, selected(dlg));
            return TRUE;
          case IDC_TYPE_DELETE: {
            int i = selected(dlg);
            if (i < 0 || size_t(i) >= s->copy.size()) return TRUE;
            s->copy.erase(s->copy.begin() + i);
            // The next type moves up into the selection. Deleting index 2 of three leaves two, so
            // 1 is selected; deleting the sole type gives -1, no selection.
            fill_list(dlg, *s, i < int(s->copy.size()) ? i : i - 1);
            return TRUE;
          }
          case IDOK:
            // The one place where the copy reaches the shared table; Cancel just lets it go with
            // the dialog.
            applications().fileTypes = s->copy;
            write_file_types(s->copy, applications());
            EndDialog(dlg, IDOK);
            return TRUE;
          case IDCANCEL:
            EndDialog(dlg, IDCANCEL);
            return TRUE;
          case IDHELP:
            VELMARINHELP(dlg, HELP_FILE_TYPES);
            return TRUE;
        }
        break;
    }
  } catch (...) {
  }
  return FALSE;
}

}  // namespace

// The kinds are collected first, since the rows and the kind box look them up by index.
// DialogBoxParamA returns after the dialog has closed, so passing the address of a local is sound.
void command_file_types() {
  collect_document_kinds();
  TypesDialog s;
  s.copy = applications().fileTypes;
  DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_FILE_TYPES), dialog_owner(),
                  FILETYPESDLGPROC, reinterpret_cast<LPARAM>(&s));
}

}  // namespace wb
