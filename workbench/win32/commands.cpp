// The workbench's command table: number, procedure and state word (bit 15 enabled, bit 14
// checked), in the order of the menus' design. Commands whose work arrives with later parts of
// the workbench stand in the table with no procedure yet: they are greyed in every menu and
// stay so whoever enables them, so that nothing offered does nothing.
#include "workbench/apps.h"
#include "iface/workbench_ids.h"
#include "workbench/win32/keyboard.h"
#include "workbench/win32/project.h"
#include "workbench/win32/symbolbar.h"
#include "workbench/win32/state.h"

namespace wb {

// Ties each workbench command number to the procedure that runs it and to a state word.
// enable_command and check_command change the menus, the state word and the symbol bar button
// together, so that the three agree. run_command looks a number up and calls its procedure within
// a CommandScope. The shared CommandState returned here is made at first use; the DDE service
// reads it to put off requests while a command is running.
CommandState& commands() {
  static CommandState c;
  return c;
}

namespace {

// Posted rather than sent, so that this command has returned and its CommandScope has ended before
// the frame handles WM_CLOSE.
void command_exit() { PostMessageA(frame().window, WM_CLOSE, 0, 0); }
void command_cascade() { SendMessageA(frame().client, WM_MDICASCADE, 0, 0); }
// 0 is MDITILE_VERTICAL, windows side by side; the 1 in the next procedure is MDITILE_HORIZONTAL,
// windows one above the other.
void command_tile_0() { SendMessageA(frame().client, WM_MDITILE, 0, 0); }
void command_tile_1() { SendMessageA(frame().client, WM_MDITILE, 1, 0); }
void command_arrange() { SendMessageA(frame().client, WM_MDIICONARRANGE, 0, 0); }
void command_help() { help_contents(frame().window); }
void command_next_window() {
  HWND active = reinterpret_cast<HWND>(SendMessageA(frame().client, WM_MDIGETACTIVE, 0, 0));
  if (active) SendMessageA(frame().client, WM_MDINEXT, reinterpret_cast<WPARAM>(active), 0);
}

struct Command {
  int number;
  void (*run)();
  // The one field that changes at run time, which is why the table is not const.
  uint16_t state;
};

// Each number may stand here once, since find stops at the first match. CMD_CLOSE and CMD_CLOSE_2
// share a procedure but have separate states, so enabling one does not enable the other.
Command g_commands[] = {
    {CMD_NEW, command_new, kStateEnabled},
    {CMD_OPEN, command_open, kStateEnabled},
    {CMD_SAVE, command_save, kStateEnabled},
    {CMD_SAVE_AS, command_save_as, kStateEnabled},
    {CMD_SAVE_ALL, command_save_all, kStateEnabled},
    {CMD_DOC_INFO, command_doc_info, kStateEnabled},
    {CMD_PRINT, command_print, kStateEnabled},
    {CMD_PRINTER_SETUP, command_printer_setup, kStateEnabled},
    {CMD_CLOSE, command_close, kStateEnabled},
    {CMD_EXIT, command_exit, kStateEnabled},
    {CMD_PAGE_VIEW, command_page_view, kStateEnabled},
    {CMD_INFOBAR, toggle_info_bar, kStateEnabled},
    {CMD_SYMBOLBAR, command_toggle_symbol_bar, kStateEnabled},
    {CMD_FIND_DOCS, command_find, kStateEnabled},
    {CMD_REPLACE_DOCS, command_replace, kStateEnabled},
    {CMD_CASCADE, command_cascade, kStateEnabled},
    {CMD_TILE_0, command_tile_0, kStateEnabled},
    {CMD_TILE_1, command_tile_1, kStateEnabled},
    {CMD_ARRANGE, command_arrange, kStateEnabled},
    {CMD_CLOSE_2, command_close, kStateEnabled},
    {CMD_NEXT_WINDOW, command_next_window, kStateEnabled},
    {CMD_OPTIONS, command_options, kStateEnabled},
    {CMD_FONT, command_font, kStateEnabled},
    {CMD_COLOURS, command_colours, kStateEnabled},
    {CMD_HELP, command_help, kStateEnabled},
    {CMD_ABOUT, command_about, kStateEnabled},
    {CMD_COMPILE, command_compile, kStateEnabled},
    {CMD_BUILD, command_build, kStateEnabled},
    {CMD_MAKE, command_make, kStateEnabled},
    {CMD_BUILD_SETTINGS, command_build_settings, kStateEnabled},
    {CMD_CLOSE_PROJECT, command_close_project, kStateEnabled},
    {CMD_CANCEL_BUILD, command_cancel_build, 0},
    {CMD_NEXT_MESSAGE, command_next_message, 0},
    {CMD_PREV_MESSAGE, command_previous_message, 0},
    {CMD_PROJECT_FILES, command_project_files, kStateEnabled},
    {CMD_OPEN_PROJECT, command_open_project, kStateEnabled},
    {CMD_OPEN_PROJECT_FILE, command_open_project_file, kStateEnabled},
    {CMD_NEW_PROJECT, command_new_project, kStateEnabled},
    {CMD_CUSTOMISE_SYMBOLS, command_customise_symbols, kStateEnabled},
    {CMD_KEYBOARD, command_keyboard, kStateEnabled},
    {CMD_PATHS, command_paths, kStateEnabled},
    {CMD_FILE_TYPES, command_file_types, kStateEnabled},
    {CMD_KEY_OVERVIEW, command_key_overview, kStateEnabled},
};

// Null for an unknown number. The pointer stays good for the whole run, as the table never grows
// or moves.
Command* find(int number) {
  for (Command& c : g_commands)
    if (c.number == number) return &c;
  return nullptr;
}

// Every menu that carries workbench commands: the workbench menu and the applications' menus.
template <typename F>
void for_each_menu(F f) {
  if (frame().workbenchMenu) f(frame().workbenchMenu);
  // close_document_window makes the workbench menu current when no document is shown; the
  // comparison keeps it from being visited twice.
  if (frame().currentMenu && frame().currentMenu != frame().workbenchMenu) f(frame().currentMenu);
  const AppList& apps = applications();
  for (int i = 0; i < apps.loaded; ++i) {
    HMENU m = static_cast<HMENU>(apps.records[i].menu);
    // The current menu had its turn above.
    if (m && m != frame().currentMenu) f(m);
  }
}

}  // namespace

void enable_command(int command, bool enabled) {
  // Numbers below 1000 are not looked up: their menu items and buttons are still set, but no state
  // is kept for them.
  Command* c = command >= 1000 ? find(command) : nullptr;
  if (c && !c->run) enabled = false;
  for_each_menu([&](HMENU m) {
    EnableMenuItem(m, UINT(command), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  });
  // Only the enabled bit changes. With the bits given at the top, disabling an enabled and checked
  // command takes 0xC000 to 0x4000, so the check mark survives.
  if (c) c->state = enabled ? (c->state | kStateEnabled) : (c->state & ~kStateEnabled);
  set_button_enabled(command, enabled);
}

// Reaches only the menus that are loaded when it is called.
void grey_unbuilt_commands() {
  for (const Command& c : g_commands)
    if (!c.run) enable_command(c.number, false);
}

bool command_known(int command) { return find(command) != nullptr; }

// Asks only whether there is a procedure; a command greyed by enable_command still counts as
// available.
bool command_available(int command) {
  Command* c = find(command);
  return c && c->run;
}

// Unlike enabling, checking does not depend on the command having a procedure.
void check_command(int command, bool checked) {
  for_each_menu([&](HMENU m) {
    CheckMenuItem(m, UINT(command), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
  });
  if (Command* c = command >= 1000 ? find(command) : nullptr)
    c->state = checked ? (c->state | kStateChecked) : (c->state & ~kStateChecked);
  set_button_checked(command, checked);
}

std::vector<int> workbench_commands() {
  std::vector<int> out;
  for (const Command& c : g_commands) out.push_back(c.number);
  return out;
}

// 0 stands both for an unknown number and for a command neither enabled nor checked; command_known
// tells them apart.
uint16_t command_state(int command) {
  Command* c = find(command);
  return c ? c->state : 0;
}

// True means that the number belongs to the table, not that something ran. The state word is not
// consulted, so a greyed command runs if its number gets here.
bool run_command(int command) {
  Command* c = find(command);
  if (!c) return false;
  if (c->run) {
    // Lives exactly as long as the call, and is destroyed even if the procedure throws.
    CommandScope running;
    c->run();
  }
  return true;
}

}  // namespace wb
