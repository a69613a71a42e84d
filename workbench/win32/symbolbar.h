// The symbol bars (symbolbar.cpp): a column of command buttons at the frame's left edge, one
// bar for the workbench and one for each application; the bar of the active document's
// application is shown, the workbench's without an active document.
#pragma once

#include <windows.h>

namespace wb {

LRESULT CALLBACK SYMBOLFRAMEWNDPROC(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK COMMANDWNDPROC(HWND, UINT, WPARAM, LPARAM);
// Extra bytes of a button window: its picture, its place in the bar, its state.
constexpr int kButtonPicture = 0;
constexpr int kButtonPosition = 8;
constexpr int kButtonState = 16;  // bit 1 enabled, bit 0 checked
constexpr int kButtonExtraBytes = 24;

// Start-up: the symbol library, the symbol tables and every bar.
void build_all_bars();
// Shutdown.
void destroy_all_bars();
// The bar of application (-1: the workbench) becomes the shown one, if bars are shown.
void show_bar_of(int application);
// The buttons of the shown application bar take their commands' states from the application
// again (after a command of the application has run, and when a document becomes active).
void refresh_application_buttons();
// Enabling and checking reach every button of that command in every bar.
void set_button_enabled(int command, bool enabled);
void set_button_checked(int command, bool checked);
// Command 1020.
void command_toggle_symbol_bar();
// Command 1051: the modeless dialog 523 in which the bars are put together.
void command_customise_symbols();

}  // namespace wb
