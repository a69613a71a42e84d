// The workbench's start-up lists (lists.h).
#include "workbench/lists.h"

#include <cstdio>
#include <cstring>

#include "workbench/apps.h"
#include "workbench/keys.h"
#include "workbench/options.h"
#include "workbench/profile.h"
#include "workbench/settings.h"

namespace wb {

namespace {

// Folds only the letters A to Z, whatever the locale; other bytes, umlauts and separators
// included, must match exactly.
bool same_path(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Copies at most cap - 1 bytes and always ends dst with a zero, so cap must be at least 1. src
// needs no terminator at n, which lets callers pass a piece of a longer string; "html" into four
// bytes becomes "htm".
void copy_cut(char* dst, size_t cap, const char* src, size_t n) {
  if (n > cap - 1) n = cap - 1;
  std::memcpy(dst, src, n);
  dst[n] = 0;
}

std::string modul_key(int n) { return key_text(kKeyModul) + std::to_string(n); }

}  // namespace

// Keys that are empty or name no loaded application add nothing, so the list can be shorter than
// kRecentMax; the others keep their order.
RecentList read_recent() {
  RecentList list;
  std::string file = settings_file();
  Profile p;
  profile_load(file.c_str(), p);
  for (int i = 0; i < kRecentMax; ++i) {
    char v[300];
    profile_get_string(p, key_text(kSecWorkbench), modul_key(i).c_str(), "", v, sizeof v);
    // The path may hold blanks itself (C:\Program Files\...): the section is what follows the
    // last blank that is followed by the section of a loaded application.
    std::string value = v;
    // Tries the blanks from right to left. For "C:\My Files\a.c TEXT" the first try is "TEXT"; if
    // that is a loaded section, everything before the blank is the path. The test blank > 0 rules
    // out an empty path and keeps blank - 1 from wrapping round.
    for (size_t blank = value.rfind(' '); blank != std::string::npos && blank > 0;
         blank = value.rfind(' ', blank - 1)) {
      int app = find_application(value.c_str() + blank + 1);
      if (app < 0) continue;
      list.push_back({value.substr(0, blank), uint16_t(app)});
      break;
    }
  }
  return list;
}

void write_recent(const RecentList& list) {
  std::string file = settings_file();
  Profile p;
  // Without the loaded profile nothing is saved, as the save writes back the whole profile and not
  // just these keys.
  if (!profile_load(file.c_str(), p)) return;
  const AppList& apps = applications();
  for (int i = 0; i < kRecentMax; ++i) {
    std::string v;
    // Places beyond the list, and entries whose application isn't loaded, are written as empty
    // values, which clears what the key held before.
    if (i < int(list.size()) && list[i].application < apps.loaded) {
      const char* s = apps.records[list[i].application].shared.section;
      // strnlen bounds the read in case the section name fills its field without a terminator.
      v = list[i].path + " " + std::string(s, strnlen(s, sizeof apps.records->shared.section));
    }
    profile_write_string(p, key_text(kSecWorkbench), modul_key(i).c_str(), v.c_str());
  }
  profile_save(file.c_str(), p);
}

// Puts path at the front, and returns false only for a null or empty one. A path already listed
// moves up with its stored spelling but takes the new application: adding c:\a.c to a list holding
// C:\A.C keeps C:\A.C.
bool add_recent(RecentList& list, const char* path, uint16_t application) {
  if (!path || !*path) return false;
  for (size_t i = 0; i < list.size(); ++i)
    if (same_path(list[i].path, path)) {
      // Copied first, because the erase below removes the original.
      RecentEntry e = list[i];
      e.application = application;
      list.erase(list.begin() + long(i));
      list.insert(list.begin(), e);
      return true;
    }
  list.insert(list.begin(), RecentEntry{path, application});
  if (list.size() > size_t(kRecentMax)) list.resize(kRecentMax);
  return true;
}

// The ampersand makes the number the item's access key in the menu.
std::string recent_menu_text(int n, const std::string& path) {
  return " &" + std::to_string(n) + "   " + path;
}

void append_kinds(KindList& kinds, uint16_t application, const KindBlock* block) {
  if (!block) return;
  // Appends the block back to front: entries a, b, c arrive as c, b, a. The order matters because
  // kindIndex in a file type is a position in this list. A count of 0 starts at -1 and adds
  // nothing.
  for (int i = int(block->count) - 1; i >= 0; --i) {
    const KindEntry& e = block->entries[i];
    kinds.push_back({application, e.kind, std::string(e.name, strnlen(e.name, sizeof e.name)),
                     e.flags});
  }
}

// A result of 0 means either the first entry or no match, so callers can't tell an unknown kind
// from the first one.
int kind_index(const KindList& kinds, int application, int kind) {
  for (size_t i = 0; i < kinds.size(); ++i)
    if (kinds[i].application == application && kinds[i].kind == kind) return int(i);
  return 0;
}

// Splits "section,digit,backup,autosave"; "TEXT,1,bak,ivs" gives kind 1, backup bak and automatic
// save ivs. When a comma is missing it returns false with out cleared. An unknown section doesn't
// fail: its negative application matches no kind, so kindIndex becomes 0.
bool parse_file_type(const char* extension, const char* value, const KindList& kinds,
                     FileType& out) {
  out = FileType{};
  const char* c1 = std::strchr(value, ',');
  // At least three characters from the comma on make c1 + 3 a valid position, at worst the
  // terminator.
  if (!c1 || std::strlen(c1) < 3) return false;
  const char* c2 = std::strchr(c1 + 3, ',');
  if (!c2) return false;
  std::string section(value, size_t(c1 - value));
  int app = find_application(section.c_str());
  int kind = c1[1] - '0';
  copy_cut(out.extension, sizeof out.extension, extension, std::strlen(extension));
  copy_cut(out.backup, sizeof out.backup, c1 + 3, size_t(c2 - (c1 + 3)));
  copy_cut(out.autoSave, sizeof out.autoSave, c2 + 1, std::strlen(c2 + 1));
  out.kindIndex = uint16_t(kind_index(kinds, app, kind));
  return true;
}

std::vector<FileType> read_file_types(const KindList& kinds) {
  std::vector<FileType> types;
  std::string file = settings_file();
  Profile p;
  profile_load(file.c_str(), p);
  const char* section = key_text(kSecExtension);
  std::vector<char> keys(8192);
  // A null key asks for the names of all keys in the section, laid one after another, each ended
  // by a zero.
  size_t n = profile_get_string(p, section, nullptr, "", keys.data(), keys.size());
  for (size_t at = 0; at < n && keys[at];) {
    const char* key = &keys[at];
    char value[300];
    profile_get_string(p, section, key, "", value, sizeof value);
    // A line changed by hand that cannot be read (no commas, an extension the dialogs would
    // refuse, also one longer than three characters) is left out alone; the types after it
    // still count. Backup and auto-save extensions that are empty or hold characters a file
    // name extension cannot (a backslash would put the backup into another folder) take the
    // defaults a new type gets.
    FileType t;
    // Checks key and not t.extension, since the copy may have been cut to a length that would
    // pass.
    if (parse_file_type(key, value, kinds, t) && valid_extension(key)) {
      // Four bytes: three letters and the terminator.
      if (!valid_extension(t.backup)) std::memcpy(t.backup, "bak", 4);
      if (!valid_extension(t.autoSave)) std::memcpy(t.autoSave, "ivs", 4);
      types.push_back(t);
    }
    at += std::strlen(key) + 1;
  }
  return types;
}

std::vector<NamedPath> read_named_paths() {
  std::vector<NamedPath> paths;
  std::string file = settings_file();
  Profile p;
  profile_load(file.c_str(), p);
  const char* section = key_text(kSecPath);
  std::vector<char> keys(8192);
  size_t n = profile_get_string(p, section, nullptr, "", keys.data(), keys.size());
  // Walks the key names as read_file_types does; the step stands in the loop header so that the
  // continue below still moves on to the next name.
  for (size_t at = 0; at < n && keys[at]; at += std::strlen(&keys[at]) + 1) {
    // One more than a directory may have, so that a longer one is seen and not cut.
    char dir[kPathDirectoryMax + 2];
    profile_get_string(p, section, &keys[at], "", dir, sizeof dir);
    // An entry changed by hand that the dialog would refuse (a name it cannot keep, no
    // directory, a longer one) is left out; cut, it would name another folder.
    if (!valid_path_name(&keys[at]) || !dir[0] || std::strlen(dir) > kPathDirectoryMax) continue;
    paths.push_back({&keys[at], dir});
  }
  return paths;
}

// Gives the colour as 0x00BBGGRR, the layout of a Win32 COLORREF: number 4, red, is 0x000000FF and
// number 6, blue, is 0x00FF0000. Numbers outside 0 to 15 take the nearest end.
uint32_t palette_rgb(int number) {
  static const uint8_t rgb[16][3] = {
      {0, 0, 0},       {128, 128, 128}, {192, 192, 192}, {255, 255, 255},
      {255, 0, 0},     {0, 255, 0},     {0, 0, 255},     {255, 255, 0},
      {255, 0, 255},   {0, 255, 255},   {128, 0, 0},     {0, 128, 0},
      {0, 0, 128},     {128, 128, 0},   {128, 0, 128},   {0, 128, 128}};
  if (number < 0) number = 0;
  if (number > 15) number = 15;
  return uint32_t(rgb[number][0]) | uint32_t(rgb[number][1]) << 8 | uint32_t(rgb[number][2]) << 16;
}

namespace {
// Foreground and background palette numbers, so {0, 3} is black on white. Row i belongs to
// table[i] and to the i-th name in kColourKeys, so the orders must stay in step.
const uint8_t kColourDefaults[kColourCount][2] = {{0, 3}, {6, 3}, {0, 7},  {4, 3}, {1, 3},
                                                  {11, 3}, {3, 10}, {3, 6}, {0, 5}, {7, 6}};
}  // namespace

// Sets only the numbers and the colours derived from them; index, key and name stay as they were,
// so a table filled by read_colours can still be written afterwards.
void default_colours(ColourEntry (&table)[kColourCount]) {
  for (int i = 0; i < kColourCount; ++i) {
    ColourEntry& e = table[i];
    e.foregroundNumber = kColourDefaults[i][0];
    e.backgroundNumber = kColourDefaults[i][1];
    e.foreground = palette_rgb(e.foregroundNumber);
    e.background = palette_rgb(e.backgroundNumber);
  }
}

// Cuts the key list and the names at each '|' in parallel, one piece per entry. Null names leave
// every name empty.
void read_colours(ColourEntry (&table)[kColourCount], const char* names) {
  const auto& defaults = kColourDefaults;
  std::string file = settings_file();
  Profile p;
  profile_load(file.c_str(), p);
  const char* keys = key_text(kColourKeys);
  const char* name = names ? names : "";
  for (int i = 0; i < kColourCount; ++i) {
    ColourEntry& e = table[i];
    std::memset(&e, 0, sizeof e);
    e.index = uint16_t(i);
    const char* bar = std::strchr(keys, '|');
    copy_cut(e.key, sizeof e.key, keys, bar ? size_t(bar - keys) : std::strlen(keys));
    // After the last piece the pointer rests on the terminator, so any further entries get empty
    // keys instead of reading past the end.
    keys = bar ? bar + 1 : keys + std::strlen(keys);
    const char* nbar = std::strchr(name, '|');
    copy_cut(e.name, sizeof e.name, name, nbar ? size_t(nbar - name) : std::strlen(name));
    name = nbar ? nbar + 1 : name + std::strlen(name);
    int fg = defaults[i][0], bg = defaults[i][1];
    char v[64];
    profile_get_string(p, key_text(kSecWorkbench), e.key, "", v, sizeof v);
    // A value without a comma keeps both defaults. Otherwise each number is brought into 0 to 15
    // on its own, so a background of 20 becomes 15.
    if (const char* comma = std::strchr(v, ',')) {
      fg = profile_atoi(v);
      bg = profile_atoi(comma + 1);
      fg = fg < 0 ? 0 : fg > 15 ? 15 : fg;
      bg = bg < 0 ? 0 : bg > 15 ? 15 : bg;
    }
    e.foregroundNumber = uint16_t(fg);
    e.backgroundNumber = uint16_t(bg);
    e.foreground = palette_rgb(fg);
    e.background = palette_rgb(bg);
  }
}

// Takes the settings keys from the entries themselves, so the table must have been through
// read_colours. Only the palette numbers are stored; the colours are derived again on reading.
void write_colours(const ColourEntry (&table)[kColourCount]) {
  std::string file = settings_file();
  Profile p;
  if (!profile_load(file.c_str(), p)) return;
  for (const ColourEntry& e : table) {
    // Two palette numbers need at most six bytes, as in "15,15" with its terminator.
    char v[16];
    std::snprintf(v, sizeof v, "%d,%d", int(e.foregroundNumber), int(e.backgroundNumber));
    profile_write_string(p, key_text(kSecWorkbench), e.key, v);
  }
  profile_save(file.c_str(), p);
}

}  // namespace wb
