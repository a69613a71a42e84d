// The workbench's key maps at run time: reading the assignment at start-up, translating key
// messages in the message loop, the menus' key texts and the owners of commands.
#include "workbench/win32/keyboard.h"

#include <cstring>

#include "iface/corvolang_ids.h"
#include "iface/workbench_ids.h"
#include "memobj/memobj.h"
#include "platform/files.h"
#include "workbench/apps.h"
#include "workbench/keyfile.h"
#include "workbench/keys.h"
#include "workbench/keytranslate.h"
#include "workbench/settings.h"
#include "workbench/win32/appcalls.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

// Translates key messages through whichever key map applies at that moment and turns bound keys
// into WM_COMMAND messages for the frame. The workbench's own map sits in one static object, while
// each application's map stays in its record and is reached by pointer. load_key_assignment fills
// all of them from a key file and then relabels the menus, so the labels follow the maps. Key
// names are read from the language library on first need and shared by the menus and the keyboard
// dialogs.
struct Keyboard {
  // Indexed by key number, each entry holding a command number; 0 marks an unbound key.
  uint16_t map[kKeyCount] = {};  // the workbench's map
  KeyTranslator translator;
  std::vector<KeyName> names;
  ModifierTexts modifiers;
  bool loaded = false;  // the names and texts of the language library are read
};

Keyboard& keyboard() {
  static Keyboard k;
  return k;
}

// An early call, before the language library is there, returns with the flag still clear, so a
// later call can succeed. Once the library is present the lookup runs a single time; without the
// resource the names stay empty.
void load_names() {
  Keyboard& k = keyboard();
  if (k.loaded || !frame().language) return;
  k.loaded = true;
  if (HRSRC r = FindResourceA(frame().language, MAKEINTRESOURCEA(RES_KEY_NAMES), "KEY")) {
    HGLOBAL g = LoadResource(frame().language, r);
    const void* bytes = g ? LockResource(g) : nullptr;
    if (bytes)
      k.names = parse_key_names(static_cast<const uint8_t*>(bytes), SizeofResource(frame().language, r));
  }
  k.modifiers = {text(TXT_KEY_SHIFT), text(TXT_KEY_ALT), text(TXT_KEY_CONTROL)};
}

// The pointers lead to the maps in force, so reading a key file into this target changes the
// running assignment directly. Each application's map is paired with its section name.
KeyFileTarget target() {
  KeyFileTarget t{keyboard().map, {}};
  AppList& apps = applications();
  for (int i = 0; i < apps.loaded; ++i)
    t.apps.emplace_back(apps.records[i].shared.section, apps.records[i].shared.keyMap);
  return t;
}

// None shows nothing, so a caller can pass on the result of a read without testing it first.
void show_key_file_error(KeyFileError e, const std::string& path) {
  switch (e) {
    case KeyFileError::None: break;
    case KeyFileError::Missing: show_message(TXT_NO_FILE, path.c_str()); break;
    case KeyFileError::Foreign: show_message(TXT_KEY_FILE_FOREIGN, path.c_str()); break;
    case KeyFileError::BadKey: show_message(TXT_KEY_OUT_OF_RANGE); break;
    case KeyFileError::NoMemory: show_message(TXT_NO_MEMORY); break;
  }
}

// The file name comes from key_text. Without a folder the result is the bare name, which the
// system resolves against the working directory.
std::string beside(const std::string& file, int name) {
  std::string folder = plat::folder_of(file);
  return (folder.empty() ? std::string() : folder + "\\") + key_text(name);
}

// The map the keys go through now: the current document's application's, the workbench's
// while no document window is open, none in between.
const uint16_t* active_map() {
  if (DocumentRecord* d = documents().current) {
    const AppList& apps = applications();
    // An application number at or above the loaded count has no record to read, so such a document
    // gets no map.
    return d->application < apps.loaded ? apps.records[d->application].shared.keyMap : nullptr;
  }
  return document_windows().empty() ? keyboard().map : nullptr;
}

bool is_class(HWND w, const char* cls) {
  char name[32];
  return w && GetClassNameA(w, name, sizeof name) && lstrcmpiA(name, cls) == 0;
}

// The message window and the logo window take their keys themselves.
bool own_keys(HWND w) {
  // Climbs through the parents so that a child control inside either window counts too. For a
  // popup GetParent gives the owner, so popups owned by them are included.
  for (; w; w = GetParent(w))
    if (is_class(w, "CORVO#005") || is_class(w, "corvo#logo")) return true;
  return false;
}

// Works down through submenus. Whatever followed the tab is dropped before the present key name is
// added, so the function can run again after each change of the map.
void label(HMENU menu, const uint16_t* map) {
  int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    char buf[256] = {};
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STRING;
    mi.dwTypeData = buf;
    mi.cch = sizeof buf - 1;
    if (!GetMenuItemInfoA(menu, UINT(i), TRUE, &mi)) continue;
    if (mi.hSubMenu) {
      label(mi.hSubMenu, map);
      continue;
    }
    // Separators, bitmaps and owner-drawn items have no text to extend, and an id of 0 or above
    // 0xFFFF cannot be looked up as a 16-bit command.
    if (mi.fType & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW) || mi.wID == 0 || mi.wID > 0xFFFF)
      continue;
    std::string text(buf);
    std::string cut = text.substr(0, text.find('\t'));
    // A negative key number gives an empty name, and the item is then left with its plain text:
    // "Copy\tF5" becomes "Copy" once its key is taken away.
    std::string name = key_text_of(shown_key(map, uint16_t(mi.wID)));
    std::string labelled = name.empty() ? cut : cut + "\t" + name;
    if (labelled == text) continue;
    MENUITEMINFOA set{};
    set.cbSize = sizeof set;
    set.fMask = MIIM_STRING;
    set.dwTypeData = labelled.data();
    SetMenuItemInfoA(menu, UINT(i), TRUE, &set);
  }
}

}  // namespace

// Hands out the map in force, with kKeyCount entries; a write through the pointer acts on the next
// key translated.
uint16_t* workbench_key_map() { return keyboard().map; }

std::string user_key_file() { return beside(settings_file(), kFileVelmarinKas); }

std::string standard_key_file_path() {
  char self[MAX_PATH];
  // A path that does not fit makes the call return the buffer size. The path is then taken as
  // empty and the bare file name remains.
  DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
  return beside(std::string(self, n < sizeof self ? n : 0), kFileStandardKas);
}

const std::vector<KeyName>& key_names() {
  load_names();
  return keyboard().names;
}

std::string key_text_of(int key) {
  load_names();
  return key < 0 ? std::string() : key_name(keyboard().names, keyboard().modifiers, key);
}

// Both reads go into the same maps, the standard file only after the user's file gave an error. An
// error from the standard file is always shown, even a missing one.
void load_key_assignment() {
  load_names();
  std::string user = user_key_file();
  KeyFileError e = read_key_file(user, target());
  if (e != KeyFileError::None) {
    // The first start has no file of its own yet: that needs no message.
    if (e != KeyFileError::Missing) show_key_file_error(e, user);
    std::string standard = standard_key_file_path();
    show_key_file_error(read_key_file(standard, target()), standard);
  }
  label_menus();
}

void label_menus() {
  if (frame().workbenchMenu) label(frame().workbenchMenu, keyboard().map);
  const AppList& apps = applications();
  for (int i = 0; i < apps.loaded; ++i)
    if (HMENU m = static_cast<HMENU>(apps.records[i].menu)) label(m, apps.records[i].shared.keyMap);
  // Changed items of a menu bar are not redrawn by themselves.
  if (frame().window) DrawMenuBar(frame().window);
}

void forget_key_modifiers() { keyboard().translator.forget(); }

bool translate_key(const MSG& msg) {
  KeyMessage kind;
  switch (msg.message) {
    case WM_KEYDOWN: kind = KeyMessage::Down; break;
    case WM_KEYUP: kind = KeyMessage::Up; break;
    case WM_SYSKEYDOWN: kind = KeyMessage::SysDown; break;
    case WM_SYSKEYUP: kind = KeyMessage::SysUp; break;
    default: return false;
  }
  // Tested before the translator is called, so keys typed in those windows leave its state alone.
  if (own_keys(msg.hwnd)) return false;
  // The modifiers as they were when this message was made (not as they are now).
  KeyState held{GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_MENU) < 0, GetKeyState(VK_CONTROL) < 0};
  // The map may be null here, when no map applies to the current window.
  KeyOutcome o = keyboard().translator.translate(kind, int(msg.wParam), held, active_map());
  // The document learns of the released shift before the command below is sent or posted.
  if (o.releaseShift) app::key_up(documents().current, VK_SHIFT, 0);
  if (o.command) {
    // A sent command has finished when this function returns; a posted one waits in the queue
    // until the message loop fetches it.
    if (o.sendNow)
      SendMessageA(frame().window, WM_COMMAND, o.command, 0);
    else
      PostMessageA(frame().window, WM_COMMAND, o.command, 0);
  }
  return o.consumed;
}

// Index 0 is the workbench and index i + 1 application i, which the keyboard dialog relies on. The
// owners keep the caller's map pointers, not copies, so those maps must stay in place while the
// owners are used.
std::vector<KeyOwner> key_owners(uint16_t* workbench, const std::vector<uint16_t*>& appMaps) {
  std::vector<KeyOwner> owners;
  KeyOwner w{"", text(TXT_KEY_WORKBENCH), workbench, {}};
  // The workbench's commands: those of its command table that have a text in the language
  // library (the name before its bar).
  for (int c : workbench_commands()) {
    std::string t = text(UINT(c));
    if (!t.empty()) w.commands.push_back({uint16_t(c), t.substr(0, t.find('|'))});
  }
  owners.push_back(std::move(w));
  AppList& apps = applications();
  for (int i = 0; i < apps.loaded && size_t(i) < appMaps.size(); ++i) {
    const AppShared& s = apps.records[i].shared;
    KeyOwner o{s.section, s.displayName, appMaps[size_t(i)], {}};
    auto* table = reinterpret_cast<CommandNameEntry*>(app::send(i, 0, AM_COMMAND_NAMES, 0, 0));
    // The answered table is freed here once its entries are parsed. Without a table the
    // application is still added with no commands, which keeps the indices in step.
    if (table) {
      o.commands = parse_command_names(table, 4096);
      XFREE(table);
    }
    owners.push_back(std::move(o));
  }
  return owners;
}

}  // namespace wb
