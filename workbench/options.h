// The preferences the workbench's dialogs change: the general options of the workbench page,
// the printing margins, the file types of section extension and the named directories of
// section path. Each is read with its limits (a value out of them takes its default, so that a
// settings file changed by hand still starts), checked as the dialogs check a field, and
// written back.
#pragma once

#include <string>
#include <vector>

#include "workbench/apps.h"
#include "workbench/lists.h"

namespace wb {

// The workbench page.
constexpr int kIntervalMin = 1, kIntervalMax = 32000, kIntervalDefault = 10;
constexpr size_t kUserMax = 40;
struct WorkbenchOptions {
  bool openModule = false;
  bool maxVelmarin = false;
  bool maxApp = true;
  bool backup = true;
  bool intervalBackup = true;
  int intervalTime = kIntervalDefault;
  std::string user;
};
WorkbenchOptions read_workbench_options();
void write_workbench_options(const WorkbenchOptions& o);

// The printing margins LeftDistance and TopDistance.
constexpr int kMarginMin = 0, kMarginMax = 100;
struct PrinterMargins {
  int left = 0;
  int top = 0;
};
PrinterMargins read_printer_margins();
void write_printer_margins(const PrinterMargins& m);

// A whole number typed into a field: optional blanks and sign, digits, blanks; false for
// anything else (also for an empty field) and for a number beyond the int range.
bool parse_field_number(const char* text, int& value);

// An extension a file type may have: one to three characters, none of them a blank, dot,
// comma, semicolon, equals sign, bracket, wildcard or path separator.
bool valid_extension(const char* extension);
// Replaces section extension with the table; a type whose kind belongs to no loaded
// application is left out (it would not open anything).
void write_file_types(const std::vector<FileType>& types, const AppList& apps);

// A name a directory may be stored under: not empty, at most 100 characters, no equals sign,
// not beginning with a bracket or semicolon (the settings file would read it otherwise).
bool valid_path_name(const char* name);
// Replaces section path with the list (an empty list leaves the section empty).
constexpr size_t kPathNameMax = 100, kPathDirectoryMax = 260;
void write_named_paths(const std::vector<NamedPath>& paths);
// Adds an entry or replaces the one of the same name (compared without regard to case);
// answers its index.
size_t put_named_path(std::vector<NamedPath>& paths, const NamedPath& entry);

}  // namespace wb
