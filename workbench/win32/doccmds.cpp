// Document commands that choose files and windows: Open (the open dialog over the kinds and
// file types of all applications), a recently used file, Close and closing a document window
// (the build window is only hidden), and the enabling of Save and Save all.
#include <windows.h>
#include <shlobj.h>

#include <cstring>

#include "iface/corvolang_ids.h"
#include "workbench/apps.h"
#include "iface/workbench_ids.h"
#include "platform/files.h"
#include "workbench/win32/filedlg.h"
#include "workbench/win32/state.h"
#include "workbench/win32/symbolbar.h"

namespace wb {

std::string window_title(HWND w) {
  char t[300] = {};
  if (w) GetWindowTextA(w, t, sizeof t);
  return t;
}

HWND dialog_owner() { return frame().window ? GetLastActivePopup(frame().window) : nullptr; }

void update_save_commands() {
  enable_command(CMD_SAVE_ALL, any_document_modified());
  enable_command(CMD_SAVE, documents().current && documents().current->modified);
}

std::string file_dialog_folder(const DocumentRecord* active) {
  char documentsFolder[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documentsFolder)))
    documentsFolder[0] = 0;
  std::string file = active && active->hasFile ? active->fileName : "";
  return start_folder(file, documents().lastDirectory, documentsFolder);
}

void command_open() {
  FileDialog d;
  d.filters = build_filters(applications().kinds, applications().fileTypes, -1);
  d.title = text(TXT_OPEN_TITLE);
  HWND active = reinterpret_cast<HWND>(SendMessageA(frame().client, WM_MDIGETACTIVE, 0, 0));
  d.initialDirectory = file_dialog_folder(record_of(active));
  d.optionsButton = true;
  if (!run_file_dialog(dialog_owner(), d)) return;
  documents().lastDirectory = plat::folder_of(d.path);
  const FilterEntry* e = size_t(d.filter) < d.filters.size() ? &d.filters[size_t(d.filter)] : nullptr;
  open_file(d.path.c_str(), e ? e->application : 0, e ? e->kind : 0, d.readOnly);
}

void open_recent(int n) {
  if (n < 0 || size_t(n) >= settings().recent.size()) return;
  RecentEntry e = settings().recent[size_t(n)];
  open_file(e.path.c_str(), e.application, 0, false);
}

void command_close() {
  HWND w = documents().currentWindow;
  if (!w || !ask_to_save()) return;
  close_document_window(w);
  update_save_commands();
}

void close_document_window(HWND w) {
  if (!w || !record_of(w)) return;
  HWND client = frame().client;
  if (GetWindowWord(w, kDocKeep)) {
    // The build window lives until shutdown: it is hidden and keeps its place.
    bool maximised = IsZoomed(w);
    if (maximised) SendMessageA(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(w), 0);
    SendMessageA(client, WM_MDINEXT, reinterpret_cast<WPARAM>(w), 0);
    ShowWindow(w, SW_HIDE);
    if (documents().currentWindow == w) make_current(nullptr, 0);
    if (maximised && documents().currentWindow)
      SendMessageA(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(documents().currentWindow), 0);
  } else {
    // The window's new-document number goes back with its record (WM_DESTROY).
    SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(w), 0);
  }
  for (HWND other : document_windows())
    if (IsWindowVisible(other)) return;
  // No document is shown any more: the workbench's own menu again.
  frame().currentMenu = frame().workbenchMenu;
  SendMessageA(client, WM_MDISETMENU, reinterpret_cast<WPARAM>(frame().workbenchMenu), 0);
  rebuild_recent_menu();
  check_command(CMD_INFOBAR, settings().infoBarShown);
  check_command(CMD_SYMBOLBAR, symbol_bar_visible());
  show_bar_of(-1);
  enable_command(CMD_DOC_INFO, false);
  enable_command(CMD_PRINT, false);
  enable_command(CMD_PAGE_VIEW, false);
  update_frame_title();
  DrawMenuBar(frame().window);
}

}  // namespace wb
