// Host: shareable blocks are plain blocks of the platform, menus the module's tables.
#include <cstring>

#include "langc/tests/handles.h"
#include "langc/texts.h"
#include "platform/platform.h"

namespace langc_test {
namespace {

// An item whose text pointer is null stands for a separator. Its text becomes an empty string,
// because a std::string may not be built from null.
MenuPicture picture(const langc::Menu& menu) {
  MenuPicture m;
  m.title = menu.title;
  for (size_t i = 0; i < menu.count; ++i) {
    const langc::MenuItem& item = menu.items[i];
    m.items.push_back({item.command, item.text ? item.text : "", item.text == nullptr});
  }
  return m;
}

}  // namespace

std::string SharedBlockBytes(void* handle, size_t size) {
  // Copies exactly size bytes, zeros included, so the block must be at least that long.
  return handle ? std::string(static_cast<const char*>(handle), size) : "";
}

void FreeSharedBlock(void* handle) { plat::mem_free(handle); }

// The handle is a pointer to a langc::Menu and is only read here; null gives a picture without
// title or items.
MenuPicture ReadInsertMenu(void* handle) {
  return handle ? picture(*static_cast<const langc::Menu*>(handle)) : MenuPicture{};
}

MenuPicture ModuleMenu(int number) { return picture(langc::InsertMenu(number)); }

}  // namespace langc_test
