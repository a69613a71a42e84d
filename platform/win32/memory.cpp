// Win32 address space and free-memory figures.
#include <windows.h>


#include "platform/platform.h"

namespace plat {

size_t space_granule() { return 65536; }

void* space_reserve(size_t bytes) { return VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS); }

bool space_commit(void* p, size_t bytes) {
  return VirtualAlloc(p, bytes, MEM_COMMIT, PAGE_READWRITE) == p;
}

void space_give_back(void* p, size_t bytes) { VirtualFree(p, bytes, MEM_DECOMMIT); }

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
