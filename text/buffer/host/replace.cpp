// Host: a rename replaces the target in one step.
#include <cstdio>

#include "text/buffer/replace.h"

namespace textbuf {

bool MoveOver(const char* from, const char* to) { return std::rename(from, to) == 0; }

}  // namespace textbuf
