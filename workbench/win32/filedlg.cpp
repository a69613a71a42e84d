// The open and save-as dialogs (filedlg.h): the platform's dialogs in their current form with
// template 1536 of the language library as an extension below the standard controls, and a
// hook that keeps box 1138 on the named directory of the dialog's folder, changes the folder
// when a name is chosen, enables button 111 after the chosen filter entry's kind, gives the
// name box the focus, checks a name chosen for Save as before the dialog ends, and shows the
// help of the file dialogs.
#include "workbench/win32/filedlg.h"

#include <commdlg.h>
#include <dlgs.h>

#include "iface/corvolang_ids.h"
#include "platform/files.h"
#include "workbench/exports.h"
#include "workbench/filenames.h"
#include "iface/workbench_ids.h"
#include "workbench/lists.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

struct HookState {
  FileDialog* d;
  std::vector<NamedPath> paths;
};

HookState* state_of(HWND dlg) {
  return reinterpret_cast<HookState*>(GetWindowLongPtrA(dlg, GWLP_USERDATA));
}

// Directories compare as the file system does, with or without a final backslash.
bool same_folder(std::string a, std::string b) {
  while (a.size() > 3 && (a.back() == '\\' || a.back() == '/')) a.pop_back();
  while (b.size() > 3 && (b.back() == '\\' || b.back() == '/')) b.pop_back();
  return same_file_name(a.c_str(), b.c_str());
}

void select_folder_name(HWND dlg) {
  HookState* s = state_of(dlg);
  if (!s) return;
  char folder[MAX_PATH] = {};
  SendMessageA(GetParent(dlg), CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder));
  int found = -1;
  for (size_t i = 0; i < s->paths.size() && found < 0; ++i)
    if (same_folder(s->paths[i].directory, folder)) found = int(i);
  SendDlgItemMessageA(dlg, IDC_PATH_BOX, CB_SETCURSEL, WPARAM(found), 0);
}

// The filter entry chosen now, from the dialog's box of file types (the dialog's own copy of
// the index need not be up to date in a notification).
size_t chosen_filter(HWND dlg) {
  HWND types = GetDlgItem(GetParent(dlg), cmb1);
  LRESULT sel = types ? SendMessageA(types, CB_GETCURSEL, 0, 0) : 0;
  return sel > 0 ? size_t(sel) : 0;
}

void enable_options(HWND dlg) {
  HookState* s = state_of(dlg);
  if (!s || !s->d->optionsButton) return;
  uint16_t bit = s->d->save ? kKindOptionsSave : kKindOptionsOpen;
  size_t at = chosen_filter(dlg);
  bool on = command_available(CMD_OPTIONS) && at < s->d->filters.size() &&
            (s->d->filters[at].flags & bit);
  EnableWindow(GetDlgItem(dlg, IDC_FILE_OPTIONS), on);
}

// The dialog goes to a folder the way a user makes it go there: the folder as the file name,
// then OK; the file name typed so far comes back afterwards.
void go_to_folder(HWND dlg, const std::string& folder) {
  HWND parent = GetParent(dlg);
  char typed[MAX_PATH] = {};
  SendMessageA(parent, CDM_GETSPEC, sizeof typed, reinterpret_cast<LPARAM>(typed));
  SendMessageA(parent, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(folder.c_str()));
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(parent, IDOK)));
  SendMessageA(parent, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(typed));
}

// Posted once the dialog is set up: the name box gets the focus (the dialog gives it to its
// list of files first).
constexpr UINT kFocusName = WM_APP + 1;

void focus_name_box(HWND dlg) {
  HWND parent = GetParent(dlg);
  HWND box = GetDlgItem(parent, cmb13);
  if (!box || !IsWindowVisible(box)) box = GetDlgItem(parent, edt1);
  if (box) SetFocus(box);
}

// The file the dialog is about to answer: the name typed, in the dialog's folder unless it is a
// full path itself (some dialogs join a full path to the folder all the same), with the default
// extension when it has none.
std::string chosen_path(HWND dlg, const std::string& defaultExtension) {
  HWND parent = GetParent(dlg);
  char typed[MAX_PATH] = {}, path[MAX_PATH] = {};
  if (SendMessageA(parent, CDM_GETSPEC, sizeof typed, reinterpret_cast<LPARAM>(typed)) <= 0 || !typed[0])
    return "";
  bool full = (typed[0] && typed[1] == ':' && (typed[2] == '\\' || typed[2] == '/')) ||
              (typed[0] == '\\' && typed[1] == '\\');
  std::string chosen = typed;
  if (!full) {
    if (SendMessageA(parent, CDM_GETFILEPATH, sizeof path, reinterpret_cast<LPARAM>(path)) <= 0) return "";
    chosen = path;
  }
  if (!defaultExtension.empty() && file_extension(chosen).empty()) chosen += "." + defaultExtension;
  return chosen;
}

// The name chosen for Save as: refused at once when another open document has it, and asked
// about when it is an existing file other than the document's own. True: the dialog may end.
bool name_acceptable(HWND dlg) {
  HookState* s = state_of(dlg);
  if (!s || !s->d->save) return true;
  std::string path = chosen_path(dlg, s->d->defaultExtension);
  if (path.empty()) return true;
  HWND open = find_open_document(path.c_str());
  if (open && open != s->d->saving) {
    show_message(TXT_ALREADY_OPEN, path.c_str());
    return false;
  }
  if (open || !plat::file_exists(path.c_str())) return true;
  return YES_NO_DLG(format_text(TXT_REPLACE_FILE, path.c_str()).c_str()) == IDYES;
}

UINT_PTR CALLBACK FILEHOOKPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (msg) {
      case WM_INITDIALOG: {
        auto* ofn = reinterpret_cast<OPENFILENAMEA*>(lParam);
        auto* s = reinterpret_cast<HookState*>(ofn->lCustData);
        SetWindowLongPtrA(dlg, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
        for (const NamedPath& p : s->paths)
          SendDlgItemMessageA(dlg, IDC_PATH_BOX, CB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(p.name.c_str()));
        if (!s->d->optionsButton) ShowWindow(GetDlgItem(dlg, IDC_FILE_OPTIONS), SW_HIDE);
        return TRUE;
      }
      case WM_NOTIFY: {
        auto* n = reinterpret_cast<OFNOTIFYA*>(lParam);
        switch (n->hdr.code) {
          case CDN_INITDONE:
            select_folder_name(dlg);
            enable_options(dlg);
            PostMessageA(dlg, kFocusName, 0, 0);
            break;
          case CDN_FOLDERCHANGE:
            select_folder_name(dlg);
            break;
          case CDN_TYPECHANGE:
            enable_options(dlg);
            break;
          case CDN_HELP:
            VELMARINHELP(dlg, HELP_FILE_DIALOGS);
            break;
          case CDN_FILEOK:
            // Non-zero keeps the dialog open.
            SetWindowLongPtrA(dlg, DWLP_MSGRESULT, name_acceptable(dlg) ? 0 : 1);
            return 1;
        }
        return 0;
      }
      case kFocusName:
        focus_name_box(dlg);
        return TRUE;
      case WM_COMMAND: {
        HookState* s = state_of(dlg);
        if (!s) break;
        if (LOWORD(wParam) == IDC_PATH_BOX && HIWORD(wParam) == CBN_SELCHANGE) {
          LRESULT at = SendDlgItemMessageA(dlg, IDC_PATH_BOX, CB_GETCURSEL, 0, 0);
          if (at >= 0 && size_t(at) < s->paths.size()) go_to_folder(dlg, s->paths[size_t(at)].directory);
          return TRUE;
        }
        if (LOWORD(wParam) == IDC_FILE_OPTIONS && HIWORD(wParam) == BN_CLICKED) {
          size_t at = chosen_filter(dlg);
          if (at < s->d->filters.size())
            open_options_at(dlg, s->d->filters[at].application, s->d->save ? 2 : 1);
          return TRUE;
        }
        break;
      }
    }
  } catch (...) {
  }
  return 0;
}

}  // namespace

bool run_file_dialog(HWND owner, FileDialog& d) {
  HookState state{&d, read_named_paths()};
  std::string filter = filter_string(d.filters);
  char file[MAX_PATH] = {};
  lstrcpynA(file, d.initialName.c_str(), sizeof file);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.hInstance = reinterpret_cast<HINSTANCE>(frame().language);
  ofn.lpstrFilter = d.filters.empty() ? nullptr : filter.c_str();
  ofn.nFilterIndex = DWORD(first_filter(d.filters) + 1);
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = d.initialDirectory.empty() ? nullptr : d.initialDirectory.c_str();
  ofn.lpstrTitle = d.title.c_str();
  ofn.lpstrDefExt = d.defaultExtension.empty() ? nullptr : d.defaultExtension.c_str();
  ofn.lCustData = reinterpret_cast<LPARAM>(&state);
  ofn.lpfnHook = FILEHOOKPROC;
  ofn.lpTemplateName = MAKEINTRESOURCEA(DLG_FILE_EXTENSION);
  ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_PATHMUSTEXIST | OFN_SHOWHELP;
  // Saving over an existing file asks first (with backups off it would be gone), in the hook,
  // after the name was checked against the open documents.
  ofn.Flags |= d.save ? OFN_HIDEREADONLY : OFN_FILEMUSTEXIST;
  if (d.hideReadOnly) ofn.Flags |= OFN_HIDEREADONLY;
  BOOL ok = d.save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
  if (!ok && CommDlgExtendedError() != 0 && frame().language) {
    // A language library without the template: the dialog without the extension.
    ofn.Flags &= ~DWORD(OFN_ENABLETEMPLATE);
    ok = d.save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
  }
  if (!ok) return false;
  d.path = file;
  d.filter = ofn.nFilterIndex ? int(ofn.nFilterIndex) - 1 : 0;
  d.readOnly = !d.save && (ofn.Flags & OFN_READONLY);
  return true;
}

}  // namespace wb
