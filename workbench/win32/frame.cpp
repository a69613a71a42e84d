// The frame window: its procedure, the layout of MDI client and information bar, switching to
// the active document's menu, the recently used files in the File popup, and files handed in
// from outside (dropped, or named on the command line of this or a second start).
#include <windows.h>
#include <shellapi.h>

#include <cstring>
#include <memory>

#include "iface/corvolang_ids.h"
#include "memobj/memobj.h"
#include "workbench/apps.h"
#include "workbench/cmdline.h"
#include "workbench/exports.h"
#include "workbench/filenames.h"
#include "iface/workbench_ids.h"
#include "workbench/keys.h"
#include "platform/files.h"
#include "workbench/win32/appcalls.h"
#include "workbench/win32/dde.h"
#include "workbench/win32/project.h"
#include "workbench/win32/symbolbar.h"
#include "platform/win32/gdi.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

constexpr int kInfoBarHeight = 22;

// Set when the program became active again: the files of the documents are checked once the
// frame has the focus.
bool g_checkOnActivation = false;

// The File popup of the current menu: its first popup, or the second while a maximised
// document window puts its system menu first.
HMENU file_popup() {
  HMENU m = frame().currentMenu;
  if (!m) return nullptr;
  BOOL maximised = FALSE;
  SendMessageA(frame().client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximised));
  int at = 0;
  if (maximised && GetMenuItemCount(m) > 1 && GetSubMenu(m, 0) &&
      GetMenuItemID(GetSubMenu(m, 0), 0) == UINT(SC_RESTORE))
    at = 1;
  return GetSubMenu(m, at);
}

bool is_recent_item(HMENU popup, int pos) {
  UINT id = GetMenuItemID(popup, pos);
  return id >= CMD_RECENT_FIRST && id <= CMD_RECENT_LAST;
}

// The application that opens a file handed in without one named (dropped, on the command line):
// the structogram editor, but the text editor's files (by their file type, or without one) go to
// the text editor.
int application_from_outside(const char* path) {
  return application_for_file(path, applications().fileTypes, applications().kinds,
                              find_application("struct.dll"), find_application("text.dll"));
}

void on_drop(HDROP drop) {
  UINT n = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < n; ++i) {
    char path[MAX_PATH];
    if (DragQueryFileA(drop, i, path, sizeof path))
      open_from_outside(path, application_from_outside(path), false);
  }
  DragFinish(drop);
}

void switch_menu() {
  HWND active = reinterpret_cast<HWND>(SendMessageA(frame().client, WM_MDIGETACTIVE, 0, 0));
  DocumentRecord* d = active ? record_of(active) : nullptr;
  if (!d) return;
  const AppList& apps = applications();
  if (d->application >= apps.loaded) return;
  HMENU menu = static_cast<HMENU>(apps.records[d->application].menu);
  if (menu && menu != frame().currentMenu) {
    frame().currentMenu = menu;
    SendMessageA(frame().client, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu),
                 reinterpret_cast<LPARAM>(frame().windowPopup));
    if (d->hasFile) add_recent(settings().recent, d->fileName, d->application);
    rebuild_recent_menu();
    DrawMenuBar(frame().window);
  } else if (d->hasFile) {
    if (add_recent(settings().recent, d->fileName, d->application)) rebuild_recent_menu();
  }
  enable_command(CMD_SAVE, d->modified != 0);
  show_bar_of(d->application);
  update_frame_title();
  // Every document is in normal view.
  for (int c : {CMD_VIEW_1013, CMD_VIEW_1015}) check_command(c, true);
  for (int c : {CMD_PAGE_VIEW, CMD_VIEW_1016, CMD_VIEW_1017}) check_command(c, false);
}

// The message carries a procedure to call, and any program can post a message to the frame:
// only a procedure inside the named application's own library is called.
bool procedure_of_application(WPARAM application, LPARAM procedure) {
  const AppList& apps = applications();
  if (application >= static_cast<WPARAM>(apps.count)) return false;
  HMODULE lib = static_cast<HMODULE>(apps.records[application].library);
  HMODULE holder = nullptr;
  if (!lib || !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                      GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                  reinterpret_cast<LPCSTR>(procedure), &holder))
    return false;
  return holder == lib;
}

void options_changed(WPARAM application, LPARAM procedure) {
  HWND remembered = documents().currentWindow;
  if (!remembered || !procedure || !procedure_of_application(application, procedure)) return;
  auto proc = reinterpret_cast<void (*)()>(procedure);
  for (HWND w : document_windows()) {
    DocumentRecord* d = record_of(w);
    if (!d || d->application != application) continue;
    make_current(w, 1);
    proc();
  }
  make_current(remembered, 1);
}

}  // namespace

void open_from_outside(const char* path, int application, bool readOnly) {
  if (application < 0) {
    show_message(TXT_NO_APPLICATION, path);
    return;
  }
  // A folder or a device is no document; a missing file gets its message from opening.
  if (plat::file_exists(path) && !plat::file_regular(path)) {
    show_message(TXT_NOT_A_DOCUMENT, path);
    return;
  }
  open_file(path, application, 0, readOnly);
}

void update_frame_title() {
  // The frame's text goes through the frame procedure, which names a maximised active document
  // after it; the window system does not always do so itself when documents come and go.
  if (frame().window) SetWindowTextA(frame().window, project_title().c_str());
}

RECT info_bar_rect() {
  RECT r;
  GetClientRect(frame().window, &r);
  int w = symbol_bar_visible() ? settings().symbolWidth : 0;
  return RECT{w, r.bottom - kInfoBarHeight, r.right, r.bottom};
}

void apply_layout() {
  if (!frame().window || !frame().client) return;
  RECT r;
  GetClientRect(frame().window, &r);
  int w = symbol_bar_visible() ? settings().symbolWidth : 0;
  int h = r.bottom - r.top - (settings().infoBarShown ? kInfoBarHeight : 0);
  MoveWindow(frame().client, w, 0, r.right - w - r.left, h > 0 ? h : 0, TRUE);
  InvalidateRect(frame().window, nullptr, TRUE);
}

void rebuild_recent_menu() {
  HMENU popup = file_popup();
  if (!popup) return;
  int n = GetMenuItemCount(popup);
  int first = n;
  while (first > 0 && is_recent_item(popup, first - 1)) --first;
  // The separator before the block belongs to it.
  if (first < n && first > 0 && GetMenuItemID(popup, first - 1) == 0 &&
      !GetSubMenu(popup, first - 1)) {
    MENUITEMINFOA mi{sizeof mi, MIIM_FTYPE};
    if (GetMenuItemInfoA(popup, UINT(first - 1), TRUE, &mi) && (mi.fType & MFT_SEPARATOR))
      --first;
  }
  for (int i = n - 1; i >= first; --i) DeleteMenu(popup, UINT(i), MF_BYPOSITION);
  if (settings().recent.empty()) return;
  AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
  for (size_t i = 0; i < settings().recent.size(); ++i)
    AppendMenuA(popup, MF_STRING, CMD_RECENT_FIRST + i,
                recent_menu_text(int(i), settings().recent[i].path).c_str());
}

void open_command_line(const char* commandLine) {
  bool readOnly = false;
  for (const std::string& arg : split_arguments(commandLine)) {
    if (is_read_only_switch(arg)) {
      readOnly = true;
      continue;
    }
    char full[MAX_PATH];
    if (!GetFullPathNameA(arg.c_str(), sizeof full, full, nullptr)) continue;
    open_from_outside(full, application_from_outside(full), readOnly);
  }
}

LRESULT CALLBACK MAINWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (msg) {
      case WM_SIZE:
        apply_layout();
        if (wParam == SIZE_RESTORED) {
          RECT r;
          GetWindowRect(hwnd, &r);
          frame().rect = {r.left, r.top, r.right - r.left, r.bottom - r.top};
        }
        return 0;
      case WM_SETFOCUS:
        if (g_checkOnActivation) {
          g_checkOnActivation = false;
          PostMessageA(hwnd, WM_COMMAND, CMD_CHECK_FILES, 0);
        }
        break;
      case WM_ACTIVATEAPP:
        if (frame().client && IsWindowVisible(frame().client) && !frame().modeless &&
            !commands().running) {
          if (wParam) {
            g_checkOnActivation = true;
            HWND active =
                reinterpret_cast<HWND>(SendMessageA(frame().client, WM_MDIGETACTIVE, 0, 0));
            if (!documents().currentWindow && active) make_current(active, 1);
          } else {
            make_current(nullptr, 0);
          }
        }
        break;
      case WM_PAINT: {
        gdi::PaintDC dc(hwnd);
        paint_info_bar(dc);
        return 0;
      }
      case WM_CLOSE:
      case WM_QUERYENDSESSION: {
        // A command that is running (in one of its dialogs, the workbench's or an
        // application's) still needs the frame and the applications: the program ends only
        // between commands, and the session does not end under one.
        if (commands().running) return 0;
        bool proceed;
        {
          CommandScope asking;
          proceed = save_modified_dialog();
        }
        if (!proceed) return 0;
        frame().closing = true;
        START_TIMER(0);
        if (msg == WM_CLOSE) DestroyWindow(hwnd);
        return 1;
      }
      case WM_SYSCOMMAND:
        if (commands().customising) {
          MessageBeep(MB_ICONEXCLAMATION);
          return 0;
        }
        break;
      case WM_MENUSELECT:
        show_command_help(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        return 0;
      case WM_DROPFILES:
        on_drop(reinterpret_cast<HDROP>(wParam));
        return 0;
      case WM_COPYDATA: {
        auto* cd = reinterpret_cast<COPYDATASTRUCT*>(lParam);
        // Build output is in the build window when the sender is answered.
        if (cd && cd->dwData == WB_COPYDATA_BUILD_OUTPUT && cd->lpData) {
          std::string text(static_cast<const char*>(cd->lpData), cd->cbData);
          text.resize(strnlen(text.c_str(), text.size()));
          return append_build_output(text.c_str()) ? 1 : 0;
        }
        if (!cd || cd->dwData != WB_COPYDATA_OPEN || !cd->lpData || cd->cbData == 0) return 0;
        std::string line(static_cast<const char*>(cd->lpData), cd->cbData);
        line.resize(strnlen(line.c_str(), line.size()));
        // Handle the files after the sender has been answered: opening may show messages.
        auto* copy = new std::string(line);
        PostMessageA(hwnd, WM_APP, 0, reinterpret_cast<LPARAM>(copy));
        return 1;
      }
      case WM_APP: {
        std::unique_ptr<std::string> line(reinterpret_cast<std::string*>(lParam));
        if (line) open_command_line(line->c_str());
        return 0;
      }
      case WM_COMMAND: {
        int id = LOWORD(wParam);
        if (id >= CMD_RECENT_FIRST && id <= CMD_RECENT_LAST) {
          open_recent(id - CMD_RECENT_FIRST);
          return 0;
        }
        if (id <= CMD_APP_LAST) {
          CommandScope running;
          app::command(documents().current, id);
          refresh_application_buttons();
          return 0;
        }
        if (id == CMD_SWITCH_MENU) {
          switch_menu();
          return 0;
        }
        if (id == CMD_CLOSE_MODELESS) {
          if (frame().modeless) DestroyWindow(frame().modeless);
          frame().modeless = nullptr;
          return 0;
        }
        if (id == CMD_SHOW_BUILD_WINDOW) {
          show_build_window();
          return 0;
        }
        if (id == CMD_CLEAR_BUILD_WINDOW) {
          clear_build_window();
          return 0;
        }
        if (id == CMD_CHECK_FILES) {
          CommandScope checking;
          check_files_changed();
          return 0;
        }
        if (run_command(id)) return 0;
        break;
      }
      case WBM_DDE_OPEN:
      case WBM_DDE_REFUSED:
        dde_posted(msg, lParam);
        return 0;
      case WBM_BUILD_CHECK:
        build_check();
        return 0;
      case WM_TIMER:
        if (wParam == kBuildReadTimer) {
          build_read_timer();
          return 0;
        }
        break;
      case WBM_OPTIONS_CHANGED:
        options_changed(wParam, lParam);
        return 0;
      case WM_DESTROY:
        shutdown();
        return 0;
    }
    return DefFrameProcA(hwnd, frame().client, msg, wParam, lParam);
  } catch (...) {
    return 0;
  }
}

}  // namespace wb
