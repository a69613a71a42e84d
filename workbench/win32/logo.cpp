// The logo window "corvo#logo": the start-up picture (bitmap 104), shown while the workbench
// starts. With an OK button it serves as the About box, which arrives with the printing
// services' part of the workbench.
#include "iface/workbench_ids.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {
HBITMAP g_logo = nullptr;
constexpr int kLogoWidth = 436, kLogoHeight = 340;
}  // namespace

LRESULT CALLBACK LOGOWNDPROC(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_ERASEBKGND) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    if (g_logo) {
      HDC mem = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(mem, g_logo);
      BitBlt(dc, 0, 0, kLogoWidth, kLogoHeight, mem, 0, 0, SRCCOPY);
      SelectObject(mem, old);
      DeleteDC(mem);
    }
    return 1;
  }
  return DefWindowProcA(w, msg, wParam, lParam);
}

void show_logo() {
  if (!g_logo) g_logo = LoadBitmapA(W().instance, MAKEINTRESOURCEA(IDB_LOGO));
  RECT r{0, 0, kLogoWidth, kLogoHeight};
  AdjustWindowRect(&r, WS_POPUP | WS_BORDER, FALSE);
  int w = r.right - r.left, h = r.bottom - r.top;
  int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  W().logo = CreateWindowExA(0, "corvo#logo", nullptr, WS_POPUP | WS_BORDER, x, y, w, h, W().frame,
                             nullptr, W().instance, nullptr);
  if (W().logo) {
    ShowWindow(W().logo, SW_SHOWNOACTIVATE);
    UpdateWindow(W().logo);
  }
}

void destroy_logo() {
  if (W().logo) DestroyWindow(W().logo);
  W().logo = nullptr;
  if (g_logo) DeleteObject(g_logo);
  g_logo = nullptr;
}

}  // namespace wb
