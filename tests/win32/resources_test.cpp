// The resources of the language libraries as a user reads them: in every menu each item has
// its own access letter (no two items of one popup, and no two popups of one bar, share one),
// and no text has a double blank or a spelling the German reform replaced; the key names
// name every key the standard assignment binds.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "iface/corvolang_ids.h"
#include "tests/win32/support/driver.h"
#include "workbench/keyfile.h"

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

const char* const kLanguageLibraries[] = {"corvolang.dll", "figide.dll", "langc.dll", "lexide.dll"};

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
                                     "gewu\xdft", "Schlu\xdf", "bi\xdf", "Mi\xdf", "M\xf6" "chen",
                                     "m\xfc\xdfte", "numerierung", "enh\xe4lt", "letzen",
                                     "N\xe4" "chtste", "Positioiert"};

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

// The texts of the dialogs (kept as UTF-16 in their templates) have the current spelling too.
TEST(LanguageResources, DialogTextsHaveCurrentSpelling) {
  for (const char* name : kLanguageLibraries) {
    Library lib(name);
    ASSERT_NE(lib.module, nullptr) << name;
    for (uintptr_t id : ResourceNames(lib.module, MAKEINTRESOURCEA(5) /* RT_DIALOG */)) {
      HRSRC r = FindResourceA(lib.module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));
      ASSERT_NE(r, nullptr);
      const auto* bytes = static_cast<const char*>(LockResource(LoadResource(lib.module, r)));
      const std::string raw(bytes, SizeofResource(lib.module, r));
      for (const char* old : kOldSpellings) {
        wchar_t wide[32] = {};
        const int n = MultiByteToWideChar(1252, 0, old, -1, wide, 32) - 1;
        const std::string pattern(reinterpret_cast<const char*>(wide), size_t(n) * sizeof(wchar_t));
        EXPECT_EQ(raw.find(pattern), std::string::npos) << name << " dialog " << id << ": " << old;
      }
    }
  }
}

// The text editor's language library: every command of its menu has a name for the key
// assignment and a help text ("name|help", the name one word), and the texts it loads by
// number exist.
TEST(LanguageResources, TextEditorCommandsHaveNameAndHelp) {
  Library lib("lexide.dll");
  ASSERT_NE(lib.module, nullptr);
  HMENU menu = LoadMenuA(lib.module, MAKEINTRESOURCEA(109));
  ASSERT_NE(menu, nullptr);
  std::vector<UINT> commands;
  for (int p = 0; p < GetMenuItemCount(menu); ++p) {
    HMENU popup = GetSubMenu(menu, p);
    for (int i = 0; popup && i < GetMenuItemCount(popup); ++i) {
      const UINT id = GetMenuItemID(popup, i);
      if (id != 0 && id != UINT(-1) && id < 1000) commands.push_back(id);
    }
  }
  DestroyMenu(menu);
  EXPECT_GE(commands.size(), 8u);
  for (UINT id : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 9u, 23u, 29u, 30u, 31u, 32u, 33u, 37u, 38u, 39u})
    commands.push_back(id);
  for (UINT id : commands) {
    char buffer[512];
    const int n = LoadStringA(lib.module, id, buffer, sizeof buffer);
    ASSERT_GT(n, 0) << "command " << id;
    const std::string text(buffer, size_t(n));
    const size_t bar = text.find('|');
    ASSERT_NE(bar, std::string::npos) << text;
    EXPECT_GT(bar, 0u) << text;
    EXPECT_EQ(text.substr(0, bar).find(' '), std::string::npos) << text;
    EXPECT_GT(text.size(), bar + 1) << text;
  }
  for (UINT id : {101u, 102u, 103u, 104u, 110u, 111u, 112u, 114u, 116u, 117u, 120u, 122u, 127u}) {
    char buffer[512];
    EXPECT_GT(LoadStringA(lib.module, id, buffer, sizeof buffer), 0) << "text " << id;
  }
}

// Resource "KEY" 546: whole 43-byte entries ended by code 0, each code once and a base code,
// each name ended within its field; every key of STANDARD.KAS has a name, and so has every
// base code of a letter, digit, function key and of the German punctuation keys.
TEST(LanguageResources, KeyNamesNameEveryStandardKey) {
  Library lib("corvolang.dll");
  ASSERT_NE(lib.module, nullptr);
  HRSRC r = FindResourceA(lib.module, MAKEINTRESOURCEA(RES_KEY_NAMES), "KEY");
  ASSERT_NE(r, nullptr);
  const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(lib.module, r)));
  size_t size = SizeofResource(lib.module, r);
  ASSERT_EQ(size % wb::kKeyNameEntry, 0u);
  ASSERT_GE(size, wb::kKeyNameEntry);
  EXPECT_EQ(bytes[size - wb::kKeyNameEntry] | bytes[size - wb::kKeyNameEntry + 1] << 8, 0);
  std::vector<wb::KeyName> names = wb::parse_key_names(bytes, size);
  EXPECT_EQ(names.size(), size / wb::kKeyNameEntry - 1);
  std::vector<bool> named(wb::kBaseKeys);
  for (size_t i = 0; i < names.size(); ++i) {
    const uint8_t* name = bytes + i * wb::kKeyNameEntry + 2;
    EXPECT_EQ(name[wb::kKeyNameEntry - 3], 0) << names[i].name;
    ASSERT_GT(names[i].code, 0);
    ASSERT_LT(names[i].code, wb::kBaseKeys) << names[i].name;
    EXPECT_FALSE(named[size_t(names[i].code)]) << names[i].name;
    EXPECT_FALSE(names[i].name.empty()) << names[i].code;
    named[size_t(names[i].code)] = true;
  }
  EXPECT_EQ(names[1].name, "R\xfc" "ck");
  std::vector<int> keys;
  for (int k = 'A'; k <= 'Z'; ++k) keys.push_back(k);
  for (int k = '0'; k <= '9'; ++k) keys.push_back(k);
  for (int k = VK_F1; k <= VK_F12; ++k) keys.push_back(k);
  for (int k : {0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xDB, 0xDC, 0xDD, 0xDE, 0xE2})
    keys.push_back(wb::base_code(k));
  uint16_t workbench[wb::kKeyCount] = {}, editor[wb::kKeyCount] = {}, text[wb::kKeyCount] = {};
  std::string file = e2e::read_text_file(e2e::bin_dir() + "\\STANDARD.KAS");
  ASSERT_EQ(wb::parse_key_file(reinterpret_cast<const uint8_t*>(file.data()), file.size(),
                               {workbench, {{"struct.dll", editor}, {"text.dll", text}}}),
            wb::KeyFileError::None);
  for (int k = 0; k < wb::kKeyCount; ++k)
    if (editor[k] || text[k]) keys.push_back(wb::base_of(k));
  for (int k : keys) EXPECT_TRUE(k >= 0 && named[size_t(k)]) << "no name for base code " << k;
}

// The editor tells each cause of a failed read, and the save it refuses for a text that ends
// inside a comment, in its own words: the texts exist, differ, and those that take an argument
// (the file name, the text's first line) take it once.
TEST(LanguageResources, EachReadingOrSavingFailureHasATextOfItsOwn) {
  Library lib("figide.dll");
  ASSERT_NE(lib.module, nullptr);
  const struct {
    UINT id;
    bool takesFile;
  } texts[] = {{112, false}, {121, true}, {122, true}, {123, true}, {124, true}, {125, true}};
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
