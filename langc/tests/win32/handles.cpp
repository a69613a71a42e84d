// Win32: shareable blocks are global memory, menus are menu handles.
#include <windows.h>

#include "langc/tests/handles.h"

namespace langc_test {
namespace {

// Only the first entry of the bar is read, by position; if it opens no popup, the count stays 0
// and the picture has a title but no items.
MenuPicture picture(HMENU bar) {
  MenuPicture m;
  char title[64] = {};
  GetMenuStringA(bar, 0, title, sizeof title, MF_BYPOSITION);
  m.title = title;
  HMENU popup = GetSubMenu(bar, 0);
  for (int i = 0, n = popup ? GetMenuItemCount(popup) : 0; i < n; ++i) {
    if (GetMenuState(popup, UINT(i), MF_BYPOSITION) & MF_SEPARATOR) {
      m.items.push_back({0, "", true});
      continue;
    }
    char text[64] = {};
    GetMenuStringA(popup, UINT(i), text, sizeof text, MF_BYPOSITION);
    m.items.push_back({uint16_t(GetMenuItemID(popup, i)), text, false});
  }
  return m;
}

}  // namespace

std::string SharedBlockBytes(void* handle, size_t size) {
  HGLOBAL block = static_cast<HGLOBAL>(handle);
  // GlobalSize may report more than was asked for at allocation, so only a smaller block is
  // refused and just size bytes are copied.
  if (!block || GlobalSize(block) < size) return "";
  const char* p = static_cast<const char*>(GlobalLock(block));
  std::string bytes = p ? std::string(p, size) : "";
  GlobalUnlock(block);
  return bytes;
}

void FreeSharedBlock(void* handle) { GlobalFree(static_cast<HGLOBAL>(handle)); }

// Consumes the handle: the menu is destroyed even when the bar doesn't hold exactly one entry,
// which gives an empty picture.
MenuPicture ReadInsertMenu(void* handle) {
  HMENU bar = static_cast<HMENU>(handle);
  MenuPicture m;
  if (GetMenuItemCount(bar) == 1) m = picture(bar);
  DestroyMenu(bar);
  return m;
}

MenuPicture ModuleMenu(int number) {
  HMENU menu = LoadMenuA(GetModuleHandleA("langc.dll"), MAKEINTRESOURCEA(number));
  MenuPicture m = menu ? picture(menu) : MenuPicture{};
  // A loaded menu attached to no window must be destroyed explicitly; its popup goes with it.
  if (menu) DestroyMenu(menu);
  return m;
}

}  // namespace langc_test
