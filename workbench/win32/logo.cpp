// The logo window "corvo#logo": the start-up picture (bitmap 104), shown while the workbench
// starts. With an OK button it serves as the About box, which arrives with the printing
// services' part of the workbench.
#include "iface/workbench_ids.h"
#include "platform/win32/gdi.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {
constexpr int kLogoWidth = 436, kLogoHeight = 340;
// The window and its picture live from show_logo to destroy_logo.
HWND g_window = nullptr;
gdi::Bitmap g_logo;
}  // namespace

LRESULT CALLBACK LOGOWNDPROC(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    if (msg == WM_ERASEBKGND) {
      if (g_logo)
        gdi::draw_bitmap(reinterpret_cast<HDC>(wParam), 0, 0, kLogoWidth, kLogoHeight, g_logo.get(),
                    0, 0);
      return 1;
    }
    return DefWindowProcA(w, msg, wParam, lParam);
  } catch (...) {
    return 0;
  }
}

void show_logo() {
  if (!g_logo) g_logo.reset(LoadBitmapA(frame().instance, MAKEINTRESOURCEA(IDB_LOGO)));
  RECT r{0, 0, kLogoWidth, kLogoHeight};
  AdjustWindowRect(&r, WS_POPUP | WS_BORDER, FALSE);
  int w = r.right - r.left, h = r.bottom - r.top;
  int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  g_window = CreateWindowExA(0, "corvo#logo", nullptr, WS_POPUP | WS_BORDER, x, y, w, h,
                             frame().window, nullptr, frame().instance, nullptr);
  if (g_window) {
    ShowWindow(g_window, SW_SHOWNOACTIVATE);
    UpdateWindow(g_window);
  }
}

void destroy_logo() {
  if (g_window) DestroyWindow(g_window);
  g_window = nullptr;
  g_logo.reset();
}

}  // namespace wb
