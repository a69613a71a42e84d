// Key assignment: key numbers, the key maps of the workbench and its applications, the names
// of keys, the command lists with their keys and the changes the keyboard assignment dialog
// makes to its working copies. No window system here: the Win32 side feeds it key codes,
// resources and texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "iface/appinterface.h"

namespace wb {

// A key number: base key (below 146) + 146 x the modifier bits, shift 1, alt 2, control 4.
constexpr int kBaseKeys = 146;
constexpr int kKeyCount = kKeyMapSize;  // 146 x 16, of which three modifier bits use half
static_assert(kKeyCount == kBaseKeys * 16);
constexpr int kShiftBit = 1, kAltBit = 2, kControlBit = 4;
constexpr int kVkShift = 16, kVkControl = 17, kVkAlt = 18;

constexpr int key_number(int base, bool shift, bool alt, bool control) {
  return base + kBaseKeys * ((shift ? kShiftBit : 0) | (alt ? kAltBit : 0) | (control ? kControlBit : 0));
}
constexpr int base_of(int key) { return key % kBaseKeys; }
constexpr int modifiers_of(int key) { return key / kBaseKeys; }

// The base code of a virtual-key code: the code itself below 146; the punctuation keys of the
// main block (codes from 0xBA on, where a German keyboard has Ü, +, #, Ö, ß, ´, Ä, <) take
// the unused codes 0x3A to 0x40 and 0x88 to 0x8D; -1 for every other code.
int base_code(int virtualKey);

// One key map: the command bound to every key number, 0 for none.
using KeyMap = uint16_t[kKeyCount];

// The key-name resource: entries of a 16-bit base code and a 41-character name, ended by an
// entry with code 0.
constexpr size_t kKeyNameEntry = 43;
struct KeyName {
  int code;
  std::string name;
};
// The entries of a resource of size bytes; a name without its terminator within its field is
// cut there, and the list ends at code 0 or at the end of the bytes.
std::vector<KeyName> parse_key_names(const uint8_t* bytes, size_t size);

// The modifier texts (shift, alt, control), each cut to 14 characters.
struct ModifierTexts {
  std::string shift, alt, control;
};
// The name of a key number: the modifier texts of its set bits, in the order shift, alt,
// control, then the base key's name; "" when the base key has no name.
std::string key_name(const std::vector<KeyName>& names, const ModifierTexts& mods, int key);

// The key numbers bound to command in map, in increasing order, at most limit of them.
std::vector<int> keys_of(const uint16_t* map, uint16_t command, size_t limit = 5);
// The highest key number bound to command, or -1: the key a menu item shows.
int shown_key(const uint16_t* map, uint16_t command);

// An owner of commands in the dialog and in the files: the workbench (section "") or one
// application, with its key map and its command-name table (number and name).
struct CommandName {
  uint16_t command;
  std::string name;
};
struct KeyOwner {
  std::string section;      // the application's section name; "" for the workbench
  std::string displayName;  // shown in the owner box
  uint16_t* map;            // its key map (kKeyCount entries)
  std::vector<CommandName> commands;
};

// The command-name table an application answers to 1058 (74-byte entries ended by number 0),
// read as far as count entries go; the names are cut at their terminator.
std::vector<CommandName> parse_command_names(const CommandNameEntry* table, size_t maxEntries);

// The dialog's changes on the working copies of all maps; owners[0] is the workbench.
class KeyAssignment {
 public:
  explicit KeyAssignment(std::vector<KeyOwner>& owners) : owners_(owners) {}
  // The owner and command that key has now: the workbench first, then the applications in
  // order; {-1, 0} when none.
  struct Holder {
    int owner;
    uint16_t command;
  };
  Holder holder(int key) const;
  // Gives command of owner the key: a command with five keys loses its fifth; the key leaves
  // the command that had it; a workbench command gets it in every map, an application
  // command in its own map and in each other application's map for the command of exactly
  // the same name.
  void assign(int owner, uint16_t command, int key);
  // Removes key from every owner.
  void remove(int key);

 private:
  bool is_workbench_command(int key) const;
  std::vector<KeyOwner>& owners_;
};

// Copies every binding of the workbench map into an application map.
void merge_workbench_keys(const uint16_t* workbench, uint16_t* app);

}  // namespace wb
