// Win32: the console shows the UTF-8 messages as such.
#include <windows.h>

#include "tools/vlstruct/console.h"

namespace vlstruct {
void PrepareConsole() { SetConsoleOutputCP(CP_UTF8); }
}  // namespace vlstruct
