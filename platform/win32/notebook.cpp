// The editors' settings notebooks drawn alike (notebook.h).
#include "platform/win32/notebook.h"

namespace plat {

RECT notebook_page_area(HWND notebook, int frameId) {
  RECT r{};
  if (HWND frame = GetDlgItem(notebook, frameId)) {
    GetWindowRect(frame, &r);
    MapWindowPoints(nullptr, notebook, reinterpret_cast<POINT*>(&r), 2);
    InflateRect(&r, -4, -4);
  }
  return r;
}

void centre_window_in(HWND w, const RECT& area) {
  RECT r{};
  GetWindowRect(w, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  SetWindowPos(w, HWND_TOP, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void draw_notebook_tab(const DRAWITEMSTRUCT& di, bool shown) {
  HDC dc = di.hDC;
  RECT r = di.rcItem;
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  const int h = r.bottom - r.top;
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  RoundRect(dc, r.left + 1, r.top + 1, r.right, r.top + h * 4 / 3, h * 2 / 3, h * 2 / 3);
  if (shown) {
    HPEN white = CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
    SelectObject(dc, white);
    RoundRect(dc, r.left + 4, r.top + 4, r.right - 3, r.top + h * 4 / 3, h / 2, h / 2);
    SelectObject(dc, pen);
    DeleteObject(white);
  } else {
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    RoundRect(dc, r.left + 5, r.top + 5, r.right - 4, r.bottom + 2, h / 2, h / 2);
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  char text[64] = "";
  GetWindowTextA(di.hwndItem, text, sizeof text);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void paint_notebook_frame(HWND notebook, int frameId, HWND shownTab) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(notebook, &ps);
  RECT a = notebook_page_area(notebook, frameId);
  InflateRect(&a, 4, 4);
  HPEN black = CreatePen(PS_SOLID, 2, RGB(0, 0, 0)), white = CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(dc, black);
  int gapLeft = a.left, gapRight = a.left;
  if (shownTab) {
    RECT t;
    GetWindowRect(shownTab, &t);
    MapWindowPoints(nullptr, notebook, reinterpret_cast<POINT*>(&t), 2);
    gapLeft = t.left + 2;
    gapRight = t.right - 1;
  }
  MoveToEx(dc, a.left, a.top, nullptr);
  LineTo(dc, gapLeft, a.top);
  MoveToEx(dc, gapRight, a.top, nullptr);
  LineTo(dc, a.right, a.top);
  LineTo(dc, a.right, a.bottom);
  LineTo(dc, a.left, a.bottom);
  LineTo(dc, a.left, a.top);
  SelectObject(dc, white);
  MoveToEx(dc, a.left + 2, a.bottom - 2, nullptr);
  LineTo(dc, a.left + 2, a.top + 2);
  LineTo(dc, gapLeft, a.top + 2);
  MoveToEx(dc, gapRight, a.top + 2, nullptr);
  LineTo(dc, a.right - 2, a.top + 2);
  SelectObject(dc, old);
  DeleteObject(black);
  DeleteObject(white);
  EndPaint(notebook, &ps);
}

}  // namespace plat
