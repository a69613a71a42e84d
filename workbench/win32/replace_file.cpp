// Win32 side of replace_file.h.
#include <windows.h>

#include "workbench/replace_file.h"

namespace wb {

bool file_exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

bool replace_file(const char* fresh, const char* target) {
  // Without MOVEFILE_COPY_ALLOWED a move to another volume fails, so fresh must be on the same
  // volume as target.
  return MoveFileExA(fresh, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace wb
