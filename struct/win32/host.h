// The Win32 side of struct.dll: the library's own record (its instance, its language library,
// its application index, the frame, the mouse cursors, and the editor application it serves)
// and the editor's host calls made of window-system calls, which reach that record through the
// host's context.
#pragma once

#include <windows.h>

#include <cstdint>
#include <utility>

#include "struct/editor/editor.h"

extern "C" void SETOPTION(void);  // entry.cpp: applies changed settings to the active document

namespace sg {

// A cursor loaded from the library's resources, destroyed when it goes.
class OwnedCursor {
 public:
  OwnedCursor() = default;
  ~OwnedCursor() { reset(); }
  OwnedCursor(const OwnedCursor&) = delete;
  OwnedCursor& operator=(const OwnedCursor&) = delete;

  HCURSOR get() const { return cursor_; }
  void reset(HCURSOR c = nullptr) {
    if (cursor_) DestroyCursor(cursor_);
    cursor_ = c;
  }

 private:
  HCURSOR cursor_ = nullptr;
};

struct EditorLibrary {
  HINSTANCE instance = nullptr;  // struct.dll
  HMODULE language = nullptr;    // figide.dll, loaded at initialisation (the workbench frees it)
  uint16_t index = 0;            // the application index for the settings services
  HWND frame = nullptr;          // the workbench's frame window
  HCURSOR classCursor = nullptr; // the page windows' class cursor before the editor changed it
  HWND anyPage = nullptr;        // a page window, to reach that class
  OwnedCursor cursors[4];        // by MouseShape; the first (the class's own) stays empty
  EditorApp app;                 // the editor this library is
};

// Fills in the application's host with the Win32 calls; their context is the library.
void InstallWin32Host(EditorLibrary& library);
// The editor's three mouse cursors, loaded once and destroyed at unload (the page windows'
// class gets its own cursor back first).
void LoadEditorCursors(EditorLibrary& library);
void FreeEditorCursors(EditorLibrary& library);
// Remembers the page windows' class cursor the first time a page window is seen.
void RememberClassCursor(EditorLibrary& library, HWND page);
// The refinement overview dialog of the active document (overview_dialog.cpp).
void ShowOverview(EditorLibrary& library, bool printSelection);
// The go-to-line dialog: a line from 1 to lines (line offered first), 0 when cancelled
// (goto_dialog.cpp).
uint32_t GoToLineDialog(EditorLibrary& library, uint32_t lines, uint32_t line);
// The settings notebook and its pages in the workbench's options dialog (message 1057, one
// step of it; settings_pages.cpp).
intptr_t SettingsPages(EditorLibrary& library, HWND dialog, uintptr_t step, intptr_t lParam);
// Text `number` of the language library into out (cap bytes, ended by a 0).
void CopyText(const EditorLibrary& library, int number, char* out, size_t cap);

}  // namespace sg
