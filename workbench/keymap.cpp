// Key numbers, key names, command lists with keys and the dialog's changes to the maps.
#include "workbench/keymap.h"

#include <cstring>

namespace wb {

// Keeps key bindings as maps indexed by key number, where an entry is a command or 0 for a free
// key, and converts between these maps, names and lists. KeyAssignment changes the maps of all
// owners together: owner 0 is the workbench, and its bindings are repeated in every other map. The
// searches run over the whole map, so the order of key numbers decides which key comes first.
int base_code(int vk) {
  if (vk > 0 && vk < kBaseKeys) return vk;
  // These codes move into a gap that Windows leaves between the digits and the letters: 0xBD
  // becomes 3 + 0x3A = 0x3D.
  if (vk >= 0xBA && vk <= 0xC0) return vk - 0xBA + 0x3A;  // ; = , - . / `
  if (vk >= 0xDB && vk <= 0xDF) return vk - 0xDB + 0x88;  // [ \ ] ' and OEM 8
  if (vk == 0xE2) return 0x8D;                             // the key beside the left shift
  return -1;
}

std::vector<KeyName> parse_key_names(const uint8_t* bytes, size_t size) {
  std::vector<KeyName> out;
  // An incomplete entry at the end of the table is left out.
  for (size_t at = 0; bytes && at + kKeyNameEntry <= size; at += kKeyNameEntry) {
    int code = bytes[at] | bytes[at + 1] << 8;
    if (code == 0) break;
    const char* name = reinterpret_cast<const char*>(bytes + at + 2);
    out.push_back({code, std::string(name, strnlen(name, kKeyNameEntry - 2))});
  }
  return out;
}

std::string key_name(const std::vector<KeyName>& names, const ModifierTexts& mods, int key) {
  if (key < 0 || key >= kKeyCount) return "";
  const int base = base_of(key), bits = modifiers_of(key);
  for (const KeyName& n : names) {
    if (n.code != base) continue;
    std::string out;
    // Each modifier text adds at most fourteen characters.
    auto add = [&out](const std::string& t) { out += t.substr(0, 14); };
    if (bits & kShiftBit) add(mods.shift);
    if (bits & kAltBit) add(mods.alt);
    if (bits & kControlBit) add(mods.control);
    return out + n.name;
  }
  return "";
}

std::vector<int> keys_of(const uint16_t* map, uint16_t command, size_t limit) {
  std::vector<int> out;
  // Command 0 gives no keys, as it would match every free one.
  for (int k = 0; command && k < kKeyCount && out.size() < limit; ++k)
    if (map[k] == command) out.push_back(k);
  return out;
}

int shown_key(const uint16_t* map, uint16_t command) {
  // Searching downwards shows the highest key number when a command has several.
  for (int k = kKeyCount - 1; command && k >= 0; --k)
    if (map[k] == command) return k;
  return -1;
}

std::vector<CommandName> parse_command_names(const CommandNameEntry* table, size_t maxEntries) {
  std::vector<CommandName> out;
  for (size_t i = 0; table && i < maxEntries && table[i].command; ++i)
    out.push_back({table[i].command, std::string(table[i].name, strnlen(table[i].name, sizeof table[i].name))});
  return out;
}

KeyAssignment::Holder KeyAssignment::holder(int key) const {
  if (key < 0 || key >= kKeyCount) return {-1, 0};
  // The workbench comes first: its keys stand in every map, and a later owner would otherwise be
  // named as their holder.
  for (size_t i = 0; i < owners_.size(); ++i)
    if (uint16_t c = owners_[i].map[key]) return {int(i), c};
  return {-1, 0};
}

bool KeyAssignment::is_workbench_command(int key) const {
  // The key is not checked here; callers must pass one inside the map.
  return !owners_.empty() && owners_[0].map[key] != 0;
}

void KeyAssignment::remove(int key) {
  if (key < 0 || key >= kKeyCount) return;
  for (KeyOwner& o : owners_) o.map[key] = 0;
}

void KeyAssignment::assign(int owner, uint16_t command, int key) {
  if (owner < 0 || size_t(owner) >= owners_.size() || !command || key < 0 || key >= kKeyCount)
    return;
  KeyOwner& target = owners_[size_t(owner)];
  // Must come before the limit of five, or assigning a key again would cost the command another
  // one.
  if (target.map[key] == command) return;
  std::vector<int> held = keys_of(target.map, command, 5);
  // The highest of the five keys makes room: of 3, 9, 20, 31 and 40, key 40 is freed in all maps.
  if (held.size() == 5) remove(held[4]);
  // A workbench command's key lives in every map: it leaves them all.
  if (is_workbench_command(key)) remove(key);
  if (owner == 0) {
    for (KeyOwner& o : owners_) o.map[key] = command;
    return;
  }
  target.map[key] = command;
  std::string name;
  for (const CommandName& c : target.commands)
    if (c.command == command) name = c.name;
  // Without a name there is nothing to match, and an empty one would equal other unnamed commands.
  if (name.empty()) return;
  // The key also goes to the command of the same name in other applications; the workbench, at 0,
  // is left out.
  for (size_t i = 1; i < owners_.size(); ++i) {
    if (int(i) == owner) continue;
    for (const CommandName& c : owners_[i].commands)
      if (c.name == name) owners_[i].map[key] = c.command;
  }
}

void merge_workbench_keys(const uint16_t* workbench, uint16_t* app) {
  // Keys that are free in the workbench keep the application's own command.
  for (int k = 0; k < kKeyCount; ++k)
    if (workbench[k]) app[k] = workbench[k];
}

}  // namespace wb
