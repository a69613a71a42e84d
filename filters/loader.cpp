// Offering a line to the loaded filters (loader.h); the loading itself is in win32/ and host/.
#include "filters/loader.h"

#include <cstring>
#include <string>

namespace filters {

int offer_line(const LoadedFilter* list, size_t count, const char* line, FilterResult* result) {
  std::string copy;
  for (size_t i = 0; i < count; ++i) {
    if (!list[i].check) continue;
    copy.assign(line);
    std::memset(result, 0, sizeof *result);
    if (list[i].check(copy.data(), result)) return static_cast<int>(i);
  }
  std::memset(result, 0, sizeof *result);
  return -1;
}

}  // namespace filters
