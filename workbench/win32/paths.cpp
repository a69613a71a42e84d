// The named directories (dialog 540 of the language library): section path as a list of name
// and directory, edited in fields 115 and 117; an entry is taken over only with a name the
// settings file can keep and a directory that exists. OK replaces the section with the list
// (asking first about changed fields not taken over); Cancel changes nothing. Also the
// directory dialog that the build settings use as well.
#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "iface/corvolang_ids.h"
#include "iface/workbench_ids.h"
#include "workbench/exports.h"
#include "workbench/options.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

struct PathsDialog {
  std::vector<NamedPath> list;
  bool edited = false;  // the fields changed since an entry was chosen or taken over
  bool filling = false; // the fields are being set by the dialog itself
};

PathsDialog* paths_state(HWND dlg) {
  return reinterpret_cast<PathsDialog*>(GetWindowLongPtrA(dlg, DWLP_USER));
}

std::string field(HWND dlg, int id) {
  char buf[kPathDirectoryMax + 2] = "";
  GetDlgItemTextA(dlg, id, buf, sizeof buf);
  return buf;
}

bool is_directory(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

void update_add(HWND dlg) {
  bool both = GetWindowTextLengthA(GetDlgItem(dlg, IDC_PATH_NAME)) > 0 &&
              GetWindowTextLengthA(GetDlgItem(dlg, IDC_PATH_DIRECTORY)) > 0;
  EnableWindow(GetDlgItem(dlg, IDC_PATH_ADD), both);
}

void fill_list(HWND dlg, const PathsDialog& s, int select) {
  HWND list = GetDlgItem(dlg, IDC_LIST);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  // The name column takes three fifths of the width (tab stops in dialog units).
  RECT r{};
  GetClientRect(list, &r);
  RECT units{0, 0, 4, 8};
  MapDialogRect(dlg, &units);
  int stop = units.right ? (r.right * 3 / 5) * 4 / units.right : 100;
  SendMessageA(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
  for (const NamedPath& e : s.list) {
    std::string line = e.name + "\t" + e.directory;
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
  if (select >= 0) SendMessageA(list, LB_SETCURSEL, WPARAM(select), 0);
  EnableWindow(GetDlgItem(dlg, IDC_PATH_DELETE), SendMessageA(list, LB_GETCURSEL, 0, 0) != LB_ERR);
}

void show_entry(HWND dlg, PathsDialog& s, int i) {
  if (i < 0 || size_t(i) >= s.list.size()) return;
  s.filling = true;
  SetDlgItemTextA(dlg, IDC_PATH_NAME, s.list[size_t(i)].name.c_str());
  SetDlgItemTextA(dlg, IDC_PATH_DIRECTORY, s.list[size_t(i)].directory.c_str());
  s.filling = false;
  s.edited = false;
  update_add(dlg);
}

void focus_field(HWND dlg, int id) {
  HWND e = GetDlgItem(dlg, id);
  SetFocus(e);
  SendMessageA(e, EM_SETSEL, 0, 32767);
}

// Takes the fields over as an entry; false after a message about the field at fault.
bool add_entry(HWND dlg, PathsDialog& s) {
  std::string name = field(dlg, IDC_PATH_NAME), dir = field(dlg, IDC_PATH_DIRECTORY);
  if (!valid_path_name(name.c_str())) {
    focus_field(dlg, IDC_PATH_NAME);
    show_message(TXT_BAD_PATH_NAME, name.c_str());
    return false;
  }
  if (dir.empty() || !is_directory(dir)) {
    focus_field(dlg, IDC_PATH_DIRECTORY);
    show_message(TXT_NO_FOLDER, dir.c_str());
    return false;
  }
  size_t at = put_named_path(s.list, {name, dir});
  fill_list(dlg, s, int(at));
  s.edited = false;
  return true;
}

INT_PTR CALLBACK PATHSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    PathsDialog* s = paths_state(dlg);
    switch (msg) {
      case WM_INITDIALOG:
        SetWindowLongPtrA(dlg, DWLP_USER, lParam);
        s = reinterpret_cast<PathsDialog*>(lParam);
        SendDlgItemMessageA(dlg, IDC_PATH_NAME, EM_LIMITTEXT, kPathNameMax, 0);
        SendDlgItemMessageA(dlg, IDC_PATH_DIRECTORY, EM_LIMITTEXT, kPathDirectoryMax, 0);
        fill_list(dlg, *s, -1);
        update_add(dlg);
        return TRUE;
      case WM_COMMAND:
        switch (LOWORD(wParam)) {
          case IDC_LIST:
            if (HIWORD(wParam) == LBN_SELCHANGE) {
              int i = int(SendDlgItemMessageA(dlg, IDC_LIST, LB_GETCURSEL, 0, 0));
              show_entry(dlg, *s, i);
              EnableWindow(GetDlgItem(dlg, IDC_PATH_DELETE), i >= 0);
            }
            return TRUE;
          case IDC_PATH_NAME:
          case IDC_PATH_DIRECTORY:
            if (HIWORD(wParam) == EN_CHANGE && !s->filling) {
              s->edited = true;
              update_add(dlg);
            }
            return TRUE;
          case IDC_PATH_ADD:
            add_entry(dlg, *s);
            return TRUE;
          case IDC_PATH_DELETE: {
            int i = int(SendDlgItemMessageA(dlg, IDC_LIST, LB_GETCURSEL, 0, 0));
            if (i < 0 || size_t(i) >= s->list.size()) return TRUE;
            s->list.erase(s->list.begin() + i);
            fill_list(dlg, *s, -1);
            return TRUE;
          }
          case IDC_PATH_CHOOSE: {
            std::string dir = choose_directory(dlg);
            if (!dir.empty()) SetDlgItemTextA(dlg, IDC_PATH_DIRECTORY, dir.c_str());
            return TRUE;
          }
          case IDOK: {
            bool both = !field(dlg, IDC_PATH_NAME).empty() && !field(dlg, IDC_PATH_DIRECTORY).empty();
            if (s->edited && both) {
              int answer = YES_NO_DLG(format_text(TXT_PATH_ADD, field(dlg, IDC_PATH_NAME).c_str()).c_str());
              if (answer == IDCANCEL) return TRUE;
              if (answer == IDYES && !add_entry(dlg, *s)) return TRUE;
            }
            write_named_paths(s->list);
            EndDialog(dlg, IDOK);
            return TRUE;
          }
          case IDCANCEL:
            EndDialog(dlg, IDCANCEL);
            return TRUE;
          case IDHELP:
            VELMARINHELP(dlg, HELP_PATHS);
            return TRUE;
        }
        break;
    }
  } catch (...) {
  }
  return FALSE;
}

int CALLBACK start_in(HWND w, UINT msg, LPARAM, LPARAM data) {
  if (msg == BFFM_INITIALIZED && data) SendMessageA(w, BFFM_SETSELECTIONA, TRUE, data);
  return 0;
}

}  // namespace

std::string choose_directory(HWND owner) {
  std::string start = documents().lastDirectory;
  BROWSEINFOA bi{};
  bi.hwndOwner = owner;
  bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  bi.lpfn = start_in;
  bi.lParam = start.empty() ? 0 : reinterpret_cast<LPARAM>(start.c_str());
  // The folder dialog of the shell needs the thread's COM apartment.
  HRESULT com = OleInitialize(nullptr);
  PIDLIST_ABSOLUTE id = SHBrowseForFolderA(&bi);
  if (SUCCEEDED(com)) OleUninitialize();
  if (!id) return "";
  char path[MAX_PATH] = "";
  bool ok = SHGetPathFromIDListA(id, path);
  CoTaskMemFree(id);
  if (!ok || !path[0]) return "";
  std::string dir = path;
  // A drive root keeps its backslash; any other directory goes without it.
  if (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
  documents().lastDirectory = dir;
  return dir;
}

void command_paths() {
  PathsDialog s;
  s.list = read_named_paths();
  DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_PATHS), dialog_owner(), PATHSDLGPROC,
                  reinterpret_cast<LPARAM>(&s));
}

}  // namespace wb
