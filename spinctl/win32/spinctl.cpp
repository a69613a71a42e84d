// The up-down control: painting its two buttons, stepping its buddy's number within the limits
// on clicks and while a button is held, jumping to a limit on the right button, and the dialog
// editor's interface.
#include "spinctl/win32/spinctl.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Implements a window class whose state sits in the window's extra bytes, so several controls in
// one process do not disturb each other. Mouse and timer messages enter SPINCTLWNDPROC, which
// keeps the press bits and calls stepOnce or jumpToLimit; both end in setValue, which updates the
// buddy and then the parent. A step starts from the buddy's text, not from the stored value, so
// typed numbers count. Until UP_DOWN_CTRL_SET attaches a buddy, presses are ignored. The style
// dialog at the end finds its template through g_instance, which DllMain sets.
HINSTANCE g_instance = nullptr;

// The cast restores the sign: a stored -1 comes back from GetWindowWord as 65535 and leaves here
// as -1, so negative limits work.
int16_t word(HWND w, int at) { return int16_t(GetWindowWord(w, at)); }
void setWord(HWND w, int at, int v) { SetWindowWord(w, at, WORD(v)); }
HWND buddyOf(HWND w) { return reinterpret_cast<HWND>(GetWindowLongPtrA(w, kSpinBuddy)); }
uint16_t stateOf(HWND w) { return uint16_t(GetWindowWord(w, kSpinState)); }

// The buddy's number: its first nine characters as a decimal number.
int readBuddy(HWND buddy) {
  // Nine digits give at most 999999999, which fits an int, so atoi cannot overflow. The zeroed
  // buffer reads as 0 when no text arrives.
  char text[10] = {};
  GetWindowTextA(buddy, text, sizeof text);
  return std::atoi(text);
}

// Shows value in the buddy, keeps it, selects the buddy's text and tells the parent.
void setValue(HWND w, int value, bool down) {
  HWND buddy = buddyOf(w);
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  SetWindowTextA(buddy, text);
  // Text and stored value are both in place before the parent is told, so a WM_VSCROLL handler
  // that calls UP_DOWN_CTRL_GET already gets the new number.
  setWord(w, kSpinValue, value);
  SetFocus(buddy);
  SendMessageA(buddy, EM_SETSEL, 0, 32767);
  // SendMessageA returns only when the parent has handled the message. The value travels as 16
  // bits, so -5 arrives as 65531 and the receiver must cast the high word to a signed short.
  if (HWND parent = GetParent(w))
    SendMessageA(parent, WM_VSCROLL, MAKEWPARAM(down ? SB_LINEDOWN : SB_LINEUP, WORD(value)),
                 reinterpret_cast<LPARAM>(w));
}

void stepOnce(HWND w, bool down) {
  HWND buddy = buddyOf(w);
  if (!buddy) return;
  // With limits 1 to 999, "998" stepped up gives 999; the next step computes 1000 and is cut back
  // to 999. setValue runs even then, so the parent hears of a step that changed nothing.
  const int value = readBuddy(buddy);
  const int minimum = word(w, kSpinMinimum), maximum = word(w, kSpinMaximum);
  int next = down ? value - 1 : value + 1;
  if (down && next < minimum) next = minimum;
  if (!down && next > maximum) next = maximum;
  setValue(w, next, down);
}

void jumpToLimit(HWND w, bool down) {
  if (!buddyOf(w)) return;
  setValue(w, down ? word(w, kSpinMinimum) : word(w, kSpinMaximum), down);
}

// The rectangle in which a press on a button stays a press.
RECT clickedRect(HWND w, bool down) {
  RECT r;
  GetClientRect(w, &r);
  // The two halves share the dividing row. At height 24 the upper one covers rows 0 to 12 and the
  // lower one rows 12 to 23, as PtInRect leaves out the bottom edge.
  if (down)
    r.top = r.bottom / 2;
  else
    r.bottom = r.bottom / 2 + 1;
  return r;
}

bool pressedDown(uint16_t state) { return (state & kSpinDownPressed) != 0; }
bool anyPressed(uint16_t state) { return (state & (kSpinUpPressed | kSpinDownPressed)) != 0; }

// Outline and filling come from the pen and brush selected in dc, so the caller selects both
// first.
void fillTriangle(HDC dc, POINT a, POINT b, POINT c) {
  POINT p[3] = {a, b, c};
  Polygon(dc, p, 3);
}

// One button's frame: raised (white top and left, two-pixel shadow bottom and right), or pressed
// (a shadow line along top and left only).
void paintButtonFrame(HDC dc, const RECT& r, bool pressed, HPEN shadow) {
  HGDIOBJ old = SelectObject(dc, shadow);
  if (pressed) {
    MoveToEx(dc, r.left + 1, r.bottom - 1, nullptr);
    LineTo(dc, r.left + 1, r.top + 1);
    LineTo(dc, r.right - 1, r.top + 1);
  } else {
    // Two passes, one pixel further in each time, make the two-pixel shadow. Lines start at offset
    // 1 because the outer edge belongs to the outline that paint has already drawn.
    for (int i = 1; i <= 2; ++i) {
      MoveToEx(dc, r.left + i, r.bottom - i, nullptr);
      LineTo(dc, r.right - i, r.bottom - i);
      LineTo(dc, r.right - i, r.top);
    }
    SelectObject(dc, GetStockObject(WHITE_PEN));
    MoveToEx(dc, r.left + 1, r.bottom - 3, nullptr);
    LineTo(dc, r.left + 1, r.top + 1);
    LineTo(dc, r.right - 2, r.top + 1);
  }
  SelectObject(dc, old);
}

void paint(HWND w, HDC dc) {
  RECT r;
  GetClientRect(w, &r);
  const int width = r.right, height = r.bottom;
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  HBRUSH arrow = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
  HPEN outline = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
  HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HPEN arrowPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
  HGDIOBJ oldPen = SelectObject(dc, outline);
  HGDIOBJ oldBrush = SelectObject(dc, face);
  // The class has no background brush, so this rectangle, filled with the face colour, is what
  // covers the old picture.
  Rectangle(dc, 0, 0, width, height);
  MoveToEx(dc, 0, height / 2, nullptr);
  LineTo(dc, width, height / 2);
  const uint16_t state = stateOf(w);
  // A held button looks raised while the pointer is off it, though its press bit stays set.
  const bool outside = (state & kSpinOutside) != 0;
  const bool upPressed = (state & kSpinUpPressed) && !outside;
  const bool downPressed = (state & kSpinDownPressed) && !outside;
  paintButtonFrame(dc, RECT{0, 0, width, height / 2 + 1}, upPressed, shadow);
  paintButtonFrame(dc, RECT{0, height / 2, width, height}, downPressed, shadow);
  SelectObject(dc, arrow);
  SelectObject(dc, arrowPen);
  // For a 14 by 24 control x is 7 and q is 6: the upper tip lies at (7, 4) with its base on row 7,
  // the lower tip at (7, 19) with its base on row 16. A pressed arrow moves one pixel right and
  // down.
  const int x = width / 2, q = height / 4;
  const int ux = x + (upPressed ? 1 : 0), uy = upPressed ? 1 : 0;
  fillTriangle(dc, {ux, q - 2 + uy}, {ux - 3, q + 1 + uy}, {ux + 3, q + 1 + uy});
  const int dx = x + (downPressed ? 1 : 0), dy = downPressed ? 1 : 0;
  fillTriangle(dc, {dx, q + height / 2 + 1 + dy}, {dx - 3, q + height / 2 - 2 + dy},
               {dx + 3, q + height / 2 - 2 + dy});
  // The old pen and brush go back first, because a pen or brush still selected in a device context
  // must not be deleted. The class has CS_OWNDC, so a selection would outlast this call.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(face);
  DeleteObject(arrow);
  DeleteObject(outline);
  DeleteObject(shadow);
  DeleteObject(arrowPen);
}

void setState(HWND w, uint16_t state) {
  // Mouse moves during a press come through here constantly; leaving early on an unchanged state
  // avoids a repaint for each. UpdateWindow paints at once, so a press is visible before the step
  // that follows it.
  if (state == stateOf(w)) return;
  setWord(w, kSpinState, state);
  InvalidateRect(w, nullptr, FALSE);
  UpdateWindow(w);
}

void stopTimers(HWND w) {
  KillTimer(w, kSpinFirstTimer);
  KillTimer(w, kSpinRepeatTimer);
}

void releaseCapture(HWND w) {
  // The check keeps the control from ending a capture that another window has taken meanwhile.
  if (GetCapture() == w) ReleaseCapture();
}

uint16_t pressFor(HWND w, LPARAM l) {
  RECT r;
  GetClientRect(w, &r);
  // At height 24, row 12 still counts as the upper button and row 13 is the first of the lower,
  // which agrees with clickedRect.
  return short(HIWORD(l)) > r.bottom / 2 ? kSpinDownPressed : kSpinUpPressed;
}

}  // namespace

SPINCTL_API int UP_DOWN_CTRL_SET(HWND updown, HWND buddy, int16_t value, int16_t minimum,
                                 int16_t maximum) {
  if (!updown || !buddy) return 0;
  // Unlike setValue, this neither moves the focus nor tells the parent, so a dialog can fill its
  // fields without triggering its own handler. The value is not limited: one outside the limits is
  // stored and shown as given.
  SetWindowLongPtrA(updown, kSpinBuddy, reinterpret_cast<LONG_PTR>(buddy));
  setWord(updown, kSpinValue, value);
  setWord(updown, kSpinMinimum, minimum);
  setWord(updown, kSpinMaximum, maximum);
  char text[16];
  std::snprintf(text, sizeof text, "%d", int(value));
  SetWindowTextA(buddy, text);
  return 1;
}

SPINCTL_API int UP_DOWN_CTRL_GET(HWND updown, int16_t* outOfRange) {
  if (!updown) return -1;
  HWND buddy = buddyOf(updown);
  // Without a buddy the stored value answers. The number is reported as it stands: 1000 with
  // limits 1 to 999 returns 1000 and sets the flag.
  const int value = buddy ? readBuddy(buddy) : word(updown, kSpinValue);
  if (outOfRange)
    *outOfRange = value < word(updown, kSpinMinimum) || value > word(updown, kSpinMaximum) ? 1 : 0;
  return value;
}

SPINCTL_API LRESULT CALLBACK SPINCTLWNDPROC(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      setWord(w, kSpinValue, 0);
      setWord(w, kSpinMinimum, 0);
      setWord(w, kSpinMaximum, 100);
      setWord(w, kSpinState, 0);
      SetWindowLongPtrA(w, kSpinBuddy, 0);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(w, &ps);
      paint(w, dc);
      EndPaint(w, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
    // CS_DBLCLKS turns the second of two quick presses into a double-click message, so both must
    // step or fast clicking would lose every other step.
    case WM_LBUTTONDBLCLK: {
      if (!buddyOf(w)) return 0;
      const uint16_t press = pressFor(w, lParam);
      setState(w, press);
      stepOnce(w, press == kSpinDownPressed);
      SetCapture(w);
      SetTimer(w, kSpinFirstTimer, 400, nullptr);
      return 0;
    }
    case WM_TIMER:
      // The first timer serves once: it hands over to the 50 ms timer, and its own tick steps too.
      // From 0, the press gives 1 and four ticks give 5.
      if (wParam == kSpinFirstTimer) {
        KillTimer(w, kSpinFirstTimer);
        SetTimer(w, kSpinRepeatTimer, 50, nullptr);
      }
      if (wParam == kSpinFirstTimer || wParam == kSpinRepeatTimer) {
        const uint16_t state = stateOf(w);
        // Outside the button the timer runs on without stepping, so returning to it resumes at the
        // fast rate with no new 400 ms wait.
        if (anyPressed(state) && !(state & kSpinOutside)) stepOnce(w, pressedDown(state));
      }
      return 0;
    case WM_MOUSEMOVE: {
      const uint16_t state = stateOf(w);
      if (!anyPressed(state)) return 0;
      const RECT r = clickedRect(w, pressedDown(state));
      // Under capture the pointer may be left of or above the control; the casts to short keep
      // such coordinates negative instead of turning them into large positive ones.
      const POINT p{short(LOWORD(lParam)), short(HIWORD(lParam))};
      const bool inside = PtInRect(&r, p) != FALSE;
      setState(w, inside ? uint16_t(state & ~kSpinOutside) : uint16_t(state | kSpinOutside));
      return 0;
    }
    case WM_LBUTTONUP:
      stopTimers(w);
      releaseCapture(w);
      setState(w, uint16_t(stateOf(w) & ~(kSpinOutside | kSpinUpPressed | kSpinDownPressed)));
      return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: {
      if (!buddyOf(w)) return 0;
      const uint16_t press = pressFor(w, lParam);
      setState(w, press);
      // Capture brings the release here even if the pointer has left the control. No timer is
      // started, since a jump to the limit has nothing to repeat.
      SetCapture(w);
      jumpToLimit(w, press == kSpinDownPressed);
      return 0;
    }
    case WM_RBUTTONUP:
      releaseCapture(w);
      setState(w, uint16_t(stateOf(w) & ~(kSpinOutside | kSpinUpPressed | kSpinDownPressed)));
      return 0;
    case WM_CANCELMODE:
      // The system sends this when, for example, a message box interrupts the press. The button
      // release may then never arrive, so press, timers and capture end here.
      setState(w, uint16_t(stateOf(w) & ~(kSpinUpPressed | kSpinDownPressed)));
      stopTimers(w);
      releaseCapture(w);
      return 0;
    case WM_DESTROY:
      stopTimers(w);
      return 0;
    default:
      return DefWindowProcA(w, message, wParam, lParam);
  }
}

// The dialog editor's interface.

SPINCTL_API HGLOBAL SPINCTLINFO(void) {
  // SpinCtlInfo takes 160 bytes with its 2-byte packing, well within the 512. On success the block
  // is returned unlocked and is the caller's to free; its unset fields are zero.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 512);
  if (!block) return nullptr;
  auto* info = static_cast<SpinCtlInfo*>(GlobalLock(block));
  if (!info) {
    GlobalFree(block);
    return nullptr;
  }
  info->version = 100;
  info->types = 1;
  lstrcpynA(info->className, SPINCTL_CLASS, sizeof info->className);
  lstrcpynA(info->title, "Velmarin Up-Down-Control: ganze Zahlen in einem Eingabefeld",
            sizeof info->title);
  info->type[0].type = 0;
  info->type[0].width = 9;
  info->type[0].height = 12;
  info->type[0].style = WS_CHILD;
  lstrcpynA(info->type[0].description, "Up-Down-Button", sizeof info->type[0].description);
  GlobalUnlock(block);
  return block;
}

namespace {

// Lives on the stack of SPINCTLSTYLE, which is sound because DialogBoxParamA returns only after
// the dialog has closed.
struct StyleDialog {
  HGLOBAL block;
  SpinStrToId toId;
  SpinIdToStr toText;
};

}  // namespace

SPINCTL_API INT_PTR CALLBACK SPINCTLDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null for messages that come before WM_INITDIALOG has stored the pointer.
  auto* d = reinterpret_cast<StyleDialog*>(GetWindowLongPtrA(dlg, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dlg, DWLP_USER, lParam);
      d = reinterpret_cast<StyleDialog*>(lParam);
      auto* s = static_cast<SpinCtlStyle*>(GlobalLock(d->block));
      if (!s) return TRUE;
      char id[32] = {};
      if (d->toText)
        d->toText(s->id, id, sizeof id);
      else
        EnableWindow(GetDlgItem(dlg, SPINCTL_EDIT_ID), FALSE);
      SetDlgItemTextA(dlg, SPINCTL_EDIT_ID, id);
      // The title may fill its field without a terminating zero; the extra byte of this buffer
      // supplies one.
      char title[sizeof s->title + 1] = {};
      std::memcpy(title, s->title, sizeof s->title);
      SetDlgItemTextA(dlg, SPINCTL_EDIT_TEXT, title);
      GlobalUnlock(d->block);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK && d) {
        auto* s = static_cast<SpinCtlStyle*>(GlobalLock(d->block));
        if (!s) return TRUE;
        bool ok = true;
        if (d->toId) {
          char id[32] = {};
          GetDlgItemTextA(dlg, SPINCTL_EDIT_ID, id, sizeof id);
          const DWORD r = d->toId(id);
          // A result of 0x03F00001 means valid with id 1008. On a zero low word the dialog stays
          // open and the block is left unchanged.
          if (LOWORD(r) == 0)
            ok = false;
          else
            s->id = HIWORD(r);
        }
        if (ok) {
          GetDlgItemTextA(dlg, SPINCTL_EDIT_TEXT, s->title, sizeof s->title);
          lstrcpynA(s->className, SPINCTL_CLASS, sizeof s->className);
        }
        GlobalUnlock(d->block);
        if (ok) EndDialog(dlg, 1);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dlg, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

SPINCTL_API HGLOBAL SPINCTLSTYLE(HWND owner, HGLOBAL style, SpinStrToId toId, SpinIdToStr toText) {
  if (!style) return nullptr;
  StyleDialog d{style, toId, toText};
  const INT_PTR r = DialogBoxParamA(g_instance, MAKEINTRESOURCEA(SPINCTL_DIALOG_STYLE), owner,
                                    SPINCTLDLGPROC, reinterpret_cast<LPARAM>(&d));
  // The caller's own handle comes back, its contents edited in place. Cancelling and a dialog that
  // could not be created both give null.
  return r == 1 ? style : nullptr;
}

SPINCTL_API WORD SPINCTLFLAGS(DWORD, LPSTR buffer, WORD cap) {
  if (buffer && cap) buffer[0] = 0;
  return 0;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!instance) return FALSE;
    g_instance = instance;
    WNDCLASSA wc{};
    // CS_GLOBALCLASS lets dialogs of other modules create the control by its class name alone.
    wc.style = CS_GLOBALCLASS | CS_OWNDC | CS_DBLCLKS;
    wc.lpfnWndProc = SPINCTLWNDPROC;
    wc.cbWndExtra = kSpinExtraBytes;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = nullptr;
    wc.lpszClassName = SPINCTL_CLASS;
    if (!RegisterClassA(&wc)) return FALSE;
  } else if (reason == DLL_PROCESS_DETACH) {
    // Windows does not remove a DLL's window classes when it unloads; a class left behind would
    // point to code that is gone.
    UnregisterClassA(SPINCTL_CLASS, g_instance);
  }
  return TRUE;
}
