// Backup and automatic-save names (filenames.h).
#include "workbench/filenames.h"

#include <cstdio>
#include <cstring>

namespace wb {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool same_text(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// The extension to use, or fallback when the type has none (an empty one would leave a bare
// period, which the file system drops: the name would then be the file itself).
std::string or_fallback(const char* ext, const char* fallback) {
  return ext && *ext ? std::string(ext) : std::string(fallback);
}

}  // namespace

bool same_file_name(const char* a, const char* b) { return a && b && same_text(a, b); }

// The colon counts as a separator, so in C:a.c the name starts at 2.
size_t name_start(const std::string& path) {
  size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? 0 : cut + 1;
}

const FileType* find_file_type(const std::vector<FileType>& types, const std::string& ext) {
  for (const FileType& t : types)
    if (same_text(ext, t.extension)) return &t;
  return nullptr;
}

// A period in a folder's name does not count: C:\a.b\readme has no extension. A name ending in a
// period gives an empty one as well.
std::string file_extension(const std::string& file) {
  size_t period = file.rfind('.');
  return period == std::string::npos || period < name_start(file) ? "" : file.substr(period + 1);
}

int application_for_file(const std::string& file, const std::vector<FileType>& types,
                         const KindList& kinds, int structogram, int text) {
  if (text < 0) return structogram;
  const FileType* t = find_file_type(types, file_extension(file));
  // An unlisted extension goes to text, a listed one to structogram unless its kind belongs to
  // text. The range check guards the kinds lookup; an index beyond it also leads to structogram,
  // or to text when structogram is negative.
  if (!t || (t->kindIndex < kinds.size() && kinds[t->kindIndex].application == text)) return text;
  return structogram >= 0 ? structogram : text;
}

// The extension is appended, not exchanged, so prog.c and prog.h do not share a backup: by default
// they get prog.c.BAK and prog.h.BAK.
std::string backup_name(const std::string& file, const std::vector<FileType>& types) {
  const FileType* t = find_file_type(types, file_extension(file));
  return file + "." + or_fallback(t ? t->backup : nullptr, "BAK");
}

bool is_autosave_file(const std::string& file) { return same_text(file_extension(file), "IVS"); }

std::string autosave_name(const DocumentRecord& d, uint16_t newNumber, const std::string& folder,
                          const std::vector<FileType>& types) {
  // A name already stored in the record wins over the other rules. strnlen bounds the read should
  // the field have no closing zero.
  if (d.autoSaveName[0]) return std::string(d.autoSaveName, strnlen(d.autoSaveName, sizeof d.autoSaveName));
  if (!d.hasFile) {
    char name[32];
    // Number 7 with folder C:\tmp gives C:\tmp\_new0007.ivs; an empty folder leaves the bare name.
    std::snprintf(name, sizeof name, "_new%04d.ivs", int(newNumber));
    std::string n = folder;
    if (!n.empty() && n.back() != '\\' && n.back() != '/') n += '\\';
    return n + name;
  }
  std::string file(d.fileName, strnlen(d.fileName, sizeof d.fileName));
  const FileType* t = find_file_type(types, file_extension(file));
  return file + "." + or_fallback(t ? t->autoSave : nullptr, "ivs");
}

}  // namespace wb
