// What the symbol bars (symbolbar.cpp) and their customising (symbolcustom.cpp) share: the
// bars, the symbol tables and the library while it is loaded, and the pieces bars are made of.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "workbench/symbols.h"

namespace wb::bars {

struct Bar {
  HWND window = nullptr;
  int owner = -1;  // application index, -1 for the workbench
  std::vector<HWND> buttons;
};
using Cell = SymbolCell;

extern std::vector<Bar> g_bars;  // the workbench's first, then one per loaded application
extern int g_shown;              // index into g_bars of the bar shown, -1 none
extern std::vector<Symbol> g_library;  // only while bars are built or customised
// While customising: the button being dragged and where the drag began (screen), the dialog,
// and the owner whose commands the dialog lists.
extern HWND g_dragged;
extern POINT g_dragStart;
extern HWND g_customise;
extern int g_customOwner;

// Loads the symbol library (a message when it cannot be read).
void load_library();
std::string program_folder();
// The owner's assignment file as it is written (in the settings file's folder).
std::string assignment_written(int owner);
// The owner's cells (-1: the workbench), with the symbols of its assignment file.
std::vector<Cell> symbol_table(int owner);
// The picture of a symbol in a button of w x h; -1 or a symbol without a picture: the face.
HBITMAP render(int symbol, int w, int h);
// Checking changes the picture: light grey becomes yellow, and back.
void recolour(HBITMAP bmp, bool checked);
// A button (or separator, kSeparator) at the end of the bar; stack() places it.
void add_button(Bar& bar, int command, const std::vector<Cell>& own, const std::vector<Cell>& workbench);
void add_buttons(Bar& bar, const std::vector<int>& entries, const std::vector<Cell>& own,
                 const std::vector<Cell>& workbench);
// Places the buttons one below the other from the top, in their order.
void stack(Bar& bar);
// The owner's section of the settings, and its bar's entries (the setting, or the default).
const char* section_of(int owner);
std::vector<int> bar_entries(int owner, bool byDefault = false);
Bar* shown_bar();
std::vector<int> entries_of(const Bar& bar);

}  // namespace wb::bars
