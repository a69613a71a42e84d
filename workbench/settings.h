// The workbench's settings: where the settings file lives, its own keys (by string id, section
// workbench), truth values, numbers, the frame position, the document font, and the five build
// settings that an open project takes over.
#pragma once

#include <cstdint>
#include <string>

namespace wb {

// The settings file: VELMARIN_INI when set, else velmarin.ini in the per-user settings folder
// (Windows: %APPDATA%\Velmarin). The installer and the starter use the same function.
std::string settings_file();
// The per-user folder without the file name, created if missing (settings_path_*.cpp).
std::string user_settings_folder();

// Truth values: exactly "yes" gives 1, exactly "no" 0, anything else the default.
int truth_of(const char* text, int def);
const char* truth_text(int value);  // "yes" for 1, "no" for every other value

// Section workbench of the settings file, keys by their string id (keys.def).
std::string read_text(int key, const char* def = "", size_t size = 256);
bool write_text(int key, const char* value);
int read_truth(int key, int def);
bool write_truth(int key, int value);
int read_number(int key, int def);
bool write_number(int key, int value);

// The five build settings (compile, make, build, workdir, filter): section project of the open
// project file while one is open, else section workbench of the settings file.
bool is_build_setting(int key);
void set_project_file(const char* path);  // null or "": no project open
std::string read_build_setting(int key);
bool write_build_setting(int key, const char* value);

// The frame rectangle: up to four numbers separated by blanks; a missing one keeps its value.
struct FrameRect {
  int x, y, width, height;
};
void parse_window(const char* value, FrameRect& r);
std::string format_window(const FrameRect& r);

// The document font: face, style (strings 2042 to 2045) and size in points.
struct FontSpec {
  char face[32];
  char style[32];
  uint16_t weight;  // 400 or 800
  uint8_t italic;
  uint16_t size;
};
constexpr int kFontSizeMin = 4, kFontSizeMax = 70;  // points, as the font dialog offers them
// False when the value lacks a comma, names an unknown style or has a size outside 4 ... 70.
bool parse_font(const char* value, FontSpec& f);
// parse_font of the value, or of the default string 2041 when the value is not valid.
FontSpec font_or_default(const char* value);
std::string format_font(const FontSpec& f);

}  // namespace wb
