// struct.dll's entries: APPINTERFACE, through which the workbench sends the application
// protocol's messages and the page windows' forwarded window messages, and SETOPTION, which
// applies changed settings to the active document. No exception leaves them.
//
// The library's one editor lives here, in g_entry; only the exported entries below reach it,
// and they hand it on to everything they call.
#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "iface/appinterface.h"
#include "iface/struct_ids.h"
#include "langc/request.h"
#include "struct/editor/commands.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"
#include "struct/editor/input.h"
#include "struct/editor/search.h"
#include "struct/editor/settings.h"
#include "struct/editor/state_dump.h"
#include "struct/view/raster.h"
#include "struct/view/win32/paint.h"
#include "struct/win32/host.h"
#include "struct/win32/print.h"

using namespace wb;

namespace sg {
namespace {

// The library with its editor, and what the entry keeps of the calls: how deep they nest, a
// size change that waits, the pages left unpainted while the editor was busy, and the
// documents numbered for the trace.
struct Entry {
  EditorLibrary library;
  int depth = 0;
  bool sizePending = false;
  int pendingWidth = 0, pendingHeight = 0;
  std::vector<HWND> unpainted;
  DocumentEditor* numbered[64] = {};
  int numberedCount = 0;
};

Entry g_entry;

DocumentEditor* docOf(uintptr_t handle) { return reinterpret_cast<DocumentEditor*>(handle); }

// One nesting level of APPINTERFACE for the length of a call.
class Depth {
 public:
  explicit Depth(int& depth) : depth_(depth) { ++depth_; }
  ~Depth() { --depth_; }
  Depth(const Depth&) = delete;
  Depth& operator=(const Depth&) = delete;

 private:
  int& depth_;
};

// Message 1025: the language library, the application record, separators, settings.
intptr_t initialise(EditorLibrary& library, HWND frame, AppShared* shared) {
  if (!shared) return 0;
  HMODULE language = LoadLibraryA(shared->languageLibrary);
  if (!language) return 0;
  EditorApp& app = library.app;
  shared->language = language;
  library.language = language;
  library.index = shared->index;
  library.frame = frame;
  shared->bitmap = LoadBitmapA(library.instance, MAKEINTRESOURCEA(STRUCT_BITMAP_APPLICATION));
  char section[14];
  CopyText(library, FIG_TEXT_SECTION, section, sizeof section);
  if (section[0]) std::memcpy(shared->section, section, sizeof section);
  CopyText(library, FIG_TEXT_DISPLAY_NAME, shared->displayName, sizeof shared->displayName);
  CopyText(library, FIG_TEXT_DESCRIPTION, shared->description, sizeof shared->description);
  CopyText(library, FIG_TEXT_NEW_LABEL, shared->newLabel, sizeof shared->newLabel);
  char tokens[36] = {};
  int n = langreq::TokenSeparators(PRGLANGINTERFACE, tokens, sizeof tokens);
  app.view.separators.Assign(tokens, size_t(n > 0 ? n : 0));
  char blanks[6] = {};
  n = langreq::BlankSeparators(PRGLANGINTERFACE, blanks, sizeof blanks);
  app.blankSeparators.Assign(blanks, size_t(n > 0 ? n : 0));
  app.active = nullptr;
  LoadEditorCursors(library);
  ReadSettings(app);
  return 1;
}

// Message 1031: menu 107 with the language module's Insert popup at its third position. Its
// commands stay grey while inserting is not offered.
intptr_t documentMenu(const EditorLibrary& library) {
  HMENU menu = LoadMenuA(library.language, MAKEINTRESOURCEA(FIG_MENU_DOCUMENT));
  if (!menu) return 0;
  HMENU module = static_cast<HMENU>(langreq::InsertMenuHandle(PRGLANGINTERFACE));
  if (module) {
    HMENU popup = GetSubMenu(module, 0);
    char title[64] = {};
    GetMenuStringA(module, 0, title, sizeof title, MF_BYPOSITION);
    if (popup && InsertMenuA(menu, 2, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(popup), title)) {
      RemoveMenu(module, 0, MF_BYPOSITION);
      if (!CommandAvailable(library.app, SCMD_INSERT_STRUCTURE))
        for (int i = 0, n = GetMenuItemCount(popup); i < n; ++i)
          EnableMenuItem(popup, UINT(i), MF_BYPOSITION | MF_GRAYED);
    }
    DestroyMenu(module);
  }
  return reinterpret_cast<intptr_t>(menu);
}

// The bytes of a document-kind block of count entries.
constexpr size_t kindBlockSize(size_t count) {
  return offsetof(KindBlock, entries) + sizeof(KindEntry) * count;
}

// Message 1047: kind 0 of the editor, then the language module's kinds numbered from 1.
intptr_t documentKinds(const EditorLibrary& library) {
  HGLOBAL theirs = static_cast<HGLOBAL>(langreq::DocumentTypes(PRGLANGINTERFACE));
  if (!theirs) return 0;
  HGLOBAL ours = nullptr;
  if (auto* t = static_cast<const KindBlock*>(GlobalLock(theirs))) {
    const size_t n = t->count;
    ours = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, kindBlockSize(n + 1));
    if (auto* o = ours ? static_cast<KindBlock*>(GlobalLock(ours)) : nullptr) {
      o->count = uint16_t(n + 1);
      o->entries[0].kind = 0;
      o->entries[0].flags = 0;
      CopyText(library, FIG_TEXT_KIND_ZERO, o->entries[0].name, sizeof o->entries[0].name);
      for (size_t i = 0; i < n; ++i) {
        o->entries[i + 1] = t->entries[i];
        o->entries[i + 1].kind = uint16_t(t->entries[i].kind + 1);
      }
      GlobalUnlock(ours);
    }
    GlobalUnlock(theirs);
  }
  GlobalFree(theirs);
  return reinterpret_cast<intptr_t>(ours);
}

// Message 1055: the assignable commands in a shareable block of 32-bit cells.
intptr_t symbolTable(const EditorApp& app, SymbolTableRecord* record) {
  if (!record) return 0;
  uint16_t ids[256];
  size_t n = AssignableCommands(app, ids, 256);
  if (n > 256) n = 256;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, 4 * (n ? n : 1));
  if (!block) return 0;
  auto* cells = static_cast<uint32_t*>(GlobalLock(block));
  for (size_t i = 0; i < n; ++i) cells[i] = ids[i];
  record->block = block;
  record->cells = cells;
  record->count = uint16_t(n);
  return 1;
}

// Message 1054: the stream selection's text.
intptr_t selectedText(const EditorApp& app, size_t size, char* buffer) {
  uint32_t from, to;
  const DocumentEditor* d = app.active;
  if (!d || !buffer || !size || !StreamSelectionOffsets(*d, &from, &to)) return 0;
  const StructElement* e = d->view.selection.element.addr;
  size_t n = to - from;
  if (n > size - 1) n = size - 1;
  std::memcpy(buffer, e->text + from, n);
  buffer[n] = 0;
  return 1;
}

// Diagnosis beside the state dump: one line per protocol message, its document numbered in the
// order the documents were made ("1029 doc=2 w=1").
int numberOf(const Entry& entry, uintptr_t handle) {
  for (int i = 0; i < entry.numberedCount; ++i)
    if (entry.numbered[i] == docOf(handle)) return i + 1;
  return 0;
}

void trace(Entry& entry, uint32_t message, uintptr_t handle, uintptr_t w) {
  const char* dump = entry.library.app.settings.stateDump;
  if (!dump[0] || message < AM_INIT || message > AM_RELOAD) return;
  if (message == AM_COMMAND_STATE || message == AM_COMMAND_TEXT) return;
  if (message == AM_CREATE && handle && entry.numberedCount < 64)
    entry.numbered[entry.numberedCount++] = docOf(handle);
  char line[96];
  int n = wsprintfA(line, "%u doc=%d w=%u\r\n", unsigned(message), numberOf(entry, handle),
                    unsigned(message == AM_CREATE ? 0 : w));
  char path[300];
  wsprintfA(path, "%s.log", dump);
  HANDLE f = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  DWORD written;
  WriteFile(f, line, DWORD(n), &written, nullptr);
  CloseHandle(f);
}

// The messages after which the editor's state may have changed: the state dump is written
// after them.
bool changesState(const EditorApp& app, uint32_t message, uintptr_t w) {
  switch (message) {
    case AM_CREATE: case AM_DESTROY: case AM_CURRENT: case AM_COMMAND: case AM_SIZE:
    case AM_FONT: case AM_KEYDOWN: case AM_CHAR: case AM_SAVE: case AM_AUTOSAVE: case AM_RELOAD:
    case AM_GOTO: case AM_SEARCH_START: case AM_SEARCH_REPLACE: case AM_SEARCH_SKIP:
    case AM_SEARCH_STEP:
    case WM_KILLFOCUS: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP: case WM_HSCROLL: case WM_VSCROLL:
      return true;
    case WM_MOUSEMOVE:  // only a drag changes anything
      return app.active && app.active->mouse.buttonDown;
    case WM_TIMER:
      return w == 1;
    default:
      return false;
  }
}

// What became of a message: its answer, and whether it ran now (it may have been dropped while
// the editor is busy, or put off).
struct Outcome {
  intptr_t result;
  bool ran;
};

Outcome dispatch(Entry& entry, uintptr_t handle, uint32_t message, uintptr_t w, intptr_t l) {
  EditorLibrary& library = entry.library;
  EditorApp& app = library.app;
  // While a file is read the workbench may run a dialog's message loop; the documents take no
  // turns and nothing is drawn meanwhile.
  if (app.busy) {
    // The window system takes a dropped paint as done: the page would keep whatever covered
    // it meanwhile (the workbench's question while a file is read) until the next redraw.
    if (message == AM_PAINT && handle) {
      HWND page = static_cast<HWND>(docOf(handle)->page);
      if (std::find(entry.unpainted.begin(), entry.unpainted.end(), page) == entry.unpainted.end())
        entry.unpainted.push_back(page);
    }
    switch (message) {
      case AM_CURRENT: case AM_PAINT: case AM_SIZE: case AM_FONT: case AM_COMMAND:
      case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_TIMER: case WM_HSCROLL: case WM_VSCROLL:
        return {0, false};
      default:
        break;
    }
  }
  switch (message) {
    case AM_INIT:
      return {initialise(library, reinterpret_cast<HWND>(handle), reinterpret_cast<AppShared*>(l)), true};
    case AM_CREATE:
      RememberClassCursor(library, reinterpret_cast<HWND>(w));
      return {reinterpret_cast<intptr_t>(CreateDocument(app, reinterpret_cast<void*>(w),
                                                        reinterpret_cast<DocumentInfo*>(l))),
              true};
    case AM_DESTROY:
      CloseDocument(app, docOf(handle));
      return {0, true};
    case AM_CURRENT:
      if (w)
        ActivateDocument(app, docOf(handle));
      else
        DeactivateDocument(app);
      return {0, true};
    case AM_PAINT:
      if (app.active && docOf(handle) == app.active && w && l)
        PaintCells(app.active->view, reinterpret_cast<HDC>(w),
                   reinterpret_cast<PAINTSTRUCT*>(l)->rcPaint);
      return {0, true};
    case AM_MENU:
      return {documentMenu(library), true};
    case AM_ICON:
      return {reinterpret_cast<intptr_t>(
                  LoadIconA(reinterpret_cast<HINSTANCE>(w), MAKEINTRESOURCEA(STRUCT_ICON_DOCUMENT))),
              true};
    case AM_COMMAND:
      if (w == SCMD_EXPORT) return {ExportPicture(library), true};
      return {RunMenuCommand(app, int(w)), true};
    case AM_SIZE:
      // A size change while the editor is inside another message (showing a scroll bar resizes
      // the page window) waits until that message is done.
      if (entry.depth > 1) {
        entry.sizePending = true;
        entry.pendingWidth = int(l & 0xFFFF);
        entry.pendingHeight = int((l >> 16) & 0xFFFF);
        return {0, false};
      }
      SizeChanged(app, int(l & 0xFFFF), int((l >> 16) & 0xFFFF));
      return {0, true};
    case AM_FONT:
      FontChanged(app, reinterpret_cast<const LOGFONTA*>(l));
      return {0, true};
    case AM_KEYDOWN:
      KeyDown(app, int(w));
      return {0, true};
    case AM_CHAR:
      CharTyped(app, int(w));
      return {0, true};
    case AM_KEYUP:
      KeyUp(app, int(w));
      return {0, true};
    case AM_SAVE:
    case AM_AUTOSAVE:
      return {SaveEditorDocument(app, docOf(w), reinterpret_cast<DocumentInfo*>(l), message == AM_SAVE),
              true};
    case AM_DEFAULT_SYMBOLS: {
      char* buffer = reinterpret_cast<char*>(l);
      if (!buffer || !w) return {0, true};
      return {LoadStringA(library.instance, STRUCT_STR_DEFAULT_TOOLS, buffer, int(w)), true};
    }
    case AM_SAVE_IN_PLACE:
      return {docOf(w) ? docOf(w)->record.formatFlag : 0, true};
    case AM_COMMAND_TEXT:
      return {l ? CommandText(app, int(w), reinterpret_cast<char*>(l)) : 0, true};
    case AM_KINDS:
      return {documentKinds(library), true};
    case AM_GOTO:
      if (app.active && l) GoToLine(*app.active, LineOfText(reinterpret_cast<const char*>(l)));
      return {0, true};
    case AM_SEARCH_START:
      return {SearchStart(app, reinterpret_cast<const SearchRequest*>(l)), true};
    case AM_SEARCH_REPLACE:
      return {SearchReplace(app, reinterpret_cast<const SearchRequest*>(l)), true};
    case AM_SEARCH_SKIP:
      return {SearchNext(app, reinterpret_cast<const SearchRequest*>(l)), true};
    case AM_SEARCH_STEP: {
      // Answering a posted step result the workbench names the document, made current.
      if (handle && docOf(handle) != app.active) return {w ? 3 : 0, true};
      return {SearchEnd(app, w != 0, reinterpret_cast<const SearchRequest*>(l)), true};
    }
    case AM_SELECTED_TEXT:
      return {selectedText(app, size_t(w), reinterpret_cast<char*>(l)), true};
    case AM_SYMBOL_TABLE:
      return {symbolTable(app, reinterpret_cast<SymbolTableRecord*>(l)), true};
    case AM_COMMAND_STATE:
      return {CommandState(app, int(w)), true};
    case AM_COMMAND_NAMES:
      return {reinterpret_cast<intptr_t>(CommandNames(app)), true};
    case AM_COLOURS:
      if (l)
        SetColours(app.view, app.active ? &app.active->view : nullptr,
                   reinterpret_cast<const ColourEntry*>(l));
      return {0, true};
    case AM_PRINT:
      return {PrintDocument(library, docOf(handle), reinterpret_cast<const PrintInfo*>(l)), true};
    case AM_PAGE_VIEW:
      return {ShowPageView(library, docOf(handle), reinterpret_cast<const PrintInfo*>(l)), true};
    case AM_RELOAD:
      ReloadEditorDocument(app, docOf(handle), reinterpret_cast<DocumentInfo*>(l));
      return {0, true};
    case WM_SETFOCUS:
      FocusGained(app);
      return {0, true};
    case WM_KILLFOCUS:
      FocusLost(app);
      return {0, true};
    case WM_MOUSEMOVE:
      MouseMove(app, GET_X_LPARAM(l), GET_Y_LPARAM(l));
      return {0, true};
    case WM_LBUTTONDOWN:
      LeftButtonDown(app, GET_X_LPARAM(l), GET_Y_LPARAM(l));
      return {0, true};
    case WM_LBUTTONUP:
      LeftButtonUp(app, GET_X_LPARAM(l), GET_Y_LPARAM(l));
      return {0, true};
    case WM_LBUTTONDBLCLK:
      LeftDoubleClick(app, GET_X_LPARAM(l), GET_Y_LPARAM(l));
      return {0, true};
    case WM_RBUTTONDOWN:
      RightButtonDown(app, GET_X_LPARAM(l), GET_Y_LPARAM(l), (w & MK_LBUTTON) != 0);
      return {0, true};
    case WM_RBUTTONUP:
      RightButtonUp(app);
      return {0, true};
    case WM_TIMER:
      if (w == 1) MouseTimer(app);
      return {0, true};
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The thumb position (in percent) is the high word of wParam on Win32.
      ScrollMessage(app, message == WM_VSCROLL ? 1 : 0, int(LOWORD(w)), int(HIWORD(w)));
      return {0, true};
    case AM_OPTIONS:
      return {SettingsPages(library, reinterpret_cast<HWND>(handle), w, l), false};
    default:
      // Printing (1060, 1061) comes with its part of the editor.
      return {0, true};
  }
}

// A message, and after it the state dump when the message ran and may have changed the state.
intptr_t run(Entry& entry, uintptr_t handle, uint32_t message, uintptr_t w, intptr_t l) {
  const Outcome outcome = dispatch(entry, handle, message, w, l);
  EditorApp& app = entry.library.app;
  if (outcome.ran && changesState(app, message, w)) DumpState(app);
  return outcome.result;
}

}  // namespace
}  // namespace sg

extern "C" intptr_t APPINTERFACE(uintptr_t handle, uint32_t message, uintptr_t wParam,
                                 intptr_t lParam) {
  sg::Entry& entry = sg::g_entry;
  sg::Depth depth(entry.depth);
  intptr_t result = 0;
  try {
    // Traced before it runs, so that what it sets off comes after it; creation and
    // initialisation after (the document's number, the trace's file are known then).
    const bool after = message == AM_CREATE || message == AM_INIT;
    if (!after) sg::trace(entry, message, handle, wParam);
    result = sg::run(entry, handle, message, wParam, lParam);
    if (after) sg::trace(entry, message, message == AM_CREATE ? uintptr_t(result) : 0, wParam);
    // A size change that came in meanwhile, now that the message is done.
    for (int round = 0; entry.depth == 1 && entry.sizePending && round < 3; ++round) {
      entry.sizePending = false;
      const uint32_t size = uint32_t(entry.pendingWidth & 0xFFFF) |
                            (uint32_t(entry.pendingHeight & 0xFFFF) << 16);
      sg::run(entry, 0, AM_SIZE, 0, intptr_t(size));
    }
    // Pages whose paint was dropped while the editor was busy are painted once it is free.
    if (entry.depth == 1 && !entry.library.app.busy) {
      for (HWND page : entry.unpainted)
        if (IsWindow(page)) InvalidateRect(page, nullptr, FALSE);
      entry.unpainted.clear();
    }
  } catch (...) {
    result = 0;
  }
  return result;
}

extern "C" void SETOPTION(void) {
  try {
    sg::EditorApp& app = sg::g_entry.library.app;
    sg::ApplySettings(app);
    sg::DumpState(app);
  } catch (...) {
  }
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    sg::g_entry.library.instance = instance;
    sg::InstallWin32Host(sg::g_entry.library);
  } else if (reason == DLL_PROCESS_DETACH) {
    sg::FreeEditorCursors(sg::g_entry.library);
  }
  return TRUE;
}
