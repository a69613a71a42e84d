// The key assignment in the running workbench: the workbench's key map and the maps of the
// applications, read at start-up from the user's assignment file (or the standard file), the
// message loop's translation, the key names in the menus, and commands 1053 and 1055.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "workbench/keymap.h"

namespace wb {

// Start-up step 24: reads the user's file (VELMARIN.KAS beside the settings file); without
// one, or when it is damaged (with its message), the standard file beside the program.
void load_key_assignment();
// Message loop step 2: true when the message was a key bound to a command (or a key-up the
// translation keeps), so that it must not be dispatched.
bool translate_key(const MSG& msg);
// The message window or the yes/no dialog opened: alt is no longer alone.
void forget_key_modifiers();
// Puts each command's key name after a tab into the menu items: the workbench map into the
// workbench menu, each application's map into its menu.
void label_menus();

// The files: the user's beside the settings file, the standard one beside the program.
std::string user_key_file();
std::string standard_key_file_path();
uint16_t* workbench_key_map();
// The owners of commands with their maps: the workbench first, then every loaded
// application (their command-name tables asked for with 1058).
std::vector<KeyOwner> key_owners(uint16_t* workbench, const std::vector<uint16_t*>& appMaps);
// The name of a key number from the language library's key names ("" without one).
std::string key_text_of(int key);
const std::vector<KeyName>& key_names();

// The numbers of the workbench's command table (commands.cpp).
std::vector<int> workbench_commands();

void command_keyboard();      // 1053 (keydlg.cpp)
void command_key_overview();  // 1055 (keydlg.cpp)

}  // namespace wb
