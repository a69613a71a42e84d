// Writing a document's file so that a failure loses nothing: the application writes a fresh
// file beside the target, and only a complete fresh file takes the target's place. With a
// backup name the old target becomes the backup, and an earlier backup is kept aside until the
// fresh file is in place. Whatever fails, the target and its backup are as they were and no
// file of the workbench's own is left behind.
#pragma once

#include <functional>
#include <string>

namespace wb {

enum class SaveFailure {
  None,
  ReadOnly,  // the target is write-protected
  Backup,    // the backup is write-protected, or the old target could not become the backup
  Folder,    // no file can be created in the target's folder
  Write,     // the application could not write the fresh file
  Replace,   // the fresh file could not take the target's place
};

// write(path) writes the document to path and answers whether it is complete. backup empty:
// no backup copy (also none when the target does not exist yet).
SaveFailure write_safely(const std::string& target, const std::string& backup,
                         const std::function<bool(const char* path)>& write);

}  // namespace wb
