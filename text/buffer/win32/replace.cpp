// Win32: MoveFileEx replaces an existing target; the data is on the disk before it returns.
#include <windows.h>

#include "text/buffer/replace.h"

namespace textbuf {

bool MoveOver(const char* from, const char* to) {
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace textbuf
