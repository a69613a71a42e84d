// The editor's host calls on Win32: requests to the page window, painting and scrolling its
// pixels, the scroll bars of the document window, the caret, the mouse (capture, timer 1, the
// cursors), the glyph sheet, the language library's texts, and the workbench's exported
// message and settings services.
#include "struct/win32/host.h"

#include <cstring>

#include "struct/editor/editor.h"
#include "iface/struct_ids.h"
#include "struct/view/win32/paint.h"
#include "iface/services.h"

namespace {

HWND wnd(void* page) { return static_cast<HWND>(page); }

template <typename Fn>
Fn service(const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), name)));
}

HCURSOR g_cursors[4];  // by MouseShape: the class's own, text, structure, refinement bar

}  // namespace

EditorLibrary g_library{};

void LoadEditorCursors() {
  auto load = [](int id) {
    return static_cast<HCURSOR>(LoadImageA(g_library.instance, MAKEINTRESOURCEA(id), IMAGE_CURSOR,
                                           0, 0, LR_DEFAULTSIZE));
  };
  if (!g_cursors[1]) g_cursors[1] = load(STRUCT_CURSOR_TEXT);
  if (!g_cursors[2]) g_cursors[2] = load(STRUCT_CURSOR_STRUCTURE);
  if (!g_cursors[3]) g_cursors[3] = load(STRUCT_CURSOR_REFINEMENT);
}

void FreeEditorCursors() {
  // The page windows' class gets its own cursor back before ours go.
  if (g_library.classCursor && g_library.anyPage)
    SetClassLongPtrA(g_library.anyPage, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(g_library.classCursor));
  for (int i = 1; i < 4; ++i) {
    if (g_cursors[i]) DestroyCursor(g_cursors[i]);
    g_cursors[i] = nullptr;
  }
}

void RememberClassCursor(HWND page) {
  if (g_library.classCursor || !page) return;
  g_library.classCursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(page, GCLP_HCURSOR));
  g_library.anyPage = page;
}

void InstallWin32Host() {
  EditorHost h{};
  h.send = [](void* page, uint32_t message, uintptr_t w, intptr_t l) -> intptr_t {
    return SendMessageA(wnd(page), message, w, l);
  };
  h.post = [](void* page, uint32_t message, uintptr_t w, intptr_t l) {
    PostMessageA(wnd(page), message, w, l);
  };
  h.clientSize = [](void* page, int* width, int* height) {
    RECT r;
    if (!GetClientRect(wnd(page), &r)) return false;
    *width = r.right;
    *height = r.bottom;
    return true;
  };
  h.invalidate = [](void* page, int left, int top, int right, int bottom) {
    RECT r{left, top, right, bottom};
    InvalidateRect(wnd(page), &r, FALSE);
  };
  h.invalidateAll = [](void* page) { InvalidateRect(wnd(page), nullptr, FALSE); };
  h.scroll = [](void* page, int dx, int dy) { ScrollWindow(wnd(page), dx, dy, nullptr, nullptr); };
  h.update = [](void* page) { UpdateWindow(wnd(page)); };
  h.scrollBar = [](void* page, int bar, bool shown, int percent) {
    HWND parent = GetParent(wnd(page));
    if (!parent) return;
    const int which = bar ? SB_VERT : SB_HORZ;
    const LONG_PTR style = GetWindowLongPtrA(parent, GWL_STYLE);
    const bool wasShown = (style & (bar ? WS_VSCROLL : WS_HSCROLL)) != 0;
    // Showing or hiding a bar resizes the page window (message 1035 arrives meanwhile).
    if (shown != wasShown) {
      SetScrollRange(parent, which, 0, shown ? 100 : 0, FALSE);
      ShowScrollBar(parent, which, shown);
    }
    if (shown) SetScrollPos(parent, which, percent, TRUE);
  };
  h.createCaret = [](void* page, int width, int height) {
    CreateCaret(wnd(page), nullptr, width, height);
    ShowCaret(wnd(page));
  };
  h.moveCaret = [](int x, int y) { SetCaretPos(x, y); };
  h.destroyCaret = [] { DestroyCaret(); };
  h.capture = [](void* page, bool on) {
    if (on)
      SetCapture(wnd(page));
    else if (GetCapture() == wnd(page))
      ReleaseCapture();
  };
  h.timer = [](void* page, bool on, int milliseconds) {
    if (on)
      SetTimer(wnd(page), 1, UINT(milliseconds), nullptr);
    else
      KillTimer(wnd(page), 1);
  };
  h.mouseShape = [](void* page, MouseShape shape) {
    HCURSOR c = shape == MouseShape::Class ? g_library.classCursor : g_cursors[int(shape)];
    if (!c) c = g_library.classCursor;
    if (!c) return;
    SetCursor(c);
    SetClassLongPtrA(wnd(page), GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(c));
  };
  h.buildSheet = [](int w, int hh, const void* font) -> void* {
    return BuildGlyphSheet(w, hh, *static_cast<const LOGFONTA*>(font));
  };
  h.deleteSheet = [](void* sheet) { DeleteObject(static_cast<HBITMAP>(sheet)); };
  h.text = [](int number, char* buffer, size_t cap) -> int {
    if (!cap) return 0;
    buffer[0] = 0;
    if (!g_library.language) return 0;
    return LoadStringA(g_library.language, UINT(number), buffer, int(cap));
  };
  h.message = [](const char* text) {
    if (auto show = service<MessageFn>("MESSAGE")) show(text);
  };
  h.getInt = [](const char* key, int def) {
    auto get = service<IniAppGetIntFn>("INIAPP_GET_INT");
    return get ? get(g_library.index, key, int16_t(def)) : def;
  };
  h.getBool = [](const char* key, bool def) {
    auto get = service<IniAppGetBoolFn>("INIAPP_GET_BOOL");
    return get ? get(g_library.index, key, def ? 1 : 0) != 0 : def;
  };
  h.getString = [](const char* key, char* buffer, size_t cap) {
    char value[256] = {};
    if (auto get = service<IniAppGetStringFn>("INIAPP_GET_STRING")) get(g_library.index, key, value);
    lstrcpynA(buffer, value, int(cap));
  };
  h.writeBool = [](const char* key, bool value) {
    if (auto write = service<IniAppWriteBoolFn>("INIAPP_WRITE_BOOL")) write(g_library.index, key, value);
  };
  h.writeFile = [](const char* path, const char* bytes, size_t size) {
    HANDLE f = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(f, bytes, DWORD(size), &written, nullptr);
    CloseHandle(f);
    return ok && written == size;
  };
  g_host = h;
}
