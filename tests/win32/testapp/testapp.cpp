// A recording application for the workbench's tests: it implements the application protocol
// and writes one line per message it receives into the log its settings name, so that the
// tests can check which messages arrive and in which order. Its settings (own section) steer
// the failures the tests need: refuse=1025|1031|1032, fail1027=yes, rename=<section>; for
// saving fail1040=yes, partial1040=yes (half the file, then failure), fail1063=yes,
// answer1042=0 (with inplaceafterwrite=yes only until a document was written, as an editor that
// forgets an import once it wrote C), and kindflags=<n> for its document kind. A save writes the document's name,
// its number of changes and its information into the file it is given.
// Commands 901 to 919 exercise the workbench's services and log their answers.
#include <windows.h>
#include <shlobj.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "iface/appinterface.h"

using namespace wb;

namespace {

struct Doc {
  HWND page;
  std::string name;
  int paints;
  int changes;
};

AppShared* g_shared = nullptr;
HWND g_frame = nullptr;
std::string g_log, g_tag = "?";
int g_refuse = 0;
bool g_fail1027 = false;
bool g_fail1040 = false, g_partial1040 = false, g_fail1063 = false;
int g_answer1042 = 1;
bool g_inPlaceAfterWrite = false;
int g_kindFlags = 0;
std::string g_drop;
Doc g_docs[64];
int g_docCount = 0;
int g_current = 0;  // the document the workbench made current, 0 for none

template <typename F>
F service(const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), name)));
}

void log(const char* format, ...) {
  if (g_log.empty()) return;
  char line[700];
  int n = std::snprintf(line, sizeof line, "%s ", g_tag.c_str());
  va_list args;
  va_start(args, format);
  std::vsnprintf(line + n, sizeof line - size_t(n) - 2, format, args);
  va_end(args);
  std::strcat(line, "\n");
  HANDLE f = CreateFileA(g_log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  DWORD written;
  WriteFile(f, line, DWORD(std::strlen(line)), &written, nullptr);
  CloseHandle(f);
}

std::string setting(const char* key) {
  using GetString = int (*)(uint16_t, const char*, char*);
  char buf[256] = {};
  if (auto get = service<GetString>("INIAPP_GET_STRING")) get(g_shared->index, key, buf);
  return buf;
}

Doc* doc_of(uintptr_t handle) {
  return handle >= 1 && int(handle) <= g_docCount ? &g_docs[handle - 1] : nullptr;
}

intptr_t init(AppShared* shared) {
  g_shared = shared;
  g_log = setting("log");
  g_tag = setting("tag");
  if (g_tag.empty()) g_tag = shared->section;
  g_refuse = std::atoi(setting("refuse").c_str());
  g_fail1027 = setting("fail1027") == "yes";
  g_fail1040 = setting("fail1040") == "yes";
  g_partial1040 = setting("partial1040") == "yes";
  g_fail1063 = setting("fail1063") == "yes";
  if (!setting("answer1042").empty()) g_answer1042 = std::atoi(setting("answer1042").c_str());
  g_inPlaceAfterWrite = setting("inplaceafterwrite") == "yes";
  g_kindFlags = std::atoi(setting("kindflags").c_str());
  g_drop = setting("drop");  // read before a rename changes the section
  log("1025 index=%d section=%s language=%s", shared->index, shared->section,
      shared->languageLibrary);
  if (g_refuse == 1025) return 0;
  HMODULE lang = LoadLibraryExA(shared->languageLibrary, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!lang) return 0;
  shared->language = lang;
  std::string rename = setting("rename");
  if (!rename.empty()) lstrcpynA(shared->section, rename.c_str(), sizeof shared->section);
  std::snprintf(shared->displayName, sizeof shared->displayName, "Testanwendung %s", g_tag.c_str());
  std::snprintf(shared->newLabel, sizeof shared->newLabel, "Testdokument %s", g_tag.c_str());
  std::strcpy(shared->description, "Zeichnet jede Nachricht der Werkbank auf.");
  HDC screen = GetDC(nullptr);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 29, 22);
  HDC mem = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(mem, bmp);
  RECT r{0, 0, 29, 22};
  HBRUSH b = CreateSolidBrush(g_tag == "A" ? RGB(0, 128, 0) : RGB(128, 0, 128));
  FillRect(mem, &r, b);
  DeleteObject(b);
  SelectObject(mem, old);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  shared->bitmap = bmp;
  return 1;
}

HMENU make_menu() {
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, 1000, "&Neu...");
  AppendMenuA(file, MF_STRING, 1003, "&Sichern");
  AppendMenuA(file, MF_STRING, 1010, "S&chlie\xdf" "en");
  AppendMenuA(file, MF_STRING, 1011, "&Beenden");
  HMENU test = CreatePopupMenu();
  AppendMenuA(test, MF_STRING, 901, "&Fortschritt");
  AppendMenuA(test, MF_STRING, 902, "&Ja/Nein");
  AppendMenuA(test, MF_STRING, 903, "\xc4&ndern");
  AppendMenuA(test, MF_STRING, 904, "&Meldung");
  // Workbench commands as an application's menu carries them, to see their states (917).
  HMENU options = CreatePopupMenu();
  for (UINT id : {1001u, 1008u, 1009u, 1014u, 1019u, 1020u, 1023u, 1025u, 1030u, 1031u, 1032u, 1041u,
                  1051u, 1052u, 1053u, 1054u, 1055u, 1058u})
    AppendMenuA(options, MF_STRING, id, ("Befehl " + std::to_string(id)).c_str());
  HMENU help = CreatePopupMenu();
  AppendMenuA(help, MF_STRING, 1033, "&Inhalt");
  AppendMenuA(help, MF_STRING, 1038, "\xdc&ber");
  HMENU bar = CreateMenu();
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&Datei");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(test), "&Test");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(options), "&Werkbank");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), "&Hilfe");
  return bar;
}

HGLOBAL kinds() {
  HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 2 + sizeof(KindEntry));
  auto* b = static_cast<KindBlock*>(GlobalLock(g));
  b->count = 1;
  std::snprintf(b->entries[0].name, sizeof b->entries[0].name, "Testtext %s", g_tag.c_str());
  b->entries[0].flags = uint16_t(g_kindFlags);
  GlobalUnlock(g);
  return g;
}

// Writes the document to the file the record names; partial: half of it, then failure.
bool save(Doc* d, const DocumentRecord* rec, bool fail, bool partial) {
  if (!d || !rec || fail) return false;
  std::string text = "Testdokument " + g_tag + " " + d->name + "\r\n" +
                     "Aenderungen: " + std::to_string(d->changes) + "\r\n" +
                     "Titel: " + rec->title + "\r\nAutor: " + rec->author + "\r\n" +
                     "Kommentar: " + rec->comment + "\r\n";
  HANDLE f = CreateFileA(rec->fileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD n = DWORD(partial ? text.size() / 2 : text.size()), written = 0;
  BOOL ok = WriteFile(f, text.data(), n, &written, nullptr);
  CloseHandle(f);
  return ok && written == n && !partial;
}

void paint(Doc* d, HDC dc, PAINTSTRUCT* ps) {
  ++d->paints;
  RECT r;
  GetClientRect(d->page, &r);
  HBRUSH b = CreateSolidBrush(g_tag == "A" ? RGB(220, 255, 220) : RGB(240, 225, 255));
  FillRect(dc, &r, b);
  DeleteObject(b);
  SetBkMode(dc, TRANSPARENT);
  std::string t = "Testanwendung " + g_tag + ": " + (d->name.empty() ? "(neu)" : d->name);
  TextOutA(dc, 10, 10, t.c_str(), int(t.size()));
  (void)ps;
}

// The states of workbench commands in menu m: "1000=on 1008=grey 1019=on+check ...".
std::string command_states(HMENU m) {
  std::string out;
  for (UINT id : {1000u, 1001u, 1008u, 1009u, 1014u, 1019u, 1020u, 1023u, 1025u, 1030u, 1031u, 1032u,
                  1033u, 1038u, 1041u, 1051u, 1052u, 1053u, 1054u, 1055u, 1058u}) {
    UINT st = GetMenuState(m, id, MF_BYCOMMAND);
    out += (out.empty() ? "" : " ") + std::to_string(id) + "=" +
           (st == UINT(-1) ? "none" : std::string(st & MF_GRAYED ? "grey" : "on") + (st & MF_CHECKED ? "+check" : ""));
  }
  return out;
}

// Logs the states in the workbench's own menu once it is the frame's again (the application's
// menu carries command 901).
void CALLBACK report_workbench_menu(HWND, UINT, UINT_PTR timer, DWORD) {
  HMENU m = GetMenu(g_frame);
  if (!m || GetMenuState(m, 901, MF_BYCOMMAND) != UINT(-1)) return;
  KillTimer(nullptr, timer);
  log("workbench states %s", command_states(m).c_str());
}

void command(Doc* d, int id) {
  switch (id) {
    case 901: {  // progress bar: range, clamping, one bar at a time
      auto start = service<int (*)(const char*)>("ACTIONBARSTART");
      auto minmax = service<int32_t (*)(int32_t, int32_t)>("ACTIONBARMINMAX");
      auto level = service<int (*)(int32_t)>("ACTIONBARLEVEL");
      auto end = service<int (*)()>("ACTIONBAREND");
      auto act = service<int32_t (*)()>("ACTIONBARACT");
      int s1 = start("Test"), s2 = start("Zweiter");
      int m1 = minmax(5, 5);
      int l1 = level(10);
      int a1 = act();
      minmax(0, 100);
      level(-5);
      int a2 = act();
      level(50);
      int a3 = act();
      int e1 = end(), e2 = end();
      int l2 = level(1);
      log("progress start=%d,%d minmax=%d level=%d act=%d low=%d mid=%d end=%d,%d after=%d", s1,
          s2, m1, l1, a1, a2, a3, e1, e2, l2);
      break;
    }
    case 902:
      log("yesno %d", int(SendMessageA(d->page, PR_SERVICE, PS_YES_NO,
                                       reinterpret_cast<LPARAM>("Frage der Testanwendung?"))));
      break;
    case 903: {
      int allowed = int(SendMessageA(d->page, PR_MODIFY, 0, 0));
      if (allowed) ++d->changes;
      log("modify %d", allowed);
      break;
    }
    case 914: {  // the tick no longer calls INTERVAL: the test calls it (915) instead
      using SetTargets = void (*)(intptr_t (*)(), intptr_t (*)());
      auto set = reinterpret_cast<SetTargets>(reinterpret_cast<void*>(
          GetProcAddress(GetModuleHandleA("memobj.dll"), "MEMOBJ_SET_TICK_TARGETS")));
      auto compile = service<intptr_t (*)()>("COMPILE_AST");
      if (set) set(compile, nullptr);
      log("tick taken %d", set ? 1 : 0);
      break;
    }
    case 915:
      log("interval %d", int(service<intptr_t (*)()>("INTERVAL")()));
      break;
    case 916: {  // drops the files of setting drop (separated by '|') on the frame
      std::string files = g_drop;
      for (char& c : files)
        if (c == '|') c = 0;
      HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + files.size() + 2);
      auto* drop = static_cast<DROPFILES*>(GlobalLock(g));
      drop->pFiles = sizeof(DROPFILES);
      std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), files.data(), files.size());
      GlobalUnlock(g);
      PostMessageA(g_frame, WM_DROPFILES, reinterpret_cast<WPARAM>(g), 0);
      log("dropped");
      break;
    }
    case 904:
      service<void (*)(const char*)>("MESSAGE")("Meldung der Testanwendung");
      log("message");
      break;
    case 905: {
      char name[260] = {};
      SendMessageA(d->page, PR_SERVICE, PS_FILE_NAME, reinterpret_cast<LPARAM>(name));
      auto* rec = reinterpret_cast<DocumentRecord*>(SendMessageA(d->page, PR_SERVICE, PS_CURRENT_RECORD, 0));
      LOGFONTA lf{};
      int font = int(SendMessageA(d->page, PR_SERVICE, PS_FONT, reinterpret_cast<LPARAM>(&lf)));
      auto* cell = reinterpret_cast<int16_t*>(&lf);
      log("records name=%s current=%s font=%d face=%s cell=%s", name, rec ? rec->fileName : "(none)",
          font, lf.lfFaceName, cell[0] > 0 && cell[1] > 0 ? "measured" : "empty");
      break;
    }
    case 910:  // enabling and checking commands everywhere, by request to the page window
    case 911:
      SendMessageA(d->page, PR_ENABLE, 1003, id == 910 ? 1 : 0);
      log("enabled");
      break;
    case 912:
    case 913:
      SendMessageA(d->page, PR_CHECK, 1000, id == 912 ? 0x10001 : 0x10000);  // low 16 bits count
      log("checked");
      break;
    case 907:  // options changed: the workbench calls back once per document, each current
      PostMessageA(g_frame, 1033, g_shared->index,
                   reinterpret_cast<LPARAM>(+[] { log("options current=%d", g_current); }));
      break;
    case 908:  // the same message with a procedure outside this library, which the workbench
               // must refuse to call (called, it would end the workbench)
      PostMessageA(g_frame, 1033, g_shared->index,
                   reinterpret_cast<LPARAM>(GetProcAddress(GetModuleHandleA("kernel32"), "ExitProcess")));
      log("posted a foreign procedure");
      break;
    case 917:  // the states of workbench commands in the frame's menu
      log("states %s", command_states(GetMenu(g_frame)).c_str());
      break;
    case 918:  // the same in the workbench's own menu, once it is back
      SetTimer(nullptr, 0, 20, report_workbench_menu);
      log("waiting for the workbench menu");
      break;
    case 919: {  // the texts of some items of the frame's menu, a tab shown as '~'
      HMENU m = GetMenu(GetAncestor(d->page, GA_ROOT));
      std::string line = "menutext";
      for (UINT id : {1000u, 1003u, 1010u, 1033u, 901u, 902u}) {
        char text[128] = {};
        GetMenuStringA(m, id, text, sizeof text, MF_BYCOMMAND);
        for (char* c = text; *c; ++c)
          if (*c == '\t') *c = '~';
        line += " " + std::to_string(id) + "=" + text;
      }
      log("%s", line.c_str());
      break;
    }
    case 906: {  // the frame's menu as this process sees it (menus are not shared across)
      HMENU m = GetMenu(GetAncestor(d->page, GA_ROOT));
      HMENU first = GetSubMenu(m, 0);
      auto state = [&](UINT id) {
        UINT st = GetMenuState(m, id, MF_BYCOMMAND);
        return st == UINT(-1) ? std::string("none")
                              : std::string(st & MF_GRAYED ? "grey" : "on") + (st & MF_CHECKED ? "+check" : "");
      };
      log("menu first=%d count=%d save=%s infobar=%s new=%s", int(GetMenuItemID(first, 0)),
          GetMenuItemCount(first), state(1003).c_str(), state(1019).c_str(), state(1000).c_str());
      break;
    }
    default:
      log("command %d", id);
  }
}

}  // namespace

extern "C" __declspec(dllexport) intptr_t APPINTERFACE(uintptr_t handle, uint32_t msg,
                                                       uintptr_t wParam, intptr_t lParam) {
  Doc* d = doc_of(handle);
  switch (msg) {
    case AM_INIT:
      g_frame = reinterpret_cast<HWND>(handle);
      return init(reinterpret_cast<AppShared*>(lParam));
    case AM_COMMAND_STATE:  // asked whenever a symbol button is drawn: not logged
      return kStateEnabled;
    case AM_ICON:
      log("1032");
      return g_refuse == 1032 ? 0 : reinterpret_cast<intptr_t>(LoadIcon(nullptr, IDI_APPLICATION));
    case AM_MENU:
      log("1031");
      return g_refuse == 1031 ? 0 : reinterpret_cast<intptr_t>(make_menu());
    case AM_KINDS:
      // The frame's menu at this point of the start (after the applications were loaded).
      log("1047 menu first=%d count=%d", int(GetMenuItemID(GetSubMenu(GetMenu(g_frame), 0), 0)),
          GetMenuItemCount(GetSubMenu(GetMenu(g_frame), 0)));
      return reinterpret_cast<intptr_t>(kinds());
    case AM_CREATE: {
      auto* rec = reinterpret_cast<DocumentRecord*>(lParam);
      if (g_fail1027 || g_docCount == 64) {
        log("1027 refused name=%s", rec->fileName);
        return 0;
      }
      g_docs[g_docCount] = Doc{reinterpret_cast<HWND>(wParam), rec->fileName, 0, 0};
      ++g_docCount;
      log("1027 doc=%d page=%llu name=%s readonly=%d", g_docCount,
          static_cast<unsigned long long>(wParam), rec->fileName, rec->readOnly);
      return g_docCount;
    }
    case AM_CURRENT:
      log("1029 doc=%d flag=%d", int(handle), int(wParam));
      g_current = wParam ? int(handle) : 0;
      return 0;
    case AM_PAINT:
      log("1030 doc=%d", int(handle));
      if (d) paint(d, reinterpret_cast<HDC>(wParam), reinterpret_cast<PAINTSTRUCT*>(lParam));
      return 0;
    case AM_COMMAND:
      log("1033 doc=%d command=%d", int(handle), int(wParam));
      if (d) command(d, int(wParam));
      return 0;
    case AM_COMMAND_TEXT:
      std::snprintf(reinterpret_cast<char*>(lParam), 256, "Test %d|Befehl %d der Testanwendung",
                    int(wParam), int(wParam));
      return 0;
    case AM_DESTROY:
      log("1028 doc=%d", int(handle));
      return 0;
    case AM_SAVE:
    case AM_AUTOSAVE: {
      auto* rec = reinterpret_cast<DocumentRecord*>(lParam);
      bool ok = msg == AM_SAVE ? save(d, rec, g_fail1040, g_partial1040) : save(d, rec, g_fail1063, false);
      log("%u doc=%d name=%s current=%d result=%d", msg, int(handle), rec ? rec->fileName : "", g_current,
          ok ? 1 : 0);
      if (ok && g_inPlaceAfterWrite) g_answer1042 = 1;
      return ok ? 1 : 0;
    }
    case AM_SAVE_IN_PLACE:
      log("1042 doc=%d", int(handle));
      return g_answer1042;
    case AM_RELOAD: {
      auto* rec = reinterpret_cast<DocumentRecord*>(lParam);
      if (d) d->changes = 0;
      log("1064 doc=%d name=%s current=%d", int(handle), rec ? rec->fileName : "", g_current);
      return 0;
    }
    default:
      log("%u doc=%d w=%llu", msg, int(handle), static_cast<unsigned long long>(wParam));
      return 0;
  }
}
