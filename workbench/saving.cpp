// Safe writing of a document's file (saving.h) through the file seam.
#include "workbench/saving.h"

#include "workbench/files.h"

namespace wb {

SaveFailure write_safely(const std::string& target, const std::string& backup,
                         const std::function<bool(const char* path)>& write) {
  const char* t = target.c_str();
  const char* b = backup.c_str();
  if (file_read_only(t)) return SaveFailure::ReadOnly;
  bool keep = !backup.empty() && file_exists(t);
  if (keep && file_read_only(b)) return SaveFailure::Backup;
  std::string fresh;
  if (!reserve_file_beside(t, fresh)) return SaveFailure::Folder;
  const char* f = fresh.c_str();
  if (!write(f)) {
    delete_file(f);
    return SaveFailure::Write;
  }
  if (!keep) {
    if (replace_file(f, t)) return SaveFailure::None;
    delete_file(f);
    return SaveFailure::Replace;
  }
  // The old target becomes the backup; an earlier backup waits aside until the fresh file is
  // in place, so that a failure can put everything back.
  std::string aside;
  if (file_exists(b)) {
    if (!reserve_file_beside(b, aside)) {
      delete_file(f);
      return SaveFailure::Backup;
    }
    if (!replace_file(b, aside.c_str())) {
      delete_file(aside.c_str());
      delete_file(f);
      return SaveFailure::Backup;
    }
  }
  auto put_back_aside = [&] { return aside.empty() || rename_file(aside.c_str(), b); };
  if (!rename_file(t, b)) {
    put_back_aside();
    delete_file(f);
    return SaveFailure::Backup;
  }
  if (!rename_file(f, t)) {
    // The fresh file goes only once the old target is back: something must hold the document.
    if (rename_file(b, t) && put_back_aside()) delete_file(f);
    return SaveFailure::Replace;
  }
  if (!aside.empty()) delete_file(aside.c_str());
  return SaveFailure::None;
}

}  // namespace wb
