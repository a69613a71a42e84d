// Document windows: creating them (record first, then the MDI child whose creation sends
// 1027), the current document through which every message about a document passes, the
// document window procedure, opening files and the document font.
#include <cstring>

#include "iface/corvolang_ids.h"
#include "platform/files.h"
#include "workbench/apps.h"
#include "workbench/wheel.h"
#include "iface/workbench_ids.h"
#include "workbench/win32/appcalls.h"
#include "platform/win32/gdi.h"
#include "workbench/win32/project.h"
#include "workbench/win32/state.h"

namespace wb {

Documents& documents() {
  static Documents d;
  return d;
}

namespace {

bool same_ignoring_case(const char* a, const char* b) { return lstrcmpiA(a, b) == 0; }

void free_record(HWND w, DocumentRecord* d) {
  if (!d) return;
  if (d->font) DeleteObject(static_cast<HFONT>(d->font));
  delete_autosave_file(*d);
  uint16_t number = uint16_t(GetWindowWord(w, kDocNumber));
  if (number) {
    give_back_new_number(documents().newNumbers, number);
    SetWindowWord(w, kDocNumber, 0);
  }
  SetWindowLongPtrA(w, kDocRecord, 0);
  delete d;
}

// The wheel scrolls every document alike: its turn becomes the scroll bar messages of lines
// (or pages, when the system is set so) that the document's application takes from its bars.
// The wheel (with Shift, or tilted) scrolls sideways. What is left of a turn belongs to the
// window and the direction it was turned in.
void scroll_by_wheel(HWND w, UINT msg, WPARAM wParam) {
  static HWND turned = nullptr;
  static bool turnedSideways = false;
  static WheelTurn turn;
  bool sideways = msg == WM_MOUSEHWHEEL || (GET_KEYSTATE_WPARAM(wParam) & MK_SHIFT);
  if (w != turned || sideways != turnedSideways) turn = WheelTurn{};
  turned = w;
  turnedSideways = sideways;
  UINT perNotch = 3;
  SystemParametersInfoA(sideways ? SPI_GETWHEELSCROLLCHARS : SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
  bool pages = perNotch == WHEEL_PAGESCROLL;
  int delta = GET_WHEEL_DELTA_WPARAM(wParam);
  if (msg == WM_MOUSEHWHEEL) delta = -delta;  // tilted right scrolls to the right
  int lines = wheel_lines(turn, delta, pages ? 1 : int(perNotch > 100 ? 100 : perNotch));
  // Positive lines go towards the top (or left): line up, page up.
  int code = lines > 0 ? (pages ? SB_PAGEUP : SB_LINEUP) : (pages ? SB_PAGEDOWN : SB_LINEDOWN);
  for (int i = lines < 0 ? -lines : lines; i > 0; --i)
    app::pass_on(documents().current, sideways ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, 0), 0);
}

}  // namespace

DocumentRecord* record_of(HWND w) {
  if (!w) return nullptr;
  char cls[16];
  if (!GetClassNameA(w, cls, sizeof cls) || std::strncmp(cls, "APP#", 4) != 0) return nullptr;
  return reinterpret_cast<DocumentRecord*>(GetWindowLongPtrA(w, kDocRecord));
}

HWND make_current(HWND w, int flag) {
  if (flag) {
    HWND before = documents().currentWindow;
    if (w == before) return before;
    DocumentRecord* d = record_of(w);
    if (!d) return before;
    make_current(nullptr, 0);
    documents().currentWindow = w;
    documents().current = d;
    app::set_current(d, true);
    return before;
  }
  Documents& docs = documents();
  if (docs.current) {
    DocumentRecord* d = docs.current;
    docs.current = nullptr;
    docs.currentWindow = nullptr;
    app::set_current(d, false);
  }
  return nullptr;
}

void restore_current(HWND previous) {
  if (previous && IsWindow(previous))
    make_current(previous, 1);
  else
    make_current(nullptr, 0);
}

std::vector<HWND> document_windows() {
  std::vector<HWND> out;
  if (!frame().client) return out;
  for (HWND c = GetWindow(frame().client, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (GetWindow(c, GW_OWNER) == nullptr && record_of(c)) out.push_back(c);
  return out;
}

bool any_document_modified() {
  for (HWND w : document_windows())
    if (DocumentRecord* d = record_of(w); d && d->modified) return true;
  return false;
}

HWND find_open_document(const char* fileName) {
  if (!fileName || !*fileName) return nullptr;
  for (HWND w : document_windows())
    if (DocumentRecord* d = record_of(w); d && d->hasFile && same_ignoring_case(d->fileName, fileName))
      return w;
  return nullptr;
}

void redraw_documents() {
  if (!frame().client) return;
  RedrawWindow(frame().client, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  // The pages by name: the window system does not always reach them through the client.
  for (HWND w : document_windows())
    if (HWND page = GetDlgItem(w, ID_PAGE_WINDOW)) InvalidateRect(page, nullptr, FALSE);
}

HWND create_document_window(const char* f, int application, int kind, bool readOnly) {
  bool build = kind == kBuildWindowKind;
  if (f && *f && !build && !plat::file_exists(f)) {
    show_message(TXT_NO_FILE, f);
    return nullptr;
  }
  if (application < 0 || application >= applications().loaded) return nullptr;
  auto* d = new (std::nothrow) DocumentRecord;
  if (!d) {
    show_message(TXT_NO_MEMORY);
    return nullptr;
  }
  init_document(*d, f, uint16_t(application), int16_t(kind), readOnly, settings().font);
  std::string title;
  uint16_t number = 0;
  if (build) {
    title = text(TXT_BUILD_TITLE);
  } else if (f && *f) {
    title = f;
  } else {
    number = take_new_number(documents().newNumbers);
    title = format_text(TXT_NEW_TITLE, int(number));
  }
  HWND previous = documents().currentWindow;
  // A maximised new window restores the maximised one first; a window that then is not made
  // must not leave it restored.
  BOOL zoomed = FALSE;
  HWND active = reinterpret_cast<HWND>(SendMessageA(frame().client, WM_MDIGETACTIVE, 0,
                                                    reinterpret_cast<LPARAM>(&zoomed)));
  make_current(nullptr, 0);
  MDICREATESTRUCTA mc{};
  mc.szClass = applications().records[application].className;
  mc.szTitle = title.c_str();
  mc.hOwner = frame().instance;
  mc.x = mc.y = mc.cx = mc.cy = CW_USEDEFAULT;
  mc.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL |
             (settings().maxApp ? WS_MAXIMIZE : 0);
  mc.lParam = reinterpret_cast<LPARAM>(d);
  HWND w = reinterpret_cast<HWND>(SendMessageA(frame().client, WM_MDICREATE, 0,
                                               reinterpret_cast<LPARAM>(&mc)));
  if (!w) {
    // WM_CREATE refused (1027 answered 0): the record was not taken over by a window.
    if (number) give_back_new_number(documents().newNumbers, number);
    delete d;
    if (active && zoomed && IsWindow(active) && !IsZoomed(active))
      SendMessageA(frame().client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(active), 0);
    // The attempt drew into the client (the other window restored, the new one's frame) while
    // the application read the file, when no page could be painted: all is drawn anew.
    redraw_documents();
    restore_current(previous);
    return nullptr;
  }
  if (build) SetWindowWord(w, kDocKeep, 1);
  else if (f && *f) project_add_file(f, application);
  if (number) SetWindowWord(w, kDocNumber, number);
  SetFocus(w);
  enable_command(CMD_DOC_INFO, true);
  enable_command(CMD_PRINT, true);
  enable_command(CMD_PAGE_VIEW, true);
  return w;
}

HWND open_file(const char* path, int application, int kind, bool readOnly) {
  if (HWND open = find_open_document(path)) {
    SendMessageA(frame().client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(open), 0);
    return open;
  }
  HWND w = create_document_window(path, application, kind, readOnly);
  if (!w) return nullptr;
  DocumentRecord* d = record_of(w);
  if (d && d->hasFile) note_file_version(*d);
  make_document_font(w);
  return w;
}

void make_document_font(HWND w) {
  DocumentRecord* d = record_of(w);
  if (!d) return;
  int ppi = GetDeviceCaps(gdi::WindowDC(nullptr), LOGPIXELSY);
  LOGFONTA lf{};
  lf.lfHeight = document_font_height(*d, ppi);
  lf.lfWeight = d->fontWeight;
  lf.lfItalic = d->fontItalic;
  std::memcpy(lf.lfFaceName, d->fontFace, sizeof lf.lfFaceName - 1);
  HFONT font = CreateFontIndirectA(&lf);
  if (d->font) DeleteObject(static_cast<HFONT>(d->font));
  d->font = font;
  app::font(documents().current, &lf);
}

LRESULT CALLBACK DESKWNDPROC(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (msg) {
      case WM_CREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* mc = reinterpret_cast<MDICREATESTRUCTA*>(cs->lpCreateParams);
        auto* d = reinterpret_cast<DocumentRecord*>(mc->lParam);
        SetWindowLongPtrA(w, kDocRecord, reinterpret_cast<LONG_PTR>(d));
        // The window has both bars for its application, which shows them where it needs them.
        ShowScrollBar(w, SB_BOTH, FALSE);
        RECT r;
        GetClientRect(w, &r);
        HWND page = CreateWindowExA(0, "CORVO#007", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, r.right,
                                    r.bottom, w, reinterpret_cast<HMENU>(ID_PAGE_WINDOW),
                                    frame().instance, d);
        uintptr_t doc = page ? app::create(d->application, page, d) : 0;
        if (!doc) {
          // The caller still owns the record: the window must not free it.
          SetWindowLongPtrA(w, kDocRecord, 0);
          return -1;
        }
        d->document = doc;
        return 0;
      }
      case WM_SIZE: {
        HWND page = GetDlgItem(w, ID_PAGE_WINDOW);
        if (page) MoveWindow(page, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        // A maximised document fills the client, which has nothing to scroll then; the MDI
        // client does not always take its bars away itself (they were reckoned before).
        if (wParam == SIZE_MAXIMIZED) ShowScrollBar(frame().client, SB_BOTH, FALSE);
        break;
      }
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        app::pass_on(record_of(w), msg, wParam, lParam);
        return 0;
      case WM_CLOSE:
        PostMessageA(frame().window, WM_COMMAND, CMD_CLOSE, 0);
        return 0;
      case WM_KEYDOWN:
        app::key_down(documents().current, wParam, lParam);
        return 0;
      case WM_CHAR:
        app::character(documents().current, wParam, lParam);
        return 0;
      case WM_KEYUP:
        app::key_up(documents().current, wParam, lParam);
        return 0;
      case WM_COMMAND:
        if (LOWORD(wParam) == CMD_AUTOSAVE) autosave_document(w);
        return 0;
      case WM_HSCROLL:
      case WM_VSCROLL:
        app::pass_on(documents().current, msg, wParam, lParam);
        return 0;
      case WM_MOUSEWHEEL:  // from the page window
      case WM_MOUSEHWHEEL:
        scroll_by_wheel(w, msg, wParam);
        return 0;
      case WM_MDIACTIVATE: {
        bool activated = reinterpret_cast<HWND>(lParam) == w;
        if (activated)
          make_current(w, 1);
        else if (documents().currentWindow == w)
          make_current(nullptr, 0);
        if (activated) {
          search_follow(w);
          if (GetWindowWord(w, kDocKeep)) ShowWindow(w, SW_SHOW);
          DocumentRecord* d = record_of(w);
          const AppList& apps = applications();
          if (d && d->application < apps.loaded)
            PostMessageA(frame().window, WM_COMMAND, CMD_SWITCH_MENU,
                         reinterpret_cast<LPARAM>(apps.records[d->application].menu));
        } else {
          set_field(4, "");
        }
        break;
      }
      case WM_DESTROY: {
        search_window_gone(w);
        DocumentRecord* d = record_of(w);
        if (d && documents().current == d) make_current(nullptr, 0);
        app::destroyed(d);
        free_record(w, d);
        break;
      }
    }
    return DefMDIChildProcA(w, msg, wParam, lParam);
  } catch (...) {
    return 0;
  }
}

}  // namespace wb
