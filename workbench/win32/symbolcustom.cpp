// Customising the symbol bars: the modeless dialog 523 (command 1051) in which buttons are
// dragged to their place or out of the bar and commands and separators added, with its two
// dialogs: which symbol a command shows (535, written into the owners' assignment files) and
// the size of the buttons (522).
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "iface/appinterface.h"
#include "iface/corvolang_ids.h"
#include "iface/workbench_ids.h"
#include "memobj/memobj.h"
#include "platform/files.h"
#include "workbench/apps.h"
#include "workbench/exports.h"
#include "workbench/keymap.h"
#include "workbench/keys.h"
#include "workbench/profile.h"
#include "workbench/symbols.h"
#include "workbench/win32/appcalls.h"
#include "workbench/win32/keyboard.h"
#include "workbench/win32/state.h"
#include "workbench/win32/symbolbar.h"
#include "workbench/win32/symbolbar_parts.h"

namespace wb {

using namespace bars;

namespace {

// One owner as customising sees it: its cells say which symbol a command shows, its commands give
// the names for the lists. A command may have a name but no cell, and symbol_of() then answers -1.
// The records are a snapshot taken by collect_owners(), so what the dialogs draw comes from here
// and not from the assignment files.
struct Owner {
  int owner;                          // -1 the workbench
  std::vector<Cell> cells;
  std::vector<CommandName> commands;  // with their names
};
std::vector<Owner> g_owners;          // while customising
// Indexed by symbol number like g_library, at the button size in force. The bitmaps are owned
// here, unlike those of the buttons, which each button deletes itself. They must be rendered again
// when the size changes.
std::vector<HBITMAP> g_pictures;      // the library's symbols, rendered once
// An index into g_bars, not an owner. It still fits after a cancel because build_all_bars() makes
// the bars in the same order.
int g_shownBefore = -1;
constexpr UINT kHelpCustomise = 5089;

// The pointer goes into g_owners and is void once that vector is filled again or replaced, so
// callers fetch it anew each time.
const Owner* owner_record(int owner) {
  for (const Owner& o : g_owners)
    if (o.owner == owner) return &o;
  return nullptr;
}

// Takes the snapshot for the whole session. It needs g_library loaded: symbol_table() checks the
// assignments against the library's size, and the pictures are rendered from it.
void collect_owners() {
  g_owners.clear();
  Owner w{-1, symbol_table(-1), {}};
  for (int c : workbench_commands()) {
    // The text is cut at the first '|', so "Open|Opens a file" would be listed as "Open". Without
    // a '|' find() gives npos and the whole text stays. A command with no text is not listed but
    // keeps its cell.
    std::string t = text(UINT(c));
    if (!t.empty()) w.commands.push_back({uint16_t(c), t.substr(0, t.find('|'))});
  }
  g_owners.push_back(std::move(w));
  for (int i = 0; i < applications().loaded; ++i) {
    Owner o{i, symbol_table(i), {}};
    if (auto* table = reinterpret_cast<CommandNameEntry*>(app::send(i, 0, AM_COMMAND_NAMES, 0, 0))) {
      // The names are taken out of the table before it is freed. The application hands the block
      // over, and freeing it is up to this side.
      o.commands = parse_command_names(table, 4096);
      XFREE(table);
    }
    g_owners.push_back(std::move(o));
  }
  // The progress bar advances once per symbol drawn.
  ACTIONBARMINMAX(0, int32_t(g_library.size()));
  for (size_t i = 0; i < g_library.size(); ++i) {
    // A failed rendering is pushed too, as null, so that position i remains symbol i. The drawing
    // code and the clean-up therefore test each entry.
    g_pictures.push_back(render(int(i), settings().symbolWidth, settings().symbolHeight));
    ACTIONBARLEVEL(int32_t(i + 1));
  }
}

// The first cell of the command decides. -1 means no cell, for which render() gives the bare face.
int symbol_of(const Owner& o, int command) {
  for (const Cell& c : o.cells)
    if (c.command == command) return c.symbol;
  return -1;
}

// Lists the commands of the owner chosen in the dialog. The list is emptied first, so an owner
// without a record leaves it empty.
void fill_commands(HWND dlg) {
  HWND list = GetDlgItem(dlg, IDC_LIST);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  const Owner* o = owner_record(g_customOwner);
  if (!o) return;
  bool all = read_truth(kKeyEnableSymbol, 0) == 1;
  for (const CommandName& c : o->commands) {
    // Unless the setting is 1, only commands with a symbol above 0 are offered. -1 is a command
    // without a cell, and 0 is what an application's command has until an assignment file gives it
    // another.
    if (!all && symbol_of(*o, c.command) <= 0) continue;
    LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name.c_str()));
    // The command travels as item data, so nothing depends on the row where the list put the
    // string. Negative results are LB_ERR and LB_ERRSPACE, where there is no row to mark.
    if (at >= 0) SendMessageA(list, LB_SETITEMDATA, WPARAM(at), LPARAM(c.command));
  }
}

// Draws both the separator button and the rows of the command list, as WM_DRAWITEM arrives here
// for either. The separator is dealt with first because the item number and item data mean nothing
// for a button.
void draw_command_item(const DRAWITEMSTRUCT* di) {
  bool selected = di->itemState & ODS_SELECTED;
  if (di->CtlID == IDC_SYMBOL_SEPARATOR) {
    FillRect(di->hDC, &di->rcItem, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    char t[64] = {};
    GetDlgItemTextA(GetParent(di->hwndItem), IDC_SYMBOL_SEPARATOR_TEXT, t, sizeof t);
    SetBkMode(di->hDC, TRANSPARENT);
    RECT r = di->rcItem;
    DrawTextA(di->hDC, t, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    return;
  }
  // An owner-drawn list that is empty but has the focus asks for item -1, which has no data to
  // draw.
  if (di->itemID == UINT(-1)) return;
  FillRect(di->hDC, &di->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const Owner* o = owner_record(g_customOwner);
  int command = int(di->itemData);
  int symbol = o ? symbol_of(*o, command) : -1;
  if (symbol >= 0 && size_t(symbol) < g_pictures.size() && g_pictures[size_t(symbol)]) {
    HDC mem = CreateCompatibleDC(di->hDC);
    HGDIOBJ old = SelectObject(mem, g_pictures[size_t(symbol)]);
    BitBlt(di->hDC, di->rcItem.left + 2, di->rcItem.top + 3, settings().symbolWidth,
           settings().symbolHeight, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
  }
  char name[128] = {};
  // Only a name of at most 127 characters fits with its terminator. A longer one is not fetched,
  // and the row shows its symbol alone.
  if (SendMessageA(di->hwndItem, LB_GETTEXTLEN, di->itemID, 0) < LRESULT(sizeof name))
    SendMessageA(di->hwndItem, LB_GETTEXT, di->itemID, reinterpret_cast<LPARAM>(name));
  SetBkMode(di->hDC, TRANSPARENT);
  SetTextColor(di->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT t = di->rcItem;
  t.left += settings().symbolWidth + 8;
  DrawTextA(di->hDC, name, -1, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// A new button (or separator) at the end of the shown bar; with the mouse button held, the
// user drags it to its place.
void add_to_shown(int command) {
  Bar* bar = shown_bar();
  // Both records are needed: add_button() takes the symbol of a command from 1000 up from the
  // workbench's cells and that of a lower one from the cells of the bar's owner.
  const Owner* own = bar ? owner_record(bar->owner) : nullptr;
  const Owner* wb = owner_record(-1);
  if (!bar || !own || !wb) return;
  size_t before = bar->buttons.size();
  add_button(*bar, command, own->cells, wb->cells);
  stack(*bar);
  // The count is unchanged when the bar is full or the window could not be created. Then back()
  // would be an older button, which must not start to move.
  if (bar->buttons.size() == before || !(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) return;
  HWND b = bar->buttons.back();
  // This sets up what WM_LBUTTONDOWN on a button does while customising, so the button's own
  // WM_LBUTTONUP ends the drag in drop(). The start is the cursor's place over the dialog: with
  // buttons 29 wide and a start at x 400, letting go off the bar at 420 leaves the button at the
  // end, and at 440 removes it.
  GetCursorPos(&g_dragStart);
  g_dragged = b;
  SetCapture(b);
}

// Changes the windows only. The setting is written when the dialog closes with OK, so a cancel
// brings the earlier bar back.
void rebuild_from_default(int owner) {
  for (size_t i = 0; i < g_bars.size(); ++i) {
    Bar& bar = g_bars[i];
    if (bar.owner != owner) continue;
    // Each button frees its picture in WM_DESTROY. The vector is cleared right after, since its
    // handles are then dead and add_button() counts its entries against the limit.
    for (HWND b : bar.buttons) DestroyWindow(b);
    bar.buttons.clear();
    const Owner* own = owner_record(owner);
    const Owner* wb = owner_record(-1);
    if (own && wb) add_buttons(bar, bar_entries(owner, true), own->cells, wb->cells);
    stack(bar);
  }
}

// The one way out of customising, also taken with a null dlg when the dialog could not be created.
// With keep the bars on screen become the settings; without it they are thrown away and built
// again from the settings, which still hold the old entries.
void end_customising(HWND dlg, bool keep) {
  if (keep) {
    for (const Bar& bar : g_bars) {
      std::string value = format_symbol_setting(entries_of(bar));
      file_write_string(settings_file().c_str(), section_of(bar.owner), key_text(kKeySymbols),
                        value.c_str());
    }
  } else {
    destroy_all_bars();
    build_all_bars();
  }
  for (HBITMAP p : g_pictures)
    if (p) DeleteObject(p);
  g_pictures.clear();
  g_owners.clear();
  g_library.clear();
  // Cleared before the window is destroyed, so that the frame does not keep a dead handle.
  // g_customise must be null again too, or the command would refuse to open the dialog next time.
  if (frame().modeless == dlg) frame().modeless = nullptr;
  g_customise = nullptr;
  DestroyWindow(dlg);
  // Must come before show_bar_of(), which ends in refresh_application_buttons(), and that does
  // nothing while customising is set. The states of the shown application's buttons would stay as
  // they were.
  commands().customising = false;
  int owner = g_shownBefore >= 0 && size_t(g_shownBefore) < g_bars.size() ? g_bars[size_t(g_shownBefore)].owner : -1;
  // With -1 the bar wanted always differs from the one noted as shown, so show_bar_of() shows its
  // window even if the index is the same as before.
  g_shown = -1;
  show_bar_of(documents().current ? int(documents().current->application) : owner);
  ShowWindow(frame().client, SW_SHOW);
  apply_layout();
}

// --- Symbol assignment (dialog 535, from customising) ---

constexpr UINT kHelpAssign = 5110;
std::vector<Owner> g_assigning;  // the working copy of the owners' cells
int g_assignOwner = -1;

Owner* assigning(int owner) {
  for (Owner& o : g_assigning)
    if (o.owner == owner) return &o;
  return nullptr;
}

// Unlike fill_commands() this lists each named command whatever its symbol, since one without a
// symbol of its own is just what a user comes here to change.
void fill_assign_commands(HWND dlg) {
  HWND list = GetDlgItem(dlg, IDC_LIST);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  const Owner* o = assigning(g_assignOwner);
  if (!o) return;
  for (const CommandName& c : o->commands) {
    LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name.c_str()));
    if (at >= 0) SendMessageA(list, LB_SETITEMDATA, WPARAM(at), LPARAM(c.command));
  }
}

// Draws a row of either list in dialog 535, with the symbol at the left and the name after it.
// With buttons 29 wide the text begins 37 pixels in. A symbol outside g_pictures leaves its space
// empty.
void draw_picture_item(const DRAWITEMSTRUCT* di, int symbol, const std::string& name) {
  bool selected = di->itemState & ODS_SELECTED;
  FillRect(di->hDC, &di->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (symbol >= 0 && size_t(symbol) < g_pictures.size() && g_pictures[size_t(symbol)]) {
    HDC mem = CreateCompatibleDC(di->hDC);
    HGDIOBJ old = SelectObject(mem, g_pictures[size_t(symbol)]);
    // The height is cut to the row: in a row of 24 a symbol 22 high is drawn whole, and one 30
    // high loses its lower 8 lines. Without this it would paint over the row below.
    BitBlt(di->hDC, di->rcItem.left + 2, di->rcItem.top + 1, settings().symbolWidth,
           std::min<int>(settings().symbolHeight, di->rcItem.bottom - di->rcItem.top - 2), mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
  }
  SetBkMode(di->hDC, TRANSPARENT);
  SetTextColor(di->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT t = di->rcItem;
  t.left += settings().symbolWidth + 8;
  DrawTextA(di->hDC, name.c_str(), -1, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// The row in the symbol list is the symbol number, so that list must keep the library's order.
// Only the working copy changes, so the dialog's Cancel has nothing to undo. A command without a
// cell stays without one.
void assign_chosen(HWND dlg) {
  LRESULT c = SendDlgItemMessageA(dlg, IDC_LIST, LB_GETCURSEL, 0, 0);
  LRESULT s = SendDlgItemMessageA(dlg, IDC_SYMBOL_LIST, LB_GETCURSEL, 0, 0);
  Owner* o = assigning(g_assignOwner);
  if (c == LB_ERR || s == LB_ERR || !o) return;
  int command = int(SendDlgItemMessageA(dlg, IDC_LIST, LB_GETITEMDATA, WPARAM(c), 0));
  for (Cell& cell : o->cells)
    if (cell.command == command) cell.symbol = int(s);
  InvalidateRect(GetDlgItem(dlg, IDC_LIST), nullptr, FALSE);
}

// Writes each owner's pairs (command, symbol; 16 bits each, the machine's order) into its file.
bool write_assignments() {
  bool all = true;
  for (const Owner& o : g_assigning) {
    std::string bytes;
    for (const Cell& c : o.cells) {
      // Command 1020 with symbol 5 becomes the bytes FC 03 05 00. All cells are written, including
      // those never changed, so the file is the owner's full table.
      uint16_t pair[2] = {uint16_t(c.command), uint16_t(c.symbol)};
      bytes.append(reinterpret_cast<const char*>(pair), sizeof pair);
    }
    std::string path = assignment_written(o.owner);
    if (plat::write_beside(path.c_str(), [&](plat::File f) { return plat::file_write(f, bytes.data(), bytes.size()); }) !=
        plat::WriteFailure::None) {
      show_message(TXT_SYMBOLS_NOT_WRITTEN, path.c_str());
      // A failure is reported, and the remaining owners still get their files.
      all = false;
    }
  }
  return all;
}

// Every button shows the symbol its owner's cells give it now.
void render_all_buttons() {
  const Owner* wb = owner_record(-1);
  for (Bar& bar : g_bars) {
    const Owner* own = owner_record(bar.owner);
    for (HWND b : bar.buttons) {
      // The cast brings a separator's id back to -1 where it reads as 65535, so that it compares
      // equal to kSeparator.
      int command = short(GetDlgCtrlID(b));
      if (command == kSeparator || !own || !wb) continue;
      int symbol = symbol_of(command >= 1000 ? *wb : *own, command);
      HBITMAP picture = render(symbol, settings().symbolWidth, settings().symbolHeight);
      // render() draws on light grey, so a checked button needs its yellow again here. The state
      // bits themselves are not touched.
      if (GetWindowLongPtrA(b, kButtonState) & 1) recolour(picture, true);
      // The new picture is in place before the old one is deleted, so the button never holds a
      // dead bitmap.
      if (auto old = reinterpret_cast<HBITMAP>(SetWindowLongPtrA(b, kButtonPicture, reinterpret_cast<LONG_PTR>(picture))))
        DeleteObject(old);
      InvalidateRect(b, nullptr, FALSE);
    }
  }
}

INT_PTR CALLBACK ASSIGNDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  // An exception must not leave a dialog procedure, since the caller is Windows. The other two
  // procedures do the same.
  try {
    switch (msg) {
      case WM_INITDIALOG: {
        // The dialog works on a copy. g_owners keeps the old symbols until OK, and Cancel simply
        // leaves the copy unused.
        g_assigning = g_owners;
        g_assignOwner = g_customOwner;
        HWND symbols = GetDlgItem(dlg, IDC_SYMBOL_LIST);
        // The number itself is handed over in place of a string. This relies on an owner-drawn
        // list that stores no strings; WM_DRAWITEM then gets it back as itemData.
        for (size_t i = 0; i < g_library.size(); ++i) SendMessageA(symbols, LB_ADDSTRING, 0, LPARAM(i));
        HWND box = GetDlgItem(dlg, IDC_SYMBOL_OWNER);
        SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text(TXT_KEY_WORKBENCH).c_str()));
        for (int i = 0; i < applications().loaded; ++i)
          SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(applications().records[i].shared.displayName));
        SendMessageA(box, CB_SETCURSEL, WPARAM(g_assignOwner + 1), 0);
        fill_assign_commands(dlg);
        return TRUE;
      }
      case WM_MEASUREITEM:
        // One height for the rows of both lists: a symbol 22 high with one pixel above and below.
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 24;
        return TRUE;
      case WM_DRAWITEM: {
        auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (di->itemID == UINT(-1)) return TRUE;
        if (di->CtlID == IDC_SYMBOL_LIST) {
          int s = int(di->itemData);
          draw_picture_item(di, s, size_t(s) < g_library.size() ? g_library[size_t(s)].name : "");
        } else {
          char name[128] = {};
          if (SendMessageA(di->hwndItem, LB_GETTEXTLEN, di->itemID, 0) < LRESULT(sizeof name))
            SendMessageA(di->hwndItem, LB_GETTEXT, di->itemID, reinterpret_cast<LPARAM>(name));
          const Owner* o = assigning(g_assignOwner);
          draw_picture_item(di, o ? symbol_of(*o, int(di->itemData)) : -1, name);
        }
        return TRUE;
      }
      case WM_COMMAND:
        switch (LOWORD(wParam)) {
          case IDC_SYMBOL_LIST:
            if (HIWORD(wParam) == LBN_DBLCLK) assign_chosen(dlg);
            return TRUE;
          case IDC_SYMBOL_GIVE:
            assign_chosen(dlg);
            return TRUE;
          case IDC_SYMBOL_OWNER:
            if (HIWORD(wParam) == CBN_SELCHANGE) {
              // The box has the workbench in row 0 and application n in row n + 1, so row 3 is
              // application 2. The rows must stay in the order they were added.
              g_assignOwner = int(SendDlgItemMessageA(dlg, IDC_SYMBOL_OWNER, CB_GETCURSEL, 0, 0)) - 1;
              fill_assign_commands(dlg);
            }
            return TRUE;
          case IDOK:
            write_assignments();
            // Must precede render_all_buttons(), which reads the symbols from g_owners. The files
            // are already written at this point, so cancelling dialog 523 later leaves the new
            // assignment in force.
            g_owners = g_assigning;
            render_all_buttons();
            EndDialog(dlg, IDOK);
            return TRUE;
          case IDCANCEL:
            EndDialog(dlg, IDCANCEL);
            return TRUE;
          case IDHELP:
            VELMARINHELP(dlg, kHelpAssign);
            return TRUE;
        }
        break;
    }
  } catch (...) {
  }
  return FALSE;
}

// --- Symbol size (dialog 522, from customising) ---

constexpr UINT kHelpSize = 5109;
constexpr int kSizeLeast = 10, kSizeMost = 90;
int g_sizeBefore[2] = {0, 0};  // width and height when the dialog opened

// Every bar with buttons of the new size (its entries as they stand).
void resize_buttons(int width, int height) {
  // The entries are read before the windows go, because the ids of the buttons are the only record
  // of unsaved changes to the bars.
  std::vector<std::vector<int>> entries;
  for (Bar& bar : g_bars) {
    entries.push_back(entries_of(bar));
    for (HWND b : bar.buttons) DestroyWindow(b);
    bar.buttons.clear();
  }
  // Set before anything is made again: add_button(), stack() and the list drawing all take the
  // size from the settings.
  settings().symbolWidth = width;
  settings().symbolHeight = height;
  for (HBITMAP p : g_pictures)
    if (p) DeleteObject(p);
  g_pictures.clear();
  for (size_t i = 0; i < g_library.size(); ++i) g_pictures.push_back(render(int(i), width, height));
  const Owner* wb = owner_record(-1);
  for (size_t i = 0; i < g_bars.size(); ++i) {
    Bar& bar = g_bars[i];
    // The bar's window keeps room for a full bar at the new height, so 50 buttons of 22 need 1100
    // pixels.
    SetWindowPos(bar.window, nullptr, 0, 0, width, kSymbolBarLimit * height, SWP_NOZORDER | SWP_NOACTIVATE);
    const Owner* own = owner_record(bar.owner);
    // entries[i] belongs to g_bars[i], which holds because both loops run through the bars in the
    // same order and no bar is added between them.
    if (own && wb) add_buttons(bar, entries[i], own->cells, wb->cells);
    stack(bar);
  }
  apply_layout();
}

// The value of an edit field within 10 to 90, or 0 after message 2030 with the field focused.
int size_field(HWND dlg, int id) {
  char buf[16] = {};
  GetDlgItemTextA(dlg, id, buf, sizeof buf);
  char* end = nullptr;
  long v = std::strtol(buf, &end, 10);
  // The whole text must be a number: "22" passes, "22x" stops at the x, and an empty field is
  // caught by its first character. 10 and 90 are still allowed. A number too large for long comes
  // back as the largest long and fails the range.
  if (!buf[0] || *end || v < kSizeLeast || v > kSizeMost) {
    show_message(TXT_SYMBOL_SIZE_RANGE, buf, kSizeLeast, kSizeMost);
    HWND edit = GetDlgItem(dlg, id);
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    return 0;
  }
  return int(v);
}

// Both fields are checked before anything changes, so a bad width leaves a new height unapplied as
// well. Unequal sizes rebuild every bar; equal ones cost nothing. The settings file is not written
// here.
bool apply_size(HWND dlg) {
  int height = size_field(dlg, IDC_SIZE_HEIGHT);
  if (!height) return false;
  int width = size_field(dlg, IDC_SIZE_WIDTH);
  if (!width) return false;
  if (width != settings().symbolWidth || height != settings().symbolHeight) resize_buttons(width, height);
  return true;
}

void show_sample(HWND dlg) {
  char w[16] = {}, h[16] = {};
  GetDlgItemTextA(dlg, IDC_SIZE_WIDTH, w, sizeof w);
  GetDlgItemTextA(dlg, IDC_SIZE_HEIGHT, h, sizeof h);
  int width = std::atoi(w), height = std::atoi(h);
  // While the user is typing a field is often out of range for a moment ("2" on the way to "29").
  // The sample then keeps its last size, and no message appears as it does on Apply.
  if (width < kSizeLeast || width > kSizeMost || height < kSizeLeast || height > kSizeMost) return;
  HWND sample = GetDlgItem(dlg, IDC_SIZE_SAMPLE);
  RECT r;
  GetWindowRect(sample, &r);
  // One point is converted, so only left and top are in dialog coordinates afterwards. Nothing
  // else of the rectangle is used.
  MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&r), 1);
  SetWindowPos(sample, nullptr, r.left, r.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK SIZEDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  try {
    switch (msg) {
      case WM_INITDIALOG:
        // Apply changes the bars at once, so Cancel needs the size from before the first Apply to
        // go back to.
        g_sizeBefore[0] = settings().symbolWidth;
        g_sizeBefore[1] = settings().symbolHeight;
        SetDlgItemInt(dlg, IDC_SIZE_HEIGHT, UINT(settings().symbolHeight), FALSE);
        SetDlgItemInt(dlg, IDC_SIZE_WIDTH, UINT(settings().symbolWidth), FALSE);
        // Filling the fields may already have caused EN_CHANGE, but with the width still empty at
        // the first one the sample could not be sized. This call comes when both are set.
        show_sample(dlg);
        return TRUE;
      case WM_COMMAND:
        switch (LOWORD(wParam)) {
          case IDC_SIZE_HEIGHT:
          case IDC_SIZE_WIDTH:
            if (HIWORD(wParam) == EN_CHANGE) show_sample(dlg);
            return TRUE;
          case IDC_SIZE_DEFAULTS:
            // Only the fields and, through EN_CHANGE, the sample change. The bars follow with
            // Apply or OK.
            SetDlgItemInt(dlg, IDC_SIZE_HEIGHT, 22, FALSE);
            SetDlgItemInt(dlg, IDC_SIZE_WIDTH, 29, FALSE);
            return TRUE;
          case IDC_SIZE_APPLY:
            apply_size(dlg);
            return TRUE;
          case IDOK:
            if (!apply_size(dlg)) return TRUE;
            write_number(kKeySymbolwidth, settings().symbolWidth);
            write_number(kKeySymbolheight, settings().symbolHeight);
            write_truth(kKeySymboldescription, settings().symbolDescription ? 1 : 0);
            EndDialog(dlg, IDOK);
            return TRUE;
          case IDCANCEL:
            // Equal when nothing was applied, or when the old size was applied again. The bars are
            // then left alone.
            if (settings().symbolWidth != g_sizeBefore[0] || settings().symbolHeight != g_sizeBefore[1])
              resize_buttons(g_sizeBefore[0], g_sizeBefore[1]);
            EndDialog(dlg, IDCANCEL);
            return TRUE;
          case IDHELP:
            VELMARINHELP(dlg, kHelpSize);
            return TRUE;
        }
        break;
    }
  } catch (...) {
  }
  return FALSE;
}

INT_PTR CALLBACK CUSTOMISEDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (msg) {
      case WM_INITDIALOG: {
        HWND box = GetDlgItem(dlg, IDC_SYMBOL_OWNER);
        SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text(TXT_KEY_WORKBENCH).c_str()));
        for (int i = 0; i < applications().loaded; ++i)
          SendMessageA(box, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(applications().records[i].shared.displayName));
        // Starts with the owner whose bar is normally on show: the active document's application,
        // else the workbench.
        g_customOwner = documents().current ? int(documents().current->application) : -1;
        SendMessageA(box, CB_SETCURSEL, WPARAM(g_customOwner + 1), 0);
        fill_commands(dlg);
        // The symbol assignment only with EnableSymbol.
        if (read_truth(kKeyEnableSymbol, 0) != 1) ShowWindow(GetDlgItem(dlg, IDC_SYMBOL_ASSIGN), SW_HIDE);
        return TRUE;
      }
      case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 28;
        return TRUE;
      case WM_DRAWITEM:
        draw_command_item(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      case WM_COMMAND: {
        int id = LOWORD(wParam), code = HIWORD(wParam);
        switch (id) {
          case IDC_LIST:
            if (code == LBN_SELCHANGE) {
              LRESULT sel = SendDlgItemMessageA(dlg, IDC_LIST, LB_GETCURSEL, 0, 0);
              if (sel != LB_ERR) add_to_shown(int(SendDlgItemMessageA(dlg, IDC_LIST, LB_GETITEMDATA, WPARAM(sel), 0)));
              // The selection is taken away so that the list works as a store of buttons with no
              // row left marked. LB_SETCURSEL sends no LBN_SELCHANGE, so this does not lead back
              // here.
              SendDlgItemMessageA(dlg, IDC_LIST, LB_SETCURSEL, WPARAM(-1), 0);
            }
            return TRUE;
          case IDC_SYMBOL_SEPARATOR:
            if (code == BN_CLICKED) add_to_shown(kSeparator);
            return TRUE;
          case IDC_SYMBOL_OWNER:
            if (code == CBN_SELCHANGE) {
              g_customOwner = int(SendDlgItemMessageA(dlg, IDC_SYMBOL_OWNER, CB_GETCURSEL, 0, 0)) - 1;
              g_shown = -1;
              // With g_shown at -1 show_bar_of() has no earlier bar to hide, so all of them are
              // hidden first.
              for (Bar& bar : g_bars) ShowWindow(bar.window, SW_HIDE);
              show_bar_of(g_customOwner);
              fill_commands(dlg);
            }
            return TRUE;
          case IDC_SYMBOL_DEFAULT:
            rebuild_from_default(g_customOwner);
            return TRUE;
          case IDC_SYMBOL_SIZE: {
            INITCOMMONCONTROLSEX icc{sizeof icc, ICC_UPDOWN_CLASS};
            // A dialog whose template names an unregistered control class is not created, so the
            // up-down class is registered before the size dialog opens.
            InitCommonControlsEx(&icc);
            DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_SYMBOL_SIZE), dlg, SIZEDLGPROC, 0);
            InvalidateRect(GetDlgItem(dlg, IDC_LIST), nullptr, TRUE);
            return TRUE;
          }
          case IDC_SYMBOL_ASSIGN:
            DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_ASSIGN_SYMBOLS), dlg, ASSIGNDLGPROC, 0);
            // A new assignment can lift a command above symbol 0 or drop it to 0, which decides
            // whether the list offers it.
            fill_commands(dlg);
            return TRUE;
          case IDOK:
            end_customising(dlg, true);
            return TRUE;
          case IDCANCEL:
            end_customising(dlg, false);
            return TRUE;
          case IDHELP:
            VELMARINHELP(dlg, kHelpCustomise);
            return TRUE;
        }
        break;
      }
      case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) frame().modeless = dlg;
        return FALSE;
    }
  } catch (...) {
  }
  return FALSE;
}

}  // namespace

void command_customise_symbols() {
  // One dialog at a time, and none without the language module that holds its template.
  if (g_customise || !frame().language) return;
  ACTIONBARSTART(text(TXT_CUSTOMISE_PROGRESS).c_str());
  load_library();
  if (g_library.empty()) {
    ACTIONBAREND();
    return;
  }
  // Buttons can only be arranged on a visible bar. The toggle also writes the setting, and it must
  // run before g_shown is remembered, as it chooses the bar again.
  if (!settings().symbolBarShown) command_toggle_symbol_bar();
  g_shownBefore = g_shown;
  // From here a press on a button starts a drag in place of its command, and the application's
  // buttons are no longer refreshed.
  commands().customising = true;
  ShowWindow(frame().client, SW_HIDE);
  InvalidateRect(frame().window, nullptr, TRUE);  // the information bar without its fields
  collect_owners();
  ACTIONBAREND();
  g_customise = CreateDialogParamA(frame().language, MAKEINTRESOURCEA(DLG_CUSTOMISE_SYMBOLS),
                                   frame().window, CUSTOMISEDLGPROC, 0);
  if (!g_customise) {
    // Takes back all that was prepared: the pictures, the snapshot, the flag and the hidden client
    // window.
    end_customising(nullptr, false);
    return;
  }
  frame().modeless = g_customise;
  ShowWindow(g_customise, SW_SHOW);
}

}  // namespace wb
