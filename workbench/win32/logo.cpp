// The logo window "corvo#logo": the start-up picture (bitmap 104), shown while the workbench
// starts, and with an OK button the About box (command 1038), which disables the frame until
// it is closed by the button, Return or the space bar.
#include "iface/workbench_ids.h"
#include "platform/win32/gdi.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {
constexpr int kLogoWidth = 436, kLogoHeight = 340;
constexpr int kButtonWidth = 90, kButtonHeight = 26, kButtonRight = 95, kButtonBottom = 31;
// The window and its picture live from show_logo to destroy_logo.
HWND g_window = nullptr;
gdi::Bitmap g_logo;
bool g_about = false;  // the window is the About box
WNDPROC g_buttonProc = nullptr;

// The About box closes: the frame is enabled and active again, the current document has the
// focus.
void close_about() {
  HWND f = frame().window;
  EnableWindow(f, TRUE);
  SetActiveWindow(f);
  destroy_logo();
  if (documents().currentWindow) SetFocus(documents().currentWindow);
  else SetFocus(f);
}

// The OK button takes Return as well as the space bar (it is not in a dialog).
LRESULT CALLBACK ABOUTBUTTONPROC(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
  if (msg == WM_KEYUP && wParam == VK_RETURN) {
    close_about();
    return 0;
  }
  return CallWindowProcA(g_buttonProc, w, msg, wParam, lParam);
}

void make_window(bool about) {
  if (g_window) destroy_logo();
  if (!g_logo) g_logo.reset(LoadBitmapA(frame().instance, MAKEINTRESOURCEA(IDB_LOGO)));
  RECT r{0, 0, kLogoWidth, kLogoHeight};
  AdjustWindowRect(&r, WS_POPUP | WS_BORDER, FALSE);
  int w = r.right - r.left, h = r.bottom - r.top;
  int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  g_window = CreateWindowExA(0, "corvo#logo", nullptr, WS_POPUP | WS_BORDER, x, y, w, h,
                             frame().window, nullptr, frame().instance, nullptr);
  g_about = about && g_window;
  if (!g_window) return;
  if (!about) {
    ShowWindow(g_window, SW_SHOWNOACTIVATE);
    UpdateWindow(g_window);
    return;
  }
  HWND ok = CreateWindowExA(0, "button", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                            kLogoWidth - kButtonRight, kLogoHeight - kButtonBottom, kButtonWidth,
                            kButtonHeight, g_window, reinterpret_cast<HMENU>(IDOK),
                            frame().instance, nullptr);
  if (ok)
    g_buttonProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(ok, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ABOUTBUTTONPROC)));
  EnableWindow(frame().window, FALSE);
  ShowWindow(g_window, SW_SHOW);
  UpdateWindow(g_window);
  if (ok) SetFocus(ok);
}

}  // namespace

LRESULT CALLBACK LOGOWNDPROC(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (msg) {
      case WM_ERASEBKGND:
        if (g_logo)
          gdi::draw_bitmap(reinterpret_cast<HDC>(wParam), 0, 0, kLogoWidth, kLogoHeight,
                           g_logo.get(), 0, 0);
        return 1;
      case WM_COMMAND:
        if (g_about && LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) close_about();
        return 0;
      case WM_CLOSE:
        if (g_about) close_about();
        return 0;
      case WM_NCDESTROY:
        // Also when it goes with the frame.
        if (w == g_window) {
          g_window = nullptr;
          g_about = false;
        }
        break;
    }
    return DefWindowProcA(w, msg, wParam, lParam);
  } catch (...) {
    return 0;
  }
}

void show_logo() { make_window(false); }

void command_about() { make_window(true); }

void destroy_logo() {
  HWND w = g_window;
  g_window = nullptr;
  g_about = false;
  if (w) DestroyWindow(w);
  g_logo.reset();
}

}  // namespace wb
