// Host: terminals take UTF-8 as it is.
#include "tools/vlstruct/console.h"

namespace vlstruct {
void PrepareConsole() {}
}  // namespace vlstruct
