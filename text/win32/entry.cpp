// text.dll's entries: APPINTERFACE, through which the workbench sends the application
// protocol's messages and the page windows' forwarded window messages, and APPEND_TEXT and
// DELETE_TEXT, with which it fills and clears its build window. No exception leaves them.
//
// The library's one editor lives in Library(); only the exported entries reach it.
#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "iface/appinterface.h"
#include "iface/page_requests.h"
#include "iface/services.h"
#include "iface/text_ids.h"
#include "langc/langc.h"
#include "langc/request.h"
#include "memobj/memobj.h"
#include "text/win32/exports.h"
#include "text/win32/library.h"
#include "text/win32/print.h"

using namespace wb;

namespace tw {

TextLibrary& Library() {
  static TextLibrary library;
  return library;
}

DocumentWindow* WindowOf(const te::TextDocument* doc) {
  for (DocumentWindow& w : Library().windows)
    if (w.doc == doc) return &w;
  return nullptr;
}

DocumentWindow* WindowOfPage(HWND page) {
  for (DocumentWindow& w : Library().windows)
    if (w.page == page) return &w;
  return nullptr;
}

namespace {

te::TextDocument* docOf(uintptr_t handle) { return reinterpret_cast<te::TextDocument*>(handle); }

// How deep the calls of APPINTERFACE nest, and a size change that waits for the outer one.
struct Calls {
  int depth = 0;
  bool sizePending = false;
  te::TextDocument* sizeDoc = nullptr;
  int width = 0, height = 0;
};
Calls g_calls;

class Depth {
 public:
  Depth() { ++g_calls.depth; }
  ~Depth() { --g_calls.depth; }
  Depth(const Depth&) = delete;
  Depth& operator=(const Depth&) = delete;
};

template <typename Fn>
Fn service(const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), name)));
}

// The options of the settings section; a width outside 40..255 is read as 255.
te::TextOptions readOptions(const TextLibrary& library) {
  te::TextOptions o;
  auto getBool = service<IniAppGetBoolFn>("INIAPP_GET_BOOL");
  auto getInt = service<IniAppGetIntFn>("INIAPP_GET_INT");
  char key[64];
  if (getBool && LoadStringA(library.instance, TEXT_KEY_SYNTAX_COLOURING, key, sizeof key))
    o.syntaxColouring = getBool(library.index, key, 1) != 0;
  if (getBool && LoadStringA(library.instance, TEXT_KEY_SEARCH_TOKEN, key, sizeof key))
    o.searchToken = getBool(library.index, key, 1) != 0;
  if (getInt && LoadStringA(library.instance, TEXT_KEY_WIDTH, key, sizeof key))
    o.width = getInt(library.index, key, int16_t(kDefaultTextWidth));
  if (o.width < 40 || o.width > 255) o.width = 255;
  return o;
}

// Message 1025: the language library, the application record, the core.
intptr_t initialise(TextLibrary& library, HWND frame, AppShared* shared) {
  if (!shared) return 0;
  HMODULE language = LoadLibraryA(shared->languageLibrary);
  if (!language) return 0;
  shared->language = language;
  library.language = language;
  library.index = shared->index;
  library.frame = frame;
  shared->bitmap = LoadBitmapA(library.instance, MAKEINTRESOURCEA(TEXT_BITMAP_APPLICATION));
  char section[14];
  CopyText(library, LEX_TEXT_SECTION, section, sizeof section);
  if (section[0]) std::memcpy(shared->section, section, sizeof section);
  CopyText(library, LEX_TEXT_DISPLAY_NAME, shared->displayName, sizeof shared->displayName);
  CopyText(library, LEX_TEXT_DESCRIPTION, shared->description, sizeof shared->description);
  CopyText(library, LEX_TEXT_NEW_LABEL, shared->newLabel, sizeof shared->newLabel);
  te::InitTextApp(library.app, MakeHost(library), PRGLANGINTERFACE, readOptions(library));
  return 1;
}

// The colour table of the workbench, as the page window gives it.
const ColourEntry* colourTable(HWND page) {
  return pagereq::ColourTable([&](uint32_t m, uintptr_t w, intptr_t l) { return SendMessageA(page, m, w, l); });
}

// Message 1027.
intptr_t createDocument(TextLibrary& library, HWND page, DocumentRecord* record) {
  if (!page || !record) return 0;
  if (!library.classCursor) {
    library.classCursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(page, GCLP_HCURSOR));
    library.anyPage = page;
  }
  DocumentWindow w;
  w.page = page;
  LOGFONTA font{};
  if (!FontCell(page, &w.cellWidth, &w.cellHeight, &font)) {
    // Without a document font the cells take the system's fixed font.
    w.cellWidth = 8;
    w.cellHeight = 16;
    GetObjectA(GetStockObject(ANSI_FIXED_FONT), sizeof font, &font);
  }
  RECT client{};
  GetClientRect(page, &client);
  const bool build = record->kind == -2;
  const char* path = !build && record->fileName[0] ? record->fileName : nullptr;
  // The document is entered before it exists, so that the host finds its cell size while the
  // core opens it.
  library.windows.push_back(w);
  te::OpenFailure failure = te::OpenFailure::None;
  te::TextDocument* doc = te::OpenDocument(library.app, page, path, build, client.right, client.bottom,
                                           w.cellWidth, w.cellHeight, &failure);
  DocumentWindow* entered = WindowOfPage(page);
  if (!doc) {
    library.windows.erase(library.windows.begin() + (entered - library.windows.data()));
    return 0;
  }
  entered->doc = doc;
  entered->glyphs = BuildGlyphBitmap(w.cellWidth, w.cellHeight, font);
  if (const ColourEntry* table = colourTable(page)) te::SetColours(library.app, doc, table);
  return reinterpret_cast<intptr_t>(doc);
}

void closeDocument(TextLibrary& library, te::TextDocument* doc) {
  if (!doc) return;
  te::CloseDocument(library.app, doc);
  for (size_t i = 0; i < library.windows.size(); ++i)
    if (library.windows[i].doc == doc) {
      if (library.windows[i].glyphs) DeleteObject(library.windows[i].glyphs);
      library.windows.erase(library.windows.begin() + long(i));
      break;
    }
}

void activate(TextLibrary& library, te::TextDocument* doc, bool on) {
  if (on) {
    te::ActivateDocument(library.app, doc);
    if (DocumentWindow* w = WindowOf(doc))
      pagereq::SetInfoField([&](uint32_t m, uintptr_t wp, intptr_t l) { return SendMessageA(w->page, m, wp, l); },
                            pagereq::kInfoFieldTitle, nullptr);
  } else {
    te::ActivateDocument(library.app, nullptr);
    // The page windows' class gets its own mouse pointer back.
    if (library.classCursor && library.anyPage)
      SetClassLongPtrA(library.anyPage, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(library.classCursor));
  }
}

// Message 1036 (font) and 1035 (size): the grids follow the window.
void resize(TextLibrary& library, te::TextDocument* doc, int width, int height) {
  DocumentWindow* w = WindowOf(doc);
  if (!w) return;
  te::ResizeDocument(library.app, doc, width, height, w->cellWidth, w->cellHeight);
}

void fontChanged(TextLibrary& library, te::TextDocument* doc) {
  DocumentWindow* w = WindowOf(doc);
  if (!w || doc != library.app.active) return;
  LOGFONTA font{};
  int cw, ch;
  if (!FontCell(w->page, &cw, &ch, &font)) return;
  HBITMAP glyphs = BuildGlyphBitmap(cw, ch, font);
  if (!glyphs) return;
  if (w->glyphs) DeleteObject(w->glyphs);
  w->glyphs = glyphs;
  w->cellWidth = cw;
  w->cellHeight = ch;
  RECT client{};
  GetClientRect(w->page, &client);
  te::ResizeDocument(library.app, doc, client.right, client.bottom, cw, ch);
}

// The bytes of a document-kind block of count entries.
constexpr size_t kindBlockSize(size_t count) { return offsetof(KindBlock, entries) + sizeof(KindEntry) * count; }

// Message 1047: one kind, number 0, "C-Quelltext".
intptr_t documentKinds(const TextLibrary& library) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, kindBlockSize(1));
  auto* k = block ? static_cast<KindBlock*>(GlobalLock(block)) : nullptr;
  if (!k) {
    if (block) GlobalFree(block);
    return 0;
  }
  k->count = 1;
  k->entries[0].kind = 0;
  k->entries[0].flags = 0;
  CopyText(library, TEXT_STR_KIND, k->entries[0].name, sizeof k->entries[0].name);
  GlobalUnlock(block);
  return reinterpret_cast<intptr_t>(block);
}

// Message 1055: the commands offered to the user in a shareable block of 32-bit cells.
intptr_t symbolTable(SymbolTableRecord* record) {
  if (!record) return 0;
  uint16_t ids[128];
  const size_t n = std::min<size_t>(te::OfferedCommands(ids, 128), 128);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, 4 * (n ? n : 1));
  if (!block) return 0;
  auto* cells = static_cast<uint32_t*>(GlobalLock(block));
  for (size_t i = 0; i < n; ++i) cells[i] = ids[i];
  record->block = block;
  record->cells = cells;
  record->count = uint16_t(n);
  return 1;
}

// Message 1058: the offered commands with their names (the text before "|"), in an XMALLOC
// block ended by number 0.
intptr_t commandNames(const TextLibrary& library) {
  uint16_t ids[128];
  const size_t n = std::min<size_t>(te::OfferedCommands(ids, 128), 128);
  auto* table = static_cast<CommandNameEntry*>(XMALLOC(uint32_t((n + 1) * sizeof(CommandNameEntry))));
  if (!table) return 0;
  std::memset(table, 0, (n + 1) * sizeof(CommandNameEntry));
  for (size_t i = 0; i < n; ++i) {
    table[i].command = ids[i];
    char text[256];
    CopyText(library, ids[i], text, sizeof text);
    if (char* bar = std::strchr(text, '|')) *bar = 0;
    lstrcpynA(table[i].name, text, sizeof table[i].name);
  }
  return reinterpret_cast<intptr_t>(table);
}

// Message 1046: numbers below 500 from lexide, the others from the language module.
intptr_t commandText(const TextLibrary& library, int number, char* buffer) {
  if (!buffer) return 0;
  if (number > 499) {
    char text[256] = {};
    const int n = langreq::ModuleText(PRGLANGINTERFACE, number, text);
    std::memcpy(buffer, text, sizeof text);
    return n;
  }
  return CopyText(library, number, buffer, 256);
}

// Messages 1040 and 1063: the active document into the record's file. The workbench hands a
// fresh file beside the document's and tells the user itself when writing it fails.
intptr_t save(TextLibrary& library, te::TextDocument* doc, DocumentRecord* record) {
  if (!doc || !record || doc != library.app.active) return 0;
  return te::SaveDocument(library.app, record->fileName) ? 1 : 0;
}

// Painting reads only the document's shown grid, so any document's window can be painted; the
// layout that waits for the first picture is done for the active one.
void paint(TextLibrary& library, te::TextDocument* doc, HDC dc, const PAINTSTRUCT* ps) {
  if (!doc || !dc || !ps) return;
  if (const DocumentWindow* w = WindowOf(doc)) PaintDocument(*w, dc, ps->rcPaint);
  if (doc == library.app.active) te::AfterPaint(library.app);
}

// The mouse position in cells of the active document's window.
void mouseCell(const TextLibrary& library, LPARAM l, int* column, int* row) {
  const DocumentWindow* w = WindowOf(library.app.active);
  const int cw = w && w->cellWidth > 0 ? w->cellWidth : 1, ch = w && w->cellHeight > 0 ? w->cellHeight : 1;
  const int x = GET_X_LPARAM(l), y = GET_Y_LPARAM(l);
  *column = x >= 0 ? x / cw : (x - cw + 1) / cw;
  *row = y >= 0 ? y / ch : (y - ch + 1) / ch;
}

// Between the steps of a replace of every hit the active document waits to be brought up to
// date; anything but a search step or a paint (which shows only the grid) does that first.
bool keepsASearchWaiting(uint32_t message) {
  switch (message) {
    case AM_SEARCH_START:
    case AM_SEARCH_REPLACE:
    case AM_SEARCH_SKIP:
    case AM_SEARCH_STEP:
    case AM_PAINT:
      return true;
    default:
      return false;
  }
}

intptr_t dispatch(TextLibrary& library, uintptr_t handle, uint32_t message, uintptr_t w, intptr_t l) {
  te::TextApp& app = library.app;
  int column = 0, row = 0;
  if (!keepsASearchWaiting(message)) te::SettleSearch(app);
  switch (message) {
    case AM_INIT:
      return initialise(library, reinterpret_cast<HWND>(handle), reinterpret_cast<AppShared*>(l));
    case AM_CREATE:
      return createDocument(library, reinterpret_cast<HWND>(w), reinterpret_cast<DocumentRecord*>(l));
    case AM_DESTROY:
      closeDocument(library, docOf(handle));
      return 0;
    case AM_CURRENT:
      activate(library, docOf(handle), w != 0);
      return 0;
    case AM_PAINT:
      paint(library, docOf(handle), reinterpret_cast<HDC>(w), reinterpret_cast<const PAINTSTRUCT*>(l));
      return 0;
    case AM_MENU:
      return reinterpret_cast<intptr_t>(LoadMenuA(library.language, MAKEINTRESOURCEA(LEX_MENU_DOCUMENT)));
    case AM_ICON:
      return reinterpret_cast<intptr_t>(
          LoadIconA(reinterpret_cast<HINSTANCE>(w), MAKEINTRESOURCEA(TEXT_ICON_DOCUMENT)));
    case AM_COMMAND:
      return te::RunCommand(app, int(w));
    case AM_SIZE:
      // A size change while the editor is inside another message (showing a scroll bar resizes
      // the page window) waits until that message is done.
      if (g_calls.depth > 1) {
        g_calls.sizePending = true;
        g_calls.sizeDoc = handle ? docOf(handle) : app.active;
        g_calls.width = int(l & 0xFFFF);
        g_calls.height = int((l >> 16) & 0xFFFF);
        return 0;
      }
      resize(library, handle ? docOf(handle) : app.active, int(l & 0xFFFF), int((l >> 16) & 0xFFFF));
      return 0;
    case AM_FONT:
      fontChanged(library, handle ? docOf(handle) : app.active);
      return 0;
    case AM_KEYDOWN:
      te::KeyDown(app, int(w));
      return 0;
    case AM_CHAR:
      te::CharTyped(app, int(w));
      return 0;
    case AM_KEYUP:
      te::KeyUp(app, int(w));
      return 0;
    case AM_SAVE:
    case AM_AUTOSAVE:
      return save(library, docOf(w), reinterpret_cast<DocumentRecord*>(l));
    case AM_DEFAULT_SYMBOLS:
      return 0;  // the text editor has no default symbol list
    case AM_SAVE_IN_PLACE:
      return 1;
    case AM_GOTO:
      if (l) te::GoToLineText(app, reinterpret_cast<const char*>(l));
      return 0;
    case AM_COMMAND_TEXT:
      return commandText(library, int(w), reinterpret_cast<char*>(l));
    case AM_KINDS:
      return documentKinds(library);
    case AM_SEARCH_START:
      return te::SearchStart(app, reinterpret_cast<const SearchRequest*>(l));
    case AM_SEARCH_REPLACE:
      return te::SearchReplace(app, reinterpret_cast<const SearchRequest*>(l));
    case AM_SEARCH_SKIP:
      return te::SearchNext(app, reinterpret_cast<const SearchRequest*>(l));
    case AM_SEARCH_STEP:
      return te::SearchEnd(app, w != 0, reinterpret_cast<const SearchRequest*>(l));
    case AM_PAGE_VIEW:
      return ShowTextPageView(library, reinterpret_cast<const PrintInfo*>(l));
    case AM_PRINT:
      return PrintText(library, reinterpret_cast<const PrintInfo*>(l));
    case AM_SELECTED_TEXT:
      return l && w && te::CopySelectedText(app, reinterpret_cast<char*>(l), size_t(w)) ? 1 : 0;
    case AM_SYMBOL_TABLE:
      return symbolTable(reinterpret_cast<SymbolTableRecord*>(l));
    case AM_COMMAND_STATE:
      return te::CommandFlags(app, int(w));
    case AM_OPTIONS:
      return SettingsPages(library, reinterpret_cast<HWND>(handle), w, l);
    case AM_COMMAND_NAMES:
      return commandNames(library);
    case AM_COLOURS:
      if (l) te::SetColours(app, app.active, reinterpret_cast<const ColourEntry*>(l));
      return 0;
    case AM_RELOAD: {
      auto* record = reinterpret_cast<DocumentRecord*>(l);
      if (!record || !app.active || !record->fileName[0]) return 0;
      return te::ReloadDocument(app, record->fileName) ? reinterpret_cast<intptr_t>(app.active) : 0;
    }
    case WM_SETFOCUS:
      te::FocusGained(app);
      return 0;
    case WM_KILLFOCUS:
      te::FocusLost(app);
      return 0;
    case WM_MOUSEMOVE:
      mouseCell(library, l, &column, &row);
      te::MouseMove(app, column, row);
      return 0;
    case WM_LBUTTONDOWN:
      mouseCell(library, l, &column, &row);
      te::LeftButtonDown(app, column, row);
      return 0;
    case WM_LBUTTONUP:
      te::LeftButtonUp(app);
      return 0;
    case WM_LBUTTONDBLCLK:
      mouseCell(library, l, &column, &row);
      te::LeftDoubleClick(app, column, row);
      return 0;
    case WM_RBUTTONDOWN:
      te::RightButtonDown(app, (w & MK_LBUTTON) != 0);
      return 0;
    case WM_RBUTTONUP:
      te::RightButtonUp(app);
      return 0;
    case WM_TIMER:
      if (w == 1) te::DragTimer(app);
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The thumb position (in percent) is the high word of wParam on Win32.
      te::ScrollMessage(app, message == WM_VSCROLL ? 1 : 0, int(LOWORD(w)), int(HIWORD(w)));
      return 0;
    default:
      return 0;
  }
}

}  // namespace
}  // namespace tw

extern "C" intptr_t APPINTERFACE(uintptr_t handle, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  tw::Depth depth;
  intptr_t result = 0;
  try {
    tw::TextLibrary& library = tw::Library();
    result = tw::dispatch(library, handle, message, wParam, lParam);
    // A size change that came in meanwhile, now that the message is done.
    for (int round = 0; tw::g_calls.depth == 1 && tw::g_calls.sizePending && round < 3; ++round) {
      tw::g_calls.sizePending = false;
      if (tw::WindowOf(tw::g_calls.sizeDoc))
        tw::resize(library, tw::g_calls.sizeDoc, tw::g_calls.width, tw::g_calls.height);
    }
  } catch (...) {
    result = 0;
  }
  return result;
}

// The build window's services: they act on the active document, which the workbench makes
// its build window before it calls them.
extern "C" int16_t APPEND_TEXT(const char* text) {
  try {
    te::SettleSearch(tw::Library().app);
    return int16_t(te::AppendText(tw::Library().app, text));
  } catch (...) {
    return 2;
  }
}

extern "C" void DELETE_TEXT(void) {
  try {
    te::SettleSearch(tw::Library().app);
    te::DeleteAllText(tw::Library().app);
  } catch (...) {
  }
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  tw::TextLibrary& library = tw::Library();
  if (reason == DLL_PROCESS_ATTACH) {
    library.instance = instance;
    library.textCursor = static_cast<HCURSOR>(
        LoadImageA(instance, MAKEINTRESOURCEA(TEXT_CURSOR_TEXT), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
  } else if (reason == DLL_PROCESS_DETACH) {
    if (library.classCursor && library.anyPage && IsWindow(library.anyPage))
      SetClassLongPtrA(library.anyPage, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(library.classCursor));
    if (library.textCursor) DestroyCursor(library.textCursor);
  }
  return TRUE;
}
