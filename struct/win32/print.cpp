// The structogram editor's print dialog, print run and sheet drawing.
#include "struct/win32/print.h"

#include <commdlg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "iface/page_requests.h"
#include "iface/services.h"
#include "platform/ui.h"
#include "iface/struct_ids.h"
#include "struct/editor/editor.h"
#include "struct/editor/overview.h"
#include "struct/editor/settings.h"
#include "struct/editor/settings_pages.h"

namespace sg {
namespace {

constexpr int kHelpPrint = 5104;
// The limits of the two page fields and of their up-down controls; the upper one is no page count,
// PrintDocument cuts the range to the pages there are.
constexpr int kLowestPage = 1, kHighestPage = 999;

// Some of these texts serve as printf formats (printer line, range message, print status), so
// their placeholders must match the arguments passed there in number, order and type.
std::string textOf(const EditorLibrary& library, int number) {
  char text[512];
  CopyText(library, number, text, sizeof text);
  return text;
}

// Clears the held-key flags before the host is called; without a host callback the text is
// dropped.
void message(EditorLibrary& library, const std::string& text) {
  const EditorHost& h = library.app.host;
  library.app.shift = library.app.control = false;
  if (h.message) h.message(h.context, text.c_str());
}

// The printer's smallest margins in millimetres: its unprintable edge, at least what the
// workbench's settings say.
void smallestMargins(HDC dc, const wb::PrintInfo& info, int* left, int* top) {
  // Rounds up, so the margin never falls inside the unprintable edge: 100 dots at 600 per inch are
  // 4.23 mm and give 5. A resolution of 0 gives 0 instead of a division by zero.
  auto mm = [&](int offset, int perInch) {
    return perInch > 0 ? int(std::ceil(offset * 25.4 / perInch)) : 0;
  };
  *left = std::max<int>(info.leftMargin, mm(GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, LOGPIXELSX)));
  *top = std::max<int>(info.topMargin, mm(GetDeviceCaps(dc, PHYSICALOFFSETY), GetDeviceCaps(dc, LOGPIXELSY)));
}

// The printer's unprintable edges at the right and the bottom in millimetres: the margins
// there are at least as wide, so that nothing is cut off.
void keepPrintable(HDC dc, PrintSettings& s) {
  auto mm = [&](int pixels, int perInch) {
    return perInch > 0 && pixels > 0 ? int(std::ceil(pixels * 25.4 / perInch)) : 0;
  };
  // The device reports only its left and top offsets, so the far edge is what remains of the
  // paper: 4960 dots wide, less offset 100 and 4760 printable, leaves 100.
  const int right = GetDeviceCaps(dc, PHYSICALWIDTH) - GetDeviceCaps(dc, PHYSICALOFFSETX) -
                    GetDeviceCaps(dc, HORZRES);
  const int bottom = GetDeviceCaps(dc, PHYSICALHEIGHT) - GetDeviceCaps(dc, PHYSICALOFFSETY) -
                     GetDeviceCaps(dc, VERTRES);
  // Only ever widens the margin; a larger one from the settings stays.
  s.rightMargin = std::max(s.rightMargin, mm(right, GetDeviceCaps(dc, LOGPIXELSX)));
  s.bottomMargin = std::max(s.bottomMargin, mm(bottom, GetDeviceCaps(dc, LOGPIXELSY)));
}

DeviceMetrics metricsOf(HDC dc) {
  return {GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES), GetDeviceCaps(dc, HORZSIZE),
          GetDeviceCaps(dc, VERTSIZE)};
}

}  // namespace

// Reads the setting by its commas: "Courier New,x,80%,2" gives that face, 80 percent and code 2,
// while the second part is skipped. Missing parts keep the defaults. The caller owns the font and
// must delete it.
HFONT printFont(const EditorHost& h, const PageGeometry& g) {
  const std::string s = ReadPrintFontSetting(h, 0);
  std::string face = "Courier New";
  int percent = 100, code = 0;
  // The second search depends on the first, because npos + 1 would wrap to 0 and search from the
  // start again.
  size_t c1 = s.find(','), c2 = c1 == std::string::npos ? c1 : s.find(',', c1 + 1);
  if (c1 != std::string::npos && c1 > 0) face = s.substr(0, c1);
  if (c2 != std::string::npos) {
    // atoi stops at the percent sign and gives 0 for text without a number, which the range check
    // below turns into 100.
    percent = std::atoi(s.c_str() + c2 + 1);
    size_t c3 = s.find(',', c2 + 1);
    if (c3 != std::string::npos) code = std::atoi(s.c_str() + c3 + 1);
  }
  // A size out of range falls back to the full cell and is not clamped: 20 becomes 100, not 33.
  if (percent < 33 || percent > 100) percent = 100;
  LOGFONTA lf{};
  // Cell sizes are in thousandths of a device unit, hence 100000 with the percentage: 50000 at 80
  // percent gives 40 + 1. The added 1 keeps the height from being 0, for which GDI would pick a
  // default size.
  lf.lfHeight = LONG(g.cellHeight * percent / 100000 + 1);
  lf.lfWidth = LONG(g.cellWidth * percent / 100000 + 1);
  // The code is a bit set: 1 is italic, 2 is bold, 3 is both.
  lf.lfWeight = (code & 2) ? 800 : 400;
  lf.lfItalic = (code & 1) ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_RASTER_PRECIS;
  lf.lfQuality = PROOF_QUALITY;
  lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face.c_str());
  return CreateFontIndirectA(&lf);
}

namespace {

// The print dialog's state.
struct PrintChoice {
  EditorLibrary* library;
  DocumentEditor* d;
  const wb::PrintInfo* info;
  // These choices are written only when OK is pressed; from and to keep the full range unless a
  // page range was selected.
  bool indexPages = true;
  bool somePages = false;
  int from = kLowestPage, to = kHighestPage;
  HDC chosen = nullptr;      // a printer chosen in the system's print dialog (ours to delete)
  std::string printerName;   // shown in the dialog and the status text
  std::string port;
  // Filling the page fields during WM_INITDIALOG also sends EN_CHANGE; until this is set, such
  // changes do not switch the dialog to a page range.
  bool initialised = false;
};

void showPrinter(HWND dialog, PrintChoice& c) {
  char line[300];
  std::snprintf(line, sizeof line, textOf(*c.library, FIG_TEXT_PRINTER_ON).c_str(),
                c.printerName.c_str(), c.port.c_str());
  SetDlgItemTextA(dialog, FIG_PRINT_PRINTER, line);
}

// Another printer through the system's print dialog; its context replaces the workbench's.
void choosePrinter(HWND dialog, PrintChoice& c) {
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = dialog;
  pd.Flags = PD_PRINTSETUP | PD_RETURNDC;
  // When the dialog is cancelled, the printer chosen before stays in force.
  if (!PrintDlgA(&pd) || !pd.hDC) return;
  // Only a context from an earlier choice is deleted; the workbench's own context is never stored
  // here.
  if (c.chosen) DeleteDC(c.chosen);
  c.chosen = pd.hDC;
  if (pd.hDevNames) {
    auto* names = static_cast<DEVNAMES*>(GlobalLock(pd.hDevNames));
    if (names) {
      // The offsets in DEVNAMES count characters from the start of the structure, which are bytes
      // in this ANSI version. The names are copied before the block is unlocked and freed.
      const char* base = reinterpret_cast<const char*>(names);
      c.printerName = base + names->wDeviceOffset;
      c.port = base + names->wOutputOffset;
      GlobalUnlock(pd.hDevNames);
    }
    // PrintDlgA allocates the names and the device mode, and the caller has to free both.
    GlobalFree(pd.hDevNames);
  }
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  showPrinter(dialog, c);
}

// Leaves *value alone on failure, so a refused entry does not reach the choice.
bool readPage(HWND dialog, PrintChoice& c, int id, int* value) {
  BOOL ok = FALSE;
  // Read as signed, so that -5 is reported as -5; an empty or non-numeric field clears ok and
  // shows as 0.
  int v = int(GetDlgItemInt(dialog, id, &ok, TRUE));
  if (!ok || v < kLowestPage || v > kHighestPage) {
    char text[512];
    std::snprintf(text, sizeof text, textOf(*c.library, FIG_TEXT_OUT_OF_RANGE).c_str(), v,
                  kLowestPage, kHighestPage);
    message(*c.library, text);
    // After the message the whole entry is selected, so that typing replaces it.
    HWND field = GetDlgItem(dialog, id);
    SetFocus(field);
    SendMessageA(field, EM_SETSEL, 0, -1);
    return false;
  }
  *value = v;
  return true;
}

// Ends with 0 for OK and 1 for Cancel. The refinement marks change in the document at once, not at
// OK, so PrintDocument ends the print run after Cancel too. Exceptions stop here, as they must not
// pass through the window system's calls.
INT_PTR CALLBACK PRINTSTRUCTDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the pointer; a dialog gets some messages before that one.
  auto* c = reinterpret_cast<PrintChoice*>(GetWindowLongPtrA(dialog, DWLP_USER));
  try {
    switch (msg) {
      case WM_INITDIALOG: {
        c = reinterpret_cast<PrintChoice*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        // Brings the document's marks in line with the button checked next.
        MarkAllRefinements(*c->d, true);
        CheckRadioButton(dialog, FIG_PRINT_ALL, FIG_PRINT_NONE, FIG_PRINT_ALL);
        CheckRadioButton(dialog, FIG_PRINT_ALL_PAGES, FIG_PRINT_SOME_PAGES, FIG_PRINT_ALL_PAGES);
        CheckDlgButton(dialog, FIG_PRINT_INDEX, BST_CHECKED);
        SetDlgItemInt(dialog, FIG_PRINT_FROM, kLowestPage, FALSE);
        SetDlgItemInt(dialog, FIG_PRINT_TO, kHighestPage, FALSE);
        // Comes after the fields are filled, since they must hold their values even when no
        // up-down control can be made.
        AttachUpDown(dialog, FIG_PRINT_FROM, FIG_PRINT_FROM_SPIN, kLowestPage, kLowestPage, kHighestPage);
        AttachUpDown(dialog, FIG_PRINT_TO, FIG_PRINT_TO_SPIN, kHighestPage, kLowestPage, kHighestPage);
        showPrinter(dialog, *c);
        c->initialised = true;
        return TRUE;
      }
      case WM_COMMAND: {
        if (!c) return FALSE;
        const int id = LOWORD(wParam);
        switch (id) {
          case FIG_PRINT_ALL:
            MarkAllRefinements(*c->d, true);
            return TRUE;
          case FIG_PRINT_SHOWN:
            MarkShownRefinement(*c->d);
            return TRUE;
          case FIG_PRINT_NONE:
            MarkAllRefinements(*c->d, false);
            return TRUE;
          case FIG_PRINT_CHOOSE:
            // The marks are not reset here, unlike in the three cases above; the button only moves
            // the selection to the chosen refinements.
            CheckRadioButton(dialog, FIG_PRINT_ALL, FIG_PRINT_NONE, FIG_PRINT_CHOSEN);
            // Over the dialog, not instead of it: hidden, it would take the activation from
            // the document, which then is no longer the current one and has no overview.
            ShowOverview(*c->library, true, dialog);
            return TRUE;
          case FIG_PRINT_FROM:
          case FIG_PRINT_TO:
            // Edit fields also report focus changes and the like through WM_COMMAND; only a
            // changed text selects the page range.
            if (HIWORD(wParam) == EN_CHANGE && c->initialised)
              CheckRadioButton(dialog, FIG_PRINT_ALL_PAGES, FIG_PRINT_SOME_PAGES, FIG_PRINT_SOME_PAGES);
            return TRUE;
          case FIG_PRINT_CHOOSE_PRINTER:
            choosePrinter(dialog, *c);
            return TRUE;
          case FIG_PRINT_OPTIONS:
            // The settings at the print page; the print run reads what was confirmed there.
            pagereq::OpenOptions(PageSender{*c->d}, c->library->index, 3);
            return TRUE;
          case FIG_PRINT_MARGINS:
            // The margins are checked against the printer that would print now, which is the
            // chosen one if there is one.
            ShowMargins(*c->library, c->d, dialog, c->chosen ? c->chosen : static_cast<HDC>(c->info->printer));
            return TRUE;
          case FIG_PRINT_PAGE_VIEW:
            ShowWindow(dialog, SW_HIDE);
            ShowPageView(*c->library, c->d, c->info);
            ShowWindow(dialog, SW_SHOW);
            return TRUE;
          case 3:
            // The help function is looked up in the running program itself; if it exports none,
            // the button does nothing.
            if (auto help = reinterpret_cast<VelmarinHelpFn>(reinterpret_cast<void*>(
                    GetProcAddress(GetModuleHandleA(nullptr), "VELMARINHELP"))))
              help(dialog, kHelpPrint);
            return TRUE;
          case IDOK:
            c->somePages = IsDlgButtonChecked(dialog, FIG_PRINT_SOME_PAGES) == BST_CHECKED;
            // The fields are read only for a page range, so a bad number in them does not hinder
            // printing all pages. Returning without EndDialog keeps the dialog open for a
            // correction.
            if (c->somePages && !readPage(dialog, *c, FIG_PRINT_FROM, &c->from)) return TRUE;
            if (c->somePages && !readPage(dialog, *c, FIG_PRINT_TO, &c->to)) return TRUE;
            c->indexPages = IsDlgButtonChecked(dialog, FIG_PRINT_INDEX) == BST_CHECKED;
            EndDialog(dialog, 0);
            return TRUE;
          case IDCANCEL:
            EndDialog(dialog, 1);
            return TRUE;
          default:
            return FALSE;
        }
      }
      default:
        return FALSE;
    }
  } catch (...) {
    return FALSE;
  }
}

// Thousandths of a cell times thousandths of a device unit, hence the division by a million: 2500
// at a cell of 48500 gives 121. The product can pass 32 bits, as 50000 times 48500 does.
int64_t scaled(int64_t milli, int64_t cell) { return milli * cell / 1000000; }

}  // namespace

void cellText(HDC dc, int x, int y, const std::string& text, const PageGeometry& g) {
  std::vector<INT> dx(text.size());
  // Each advance is the difference of two rounded-down positions, so rounding errors do not add
  // up: a cell of 10400 gives 10, 10, 11, 10, 11, together 52 for five characters.
  for (size_t i = 0; i < text.size(); ++i)
    dx[i] = int(int64_t(i + 1) * g.cellWidth / 1000 - int64_t(i) * g.cellWidth / 1000);
  ExtTextOutA(dc, x, y, 0, nullptr, text.data(), UINT(text.size()), dx.data());
}

// Equals the sum of the advances in cellText, so text placed by it ends exactly at the right edge.
int cellsWidth(size_t n, const PageGeometry& g) { return int(int64_t(n) * g.cellWidth / 1000); }

// Draws with the font already selected in dc, so the caller must select it first.
void drawFurniture(HDC dc, const PrintSettings& s, const PageGeometry& g, int x, int top,
                   int bottom, const std::string& file, const std::string& date, int page) {
  // Only the width is taken from the geometry; x decides where the page lies.
  const int right = x + (g.right - g.left), h = int(g.cellHeight / 1000);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  if (s.fileName) cellText(dc, x, top, file, g);
  if (s.date) cellText(dc, right - cellsWidth(date.size(), g), top, date, g);
  if (s.pageNumber) {
    const std::string number = "- " + std::to_string(page) + " -";
    cellText(dc, right - cellsWidth(number.size(), g), bottom - h, number, g);
  }
}

PageFrame frameFor(const DeviceMetrics& m, const PrintSettings& s, int smallestLeft,
                   int smallestTop, bool printing) {
  // File name and date share one row, so either or both cost a single header row.
  const int header = (s.fileName || s.date) ? 1 : 0, footer = s.pageNumber ? 1 : 0;
  PrintSettings withFurniture = s;
  // The extra rows are asked for on top of the structogram's: a height of 60 with header and
  // footer becomes 62. The change is made in a copy, as the caller goes on using its settings.
  withFurniture.height = s.height + header + footer;
  PageFrame f;
  f.g = ComputeGeometry(m, withFurniture, smallestLeft, smallestTop, printing);
  f.headerTop = f.g.top;
  // Row 0 starts one cell below the header, or at the top edge when there is no header.
  f.textTop = f.g.top + int(header * f.g.cellHeight / 1000);
  f.footerBottom = f.g.bottom;
  return f;
}

void AttachUpDown(HWND dialog, int edit, int upDown, int value, int low, int high) {
  WNDCLASSA wc;
  HWND field = GetDlgItem(dialog, edit);
  if (!field || !GetClassInfoA(nullptr, "UP-DOWN", &wc)) return;
  using Set = int (*)(HWND, HWND, int16_t, int16_t, int16_t);
  // Finds the library only if it is already loaded; nothing is loaded here, so there is nothing to
  // release.
  HMODULE spin = GetModuleHandleA("spinctl.dll");
  auto set = spin ? reinterpret_cast<Set>(reinterpret_cast<void*>(GetProcAddress(spin, "UP_DOWN_CTRL_SET"))) : nullptr;
  // Checked before the window is made, so no control appears that is not tied to its field.
  if (!set) return;
  RECT r;
  GetWindowRect(field, &r);
  // Converts both corners from screen to dialog coordinates, which the child window's position
  // needs.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  // Three quarters of the field's height but at least 9: a height of 20 gives 15, a height of 8
  // gives 9.
  const int height = r.bottom - r.top, width = std::max(9, height * 3 / 4);
  HWND control = CreateWindowExA(0, "UP-DOWN", nullptr, WS_CHILD | WS_VISIBLE, r.right + 1, r.top, width,
                                 height, dialog, reinterpret_cast<HMENU>(intptr_t(upDown)),
                                 reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE)), nullptr);
  if (control) set(control, field, int16_t(value), int16_t(low), int16_t(high));
}

// The drawing order matters, since later parts cover earlier ones: shaded areas, structure lines,
// thin lines, circles, labels, then text. The caller keeps ownership of the font.
void DrawSheet(HDC dc, const Sheet& sheet, const PageGeometry& g, int x, int y, int lineWidth,
               HFONT font, bool screen) {
  auto X = [&](int milli) { return x + int(scaled(milli, g.cellWidth)); };
  auto Y = [&](int milli) { return y + int(scaled(milli, g.cellHeight)); };
  const COLORREF grey = RGB(192, 192, 192), black = RGB(0, 0, 0), white = RGB(255, 255, 255);
  HBRUSH greyBrush = CreateSolidBrush(grey), whiteBrush = CreateSolidBrush(white);
  for (const SheetRect& r : sheet.rects) {
    if (r.fill != SheetFill::Shade || !screen) continue;
    // The right and bottom edges are scaled as positions, not as sizes, so neighbouring areas meet
    // without a gap: with a cell of 10400, cell 1 spans 10 to 20 and cell 2 spans 20 to 31.
    RECT area{X(r.x), Y(r.y), X(r.x + r.width), Y(r.y + r.height)};
    FillRect(dc, &area, greyBrush);
  }
  HPEN structure = CreatePen(PS_SOLID, lineWidth, black), thin = CreatePen(PS_SOLID, 1, black);
  HGDIOBJ oldPen = SelectObject(dc, structure);
  // Two passes over the lines put the thin ones on top where they cross structure lines.
  for (SheetPen pen : {SheetPen::Structure, SheetPen::Thin}) {
    SelectObject(dc, pen == SheetPen::Structure ? structure : thin);
    for (const SheetLine& l : sheet.lines) {
      if (l.pen != pen) continue;
      MoveToEx(dc, X(l.x1), Y(l.y1), nullptr);
      LineTo(dc, X(l.x2), Y(l.y2));
    }
  }
  SelectObject(dc, thin);
  // Ellipse fills with the current brush; the empty one leaves what lies inside the circle
  // visible.
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  for (const SheetCircle& c : sheet.circles)
    Ellipse(dc, X(c.x), Y(c.y), X(c.x + c.width), Y(c.y + c.height));
  // The old objects go back first, because GDI does not delete a pen that is still selected.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(structure);
  DeleteObject(thin);
  // Labels cover the lines below them.
  for (const SheetRect& r : sheet.rects) {
    if (r.fill != SheetFill::Label) continue;
    RECT area{X(r.x), Y(r.y), X(r.x + r.width), Y(r.y + r.height)};
    FillRect(dc, &area, screen ? greyBrush : whiteBrush);
  }
  DeleteObject(greyBrush);
  DeleteObject(whiteBrush);
  // Without a font the text is drawn in whatever font dc holds.
  HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, black);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  for (const SheetText& t : sheet.texts) cellText(dc, X(t.column * kMilli), Y(t.row * kMilli), t.text, g);
  if (oldFont) SelectObject(dc, oldFont);
}

intptr_t PrintDocument(EditorLibrary& library, DocumentEditor* d, const wb::PrintInfo* info) {
  EditorApp& app = library.app;
  // Leaves before anything is marked or created, so finish is not needed here.
  if (!d || d != app.active || !info || !info->printer) return 0;
  PrintChoice choice{&library, d, info};
  // The names lie at fixed places in the area and may fill them without a terminating zero, so the
  // length is bounded.
  choice.printerName.assign(info->area + wb::kPrintDevice, strnlen(info->area + wb::kPrintDevice, 100));
  choice.port.assign(info->area + wb::kPrintPort, strnlen(info->area + wb::kPrintPort, 20));
  HWND owner = library.frame ? GetLastActivePopup(library.frame) : nullptr;
  INT_PTR answer = DialogBoxParamA(library.language, MAKEINTRESOURCEA(FIG_DIALOG_PRINT), owner,
                                   PRINTSTRUCTDLGPROC, reinterpret_cast<LPARAM>(&choice));
  HDC dc = choice.chosen ? choice.chosen : static_cast<HDC>(info->printer);
  // Every way out after the dialog must run this: it ends the print run in the document and
  // deletes a chosen printer's context. It comes last, because dc may be that context.
  auto finish = [&] {
    {
      Transaction transaction;
      EndPrintRun(*d);
    }
    if (choice.chosen) DeleteDC(choice.chosen);
  };
  // Covers Cancel as well as -1, which DialogBoxParamA returns when the dialog cannot be created.
  if (answer != 0) {
    finish();
    return 0;
  }
  int smallestLeft = 0, smallestTop = 0;
  // The order counts: the smallest margins go into reading the settings, keepPrintable then widens
  // the right and bottom ones, and only then is the geometry computed from them.
  smallestMargins(dc, *info, &smallestLeft, &smallestTop);
  PrintRun run;
  run.settings = ReadPrintSettings(app.host, smallestLeft, smallestTop);
  keepPrintable(dc, run.settings);
  run.indexPages = choice.indexPages;
  const wb::DocumentRecord* record = info->document;
  if (record) run.documentTitle.assign(record->title, strnlen(record->title, sizeof record->title));
  const PageFrame frame = frameFor(metricsOf(dc), run.settings, smallestLeft, smallestTop, true);
  if (!frame.g.ok) {
    message(library, textOf(library, FIG_TEXT_NO_ROOM));
    finish();
    return 0;
  }
  bool prepared;
  {
    // The transaction covers only the preparation and is closed before a message is shown or a
    // page is printed.
    Transaction transaction;
    prepared = PreparePrintRun(*d, run);
  }
  if (!prepared) {
    message(library, textOf(library, FIG_TEXT_OUT_OF_MEMORY));
    finish();
    return 0;
  }
  const int count = int(run.pages.size());
  const int first = choice.somePages ? choice.from : 1;
  // Cuts the range to the pages that exist: 5 to 999 of 12 pages prints 5 to 12.
  const int last = std::min(choice.somePages ? choice.to : count, count);
  // Also catches a range that starts behind the last page, such as 20 of 12, or whose start lies
  // after its end; nothing is printed then.
  if (count == 0 || first > last) {
    finish();
    return 0;
  }
  plat::ui_progress_start(textOf(library, FIG_TEXT_PRINTING).c_str());
  // Starts one below the first page, so that the bar already moves with that page.
  plat::ui_progress_minmax(first - 1, last);
  // One font serves all pages, so it is deleted only after PrintPages has returned.
  HFONT font = printFont(app.host, frame.g);
  const std::string file = record ? std::string(record->fileName, strnlen(record->fileName, 260)) : "";
  const std::string status = textOf(library, FIG_TEXT_PRINT_STATUS);
  pagereq::PrintPages(
      PageSender{*d}, dc, first, last,
      [&](int page) {
        plat::ui_progress_level(page);
        char text[1024];
        // The format takes the page, file name, printer and port, in this order.
        std::snprintf(text, sizeof text, status.c_str(), page, file.c_str(), choice.printerName.c_str(),
                      choice.port.c_str());
        return std::string(text);
      },
      [&](int) { return StartPage(dc) > 0; },
      [&](int page) {
        Sheet sheet;
        {
          // Only building the sheet needs the document; the drawing below works from the finished
          // sheet, outside the transaction.
          Transaction transaction;
          // Pages count from 1, the run's sheets from 0.
          sheet = PageSheet(*d, run, size_t(page - 1), false);
        }
        DrawSheet(dc, sheet, frame.g, frame.g.left, frame.textTop, run.settings.lineWidth, font, false);
        // DrawSheet has put the former font back, so it is selected again for the header and
        // footer.
        HGDIOBJ old = SelectObject(dc, font);
        drawFurniture(dc, run.settings, frame.g, frame.g.left, frame.headerTop, frame.footerBottom,
                      file, std::string(info->date, strnlen(info->date, sizeof info->date)), page);
        // Takes the font out of dc again, so that it can be deleted after the run.
        SelectObject(dc, old);
      });
  plat::ui_progress_end();
  DeleteObject(font);
  finish();
  return 0;
}


}  // namespace sg
