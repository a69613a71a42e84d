// Projects: a project file (extension ".VLP", in the settings file's format) names the
// project, holds its build settings (section project) and its file list (section files: keys
// 0, 1, ... each "path section", the section naming the application that opens the file).
// Known projects are listed by name in section projects of the settings file with their kind
// word (local or global); their files lie in the folder of their kind. This is the portable
// part: reading, checking and writing those files; the workbench's commands sit on it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace wb {

// The longest project name, and the longest value of a files entry that is read.
constexpr size_t kProjectNameLimit = 8;
constexpr size_t kProjectEntryLimit = 279;
// A project file beyond this size is not one the workbench wrote: it is refused as damaged
// rather than read into memory.
constexpr long long kProjectFileLimit = 1 << 20;

// One file of the open project: its path and the index of the application that opens it. A
// file of an application that is not loaded now has application -1 and keeps its section
// name: it is not offered, but written back, so that the project keeps it for a later run.
struct ProjectEntry {
  std::string path;
  int application;
  std::string section;  // only for application -1
};

// The file list of the open project: in the order added, each path once (compared exactly).
class ProjectFiles {
 public:
  // False (nothing changes) for an empty path or one that is in the list already.
  bool add(const std::string& path, int application, const std::string& section = "");
  void remove(size_t index);
  void clear() { entries_.clear(); }
  const std::vector<ProjectEntry>& entries() const { return entries_; }

 private:
  std::vector<ProjectEntry> entries_;
};

// A project name becomes a file name: 1 to 8 letters (also those of code page 1252 above
// 127), digits, '_' or '-', and not the name of a device (CON, NUL, COM1, ...).
bool valid_project_name(const std::string& name);

// The path of a project's file: the folder of its kind, a backslash unless the folder ends
// with one, the name and ".VLP". "" when the folder is empty.
std::string project_path_of(const std::string& folder, const std::string& name);

enum class ProjectError {
  None,
  Missing,     // no file of that name
  Unreadable,  // it exists but cannot be read
  Damaged,     // too big, binary, or without its project name in section Velmarin
};

// Reads a project file's list of files. applicationOf gives the index of the loaded
// application with a section name, or -1: the entries of applications that are not loaded
// are kept with application -1. An entry is split at its last blank, since the path may hold
// blanks and a section name holds none; entries are read up to the first key that is missing
// or empty. On an error files is empty.
ProjectError read_project(const char* path,
                          const std::function<int(const std::string& section)>& applicationOf,
                          ProjectFiles& files);

// Creates a new project file that names the project (section Velmarin, key project), in place
// of any file of that name. False when it cannot be written.
bool create_project_file(const char* path, const std::string& name);

// Replaces section files of the project file with the list (keys from 0, "path section"), in
// one write beside the old file: on failure the old file stays as it was. sectionOf gives a
// loaded application's section name.
bool write_project_files(const char* path, const ProjectFiles& files,
                         const std::function<std::string(int application)>& sectionOf);

// The known projects of the settings: section projects, name = kind word. A value equal to
// localWord means local, anything else global.
struct KnownProject {
  std::string name;
  bool local;
};
std::vector<KnownProject> known_projects(const char* settingsFile, const std::string& localWord);

}  // namespace wb
