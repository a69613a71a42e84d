// The Windows build's filter loading (loader.h): LoadLibrary, and CHECKLINE found by name and
// by ordinal 2.
#include <windows.h>

#include <cctype>

#include "filters/loader.h"

namespace filters {

namespace {

bool same_ignoring_case(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
      return false;
  return *a == *b;
}

// The export named name without regard to case: GetProcAddress compares exactly, so the
// library's export directory is searched.
FARPROC find_export(HMODULE lib, const char* name) {
  if (FARPROC exact = GetProcAddress(lib, name)) return exact;
  auto* base = reinterpret_cast<const BYTE*>(lib);
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  if (dos->e_magic != IMAGE_DOS_SIGNATURE) return nullptr;
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  if (nt->Signature != IMAGE_NT_SIGNATURE) return nullptr;
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  if (!dir.VirtualAddress || !dir.Size) return nullptr;
  auto* exp = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
  auto* names = reinterpret_cast<const DWORD*>(base + exp->AddressOfNames);
  for (DWORD i = 0; i < exp->NumberOfNames; ++i) {
    const char* n = reinterpret_cast<const char*>(base + names[i]);
    if (same_ignoring_case(n, name)) return GetProcAddress(lib, n);
  }
  return nullptr;
}

}  // namespace

LoadResult load_filter(const char* file_name, LoadedFilter* out) {
  HMODULE lib = LoadLibraryA(file_name);
  if (!lib) return LoadResult::not_loadable;
  FARPROC byName = find_export(lib, "CheckLine");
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
