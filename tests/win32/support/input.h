// Real input for the end-to-end tests: keys and mouse buttons through SendInput, as a user's
// arrive. They go to the foreground window, through the workbench's message loop, its key
// translation and the window system's own (TranslateMessage makes the typed characters).
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

namespace e2e {

// Brings a window of the program to the front (keys go to the foreground window); false when
// it does not come.
bool bring_to_front(HWND window);
// The keys pressed in order and released in the reverse order, as one chord.
void press(std::initializer_list<WORD> keys);
// Types the characters with the keys the keyboard layout has for them (shift where it needs
// it); a line feed is the Return key.
void type(const std::string& text);

// The mouse pointer to a pixel of a window's client area, and its left button; a click there,
// with shift held or not; a drag with the left button from one pixel to another.
void mouse_to(HWND window, POINT client);
void left_button(bool down);
void click(HWND window, POINT client, bool shift = false);
void drag(HWND window, POINT from, POINT to);

}  // namespace e2e
