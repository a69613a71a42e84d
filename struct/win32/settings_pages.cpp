// The editor's pages in the workbench's options dialog (message 1057): the notebook (dialog
// 110 of figide.dll) with its four owner-drawn tabs, and the pages general (108), language
// options (112), source layout (111) and printing (114), each centred in the notebook's page
// area. OK checks the pages in the order 0 to 3 (also alone, before the workbench lets anyone
// store): a number out of its range shows the editor's message 115 with the field's limits,
// puts the focus on the field and stores nothing of any page; otherwise each page stores its
// values, and a changed general page asks the workbench (message 1033 with SETOPTION) to lay
// out every open structogram anew. Opening a print font field's list chooses its font in the
// print font dialog, with its size in percent.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "iface/appinterface.h"
#include "iface/struct_ids.h"
#include "iface/services.h"
#include "iface/workbench_ids.h"
#include "platform/win32/notebook.h"
#include "printfont/win32/font_dialog.h"
#include "spinctl/win32/spinctl.h"
#include "struct/editor/settings_pages.h"
#include "struct/win32/host.h"

namespace sg {

namespace {

constexpr int kPageCount = 4;
constexpr int kPageDialogs[kPageCount] = {FIG_DIALOG_GENERAL, FIG_DIALOG_LANGUAGE, FIG_DIALOG_LAYOUT,
                                          FIG_DIALOG_PRINT_PAGE};
constexpr int kStyleEdits[kPrintFontCount] = {FIG_PRINT_STYLE_TEXT, FIG_PRINT_STYLE_KEYWORD,
                                              FIG_PRINT_STYLE_DEFINED, FIG_PRINT_STYLE_STRING,
                                              FIG_PRINT_STYLE_COMMENT};

struct Notebook {
  EditorLibrary* library = nullptr;
  HWND window = nullptr;
  HWND pages[kPageCount] = {};
  int shown = -1;
};
Notebook g_notebook;

void check(HWND page, int id, bool on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }
bool checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }
void spin(HWND page, int updown, int edit, int value, FieldLimits limits) {
  UP_DOWN_CTRL_SET(GetDlgItem(page, updown), GetDlgItem(page, edit), int16_t(value), int16_t(limits.min),
                   int16_t(limits.max));
  SendDlgItemMessageA(page, edit, EM_LIMITTEXT, 5, 0);
}

void fill_page(int index, HWND page, const EditorApp& app) {
  switch (index) {
    case 0: {
      GeneralPage g = ReadGeneralPage(app);
      check(page, FIG_GEN_LINE_NUMBERS, g.lineNumbers);
      check(page, FIG_GEN_COLOURING, g.syntaxColouring);
      check(page, g.searchToken ? FIG_GEN_TOKENS : FIG_GEN_BLANKS, true);
      spin(page, FIG_GEN_WIDTH_SPIN, FIG_GEN_WIDTH, g.width, kWidthLimits);
      break;
    }
    case 1: {
      LanguagePage l = ReadLanguagePage(app);
      check(page, FIG_LANG_CONSIDER_SYNTAX, l.considerSyntax);
      check(page, FIG_LANG_CONTRACT_FUNCTION, l.contractFunction);
      check(page, FIG_LANG_CONTRACT_CASE, l.contractCase);
      check(page, FIG_LANG_SINGLE_STATEMENT, l.singleStatement);
      check(page, FIG_LANG_COND_COMPILE, l.condCompile);
      check(page, FIG_LANG_EMPTY_LINE_SPLIT, l.emptyLineSplit);
      break;
    }
    case 2: {
      LayoutPage n = ReadLayoutPage(app);
      spin(page, FIG_LAYOUT_LINE_SPIN, FIG_LAYOUT_LINE, n.lineLength, kLineLengthLimits);
      spin(page, FIG_LAYOUT_INDENT_SPIN, FIG_LAYOUT_INDENT, n.columnIndent, kColumnIndentLimits);
      spin(page, FIG_LAYOUT_COMMENT_SPIN, FIG_LAYOUT_COMMENT, n.commentPosition, kCommentPositionLimits);
      break;
    }
    case 3: {
      PrintSettingsPage p = ReadPrintPage(app);
      spin(page, FIG_PRINT_WIDTH_SPIN, FIG_PRINT_WIDTH, p.width, kPrintWidthLimits);
      spin(page, FIG_PRINT_HEIGHT_SPIN, FIG_PRINT_HEIGHT, p.height, kPrintHeightSpin);
      spin(page, FIG_PRINT_DISTANCE_SPIN, FIG_PRINT_DISTANCE, p.distance, kPrintDistanceLimits);
      spin(page, FIG_PRINT_LINE_WIDTH_SPIN, FIG_PRINT_LINE_WIDTH, p.lineWidth, kPrintLineWidthLimits);
      check(page, FIG_PRINT_SINGLE_PAGE, p.singlePage);
      check(page, FIG_PRINT_LINE_NUMBER, p.lineNumber);
      for (int i = 0; i < kPrintFontCount; ++i) {
        HWND box = GetDlgItem(page, FIG_PRINT_FONT_FIRST + i);
        SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p.fonts[size_t(i)].shown.c_str()));
        SendMessageA(box, CB_SETCURSEL, 0, 0);
        char code[4];
        std::snprintf(code, sizeof code, "%d", p.fonts[size_t(i)].style);
        SetDlgItemTextA(page, kStyleEdits[i], code);
      }
      break;
    }
  }
}

constexpr int kChooseFontFirst = 3000;  // commands 3000 to 3004: choose the font of a field

void percent_out_of_range(int value, int min, int max) {
  const EditorLibrary* lib = g_notebook.library;
  if (!lib) return;
  char format[256] = "", message[400] = "";
  CopyText(*lib, FIG_TEXT_OUT_OF_RANGE, format, sizeof format);
  std::snprintf(message, sizeof message, format, value, min, max);
  if (lib->app.host.message) lib->app.host.message(lib->app.host.context, message);
}

void font_help(HWND dialog, int context) {
  if (auto help = reinterpret_cast<VelmarinHelpFn>(
          reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), "VELMARINHELP"))))
    help(dialog, context);
}

// The print font dialog for one field: it starts from the field's entry and style code; OK
// puts face, style and percent into the list and the style code into the hidden edit.
void choose_print_font(HWND page, int field) {
  if (!g_notebook.library) return;
  HWND box = GetDlgItem(page, FIG_PRINT_FONT_FIRST + field);
  char shown[256] = "", code[8] = "";
  GetWindowTextA(box, shown, sizeof shown);
  GetDlgItemTextA(page, kStyleEdits[field], code, sizeof code);
  pf::FontChoice choice = pf::StartOf(shown, code[0] >= '0' && code[0] <= '3' ? code[0] - '0' : 0);
  pf::FontDialogSetup setup;
  setup.language = static_cast<HINSTANCE>(g_notebook.library->language);
  setup.owner = GetAncestor(page, GA_ROOT);
  setup.percentEdit = FIG_FONT_PERCENT;
  setup.percentSpin = FIG_FONT_PERCENT_SPIN;
  setup.helpContext = FIG_HELP_PRINT_FONT;
  setup.outOfRange = percent_out_of_range;
  setup.help = font_help;
  if (!pf::ChoosePrintFont(setup, choice)) return;
  const std::string entry = pf::EntryOf(choice);
  SendMessageA(box, CB_RESETCONTENT, 0, 0);
  SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  SendMessageA(box, CB_SETCURSEL, 0, 0);
  char digit[4];
  std::snprintf(digit, sizeof digit, "%d", choice.code);
  SetDlgItemTextA(page, kStyleEdits[field], digit);
}

INT_PTR CALLBACK REGISTERSTRUCTDLGPROC(HWND page, UINT msg, WPARAM wParam, LPARAM) {
  try {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg != WM_COMMAND) return FALSE;
    int id = LOWORD(wParam);
    // Opening a font field's list chooses its font instead.
    if (id >= FIG_PRINT_FONT_FIRST && id < FIG_PRINT_FONT_FIRST + kPrintFontCount && HIWORD(wParam) == CBN_DROPDOWN) {
      PostMessageA(page, WM_COMMAND, kChooseFontFirst + id - FIG_PRINT_FONT_FIRST, 0);
      return TRUE;
    }
    if (id >= kChooseFontFirst && id < kChooseFontFirst + kPrintFontCount) {
      SendDlgItemMessageA(page, FIG_PRINT_FONT_FIRST + id - kChooseFontFirst, CB_SHOWDROPDOWN, FALSE, 0);
      choose_print_font(page, id - kChooseFontFirst);
      return TRUE;
    }
  } catch (...) {
  }
  return FALSE;
}

void show_page(Notebook& n, int index) {
  if (index < 0 || index >= kPageCount || !n.pages[index]) return;
  if (n.shown >= 0 && n.pages[n.shown]) ShowWindow(n.pages[n.shown], SW_HIDE);
  n.shown = index;
  ShowWindow(n.pages[index], SW_SHOW);
  if (n.window) InvalidateRect(n.window, nullptr, TRUE);
}

INT_PTR CALLBACK SETUPSTRUCTDLGPROC(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (msg) {
      case WM_INITDIALOG:
        return TRUE;
      case WM_DRAWITEM: {
        const auto& di = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        plat::draw_notebook_tab(di, int(di.CtlID) - FIG_TAB_FIRST == g_notebook.shown);
        return TRUE;
      }
      case WM_PAINT:
        plat::paint_notebook_frame(
            w, FIG_NOTEBOOK_FRAME,
            g_notebook.shown >= 0 ? GetDlgItem(w, FIG_TAB_FIRST + g_notebook.shown) : nullptr);
        return TRUE;
      case WM_COMMAND: {
        int id = LOWORD(wParam);
        if (id >= FIG_TAB_FIRST && id < FIG_TAB_FIRST + kPageCount && HIWORD(wParam) == BN_CLICKED) {
          show_page(g_notebook, id - FIG_TAB_FIRST);
          for (int i = 0; i < kPageCount; ++i) InvalidateRect(GetDlgItem(w, FIG_TAB_FIRST + i), nullptr, TRUE);
          return TRUE;
        }
        break;
      }
    }
  } catch (...) {
  }
  return FALSE;
}

// Creates the notebook in the area and the pages asked for (all, or one); shows the first.
void create(Notebook& n, HWND dialog, const RECT* area, int only) {
  EditorLibrary& lib = *n.library;
  n = Notebook{&lib};
  if (!lib.language || !area) return;
  n.window = CreateDialogParamA(static_cast<HMODULE>(lib.language), MAKEINTRESOURCEA(FIG_DIALOG_NOTEBOOK),
                                dialog, SETUPSTRUCTDLGPROC, 0);
  if (!n.window) return;
  plat::centre_window_in(n.window, *area);
  RECT pageArea = plat::notebook_page_area(n.window, FIG_NOTEBOOK_FRAME);
  for (int i = 0; i < kPageCount; ++i) {
    HWND tab = GetDlgItem(n.window, FIG_TAB_FIRST + i);
    if (only >= 0 && i != only) {
      if (tab) ShowWindow(tab, SW_HIDE);
      continue;
    }
    n.pages[i] = CreateDialogParamA(static_cast<HMODULE>(lib.language), MAKEINTRESOURCEA(kPageDialogs[i]),
                                    n.window, REGISTERSTRUCTDLGPROC, 0);
    if (!n.pages[i]) continue;
    fill_page(i, n.pages[i], lib.app);
    plat::centre_window_in(n.pages[i], pageArea);
  }
  if (only >= 0) {
    // The one tab stands first.
    HWND tab = GetDlgItem(n.window, FIG_TAB_FIRST + only), first = GetDlgItem(n.window, FIG_TAB_FIRST);
    if (tab && first && tab != first) {
      RECT r;
      GetWindowRect(first, &r);
      MapWindowPoints(nullptr, n.window, reinterpret_cast<POINT*>(&r), 2);
      SetWindowPos(tab, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
  }
  show_page(n, only >= 0 ? only : 0);
  ShowWindow(n.window, SW_SHOW);
}

// One number field of a page: true with its value when it lies within the limits; otherwise
// the message with the value and the limits, and the field focused and selected.
bool number(const EditorLibrary& lib, HWND page, int updown, int edit, FieldLimits limits, int& value) {
  // The field's own limits decide, not the control's: the print height's control runs from 40,
  // the check accepts 10.
  int16_t controlLimits = 0;
  value = UP_DOWN_CTRL_GET(GetDlgItem(page, updown), &controlLimits);
  char text[16] = "";
  GetDlgItemTextA(page, edit, text, sizeof text);
  if (text[0] && limits.holds(value)) return true;
  HWND e = GetDlgItem(page, edit);
  SetFocus(e);
  SendMessageA(e, EM_SETSEL, 0, 32767);
  char format[256] = "", message[400] = "";
  CopyText(lib, FIG_TEXT_OUT_OF_RANGE, format, sizeof format);
  std::snprintf(message, sizeof message, format, value, limits.min, limits.max);
  if (lib.app.host.message) lib.app.host.message(lib.app.host.context, message);
  return false;
}

// Shows the page with the value at fault.
bool refuse(Notebook& n, int page) {
  show_page(n, page);
  if (n.window)
    for (int i = 0; i < kPageCount; ++i) InvalidateRect(GetDlgItem(n.window, FIG_TAB_FIRST + i), nullptr, TRUE);
  return false;
}

// The values of the pages that exist, read from their fields.
struct PageValues {
  GeneralPage general;
  LanguagePage language;
  LayoutPage layout;
  PrintSettingsPage print;
};

// Every page is checked, in the order 0 to 3, before anything is stored: false (after the
// message, with the page of the field shown) when a number is out of its range.
bool check(Notebook& n, PageValues& v) {
  EditorLibrary& lib = *n.library;
  if (HWND page = n.pages[0]) {
    if (!number(lib, page, FIG_GEN_WIDTH_SPIN, FIG_GEN_WIDTH, kWidthLimits, v.general.width)) return refuse(n, 0);
    v.general.lineNumbers = checked(page, FIG_GEN_LINE_NUMBERS);
    v.general.syntaxColouring = checked(page, FIG_GEN_COLOURING);
    v.general.searchToken = checked(page, FIG_GEN_TOKENS);
  }
  if (HWND page = n.pages[1]) {
    LanguagePage& o = v.language;
    o.considerSyntax = checked(page, FIG_LANG_CONSIDER_SYNTAX);
    o.contractFunction = checked(page, FIG_LANG_CONTRACT_FUNCTION);
    o.contractCase = checked(page, FIG_LANG_CONTRACT_CASE);
    o.singleStatement = checked(page, FIG_LANG_SINGLE_STATEMENT);
    o.condCompile = checked(page, FIG_LANG_COND_COMPILE);
    o.emptyLineSplit = checked(page, FIG_LANG_EMPTY_LINE_SPLIT);
  }
  if (HWND page = n.pages[2]) {
    LayoutPage& l = v.layout;
    if (!number(lib, page, FIG_LAYOUT_LINE_SPIN, FIG_LAYOUT_LINE, kLineLengthLimits, l.lineLength) ||
        !number(lib, page, FIG_LAYOUT_INDENT_SPIN, FIG_LAYOUT_INDENT, kColumnIndentLimits, l.columnIndent) ||
        !number(lib, page, FIG_LAYOUT_COMMENT_SPIN, FIG_LAYOUT_COMMENT, kCommentPositionLimits, l.commentPosition))
      return refuse(n, 2);
  }
  if (HWND page = n.pages[3]) {
    PrintSettingsPage& p = v.print;
    if (!number(lib, page, FIG_PRINT_WIDTH_SPIN, FIG_PRINT_WIDTH, kPrintWidthLimits, p.width) ||
        !number(lib, page, FIG_PRINT_HEIGHT_SPIN, FIG_PRINT_HEIGHT, kPrintHeightLimits, p.height) ||
        !number(lib, page, FIG_PRINT_DISTANCE_SPIN, FIG_PRINT_DISTANCE, kPrintDistanceLimits, p.distance) ||
        !number(lib, page, FIG_PRINT_LINE_WIDTH_SPIN, FIG_PRINT_LINE_WIDTH, kPrintLineWidthLimits, p.lineWidth))
      return refuse(n, 3);
    p.singlePage = checked(page, FIG_PRINT_SINGLE_PAGE);
    p.lineNumber = checked(page, FIG_PRINT_LINE_NUMBER);
    for (int i = 0; i < kPrintFontCount; ++i) {
      char shown[256] = "", code[8] = "";
      GetDlgItemTextA(page, FIG_PRINT_FONT_FIRST + i, shown, sizeof shown);
      GetDlgItemTextA(page, kStyleEdits[i], code, sizeof code);
      p.fonts[size_t(i)] = ParsePrintFont((std::string(shown) + "," + code).c_str());
    }
  }
  return true;
}

bool store(Notebook& n) {
  EditorLibrary& lib = *n.library;
  EditorApp& app = lib.app;
  PageValues v;
  if (!check(n, v)) return false;
  if (n.pages[0] && StoreGeneralPage(app, v.general))
    PostMessageA(lib.frame, WBM_OPTIONS_CHANGED, lib.index, reinterpret_cast<LPARAM>(&SETOPTION));
  if (n.pages[1]) StoreLanguagePage(app, v.language);
  if (n.pages[2]) StoreLayoutPage(app, v.layout);
  if (n.pages[3]) StorePrintPage(app, v.print);
  n = Notebook{&lib};
  return true;
}

}  // namespace

intptr_t SettingsPages(EditorLibrary& library, HWND dialog, uintptr_t step, intptr_t lParam) {
  Notebook& n = g_notebook;
  n.library = &library;
  switch (step) {
    case wb::OPTIONS_CREATE_ALL:
      create(n, dialog, reinterpret_cast<const RECT*>(lParam), -1);
      return 1;
    case wb::OPTIONS_CREATE_PAGE_0:
    case wb::OPTIONS_CREATE_PAGE_0 + 1:
    case wb::OPTIONS_CREATE_PAGE_0 + 2:
    case wb::OPTIONS_CREATE_PAGE_0 + 3:
      create(n, dialog, reinterpret_cast<const RECT*>(lParam), int(step - wb::OPTIONS_CREATE_PAGE_0));
      return 1;
    case wb::OPTIONS_SHOW:
      if (n.window) ShowWindow(n.window, lParam ? SW_SHOW : SW_HIDE);
      return 1;
    case wb::OPTIONS_CHECK: {
      PageValues values;
      return n.window ? (check(n, values) ? 1 : 0) : 1;
    }
    case wb::OPTIONS_STORE:
      return n.window ? (store(n) ? 1 : 0) : 1;
    case wb::OPTIONS_DISCARD:
      // The windows go with the options dialog.
      n = Notebook{&library};
      return 1;
    default:
      return 1;
  }
}

}  // namespace sg
