// velmarin.exe: program entry, the window classes, the start-up sequence in its fixed order,
// the message loop, and the shutdown on the frame's WM_DESTROY.
#include <windows.h>
#include <shellapi.h>

#include <cstring>

#include "iface/corvolang_ids.h"
#include "memobj/memobj.h"
#include "workbench/apps.h"
#include "workbench/exports.h"
#include "iface/workbench_ids.h"
#include "workbench/keys.h"
#include "workbench/profile.h"
#include "workbench/win32/dde.h"
#include "workbench/win32/instance.h"
#include "workbench/win32/keyboard.h"
#include "workbench/options.h"
#include "workbench/win32/project.h"
#include "workbench/win32/symbolbar.h"
#include "workbench/win32/state.h"

namespace wb {

Frame& frame() {
  static Frame f;
  return f;
}

Settings& settings() {
  static Settings s;
  return s;
}

namespace {

bool register_class(const char* name, WNDPROC proc, int extra, HBRUSH background, HICON icon) {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = extra;
  wc.hInstance = frame().instance;
  wc.hIcon = icon;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  return RegisterClassA(&wc) != 0;
}

bool register_classes() {
  auto stock = [](int n) { return static_cast<HBRUSH>(GetStockObject(n)); };
  HICON icon = LoadIconA(frame().instance, MAKEINTRESOURCEA(IDI_VELMARIN));
  return register_class("CORVO#001", MAINWNDPROC, 0, stock(LTGRAY_BRUSH), icon) &&
         register_class("CORVO#009", SYMBOLFRAMEWNDPROC, 0, stock(GRAY_BRUSH), nullptr) &&
         register_class("CORVO#004", COMMANDWNDPROC, kButtonExtraBytes, stock(GRAY_BRUSH), nullptr) &&
         register_class("CORVO#007", PAGEWNDPROC, sizeof(void*), stock(WHITE_BRUSH), nullptr) &&
         register_class("CORVO#005", MESSAGEWNDPROC, 0, stock(GRAY_BRUSH), nullptr) &&
         register_class("corvo#logo", LOGOWNDPROC, 0, stock(BLACK_BRUSH), nullptr);
}

// Without the language library its texts are missing too: a fixed text says what is wrong.
void language_missing(const std::string& file) {
  char msg[600];
  wsprintfA(msg, TXT_NO_LANGUAGE_LIB, file.c_str());
  MessageBoxA(nullptr, msg, key_text(kAppTitle), MB_OK | MB_ICONEXCLAMATION);
}

bool start_up() {
  Frame& f = frame();
  Settings& set = settings();
  AppList& apps = applications();
  // 1. Settings file and frame position.
  parse_window(read_text(kKeyWindow).c_str(), f.rect);
  // 2., 3. Cursors; wait cursor on.
  f.arrow = LoadCursor(nullptr, IDC_ARROW);
  f.hourglass = LoadCursor(nullptr, IDC_WAIT);
  WAITING(1);
  // 4. The language library.
  std::string word = read_text(kKeyLanguage);
  std::string path;
  if (!word.empty()) {
    char buf[260];
    size_t n = file_get_string(settings_file().c_str(), key_text(kSecWorkbench), word.c_str(), "",
                               buf, sizeof buf);
    path.assign(buf, n);
  }
  if (word.empty() || path.empty()) {
    language_missing(settings_file() + " [" + key_text(kSecWorkbench) + "] " +
                     (word.empty() ? key_text(kKeyLanguage) : word));
    return false;
  }
  f.language = LoadLibraryA(path.c_str());
  if (!f.language) {
    language_missing(path);
    return false;
  }
  // 5. Menus 400 and 401.
  f.workbenchMenu = LoadMenuA(f.language, MAKEINTRESOURCEA(MENU_WORKBENCH));
  f.windowMenu = LoadMenuA(f.language, MAKEINTRESOURCEA(MENU_WINDOW));
  if (!f.workbenchMenu || !f.windowMenu || !GetSubMenu(f.windowMenu, 0)) return false;
  f.windowPopup = GetSubMenu(f.windowMenu, 0);
  f.currentMenu = f.workbenchMenu;
  // 6. The find and replace histories.
  load_find_histories();
  // 7., 8. The frame.
  bool maximised = read_truth(kKeyMaxVelmarin, 0) == 1;
  f.window = CreateWindowExA(0, "CORVO#001", key_text(kAppTitle),
                             WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, f.rect.x, f.rect.y,
                             f.rect.width, f.rect.height, nullptr, f.workbenchMenu, f.instance,
                             nullptr);
  if (!f.window) return false;
  DragAcceptFiles(f.window, TRUE);
  // 9. The tick. 10. The logo.
  START_TIMER(1);
  show_logo();
  // 11. - 13. Settings.
  set.symbolBarShown = read_truth(kKeySymbolbar, 1) == 1;
  read_colours(set.colours, text(2081).c_str());
  set.symbolWidth = read_number(kKeySymbolwidth, 29);
  set.symbolHeight = read_number(kKeySymbolheight, 22);
  set.symbolDescription = read_truth(kKeySymboldescription, 0) == 1;
  WorkbenchOptions options = read_workbench_options();
  set.maxApp = options.maxApp;
  set.backup = options.backup;
  set.openModule = options.openModule;
  set.intervalBackup = options.intervalBackup;
  set.intervalTime = options.intervalTime;
  set.infoBarShown = read_truth(kKeyInformationbar, 1) == 1;
  // 14. Show the frame. 15. The DDE service.
  ShowWindow(f.window, maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  dde_start();
  // 16. The MDI client; the window popup lists the documents from 2000 on.
  CLIENTCREATESTRUCT ccs{f.windowPopup, CMD_MDI_FIRST_CHILD};
  f.client = CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
                             WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0,
                             f.window, reinterpret_cast<HMENU>(ID_MDI_CLIENT), f.instance, &ccs);
  if (!f.client) return false;
  // The bars appear when documents reach beyond the client (the MDI client's own reckoning),
  // not before.
  ShowScrollBar(f.client, SB_BOTH, FALSE);
  // 17. The document font. 18. Layout.
  set.font = font_or_default(read_text(kKeyFont).c_str());
  // A face the screen does not have (the settings changed by hand) would be replaced by some
  // other font: the default is the one to start with then.
  if (!font_face_exists(set.font.face)) set.font = font_or_default("");
  apply_layout();
  ShowWindow(f.client, SW_SHOW);
  // 19. The information bar's font.
  make_info_bar_font();
  // 20. The applications, then the recently used files in the File popup.
  if (load_applications()) {
    set.recent = read_recent();
    rebuild_recent_menu();
    DrawMenuBar(f.window);
  }
  // 21. Document kinds and file types.
  collect_document_kinds();
  apps.fileTypes = read_file_types(apps.kinds);
  // 22. The symbol bars (with the commands' states as they are now; what changes below
  // reaches their buttons).
  build_all_bars();
  // 23. Bar check marks, commands without a document, the workbench's bar.
  check_command(CMD_INFOBAR, set.infoBarShown);
  check_command(CMD_SYMBOLBAR, symbol_bar_visible());
  for (int c : {CMD_SAVE_ALL, CMD_SAVE, CMD_NEXT_MESSAGE, CMD_PREV_MESSAGE, CMD_CANCEL_BUILD,
                CMD_DOC_INFO, CMD_PRINT, CMD_PAGE_VIEW})
    enable_command(c, false);
  grey_unbuilt_commands();
  show_bar_of(-1);
  apply_layout();
  // 24. The key assignment, its keys in the menus. 25. The last project.
  load_key_assignment();
  reopen_project();
  // 26. Focus; the most recently used file.
  SetFocus(f.window);
  if (set.openModule) SendMessageA(f.window, WM_COMMAND, CMD_RECENT_FIRST, 0);
  // 27. Done.
  destroy_logo();
  WAITING(0);
  f.started = true;
  return true;
}

}  // namespace

void shutdown() {
  Frame& f = frame();
  DragAcceptFiles(f.window, FALSE);
  // A start that failed half-way writes nothing back.
  if (f.started) {
    write_text(kKeyWindow, format_window(f.rect).c_str());
    write_recent(settings().recent);
  }
  end_build_at_shutdown();
  close_project(false);
  if (f.started) save_find_histories();
  applications().kinds.clear();
  applications().fileTypes.clear();
  free_info_bar_font();
  if (f.client) DestroyWindow(f.client);
  f.client = nullptr;
  HMENU attached = GetMenu(f.window);
  if (attached != f.workbenchMenu) {
    // An application menu goes with the window, but without the window popup, which belongs
    // to menu 401.
    for (int i = GetMenuItemCount(attached) - 1; i >= 0; --i)
      if (GetSubMenu(attached, i) == f.windowPopup) RemoveMenu(attached, UINT(i), MF_BYPOSITION);
    DestroyMenu(f.workbenchMenu);
  }
  f.workbenchMenu = nullptr;
  settings().infoBarShown = false;  // nothing paints into it any more
  destroy_all_bars();
  unload_applications();
  if (f.windowMenu) DestroyMenu(f.windowMenu);
  f.windowMenu = f.windowPopup = nullptr;
  f.currentMenu = nullptr;
  dde_stop();
  PostQuitMessage(0);
}

}  // namespace wb

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  using namespace wb;
  try {
    if (hand_to_running_instance(commandLine)) return 0;
    frame().instance = instance;
    if (!register_classes()) return 0;
    if (!start_up()) {
      if (frame().window) DestroyWindow(frame().window);
      return 0;
    }
    open_command_line(commandLine);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
      if (frame().modeless && IsDialogMessageA(frame().modeless, &msg)) continue;
      if (translate_key(msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (frame().language) FreeLibrary(frame().language);
    return int(msg.wParam);
  } catch (...) {
    return 0;
  }
}
