// The look of the editors' settings notebooks: owner-drawn tab buttons above a framed page area
// (a frame control of the notebook's template marks it), the frame open below the shown tab.
#pragma once

#include <windows.h>

#include "platform/api.h"

namespace plat {

// The area the pages take: 4 pixels inside the notebook's frame control (empty without one).
PLATFORM_API RECT notebook_page_area(HWND notebook, int frameId);
// Moves w, keeping its size, to the middle of area (client coordinates of its parent).
PLATFORM_API void centre_window_in(HWND w, const RECT& area);
// A tab button (WM_DRAWITEM): rounded above; the shown tab with a white line inside, the
// others with a grey face.
PLATFORM_API void draw_notebook_tab(const DRAWITEMSTRUCT& di, bool shown);
// WM_PAINT of the notebook: a black frame around the page area, open below shownTab (none:
// closed), with a white line inside along its top and left.
PLATFORM_API void paint_notebook_frame(HWND notebook, int frameId, HWND shownTab);

}  // namespace plat
