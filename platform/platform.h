// The few operating-system services the portable core needs: zero-filled memory, files,
// temporary names and the free-memory figures. One implementation for the host (host/) and
// one for Win32 (win32/); both route every call through the fault seam (fault.h) first.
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

// Figures for the low-memory test: free physical memory, and the lowest of the windowing
// system's free-resource figures in percent (100 where the platform has no such limit).
PLATFORM_API uint64_t free_memory_bytes();
PLATFORM_API int free_resources_percent();

// Files: binary, unbuffered, addressed by offset.
using File = intptr_t;
constexpr File kNoFile = -1;
PLATFORM_API File file_create(const char* path);            // create or truncate, open read-write
PLATFORM_API File file_open(const char* path, bool write);  // existing file, read-only or read-write
PLATFORM_API bool file_seek(File f, uint64_t offset);
PLATFORM_API int64_t file_read(File f, void* buf, size_t n);       // bytes read (short at end of file), -1 on error
PLATFORM_API bool file_write(File f, const void* buf, size_t n);   // all bytes or false
PLATFORM_API void file_close(File f);
PLATFORM_API bool file_delete(const char* path);
// Creates an empty file with a unique name in the temporary folder and writes its path into
// out (capacity cap). False when no name could be made or the file not be created.
PLATFORM_API bool temp_file_name(const char* prefix, char* out, size_t cap);

}  // namespace plat
