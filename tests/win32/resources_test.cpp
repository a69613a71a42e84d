// The resources of the language libraries as a user reads them: in every menu each item has
// its own access letter (no two items of one popup, and no two popups of one bar, share one),
// and no text has a double blank or a spelling the German reform replaced.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/win32/support/driver.h"

namespace {

struct Library {
  HMODULE module = nullptr;
  explicit Library(const std::string& name) {
    module = LoadLibraryExA((e2e::bin_dir() + "\\" + name).c_str(), nullptr,
                            LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  }
  ~Library() {
    if (module) FreeLibrary(module);
  }
};

const char* const kLanguageLibraries[] = {"corvolang.dll", "figide.dll", "langc.dll"};

// The access letter of a menu text (the character behind a single "&", in lower case), 0 for
// none.
int AccessLetter(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    char c[2] = {text[i + 1], 0};
    CharLowerBuffA(c, 1);
    return static_cast<unsigned char>(c[0]);
  }
  return 0;
}

// Every item of the menu (and, recursively, of its popups) with a text has an access letter
// that no other item of the same menu has. Problems are appended to `problems`.
void CheckMenu(HMENU menu, const std::string& where, std::vector<std::string>& problems) {
  std::vector<std::pair<int, std::string>> seen;
  for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
    char text[256] = {};
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof text;
    if (!GetMenuItemInfoA(menu, UINT(i), TRUE, &info)) continue;
    if (info.fType & MFT_SEPARATOR) continue;
    std::string name = text;
    int letter = AccessLetter(name);
    if (!letter) problems.push_back(where + ": \"" + name + "\" has no access letter");
    for (const auto& [other, otherName] : seen)
      if (letter && other == letter)
        problems.push_back(where + ": \"" + name + "\" and \"" + otherName + "\" share a letter");
    seen.push_back({letter, name});
    if (info.hSubMenu) CheckMenu(info.hSubMenu, where + " > " + name, problems);
  }
}

BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR out) {
  auto* names = reinterpret_cast<std::vector<uintptr_t>*>(out);
  if (IS_INTRESOURCE(name)) names->push_back(reinterpret_cast<uintptr_t>(name));
  return TRUE;
}

std::vector<uintptr_t> ResourceNames(HMODULE module, LPCSTR type) {
  std::vector<uintptr_t> names;
  EnumResourceNamesA(module, type, CollectName, reinterpret_cast<LONG_PTR>(&names));
  return names;
}

TEST(LanguageResources, EveryMenuItemHasALetterOfItsOwn) {
  for (const char* name : kLanguageLibraries) {
    Library lib(name);
    ASSERT_NE(lib.module, nullptr) << name;
    std::vector<uintptr_t> menus = ResourceNames(lib.module, MAKEINTRESOURCEA(4) /* RT_MENU */);
    EXPECT_FALSE(menus.empty()) << name;
    std::vector<std::string> problems;
    for (uintptr_t id : menus) {
      HMENU menu = LoadMenuA(lib.module, MAKEINTRESOURCEA(id));
      ASSERT_NE(menu, nullptr) << name << " menu " << id;
      CheckMenu(menu, std::string(name) + " menu " + std::to_string(id), problems);
      DestroyMenu(menu);
    }
    for (const std::string& p : problems) ADD_FAILURE() << p;
  }
}

// Spellings the reform replaced, and what a typo of ours looked like.
const char* const kOldSpellings[] = {"da\xdf ", "da\xdf,", "l\xe4\xdft", "mu\xdf ", "mu\xdft",
                                     "gewu\xdft", "Schlu\xdf", "bi\xdf", "Mi\xdf", "M\xf6" "chen"};

TEST(LanguageResources, TextsHaveNoDoubleBlanksAndCurrentSpelling) {
  for (const char* name : kLanguageLibraries) {
    Library lib(name);
    ASSERT_NE(lib.module, nullptr) << name;
    int texts = 0;
    for (uintptr_t bundle : ResourceNames(lib.module, MAKEINTRESOURCEA(6) /* RT_STRING */)) {
      for (UINT id = UINT((bundle - 1) * 16); id < UINT(bundle * 16); ++id) {
        char buffer[2048];
        int n = LoadStringA(lib.module, id, buffer, sizeof buffer);
        if (n <= 0) continue;
        ++texts;
        std::string text(buffer, size_t(n));
        EXPECT_EQ(text.find("  "), std::string::npos) << name << " text " << id << ": " << text;
        for (const char* old : kOldSpellings)
          EXPECT_EQ(text.find(old), std::string::npos) << name << " text " << id << ": " << text;
      }
    }
    EXPECT_GT(texts, 0) << name;
  }
}

// The editor tells each cause of a failed read in its own words: the texts exist, differ, and
// those that name the file take it once.
TEST(LanguageResources, EachReadingFailureHasATextOfItsOwn) {
  Library lib("figide.dll");
  ASSERT_NE(lib.module, nullptr);
  const struct {
    UINT id;
    bool takesFile;
  } texts[] = {{112, false}, {121, true}, {122, true}, {123, true}, {124, true}};
  std::vector<std::string> seen;
  for (const auto& t : texts) {
    char buffer[1024];
    int n = LoadStringA(lib.module, t.id, buffer, sizeof buffer);
    ASSERT_GT(n, 0) << "text " << t.id;
    std::string text(buffer, size_t(n));
    size_t at = text.find("%s");
    EXPECT_EQ(at != std::string::npos, t.takesFile) << text;
    if (at != std::string::npos) EXPECT_EQ(text.find("%s", at + 1), std::string::npos) << text;
    for (const std::string& other : seen) EXPECT_NE(text, other);
    seen.push_back(text);
  }
}

}  // namespace
