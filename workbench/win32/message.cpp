// The message window "CORVO#005": the system's message box. A card with the message, a small
// animation, and a button in the cut-off corner that closes it (mouse, or Return). It does not
// wait: the caller goes on while the window shows; the window the user works in stays disabled
// until it closes.
#include <cstdarg>

#include "iface/corvolang_ids.h"
#include "workbench/exports.h"
#include "iface/workbench_ids.h"
#include "workbench/win32/appcalls.h"
#include "platform/win32/gdi.h"
#include "workbench/win32/keyboard.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

// Creates an owned popup whose window text is the message and returns at once; the rest happens in
// the window procedure. WM_CREATE allocates a MessageState and hangs it on the window's user data,
// where the paint, timer, mouse and key handlers find it through state_of until WM_DESTROY frees
// it. Corner button, Return and WM_CLOSE meet in close_message. Painting reads the text back from
// the window, so the state holds no copy of it.
constexpr int kWidth = 480, kHeight = 320;

struct MessageState {
  gdi::Bitmap button, animation;
  HWND blocked = nullptr;  // the window disabled while the message shows
  bool reenable = false;   // it was enabled before
  int frame = 0;
  bool pressed = false;
  bool tracking = false;  // left button held since a press inside
  bool returnDown = false;
};

// Null before WM_CREATE has stored the state and again after WM_DESTROY, so callers test the
// result.
MessageState* state_of(HWND w) {
  return reinterpret_cast<MessageState*>(GetWindowLongPtrA(w, GWLP_USERDATA));
}

// Area test of the corner button: the triangle (436, 196), (344, 288), (436, 288).
bool in_button(int x, int y) { return x <= 436 && y <= 288 && (x - 344) + (y - 196) >= 92; }

void draw_button(HWND w, HDC dc, bool pressed) {
  MessageState* s = state_of(w);
  {
    // The corner is cleared first (the pressed button shifts), in the button's own grey.
    POINT area[3] = {{436, 196}, {436, 289}, {343, 289}};
    POINT tri[3] = {{428, 204}, {428, 280}, {352, 280}};
    gdi::Brush grey(CreateSolidBrush(RGB(128, 128, 128)));
    gdi::Selection brush(dc, grey.get());
    gdi::Selection pen(dc, GetStockObject(NULL_PEN));
    Polygon(dc, area, 3);
    Polygon(dc, tri, 3);
    if (!pressed) {
      gdi::Selection white(dc, GetStockObject(WHITE_PEN));
      MoveToEx(dc, 352, 280, nullptr);
      LineTo(dc, 428, 204);
    }
  }
  if (s && s->button) {
    // Raised, the bitmap's top left corner (391, 243) lies just inside the slanted edge, where x +
    // y is 632. Pressed, it moves to (399, 251) and ends at (435, 283), still inside the triangle.
    int d = pressed ? 8 : 0;
    gdi::draw_bitmap(dc, 391 + d, 243 + d, 36, 32, s->button.get(), 0, 0);
  }
}

void set_pressed(HWND w, bool pressed) {
  MessageState* s = state_of(w);
  // Redraws on a change only, so the stream of mouse moves during a press does not repaint the
  // button each time.
  if (!s || s->pressed == pressed) return;
  s->pressed = pressed;
  draw_button(w, gdi::WindowDC(w), pressed);
}

// Enables the blocked window again, once, if it still exists.
void give_back(MessageState* s) {
  if (!s || !s->reenable) return;
  s->reenable = false;
  if (IsWindow(s->blocked)) EnableWindow(s->blocked, TRUE);
}

void close_message(HWND w) {
  set_pressed(w, false);
  give_back(state_of(w));
  DestroyWindow(w);
}

void paint_title(HDC dc) {
  gdi::Font title(CreateFontA(40, 20, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                         VARIABLE_PITCH | FF_SWISS, "Arial"));
  gdi::Selection font(dc, title.get());
  SetTextColor(dc, RGB(255, 255, 0));
  std::string t = text(TXT_MESSAGE_TITLE);
  TextOutA(dc, 120, 20, t.c_str(), int(t.size()));
}

// The card with its corner cut off, its white rim and two black edges.
void paint_card(HDC dc) {
  POINT rim[8] = {{428, 80},  {428, 180}, {328, 280}, {40, 280},
                  {48, 288},  {336, 288}, {436, 188}, {436, 88}};
  POINT card[5] = {{40, 80}, {428, 80}, {428, 180}, {328, 280}, {40, 280}};
  {
    gdi::Selection pen(dc, GetStockObject(NULL_PEN));
    {
      gdi::Selection white(dc, GetStockObject(WHITE_BRUSH));
      Polygon(dc, rim, 8);
    }
    gdi::Selection grey(dc, GetStockObject(LTGRAY_BRUSH));
    Polygon(dc, card, 5);
  }
  gdi::Selection black(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, 328, 280, nullptr);
  LineTo(dc, 336, 288);
  MoveToEx(dc, 436, 188, nullptr);
  LineTo(dc, 428, 180);
}

// The message, word-wrapped and centred both ways.
void paint_text(HWND w, HDC dc) {
  // A message longer than 511 characters is cut here.
  char msg[512];
  GetWindowTextA(w, msg, sizeof msg);
  gdi::Selection font(dc, GetStockObject(ANSI_VAR_FONT));
  SetTextColor(dc, RGB(0, 0, 0));
  RECT box{64, 100, 372, 220};
  RECT measure = box;
  DrawTextA(dc, msg, -1, &measure, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
  int h = measure.bottom - measure.top;
  RECT out = box;
  // The box is 120 high: a text measured at 40 starts 40 lower, at y = 140. A text taller than the
  // box keeps the top at 100 and is clipped at the bottom.
  if (h < box.bottom - box.top) out.top += (box.bottom - box.top - h) / 2;
  DrawTextA(dc, msg, -1, &out, DT_CENTER | DT_WORDBREAK);
}

void paint(HWND w) {
  gdi::PaintDC dc(w);
  MessageState* s = state_of(w);
  SetBkMode(dc, TRANSPARENT);
  paint_title(dc);
  paint_card(dc);
  draw_button(w, dc, s && s->pressed);
  paint_text(w, dc);
}

void animate(HWND w) {
  MessageState* s = state_of(w);
  if (!s || !s->animation) return;
  // The bitmap is a sheet of 4 by 4 pictures, 32 pixels each: frame 6 is column 2, row 1, taken
  // from (64, 32). After frame 15 the count returns to 0.
  s->frame = (s->frame + 1) % 16;
  gdi::draw_bitmap(gdi::WindowDC(w), 72, 24, 32, 32, s->animation.get(), (s->frame % 4) * 32,
              (s->frame / 4) * 32);
}

}  // namespace

// Called while the window is being created, because it takes the focus next and the release of a
// key held at that moment would no longer reach the document.
void forget_modifier_keys() {
  // Alt is no longer alone for the keyboard translation; the current document forgets a held
  // shift key.
  forget_key_modifiers();
  app::key_up(documents().current, VK_SHIFT, 0);
}

LRESULT CALLBACK MESSAGEWNDPROC(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (msg) {
      case WM_CREATE: {
        auto* s = new MessageState;
        SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
        forget_modifier_keys();
        s->button.reset(LoadBitmapA(frame().instance, MAKEINTRESOURCEA(IDB_MSG_BUTTON)));
        s->animation.reset(LoadBitmapA(frame().instance, MAKEINTRESOURCEA(IDB_MSG_ANIMATION)));
        if (!s->button || !s->animation) return -1;
        s->blocked = static_cast<HWND>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        if (s->blocked && IsWindowEnabled(s->blocked)) {
          EnableWindow(s->blocked, FALSE);
          s->reenable = true;
        }
        SetTimer(w, 1, 10, nullptr);
        return 0;
      }
      case WM_PAINT:
        paint(w);
        return 0;
      case WM_TIMER:
        animate(w);
        return 0;
      case WM_LBUTTONDOWN: {
        MessageState* s = state_of(w);
        SetCapture(w);
        if (s) s->tracking = true;
        set_pressed(w, in_button(short(LOWORD(lParam)), short(HIWORD(lParam))));
        return 0;
      }
      case WM_MOUSEMOVE: {
        MessageState* s = state_of(w);
        if (s && s->tracking && (wParam & MK_LBUTTON))
          set_pressed(w, in_button(short(LOWORD(lParam)), short(HIWORD(lParam))));
        return 0;
      }
      case WM_LBUTTONUP: {
        MessageState* s = state_of(w);
        ReleaseCapture();
        bool inside = in_button(short(LOWORD(lParam)), short(HIWORD(lParam)));
        if (s && s->tracking && s->pressed && inside) {
          s->tracking = false;
          close_message(w);
          return 0;
        }
        if (s) s->tracking = false;
        set_pressed(w, false);
        return 0;
      }
      case WM_KEYDOWN:
        if (wParam == VK_RETURN && !(lParam & (1 << 30))) {
          if (MessageState* s = state_of(w)) s->returnDown = true;
          set_pressed(w, true);
        }
        return 0;
      case WM_KEYUP:
        if (wParam == VK_RETURN) {
          MessageState* s = state_of(w);
          if (s && s->returnDown) close_message(w);
        }
        return 0;
      case WM_KILLFOCUS:
        set_pressed(w, false);
        return 0;
      case WM_CLOSE:
        close_message(w);
        return 0;
      case WM_DESTROY: {
        MessageState* s = state_of(w);
        KillTimer(w, 1);
        if (s) {
          // Closing by other means than the button still gives the window back.
          give_back(s);
          delete s;  // with its bitmaps
        }
        SetWindowLongPtrA(w, GWLP_USERDATA, 0);
        if (frame().messageWindow == w) frame().messageWindow = nullptr;
        return 0;
      }
    }
    return DefWindowProcA(w, msg, wParam, lParam);
  } catch (...) {
    return 0;
  }
}

void show_message_window(const char* msg) {
  // The message blocks the window the user works in (a dialog, or the frame), but belongs to
  // the frame: a dialog that ends right after showing a message would take a message it owned
  // with it, unseen.
  HWND owner = frame().window;
  HWND blocked = owner ? GetLastActivePopup(owner) : nullptr;
  int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
  int y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
  HWND w = CreateWindowExA(0, "CORVO#005", msg ? msg : "", WS_POPUP | WS_BORDER, x, y, kWidth,
                           kHeight, owner, nullptr, frame().instance, blocked);
  if (!w) return;
  frame().messageWindow = w;
  ++frame().messagesShown;
  ShowWindow(w, SW_SHOW);
  SetFocus(w);
  MessageBeep(MB_ICONEXCLAMATION);
}

void show_message(UINT id, ...) {
  va_list args;
  va_start(args, id);
  std::string msg = format_text_v(id, args);
  va_end(args);
  show_message_window(msg.c_str());
}

// Adds the two fatal texts and puts the fallback menu on the frame before showing the message.
// Without a frame, language library or fallback menu, only the message appears.
void show_fatal_message(UINT id, ...) {
  va_list args;
  va_start(args, id);
  std::string msg = format_text_v(id, args);
  va_end(args);
  msg += text(TXT_FATAL_1) + text(TXT_FATAL_2);
  if (frame().window && frame().language) {
    if (HMENU fallback = LoadMenuA(frame().language, MAKEINTRESOURCEA(MENU_FALLBACK))) {
      // SetMenu does not destroy the menu it replaces, so the old one is fetched first and
      // released below. On a second fatal message that is the previous fallback menu.
      HMENU old = GetMenu(frame().window);
      SetMenu(frame().window, fallback);
      frame().currentMenu = fallback;
      DrawMenuBar(frame().window);
      // The workbench menu lives on for the rest of the run (shutdown destroys it).
      if (old && old != frame().workbenchMenu) DestroyMenu(old);
    }
  }
  show_message_window(msg.c_str());
}

}  // namespace wb

// Entry with C linkage; exceptions stop here and do not cross into the caller. The text is shown
// as it is, without formatting, and null gives an empty message.
extern "C" void MESSAGE(const char* msg) {
  try {
    wb::show_message_window(msg);
  } catch (...) {
  }
}
