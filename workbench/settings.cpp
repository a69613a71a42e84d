// The workbench's settings (settings.h) on top of the profile format.
#include "workbench/settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "workbench/keys.h"
#include "workbench/profile.h"

namespace wb {

namespace {
// Translates between typed settings values and the text kept for them in an ini-style file. Reads
// and writes of section workbench work out the file path anew on each call, through settings_file.
// Build settings go instead to the file named in this string while it is not empty, so
// set_project_file must run before read_build_setting or write_build_setting can reach a project.
// The window and font functions touch no file: their callers pass in the stored text and take back
// the text to store.
std::string g_project;

void copy_cut(char* dst, size_t cap, const char* src, size_t n) {
  // One byte stays reserved for the terminator: with cap 32, at most 31 characters are copied and
  // the rest is cut without notice. cap must be at least 1.
  if (n > cap - 1) n = cap - 1;
  std::memcpy(dst, src, n);
  dst[n] = 0;
}
}  // namespace

std::string settings_file() {
  const char* env = std::getenv("VELMARIN_INI");
  if (env && *env) return env;
  std::string folder = user_settings_folder();
  if (folder.empty()) return key_text(kIniFile);
  char last = folder.back();
  if (last != '\\' && last != '/') folder += '/';
  return folder + key_text(kIniFile);
}

int truth_of(const char* text, int def) {
  if (!text) return def;
  if (std::strcmp(text, key_text(kWordNo)) == 0) return 0;
  if (std::strcmp(text, key_text(kWordYes)) == 0) return 1;
  return def;
}

const char* truth_text(int value) { return key_text(value == 1 ? kWordYes : kWordNo); }

std::string read_text(int key, const char* def, size_t size) {
  // Even a size of 0 gets one byte, so that buf.data() points to real storage.
  std::vector<char> buf(size ? size : 1);
  size_t n = file_get_string(settings_file().c_str(), key_text(kSecWorkbench), key_text(key), def,
                             buf.data(), buf.size());
  return std::string(buf.data(), n);
}

bool write_text(int key, const char* value) {
  return file_write_string(settings_file().c_str(), key_text(kSecWorkbench), key_text(key), value);
}

int read_truth(int key, int def) {
  // A missing key must give the default, so it cannot be read with a default word.
  char buf[16];
  // The byte \x01 matches neither truth word, so a missing key falls through truth_of to def, as
  // any unknown word does.
  file_get_string(settings_file().c_str(), key_text(kSecWorkbench), key_text(key), "\x01", buf,
                  sizeof buf);
  return truth_of(buf, def);
}

bool write_truth(int key, int value) { return write_text(key, truth_text(value)); }

int read_number(int key, int def) {
  return file_get_int(settings_file().c_str(), key_text(kSecWorkbench), key_text(key), def);
}

bool write_number(int key, int value) {
  char buf[16];
  // The longest int, -2147483648, takes 11 characters and the terminator, so 16 bytes are enough.
  std::snprintf(buf, sizeof buf, "%d", value);
  return write_text(key, buf);
}

bool is_build_setting(int key) {
  return key == kKeyCompile || key == kKeyMake || key == kKeyBuild || key == kKeyWorkdir ||
         key == kKeyFilter;
}

void set_project_file(const char* path) { g_project = path ? path : ""; }

std::string read_build_setting(int key) {
  if (!is_build_setting(key)) return "";
  if (g_project.empty()) return read_text(key);
  char buf[256];
  // kKeyProject serves as the section name here. A key absent from the project file gives "", with
  // no fallback to the settings file.
  size_t n = file_get_string(g_project.c_str(), key_text(kKeyProject), key_text(key), "", buf,
                             sizeof buf);
  return std::string(buf, n);
}

bool write_build_setting(int key, const char* value) {
  if (!is_build_setting(key)) return false;
  if (g_project.empty()) return write_text(key, value);
  return file_write_string(g_project.c_str(), key_text(kKeyProject), key_text(key), value);
}

void parse_window(const char* value, FrameRect& r) {
  int* fields[4] = {&r.x, &r.y, &r.width, &r.height};
  const char* s = value ? value : "";
  for (int i = 0; i < 4; ++i) {
    while (*s == ' ') ++s;
    // "120 40" sets x and y, then returns here with width and height as the caller had them.
    if (!*s) return;
    const char* end = std::strchr(s, ' ');
    std::string token(s, end ? size_t(end - s) : std::strlen(s));
    *fields[i] = profile_atoi(token.c_str());
    if (!end) return;
    s = end;
  }
}

std::string format_window(const FrameRect& r) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d %d %d %d", r.x, r.y, r.width, r.height);
  return buf;
}

bool parse_font(const char* value, FontSpec& f) {
  // The reset comes first, so a false return can leave f partly filled: "Arial,x" sets no field,
  // while an unknown style leaves face and style set.
  f = FontSpec{};
  if (!value) return false;
  const char* c1 = std::strchr(value, ',');
  if (!c1) return false;
  const char* c2 = std::strchr(c1 + 1, ',');
  if (!c2) return false;
  copy_cut(f.face, sizeof f.face, value, size_t(c1 - value));
  copy_cut(f.style, sizeof f.style, c1 + 1, size_t(c2 - c1 - 1));
  static const struct {
    int id;
    uint16_t weight;
    uint8_t italic;
  } styles[] = {{kStyleStandard, 400, 0}, {kStyleKursiv, 400, 1}, {kStyleFett, 800, 0},
                {kStyleFettKursiv, 800, 1}};
  bool known = false;
  for (const auto& s : styles)
    if (std::strcmp(f.style, key_text(s.id)) == 0) {
      f.weight = s.weight;
      f.italic = s.italic;
      known = true;
    }
  // The font dialog offers 4 to 70 points; a size beyond them (by hand in the file) would make
  // every document unreadable, so it counts as invalid like size 0.
  int size = profile_atoi(c2 + 1);
  // The range is checked before the narrowing below; otherwise 65546 would become 10 and pass for
  // a valid size.
  if (!known || size < kFontSizeMin || size > kFontSizeMax) return false;
  f.size = uint16_t(size);
  return true;
}

FontSpec font_or_default(const char* value) {
  FontSpec f;
  // The second parse resets f again, so no part of the rejected value survives in the default.
  if (!parse_font(value, f)) parse_font(key_text(kDefaultFont), f);
  return f;
}

std::string format_font(const FontSpec& f) {
  char buf[96];
  // Face and style hold at most 31 characters each; with two commas, five digits and the
  // terminator that makes 70 of the 96 bytes.
  std::snprintf(buf, sizeof buf, "%s,%s,%d", f.face, f.style, int(f.size));
  return buf;
}

}  // namespace wb
