// Host build: the module is part of the program, so its directory is the program's; texts and
// the menu come from the tables built from the resource sources.
#include <unistd.h>

#include <climits>
#include <cstring>

#include "langc/module.h"
#include "langc/texts.h"
#include "platform/platform.h"

namespace langc {

std::string ModuleDirectory() {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::string();
  std::string p(path, static_cast<size_t>(n));
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

int LoadModuleText(int number, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  const char* text = TextOfNumber(number);
  size_t n = text ? std::strlen(text) : 0;
  if (n > static_cast<size_t>(size - 1)) n = static_cast<size_t>(size - 1);
  std::memcpy(buffer, text ? text : "", n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

intptr_t LoadInsertMenu() { return reinterpret_cast<intptr_t>(&InsertMenu(1)); }

intptr_t MakeSharedBlock(const void* bytes, size_t size) {
  void* p = plat::mem_alloc(size);
  if (p) std::memcpy(p, bytes, size);
  return reinterpret_cast<intptr_t>(p);
}


}  // namespace langc
