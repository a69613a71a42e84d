// The list of loaded applications (apps.h). Allocation goes through the platform seam.
#include "workbench/apps.h"

#include <cstring>

#include "platform/platform.h"

namespace wb {

namespace {
AppList g_apps;
}

AppList& applications() { return g_apps; }

bool allocate_applications(uint16_t count) {
  // The old list goes first, so a count of 0 or a failed allocation leaves an empty list, not the
  // previous one.
  free_applications();
  if (count == 0) return true;
  void* p = plat::mem_alloc(sizeof(AppRecord) * count);
  if (!p) return false;
  g_apps.records = static_cast<AppRecord*>(p);
  g_apps.count = count;
  return true;
}

void free_applications() {
  if (g_apps.records) plat::mem_free(g_apps.records);
  g_apps = AppList{};
}

int find_application(const char* section) {
  if (!section) return -1;
  // The scan ends at loaded, not count: the zero-filled records behind it would otherwise match an
  // empty section name.
  for (uint16_t i = 0; i < g_apps.loaded; ++i)
    if (std::strncmp(g_apps.records[i].shared.section, section,
                     sizeof g_apps.records[i].shared.section) == 0)
      return i;
  return -1;
}

}  // namespace wb
