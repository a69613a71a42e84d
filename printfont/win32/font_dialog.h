// The print font dialog of both editors: the system's font dialog with the language library's
// template 506 and the hook FONTHOOK, which hides the standard size list and shows instead the
// size in percent of normal (33 ... 100) in an edit field with its up-down control. It offers
// the faces of the default printer, or of the screen when there is no printer. OK with a
// percent out of its limits shows the editor's message and keeps the dialog open.
#pragma once

#include <windows.h>

#include "printfont/print_font.h"

namespace pf {

constexpr int kFontTemplate = 506;
constexpr int kSizeList = 1138;  // the standard size list, hidden
constexpr int kHelpButton = 1038;

struct FontDialogSetup {
  HINSTANCE language = nullptr;  // holds the template
  HWND owner = nullptr;
  int percentEdit = 0, percentSpin = 0;
  int helpContext = 0;
  // The editor's out-of-range message and its help; either may be null.
  void (*outOfRange)(int value, int min, int max) = nullptr;
  void (*help)(HWND dialog, int context) = nullptr;
};

// Runs the dialog from the choice; true after OK, with face, style, code and percent taken over.
bool ChoosePrintFont(const FontDialogSetup& setup, FontChoice& choice);

// The default printer's device context (section windows, key device: device, driver and port
// separated by commas); null when there is none.
HDC DefaultPrinterDC();

// Whether the default printer or the screen has a font of that face (compared without regard to
// case), as the dialog offers them.
bool PrintFaceKnown(const std::string& face);

}  // namespace pf

extern "C" UINT_PTR CALLBACK FONTHOOK(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
