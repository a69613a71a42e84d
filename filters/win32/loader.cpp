// The Windows build's filter loading (loader.h): LoadLibrary, and CHECKLINE found by name and
// by ordinal 2 (the name without regard to case).
#include <windows.h>

#include "filters/loader.h"
#include "platform/win32/exports.h"

namespace filters {

LoadResult load_filter(const char* file_name, LoadedFilter* out) {
  HMODULE lib = LoadLibraryA(file_name);
  if (!lib) return LoadResult::not_loadable;
  FARPROC byName = plat::FindExportIgnoringCase(lib, "CheckLine");
  FARPROC byOrdinal = GetProcAddress(lib, MAKEINTRESOURCEA(2));
  if (!byName || byName != byOrdinal) {
    FreeLibrary(lib);
    return LoadResult::no_entry;
  }
  out->library = lib;
  out->check = reinterpret_cast<CheckLineFn>(reinterpret_cast<void*>(byName));
  return LoadResult::ok;
}

void free_filter(LoadedFilter* filter) {
  if (filter->library) FreeLibrary(static_cast<HMODULE>(filter->library));
  *filter = LoadedFilter();
}

}  // namespace filters
