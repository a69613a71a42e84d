// What the language interface needs from the module's build: its directory, its texts and menu,
// and shareable memory blocks. The Windows build answers
// from langc.dll's resources and the Win32 services (win32/module.cpp), the host build from the
// program's own tables (host/module.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace langc {

// The directory of the module's file, with a trailing separator ("" when unknown).
std::string ModuleDirectory();
// Copies text `number` into buffer (size bytes, at most size - 1 characters and a zero); its
// length, 0 when the module has no such text or size is 0.
int LoadModuleText(int number, char* buffer, int size);
// The Insert menu (menu 1): a menu handle, or on the host the address of its table.
intptr_t LoadInsertMenu();
// A zero-filled shareable global block with these bytes: its handle (on the host the address
// of a block the caller frees with plat::mem_free); 0 on failure.
intptr_t MakeSharedBlock(const void* bytes, size_t size);

}  // namespace langc
