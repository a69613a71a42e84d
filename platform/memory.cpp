// Zero-filled memory for the portable core, from the C runtime on both systems.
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

}  // namespace plat
