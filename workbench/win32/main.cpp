// velmarin.exe: program entry, the window classes, the start-up sequence in its fixed order,
// the message loop, and the shutdown on the frame's WM_DESTROY. Steps whose parts of the
// workbench come later (symbol bars, DDE, key assignments, projects, find histories) are left
// out here; the order of the remaining ones stands.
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
#include "workbench/win32/instance.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

bool register_class(const char* name, WNDPROC proc, int extra, HBRUSH background, HICON icon) {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = extra;
  wc.hInstance = W().instance;
  wc.hIcon = icon;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  return RegisterClassA(&wc) != 0;
}

bool register_classes() {
  auto stock = [](int n) { return static_cast<HBRUSH>(GetStockObject(n)); };
  HICON icon = LoadIconA(W().instance, MAKEINTRESOURCEA(IDI_VELMARIN));
  // The symbol bar classes "CORVO#009" and "CORVO#004" are registered with the symbol bars.
  return register_class("CORVO#001", MAINWNDPROC, 0, stock(LTGRAY_BRUSH), icon) &&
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
  Workbench& w = W();
  // 1. Settings file and frame position.
  parse_window(read_text(kKeyWindow).c_str(), w.frameRect);
  // 2., 3. Cursors; wait cursor on.
  w.arrow = LoadCursor(nullptr, IDC_ARROW);
  w.hourglass = LoadCursor(nullptr, IDC_WAIT);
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
  w.language = LoadLibraryA(path.c_str());
  if (!w.language) {
    language_missing(path);
    return false;
  }
  // 5. Menus 400 and 401.
  w.workbenchMenu = LoadMenuA(w.language, MAKEINTRESOURCEA(MENU_WORKBENCH));
  w.menu401 = LoadMenuA(w.language, MAKEINTRESOURCEA(MENU_WINDOW));
  if (!w.workbenchMenu || !w.menu401 || !GetSubMenu(w.menu401, 0)) return false;
  w.windowPopup = GetSubMenu(w.menu401, 0);
  w.currentMenu = w.workbenchMenu;
  // 6. (find and replace histories: with find and replace)
  // 7., 8. The frame.
  bool maximised = read_truth(kKeyMaxVelmarin, 0) == 1;
  w.frame = CreateWindowExA(0, "CORVO#001", key_text(kAppTitle),
                            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, w.frameRect.x, w.frameRect.y,
                            w.frameRect.width, w.frameRect.height, nullptr, w.workbenchMenu,
                            w.instance, nullptr);
  if (!w.frame) return false;
  DragAcceptFiles(w.frame, TRUE);
  // 9. The tick. 10. The logo.
  START_TIMER(1);
  show_logo();
  // 11. - 13. Settings.
  w.symbolBarShown = read_truth(kKeySymbolbar, 1) == 1;
  read_colours(w.colours, text(2081).c_str());
  w.symbolWidth = read_number(kKeySymbolwidth, 29);
  w.symbolHeight = read_number(kKeySymbolheight, 22);
  w.symbolDescription = read_truth(kKeySymboldescription, 0) == 1;
  w.maxApp = read_truth(kKeyMaxApp, 1) == 1;
  w.backup = read_truth(kKeyBackup, 1) == 1;
  w.openModule = read_truth(kKeyOpenModule, 0) == 1;
  w.intervalBackup = read_truth(kKeyIntervalBackup, 1) == 1;
  w.intervalTime = read_number(kKeyIntervalTime, 10);
  w.infoBarShown = read_truth(kKeyInformationbar, 1) == 1;
  // 14. Show the frame. 15. (DDE: with the DDE service)
  ShowWindow(w.frame, maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  // 16. The MDI client; the window popup lists the documents from 2000 on.
  CLIENTCREATESTRUCT ccs{w.windowPopup, CMD_MDI_FIRST_CHILD};
  w.mdiClient = CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
                                WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0,
                                w.frame, reinterpret_cast<HMENU>(ID_MDI_CLIENT), w.instance, &ccs);
  if (!w.mdiClient) return false;
  // 17. The document font. 18. Layout.
  w.font = font_or_default(read_text(kKeyFont).c_str());
  apply_layout();
  ShowWindow(w.mdiClient, SW_SHOW);
  // 19. The information bar's font.
  w.infoFont = CreateFontA(15, 0, 0, 0, 200, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                           VARIABLE_PITCH | FF_SWISS, "Arial");
  // 20. The applications, then the recently used files in the File popup.
  if (load_applications()) {
    w.recent = read_recent();
    rebuild_recent_menu();
    DrawMenuBar(w.frame);
  }
  // 21. Document kinds and file types.
  collect_document_kinds();
  w.fileTypes = read_file_types(w.kinds);
  // 22. (symbol bars: with the symbol bars)
  // 23. Bar check marks, commands without a document.
  check_command(CMD_INFOBAR, w.infoBarShown);
  check_command(CMD_SYMBOLBAR, w.symbolBarShown);
  for (int c : {CMD_SAVE_ALL, CMD_SAVE, CMD_NEXT_MESSAGE, CMD_PREV_MESSAGE, CMD_DOC_INFO,
                CMD_PRINT})
    enable_command(c, false);
  // 24. (key assignments) 25. (project)
  // 26. Focus; the most recently used file.
  SetFocus(w.frame);
  if (w.openModule) SendMessageA(w.frame, WM_COMMAND, CMD_RECENT_FIRST, 0);
  // 27. Done.
  destroy_logo();
  WAITING(0);
  w.started = true;
  return true;
}

}  // namespace

void shutdown() {
  Workbench& w = W();
  DragAcceptFiles(w.frame, FALSE);
  // A start that failed half-way writes nothing back.
  if (w.started) {
    write_text(kKeyWindow, format_window(w.frameRect).c_str());
    write_recent(w.recent);
  }
  // (project, find and replace histories: with their parts)
  w.kinds.clear();
  w.fileTypes.clear();
  if (w.infoFont) DeleteObject(w.infoFont);
  w.infoFont = nullptr;
  if (w.mdiClient) DestroyWindow(w.mdiClient);
  w.mdiClient = nullptr;
  HMENU attached = GetMenu(w.frame);
  if (attached != w.workbenchMenu) {
    // An application menu goes with the window, but without the window popup, which belongs
    // to menu 401.
    for (int i = GetMenuItemCount(attached) - 1; i >= 0; --i)
      if (GetSubMenu(attached, i) == w.windowPopup) RemoveMenu(attached, UINT(i), MF_BYPOSITION);
    DestroyMenu(w.workbenchMenu);
  }
  w.workbenchMenu = nullptr;
  w.infoBarShown = false;  // nothing paints into it any more
  unload_applications();
  if (w.menu401) DestroyMenu(w.menu401);
  w.menu401 = w.windowPopup = nullptr;
  w.currentMenu = nullptr;
  PostQuitMessage(0);
}

}  // namespace wb

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  using namespace wb;
  try {
    if (hand_to_running_instance(commandLine)) return 0;
    W().instance = instance;
    if (!register_classes()) return 0;
    if (!start_up()) {
      if (W().frame) DestroyWindow(W().frame);
      return 0;
    }
    open_command_line(commandLine);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
      if (W().modeless && IsDialogMessageA(W().modeless, &msg)) continue;
      // (the key assignment's translation comes here)
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (W().language) FreeLibrary(W().language);
    return int(msg.wParam);
  } catch (...) {
    return 0;
  }
}
