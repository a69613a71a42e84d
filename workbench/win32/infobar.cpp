// The information bar along the bottom of the frame: its fields, plain message texts, alerts
// and the progress bar drawn inside it, and the command help shown while a menu is open. The
// progress services are exported to the applications.
#include <cstring>

#include "workbench/exports.h"
#include "iface/workbench_ids.h"
#include "workbench/keys.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

struct Field {
  int x, y, w, h;
  bool box;
};
const Field kFields[5] = {{10, 3, 250, 17, true},
                          {130, 3, 60, 17, false},
                          {190, 3, 30, 17, false},
                          {230, 3, 40, 17, false},
                          {280, 3, 600, 17, true}};

constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kCyan = RGB(0, 255, 255);

void fill(HDC dc, const RECT& r, COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

void line(HDC dc, int x0, int y0, int x1, int y1, int stock) {
  HGDIOBJ old = SelectObject(dc, GetStockObject(stock));
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
  SelectObject(dc, old);
}

// Black along the left and top edges, white along the right and bottom ones.
void sunken_box(HDC dc, int l, int t, int r, int b) {
  line(dc, l, b, l, t, BLACK_PEN);
  line(dc, l, t, r, t, BLACK_PEN);
  line(dc, r, t, r, b, WHITE_PEN);
  line(dc, r, b, l - 1, b, WHITE_PEN);
}

void bar_text(HDC dc, int x, int y, const std::string& s, COLORREF colour) {
  HGDIOBJ old = SelectObject(dc, W().infoFont ? W().infoFont : GetStockObject(ANSI_VAR_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  TextOutA(dc, x, y, s.c_str(), int(s.size()));
  SelectObject(dc, old);
}

const std::string& field_text(int n) {
  static const std::string empty;
  return n == 0 ? W().field0 : n == 4 ? W().field4 : empty;
}

void paint_field(HDC dc, const RECT& bar, int n) {
  const Field& f = kFields[n];
  int l = bar.left + f.x, t = bar.top + f.y;
  if (f.box) sunken_box(dc, l, t, l + f.w, t + f.h);
  RECT clip{l + 1, t + 1, l + f.w, t + f.h};
  HRGN rgn = CreateRectRgnIndirect(&clip);
  SelectClipRgn(dc, rgn);
  bar_text(dc, l + 3, t + 1, field_text(n), RGB(0, 0, 0));
  SelectClipRgn(dc, nullptr);
  DeleteObject(rgn);
}

void paint_fields(HDC dc, const RECT& bar) {
  fill(dc, bar, kLightGrey);
  line(dc, bar.left, bar.top, bar.right, bar.top, WHITE_PEN);
  if (W().customising) return;
  for (int n = 0; n < 5; ++n) paint_field(dc, bar, n);
}

// The progress bar: caption, sunken box, the bar up to the value's pixel with its head.
void paint_progress(HDC dc, const RECT& bar) {
  fill(dc, bar, kLightGrey);
  bar_text(dc, bar.left + 3, bar.top + 2 + 3, W().progress.caption, RGB(0, 0, 0));
  int x0 = bar.left + 201, x1 = bar.left + 401, y0 = bar.top + 4;
  sunken_box(dc, bar.left + 200, bar.top + 3, bar.left + 401, bar.top + 20);
  int p = progress_pixel(W().progress, x0, x1);
  HDC mem = CreateCompatibleDC(dc);
  if (W().progressEmpty) {
    HGDIOBJ old = SelectObject(mem, W().progressEmpty);
    BitBlt(dc, p, y0, x1 - p, 16, mem, p - x0, 0, SRCCOPY);
    SelectObject(mem, old);
  }
  int head = p - x0 < 25 ? p - x0 : 25;
  if (W().progressHead && head > 0) {
    BITMAP bm;
    GetObject(W().progressHead, sizeof bm, &bm);
    HGDIOBJ old = SelectObject(mem, W().progressHead);
    BitBlt(dc, p - head, y0, head, 16, mem, bm.bmWidth - head, 0, SRCCOPY);
    SelectObject(mem, old);
  }
  DeleteDC(mem);
  if (p - head > x0) fill(dc, RECT{x0, y0, p - head, y0 + 16}, kCyan);
  W().progress.lastPixel = p;
}

void repaint_bar() {
  if (!W().frame || !W().infoBarShown) return;
  RECT r = info_bar_rect();
  InvalidateRect(W().frame, &r, TRUE);
}

// Draws the bar at once (not at the next paint), as plain messages and alerts are shown.
template <typename F>
void draw_now(F f) {
  if (!W().frame || !W().infoBarShown) return;
  HDC dc = GetDC(W().frame);
  f(dc, info_bar_rect());
  ReleaseDC(W().frame, dc);
}

}  // namespace

void paint_info_bar(HDC dc) {
  if (!W().infoBarShown) return;
  RECT bar = info_bar_rect();
  switch (W().barMode) {
    case BarMode::Fields:
      paint_fields(dc, bar);
      break;
    case BarMode::Alert:
      fill(dc, bar, RGB(0, 0, 200));
      bar_text(dc, bar.left + 3, bar.top + 2 + 3, W().alert, RGB(255, 255, 0));
      break;
    case BarMode::Progress:
      paint_progress(dc, bar);
      break;
  }
}

void set_field(int n, const char* s) {
  if (n != 0 && n != 4) return;  // only the boxes carry texts
  std::string& f = n == 0 ? W().field0 : W().field4;
  f = std::string(s ? s : "").substr(0, n == 0 ? 99 : 255);
  if (W().barMode == BarMode::Alert) {
    W().barMode = BarMode::Fields;
    repaint_bar();
    return;
  }
  if (W().barMode != BarMode::Fields || !W().frame || !W().infoBarShown) return;
  RECT bar = info_bar_rect();
  const Field& k = kFields[n];
  RECT r{bar.left + k.x + 1, bar.top + k.y + 1, bar.left + k.x + k.w - 1,
         bar.top + k.y + k.h - 1};
  InvalidateRect(W().frame, &r, TRUE);
}

void show_message_text(const char* s) {
  if (W().barMode == BarMode::Progress) return;  // the running bar keeps the space
  W().barMode = BarMode::Fields;
  std::string t = s ? s : "";
  draw_now([&](HDC dc, const RECT& bar) {
    fill(dc, bar, kLightGrey);
    bar_text(dc, bar.left + 3, bar.top + 2 + 3, t, RGB(0, 0, 0));
  });
}

void clear_info_bar() { show_message_text(""); }

void show_alert(const char* s) {
  W().alert = s ? s : "";
  W().barMode = BarMode::Alert;
  draw_now([](HDC dc, const RECT&) { paint_info_bar(dc); });
}

void show_command_help(UINT item, UINT flags, HMENU menu) {
  if (flags == 0xFFFF && !menu) {  // the menu closed: the fields come back
    repaint_bar();
    return;
  }
  if ((flags & MF_POPUP) || (flags & MF_SYSMENU) || (flags & MF_SEPARATOR) || item >= 61440) {
    clear_info_bar();
    return;
  }
  if (item > CMD_HELP_LAST) {
    clear_info_bar();
    return;
  }
  std::string t;
  if (item <= CMD_APP_LAST) {
    char buf[256] = {};
    if (W().current) doc_send(W().current, AM_COMMAND_TEXT, item, reinterpret_cast<intptr_t>(buf));
    buf[255] = 0;
    t = buf;
  } else {
    t = text(item);
  }
  size_t bar = t.find('|');
  show_message_text((bar == std::string::npos ? t : t.substr(bar + 1)).c_str());
}

void toggle_info_bar() {
  W().infoBarShown = !W().infoBarShown;
  check_command(CMD_INFOBAR, W().infoBarShown);
  write_truth(kKeyInformationbar, W().infoBarShown ? 1 : 0);
  apply_layout();
  InvalidateRect(W().frame, nullptr, TRUE);
}

}  // namespace wb

using namespace wb;

extern "C" {

int ACTIONBARSTART(const char* caption) {
  try {
    if (!progress_start(W().progress, caption)) return 0;
    WAITING(1);
    W().progressEmpty = LoadBitmapA(W().instance, MAKEINTRESOURCEA(IDB_PROGRESS_EMPTY));
    W().progressHead = LoadBitmapA(W().instance, MAKEINTRESOURCEA(IDB_PROGRESS_HEAD));
    W().barMode = BarMode::Progress;
    draw_now([](HDC dc, const RECT&) { paint_info_bar(dc); });
    return 1;
  } catch (...) {
    return 0;
  }
}

int32_t ACTIONBARMINMAX(int32_t minimum, int32_t maximum) {
  return progress_range(W().progress, minimum, maximum);
}

int ACTIONBARLEVEL(int32_t value) {
  if (!W().infoBarShown || !W().progress.running) return 0;
  progress_set(W().progress, value);
  if (W().progress.maximum <= W().progress.minimum || !W().frame) return 1;
  RECT bar = info_bar_rect();
  int p = progress_pixel(W().progress, bar.left + 201, bar.left + 401);
  if (p == W().progress.lastPixel) return 1;
  draw_now([](HDC dc, const RECT&) { paint_info_bar(dc); });
  return 1;
}

int ACTIONBAREND(void) {
  if (!progress_end(W().progress)) return 0;
  W().barMode = BarMode::Fields;
  repaint_bar();
  if (W().progressEmpty) DeleteObject(W().progressEmpty);
  if (W().progressHead) DeleteObject(W().progressHead);
  W().progressEmpty = W().progressHead = nullptr;
  WAITING(0);
  return 1;
}

int32_t ACTIONBARACT(void) { return W().progress.value; }

}  // extern "C"
