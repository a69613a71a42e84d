// Command 1053, the keyboard assignment (dialog 536): working copies of every key map, the
// commands of the workbench and of the chosen application, composing a key and giving it to
// a command or taking one away, the standard file, saving. OK puts the copies in force, writes
// the user's file and the key names into the menus. Command 1055, the key overview (dialog
// 547): every bound key of the current map with its command's description.
#include <array>
#include <cstring>
#include <memory>

#include "iface/corvolang_ids.h"
#include "workbench/apps.h"
#include "workbench/exports.h"
#include "workbench/keyfile.h"
#include "workbench/win32/appcalls.h"
#include "workbench/win32/keyboard.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

using Map = std::array<uint16_t, kKeyCount>;

// The dialog's working copies and choices.
struct KeyDialog {
  // The owners point into this map and into those in apps, so neither may be moved or resized
  // after init.
  Map workbench{};
  std::vector<Map> apps;
  std::vector<KeyOwner> owners;  // [0] the workbench, [i + 1] application i
  std::unique_ptr<KeyAssignment> keys;
  int owner = 0;           // the owner box's choice
  // Stays -1 until a command is picked in the list; it is separate from the owner box, whose
  // change leaves the chosen command alone.
  int chosenOwner = -1;    // the chosen command's owner, or -1
  uint16_t chosen = 0;     // the chosen command
  int composed = -1;       // the composed key number
  // While this is set, choosing another command or pressing OK first asks what to do with the key.
  bool pending = false;    // composed and not yet assigned
};

// A command without a listed name is shown by its number, so 1053 would read "1053"; an owner
// outside the list gives an empty text.
std::string name_of(const KeyDialog& s, int owner, uint16_t command) {
  if (owner < 0 || size_t(owner) >= s.owners.size()) return "";
  for (const CommandName& c : s.owners[size_t(owner)].commands)
    if (c.command == command) return c.name;
  return std::to_string(command);
}

// A command's description: the part of its text after the bar.
std::string description(int owner, uint16_t command) {
  std::string t;
  // Numbers from 1000 up are looked up among the workbench's texts even when an application's map
  // holds them. Lower ones of an application are asked from it, as application owner - 1.
  if (owner <= 0 || command >= 1000) {
    t = text(command);
  } else {
    char buf[256] = {};
    app::send(owner - 1, 0, AM_COMMAND_TEXT, command, app::address(buf));
    // Ends the text inside the buffer whatever the application wrote there.
    buf[255] = 0;
    t = buf;
  }
  size_t bar = t.find('|');
  return bar == std::string::npos ? t : t.substr(bar + 1);
}

// Leads into the working copies, so a file read through it leaves the maps in force untouched.
// Copy i belongs to owner i + 1, because the workbench comes first.
KeyFileTarget target_of(KeyDialog& s) {
  KeyFileTarget t{s.workbench.data(), {}};
  for (size_t i = 0; i < s.apps.size(); ++i) t.apps.emplace_back(s.owners[i + 1].section, s.apps[i].data());
  return t;
}

// Builds the file from the maps the owners point to, which are the working copies, so it can be
// written before OK. Application sections start at owner 1; the workbench's records are passed
// separately.
std::vector<uint8_t> file_of(const KeyDialog& s) {
  std::vector<KeyFileSection> sections;
  for (size_t i = 1; i < s.owners.size(); ++i)
    sections.push_back({s.owners[i].section, records_of(s.owners[i].map, s.owners[0].map)});
  return format_key_file(records_of(s.owners[0].map), sections);
}

void fill_commands(HWND dlg, const KeyDialog& s) {
  HWND list = GetDlgItem(dlg, IDC_KEY_COMMANDS);
  // Keeps the list from repainting for each added line; the invalidation at the end then draws it
  // once.
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  // The workbench's commands, and the chosen application's beside them.
  auto add = [&](int o) {
    for (const CommandName& c : s.owners[size_t(o)].commands) {
      LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name.c_str()));
      // Packs owner and command into one number: owner 2 with command 300 gives 2 * 65536 + 300 =
      // 131372. choose_command takes it apart again, and draw_command reads the owner from it. The
      // index returned by the list is used because a sorted list may insert anywhere.
      if (at >= 0) SendMessageA(list, LB_SETITEMDATA, WPARAM(at), LPARAM(o) << 16 | c.command);
    }
  };
  add(0);
  // With the workbench chosen its commands are already in the list, so they are not added twice.
  if (s.owner > 0 && size_t(s.owner) < s.owners.size()) add(s.owner);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// Reads the assignment as it stands in the working copies, so it has to be called again after
// every change of them.
void show_holder(HWND dlg, const KeyDialog& s) {
  KeyAssignment::Holder h = s.keys->holder(s.composed);
  SetDlgItemTextA(dlg, IDC_KEY_HOLDER,
                  h.owner < 0 ? text(TXT_KEY_NONE).c_str() : name_of(s, h.owner, h.command).c_str());
}

// Rebuilds the list from the chosen command's map, with the key number kept as item data. Before a
// command is chosen the list just stays empty.
void show_keys(HWND dlg, const KeyDialog& s) {
  HWND list = GetDlgItem(dlg, IDC_KEY_KEYS);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  if (s.chosenOwner >= 0)
    for (int k : keys_of(s.owners[size_t(s.chosenOwner)].map, s.chosen, 5)) {
      LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(key_text_of(k).c_str()));
      if (at >= 0) SendMessageA(list, LB_SETITEMDATA, WPARAM(at), LPARAM(k));
    }
  // Emptying the list also drops its selection, so there is no key left to remove until one is
  // picked again.
  EnableWindow(GetDlgItem(dlg, IDC_KEY_REMOVE), FALSE);
}

// The key the box and the check boxes compose, or -1 without a base key.
int composed_key(HWND dlg) {
  HWND box = GetDlgItem(dlg, IDC_KEY_BASE);
  LRESULT sel = SendMessageA(box, CB_GETCURSEL, 0, 0);
  if (sel < 0) return -1;
  // The item data is the base key's code; the position in the box says nothing about it.
  int base = int(SendMessageA(box, CB_GETITEMDATA, WPARAM(sel), 0));
  return key_number(base, IsDlgButtonChecked(dlg, IDC_KEY_SHIFT) == BST_CHECKED,
                    IsDlgButtonChecked(dlg, IDC_KEY_ALT) == BST_CHECKED,
                    IsDlgButtonChecked(dlg, IDC_KEY_CONTROL) == BST_CHECKED);
}

// The reverse of composed_key. Setting the selection and the checks from code sends no
// CBN_SELCHANGE or BN_CLICKED, so showing a key this way does not mark it as pending.
void show_composed(HWND dlg, int key) {
  HWND box = GetDlgItem(dlg, IDC_KEY_BASE);
  for (LRESULT i = 0, n = SendMessageA(box, CB_GETCOUNT, 0, 0); i < n; ++i)
    if (SendMessageA(box, CB_GETITEMDATA, WPARAM(i), 0) == base_of(key)) SendMessageA(box, CB_SETCURSEL, WPARAM(i), 0);
  int bits = modifiers_of(key);
  CheckDlgButton(dlg, IDC_KEY_SHIFT, bits & kShiftBit ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dlg, IDC_KEY_ALT, bits & kAltBit ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dlg, IDC_KEY_CONTROL, bits & kControlBit ? BST_CHECKED : BST_UNCHECKED);
}

// Needs a pending key, a chosen command and a valid key number, and otherwise does nothing. Both
// displays are refreshed since the key list and the holder may have changed.
void assign_pending(HWND dlg, KeyDialog& s) {
  if (!s.pending || s.chosenOwner < 0 || s.composed < 0) return;
  s.keys->assign(s.chosenOwner, s.chosen, s.composed);
  s.pending = false;
  show_keys(dlg, s);
  show_holder(dlg, s);
  EnableWindow(GetDlgItem(dlg, IDC_KEY_ASSIGN), FALSE);
}

// A composed key not yet assigned: the question whether to give it to the chosen command
// first. False: the user cancelled.
bool settle_pending(HWND dlg, KeyDialog& s) {
  // Without a chosen command there is nothing to ask about and the key stays pending. A user can
  // therefore compose first and choose the command afterwards, which enables the assign button.
  if (!s.pending || s.chosenOwner < 0) return true;
  int answer = YES_NO_DLG(format_text(TXT_KEY_PENDING, name_of(s, s.chosenOwner, s.chosen).c_str()).c_str());
  // Cancel leaves the key pending, while both yes and no end with the flag cleared.
  if (answer == IDCANCEL) return false;
  if (answer == IDYES) assign_pending(dlg, s);
  s.pending = false;
  return true;
}

void choose_command(HWND dlg, KeyDialog& s) {
  HWND list = GetDlgItem(dlg, IDC_KEY_COMMANDS);
  LRESULT sel = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (sel < 0) return;
  // Comes before the new choice is stored, because the question and the assignment both use the
  // previous command.
  settle_pending(dlg, s);
  LRESULT data = SendMessageA(list, LB_GETITEMDATA, WPARAM(sel), 0);
  // Undoes the packing of fill_commands: 131372 >> 16 is owner 2, and the low 16 bits are command
  // 300.
  s.chosenOwner = int(data >> 16);
  s.chosen = uint16_t(data & 0xFFFF);
  SetDlgItemTextA(dlg, IDC_KEY_COMMAND, name_of(s, s.chosenOwner, s.chosen).c_str());
  show_keys(dlg, s);
  // The description stays in the information bar until command_keyboard clears it after the
  // dialog.
  show_message_text(description(s.chosenOwner, s.chosen).c_str());
  EnableWindow(GetDlgItem(dlg, IDC_KEY_ASSIGN), s.pending);
}

void init(HWND dlg, KeyDialog& s) {
  std::vector<uint16_t*> maps;
  const AppList& apps = applications();
  // Sized before any pointer into the copies is taken, since growing the vector later would move
  // them away from the owners.
  s.apps.resize(apps.loaded);
  std::memcpy(s.workbench.data(), workbench_key_map(), sizeof(uint16_t) * kKeyCount);
  for (int i = 0; i < apps.loaded; ++i) {
    std::memcpy(s.apps[size_t(i)].data(), apps.records[i].shared.keyMap, sizeof(uint16_t) * kKeyCount);
    maps.push_back(s.apps[size_t(i)].data());
  }
  // The owners need the filled list of maps, and the assignment object is built from the finished
  // owners, so these steps keep this order.
  s.owners = key_owners(s.workbench.data(), maps);
  s.keys = std::make_unique<KeyAssignment>(s.owners);
  HWND owner = GetDlgItem(dlg, IDC_KEY_OWNER);
  // The box's selection index is later used directly as the owner index, so its items must stay in
  // the order of the owners.
  for (const KeyOwner& o : s.owners)
    SendMessageA(owner, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(o.displayName.c_str()));
  // Preselects the current document's application: application 0 is owner 1. A number outside the
  // owners falls back to the workbench.
  if (DocumentRecord* d = documents().current) s.owner = d->application + 1;
  if (size_t(s.owner) >= s.owners.size()) s.owner = 0;
  SendMessageA(owner, CB_SETCURSEL, WPARAM(s.owner), 0);
  HWND box = GetDlgItem(dlg, IDC_KEY_BASE);
  for (const KeyName& n : key_names()) {
    LRESULT at = SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.name.c_str()));
    if (at >= 0) SendMessageA(box, CB_SETITEMDATA, WPARAM(at), LPARAM(n.code));
  }
  // Setting the box's selection from code sends no notification, so the command list has to be
  // filled explicitly.
  fill_commands(dlg, s);
  SetDlgItemTextA(dlg, IDC_KEY_HOLDER, text(TXT_KEY_NONE).c_str());
  EnableWindow(GetDlgItem(dlg, IDC_KEY_ASSIGN), FALSE);
  EnableWindow(GetDlgItem(dlg, IDC_KEY_REMOVE), FALSE);
}

void draw_command(const DRAWITEMSTRUCT* di) {
  // An empty list that has the focus asks for item -1, which has no text to draw.
  if (di->itemID == UINT(-1)) return;
  char name[128] = {};
  SendMessageA(di->hwndItem, LB_GETTEXT, di->itemID, reinterpret_cast<LPARAM>(name));
  bool selected = di->itemState & ODS_SELECTED;
  // The whole background is refilled on every call, which also wipes out an earlier focus
  // rectangle or highlight.
  FillRect(di->hDC, &di->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetBkMode(di->hDC, TRANSPARENT);
  // The workbench's commands in dark blue, so that they stand apart from an application's.
  bool workbench = (di->itemData >> 16) == 0;
  COLORREF ink = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  // A selected line takes the system's highlight text colour for either kind of command, so that
  // it stays readable on the highlight.
  SetTextColor(di->hDC, workbench && !selected ? RGB(0, 0, 128) : ink);
  RECT t = di->rcItem;
  t.left += 3;
  DrawTextA(di->hDC, name, -1, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (di->itemState & ODS_FOCUS) DrawFocusRect(di->hDC, &di->rcItem);
}

// The dialog's state travels in lParam of WM_INITDIALOG and is kept in DWLP_USER for later
// messages. Exceptions end in here because they must not pass through the system's window code.
INT_PTR CALLBACK KEYBOARDDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    auto* s = reinterpret_cast<KeyDialog*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
      case WM_INITDIALOG:
        // Stored before init runs, since filling the controls can already send messages back to
        // this procedure.
        SetWindowLongPtrA(dlg, DWLP_USER, lParam);
        init(dlg, *reinterpret_cast<KeyDialog*>(lParam));
        return TRUE;
      // Can arrive before WM_INITDIALOG, while there is no state yet, so it must not use s.
      case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 16;
        return TRUE;
      case WM_DRAWITEM:
        draw_command(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      case WM_COMMAND: {
        // Commands arriving before the state is stored are left to the default handling.
        if (!s) break;
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        switch (id) {
          case IDC_KEY_OWNER:
            if (code == CBN_SELCHANGE) {
              s->owner = int(SendDlgItemMessageA(dlg, IDC_KEY_OWNER, CB_GETCURSEL, 0, 0));
              // No selection gives -1, which is turned into the workbench.
              if (s->owner < 0) s->owner = 0;
              fill_commands(dlg, *s);
            }
            return TRUE;
          case IDC_KEY_COMMANDS:
            if (code == LBN_SELCHANGE) choose_command(dlg, *s);
            return TRUE;
          case IDC_KEY_BASE:
          case IDC_KEY_SHIFT:
          case IDC_KEY_ALT:
          case IDC_KEY_CONTROL:
            // The box and the check boxes report a change with different codes, so each is tested
            // with its own.
            if ((id == IDC_KEY_BASE && code == CBN_SELCHANGE) || (id != IDC_KEY_BASE && code == BN_CLICKED)) {
              s->composed = composed_key(dlg);
              // Modifiers alone make no key; the holder and the assign button stay as they were.
              if (s->composed < 0) return TRUE;
              show_holder(dlg, *s);
              s->pending = true;
              // A key composed before any command is chosen waits as pending with the button off.
              EnableWindow(GetDlgItem(dlg, IDC_KEY_ASSIGN), s->chosenOwner >= 0);
            }
            return TRUE;
          case IDC_KEY_KEYS:
            if (code == LBN_SELCHANGE) {
              LRESULT sel = SendDlgItemMessageA(dlg, IDC_KEY_KEYS, LB_GETCURSEL, 0, 0);
              if (sel < 0) return TRUE;
              s->composed = int(SendDlgItemMessageA(dlg, IDC_KEY_KEYS, LB_GETITEMDATA, WPARAM(sel), 0));
              // This key is already bound to the chosen command, so it is only displayed and there
              // is nothing left to assign.
              s->pending = false;
              show_composed(dlg, s->composed);
              show_holder(dlg, *s);
              EnableWindow(GetDlgItem(dlg, IDC_KEY_ASSIGN), FALSE);
              // The only place that turns the remove button on; show_keys turns it off with every
              // rebuild.
              EnableWindow(GetDlgItem(dlg, IDC_KEY_REMOVE), TRUE);
            }
            return TRUE;
          case IDC_KEY_ASSIGN:
            assign_pending(dlg, *s);
            return TRUE;
          case IDC_KEY_REMOVE: {
            LRESULT sel = SendDlgItemMessageA(dlg, IDC_KEY_KEYS, LB_GETCURSEL, 0, 0);
            if (sel < 0) return TRUE;
            // The key number is fetched before show_keys empties the list and its item data with
            // it.
            s->keys->remove(int(SendDlgItemMessageA(dlg, IDC_KEY_KEYS, LB_GETITEMDATA, WPARAM(sel), 0)));
            show_keys(dlg, *s);
            show_holder(dlg, *s);
            return TRUE;
          }
          case IDC_KEY_STANDARD: {
            std::string path = standard_key_file_path();
            // Reads into the working copies only, so Cancel still leaves the running maps as they
            // were.
            KeyFileError e = read_key_file(path, target_of(*s));
            if (e == KeyFileError::Missing) show_message(TXT_NO_FILE, path.c_str());
            else if (e == KeyFileError::Foreign) show_message(TXT_KEY_FILE_FOREIGN, path.c_str());
            else if (e == KeyFileError::BadKey) show_message(TXT_KEY_OUT_OF_RANGE);
            else if (e == KeyFileError::NoMemory) show_message(TXT_NO_MEMORY);
            // A composed key that was not yet assigned is dropped, even when the read reported an
            // error.
            s->pending = false;
            show_keys(dlg, *s);
            show_holder(dlg, *s);
            return TRUE;
          }
          case IDC_KEY_SAVE:
            // Writes the working copies without putting them in force. A later Cancel does not
            // undo the file, which then takes effect when it is next read at start-up.
            if (!write_key_file(user_key_file(), file_of(*s)))
              show_message(TXT_KEY_FILE_NOT_WRITTEN, user_key_file().c_str());
            return TRUE;
          case IDOK: {
            // Cancel in the question keeps the dialog open with nothing copied.
            if (!settle_pending(dlg, *s)) return TRUE;
            std::memcpy(workbench_key_map(), s->workbench.data(), sizeof(uint16_t) * kKeyCount);
            AppList& apps = applications();
            // Copies no more maps than were taken in init, and none beyond the applications loaded
            // now.
            for (int i = 0; i < apps.loaded && size_t(i) < s->apps.size(); ++i)
              std::memcpy(apps.records[i].shared.keyMap, s->apps[size_t(i)].data(), sizeof(uint16_t) * kKeyCount);
            // A failed write is reported, but the new keys are already in force and the dialog
            // still closes.
            if (!write_key_file(user_key_file(), file_of(*s)))
              show_message(TXT_KEY_FILE_NOT_WRITTEN, user_key_file().c_str());
            // Reads the maps in force, so it has to follow the copying above.
            label_menus();
            EndDialog(dlg, IDOK);
            return TRUE;
          }
          case IDCANCEL:
            EndDialog(dlg, IDCANCEL);
            return TRUE;
          case IDHELP:
            VELMARINHELP(dlg, HELP_KEYBOARD);
            return TRUE;
        }
        break;
      }
    }
  } catch (...) {
  }
  return FALSE;
}

INT_PTR CALLBACK KEYOVERVIEWDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (msg) {
      case WM_INITDIALOG: {
        int owner = int(lParam);
        const AppList& apps = applications();
        // Owner 0 is the workbench and owner n the application n - 1; command_key_overview has
        // checked that number against the loaded count.
        const uint16_t* map = owner > 0 ? apps.records[owner - 1].shared.keyMap : workbench_key_map();
        char title[128] = {};
        // The text from the dialog template serves as the beginning of the title, and the owner's
        // name is appended to it.
        GetDlgItemTextA(dlg, IDC_KEY_OVERVIEW_TITLE, title, sizeof title);
        std::string name = owner > 0 ? std::string(apps.records[owner - 1].shared.displayName) : text(TXT_KEY_WORKBENCH);
        SetDlgItemTextA(dlg, IDC_KEY_OVERVIEW_TITLE, (title + name).c_str());
        HWND list = GetDlgItem(dlg, IDC_KEY_COMMANDS);
        HFONT font = CreateFontA(-15, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                                 FIXED_PITCH | FF_MODERN, "Courier New");
        // Kept so that WM_DESTROY can delete the font. If none could be created the value is 0,
        // and nothing is deleted then.
        SetWindowLongPtrA(dlg, DWLP_USER, reinterpret_cast<LONG_PTR>(font));
        if (font) SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // The second column starts at two fifths of the list's width.
        // Tab stops count quarters of the list font's average character width.
        RECT r{};
        GetClientRect(list, &r);
        TEXTMETRICA tm{};
        {
          HDC dc = GetDC(list);
          // The metrics must come from the font the list draws with. The old object goes back into
          // the device context before it is released.
          HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(ANSI_FIXED_FONT));
          GetTextMetricsA(dc, &tm);
          SelectObject(dc, old);
          ReleaseDC(list, dc);
        }
        // With a list 400 pixels wide and characters of 8, this is 400 * 2 / 5 = 160, times 4 / 8
        // = 80 quarters. That makes 20 characters or 160 pixels, two fifths of the width. An
        // average width of 0 would divide by zero, so a fixed stop is used instead.
        int stop = tm.tmAveCharWidth ? int(r.right * 2 / 5 * 4 / tm.tmAveCharWidth) : 100;
        SendMessageA(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
        for (int k = 0; k < kKeyCount; ++k) {
          if (!map[k]) continue;
          // An application's map can also hold workbench commands. Those from 1000 up are
          // described as owner 0, so 1053 in an application's map gets the workbench's text.
          std::string line = key_text_of(k) + "\t" + description(map[k] >= 1000 ? 0 : owner, map[k]);
          SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        }
        return TRUE;
      }
      case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
          EndDialog(dlg, IDCANCEL);
          return TRUE;
        }
        break;
      case WM_DESTROY:
        if (auto font = reinterpret_cast<HFONT>(GetWindowLongPtrA(dlg, DWLP_USER))) DeleteObject(font);
        break;
    }
  } catch (...) {
  }
  return FALSE;
}

}  // namespace

void command_keyboard() {
  // Held on the heap and owned here. The dialog is modal, so the state outlives every message that
  // uses the pointer.
  std::unique_ptr<KeyDialog> s;
  try {
    s = std::make_unique<KeyDialog>();
  } catch (const std::bad_alloc&) {
    show_message(TXT_NO_MEMORY);
    return;
  }
  DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_KEYBOARD), dialog_owner(), KEYBOARDDLGPROC,
                  reinterpret_cast<LPARAM>(s.get()));
  // Removes the command description that choosing a command left in the bar.
  clear_info_bar();
}

void command_key_overview() {
  // Stays at the workbench when there is no current document or its application is not among the
  // loaded ones, so the dialog procedure can index the records without a further check.
  int owner = 0;
  if (DocumentRecord* d = documents().current)
    if (d->application < applications().loaded) owner = d->application + 1;
  DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_KEY_OVERVIEW), dialog_owner(),
                  KEYOVERVIEWDLGPROC, LPARAM(owner));
}

}  // namespace wb
