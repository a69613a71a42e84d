// Host side of replace_file.h: POSIX rename replaces the target in one step.
#include "workbench/replace_file.h"

#include <cstdio>
#include <sys/stat.h>

namespace wb {

bool file_exists(const char* path) {
  struct stat st;
  return stat(path, &st) == 0;
}

bool replace_file(const char* fresh, const char* target) { return std::rename(fresh, target) == 0; }

}  // namespace wb
