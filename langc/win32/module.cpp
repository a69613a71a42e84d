// Win32: the module's texts and menu are resources of langc.dll, the keyword files lie beside it,
// and shareable blocks are global memory.
#include <windows.h>

#include <cstring>

#include "langc/ids.h"
#include "langc/module.h"
#include "langc/win32/instance.h"
#include "iface/services.h"

namespace langc {

HINSTANCE g_instance = nullptr;

std::string ModuleDirectory() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(g_instance, path, sizeof path);
  if (n == 0 || n >= sizeof path) return std::string();
  std::string p(path, n);
  size_t slash = p.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

int LoadModuleText(int number, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  return LoadStringA(g_instance, static_cast<UINT>(number), buffer, size);
}

intptr_t LoadInsertMenu() {
  return reinterpret_cast<intptr_t>(LoadMenuA(g_instance, MAKEINTRESOURCEA(LANGC_MENU_INSERT)));
}

intptr_t MakeSharedBlock(const void* bytes, size_t size) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, size);
  if (!h) return 0;
  void* p = GlobalLock(h);
  if (!p) {
    GlobalFree(h);
    return 0;
  }
  std::memcpy(p, bytes, size);
  GlobalUnlock(h);
  return reinterpret_cast<intptr_t>(h);
}


}  // namespace langc
