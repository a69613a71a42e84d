// Command 1047, the build settings: dialog 531 of the language library shows the three build
// commands, the working directory and the message filters (the descriptions of section
// filter, those of the filter setting's words selected); OK writes them where the build
// settings are kept, into the open project's file or else the settings file.
#include <windows.h>
#include <shlobj.h>

#include <sstream>
#include <string>
#include <vector>

#include "iface/corvolang_ids.h"
#include "workbench/exports.h"
#include "workbench/keys.h"
#include "workbench/profile.h"
#include "workbench/settings.h"
#include "workbench/win32/project.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

constexpr UINT kHelpBuildSettings = 5096;
// Filling the dialog and storing it both walk this table, so a field added here is read, limited
// in length and written back without further code.
const struct {
  int control;
  int key;
} kFields[] = {{IDC_BUILD_COMPILE, kKeyCompile},
               {IDC_BUILD_MAKE, kKeyMake},
               {IDC_BUILD_BUILD, kKeyBuild},
               {IDC_BUILD_WORKDIR, kKeyWorkdir}};

// Splits at white space of any length: " a  b" gives "a" and "b", an empty string gives no words.
std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The keys of section filter (file names of up to 12 characters) with their descriptions.
std::vector<std::pair<std::string, std::string>> filters() {
  std::vector<std::pair<std::string, std::string>> out;
  Profile p;
  profile_load(settings_file().c_str(), p);
  const char* section = key_text(kKeyFilter);
  std::vector<char> keys(4096);
  // Asked without a key, the profile gives the names of the section's keys, each ended by a zero
  // byte. With "a.flt" and "b.flt" the loop below starts names at 0 and 6 and ends at 12.
  size_t n = profile_get_string(p, section, nullptr, "", keys.data(), keys.size());
  for (size_t at = 0; at < n;) {
    std::string key(&keys[at]);
    at += key.size() + 1;
    // The position has already moved past the name and its zero byte, so skipping a name cannot
    // stall the loop.
    if (key.empty() || key.size() > 12) continue;
    char description[101];
    profile_get_string(p, section, key.c_str(), "", description, sizeof description);
    out.push_back({key, description[0] ? description : key});
  }
  return out;
}

// OK needs a working directory of at least one character. It is set once when the dialog opens and
// again at each change of the field.
void enable_ok(HWND dlg) {
  EnableWindow(GetDlgItem(dlg, IDOK), GetWindowTextLengthA(GetDlgItem(dlg, IDC_BUILD_WORKDIR)) > 0);
}

void choose_folder(HWND dlg) {
  char chosen[MAX_PATH] = {};
  BROWSEINFOA bi{};
  bi.hwndOwner = dlg;
  bi.pszDisplayName = chosen;
  bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  LPITEMIDLIST item = SHBrowseForFolderA(&bi);
  if (!item) return;
  if (SHGetPathFromIDListA(item, chosen)) SetDlgItemTextA(dlg, IDC_BUILD_WORKDIR, chosen);
  // The shell allocated the item list and leaves it to the caller to free, also when it has no
  // file system path.
  CoTaskMemFree(item);
}

void store(HWND dlg) {
  for (const auto& f : kFields) {
    // Holds the 255 characters the field accepts and the ending zero.
    char value[256] = {};
    GetDlgItemTextA(dlg, f.control, value, sizeof value);
    write_build_setting(f.key, value);
  }
  HWND list = GetDlgItem(dlg, IDC_LIST);
  std::string chosen;
  for (LRESULT i = 0, n = SendMessageA(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
    // The list box answers above 0 for a selected row, 0 for an unselected one and -1 for an
    // error.
    if (SendMessageA(list, LB_GETSEL, WPARAM(i), 0) <= 0) continue;
    auto* key = reinterpret_cast<const std::string*>(SendMessageA(list, LB_GETITEMDATA, WPARAM(i), 0));
    // Each name gets a blank before it, as in " a.flt b.flt"; words() skips the leading one. The
    // setting is rebuilt from the selected rows alone, in list order.
    if (key) chosen += " " + *key;
  }
  write_build_setting(kKeyFilter, chosen.c_str());
}

INT_PTR CALLBACK BUILDSETTINGSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    auto* keys = reinterpret_cast<std::vector<std::pair<std::string, std::string>>*>(
        GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
      case WM_INITDIALOG: {
        // Kept for the later messages; until this is set the pointer read above is null.
        SetWindowLongPtrA(dlg, DWLP_USER, lParam);
        keys = reinterpret_cast<std::vector<std::pair<std::string, std::string>>*>(lParam);
        for (const auto& f : kFields) {
          SendDlgItemMessageA(dlg, f.control, EM_LIMITTEXT, 255, 0);
          SetDlgItemTextA(dlg, f.control, read_build_setting(f.key).c_str());
        }
        SetDlgItemTextA(dlg, IDC_BUILD_PROJECT, project_path().c_str());
        std::vector<std::string> on = words(read_build_setting(kKeyFilter));
        HWND list = GetDlgItem(dlg, IDC_LIST);
        for (const auto& k : *keys) {
          LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(k.second.c_str()));
          if (at < 0) continue;
          // The row points at the key inside the caller's vector, so that vector must not change
          // while the dialog is open. The index returned for the row is used because a sorting
          // list may place it elsewhere.
          SendMessageA(list, LB_SETITEMDATA, WPARAM(at), reinterpret_cast<LPARAM>(&k.first));
          for (const std::string& w : on)
            if (_stricmp(w.c_str(), k.first.c_str()) == 0) SendMessageA(list, LB_SETSEL, TRUE, at);
        }
        enable_ok(dlg);
        return TRUE;
      }
      case WM_COMMAND:
        switch (LOWORD(wParam)) {
          case IDC_BUILD_WORKDIR:
            if (HIWORD(wParam) == EN_CHANGE) enable_ok(dlg);
            return TRUE;
          case IDC_BUILD_CHOOSE_FOLDER:
            choose_folder(dlg);
            return TRUE;
          case IDOK:
            if (keys) store(dlg);
            EndDialog(dlg, IDOK);
            return TRUE;
          case IDCANCEL:
            EndDialog(dlg, IDCANCEL);
            return TRUE;
          case IDHELP:
            VELMARINHELP(dlg, kHelpBuildSettings);
            return TRUE;
        }
        break;
    }
  } catch (...) {
  }
  return FALSE;
}

}  // namespace

void command_build_settings() {
  // Lives here because the list rows point into it; the modal call returns only after the dialog
  // has ended.
  std::vector<std::pair<std::string, std::string>> keys = filters();
  DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_BUILD_SETTINGS), dialog_owner(),
                  BUILDSETTINGSDLGPROC, reinterpret_cast<LPARAM>(&keys));
}

}  // namespace wb
