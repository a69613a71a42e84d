// The workbench's command table: number, procedure and state word (bit 15 enabled, bit 14
// checked), in the order of the menus' design. Commands whose work arrives with later parts of
// the workbench stand in the table with no procedure yet: they keep their state words, and
// choosing one does nothing.
#include "workbench/apps.h"
#include "iface/workbench_ids.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

void cmd_exit() { PostMessageA(W().frame, WM_CLOSE, 0, 0); }
void cmd_infobar() { toggle_info_bar(); }
void cmd_cascade() { SendMessageA(W().mdiClient, WM_MDICASCADE, 0, 0); }
void cmd_tile_0() { SendMessageA(W().mdiClient, WM_MDITILE, 0, 0); }
void cmd_tile_1() { SendMessageA(W().mdiClient, WM_MDITILE, 1, 0); }
void cmd_arrange() { SendMessageA(W().mdiClient, WM_MDIICONARRANGE, 0, 0); }
void cmd_help() { help_contents(W().frame); }
void cmd_next_window() {
  HWND active = reinterpret_cast<HWND>(SendMessageA(W().mdiClient, WM_MDIGETACTIVE, 0, 0));
  if (active) SendMessageA(W().mdiClient, WM_MDINEXT, reinterpret_cast<WPARAM>(active), 0);
}

struct Command {
  int number;
  void (*run)();
  uint16_t state;
};

Command g_commands[] = {
    {CMD_NEW, command_new, kStateEnabled},
    {CMD_OPEN, command_open, kStateEnabled},
    {CMD_SAVE, command_save, kStateEnabled},
    {CMD_SAVE_AS, command_save_as, kStateEnabled},
    {CMD_SAVE_ALL, command_save_all, kStateEnabled},
    {CMD_DOC_INFO, command_doc_info, kStateEnabled},
    {CMD_PRINT, nullptr, kStateEnabled},
    {CMD_PRINTER_SETUP, nullptr, kStateEnabled},
    {CMD_CLOSE, command_close, kStateEnabled},
    {CMD_EXIT, cmd_exit, kStateEnabled},
    {CMD_PAGE_VIEW, nullptr, kStateEnabled},
    {CMD_INFOBAR, cmd_infobar, kStateEnabled},
    {CMD_SYMBOLBAR, nullptr, kStateEnabled},
    {CMD_FIND_DOCS, nullptr, kStateEnabled},
    {CMD_REPLACE_DOCS, nullptr, kStateEnabled},
    {CMD_CASCADE, cmd_cascade, kStateEnabled},
    {CMD_TILE_0, cmd_tile_0, kStateEnabled},
    {CMD_TILE_1, cmd_tile_1, kStateEnabled},
    {CMD_ARRANGE, cmd_arrange, kStateEnabled},
    {CMD_CLOSE_2, command_close, kStateEnabled},
    {CMD_NEXT_WINDOW, cmd_next_window, kStateEnabled},
    {CMD_OPTIONS, nullptr, kStateEnabled},
    {CMD_FONT, nullptr, kStateEnabled},
    {CMD_COLOURS, nullptr, kStateEnabled},
    {CMD_HELP, cmd_help, kStateEnabled},
    {CMD_ABOUT, nullptr, kStateEnabled},
    {CMD_COMPILE, nullptr, kStateEnabled},
    {CMD_BUILD, nullptr, kStateEnabled},
    {CMD_MAKE, nullptr, kStateEnabled},
    {CMD_BUILD_SETTINGS, nullptr, kStateEnabled},
    {CMD_CLOSE_PROJECT, nullptr, kStateEnabled},
    {CMD_CANCEL_BUILD, nullptr, kStateEnabled},
    {CMD_NEXT_MESSAGE, nullptr, kStateEnabled},
    {CMD_PREV_MESSAGE, nullptr, kStateEnabled},
    {CMD_PROJECT_FILES, nullptr, kStateEnabled},
    {CMD_OPEN_PROJECT, nullptr, kStateEnabled},
    {CMD_OPEN_PROJECT_FILE, nullptr, kStateEnabled},
    {CMD_NEW_PROJECT, nullptr, kStateEnabled},
    {CMD_CUSTOMISE_SYMBOLS, nullptr, kStateEnabled},
    {CMD_KEYBOARD, nullptr, kStateEnabled},
    {CMD_PATHS, nullptr, kStateEnabled},
    {CMD_FILE_TYPES, nullptr, kStateEnabled},
    {CMD_KEY_OVERVIEW, nullptr, kStateEnabled},
};

Command* find(int number) {
  for (Command& c : g_commands)
    if (c.number == number) return &c;
  return nullptr;
}

// Every menu that carries workbench commands: the workbench menu and the applications' menus.
template <typename F>
void for_each_menu(F f) {
  if (W().workbenchMenu) f(W().workbenchMenu);
  if (W().currentMenu && W().currentMenu != W().workbenchMenu) f(W().currentMenu);
  const AppList& apps = applications();
  for (int i = 0; i < apps.loaded; ++i) {
    HMENU m = static_cast<HMENU>(apps.records[i].menu);
    if (m && m != W().currentMenu) f(m);
  }
}

}  // namespace

void enable_command(int command, bool enabled) {
  for_each_menu([&](HMENU m) {
    EnableMenuItem(m, UINT(command), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  });
  if (Command* c = command >= 1000 ? find(command) : nullptr)
    c->state = enabled ? (c->state | kStateEnabled) : (c->state & ~kStateEnabled);
}

void check_command(int command, bool checked) {
  for_each_menu([&](HMENU m) {
    CheckMenuItem(m, UINT(command), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
  });
  if (Command* c = command >= 1000 ? find(command) : nullptr)
    c->state = checked ? (c->state | kStateChecked) : (c->state & ~kStateChecked);
}

uint16_t command_state(int command) {
  Command* c = find(command);
  return c ? c->state : 0;
}

bool run_command(int command) {
  Command* c = find(command);
  if (!c) return false;
  if (c->run) {
    W().inCommand = true;
    c->run();
    W().inCommand = false;
  }
  return true;
}

}  // namespace wb
