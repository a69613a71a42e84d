// The symbol bars: each a window "CORVO#009" at the frame's left edge holding up to 50 buttons
// "CORVO#004" (a command, or -1 for a separator), built at start-up from the owner's setting
// symbols (the workbench's in section workbench, an application's in its section; without
// one, or when it does not parse, the owner's default). A button shows its command's symbol
// from the symbol library COMMAND.SC beside the program, scaled into the button, with a red
// cross while the command is disabled and a yellow face while it is checked; a click posts
// the command to the frame. Symbol n of the library belongs to the n-th command of the
// workbench's command table; an application's commands show symbol 0 unless the symbol
// assignment file of the owner (<name>.SCA beside the settings or the program) gives them
// another. Customising the bars is in symbolcustom.cpp.
#include <windows.h>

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
#include "workbench/symbols.h"
#include "workbench/win32/appcalls.h"
#include "workbench/win32/keyboard.h"
#include "workbench/win32/state.h"
#include "workbench/win32/symbolbar.h"
#include "workbench/win32/symbolbar_parts.h"

namespace wb {

namespace bars {

std::vector<Bar> g_bars;  // the workbench's first, then one per loaded application
int g_shown = -1;         // index into g_bars of the bar shown, -1 none
HWND g_pressed = nullptr;
HWND g_captured = nullptr;  // the button that took the mouse
HWND g_dragged = nullptr;
POINT g_dragStart{};
HWND g_customise = nullptr;
int g_customOwner = -1;

// Only while the bars are built.
std::vector<Symbol> g_library;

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
  if (ok)
    apply_symbol_assignment(reinterpret_cast<const uint8_t*>(pairs.data()), pairs.size(), g_library.size(), cells);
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

const char* section_of(int owner) {
  return owner < 0 ? key_text(kSecWorkbench) : applications().records[owner].shared.section;
}

std::vector<int> bar_entries(int owner, bool byDefault) {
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
    // A cross of 12 pixels with arms 5 pixels wide.
    int cx = r.right / 2, cy = r.bottom / 2, arm = 6;
    HPEN red = CreatePen(PS_SOLID, 5, RGB(255, 0, 0));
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

}  // namespace bars

using namespace bars;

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
  if (want != g_shown || want < 0 || !IsWindowVisible(g_bars[size_t(want)].window)) {
    if (g_shown >= 0 && size_t(g_shown) < g_bars.size()) ShowWindow(g_bars[size_t(g_shown)].window, SW_HIDE);
    g_shown = want;
    if (want >= 0) {
      ShowWindow(g_bars[size_t(want)].window, SW_SHOW);
      InvalidateRect(g_bars[size_t(want)].window, nullptr, TRUE);
    }
  }
  refresh_application_buttons();
}

// An application's command can have nothing to do in one document and something in another, or
// after a change (undo, paste of structures), and the application does not report every such
// change: the buttons of its commands on the shown bar ask it again (message 1056).
void refresh_application_buttons() {
  Bar* bar = shown_bar();
  if (!bar || bar->owner < 0 || commands().customising) return;
  for (HWND b : bar->buttons) {
    int command = short(GetDlgCtrlID(b));
    if (command == kSeparator || command >= 1000) continue;
    LONG_PTR was = GetWindowLongPtrA(b, kButtonState);
    int now = state_of(bar->owner, command);
    if (now == was) continue;
    if ((was & 1) != (now & 1))
      recolour(reinterpret_cast<HBITMAP>(GetWindowLongPtrA(b, kButtonPicture)), now & 1);
    SetWindowLongPtrA(b, kButtonState, now);
    InvalidateRect(b, nullptr, FALSE);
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

}  // namespace wb
