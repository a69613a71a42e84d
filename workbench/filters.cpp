// The file dialogs' filter table (filters.h).
#include "workbench/filters.h"

namespace wb {

std::vector<FilterEntry> build_filters(const KindList& kinds, const std::vector<FileType>& types,
                                       int application) {
  std::vector<FilterEntry> out;
  for (size_t k = 0; k < kinds.size(); ++k) {
    const DocKind& kind = kinds[k];
    if (application >= 0 && kind.application != application) continue;
    std::string patterns;
    for (const FileType& t : types) {
      if (t.kindIndex != k) continue;
      if (!patterns.empty()) patterns += ';';
      patterns += std::string("*.") + t.extension;
    }
    if (!patterns.empty())
      out.push_back({kind.name + "(" + patterns + ")", patterns, kind.application, kind.kind,
                     kind.flags});
    out.push_back({kind.name + "(*.*)", "*.*", kind.application, kind.kind, kind.flags});
  }
  return out;
}

std::string filter_string(const std::vector<FilterEntry>& filters) {
  std::string s;
  for (const FilterEntry& f : filters) {
    s += f.text;
    s += '\0';
    s += f.patterns;
    s += '\0';
  }
  s += '\0';
  return s;
}

}  // namespace wb
