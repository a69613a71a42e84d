// The workbench's lists read from the settings: the recently used files, the document kinds of
// the applications, the file types of section extension, the named directories, the colours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "iface/appinterface.h"

namespace wb {

// Recently used files, most recent first, at most 10 (modul0 ... modul9: path, blank, section).
struct RecentEntry {
  std::string path;
  uint16_t application;
};
constexpr int kRecentMax = 10;
using RecentList = std::vector<RecentEntry>;
// Entries whose application is not loaded are skipped; later entries move up. A path may hold
// blanks.
RecentList read_recent();
void write_recent(const RecentList& list);
// Moves an existing path (compared without regard to case) to the top or puts a new one
// first. True when the list changed. (Only documents with a file are added: never the build
// window, whatever its name.)
bool add_recent(RecentList& list, const char* path, uint16_t application);
// The menu text of entry n: " &%d   %s".
std::string recent_menu_text(int n, const std::string& path);

// Document kinds, in application order and within an application from the block's last entry
// to its first.
struct DocKind {
  uint16_t application;
  uint16_t kind;
  std::string name;
  uint16_t flags;
};
using KindList = std::vector<DocKind>;
void append_kinds(KindList& kinds, uint16_t application, const KindBlock* block);
// The index of (application, kind), or 0 when there is none.
int kind_index(const KindList& kinds, int application, int kind);

// File types of section extension.
struct FileType {
  char extension[4];
  char backup[4];
  char autoSave[4];
  uint16_t kindIndex;
};
// Parses one value "section,kind,backup,autosave"; false when it lacks either comma.
bool parse_file_type(const char* extension, const char* value, const KindList& kinds,
                     FileType& out);
// The whole section; a line that does not parse, or names an extension no dialog would accept,
// is left out.
std::vector<FileType> read_file_types(const KindList& kinds);

// The named directories of section path (name up to 100 characters = directory), in the
// section's order.
struct NamedPath {
  std::string name;
  std::string directory;
};
std::vector<NamedPath> read_named_paths();

// The colour table: palette, defaults and the colour keys of section workbench.
uint32_t palette_rgb(int number);  // 0x00BBGGRR as the window system's COLORREF
// Defaults, then the stored values ("fg,bg", each limited to 0 ... 15). names is message text
// 2081 of the language library: ten display names separated by '|'.
void read_colours(ColourEntry (&table)[kColourCount], const char* names);
// Puts the default colours into the table (names and keys stay).
void default_colours(ColourEntry (&table)[kColourCount]);
void write_colours(const ColourEntry (&table)[kColourCount]);

}  // namespace wb
