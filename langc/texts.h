// The module's texts and the Insert menu as tables of the program: the host build answers from
// them, and the tests compare them with the resources of langc.dll. Both come from texts.inc and
// menu.inc, the one source of the resources as well.
#pragma once

#include <cstddef>
#include <cstdint>

namespace langc {

// The text of a number in code page 1252, or null when the module has no such text.
const char* TextOfNumber(int number);

struct MenuItem {
  uint16_t command;   // 0 for a separator
  const char* text;   // null for a separator
};

struct Menu {
  const char* title;
  const MenuItem* items;
  size_t count;
};

// Menu 1 ("&Einfügen") and menu 2 ("&Insert"): the same items under different titles.
const Menu& InsertMenu(int number);

}  // namespace langc
