// Loading the application libraries of section components in key order, binding each one's
// APPINTERFACE (by name, without regard to case, and as ordinal 2), the start messages 1025,
// 1032 and 1031, the window popup in each menu and the document window class; unloading them
// at shutdown; collecting their document kinds.
#include <cstdio>
#include <cstring>

#include "iface/corvolang_ids.h"
#include "platform/win32/exports.h"
#include "workbench/apps.h"
#include "workbench/keys.h"
#include "workbench/profile.h"
#include "workbench/win32/appcalls.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

// Keeps at most cap - 1 characters and always ends them with a zero: a cap of 14 keeps 13. cap
// must be at least 1, since 0 - 1 wraps to a huge size_t.
void copy_cut(char* dst, size_t cap, const char* src) {
  size_t n = std::strlen(src);
  if (n > cap - 1) n = cap - 1;
  std::memcpy(dst, src, n);
  dst[n] = 0;
}

// Loads application i from library key k. False stops the loading of all later ones.
bool load_one(int i, const char* k) {
  AppRecord& r = applications().records[i];
  HMODULE lib = LoadLibraryA(k);
  if (!lib) {
    show_fatal_message(TXT_LOAD_FAILED, k);
    return false;
  }
  FARPROC byName = plat::FindExportIgnoringCase(lib, key_text(kEntryAppInterface));
  FARPROC byOrdinal = GetProcAddress(lib, MAKEINTRESOURCEA(2));
  if (!byName || (byOrdinal && byOrdinal != byName)) {
    show_fatal_message(TXT_NO_ENTRY, k);
    FreeLibrary(lib);
    return false;
  }
  if (!byOrdinal) {
    FreeLibrary(lib);
    return false;
  }
  r.library = lib;
  r.entry = reinterpret_cast<AppInterfaceFn>(reinterpret_cast<void*>(byName));
  copy_cut(r.shared.section, 14, k);
  std::snprintf(r.className, sizeof r.className, "APP#%03d", i % 1000);

  std::string word = read_text(kKeyLanguage);
  char lang[14] = {};
  file_get_string(settings_file().c_str(), r.shared.section, word.c_str(), "", lang, sizeof lang);
  if (!word.empty() && lang[0]) copy_cut(r.shared.languageLibrary, 14, lang);
  if (!r.shared.languageLibrary[0]) {
    show_fatal_message(TXT_NO_LANGUAGE, r.shared.section);
    return false;
  }
  r.shared.index = uint16_t(i);
  // The application counts as loaded from here on: its start may already use the services.
  applications().loaded = uint16_t(i + 1);
  auto fail = [&](UINT id, auto... args) {
    show_fatal_message(id, args...);
    applications().loaded = uint16_t(i);
    return false;
  };
  if (!app::init(i, frame().window, &r.shared))
    return fail(TXT_LOAD_FAILED, r.shared.languageLibrary);
  r.shared.section[sizeof r.shared.section - 1] = 0;
  HICON icon = app::icon(i, lib);
  if (!icon) return fail(TXT_APP_REFUSED, r.shared.section, int(AM_ICON));
  HMENU menu = app::menu(i, lib);
  if (!menu) return fail(TXT_APP_REFUSED, r.shared.section, int(AM_MENU));
  r.menu = menu;
  // The window popup, titled as the first item of menu 401.
  char title[64] = {};
  GetMenuStringA(frame().windowMenu, 0, title, sizeof title, MF_BYPOSITION);
  int count = GetMenuItemCount(menu);
  InsertMenuA(menu, UINT(count >= 2 ? count - 2 : 0), MF_BYPOSITION | MF_POPUP,
              reinterpret_cast<UINT_PTR>(frame().windowPopup), title);
  WNDCLASSA wc{};
  if (!GetClassInfoA(frame().instance, r.className, &wc)) {
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DESKWNDPROC;
    wc.cbWndExtra = kDocExtraBytes;
    wc.hInstance = frame().instance;
    wc.hIcon = icon;
    wc.hCursor = frame().arrow;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = r.className;
    if (!RegisterClassA(&wc)) {
      applications().loaded = uint16_t(i);
      return false;
    }
  }
  return true;
}

}  // namespace

bool load_applications() {
  std::string file = settings_file();
  std::vector<char> keys(501);
  size_t n = file_get_string(file.c_str(), key_text(kSecComponents), nullptr, "", keys.data(),
                             keys.size());
  std::vector<std::string> names;
  // Each name ends with its own zero, so the step is its length plus 1: names of 3 and 5
  // characters start at 0 and 4, and the walk ends at 10 or at an empty name.
  for (size_t at = 0; at < n && keys[at]; at += std::strlen(&keys[at]) + 1)
    names.emplace_back(&keys[at]);
  if (names.empty()) {
    show_fatal_message(TXT_NO_LANGUAGE, key_text(kSecComponents));
    return false;
  }
  if (!allocate_applications(uint16_t(names.size()))) {
    show_fatal_message(TXT_NO_MEMORY);
    return false;
  }
  // The first failure ends the loading; applications loaded before it stay in their records until
  // unload_applications.
  for (size_t i = 0; i < names.size(); ++i)
    if (!load_one(int(i), names[i].c_str())) return false;
  return true;
}

void unload_applications() {
  AppList& apps = applications();
  // Runs to count, not loaded: an application that failed after its library was stored lies beyond
  // loaded but still has handles to give back.
  for (int i = 0; i < apps.count; ++i) {
    AppRecord& r = apps.records[i];
    if (!r.library) continue;
    HMENU menu = static_cast<HMENU>(r.menu);
    // The current menu is left alone, because a menu set on a window is destroyed together with
    // that window.
    if (menu && menu != frame().currentMenu) {
      int count = GetMenuItemCount(menu);
      // DestroyMenu also destroys submenus, and the same window popup hangs in every application's
      // menu, so it is detached first. In the menu of 7 it is at 7 - 3 = 4, where load_one put it.
      if (count >= 3) RemoveMenu(menu, UINT(count - 3), MF_BYPOSITION);
      DestroyMenu(menu);
    }
    if (r.shared.bitmap) DeleteObject(static_cast<HBITMAP>(r.shared.bitmap));
    if (r.shared.language) FreeLibrary(static_cast<HMODULE>(r.shared.language));
    FreeLibrary(static_cast<HMODULE>(r.library));
  }
  free_applications();
}

void collect_document_kinds() {
  AppList& apps = applications();
  apps.kinds.clear();
  for (int i = 0; i < apps.loaded; ++i) {
    HGLOBAL block = app::kinds(i);
    if (!block) continue;
    if (auto* b = static_cast<const KindBlock*>(GlobalLock(block))) {
      // A block shorter than its count says is read only as far as it goes.
      SIZE_T size = GlobalSize(block);
      // The block is a 2-byte count followed by the entries. With room for 3 entries and a count
      // of 5, fits is 3 and the shortened copy below is used.
      size_t fits = size >= 2 ? (size - 2) / sizeof(KindEntry) : 0;
      if (b->count <= fits) {
        append_kinds(apps.kinds, uint16_t(i), b);
      } else {
        // The lower count is written into a copy, so the application's block stays as it was
        // delivered.
        std::vector<char> part(2 + fits * sizeof(KindEntry));
        std::memcpy(part.data(), b, part.size());
        reinterpret_cast<KindBlock*>(part.data())->count = uint16_t(fits);
        append_kinds(apps.kinds, uint16_t(i), reinterpret_cast<KindBlock*>(part.data()));
      }
      GlobalUnlock(block);
    }
    // The block belongs to the workbench once the application has returned it, and is freed even
    // when it could not be locked.
    GlobalFree(block);
  }
}

}  // namespace wb
