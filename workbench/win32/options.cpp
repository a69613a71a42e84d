// The options dialog (539 of the language library): the workbench's own page (541) and the
// option pages of the applications side by side in the area of control 144, one owner shown at
// a time as chosen in box 126. Opened by command 1030 with every owner, or by request 1025/9
// (the options button of the file dialogs, the print dialogs) with one application's page only.
// OK checks the workbench page, then has every application check its pages without storing
// (1057 with 3); only when all are valid are the applications asked to store (1057 with 1) and
// the workbench's values taken over, so a refusal anywhere stores nothing anywhere. Cancel
// tells every application (1057 with 2) and changes nothing.
#include <cstring>
#include <vector>

#include "iface/corvolang_ids.h"
#include "iface/workbench_ids.h"
#include "spinctl/win32/spinctl.h"
#include "workbench/apps.h"
#include "workbench/exports.h"
#include "workbench/options.h"
#include "workbench/win32/appcalls.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

constexpr int kWorkbench = -1;  // the owner number of the workbench page

struct OptionsDialog {
  int only = kWorkbench;         // the one application of request 1025/9, or kWorkbench: all
  int page = 0;                  // its page
  std::vector<int> owners;       // box 126's entries: kWorkbench or an application index
  int shown = kWorkbench;
  HWND workbenchPage = nullptr;
  bool all() const { return only == kWorkbench; }
};

OptionsDialog* options_state(HWND dlg) {
  return reinterpret_cast<OptionsDialog*>(GetWindowLongPtrA(dlg, DWLP_USER));
}

void check(HWND page, int id, bool on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }
bool checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

INT_PTR CALLBACK WORKBENCHPAGEDLGPROC(HWND page, UINT msg, WPARAM, LPARAM) {
  if (msg != WM_INITDIALOG) return FALSE;
  WorkbenchOptions o = read_workbench_options();
  check(page, IDC_OPT_OPEN_MODULE, o.openModule);
  check(page, IDC_OPT_MAX_VELMARIN, o.maxVelmarin);
  check(page, IDC_OPT_MAX_APP, o.maxApp);
  check(page, IDC_OPT_BACKUP, o.backup);
  check(page, IDC_OPT_INTERVAL_BACKUP, o.intervalBackup);
  UP_DOWN_CTRL_SET(GetDlgItem(page, IDC_OPT_INTERVAL_SPIN), GetDlgItem(page, IDC_OPT_INTERVAL),
                   int16_t(o.intervalTime), int16_t(kIntervalMin), int16_t(kIntervalMax));
  SendDlgItemMessageA(page, IDC_OPT_INTERVAL, EM_LIMITTEXT, 5, 0);
  SendDlgItemMessageA(page, IDC_OPT_USER, EM_LIMITTEXT, kUserMax, 0);
  SetDlgItemTextA(page, IDC_OPT_USER, o.user.c_str());
  return TRUE;
}

// The child page centred in the dialog's page area.
HWND create_workbench_page(HWND dlg, const RECT& area) {
  HWND page = CreateDialogParamA(frame().language, MAKEINTRESOURCEA(DLG_OPTIONS_WORKBENCH), dlg,
                                 WORKBENCHPAGEDLGPROC, 0);
  if (!page) return nullptr;
  RECT r{};
  GetWindowRect(page, &r);
  int w = r.right - r.left, h = r.bottom - r.top;
  SetWindowPos(page, HWND_TOP, area.left + (area.right - area.left - w) / 2,
               area.top + (area.bottom - area.top - h) / 2, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  return page;
}

// The workbench page's values, checked; false (after the message, with the field focused)
// when one is not valid.
bool workbench_values(HWND page, WorkbenchOptions& o) {
  char text[32] = "";
  GetDlgItemTextA(page, IDC_OPT_INTERVAL, text, sizeof text);
  int interval = 0;
  bool number = parse_field_number(text, interval);
  if (!number || interval < kIntervalMin || interval > kIntervalMax) {
    field_out_of_range(page, IDC_OPT_INTERVAL, number ? interval : 0, kIntervalMin, kIntervalMax);
    return false;
  }
  o.openModule = checked(page, IDC_OPT_OPEN_MODULE);
  o.maxVelmarin = checked(page, IDC_OPT_MAX_VELMARIN);
  o.maxApp = checked(page, IDC_OPT_MAX_APP);
  o.backup = checked(page, IDC_OPT_BACKUP);
  o.intervalBackup = checked(page, IDC_OPT_INTERVAL_BACKUP);
  o.intervalTime = interval;
  char user[kUserMax + 1] = "";
  GetDlgItemTextA(page, IDC_OPT_USER, user, sizeof user);
  o.user = user;
  return true;
}

void store_workbench(const WorkbenchOptions& o) {
  write_workbench_options(o);
  Settings& s = settings();
  s.openModule = o.openModule;
  s.maxApp = o.maxApp;
  s.backup = o.backup;
  s.intervalBackup = o.intervalBackup;
  s.intervalTime = o.intervalTime;
}

void show_owner(HWND dlg, OptionsDialog& s, int owner, bool shown) {
  if (owner == kWorkbench) {
    if (s.workbenchPage) ShowWindow(s.workbenchPage, shown ? SW_SHOW : SW_HIDE);
  } else {
    app::options_show(owner, dlg, shown);
  }
}

RECT page_area(HWND dlg) {
  RECT area{};
  if (HWND a = GetDlgItem(dlg, IDC_OPTIONS_AREA)) {
    GetWindowRect(a, &area);
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&area), 2);
  }
  return area;
}

void init_options(HWND dlg, OptionsDialog& s) {
  HWND box = GetDlgItem(dlg, IDC_OPTIONS_OWNER);
  RECT area = page_area(dlg);
  const AppList& apps = applications();
  if (s.all()) {
    s.owners.push_back(kWorkbench);
    SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text(TXT_KEY_WORKBENCH).c_str()));
    s.workbenchPage = create_workbench_page(dlg, area);
    for (int a = 0; a < apps.loaded; ++a) {
      s.owners.push_back(a);
      SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(apps.records[a].shared.displayName));
      RECT r = area;
      app::options_create(a, dlg, -1, &r);
      app::options_show(a, dlg, false);
    }
    const DocumentRecord* d = documents().current;
    s.shown = d && d->application < apps.loaded ? int(d->application) : kWorkbench;
  } else {
    s.owners.push_back(s.only);
    SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(apps.records[s.only].shared.displayName));
    EnableWindow(box, FALSE);
    RECT r = area;
    app::options_create(s.only, dlg, s.page, &r);
    s.shown = s.only;
  }
  for (size_t i = 0; i < s.owners.size(); ++i)
    if (s.owners[i] == s.shown) SendMessageA(box, CB_SETCURSEL, i, 0);
  show_owner(dlg, s, s.shown, true);
}

void show_instead(HWND dlg, OptionsDialog& s, int owner) {
  if (owner == s.shown) return;
  show_owner(dlg, s, s.shown, false);
  s.shown = owner;
  for (size_t i = 0; i < s.owners.size(); ++i)
    if (s.owners[i] == owner) SendDlgItemMessageA(dlg, IDC_OPTIONS_OWNER, CB_SETCURSEL, i, 0);
  show_owner(dlg, s, s.shown, true);
}

// OK is all or nothing: every page is checked first (the workbench's, then each application's,
// which stores nothing yet), and only when all are valid does anyone store.
bool confirm(HWND dlg, OptionsDialog& s) {
  WorkbenchOptions o;
  if (s.workbenchPage && !workbench_values(s.workbenchPage, o)) {
    show_instead(dlg, s, kWorkbench);
    return false;
  }
  for (int owner : s.owners)
    if (owner != kWorkbench && !app::options_check(owner, dlg)) {
      // The application showed why; its page is the one to see.
      show_instead(dlg, s, owner);
      return false;
    }
  for (int owner : s.owners)
    if (owner != kWorkbench && !app::options_store(owner, dlg)) {
      show_instead(dlg, s, owner);
      return false;
    }
  if (s.workbenchPage) store_workbench(o);
  return true;
}

INT_PTR CALLBACK OPTIONSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    OptionsDialog* s = options_state(dlg);
    switch (msg) {
      case WM_INITDIALOG:
        SetWindowLongPtrA(dlg, DWLP_USER, lParam);
        init_options(dlg, *reinterpret_cast<OptionsDialog*>(lParam));
        return TRUE;
      case WM_COMMAND:
        switch (LOWORD(wParam)) {
          case IDC_OPTIONS_OWNER:
            if (HIWORD(wParam) == CBN_SELCHANGE) {
              LRESULT i = SendDlgItemMessageA(dlg, IDC_OPTIONS_OWNER, CB_GETCURSEL, 0, 0);
              if (i >= 0 && size_t(i) < s->owners.size() && s->owners[size_t(i)] != s->shown) {
                show_owner(dlg, *s, s->shown, false);
                s->shown = s->owners[size_t(i)];
                show_owner(dlg, *s, s->shown, true);
              }
            }
            return TRUE;
          case IDOK:
            if (confirm(dlg, *s)) EndDialog(dlg, IDOK);
            return TRUE;
          case IDCANCEL:
            for (int owner : s->owners)
              if (owner != kWorkbench) app::options_discard(owner, dlg);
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

// True when the user confirmed the dialog.
bool run_options(HWND owner, OptionsDialog& s) {
  if (!frame().language) return false;
  return DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_OPTIONS), owner, OPTIONSDLGPROC,
                         reinterpret_cast<LPARAM>(&s)) == IDOK;
}

}  // namespace

void field_out_of_range(HWND dlg, int edit, int value, int min, int max) {
  HWND e = GetDlgItem(dlg, edit);
  SetFocus(e);
  SendMessageA(e, EM_SETSEL, 0, 32767);
  show_message(TXT_OUT_OF_RANGE, value, min, max);
}

void command_options() {
  OptionsDialog s;
  run_options(dialog_owner(), s);
}

bool open_options_at(HWND owner, int application, int page) {
  if (application < 0 || application >= applications().loaded) return false;
  OptionsDialog s;
  s.only = application;
  s.page = page;
  return run_options(owner, s);
}

}  // namespace wb
