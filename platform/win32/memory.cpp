// Win32 free-memory figures.
#include <windows.h>


#include "platform/platform.h"

namespace plat {

uint64_t free_memory_bytes() {
  MEMORYSTATUSEX ms{};
  ms.dwLength = sizeof ms;
  if (!GlobalMemoryStatusEx(&ms)) return UINT64_MAX;
  return ms.ullAvailPhys;
}

// Current Windows has no shared resource heaps; what comes closest is the per-process quota of
// GDI and USER objects (10,000 each by default). The figure is the free share of the fuller one.
int free_resources_percent() {
  const DWORD quota = 10000;
  DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  DWORD user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  DWORD used = gdi > user ? gdi : user;
  if (used >= quota) return 0;
  return static_cast<int>(100 - used * 100 / quota);
}

}  // namespace plat
