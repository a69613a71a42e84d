// The module's texts and the Insert menu, built from the sources the resources are made of.
#include "langc/texts.h"

#include "langc/ids.h"

namespace langc {
namespace {

struct NumberedText {
  int number;
  const char* text;
};

#define LANGC_TEXT(number, text) {number, text},
constexpr NumberedText kTexts[] = {
#include "langc/texts.inc"
};
#undef LANGC_TEXT

#define LANGC_MENU_ITEM(command, text) {command, text},
#define LANGC_MENU_SEPARATOR {0, nullptr},
constexpr MenuItem kItems[] = {
#include "langc/menu.inc"
};
#undef LANGC_MENU_ITEM
#undef LANGC_MENU_SEPARATOR

constexpr Menu kMenus[] = {
    {"&Einf\374gen", kItems, sizeof kItems / sizeof kItems[0]},
    {"&Insert", kItems, sizeof kItems / sizeof kItems[0]},
};

}  // namespace

const char* TextOfNumber(int number) {
  for (const NumberedText& t : kTexts)
    if (t.number == number) return t.text;
  return nullptr;
}

const Menu& InsertMenu(int number) {
  return number == LANGC_MENU_INSERT_EN ? kMenus[1] : kMenus[0];
}

}  // namespace langc
