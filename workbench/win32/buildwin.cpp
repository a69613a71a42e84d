// The build window: a document of the text editor with the build-window kind, read-only for the
// user, made when it is first shown, hidden when closed and shown again with its old place. The
// output of tools reaches it through the text editor's APPEND_TEXT, which the workbench links
// against.
#include <windows.h>

#include "iface/corvolang_ids.h"
#include "iface/workbench_ids.h"
#include "text/win32/exports.h"
#include "workbench/apps.h"
#include "workbench/documents.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {
HWND g_build = nullptr;
int32_t g_lineEnds = 0;  // line feeds appended since the build window was last cleared
}  // namespace

HWND build_window() {
  if (g_build && !IsWindow(g_build)) g_build = nullptr;
  return g_build;
}

HWND show_build_window() {
  if (HWND w = build_window()) {
    // Hidden as the last window, it stayed the client's active child: activating it again
    // changes nothing, so it is made current and given its menu and keys here.
    const bool wasActive = reinterpret_cast<HWND>(SendMessageA(frame().client, WM_MDIGETACTIVE, 0, 0)) == w;
    ShowWindow(w, SW_SHOW);
    if (wasActive) {
      make_current(w, 1);
      SetFocus(w);
      PostMessageA(frame().window, WM_COMMAND, CMD_SWITCH_MENU, 0);
    } else {
      SendMessageA(frame().client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(w), 0);
    }
    return w;
  }
  const int application = find_application("text.dll");
  if (application < 0) return nullptr;
  const std::string title = text(TXT_BUILD_TITLE);
  HWND w = create_document_window(title.c_str(), application, kBuildWindowKind, true);
  if (!w) return nullptr;
  make_document_font(w);
  g_build = w;
  return w;
}

// Runs f with the build window current, and the window current before current again after. A
// build window that is not there yet is made and shown first; one in view is left where it is,
// so that output arriving while the user works in another document does not take the front,
// and one the user closed (hidden) stays hidden: it takes the output all the same, and the
// next build shows it again.
template <typename F>
bool withBuildWindow(F f) {
  HWND w = build_window();
  if (!w) w = show_build_window();
  if (!w) return false;
  HWND previous = make_current(w, 1);
  f();
  restore_current(previous);
  return true;
}

bool append_build_output(const char* output) {
  if (!output) return false;
  bool appended = false;
  withBuildWindow([&] { appended = APPEND_TEXT(output) != 2; });
  if (appended)
    for (const char* p = output; *p; ++p) g_lineEnds += *p == '\n';
  return appended;
}

void clear_build_window() {
  withBuildWindow([] { DELETE_TEXT(); });
  g_lineEnds = 0;
}

int32_t build_window_lines() { return g_lineEnds + 1; }

}  // namespace wb
