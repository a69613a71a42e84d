// The editor's host calls on Win32: requests to the page window, painting and scrolling its
// pixels, the scroll bars of the document window, the caret, the mouse (capture, timer 1, the
// cursors), the glyph sheet, the language library's texts, and the workbench's exported
// message and settings services.
#include "struct/win32/host.h"

#include <cstring>

#include "iface/services.h"
#include "iface/struct_ids.h"
#include "struct/view/win32/paint.h"
#include "platform/win32/clipboard.h"
#include "printfont/win32/font_dialog.h"

namespace sg {
namespace {

// Connects the portable editor to Win32 by filling a table of small functions that carry no state
// of their own. Pages and the library reach them as untyped pointers, which the helpers here cast
// back. Message and settings calls look up the program's exported services by name on each call
// and do without when one is absent. The cursor functions depend on order: the class cursor has to
// be remembered before mouseShape first replaces it, so that FreeEditorCursors can put it back
// before destroying the editor's own.
HWND wnd(void* page) { return static_cast<HWND>(page); }
EditorLibrary& lib(void* context) { return *static_cast<EditorLibrary*>(context); }

template <typename Fn>
Fn service(const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), name)));
}

}  // namespace

// Out is emptied first, so without a language library the caller still gets a valid empty string;
// with cap 0 nothing is written at all.
void CopyText(const EditorLibrary& library, int number, char* out, size_t cap) {
  if (!cap) return;
  out[0] = 0;
  if (library.language) LoadStringA(library.language, UINT(number), out, int(cap));
}

void LoadEditorCursors(EditorLibrary& library) {
  auto load = [&](OwnedCursor& c, int id) {
    // A loaded cursor is kept, so repeated calls are harmless; one that failed to load is tried
    // again.
    if (c.get()) return;
    // Loaded without LR_SHARED, the cursor belongs to this library, and OwnedCursor has to destroy
    // it.
    c.reset(static_cast<HCURSOR>(LoadImageA(library.instance, MAKEINTRESOURCEA(id), IMAGE_CURSOR,
                                            0, 0, LR_DEFAULTSIZE)));
  };
  load(library.cursors[int(MouseShape::Text)], STRUCT_CURSOR_TEXT);
  load(library.cursors[int(MouseShape::Structure)], STRUCT_CURSOR_STRUCTURE);
  load(library.cursors[int(MouseShape::Refinement)], STRUCT_CURSOR_REFINEMENT);
}

void FreeEditorCursors(EditorLibrary& library) {
  // The page windows' class gets its own cursor back before ours go.
  if (library.classCursor && library.anyPage)
    SetClassLongPtrA(library.anyPage, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(library.classCursor));
  for (OwnedCursor& c : library.cursors) c.reset();
}

void RememberClassCursor(EditorLibrary& library, HWND page) {
  // The first cursor found must stay: a later look could find one that mouseShape has put into the
  // class, and that one is destroyed at unload.
  if (library.classCursor || !page) return;
  library.classCursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(page, GCLP_HCURSOR));
  library.anyPage = page;
}

void InstallWin32Host(EditorLibrary& library) {
  EditorHost h{};
  // The table keeps the library's address, so the library must neither move nor go while the host
  // is in use.
  h.context = &library;
  h.send = [](void*, void* page, uint32_t message, uintptr_t w, intptr_t l) -> intptr_t {
    return SendMessageA(wnd(page), message, w, l);
  };
  h.post = [](void*, void* page, uint32_t message, uintptr_t w, intptr_t l) {
    PostMessageA(wnd(page), message, w, l);
  };
  h.clientSize = [](void*, void* page, int* width, int* height) {
    RECT r;
    // A client rectangle starts at 0,0, so right and bottom are the width and height; on failure
    // the outputs stay untouched.
    if (!GetClientRect(wnd(page), &r)) return false;
    *width = r.right;
    *height = r.bottom;
    return true;
  };
  h.invalidate = [](void*, void* page, int left, int top, int right, int bottom) {
    RECT r{left, top, right, bottom};
    // FALSE leaves the old background in place, so painting has to cover the whole rectangle
    // itself.
    InvalidateRect(wnd(page), &r, FALSE);
  };
  h.invalidateAll = [](void*, void* page) { InvalidateRect(wnd(page), nullptr, FALSE); };
  h.scroll = [](void*, void* page, int dx, int dy) {
    ScrollWindow(wnd(page), dx, dy, nullptr, nullptr);
  };
  h.update = [](void*, void* page) { UpdateWindow(wnd(page)); };
  h.scrollBar = [](void*, void* page, int bar, bool shown, int percent, int thumb) {
    // The bars sit on the page's parent, the document window, not on the page.
    HWND parent = GetParent(wnd(page));
    if (!parent) return;
    const int which = bar ? SB_VERT : SB_HORZ;
    // Positions 0 to 100 with a page of thumb: the range ends at 100 + thumb - 1, so that the
    // last position is 100. A hidden bar has an empty range. Showing or hiding a bar resizes
    // the page window (message 1035 arrives meanwhile).
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, shown ? 100 + thumb - 1 : 0,
                  UINT(shown ? thumb : 0), shown ? percent : 0, 0};
    // With a thumb of 20 the range is 0 to 119, and the last position is 119 - 20 + 1 = 100.
    SetScrollInfo(parent, which, &si, TRUE);
    // The style is read only now because SetScrollInfo can itself show or hide the bar;
    // ShowScrollBar is then called only if the state still differs.
    const bool nowShown = (GetWindowLongPtrA(parent, GWL_STYLE) & (bar ? WS_VSCROLL : WS_HSCROLL)) != 0;
    if (shown != nowShown) ShowScrollBar(parent, which, shown);
  };
  h.createCaret = [](void*, void* page, int width, int height) {
    CreateCaret(wnd(page), nullptr, width, height);
    // A new caret starts hidden and has to be shown explicitly.
    ShowCaret(wnd(page));
  };
  h.moveCaret = [](void*, int x, int y) { SetCaretPos(x, y); };
  h.destroyCaret = [](void*) { DestroyCaret(); };
  h.capture = [](void*, void* page, bool on) {
    if (on)
      SetCapture(wnd(page));
    else if (GetCapture() == wnd(page))
      ReleaseCapture();
  };
  h.timer = [](void*, void* page, bool on, int milliseconds) {
    if (on)
      SetTimer(wnd(page), 1, UINT(milliseconds), nullptr);
    else
      KillTimer(wnd(page), 1);
  };
  h.mouseShape = [](void* context, void* page, MouseShape shape) {
    const EditorLibrary& l = lib(context);
    HCURSOR c = shape == MouseShape::Class ? l.classCursor : l.cursors[int(shape)].get();
    // A cursor that could not be loaded falls back to the class's own; if that is missing too, the
    // pointer is left alone.
    if (!c) c = l.classCursor;
    if (!c) return;
    SetCursor(c);
    // SetCursor acts at once, but default handling restores the class cursor on the next mouse
    // move, so the class must change as well.
    SetClassLongPtrA(wnd(page), GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(c));
  };
  h.buildSheet = [](void*, int w, int hh, const void* font) -> void* {
    return BuildGlyphSheet(w, hh, *static_cast<const LOGFONTA*>(font));
  };
  // The sheet is a GDI bitmap owned by the caller, who gives it back here.
  h.deleteSheet = [](void*, void* sheet) { DeleteObject(static_cast<HBITMAP>(sheet)); };
  h.text = [](void* context, int number, char* buffer, size_t cap) -> int {
    if (!cap) return 0;
    buffer[0] = 0;
    const EditorLibrary& l = lib(context);
    if (!l.language) return 0;
    return LoadStringA(l.language, UINT(number), buffer, int(cap));
  };
  h.message = [](void*, const char* text) {
    if (auto show = service<MessageFn>("MESSAGE")) show(text);
  };
  h.getInt = [](void* context, const char* key, int def) {
    auto get = service<IniAppGetIntFn>("INIAPP_GET_INT");
    // The default passes to the service as 16 bits, so it must lie within -32768 to 32767.
    return get ? get(lib(context).index, key, int16_t(def)) : def;
  };
  h.getBool = [](void* context, const char* key, bool def) {
    auto get = service<IniAppGetBoolFn>("INIAPP_GET_BOOL");
    return get ? get(lib(context).index, key, def ? 1 : 0) != 0 : def;
  };
  h.getString = [](void* context, const char* key, char* buffer, size_t cap) {
    char value[256] = {};
    if (auto get = service<IniAppGetStringFn>("INIAPP_GET_STRING")) get(lib(context).index, key, value);
    // Copies at most cap - 1 characters and ends them with a 0; without the service the result is
    // empty.
    lstrcpynA(buffer, value, int(cap));
  };
  h.writeBool = [](void* context, const char* key, bool value) {
    if (auto write = service<IniAppWriteBoolFn>("INIAPP_WRITE_BOOL"))
      write(lib(context).index, key, value);
  };
  h.writeInt = [](void* context, const char* key, int value) {
    if (auto write = service<IniAppWriteIntFn>("INIAPP_WRITE_INT"))
      write(lib(context).index, key, int16_t(value));
  };
  h.writeString = [](void* context, const char* key, const char* value) {
    if (auto write = service<IniAppWriteStringFn>("INIAPP_WRITE_STRING"))
      write(lib(context).index, key, value);
  };
  h.writeFile = [](void*, const char* path, const char* bytes, size_t size) {
    HANDLE f = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(f, bytes, DWORD(size), &written, nullptr);
    CloseHandle(f);
    // A partial write counts as failure: 600 of 1000 bytes gives false, though the file has
    // already been replaced.
    return ok && written == size;
  };
  h.writeClipboard = [](void*, void* page, const char* bytes, size_t size) {
    return plat::WriteClipboardText(wnd(page), bytes, size);
  };
  h.readClipboard = [](void*, void* page, std::string* text) {
    return plat::ReadClipboardText(wnd(page), text);
  };
  h.overview = [](void* context, bool printSelection) { ShowOverview(lib(context), printSelection); };
  h.goToLine = [](void* context, uint32_t lines, uint32_t line) {
    return GoToLineDialog(lib(context), lines, line);
  };
  h.printFaceKnown = [](void*, const char* face) { return pf::PrintFaceKnown(face); };
  library.app.host = h;
}

}  // namespace sg
