// Safe writing of a document's file (saving.h) on the platform's file seam, with its fresh
// names beside the target.
#include "workbench/saving.h"

#include "platform/files.h"

namespace wb {

SaveFailure write_safely(const std::string& target, const std::string& backup,
                         const std::function<bool(const char* path)>& write) {
  using namespace plat;
  const char* t = target.c_str();
  const char* b = backup.c_str();
  if (file_read_only(t)) return SaveFailure::ReadOnly;
  bool keep = !backup.empty() && file_exists(t);
  if (keep && file_read_only(b)) return SaveFailure::Backup;
  std::string fresh;
  if (!reserve_file_beside(t, fresh)) return SaveFailure::Folder;
  const char* f = fresh.c_str();
  if (!write(f)) {
    file_delete(f);
    return SaveFailure::Write;
  }
  if (!keep) {
    // Where a backup is wanted, a target that is there after all (the system could not tell)
    // is not replaced: it would go without becoming the backup.
    if (backup.empty() ? file_replace(f, t) : file_rename(f, t)) return SaveFailure::None;
    file_delete(f);
    return SaveFailure::Replace;
  }
  // The old target becomes the backup; an earlier backup waits aside until the fresh file is
  // in place, so that a failure can put everything back.
  std::string aside;
  if (file_exists(b)) {
    if (!reserve_file_beside(b, aside)) {
      file_delete(f);
      return SaveFailure::Backup;
    }
    if (!file_replace(b, aside.c_str())) {
      file_delete(aside.c_str());
      file_delete(f);
      return SaveFailure::Backup;
    }
  }
  auto put_back_aside = [&] { return aside.empty() || file_rename(aside.c_str(), b); };
  if (!file_rename(t, b)) {
    put_back_aside();
    file_delete(f);
    return SaveFailure::Backup;
  }
  if (!file_rename(f, t)) {
    // The fresh file goes only once the old target is back: something must hold the document.
    if (file_rename(b, t) && put_back_aside()) file_delete(f);
    return SaveFailure::Replace;
  }
  if (!aside.empty()) file_delete(aside.c_str());
  return SaveFailure::None;
}

}  // namespace wb
