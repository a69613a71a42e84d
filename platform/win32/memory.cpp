// Win32 memory and free-memory figures.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "platform/fault.h"
#include "platform/platform.h"

namespace plat {

void* mem_alloc(size_t bytes) {
  if (fault_hit(FaultOp::Alloc)) return nullptr;
  return std::calloc(1, bytes ? bytes : 1);
}

void* mem_realloc(void* p, size_t oldBytes, size_t newBytes) {
  if (fault_hit(FaultOp::Alloc)) return nullptr;
  void* q = std::realloc(p, newBytes ? newBytes : 1);
  if (!q) return nullptr;
  if (newBytes > oldBytes) std::memset(static_cast<char*>(q) + oldBytes, 0, newBytes - oldBytes);
  return q;
}

void mem_free(void* p) { std::free(p); }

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
