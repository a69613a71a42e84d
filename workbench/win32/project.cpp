// Projects in the workbench: the open project (its file and its list of files), the commands
// New project (dialog 1538), Open a known project (1539), Open a project file (the open
// dialog), Project files (528) and Close project, reopening the last project at start and
// writing its list at the end. While a project is open the five build settings go to its file
// (settings.h), every file opened as a document joins its list, and the frame's title names it.
// The folder of local projects defaults to "Projekte" beside the settings file: the program's
// own folder is not writable for a user on current Windows.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "iface/corvolang_ids.h"
#include "iface/workbench_ids.h"
#include "platform/files.h"
#include "platform/win32/gdi.h"
#include "workbench/apps.h"
#include "workbench/exports.h"
#include "workbench/keys.h"
#include "workbench/profile.h"
#include "workbench/project.h"
#include "workbench/win32/filedlg.h"
#include "workbench/win32/project.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

constexpr UINT kHelpProjectFiles = 5116, kHelpNewProject = 5099, kHelpOpenProject = 5094;

struct OpenProject {
  std::string path;  // empty: no project is open
  ProjectFiles files;
};
OpenProject& project() {
  static OpenProject p;
  return p;
}

std::string file_part(const std::string& path) {
  size_t at = path.find_last_of("\\/");
  return at == std::string::npos ? path : path.substr(at + 1);
}

int application_of(const std::string& section) { return find_application(section.c_str()); }
std::string section_of(int application) {
  const AppList& apps = applications();
  return application >= 0 && application < apps.count ? apps.records[application].shared.section : "";
}

void enable_project_commands(bool open) {
  enable_command(CMD_CLOSE_PROJECT, open);
  enable_command(CMD_PROJECT_FILES, open);
}

// Writes the open project's list into its file; a file that cannot be written keeps its old
// list, and the user is told.
void write_files() {
  OpenProject& p = project();
  if (p.path.empty()) return;
  if (!write_project_files(p.path.c_str(), p.files, section_of))
    show_message(TXT_PROJECT_NOT_WRITTEN, p.path.c_str());
}

// The folder of a kind: the setting, or for local projects "Projekte" beside the settings
// file (made when missing). "" when there is none.
std::string project_folder(bool local) {
  std::string folder = read_text(local ? kKeyPathLocalProject : kKeyPathGlobalProject, "", 260);
  if (!folder.empty() || !local) return folder;
  std::string beside = plat::folder_of(settings_file());
  if (beside.empty()) return "";
  folder = beside + "\\Projekte";
  return plat::make_folder(folder.c_str()) ? folder : "";
}

// The path of a known project, or "" after message 2048.
std::string path_of(const std::string& name, bool local) {
  std::string p = project_path_of(project_folder(local), name);
  if (p.empty()) show_message(TXT_NO_PROJECT_FOLDER, name.c_str());
  return p;
}

// --- New project (dialog 1538) ---

void new_project_ok(HWND dlg) {
  char buf[64] = {};
  GetDlgItemTextA(dlg, IDC_PROJECT_NAME, buf, sizeof buf);
  std::string name = buf;
  bool local = IsDlgButtonChecked(dlg, IDC_PROJECT_LOCAL) == BST_CHECKED;
  HWND edit = GetDlgItem(dlg, IDC_PROJECT_NAME);
  if (!valid_project_name(name)) {
    show_message(TXT_PROJECT_BAD_NAME, name.c_str());
    SetFocus(edit);
    return;
  }
  for (const KnownProject& k : known_projects(settings_file().c_str(), text(TXT_PROJECT_LOCAL)))
    if (_stricmp(k.name.c_str(), name.c_str()) == 0) {
      show_message(TXT_PROJECT_KNOWN, name.c_str());
      SetFocus(edit);
      return;
    }
  std::string path = path_of(name, local);
  if (path.empty()) return;
  if (plat::file_exists(path.c_str())) {
    if (YES_NO_DLG(format_text(TXT_PROJECT_REPLACE, path.c_str()).c_str()) != IDYES) return;
    // The old file is replaced below by one write beside it: nothing is deleted before the
    // new one is there.
  }
  if (!create_project_file(path.c_str(), name)) {
    show_message(TXT_PROJECT_NOT_CREATED, path.c_str());
    return;
  }
  if (!open_project(path)) return;
  file_write_string(settings_file().c_str(), key_text(kSecProjects), name.c_str(),
                    text(local ? TXT_PROJECT_LOCAL : TXT_PROJECT_GLOBAL).c_str());
  EndDialog(dlg, IDOK);
}

INT_PTR CALLBACK NEWPROJECTDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  try {
    switch (msg) {
      case WM_INITDIALOG:
        SendDlgItemMessageA(dlg, IDC_PROJECT_NAME, EM_LIMITTEXT, kProjectNameLimit, 0);
        CheckDlgButton(dlg, IDC_PROJECT_LOCAL, BST_CHECKED);
        EnableWindow(GetDlgItem(dlg, IDOK), FALSE);
        return TRUE;
      case WM_COMMAND:
        switch (LOWORD(wParam)) {
          case IDC_PROJECT_NAME:
            if (HIWORD(wParam) == EN_CHANGE)
              EnableWindow(GetDlgItem(dlg, IDOK),
                           GetWindowTextLengthA(GetDlgItem(dlg, IDC_PROJECT_NAME)) > 0);
            return TRUE;
          case IDOK:
            new_project_ok(dlg);
            return TRUE;
          case IDCANCEL:
            EndDialog(dlg, IDCANCEL);
            return TRUE;
          case IDHELP:
            VELMARINHELP(dlg, kHelpNewProject);
            return TRUE;
        }
        break;
    }
  } catch (...) {
  }
  return FALSE;
}

// --- Open a known project (dialog 1539) ---

// Items "name|kind word", drawn in two columns, the first taking three fifths.
void draw_two_columns(const DRAWITEMSTRUCT* di) {
  if (di->itemID == UINT(-1)) return;
  char item[128] = {};
  if (SendMessageA(di->hwndItem, LB_GETTEXTLEN, di->itemID, 0) >= LRESULT(sizeof item)) return;
  SendMessageA(di->hwndItem, LB_GETTEXT, di->itemID, reinterpret_cast<LPARAM>(item));
  std::string s = item;
  size_t bar = s.find('|');
  std::string first = s.substr(0, bar), second = bar == std::string::npos ? "" : s.substr(bar + 1);
  bool selected = di->itemState & ODS_SELECTED;
  FillRect(di->hDC, &di->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetBkMode(di->hDC, TRANSPARENT);
  SetTextColor(di->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT a = di->rcItem, b = di->rcItem;
  a.left += 2;
  a.right = di->rcItem.left + (di->rcItem.right - di->rcItem.left) * 3 / 5;
  b.left = a.right;
  DrawTextA(di->hDC, first.c_str(), -1, &a, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  DrawTextA(di->hDC, second.c_str(), -1, &b, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (di->itemState & ODS_FOCUS) DrawFocusRect(di->hDC, &di->rcItem);
}

void enable_selection_buttons(HWND dlg) {
  bool chosen = SendDlgItemMessageA(dlg, IDC_LIST, LB_GETCURSEL, 0, 0) != LB_ERR;
  EnableWindow(GetDlgItem(dlg, IDOK), chosen);
  EnableWindow(GetDlgItem(dlg, IDC_PROJECT_REMOVE), chosen);
}

// The chosen known project: its name and whether it is local.
bool chosen_known(HWND dlg, KnownProject& k) {
  HWND list = GetDlgItem(dlg, IDC_LIST);
  LRESULT sel = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (sel == LB_ERR) return false;
  char item[128] = {};
  if (SendMessageA(list, LB_GETTEXTLEN, WPARAM(sel), 0) >= LRESULT(sizeof item)) return false;
  SendMessageA(list, LB_GETTEXT, WPARAM(sel), reinterpret_cast<LPARAM>(item));
  std::string s = item;
  k.name = s.substr(0, s.find('|'));
  k.local = SendMessageA(list, LB_GETITEMDATA, WPARAM(sel), 0) == 1;
  return true;
}

INT_PTR CALLBACK OPENPROJECTDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (msg) {
      case WM_INITDIALOG: {
        HWND list = GetDlgItem(dlg, IDC_LIST);
        for (const KnownProject& k : known_projects(settings_file().c_str(), text(TXT_PROJECT_LOCAL))) {
          std::string item = k.name + "|" + text(k.local ? TXT_PROJECT_LOCAL : TXT_PROJECT_GLOBAL);
          LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
          if (at >= 0) SendMessageA(list, LB_SETITEMDATA, WPARAM(at), k.local ? 1 : 0);
        }
        enable_selection_buttons(dlg);
        return TRUE;
      }
      case WM_DRAWITEM:
        draw_two_columns(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      case WM_COMMAND:
        switch (LOWORD(wParam)) {
          case IDC_LIST:
            if (HIWORD(wParam) == LBN_SELCHANGE) enable_selection_buttons(dlg);
            if (HIWORD(wParam) == LBN_DBLCLK) PostMessageA(dlg, WM_COMMAND, IDOK, 0);
            return TRUE;
          case IDOK: {
            KnownProject k;
            if (!chosen_known(dlg, k)) return TRUE;
            std::string path = path_of(k.name, k.local);
            if (!path.empty() && open_project(path)) EndDialog(dlg, IDOK);
            return TRUE;
          }
          case IDC_PROJECT_REMOVE: {
            KnownProject k;
            if (!chosen_known(dlg, k)) return TRUE;
            if (YES_NO_DLG(format_text(TXT_PROJECT_FORGET, k.name.c_str()).c_str()) != IDYES)
              return TRUE;
            LRESULT sel = SendDlgItemMessageA(dlg, IDC_LIST, LB_GETCURSEL, 0, 0);
            SendDlgItemMessageA(dlg, IDC_LIST, LB_DELETESTRING, WPARAM(sel), 0);
            // The project's file stays; only the name is forgotten.
            file_write_string(settings_file().c_str(), key_text(kSecProjects), k.name.c_str(), nullptr);
            SetDlgItemTextA(dlg, IDCANCEL, text(TXT_CLOSE_BUTTON).c_str());
            SendDlgItemMessageA(dlg, IDC_LIST, LB_SETCURSEL, WPARAM(-1), 0);
            enable_selection_buttons(dlg);
            return TRUE;
          }
          case IDCANCEL:
            EndDialog(dlg, IDCANCEL);
            return TRUE;
          case IDHELP:
            VELMARINHELP(dlg, kHelpOpenProject);
            return TRUE;
        }
        break;
    }
  } catch (...) {
  }
  return FALSE;
}

// --- Project files (dialog 528) ---

void draw_project_file(const DRAWITEMSTRUCT* di) {
  if (di->itemID == UINT(-1)) return;
  const std::vector<ProjectEntry>& entries = project().files.entries();
  size_t i = size_t(di->itemData);
  if (i >= entries.size()) return;
  const ProjectEntry& e = entries[i];
  bool selected = di->itemState & ODS_SELECTED;
  FillRect(di->hDC, &di->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const AppList& apps = applications();
  if (e.application >= 0 && e.application < apps.loaded && apps.records[e.application].shared.bitmap)
    gdi::draw_bitmap(di->hDC, di->rcItem.left + 2, di->rcItem.top + 1, 29, 22,
                     static_cast<HBITMAP>(apps.records[e.application].shared.bitmap), 0, 0);
  SetBkMode(di->hDC, TRANSPARENT);
  SetTextColor(di->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT t = di->rcItem;
  t.left += 38;
  DrawTextA(di->hDC, e.path.c_str(), -1, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (di->itemState & ODS_FOCUS) DrawFocusRect(di->hDC, &di->rcItem);
}

// The list sorted by path without regard to case; each item's text is the path, its data the
// index into the list of files, so the items are filled anew after a removal.
void fill_project_files(HWND dlg) {
  HWND list = GetDlgItem(dlg, IDC_LIST);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  const std::vector<ProjectEntry>& entries = project().files.entries();
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return _stricmp(entries[a].path.c_str(), entries[b].path.c_str()) < 0;
  });
  int widest = 0;
  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0)));
  for (size_t i : order) {
    if (entries[i].application < 0) continue;  // its application is not loaded now
    LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entries[i].path.c_str()));
    if (at >= 0) SendMessageA(list, LB_SETITEMDATA, WPARAM(at), LPARAM(i));
    SIZE sz{};
    GetTextExtentPoint32A(dc, entries[i].path.c_str(), int(entries[i].path.size()), &sz);
    widest = std::max(widest, int(sz.cx) + 44);
  }
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  SendMessageA(list, LB_SETHORIZONTALEXTENT, WPARAM(widest), 0);
}

INT_PTR CALLBACK PROJECTFILESDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (msg) {
      case WM_INITDIALOG:
        SetDlgItemTextA(dlg, IDC_PROJECT_PATH, project().path.c_str());
        fill_project_files(dlg);
        enable_selection_buttons(dlg);
        return TRUE;
      case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 24;
        return TRUE;
      case WM_DRAWITEM:
        draw_project_file(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      case WM_COMMAND:
        switch (LOWORD(wParam)) {
          case IDC_LIST:
            if (HIWORD(wParam) == LBN_SELCHANGE) enable_selection_buttons(dlg);
            if (HIWORD(wParam) == LBN_DBLCLK) PostMessageA(dlg, WM_COMMAND, IDOK, 0);
            return TRUE;
          case IDOK: {
            LRESULT sel = SendDlgItemMessageA(dlg, IDC_LIST, LB_GETCURSEL, 0, 0);
            if (sel == LB_ERR) return TRUE;
            size_t i = size_t(SendDlgItemMessageA(dlg, IDC_LIST, LB_GETITEMDATA, WPARAM(sel), 0));
            if (i >= project().files.entries().size()) return TRUE;
            ProjectEntry e = project().files.entries()[i];
            if (open_file(e.path.c_str(), e.application, 0, false)) EndDialog(dlg, IDOK);
            return TRUE;
          }
          case IDC_PROJECT_REMOVE: {
            LRESULT sel = SendDlgItemMessageA(dlg, IDC_LIST, LB_GETCURSEL, 0, 0);
            if (sel == LB_ERR) return TRUE;
            size_t i = size_t(SendDlgItemMessageA(dlg, IDC_LIST, LB_GETITEMDATA, WPARAM(sel), 0));
            project().files.remove(i);
            fill_project_files(dlg);
            LRESULT n = SendDlgItemMessageA(dlg, IDC_LIST, LB_GETCOUNT, 0, 0);
            if (n > 0) SendDlgItemMessageA(dlg, IDC_LIST, LB_SETCURSEL, WPARAM(std::min<LRESULT>(sel, n - 1)), 0);
            SetDlgItemTextA(dlg, IDCANCEL, text(TXT_CLOSE_BUTTON).c_str());
            enable_selection_buttons(dlg);
            return TRUE;
          }
          case IDCANCEL:
            EndDialog(dlg, IDCANCEL);
            return TRUE;
          case IDHELP:
            VELMARINHELP(dlg, kHelpProjectFiles);
            return TRUE;
        }
        break;
    }
  } catch (...) {
  }
  return FALSE;
}

}  // namespace

bool project_open() { return !project().path.empty(); }

std::string project_path() { return project().path; }

std::string project_title() {
  std::string title = key_text(kAppTitle);
  if (project_open()) title += "  " + file_part(project().path) + " ";
  return title;
}

bool open_project(const std::string& path) {
  ProjectFiles files;
  ProjectError error = read_project(path.c_str(), application_of, files);
  // Another project closes in any case: afterwards either the new one is open or none is.
  if (project_open()) close_project(error != ProjectError::None);
  if (error != ProjectError::None) {
    show_message(error == ProjectError::Missing ? TXT_NO_FILE : TXT_PROJECT_DAMAGED, path.c_str());
    return false;
  }
  write_text(kKeyProject, path.c_str());
  project().path = path;
  project().files = std::move(files);
  set_project_file(path.c_str());
  enable_project_commands(true);
  update_frame_title();
  return true;
}

void close_project(bool command) {
  write_files();
  project().path.clear();
  project().files.clear();
  set_project_file(nullptr);
  if (!command) return;
  write_text(kKeyProject, nullptr);
  enable_project_commands(false);
  update_frame_title();
}

void project_add_file(const char* path, int application) {
  if (project_open() && path) project().files.add(path, application);
}

void reopen_project() {
  enable_project_commands(false);
  std::string path = read_text(kKeyProject, "", 260);
  if (!path.empty()) open_project(path);
}

void command_close_project() { close_project(true); }

void command_new_project() {
  DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_NEW_PROJECT), dialog_owner(),
                  NEWPROJECTDLGPROC, 0);
}

void command_open_project() {
  DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_OPEN_PROJECT), dialog_owner(),
                  OPENPROJECTDLGPROC, 0);
}

void command_open_project_file() {
  FileDialog d;
  FilterEntry all{text(TXT_PROJECT_FILTER), "*.vlp", 0, 0, 0};
  d.filters = {all};
  d.title = text(TXT_PROJECT_OPEN_TITLE);
  d.defaultExtension = "VLP";
  d.initialDirectory = file_dialog_folder(nullptr);
  d.hideReadOnly = true;
  if (!run_file_dialog(dialog_owner(), d)) return;
  documents().lastDirectory = plat::folder_of(d.path);
  open_project(d.path);
}

void command_project_files() {
  if (!project_open()) return;
  DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_PROJECT_FILES), dialog_owner(),
                  PROJECTFILESDLGPROC, 0);
}

}  // namespace wb
