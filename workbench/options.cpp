// The preferences of the workbench's dialogs (options.h) on the settings file.
#include "workbench/options.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

#include "workbench/keys.h"
#include "workbench/profile.h"
#include "workbench/settings.h"

namespace wb {

namespace {

// Moves the dialogs' preferences between plain values and the settings file. Single settings go
// through their own keys, and the interval and the margins take their default when the number is
// out of range, on reading as on writing. The two lists are handled as a whole: each writer
// filters its entries into key and value lines, and replace_section then swaps the complete
// section with one load and one save. Nothing is kept in memory between calls.
int number_within(int key, int min, int max, int def) {
  std::string v = read_text(key);
  int n = 0;
  if (!parse_field_number(v.c_str(), n) || n < min || n > max) return def;
  return n;
}

bool same_name(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // The sizes are equal here, so b[i] is in range. The casts matter because tolower is undefined
  // for the negative values a signed char may give.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Replaces a whole section of the settings file with key=value lines in order.
void replace_section(int section, const std::vector<std::pair<std::string, std::string>>& lines) {
  std::string file = settings_file();
  Profile p;
  // Stops when the file exists but cannot be read; saving the empty profile would wipe all the
  // other sections.
  if (!profile_load(file.c_str(), p)) return;
  const char* name = key_text(section);
  // A null key removes the section with its old keys, so entries no longer in the list do not
  // survive beside the new ones.
  profile_write_string(p, name, nullptr, nullptr);
  if (lines.empty()) {
    // The section stays, empty, so that a reader sees the list was emptied on purpose.
    p.sections.push_back(ProfileSection{name, {}});
  }
  // New keys go to the end of the section, which keeps the order of lines; a key repeated in other
  // case overwrites the earlier value.
  for (const auto& [key, value] : lines) profile_write_string(p, name, key.c_str(), value.c_str());
  profile_save(file.c_str(), p);
}

}  // namespace

bool parse_field_number(const char* text, int& value) {
  if (!text) return false;
  const char* s = text;
  while (*s == ' ' || *s == '\t') ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  if (!std::isdigit(static_cast<unsigned char>(*s))) return false;
  long long n = 0;
  while (std::isdigit(static_cast<unsigned char>(*s))) {
    n = n * 10 + (*s++ - '0');
    // Checked after each digit, so n stays within about ten times INT_MAX and long long cannot
    // overflow, however many digits are typed.
    if (n > INT_MAX) return false;
  }
  while (*s == ' ' || *s == '\t') ++s;
  if (*s) return false;
  value = int(negative ? -n : n);
  return true;
}

WorkbenchOptions read_workbench_options() {
  WorkbenchOptions o;
  o.openModule = read_truth(kKeyOpenModule, 0) == 1;
  o.maxVelmarin = read_truth(kKeyMaxVelmarin, 0) == 1;
  o.maxApp = read_truth(kKeyMaxApp, 1) == 1;
  o.backup = read_truth(kKeyBackup, 1) == 1;
  o.intervalBackup = read_truth(kKeyIntervalBackup, 1) == 1;
  o.intervalTime = number_within(kKeyIntervalTime, kIntervalMin, kIntervalMax, kIntervalDefault);
  o.user = read_text(kKeyUser).substr(0, kUserMax);
  return o;
}

void write_workbench_options(const WorkbenchOptions& o) {
  write_truth(kKeyOpenModule, o.openModule);
  write_truth(kKeyMaxVelmarin, o.maxVelmarin);
  write_truth(kKeyMaxApp, o.maxApp);
  write_truth(kKeyBackup, o.backup);
  write_truth(kKeyIntervalBackup, o.intervalBackup);
  // An interval out of range is stored as the default, not the nearest bound: 0 and 40000 both
  // become 10.
  int t = o.intervalTime < kIntervalMin || o.intervalTime > kIntervalMax ? kIntervalDefault
                                                                         : o.intervalTime;
  write_number(kKeyIntervalTime, t);
  write_text(kKeyUser, o.user.substr(0, kUserMax).c_str());
}

PrinterMargins read_printer_margins() {
  return {number_within(kKeyLeftDistance, kMarginMin, kMarginMax, 0),
          number_within(kKeyTopDistance, kMarginMin, kMarginMax, 0)};
}

void write_printer_margins(const PrinterMargins& m) {
  // Follows the reader's rule: 120 becomes 0, not 100.
  auto within = [](int v) { return v < kMarginMin || v > kMarginMax ? 0 : v; };
  write_number(kKeyLeftDistance, within(m.left));
  write_number(kKeyTopDistance, within(m.top));
}

bool valid_extension(const char* extension) {
  if (!extension) return false;
  size_t n = std::strlen(extension);
  if (n < 1 || n > 3) return false;
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(extension[i]);
    // The first test also catches control characters; c is unsigned so that letters above 127 are
    // not taken for them.
    if (c <= ' ' || std::strchr(".,;=[]*?\\/:\"<>|", c)) return false;
  }
  return true;
}

void write_file_types(const std::vector<FileType>& types, const AppList& apps) {
  std::vector<std::pair<std::string, std::string>> lines;
  for (const FileType& t : types) {
    // The bound on kindIndex must be tested before the next line uses it as an index.
    if (!valid_extension(t.extension) || t.kindIndex >= apps.kinds.size()) continue;
    const DocKind& k = apps.kinds[t.kindIndex];
    if (k.application >= apps.loaded || k.kind > 9 || !apps.records) continue;
    char value[64];
    // The field order is the one parse_file_type expects: section, kind, backup, autosave, as in
    // "TEXT,2,BAK,ASV".
    std::snprintf(value, sizeof value, "%s,%d,%s,%s", apps.records[k.application].shared.section,
                  int(k.kind), t.backup, t.autoSave);
    lines.emplace_back(t.extension, value);
  }
  replace_section(kSecExtension, lines);
}

bool valid_path_name(const char* name) {
  if (!name || !*name || std::strlen(name) > kPathNameMax) return false;
  // A leading blank is refused as well, because the profile keeps keys without surrounding blanks
  // and the name would come back changed.
  if (name[0] == '[' || name[0] == ';' || name[0] == ' ') return false;
  return !std::strchr(name, '=');
}

void write_named_paths(const std::vector<NamedPath>& paths) {
  std::vector<std::pair<std::string, std::string>> lines;
  for (const NamedPath& e : paths)
    if (valid_path_name(e.name.c_str()) && !e.directory.empty())
      lines.emplace_back(e.name, e.directory.substr(0, kPathDirectoryMax));
  replace_section(kSecPath, lines);
}

size_t put_named_path(std::vector<NamedPath>& paths, const NamedPath& entry) {
  for (size_t i = 0; i < paths.size(); ++i)
    if (same_name(paths[i].name, entry.name)) {
      // Keeps the position in the list but takes over the new spelling of the name along with the
      // directory.
      paths[i] = entry;
      return i;
    }
  paths.push_back(entry);
  return paths.size() - 1;
}

}  // namespace wb
