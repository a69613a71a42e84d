// The symbol bars: each a window "CORVO#009" at the frame's left edge holding up to 50 buttons
// "CORVO#004" (a command, or -1 for a separator), built at start-up from the owner's setting
// symbols (the workbench's in section workbench, an application's in its section; without
// one, or when it does not parse, the owner's default). A button shows its command's symbol
// from the symbol library COMMAND.SC beside the program, scaled into the button, with a red
// cross while the command is disabled and a yellow face while it is checked; a click posts
// the command to the frame. Symbol n of the library belongs to the n-th command of the
// workbench's command table; an application's commands show symbol 0 unless the symbol
// assignment file of the owner (<name>.SCA beside the program) gives them another.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "iface/appinterface.h"
#include "iface/corvolang_ids.h"
#include "iface/workbench_ids.h"
#include "platform/files.h"
#include "workbench/apps.h"
#include "workbench/keys.h"
#include "workbench/profile.h"
#include "workbench/exports.h"
#include "workbench/keymap.h"
#include "workbench/symbols.h"
#include "memobj/memobj.h"
#include "workbench/win32/appcalls.h"
#include "workbench/win32/keyboard.h"
#include "workbench/win32/state.h"
#include "workbench/win32/symbolbar.h"

namespace wb {

namespace {

struct Bar {
  HWND window = nullptr;
  int owner = -1;  // application index, -1 for the workbench
  std::vector<HWND> buttons;
};
std::vector<Bar> g_bars;  // the workbench's first, then one per loaded application
int g_shown = -1;         // index into g_bars of the bar shown, -1 none
HWND g_pressed = nullptr;
HWND g_captured = nullptr;  // the button that took the mouse
// While customising: the button being dragged and where the drag began (screen).
HWND g_dragged = nullptr;
POINT g_dragStart{};
// While customising: the dialog, the bar shown before, the owners' cells and command names.
HWND g_customise = nullptr;
int g_customOwner = -1;  // the owner whose commands the list shows

// Only while the bars are built.
std::vector<Symbol> g_library;
struct Cell {
  int command;
  int symbol;
};

std::string program_folder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, sizeof path);
  return plat::folder_of(path);
}

std::string read_whole(const std::string& path, bool& ok) {
  std::string bytes;
  ok = false;
  plat::OwnedFile f(plat::file_open(path.c_str(), false));
  if (!f) return bytes;
  int64_t size = plat::file_size(f.get());
  if (size < 0 || size > (16 << 20)) return bytes;
  bytes.resize(size_t(size));
  if (size && plat::file_read(f.get(), bytes.data(), bytes.size()) != size) return bytes;
  ok = true;
  return bytes;
}

void load_library() {
  std::string path = program_folder() + "\\COMMAND.SC";
  bool ok = false;
  std::string bytes = read_whole(path, ok);
  if (!ok) {
    show_message(plat::file_exists(path.c_str()) ? TXT_SYMBOLS_UNREADABLE : TXT_NO_FILE, path.c_str());
    return;
  }
  SymbolLibraryError e = parse_symbol_library(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), g_library);
  if (e != SymbolLibraryError::None)
    show_message(e == SymbolLibraryError::Format ? TXT_KEY_FILE_FOREIGN : TXT_SYMBOLS_UNREADABLE, path.c_str());
}

// The name of an owner's symbol assignment file: string 2010 for the workbench, else the
// application's section name up to its first period; at most 8 characters, and ".SCA".
std::string assignment_name(int owner) {
  std::string name = owner < 0 ? std::string(key_text(kAppTitle)) : applications().records[owner].shared.section;
  return name.substr(0, std::min(name.find('.'), size_t(8))) + key_text(kExtSymbolAssign);
}

// Assignment files are written into the folder of the settings file (the program's folder is
// not writable for a user on current Windows) and read from there, else from beside the
// program, where an installation may ship them.
std::string assignment_written(int owner) {
  std::string folder = plat::folder_of(settings_file());
  return (folder.empty() ? program_folder() : folder) + "\\" + assignment_name(owner);
}

// The owner's cells, with the symbols of its assignment file.
std::vector<Cell> symbol_table(int owner) {
  std::vector<Cell> cells;
  if (owner < 0) {
    std::vector<int> commands = workbench_commands();
    for (size_t i = 0; i < commands.size(); ++i) cells.push_back({commands[i], int(i)});
  } else {
    SymbolTableRecord record{};
    if (app::send(owner, 0, AM_SYMBOL_TABLE, 0, reinterpret_cast<intptr_t>(&record)) && record.block) {
      auto* c = static_cast<const uint32_t*>(GlobalLock(static_cast<HGLOBAL>(record.block)));
      for (uint16_t i = 0; c && i < record.count; ++i) cells.push_back({int(c[i] & 0xFFFF), 0});
      GlobalUnlock(static_cast<HGLOBAL>(record.block));
      GlobalFree(static_cast<HGLOBAL>(record.block));
    }
  }
  bool ok = false;
  std::string pairs = read_whole(assignment_written(owner), ok);
  if (!ok) pairs = read_whole(program_folder() + "\\" + assignment_name(owner), ok);
  for (size_t at = 0; ok && at + 4 <= pairs.size(); at += 4) {
    int command = uint8_t(pairs[at]) | uint8_t(pairs[at + 1]) << 8;
    int symbol = uint8_t(pairs[at + 2]) | uint8_t(pairs[at + 3]) << 8;
    if (size_t(symbol) >= g_library.size()) continue;
    for (Cell& c : cells)
      if (c.command == command) c.symbol = symbol;
  }
  return cells;
}

// The picture of a symbol in a button of w x h: the face, and the metafile played into the
// area 4 pixels inside, as large as its proportions allow, centred.
HBITMAP render(int symbol, int w, int h) {
  HDC screen = GetDC(nullptr);
  HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bmp);
  RECT r{0, 0, w, h};
  HBRUSH face = CreateSolidBrush(RGB(192, 192, 192));
  FillRect(dc, &r, face);
  DeleteObject(face);
  if (symbol >= 0 && size_t(symbol) < g_library.size() && !g_library[size_t(symbol)].metafile.empty()) {
    const Symbol& s = g_library[size_t(symbol)];
    HMETAFILE mf = SetMetaFileBitsEx(UINT(s.metafile.size()), s.metafile.data());
    int aw = w - 8, ah = h - 8;
    if (mf && aw > 0 && ah > 0 && s.width && s.height) {
      int pw = aw, ph = ah;
      // The side whose ratio is larger decides.
      if (double(s.width) / s.height > double(aw) / ah) ph = aw * s.height / s.width;
      else pw = ah * s.width / s.height;
      int saved = SaveDC(dc);
      SetMapMode(dc, MM_ANISOTROPIC);
      SetViewportOrgEx(dc, 4 + (aw - pw) / 2, 4 + (ah - ph) / 2, nullptr);
      SetViewportExtEx(dc, pw, ph, nullptr);
      PlayMetaFile(dc, mf);
      RestoreDC(dc, saved);
    }
    if (mf) DeleteMetaFile(mf);
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  return bmp;
}

// Checking changes the picture: light grey becomes yellow, and back.
void recolour(HBITMAP bmp, bool checked) {
  if (!bmp) return;
  BITMAP info{};
  GetObjectA(bmp, sizeof info, &info);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  COLORREF from = checked ? RGB(192, 192, 192) : RGB(255, 255, 0);
  COLORREF to = checked ? RGB(255, 255, 0) : RGB(192, 192, 192);
  for (int y = 0; y < info.bmHeight; ++y)
    for (int x = 0; x < info.bmWidth; ++x)
      if (GetPixel(dc, x, y) == from) SetPixel(dc, x, y, to);
  SelectObject(dc, old);
  DeleteDC(dc);
}

int state_of(int owner, int command) {
  uint16_t word;
  if (command < 1000) word = owner >= 0 ? uint16_t(app::send(owner, 0, AM_COMMAND_STATE, uintptr_t(command), 0)) : 0;
  else if (command_known(command)) word = command_state(command);
  else word = kStateEnabled;
  return ((word & kStateEnabled) ? 2 : 0) | ((word & kStateChecked) ? 1 : 0);
}

// A button (or separator) at the end of the bar, placed by stack().
void add_button(Bar& bar, int command, const std::vector<Cell>& own, const std::vector<Cell>& workbench) {
  if (bar.buttons.size() >= size_t(kSymbolBarLimit)) return;
  int w = settings().symbolWidth, h = settings().symbolHeight;
  bool separator = command == kSeparator;
  HWND b = CreateWindowExA(0, "CORVO#004", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, w, separator ? h / 2 : h,
                           bar.window, reinterpret_cast<HMENU>(INT_PTR(command)), frame().instance, nullptr);
  if (!b) return;
  bar.buttons.push_back(b);
  if (separator) return;
  int symbol = -1;
  for (const Cell& c : command >= 1000 ? workbench : own)
    if (c.command == command) symbol = c.symbol;
  int state = state_of(bar.owner, command);
  HBITMAP picture = render(symbol, w, h);
  if (state & 1) recolour(picture, true);
  SetWindowLongPtrA(b, kButtonPicture, reinterpret_cast<LONG_PTR>(picture));
  SetWindowLongPtrA(b, kButtonState, state);
}

void add_buttons(Bar& bar, const std::vector<int>& entries, const std::vector<Cell>& own,
                 const std::vector<Cell>& workbench) {
  for (int command : entries) add_button(bar, command, own, workbench);
}

void stack(Bar& bar);

const char* section_of(int owner) {
  return owner < 0 ? key_text(kSecWorkbench) : applications().records[owner].shared.section;
}

std::vector<int> bar_entries(int owner, bool byDefault = false) {
  std::vector<int> entries;
  char value[600] = {};
  file_get_string(settings_file().c_str(), section_of(owner), key_text(kKeySymbols), "", value, sizeof value);
  if (!byDefault && parse_symbol_setting(value, entries)) return entries;
  std::string fallback = key_text(kDefaultSymbols);
  if (owner >= 0) {
    char buf[256] = {};
    app::send(owner, 0, AM_DEFAULT_SYMBOLS, sizeof buf, reinterpret_cast<intptr_t>(buf));
    buf[255] = 0;
    fallback = buf;
  }
  parse_symbol_setting(fallback, entries);
  return entries;
}

// Places the buttons of a bar one below the other from the top, in their order.
void stack(Bar& bar) {
  int y = 0, h = settings().symbolHeight;
  for (size_t i = 0; i < bar.buttons.size(); ++i) {
    HWND b = bar.buttons[i];
    int bh = short(GetDlgCtrlID(b)) == kSeparator ? h / 2 : h;
    SetWindowPos(b, nullptr, 0, y, settings().symbolWidth, bh, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowLongPtrA(b, kButtonPosition, LONG_PTR(i));
    y += bh;
  }
  InvalidateRect(bar.window, nullptr, TRUE);
}

Bar* bar_of_window(HWND w) {
  for (Bar& bar : g_bars)
    if (bar.window == w) return &bar;
  return nullptr;
}

Bar* shown_bar() { return g_shown >= 0 && size_t(g_shown) < g_bars.size() ? &g_bars[size_t(g_shown)] : nullptr; }

std::vector<int> entries_of(const Bar& bar) {
  std::vector<int> out;
  for (HWND b : bar.buttons) out.push_back(short(GetDlgCtrlID(b)));
  return out;
}

// A dragged button is dropped at a point of the screen: on a button of the shown bar or on its
// empty part it moves there (the buttons between shift by one); where it was taken, or within
// its own width of the start sideways, it stays; further sideways it goes.
void drop(HWND b, POINT at) {
  Bar* from = bar_of_window(GetParent(b));
  Bar* to = shown_bar();
  if (!from) return;
  size_t index = 0;
  while (index < from->buttons.size() && from->buttons[index] != b) ++index;
  if (index == from->buttons.size()) return;
  RECT barRect{};
  if (to) GetWindowRect(to->window, &barRect);
  if (to == from && PtInRect(&barRect, at)) {
    size_t target = from->buttons.size() - 1;
    for (size_t i = 0; i < from->buttons.size(); ++i) {
      RECT r;
      GetWindowRect(from->buttons[i], &r);
      if (at.y >= r.top && at.y < r.bottom) target = i;
    }
    from->buttons.erase(from->buttons.begin() + long(index));
    from->buttons.insert(from->buttons.begin() + long(target), b);
    stack(*from);
    return;
  }
  if (std::abs(at.x - g_dragStart.x) <= settings().symbolWidth) return;
  from->buttons.erase(from->buttons.begin() + long(index));
  DestroyWindow(b);
  stack(*from);
}

void paint_button(HWND b, HDC dc) {
  RECT r;
  GetClientRect(b, &r);
  int command = int(GetDlgCtrlID(b));
  if (command == kSeparator || GetDlgCtrlID(b) == 0xFFFF) {
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    return;
  }
  int state = int(GetWindowLongPtrA(b, kButtonState));
  bool pressed = b == g_pressed, checked = state & 1;
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  ::FrameRect(dc, &r, black);
  for (POINT p : {POINT{0, 0}, POINT{r.right - 1, 0}, POINT{0, r.bottom - 1}, POINT{r.right - 1, r.bottom - 1}})
    SetPixel(dc, p.x, p.y, RGB(255, 255, 255));
  RECT in{1, 1, r.right - 1, r.bottom - 1};
  HBRUSH face = CreateSolidBrush(checked && !pressed ? RGB(255, 255, 0) : RGB(192, 192, 192));
  FillRect(dc, &in, face);
  DeleteObject(face);
  auto edge = [&](COLORREF topLeft, COLORREF bottomRight) {
    HPEN a = CreatePen(PS_SOLID, 1, topLeft), z = CreatePen(PS_SOLID, 1, bottomRight);
    HGDIOBJ old = SelectObject(dc, a);
    MoveToEx(dc, 1, r.bottom - 2, nullptr);
    LineTo(dc, 1, 1);
    LineTo(dc, r.right - 1, 1);
    SelectObject(dc, z);
    MoveToEx(dc, r.right - 2, 1, nullptr);
    LineTo(dc, r.right - 2, r.bottom - 2);
    LineTo(dc, 0, r.bottom - 2);
    SelectObject(dc, old);
    DeleteObject(a);
    DeleteObject(z);
  };
  if (pressed) edge(RGB(119, 119, 119), RGB(192, 192, 192));
  else edge(RGB(255, 255, 255), RGB(119, 119, 119));
  if (auto picture = reinterpret_cast<HBITMAP>(GetWindowLongPtrA(b, kButtonPicture))) {
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, picture);
    int at = pressed ? 5 : 3;
    // The picture's own frame of 3 pixels is the button's.
    BitBlt(dc, at, at, r.right - 6, r.bottom - 6, mem, 3, 3, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
  }
  if (!(state & 2)) {
    int cx = r.right / 2, cy = r.bottom / 2, arm = 6;
    HPEN red = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, red);
    MoveToEx(dc, cx - arm, cy - arm, nullptr);
    LineTo(dc, cx + arm, cy + arm);
    MoveToEx(dc, cx + arm, cy - arm, nullptr);
    LineTo(dc, cx - arm, cy + arm);
    SelectObject(dc, old);
    DeleteObject(red);
  }
}

void set_pressed(HWND b) {
  if (b == g_pressed) return;
  HWND was = g_pressed;
  g_pressed = b;
  if (was) InvalidateRect(was, nullptr, FALSE);
  if (b) {
    InvalidateRect(b, nullptr, FALSE);
    show_command_help(UINT(GetDlgCtrlID(b)), 0, reinterpret_cast<HMENU>(1));
  } else {
    clear_info_bar();
  }
}

// The button of the same bar under a point of the screen, or null.
HWND button_at(HWND from, POINT screen) {
  HWND bar = GetParent(from);
  POINT p = screen;
  ScreenToClient(bar, &p);
  HWND b = ChildWindowFromPointEx(bar, p, CWP_SKIPINVISIBLE);
  if (!b || b == bar || GetDlgCtrlID(b) == 0xFFFF || int(GetDlgCtrlID(b)) == kSeparator) return nullptr;
  return b;
}

template <typename F>
void for_each_button(int command, F f) {
  for (Bar& bar : g_bars)
    for (HWND b : bar.buttons)
      if (int(GetDlgCtrlID(b)) == command) f(b);
}

}  // namespace

LRESULT CALLBACK SYMBOLFRAMEWNDPROC(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(w, &ps);
    EndPaint(w, &ps);
    return 0;
  }
  if (msg >= WM_MOUSEMOVE && msg <= WM_LBUTTONUP) return 0;
  return DefWindowProcA(w, msg, wParam, lParam);
}

LRESULT CALLBACK COMMANDWNDPROC(HWND b, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    int command = int(GetDlgCtrlID(b));
    bool separator = command == kSeparator || GetDlgCtrlID(b) == 0xFFFF;
    switch (msg) {
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(b, &ps);
        paint_button(b, dc);
        EndPaint(b, &ps);
        return 0;
      }
      case WM_ERASEBKGND:
        return 1;
      case WM_LBUTTONDOWN:
        if (commands().customising) {
          SetCapture(b);
          g_dragged = b;
          g_dragStart = {short(LOWORD(lParam)), short(HIWORD(lParam))};
          ClientToScreen(b, &g_dragStart);
          return 0;
        }
        if (separator) return 0;
        SetCapture(b);
        g_captured = b;
        set_pressed(b);
        return 0;
      case WM_MOUSEMOVE:
        if (g_captured == b && (wParam & MK_LBUTTON)) {
          POINT p{short(LOWORD(lParam)), short(HIWORD(lParam))};
          ClientToScreen(b, &p);
          set_pressed(button_at(b, p));
        }
        return 0;
      case WM_LBUTTONUP: {
        if (g_dragged == b) {
          g_dragged = nullptr;
          ReleaseCapture();
          POINT p{short(LOWORD(lParam)), short(HIWORD(lParam))};
          ClientToScreen(b, &p);
          drop(b, p);
          return 0;
        }
        if (g_captured != b) return 0;
        HWND pressed = g_pressed;
        g_captured = nullptr;
        ReleaseCapture();
        set_pressed(nullptr);
        if (pressed && (GetWindowLongPtrA(pressed, kButtonState) & 2))
          PostMessageA(frame().window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(pressed), 2),
                       reinterpret_cast<LPARAM>(pressed));
        InvalidateRect(frame().window, nullptr, FALSE);
        return 0;
      }
      case WM_CAPTURECHANGED:
        if (g_captured == b) {
          g_captured = nullptr;
          set_pressed(nullptr);
        }
        return 0;
      case WM_DESTROY:
        if (auto picture = reinterpret_cast<HBITMAP>(GetWindowLongPtrA(b, kButtonPicture))) DeleteObject(picture);
        SetWindowLongPtrA(b, kButtonPicture, 0);
        if (g_pressed == b) g_pressed = nullptr;
        if (g_captured == b) g_captured = nullptr;
        if (g_dragged == b) g_dragged = nullptr;
        break;
    }
    return DefWindowProcA(b, msg, wParam, lParam);
  } catch (...) {
    return 0;
  }
}

void build_all_bars() {
  load_library();
  std::vector<Cell> workbench = symbol_table(-1);
  int owners = applications().loaded;
  for (int owner = -1; owner < owners; ++owner) {
    Bar bar;
    bar.owner = owner;
    bar.window = CreateWindowExA(0, "CORVO#009", nullptr, WS_CHILD | WS_CLIPCHILDREN, 0, 0,
                                 settings().symbolWidth, kSymbolBarLimit * settings().symbolHeight,
                                 frame().window, nullptr, frame().instance, nullptr);
    if (!bar.window) continue;
    std::vector<Cell> own = owner < 0 ? workbench : symbol_table(owner);
    add_buttons(bar, bar_entries(owner), own, workbench);
    stack(bar);
    g_bars.push_back(std::move(bar));
  }
  g_library.clear();
}

void destroy_all_bars() {
  for (Bar& bar : g_bars)
    if (bar.window) DestroyWindow(bar.window);
  g_bars.clear();
  g_shown = -1;
}

bool symbol_bar_visible() { return settings().symbolBarShown && !g_bars.empty(); }

void show_bar_of(int application) {
  int want = -1;
  for (size_t i = 0; i < g_bars.size(); ++i)
    if (g_bars[i].owner == application) want = int(i);
  if (want < 0 && !g_bars.empty()) want = 0;
  if (!settings().symbolBarShown) {
    g_shown = want;
    return;
  }
  if (want == g_shown && want >= 0 && IsWindowVisible(g_bars[size_t(want)].window)) return;
  if (g_shown >= 0 && size_t(g_shown) < g_bars.size()) ShowWindow(g_bars[size_t(g_shown)].window, SW_HIDE);
  g_shown = want;
  if (want >= 0) {
    ShowWindow(g_bars[size_t(want)].window, SW_SHOW);
    InvalidateRect(g_bars[size_t(want)].window, nullptr, TRUE);
  }
}

void set_button_enabled(int command, bool enabled) {
  for_each_button(command, [&](HWND b) {
    LONG_PTR s = GetWindowLongPtrA(b, kButtonState);
    SetWindowLongPtrA(b, kButtonState, enabled ? (s | 2) : (s & ~LONG_PTR(2)));
    InvalidateRect(b, nullptr, FALSE);
  });
}

void set_button_checked(int command, bool checked) {
  for_each_button(command, [&](HWND b) {
    LONG_PTR s = GetWindowLongPtrA(b, kButtonState);
    if (bool(s & 1) != checked)
      recolour(reinterpret_cast<HBITMAP>(GetWindowLongPtrA(b, kButtonPicture)), checked);
    SetWindowLongPtrA(b, kButtonState, checked ? (s | 1) : (s & ~LONG_PTR(1)));
    InvalidateRect(b, nullptr, FALSE);
  });
}

void command_toggle_symbol_bar() {
  Settings& s = settings();
  s.symbolBarShown = !s.symbolBarShown;
  check_command(CMD_SYMBOLBAR, s.symbolBarShown);
  write_truth(kKeySymbolbar, s.symbolBarShown ? 1 : 0);
  int owner = g_shown >= 0 && size_t(g_shown) < g_bars.size() ? g_bars[size_t(g_shown)].owner : -1;
  if (documents().current) owner = documents().current->application;
  if (!s.symbolBarShown) {
    if (g_shown >= 0 && size_t(g_shown) < g_bars.size()) ShowWindow(g_bars[size_t(g_shown)].window, SW_HIDE);
  } else {
    g_shown = -1;
    show_bar_of(owner);
  }
  apply_layout();
  InvalidateRect(frame().window, nullptr, TRUE);
}

// --- Customising (command 1051, the modeless dialog 523) ---

namespace {

struct Owner {
  int owner;                          // -1 the workbench
  std::vector<Cell> cells;
  std::vector<CommandName> commands;  // with their names
};
std::vector<Owner> g_owners;          // while customising
std::vector<HBITMAP> g_pictures;      // the library's symbols, rendered once
int g_shownBefore = -1;
constexpr UINT kHelpCustomise = 5089;

const Owner* owner_record(int owner) {
  for (const Owner& o : g_owners)
    if (o.owner == owner) return &o;
  return nullptr;
}

void collect_owners() {
  g_owners.clear();
  Owner w{-1, symbol_table(-1), {}};
  for (int c : workbench_commands()) {
    std::string t = text(UINT(c));
    if (!t.empty()) w.commands.push_back({uint16_t(c), t.substr(0, t.find('|'))});
  }
  g_owners.push_back(std::move(w));
  for (int i = 0; i < applications().loaded; ++i) {
    Owner o{i, symbol_table(i), {}};
    if (auto* table = reinterpret_cast<CommandNameEntry*>(app::send(i, 0, AM_COMMAND_NAMES, 0, 0))) {
      o.commands = parse_command_names(table, 4096);
      XFREE(table);
    }
    g_owners.push_back(std::move(o));
  }
  for (size_t i = 0; i < g_library.size(); ++i)
    g_pictures.push_back(render(int(i), settings().symbolWidth, settings().symbolHeight));
}

int symbol_of(const Owner& o, int command) {
  for (const Cell& c : o.cells)
    if (c.command == command) return c.symbol;
  return -1;
}

void fill_commands(HWND dlg) {
  HWND list = GetDlgItem(dlg, IDC_LIST);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  const Owner* o = owner_record(g_customOwner);
  if (!o) return;
  bool all = read_truth(kKeyEnableSymbol, 0) == 1;
  for (const CommandName& c : o->commands) {
    if (!all && symbol_of(*o, c.command) <= 0) continue;
    LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name.c_str()));
    if (at >= 0) SendMessageA(list, LB_SETITEMDATA, WPARAM(at), LPARAM(c.command));
  }
}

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
  const Owner* own = bar ? owner_record(bar->owner) : nullptr;
  const Owner* wb = owner_record(-1);
  if (!bar || !own || !wb) return;
  size_t before = bar->buttons.size();
  add_button(*bar, command, own->cells, wb->cells);
  stack(*bar);
  if (bar->buttons.size() == before || !(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) return;
  HWND b = bar->buttons.back();
  GetCursorPos(&g_dragStart);
  g_dragged = b;
  SetCapture(b);
}

void rebuild_from_default(int owner) {
  for (size_t i = 0; i < g_bars.size(); ++i) {
    Bar& bar = g_bars[i];
    if (bar.owner != owner) continue;
    for (HWND b : bar.buttons) DestroyWindow(b);
    bar.buttons.clear();
    const Owner* own = owner_record(owner);
    const Owner* wb = owner_record(-1);
    if (own && wb) add_buttons(bar, bar_entries(owner, true), own->cells, wb->cells);
    stack(bar);
  }
}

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
  if (frame().modeless == dlg) frame().modeless = nullptr;
  g_customise = nullptr;
  DestroyWindow(dlg);
  commands().customising = false;
  int owner = g_shownBefore >= 0 && size_t(g_shownBefore) < g_bars.size() ? g_bars[size_t(g_shownBefore)].owner : -1;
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

void draw_picture_item(const DRAWITEMSTRUCT* di, int symbol, const std::string& name) {
  bool selected = di->itemState & ODS_SELECTED;
  FillRect(di->hDC, &di->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (symbol >= 0 && size_t(symbol) < g_pictures.size() && g_pictures[size_t(symbol)]) {
    HDC mem = CreateCompatibleDC(di->hDC);
    HGDIOBJ old = SelectObject(mem, g_pictures[size_t(symbol)]);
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
      uint16_t pair[2] = {uint16_t(c.command), uint16_t(c.symbol)};
      bytes.append(reinterpret_cast<const char*>(pair), sizeof pair);
    }
    std::string path = assignment_written(o.owner);
    if (plat::write_beside(path.c_str(), [&](plat::File f) { return plat::file_write(f, bytes.data(), bytes.size()); }) !=
        plat::WriteFailure::None) {
      show_message(TXT_SYMBOLS_NOT_WRITTEN, path.c_str());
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
      int command = short(GetDlgCtrlID(b));
      if (command == kSeparator || !own || !wb) continue;
      int symbol = symbol_of(command >= 1000 ? *wb : *own, command);
      HBITMAP picture = render(symbol, settings().symbolWidth, settings().symbolHeight);
      if (GetWindowLongPtrA(b, kButtonState) & 1) recolour(picture, true);
      if (auto old = reinterpret_cast<HBITMAP>(SetWindowLongPtrA(b, kButtonPicture, reinterpret_cast<LONG_PTR>(picture))))
        DeleteObject(old);
      InvalidateRect(b, nullptr, FALSE);
    }
  }
}

INT_PTR CALLBACK ASSIGNDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (msg) {
      case WM_INITDIALOG: {
        g_assigning = g_owners;
        g_assignOwner = g_customOwner;
        HWND symbols = GetDlgItem(dlg, IDC_SYMBOL_LIST);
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
              g_assignOwner = int(SendDlgItemMessageA(dlg, IDC_SYMBOL_OWNER, CB_GETCURSEL, 0, 0)) - 1;
              fill_assign_commands(dlg);
            }
            return TRUE;
          case IDOK:
            write_assignments();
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
  std::vector<std::vector<int>> entries;
  for (Bar& bar : g_bars) {
    entries.push_back(entries_of(bar));
    for (HWND b : bar.buttons) DestroyWindow(b);
    bar.buttons.clear();
  }
  settings().symbolWidth = width;
  settings().symbolHeight = height;
  for (HBITMAP p : g_pictures)
    if (p) DeleteObject(p);
  g_pictures.clear();
  for (size_t i = 0; i < g_library.size(); ++i) g_pictures.push_back(render(int(i), width, height));
  const Owner* wb = owner_record(-1);
  for (size_t i = 0; i < g_bars.size(); ++i) {
    Bar& bar = g_bars[i];
    SetWindowPos(bar.window, nullptr, 0, 0, width, kSymbolBarLimit * height, SWP_NOZORDER | SWP_NOACTIVATE);
    const Owner* own = owner_record(bar.owner);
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
  if (!buf[0] || *end || v < kSizeLeast || v > kSizeMost) {
    show_message(TXT_SYMBOL_SIZE_RANGE, buf, kSizeLeast, kSizeMost);
    HWND edit = GetDlgItem(dlg, id);
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    return 0;
  }
  return int(v);
}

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
  if (width < kSizeLeast || width > kSizeMost || height < kSizeLeast || height > kSizeMost) return;
  HWND sample = GetDlgItem(dlg, IDC_SIZE_SAMPLE);
  RECT r;
  GetWindowRect(sample, &r);
  MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&r), 1);
  SetWindowPos(sample, nullptr, r.left, r.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK SIZEDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  try {
    switch (msg) {
      case WM_INITDIALOG:
        g_sizeBefore[0] = settings().symbolWidth;
        g_sizeBefore[1] = settings().symbolHeight;
        SetDlgItemInt(dlg, IDC_SIZE_HEIGHT, UINT(settings().symbolHeight), FALSE);
        SetDlgItemInt(dlg, IDC_SIZE_WIDTH, UINT(settings().symbolWidth), FALSE);
        show_sample(dlg);
        return TRUE;
      case WM_COMMAND:
        switch (LOWORD(wParam)) {
          case IDC_SIZE_HEIGHT:
          case IDC_SIZE_WIDTH:
            if (HIWORD(wParam) == EN_CHANGE) show_sample(dlg);
            return TRUE;
          case IDC_SIZE_DEFAULTS:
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
            InitCommonControlsEx(&icc);
            DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_SYMBOL_SIZE), dlg, SIZEDLGPROC, 0);
            InvalidateRect(GetDlgItem(dlg, IDC_LIST), nullptr, TRUE);
            return TRUE;
          }
          case IDC_SYMBOL_ASSIGN:
            DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_ASSIGN_SYMBOLS), dlg, ASSIGNDLGPROC, 0);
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
  if (g_customise || !frame().language) return;
  ACTIONBARSTART(text(TXT_CUSTOMISE_PROGRESS).c_str());
  load_library();
  if (g_library.empty()) {
    ACTIONBAREND();
    return;
  }
  if (!settings().symbolBarShown) command_toggle_symbol_bar();
  g_shownBefore = g_shown;
  commands().customising = true;
  ShowWindow(frame().client, SW_HIDE);
  collect_owners();
  ACTIONBAREND();
  g_customise = CreateDialogParamA(frame().language, MAKEINTRESOURCEA(DLG_CUSTOMISE_SYMBOLS),
                                   frame().window, CUSTOMISEDLGPROC, 0);
  if (!g_customise) {
    end_customising(nullptr, false);
    return;
  }
  frame().modeless = g_customise;
  ShowWindow(g_customise, SW_SHOW);
}

}  // namespace wb
