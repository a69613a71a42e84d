// The information bar along the bottom of the frame: its fields, plain message texts, alerts
// and the progress bar drawn inside it, and the command help shown while a menu is open. The
// progress services are exported to the applications.
#include <cstring>

#include "workbench/exports.h"
#include "iface/workbench_ids.h"
#include "workbench/keys.h"
#include "workbench/progress.h"
#include "workbench/win32/appcalls.h"
#include "platform/win32/gdi.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

enum class BarMode { Fields, Alert, Progress };

// The information bar's state: its mode, the texts of its boxes and of an alert, the progress
// bar with its two pictures (loaded while it runs), and its font.
struct InfoBar {
  BarMode mode = BarMode::Fields;
  std::string field0, field4, alert;
  Progress progress;
  gdi::Bitmap progressEmpty, progressHead;
  gdi::Font font;
};

InfoBar& bar() {
  static InfoBar b;
  return b;
}

constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kCyan = RGB(0, 255, 255);

void fill(HDC dc, const RECT& r, COLORREF c) {
  gdi::Brush b(CreateSolidBrush(c));
  FillRect(dc, &r, b.get());
}

void line(HDC dc, int x0, int y0, int x1, int y1, int stock) {
  gdi::Selection pen(dc, GetStockObject(stock));
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

// Black along the left and top edges, white along the right and bottom ones.
void sunken_box(HDC dc, int l, int t, int r, int b) {
  line(dc, l, b, l, t, BLACK_PEN);
  line(dc, l, t, r, t, BLACK_PEN);
  line(dc, r, t, r, b, WHITE_PEN);
  line(dc, r, b, l - 1, b, WHITE_PEN);
}

void bar_text(HDC dc, int x, int y, const std::string& s, COLORREF colour) {
  gdi::Selection font(dc, bar().font ? bar().font.get() : GetStockObject(ANSI_VAR_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  TextOutA(dc, x, y, s.c_str(), int(s.size()));
}

const std::string& field_text(int n) {
  static const std::string empty;
  return n == 0 ? bar().field0 : n == 4 ? bar().field4 : empty;
}

void paint_field(HDC dc, const RECT& r, int n) {
  InfoField f = info_field(n, r.right - r.left);
  int l = r.left + f.x, t = r.top + f.y;
  if (f.box) sunken_box(dc, l, t, l + f.w, t + f.h);
  RECT clip{l + 1, t + 1, l + f.w, t + f.h};
  gdi::Region rgn(CreateRectRgnIndirect(&clip));
  SelectClipRgn(dc, rgn.get());
  bar_text(dc, l + 3, t + 1, field_text(n), RGB(0, 0, 0));
  SelectClipRgn(dc, nullptr);
}

void paint_fields(HDC dc, const RECT& r) {
  fill(dc, r, kLightGrey);
  line(dc, r.left, r.top, r.right, r.top, WHITE_PEN);
  if (commands().customising) return;
  for (int n = 0; n < kInfoFields; ++n) paint_field(dc, r, n);
}

// The progress bar: caption, sunken box, the bar up to the value's pixel with its head.
void paint_progress(HDC dc, const RECT& r) {
  InfoBar& b = bar();
  fill(dc, r, kLightGrey);
  bar_text(dc, r.left + 3, r.top + 2 + 3, b.progress.caption, RGB(0, 0, 0));
  int x0 = r.left + 201, x1 = r.left + 401, y0 = r.top + 4;
  sunken_box(dc, r.left + 200, r.top + 3, r.left + 401, r.top + 20);
  int p = progress_pixel(b.progress, x0, x1);
  if (b.progressEmpty) gdi::draw_bitmap(dc, p, y0, x1 - p, 16, b.progressEmpty.get(), p - x0, 0);
  int head = p - x0 < 25 ? p - x0 : 25;
  if (b.progressHead && head > 0) {
    BITMAP bm;
    GetObject(b.progressHead.get(), sizeof bm, &bm);
    gdi::draw_bitmap(dc, p - head, y0, head, 16, b.progressHead.get(), bm.bmWidth - head, 0);
  }
  if (p - head > x0) fill(dc, RECT{x0, y0, p - head, y0 + 16}, kCyan);
  b.progress.lastPixel = p;
}

void repaint_bar() {
  if (!frame().window || !settings().infoBarShown) return;
  RECT r = info_bar_rect();
  InvalidateRect(frame().window, &r, TRUE);
}

// Draws the bar at once (not at the next paint), as plain messages and alerts are shown.
template <typename F>
void draw_now(F f) {
  if (!frame().window || !settings().infoBarShown) return;
  gdi::WindowDC dc(frame().window);
  f(dc, info_bar_rect());
}

}  // namespace

void make_info_bar_font() {
  bar().font.reset(CreateFontA(15, 0, 0, 0, 200, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                               VARIABLE_PITCH | FF_SWISS, "Arial"));
}

void free_info_bar_font() { bar().font.reset(); }

void paint_info_bar(HDC dc) {
  if (!settings().infoBarShown) return;
  RECT r = info_bar_rect();
  switch (bar().mode) {
    case BarMode::Fields:
      paint_fields(dc, r);
      break;
    case BarMode::Alert:
      fill(dc, r, RGB(0, 0, 200));
      bar_text(dc, r.left + 3, r.top + 2 + 3, bar().alert, RGB(255, 255, 0));
      break;
    case BarMode::Progress:
      paint_progress(dc, r);
      break;
  }
}

void set_field(int n, const char* s) {
  if (n != 0 && n != 4) return;  // only the boxes carry texts
  InfoBar& b = bar();
  std::string& f = n == 0 ? b.field0 : b.field4;
  f = std::string(s ? s : "").substr(0, n == 0 ? 99 : 255);
  if (b.mode == BarMode::Alert) {
    b.mode = BarMode::Fields;
    repaint_bar();
    return;
  }
  if (b.mode != BarMode::Fields || !frame().window || !settings().infoBarShown) return;
  RECT area = info_bar_rect();
  InfoField k = info_field(n, area.right - area.left);
  RECT r{area.left + k.x + 1, area.top + k.y + 1, area.left + k.x + k.w - 1,
         area.top + k.y + k.h - 1};
  InvalidateRect(frame().window, &r, TRUE);
}

void show_message_text(const char* s) {
  if (bar().mode == BarMode::Progress) return;  // the running bar keeps the space
  bar().mode = BarMode::Fields;
  std::string t = s ? s : "";
  draw_now([&](HDC dc, const RECT& r) {
    fill(dc, r, kLightGrey);
    bar_text(dc, r.left + 3, r.top + 2 + 3, t, RGB(0, 0, 0));
  });
}

void clear_info_bar() { show_message_text(""); }

void show_alert(const char* s) {
  bar().alert = s ? s : "";
  bar().mode = BarMode::Alert;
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
    app::command_text(documents().current, item, buf);
    buf[255] = 0;
    t = buf;
  } else {
    t = text(item);
  }
  size_t bar = t.find('|');
  show_message_text((bar == std::string::npos ? t : t.substr(bar + 1)).c_str());
}

void toggle_info_bar() {
  settings().infoBarShown = !settings().infoBarShown;
  check_command(CMD_INFOBAR, settings().infoBarShown);
  write_truth(kKeyInformationbar, settings().infoBarShown ? 1 : 0);
  apply_layout();
  InvalidateRect(frame().window, nullptr, TRUE);
}

}  // namespace wb

using namespace wb;

// The exported services keep every exception inside and answer their failure value.
extern "C" {

int ACTIONBARSTART(const char* caption) {
  try {
    InfoBar& b = bar();
    if (!progress_start(b.progress, caption)) return 0;
    WAITING(1);
    b.progressEmpty.reset(LoadBitmapA(frame().instance, MAKEINTRESOURCEA(IDB_PROGRESS_EMPTY)));
    b.progressHead.reset(LoadBitmapA(frame().instance, MAKEINTRESOURCEA(IDB_PROGRESS_HEAD)));
    b.mode = BarMode::Progress;
    draw_now([](HDC dc, const RECT&) { paint_info_bar(dc); });
    return 1;
  } catch (...) {
    return 0;
  }
}

int32_t ACTIONBARMINMAX(int32_t minimum, int32_t maximum) {
  try {
    return progress_range(bar().progress, minimum, maximum);
  } catch (...) {
    return 0;
  }
}

int ACTIONBARLEVEL(int32_t value) {
  try {
    Progress& progress = bar().progress;
    if (!settings().infoBarShown || !progress.running) return 0;
    progress_set(progress, value);
    if (progress.maximum <= progress.minimum || !frame().window) return 1;
    RECT r = info_bar_rect();
    int p = progress_pixel(progress, r.left + 201, r.left + 401);
    if (p == progress.lastPixel) return 1;
    draw_now([](HDC dc, const RECT&) { paint_info_bar(dc); });
    return 1;
  } catch (...) {
    return 0;
  }
}

int ACTIONBAREND(void) {
  try {
    InfoBar& b = bar();
    if (!progress_end(b.progress)) return 0;
    b.mode = BarMode::Fields;
    repaint_bar();
    b.progressEmpty.reset();
    b.progressHead.reset();
    WAITING(0);
    return 1;
  } catch (...) {
    return 0;
  }
}

int32_t ACTIONBARACT(void) { return bar().progress.value; }

}  // extern "C"
