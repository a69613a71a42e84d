// The file dialogs' filter table (filters.h).
#include "workbench/filters.h"

#include "platform/files.h"

namespace wb {

// Builds the table behind the file dialogs and the zero-separated string made from it, and picks
// the starting entry and folder. Entries follow the order of the kinds list, so a position in the
// table is also the position of its text and patterns in the filter string.
std::vector<FilterEntry> build_filters(const KindList& kinds, const std::vector<FileType>& types,
                                       int application) {
  std::vector<FilterEntry> out;
  for (size_t k = 0; k < kinds.size(); ++k) {
    const DocKind& kind = kinds[k];
    if (application >= 0 && kind.application != application) continue;
    std::string patterns;
    for (const FileType& t : types) {
      // kindIndex counts positions in the whole kinds list, so k must keep counting over the kinds
      // skipped above.
      if (t.kindIndex != k) continue;
      if (!patterns.empty()) patterns += ';';
      patterns += std::string("*.") + t.extension;
    }
    if (patterns.empty()) patterns = "*.*";
    out.push_back({kind.name + " (" + patterns + ")", patterns, kind.application, kind.kind,
                   kind.flags});
  }
  return out;
}

size_t first_filter(const std::vector<FilterEntry>& filters) {
  for (size_t i = 0; i < filters.size(); ++i)
    if (filters[i].patterns != "*.*") return i;
  // Also the result for an empty table, where 0 is no valid index.
  return 0;
}

std::string start_folder(const std::string& activeFile, const std::string& lastDirectory,
                         const std::string& documents) {
  if (std::string folder = plat::folder_of(activeFile); !activeFile.empty() && !folder.empty())
    return folder;
  return lastDirectory.empty() ? documents : lastDirectory;
}

std::string filter_string(const std::vector<FilterEntry>& filters) {
  std::string s;
  for (const FilterEntry& f : filters) {
    s += f.text;
    s += '\0';
    s += f.patterns;
    s += '\0';
  }
  // The text holds zeros inside, so its length must come from size(), not strlen.
  s += '\0';
  return s;
}

}  // namespace wb
