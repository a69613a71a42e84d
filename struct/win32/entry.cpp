// struct.dll's entries: APPINTERFACE, through which the workbench sends the application
// protocol's messages and the page windows' forwarded window messages, and SETOPTION, which
// applies changed settings to the active document. No exception leaves them.
#include <windows.h>
#include <windowsx.h>

#include <cstring>

#include "langc/request.h"
#include "struct/editor/commands.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"
#include "iface/struct_ids.h"
#include "struct/editor/input.h"
#include "struct/view/raster.h"
#include "struct/editor/settings.h"
#include "struct/editor/state_dump.h"
#include "struct/win32/host.h"
#include "struct/view/win32/paint.h"
#include "iface/appinterface.h"

using namespace wb;

namespace {

StructDocument* docOf(uintptr_t handle) { return reinterpret_cast<StructDocument*>(handle); }

void copyText(int number, char* out, size_t cap) {
  if (!cap) return;
  out[0] = 0;
  if (g_library.language) LoadStringA(g_library.language, UINT(number), out, int(cap));
}

// Message 1025: the language library, the application record, separators, settings.
intptr_t initialise(HWND frame, AppShared* shared) {
  if (!shared) return 0;
  HMODULE language = LoadLibraryA(shared->languageLibrary);
  if (!language) return 0;
  shared->language = language;
  g_library.language = language;
  g_library.index = shared->index;
  g_library.frame = frame;
  shared->bitmap = LoadBitmapA(g_library.instance, MAKEINTRESOURCEA(STRUCT_BITMAP_APPLICATION));
  char section[14];
  copyText(FIG_TEXT_SECTION, section, sizeof section);
  if (section[0]) std::memcpy(shared->section, section, sizeof section);
  copyText(FIG_TEXT_DISPLAY_NAME, shared->displayName, sizeof shared->displayName);
  copyText(FIG_TEXT_DESCRIPTION, shared->description, sizeof shared->description);
  copyText(FIG_TEXT_NEW_LABEL, shared->newLabel, sizeof shared->newLabel);
  char tokens[36] = {};
  int n = langreq::TokenSeparators(PRGLANGINTERFACE, tokens, sizeof tokens);
  SetSeparators(tokens, size_t(n > 0 ? n : 0));
  char blanks[6] = {};
  n = langreq::BlankSeparators(PRGLANGINTERFACE, blanks, sizeof blanks);
  for (bool& b : g_editor.blankSeparators) b = false;
  for (int i = 0; i < n; ++i) g_editor.blankSeparators[static_cast<unsigned char>(blanks[i])] = true;
  g_editor.active = nullptr;
  LoadEditorCursors();
  ReadSettings();
  return 1;
}

// Message 1031: menu 107 with the language module's Insert popup at its third position. Its
// commands stay grey while inserting is not offered.
intptr_t documentMenu() {
  HMENU menu = LoadMenuA(g_library.language, MAKEINTRESOURCEA(FIG_MENU_DOCUMENT));
  if (!menu) return 0;
  HMENU module = static_cast<HMENU>(langreq::InsertMenuHandle(PRGLANGINTERFACE));
  if (module) {
    HMENU popup = GetSubMenu(module, 0);
    char title[64] = {};
    GetMenuStringA(module, 0, title, sizeof title, MF_BYPOSITION);
    if (popup && InsertMenuA(menu, 2, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(popup), title)) {
      RemoveMenu(module, 0, MF_BYPOSITION);
      if (!CommandAvailable(SCMD_INSERT_STRUCTURE))
        for (int i = 0, n = GetMenuItemCount(popup); i < n; ++i)
          EnableMenuItem(popup, UINT(i), MF_BYPOSITION | MF_GRAYED);
    }
    DestroyMenu(module);
  }
  return reinterpret_cast<intptr_t>(menu);
}

// Message 1047: kind 0 of the editor, then the language module's kinds numbered from 1.
intptr_t documentKinds() {
  HGLOBAL theirs = static_cast<HGLOBAL>(langreq::DocumentTypes(PRGLANGINTERFACE));
  if (!theirs) return 0;
  HGLOBAL ours = nullptr;
  if (auto* t = static_cast<const KindBlock*>(GlobalLock(theirs))) {
    const size_t n = t->count;
    ours = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, 262 + 260 * n);
    if (auto* o = ours ? static_cast<KindBlock*>(GlobalLock(ours)) : nullptr) {
      o->count = uint16_t(n + 1);
      o->entries[0].kind = 0;
      o->entries[0].flags = 0;
      copyText(FIG_TEXT_KIND_ZERO, o->entries[0].name, sizeof o->entries[0].name);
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
intptr_t symbolTable(SymbolTableRecord* record) {
  if (!record) return 0;
  uint16_t ids[256];
  size_t n = AssignableCommands(ids, 256);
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
intptr_t selectedText(size_t size, char* buffer) {
  uint32_t from, to;
  if (!buffer || !size || !StreamSelectionOffsets(&from, &to)) return 0;
  const StructElement* e = g_view.selection.element;
  size_t n = to - from;
  if (n > size - 1) n = size - 1;
  std::memcpy(buffer, e->text + from, n);
  buffer[n] = 0;
  return 1;
}

// Diagnosis beside the state dump: one line per protocol message, its document numbered in the
// order the documents were made ("1029 doc=2 w=1").
StructDocument* g_numbered[64];
int g_numberedCount = 0;

int numberOf(uintptr_t handle) {
  for (int i = 0; i < g_numberedCount; ++i)
    if (g_numbered[i] == docOf(handle)) return i + 1;
  return 0;
}

void trace(uint32_t message, uintptr_t handle, uintptr_t w) {
  const char* dump = g_editor.settings.stateDump;
  if (!dump[0] || message < AM_INIT || message > AM_RELOAD) return;
  if (message == AM_COMMAND_STATE || message == AM_COMMAND_TEXT) return;
  if (message == AM_CREATE && handle && g_numberedCount < 64) g_numbered[g_numberedCount++] = docOf(handle);
  char line[96];
  int n = wsprintfA(line, "%u doc=%d w=%u\r\n", unsigned(message), numberOf(handle),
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

// A size change while the editor is inside another message (showing a scroll bar resizes the
// page window) waits until that message is done.
int g_depth = 0;
bool g_sizePending = false;
int g_pendingWidth = 0, g_pendingHeight = 0;

intptr_t dispatch(uintptr_t handle, uint32_t message, uintptr_t w, intptr_t l) {
  EditorState& ed = g_editor;
  // While a file is read the workbench may run a dialog's message loop; the documents take no
  // turns and nothing is drawn meanwhile.
  if (ed.busy) {
    switch (message) {
      case AM_CURRENT: case AM_PAINT: case AM_SIZE: case AM_FONT: case AM_COMMAND:
      case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_TIMER: case WM_HSCROLL: case WM_VSCROLL:
        return 0;
      default:
        break;
    }
  }
  switch (message) {
    case AM_INIT:
      return initialise(reinterpret_cast<HWND>(handle), reinterpret_cast<AppShared*>(l));
    case AM_CREATE: {
      RememberClassCursor(reinterpret_cast<HWND>(w));
      StructDocument* doc = CreateDocument(reinterpret_cast<void*>(w), reinterpret_cast<DocumentInfo*>(l));
      DumpState();
      return reinterpret_cast<intptr_t>(doc);
    }
    case AM_DESTROY:
      CloseDocument(docOf(handle));
      DumpState();
      return 0;
    case AM_CURRENT:
      if (w)
        ActivateDocument(docOf(handle));
      else
        DeactivateDocument();
      DumpState();
      return 0;
    case AM_PAINT:
      if (docOf(handle) == ed.active && w && l)
        PaintCells(reinterpret_cast<HDC>(w), reinterpret_cast<PAINTSTRUCT*>(l)->rcPaint);
      return 0;
    case AM_MENU:
      return documentMenu();
    case AM_ICON:
      return reinterpret_cast<intptr_t>(
          LoadIconA(reinterpret_cast<HINSTANCE>(w), MAKEINTRESOURCEA(STRUCT_ICON_DOCUMENT)));
    case AM_COMMAND: {
      intptr_t r = RunMenuCommand(int(w));
      DumpState();
      return r;
    }
    case AM_SIZE:
      if (g_depth > 1) {
        g_sizePending = true;
        g_pendingWidth = int(l & 0xFFFF);
        g_pendingHeight = int((l >> 16) & 0xFFFF);
        return 0;
      }
      SizeChanged(int(l & 0xFFFF), int((l >> 16) & 0xFFFF));
      DumpState();
      return 0;
    case AM_FONT:
      FontChanged(reinterpret_cast<const LOGFONTA*>(l));
      DumpState();
      return 0;
    case AM_KEYDOWN:
      KeyDown(int(w));
      DumpState();
      return 0;
    case AM_CHAR:
      CharTyped(int(w));
      return 0;
    case AM_KEYUP:
      KeyUp(int(w));
      return 0;
    case AM_SAVE:
    case AM_AUTOSAVE: {
      intptr_t r = SaveEditorDocument(docOf(w), reinterpret_cast<DocumentInfo*>(l), message == AM_SAVE);
      DumpState();
      return r;
    }
    case AM_DEFAULT_SYMBOLS: {
      char* buffer = reinterpret_cast<char*>(l);
      if (!buffer || !w) return 0;
      return LoadStringA(g_library.instance, STRUCT_STR_DEFAULT_TOOLS, buffer, int(w));
    }
    case AM_SAVE_IN_PLACE:
      return docOf(w) ? docOf(w)->formatFlag : 0;
    case AM_COMMAND_TEXT:
      return l ? CommandText(int(w), reinterpret_cast<char*>(l)) : 0;
    case AM_KINDS:
      return documentKinds();
    case AM_SELECTED_TEXT:
      return selectedText(size_t(w), reinterpret_cast<char*>(l));
    case AM_SYMBOL_TABLE:
      return symbolTable(reinterpret_cast<SymbolTableRecord*>(l));
    case AM_COMMAND_STATE:
      return CommandState(int(w));
    case AM_COMMAND_NAMES:
      return reinterpret_cast<intptr_t>(CommandNames());
    case AM_COLOURS:
      if (l) SetColours(reinterpret_cast<const ColourEntry*>(l));
      return 0;
    case AM_RELOAD:
      ReloadEditorDocument(docOf(handle), reinterpret_cast<DocumentInfo*>(l));
      DumpState();
      return 0;
    case WM_SETFOCUS:
      FocusGained();
      return 0;
    case WM_KILLFOCUS:
      FocusLost();
      DumpState();
      return 0;
    case WM_MOUSEMOVE:
      MouseMove(GET_X_LPARAM(l), GET_Y_LPARAM(l));
      if (ed.mouse.buttonDown) DumpState();
      return 0;
    case WM_LBUTTONDOWN:
      LeftButtonDown(GET_X_LPARAM(l), GET_Y_LPARAM(l));
      DumpState();
      return 0;
    case WM_LBUTTONUP:
      LeftButtonUp(GET_X_LPARAM(l), GET_Y_LPARAM(l));
      DumpState();
      return 0;
    case WM_LBUTTONDBLCLK:
      LeftDoubleClick(GET_X_LPARAM(l), GET_Y_LPARAM(l));
      DumpState();
      return 0;
    case WM_RBUTTONDOWN:
      RightButtonDown(GET_X_LPARAM(l), GET_Y_LPARAM(l), (w & MK_LBUTTON) != 0);
      return 0;
    case WM_RBUTTONUP:
      RightButtonUp();
      DumpState();
      return 0;
    case WM_TIMER:
      if (w == 1) {
        MouseTimer();
        DumpState();
      }
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The thumb position (in percent) is the high word of wParam on Win32.
      ScrollMessage(message == WM_VSCROLL ? 1 : 0, int(LOWORD(w)), int(HIWORD(w)));
      DumpState();
      return 0;
    default:
      // Go to line (1043), search (1050 to 1053), the settings pages (1057) and printing
      // (1060, 1061) come with their parts of the editor.
      return 0;
  }
}

}  // namespace

extern "C" intptr_t APPINTERFACE(uintptr_t handle, uint32_t message, uintptr_t wParam,
                                 intptr_t lParam) {
  ++g_depth;
  intptr_t result = 0;
  try {
    // Traced before it runs, so that what it sets off comes after it; creation and
    // initialisation after (the document's number, the trace's file are known then).
    const bool after = message == AM_CREATE || message == AM_INIT;
    if (!after) trace(message, handle, wParam);
    result = dispatch(handle, message, wParam, lParam);
    if (after) trace(message, message == AM_CREATE ? uintptr_t(result) : 0, wParam);
    // A size change that came in meanwhile, now that the message is done.
    for (int round = 0; g_depth == 1 && g_sizePending && round < 3; ++round) {
      g_sizePending = false;
      SizeChanged(g_pendingWidth, g_pendingHeight);
      DumpState();
    }
  } catch (...) {
    result = 0;
  }
  --g_depth;
  return result;
}

extern "C" void SETOPTION(void) {
  try {
    ApplySettings();
    DumpState();
  } catch (...) {
  }
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_library.instance = instance;
    InstallWin32Host();
    InstallEditorHooks();
  } else if (reason == DLL_PROCESS_DETACH) {
    FreeEditorCursors();
  }
  return TRUE;
}
