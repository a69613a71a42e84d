// The text editor's settings in the workbench's options dialog (message 1057): the notebook
// (dialog 110 of lexide.dll) with its tabs "allgemein" and "&Drucken" and their pages, general
// (108: colouring, word boundaries, text width) and printing (114: print width and height, the
// five print fonts, each chosen in the print font dialog when its list is opened). OK checks
// the print page, then the general page; a number out of its range shows message 112 of the
// language library with the field's limits, focuses the field and stores nothing of either
// page (the check also runs alone, before the workbench lets anyone store). Otherwise the keys
// are stored and, when colouring or width changed, the workbench is asked (message 1033 with
// SETOPTION) to lay out every open text document anew. The print page reads the settings as
// printing reads them, so a stored value shows again as it is printed.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "iface/appinterface.h"
#include "iface/services.h"
#include "iface/text_block.h"
#include "iface/text_ids.h"
#include "iface/workbench_ids.h"
#include "platform/win32/notebook.h"
#include "printfont/win32/font_dialog.h"
#include "spinctl/win32/spinctl.h"
#include "text/editor/printing.h"
#include "text/win32/library.h"
#include "text/win32/print.h"

extern "C" __declspec(dllexport) void SETOPTION(void);

namespace tw {
namespace {

struct Limits {
  int min, max;
};
constexpr Limits kWidthLimits{kMinTextWidth, kMaxTextWidth};
// The ranges printing accepts when it reads PrintWidth and PrintHeight.
constexpr Limits kPrintWidthLimits{kMinTextWidth, kMaxTextWidth}, kPrintHeightLimits{10, 500};

constexpr int kPageGeneral = 0, kPagePrint = 3, kPageCount = 4;
constexpr int kTabs[kPageCount] = {1016, 1017, 1018, 1015};
constexpr int kNotebookFrame = 1025;
constexpr int kColouring = 1000, kBlanks = 1030, kTokens = 1031, kWidthEdit = 115, kWidthSpin = 1086;
constexpr int kPrintWidthEdit = 1008, kPrintHeightEdit = 1009, kPrintWidthSpin = 1081, kPrintHeightSpin = 1082;
// The size in percent in the print font dialog (template 506).
constexpr int kFontPercentEdit = 1008, kFontPercentSpin = 1081;

// The print font fields in the page's order: list, hidden style edit, key.
struct FontField {
  int list, style, key;
};
constexpr FontField kFontFields[te::kPrintFonts] = {
    {1089, 1010, TEXT_KEY_PRINT_FONT_TEXT},    {1090, 1011, TEXT_KEY_PRINT_FONT_KEYWORD},
    {1091, 1013, TEXT_KEY_PRINT_FONT_DEFINED}, {1092, 1014, TEXT_KEY_PRINT_FONT_STRING},
    {1093, 1015, TEXT_KEY_PRINT_FONT_COMMENT}};

struct Notebook {
  HWND window = nullptr;
  HWND pages[kPageCount] = {};
  int shown = -1;
  te::TextOptions made;  // the values when the general page was made
};
Notebook g_notebook;

template <typename Fn>
Fn service(const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), name)));
}

std::string key(const TextLibrary& library, int id) {
  char k[64] = "";
  LoadStringA(library.instance, UINT(id), k, sizeof k);
  return k;
}

int page_of_tab(int id) {
  for (int i = 0; i < kPageCount; ++i)
    if (kTabs[i] == id) return i;
  return -1;
}

void show_page(Notebook& n, int index) {
  if (index < 0 || index >= kPageCount || !n.pages[index]) return;
  if (n.shown >= 0 && n.pages[n.shown] && n.shown != index) ShowWindow(n.pages[n.shown], SW_HIDE);
  n.shown = index;
  ShowWindow(n.pages[index], SW_SHOW);
  if (n.window) {
    InvalidateRect(n.window, nullptr, TRUE);
    for (int tab : kTabs)
      if (HWND t = GetDlgItem(n.window, tab)) InvalidateRect(t, nullptr, TRUE);
  }
}

INT_PTR CALLBACK SETUPTEXTDLGPROC(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_DRAWITEM) {
      const auto& di = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      plat::draw_notebook_tab(di, g_notebook.shown >= 0 && int(di.CtlID) == kTabs[g_notebook.shown]);
      return TRUE;
    }
    if (msg == WM_PAINT) {
      plat::paint_notebook_frame(
          w, kNotebookFrame, g_notebook.shown >= 0 ? GetDlgItem(w, kTabs[g_notebook.shown]) : nullptr);
      return TRUE;
    }
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
      int page = page_of_tab(LOWORD(wParam));
      if (page >= 0 && g_notebook.pages[page]) {
        show_page(g_notebook, page);
        return TRUE;
      }
    }
  } catch (...) {
  }
  return FALSE;
}

void spin(HWND page, int updown, int edit, int value, Limits limits) {
  UP_DOWN_CTRL_SET(GetDlgItem(page, updown), GetDlgItem(page, edit), int16_t(value), int16_t(limits.min),
                   int16_t(limits.max));
  SendDlgItemMessageA(page, edit, EM_LIMITTEXT, 5, 0);
}

void fill_general(TextLibrary& library, Notebook& n, HWND page) {
  n.made = library.app.options;
  // The width is read again: a stored value outside its range shows 110.
  int width = kDefaultTextWidth;
  if (auto get = service<IniAppGetIntFn>("INIAPP_GET_INT"))
    width = get(library.index, key(library, TEXT_KEY_WIDTH).c_str(), int16_t(kDefaultTextWidth));
  if (width < kWidthLimits.min || width > kWidthLimits.max) width = kDefaultTextWidth;
  CheckDlgButton(page, kColouring, n.made.syntaxColouring ? BST_CHECKED : BST_UNCHECKED);
  CheckRadioButton(page, kBlanks, kTokens, n.made.searchToken ? kTokens : kBlanks);
  spin(page, kWidthSpin, kWidthEdit, width, kWidthLimits);
}

// Each font list holds the class's setting up to its third comma (face, style, size), selected;
// the style code is in the hidden edit.
void fill_print(TextLibrary& library, HWND page) {
  te::PrintSettings s = ReadPrintSettings(library, te::PrinterLimits{}, false);
  spin(page, kPrintWidthSpin, kPrintWidthEdit, s.width, kPrintWidthLimits);
  spin(page, kPrintHeightSpin, kPrintHeightEdit, s.height, kPrintHeightLimits);
  for (int i = 0; i < te::kPrintFonts; ++i) {
    const FontField& f = kFontFields[i];
    const std::string setting = s.fonts[f.key - TEXT_KEY_PRINT_FONT_TEXT];
    size_t cut = setting.find(',');
    for (int k = 0; k < 2 && cut != std::string::npos; ++k) cut = setting.find(',', cut + 1);
    HWND box = GetDlgItem(page, f.list);
    SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(setting.substr(0, cut).c_str()));
    SendMessageA(box, CB_SETCURSEL, 0, 0);
    SetDlgItemInt(page, f.style, UINT(te::ParsePrintFont(setting).code), FALSE);
  }
}

constexpr int kChooseFontFirst = 3000;  // commands 3000 to 3004: choose the font of a field

void percent_out_of_range(int value, int min, int max) {
  char format[256] = "", message[400] = "";
  LoadStringA(Library().language, TEXT_STR_OUT_OF_RANGE, format, sizeof format);
  std::snprintf(message, sizeof message, format, value, min, max);
  if (auto show = service<MessageFn>("MESSAGE")) show(message);
}

void font_help(HWND dialog, int context) {
  if (auto help = service<VelmarinHelpFn>("VELMARINHELP")) help(dialog, context);
}

// The print font dialog for one field: it starts from the field's entry and style code; OK
// puts face, style and percent into the list and the style code into the hidden edit.
void choose_print_font(HWND page, int field) {
  const FontField& f = kFontFields[field];
  HWND box = GetDlgItem(page, f.list);
  char shown[256] = "";
  GetWindowTextA(box, shown, sizeof shown);
  BOOL ok = FALSE;
  const int code = int(GetDlgItemInt(page, f.style, &ok, FALSE));
  pf::FontChoice choice = pf::StartOf(shown, ok ? code : 0);
  pf::FontDialogSetup setup;
  setup.language = Library().language;
  setup.owner = GetAncestor(page, GA_ROOT);
  setup.percentEdit = kFontPercentEdit;
  setup.percentSpin = kFontPercentSpin;
  setup.helpContext = LEX_HELP_PRINT_FONT;
  setup.outOfRange = percent_out_of_range;
  setup.help = font_help;
  if (!pf::ChoosePrintFont(setup, choice)) return;
  const std::string entry = pf::EntryOf(choice);
  SendMessageA(box, CB_RESETCONTENT, 0, 0);
  SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  SendMessageA(box, CB_SETCURSEL, 0, 0);
  SetDlgItemInt(page, f.style, UINT(choice.code), FALSE);
}

// Only the print page answers: opening a font field's list opens the font dialog instead.
INT_PTR CALLBACK REGISTERTEXTDLGPROC(HWND page, UINT msg, WPARAM wParam, LPARAM) {
  try {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg != WM_COMMAND) return FALSE;
    const int id = LOWORD(wParam);
    for (int i = 0; i < te::kPrintFonts; ++i)
      if (id == kFontFields[i].list && HIWORD(wParam) == CBN_DROPDOWN) {
        PostMessageA(page, WM_COMMAND, kChooseFontFirst + i, 0);
        return TRUE;
      }
    if (id >= kChooseFontFirst && id < kChooseFontFirst + te::kPrintFonts) {
      const int field = id - kChooseFontFirst;
      SendDlgItemMessageA(page, kFontFields[field].list, CB_SHOWDROPDOWN, FALSE, 0);
      choose_print_font(page, field);
      return TRUE;
    }
  } catch (...) {
  }
  return FALSE;
}

// Creates the notebook in the area with the pages asked for (-1: both) and shows the first.
void create(TextLibrary& library, HWND dialog, const RECT* area, int only) {
  Notebook& n = g_notebook;
  n = Notebook{};
  if (!library.language || !area) return;
  n.window = CreateDialogParamA(library.language, MAKEINTRESOURCEA(LEX_DIALOG_NOTEBOOK), dialog, SETUPTEXTDLGPROC, 0);
  if (!n.window) return;
  plat::centre_window_in(n.window, *area);
  RECT pageArea = plat::notebook_page_area(n.window, kNotebookFrame);
  const int dialogs[kPageCount] = {LEX_DIALOG_GENERAL_PAGE, 0, 0, LEX_DIALOG_PRINT_PAGE};
  for (int i = 0; i < kPageCount; ++i) {
    HWND tab = GetDlgItem(n.window, kTabs[i]);
    if (!dialogs[i] || (only >= 0 && i != only)) {
      if (tab) ShowWindow(tab, SW_HIDE);
      continue;
    }
    HWND page = CreateDialogParamA(library.language, MAKEINTRESOURCEA(dialogs[i]), n.window, REGISTERTEXTDLGPROC, 0);
    if (!page) continue;
    n.pages[i] = page;
    if (i == kPageGeneral) fill_general(library, n, page);
    else fill_print(library, page);
    plat::centre_window_in(page, pageArea);
  }
  if (only >= 0) {
    // The one tab stands first.
    HWND tab = GetDlgItem(n.window, kTabs[only]), first = GetDlgItem(n.window, kTabs[kPageGeneral]);
    if (tab && first && tab != first) {
      RECT r;
      GetWindowRect(first, &r);
      MapWindowPoints(nullptr, n.window, reinterpret_cast<POINT*>(&r), 2);
      SetWindowPos(tab, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
  }
  show_page(n, only >= 0 ? only : kPageGeneral);
  ShowWindow(n.window, SW_SHOW);
}

// One number field: true with its value when it lies within the limits; otherwise the page is
// shown, message 112 with the value and the limits, and the field focused and selected.
bool number(TextLibrary& library, Notebook& n, int index, int updown, int edit, Limits limits, int& value) {
  HWND page = n.pages[index];
  int16_t out = 0;
  value = UP_DOWN_CTRL_GET(GetDlgItem(page, updown), &out);
  char text[16] = "";
  GetDlgItemTextA(page, edit, text, sizeof text);
  if (!out && text[0] && value >= limits.min && value <= limits.max) return true;
  show_page(n, index);
  HWND e = GetDlgItem(page, edit);
  SetFocus(e);
  SendMessageA(e, EM_SETSEL, 0, 32767);
  char format[256] = "", message[400] = "";
  LoadStringA(library.language, TEXT_STR_OUT_OF_RANGE, format, sizeof format);
  std::snprintf(message, sizeof message, format, value, limits.min, limits.max);
  if (auto show = service<MessageFn>("MESSAGE")) show(message);
  return false;
}

// The numbers of the pages that exist.
struct PageNumbers {
  int printWidth = 0, printHeight = 0, width = 0;
};

// Both pages are checked before either is stored, the print page first: false (after the
// message, with the page of the field shown) when a number is out of its range.
bool check(TextLibrary& library, PageNumbers& v) {
  Notebook& n = g_notebook;
  if (n.pages[kPagePrint] &&
      (!number(library, n, kPagePrint, kPrintWidthSpin, kPrintWidthEdit, kPrintWidthLimits, v.printWidth) ||
       !number(library, n, kPagePrint, kPrintHeightSpin, kPrintHeightEdit, kPrintHeightLimits, v.printHeight)))
    return false;
  return !n.pages[kPageGeneral] || number(library, n, kPageGeneral, kWidthSpin, kWidthEdit, kWidthLimits, v.width);
}

bool store(TextLibrary& library) {
  Notebook& n = g_notebook;
  PageNumbers v;
  if (!check(library, v)) return false;
  const int printWidth = v.printWidth, printHeight = v.printHeight, width = v.width;
  auto writeInt = service<IniAppWriteIntFn>("INIAPP_WRITE_INT");
  if (HWND page = n.pages[kPagePrint]) {
    if (writeInt) {
      writeInt(library.index, key(library, TEXT_KEY_PRINT_WIDTH).c_str(), int16_t(printWidth));
      writeInt(library.index, key(library, TEXT_KEY_PRINT_HEIGHT).c_str(), int16_t(printHeight));
    }
    if (auto write = service<IniAppWriteStringFn>("INIAPP_WRITE_STRING"))
      for (int i = 0; i < te::kPrintFonts; ++i) {
        const FontField& f = kFontFields[i];
        char shown[256] = "", code[8] = "";
        GetDlgItemTextA(page, f.list, shown, sizeof shown);
        GetDlgItemTextA(page, f.style, code, sizeof code);
        write(library.index, key(library, f.key).c_str(), (std::string(shown) + "," + (code[0] ? code : "0")).c_str());
      }
  }
  if (HWND page = n.pages[kPageGeneral]) {
    te::TextOptions o = library.app.options;
    o.syntaxColouring = IsDlgButtonChecked(page, kColouring) == BST_CHECKED;
    o.searchToken = IsDlgButtonChecked(page, kTokens) == BST_CHECKED;
    o.width = width;
    if (auto write = service<IniAppWriteBoolFn>("INIAPP_WRITE_BOOL")) {
      write(library.index, key(library, TEXT_KEY_SYNTAX_COLOURING).c_str(), o.syntaxColouring ? 1 : 0);
      write(library.index, key(library, TEXT_KEY_SEARCH_TOKEN).c_str(), o.searchToken ? 1 : 0);
    }
    if (writeInt) writeInt(library.index, key(library, TEXT_KEY_WIDTH).c_str(), int16_t(width));
    bool relayout = o.syntaxColouring != n.made.syntaxColouring || o.width != n.made.width;
    te::SetOptions(library.app, o);
    if (relayout)
      PostMessageA(library.frame, WBM_OPTIONS_CHANGED, library.index, reinterpret_cast<LPARAM>(&SETOPTION));
  }
  n = Notebook{};
  return true;
}

}  // namespace

intptr_t SettingsPages(TextLibrary& library, HWND dialog, uintptr_t step, intptr_t lParam) {
  switch (step) {
    case wb::OPTIONS_CREATE_ALL:
      create(library, dialog, reinterpret_cast<const RECT*>(lParam), -1);
      return 1;
    case wb::OPTIONS_CREATE_PAGE_0:
      create(library, dialog, reinterpret_cast<const RECT*>(lParam), kPageGeneral);
      return 1;
    case wb::OPTIONS_CREATE_PAGE_0 + kPagePrint:
      create(library, dialog, reinterpret_cast<const RECT*>(lParam), kPagePrint);
      return 1;
    case wb::OPTIONS_SHOW:
      if (g_notebook.window) ShowWindow(g_notebook.window, lParam ? SW_SHOW : SW_HIDE);
      return 1;
    case wb::OPTIONS_CHECK: {
      PageNumbers values;
      return check(library, values) ? 1 : 0;
    }
    case wb::OPTIONS_STORE:
      return store(library) ? 1 : 0;
    case wb::OPTIONS_DISCARD:
      // The windows go with the options dialog.
      g_notebook = Notebook{};
      return 1;
    default:
      return 1;
  }
}

}  // namespace tw

extern "C" void SETOPTION(void) {
  try {
    tw::TextLibrary& library = tw::Library();
    te::ApplyOptions(library.app);
    // The rows are new from the first visible one: the whole page is drawn again.
    if (tw::DocumentWindow* w = tw::WindowOf(library.app.active)) {
      InvalidateRect(w->page, nullptr, FALSE);
      UpdateWindow(w->page);
    }
  } catch (...) {
  }
}
