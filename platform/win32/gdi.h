// Owners of the window system's drawing handles, for every library that draws: GDI objects,
// device contexts and the objects selected into them. Each gives back what it holds when it goes out of scope, so that no early
// return or exception leaks a handle or leaves an object selected. Objects are released in the
// reverse order of their making, which is the order the system needs (an object is deselected
// before it is deleted, before its device context goes).
#pragma once

#include <windows.h>

#include <utility>

namespace gdi {

// A font, brush, pen, bitmap or region, deleted with DeleteObject. Stock objects are not
// owned: they are selected as they are.
template <typename H>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(H h) : h_(h) {}
  ~GdiObject() { reset(); }
  GdiObject(GdiObject&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
  GdiObject& operator=(GdiObject&& o) noexcept {
    if (this != &o) reset(std::exchange(o.h_, nullptr));
    return *this;
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  H get() const { return h_; }
  explicit operator bool() const { return h_ != nullptr; }
  // Deletes the object held and takes h.
  void reset(H h = nullptr) {
    if (h_) DeleteObject(h_);
    h_ = h;
  }
  // Gives the object away: the caller owns it from now on.
  H release() { return std::exchange(h_, nullptr); }

 private:
  H h_ = nullptr;
};

using Font = GdiObject<HFONT>;
using Brush = GdiObject<HBRUSH>;
using Bitmap = GdiObject<HBITMAP>;
using Region = GdiObject<HRGN>;

// An object selected into a device context while the selection lives; the object selected
// before comes back at its end. A null object selects nothing.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(object ? SelectObject(dc, object) : nullptr) {}
  ~Selection() {
    if (old_) SelectObject(dc_, old_);
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// The device context of a window's client area (GetDC), or of the screen for a null window.
class WindowDC {
 public:
  explicit WindowDC(HWND w) : w_(w), dc_(GetDC(w)) {}
  ~WindowDC() {
    if (dc_) ReleaseDC(w_, dc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  operator HDC() const { return dc_; }

 private:
  HWND w_;
  HDC dc_;
};

// A memory device context compatible with another one, for copying bitmaps.
class MemoryDC {
 public:
  explicit MemoryDC(HDC like) : dc_(CreateCompatibleDC(like)) {}
  ~MemoryDC() {
    if (dc_) DeleteDC(dc_);
  }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;
  operator HDC() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HDC dc_;
};

// Painting a window between BeginPaint and EndPaint.
class PaintDC {
 public:
  explicit PaintDC(HWND w) : w_(w) { dc_ = BeginPaint(w, &ps_); }
  ~PaintDC() { EndPaint(w_, &ps_); }
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;
  operator HDC() const { return dc_; }
  PAINTSTRUCT* paint() { return &ps_; }

 private:
  HWND w_;
  HDC dc_;
  PAINTSTRUCT ps_;
};

// Copies a w x h part of a bitmap, from (sx, sy) of the bitmap to (x, y) of dc.
inline void draw_bitmap(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int sx, int sy) {
  MemoryDC mem(dc);
  Selection s(mem, bitmap);
  BitBlt(dc, x, y, w, h, mem, sx, sy, SRCCOPY);
}

}  // namespace gdi
