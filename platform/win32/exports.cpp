// The search of a library's export directory (exports.h).
#include "platform/win32/exports.h"

#include <cctype>

namespace plat {

namespace {

bool SameIgnoringCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
      return false;
  return *a == *b;
}

}  // namespace

FARPROC FindExportIgnoringCase(HMODULE library, const char* name) {
  if (!library || !name) return nullptr;
  if (FARPROC exact = GetProcAddress(library, name)) return exact;
  auto* base = reinterpret_cast<const BYTE*>(library);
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
    if (SameIgnoringCase(n, name)) return GetProcAddress(library, n);
  }
  return nullptr;
}

}  // namespace plat
