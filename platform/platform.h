// The few operating-system services the portable core needs: zero-filled memory and the
// free-memory figures; files are in files.h. One implementation for the host (host/) and one
// for Win32 (win32/); both route every call through the fault seam (fault.h) first.
#pragma once

#include "platform/api.h"

#include <cstddef>
#include <cstdint>

namespace plat {

// Memory: zero-filled blocks whose address stays fixed while they are held.
PLATFORM_API void* mem_alloc(size_t bytes);
// Grows or shrinks a block from mem_alloc; the part beyond oldBytes is zero-filled. On failure
// the old block stays valid and null is returned.
PLATFORM_API void* mem_realloc(void* p, size_t oldBytes, size_t newBytes);
PLATFORM_API void mem_free(void* p);

// Address space for memory handed out in large pieces: a range reserved without memory behind
// it, parts of it committed (zero-filled; the system may map all of their pages at once rather
// than one at a time on first touch) and parts given back to the system (they read as zero when
// committed again). Offsets and sizes are multiples of space_granule(). None of these is a
// fault point: callers count their own.
PLATFORM_API size_t space_granule();
PLATFORM_API void* space_reserve(size_t bytes);  // null when the system refuses
PLATFORM_API bool space_commit(void* p, size_t bytes);
PLATFORM_API void space_give_back(void* p, size_t bytes);

// Figures for the low-memory test: free physical memory, and the lowest of the windowing
// system's free-resource figures in percent (100 where the platform has no such limit).
PLATFORM_API uint64_t free_memory_bytes();
PLATFORM_API int free_resources_percent();

}  // namespace plat
