// The Win32 side of struct.dll: the library's own handles (its instance, its language library,
// its application index, the frame) and the editor's host calls made of window-system calls.
#pragma once

#include <windows.h>

#include <cstdint>

struct EditorLibrary {
  HINSTANCE instance;     // struct.dll
  HMODULE language;       // figide.dll, loaded at initialisation (the workbench frees it)
  uint16_t index;         // the application index for the settings services
  HWND frame;             // the workbench's frame window
  HCURSOR classCursor;    // the page windows' class cursor before the editor changed it
  HWND anyPage;           // a page window, to reach that class
};
extern EditorLibrary g_library;

// Fills in g_host with the Win32 calls.
void InstallWin32Host();
// The editor's three mouse cursors, loaded once and destroyed at unload.
void LoadEditorCursors();
void FreeEditorCursors();
// Remembers the page windows' class cursor the first time a page window is seen.
void RememberClassCursor(HWND page);
