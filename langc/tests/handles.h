// The module's handles read the same way in both builds: shareable blocks (global memory on
// Win32, plain blocks on the host) and menus (menu handles on Win32, the tables on the host).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace langc_test {

// The bytes of a shareable block (empty for none), and releasing it.
std::string SharedBlockBytes(void* handle, size_t size);
void FreeSharedBlock(void* handle);

struct MenuItem {
  uint16_t command;  // 0 for a separator
  std::string text;  // empty for a separator
  bool separator;
};
struct MenuPicture {
  std::string title;
  std::vector<MenuItem> items;
};

// The one popup of the menu handle that request 5 gives; the handle is released.
MenuPicture ReadInsertMenu(void* handle);
// Menu `number` as the module holds it (its resource on Win32, its table on the host).
MenuPicture ModuleMenu(int number);

}  // namespace langc_test
