// Projects (project.h): the project file and the list of known projects.
#include "workbench/project.h"

#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "workbench/keys.h"
#include "workbench/profile.h"

namespace wb {

// Holds a project's file list in memory and converts it to and from the numbered entries of the
// project file. read_project fills a ProjectFiles through add, turning section names into
// application indexes; write_project_files turns the indexes back into names. An entry with a
// negative application carries its section name along, so it survives reading and writing
// unchanged. read_project accepts only a file that names its project, which create_project_file
// provides.
bool ProjectFiles::add(const std::string& path, int application, const std::string& section) {
  if (path.empty()) return false;
  for (const ProjectEntry& e : entries_)
    if (e.path == path) return false;
  entries_.push_back({path, application, application < 0 ? section : std::string()});
  return true;
}

// An index past the end is ignored. Later entries move down by one, so indexes held elsewhere must
// be adjusted.
void ProjectFiles::remove(size_t index) {
  if (index < entries_.size()) entries_.erase(entries_.begin() + long(index));
}

bool valid_project_name(const std::string& name) {
  if (name.empty() || name.size() > kProjectNameLimit) return false;
  for (char ch : name) {
    // Unsigned, since with a signed char the letters from 0xC0 up would compare as negative.
    unsigned char c = static_cast<unsigned char>(ch);
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-' || c >= 0xC0;
    if (!ok) return false;
  }
  std::string upper;
  for (char c : name) upper += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  for (const char* d : {"CON", "PRN", "AUX", "NUL"})
    if (upper == d) return false;
  // Covers COM1 to COM9 and LPT1 to LPT9; "COM10" has five characters and passes. Windows reserves
  // device names even with an extension, so ".VLP" would not help.
  bool port = upper.size() == 4 && (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0) &&
              upper[3] >= '1' && upper[3] <= '9';
  return !port;
}

std::string project_path_of(const std::string& folder, const std::string& name) {
  if (folder.empty()) return "";
  std::string p = folder;
  // Both "C:\P" and "C:\P\" with the name "ABC" give "C:\P\ABC.VLP".
  if (p.back() != '\\' && p.back() != '/') p += '\\';
  return p + name + ".VLP";
}

ProjectError read_project(const char* path,
                          const std::function<int(const std::string& section)>& applicationOf,
                          ProjectFiles& files) {
  // Cleared before the first check, and filled only after the last one, so every error leaves the
  // list empty.
  files.clear();
  if (!path || !*path || !plat::file_exists(path)) return ProjectError::Missing;
  // Read once, checked before it is parsed: only a file of bounded size and of text.
  std::string text;
  {
    plat::OwnedFile f(plat::file_open(path, false));
    if (!f || !plat::file_regular(path)) return ProjectError::Unreadable;
    int64_t size = plat::file_size(f.get());
    if (size < 0) return ProjectError::Unreadable;
    // Tested before the resize, so a huge file never costs more than 1 MiB of memory.
    if (size > kProjectFileLimit) return ProjectError::Damaged;
    text.resize(size_t(size));
    size_t at = 0;
    while (at < text.size()) {
      int64_t n = plat::file_read(f.get(), &text[at], text.size() - at);
      if (n < 0) return ProjectError::Unreadable;
      // The file ended earlier than its size said; the resize below then cuts off the unread rest.
      if (n == 0) break;
      at += size_t(n);
    }
    text.resize(at);
  }
  if (text.find('\0') != std::string::npos) return ProjectError::Damaged;
  Profile p = profile_parse(text);
  char name[64];
  if (profile_get_string(p, key_text(kAppTitle), key_text(kKeyProject), "", name, sizeof name) == 0)
    return ProjectError::Damaged;
  const char* section = key_text(kSecFiles);
  for (int i = 0;; ++i) {
    char key[16], value[kProjectEntryLimit + 1];
    std::snprintf(key, sizeof key, "%d", i);
    // The first gap ends the list: with keys 0, 1 and 3, entry 3 is not read. A malformed value is
    // merely skipped and the count goes on.
    if (profile_get_string(p, section, key, "", value, sizeof value) == 0) break;
    std::string v(value);
    // "C:\My Files\a.txt TEXT" splits into the path "C:\My Files\a.txt" and the section "TEXT".
    size_t blank = v.rfind(' ');
    if (blank == std::string::npos || blank == 0) continue;
    std::string section = v.substr(blank + 1);
    files.add(v.substr(0, blank), applicationOf ? applicationOf(section) : -1, section);
  }
  return ProjectError::None;
}

bool create_project_file(const char* path, const std::string& name) {
  // Starts from an empty profile, so nothing of an existing file's settings or list is carried
  // over.
  Profile p = profile_parse("");
  profile_write_string(p, key_text(kAppTitle), key_text(kKeyProject), name.c_str());
  return profile_save(path, p);
}

bool write_project_files(const char* path, const ProjectFiles& files,
                         const std::function<std::string(int application)>& sectionOf) {
  Profile p;
  if (!profile_load(path, p)) return false;
  const char* section = key_text(kSecFiles);
  // Only this section is dropped; the project's name and build settings stay in p and are saved
  // again.
  profile_write_string(p, section, nullptr, nullptr);
  // The section stays, also empty, so that the file says it has no files.
  p.sections.push_back(ProfileSection{section, {}});
  int i = 0;
  for (const ProjectEntry& e : files.entries()) {
    char key[16];
    // Numbering afresh from 0 closes the gaps left by removed files, at which read_project would
    // stop.
    std::snprintf(key, sizeof key, "%d", i++);
    std::string owner =
        e.application < 0 ? e.section : (sectionOf ? sectionOf(e.application) : std::string());
    std::string value = e.path + " " + owner;
    profile_write_string(p, section, key, value.c_str());
  }
  return profile_save(path, p);
}

std::vector<KnownProject> known_projects(const char* settingsFile, const std::string& localWord) {
  std::vector<KnownProject> out;
  Profile p;
  // The result can be ignored: a failed load leaves p empty, and the list of projects is then
  // empty too.
  profile_load(settingsFile, p);
  const char* section = key_text(kSecProjects);
  std::vector<char> keys(4096);
  size_t n = profile_get_string(p, section, nullptr, "", keys.data(), keys.size());
  for (size_t at = 0; at < n;) {
    std::string name(&keys[at]);
    // Steps over the name and its ending zero: for the keys "A" and "BC", at goes from 0 to 2 to
    // 5.
    at += name.size() + 1;
    if (name.empty()) continue;
    char value[64];
    profile_get_string(p, section, name.c_str(), "", value, sizeof value);
    out.push_back({name, localWord == value});
  }
  return out;
}

}  // namespace wb
