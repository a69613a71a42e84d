// The text editor's print dialog (dialog 115, PRINTDLGPROC), its print run through the
// workbench's print job, the print settings and fonts, and drawing a page of a text.
#include "text/win32/print.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "iface/page_requests.h"
#include "iface/services.h"
#include "iface/text_ids.h"
#include "platform/ui.h"
#include "printfont/win32/font_dialog.h"
#include "spinctl/win32/spinctl.h"

namespace tw {
namespace {

// Asks for a page range, lays the active text out at the print width, cuts it into pages and draws
// them through the workbench's print job. PrintText runs the modal dialog first and reads the
// settings only after it closes, so changes made through its margins and options buttons take
// effect. Geometry is settled before the document's layout is touched, and the layout is put back
// at the end. ReadPrintSettings, PrintFonts and DrawTextPage also serve the page view, which
// passes its own geometry in place of the printer's.
constexpr int kLowestPage = 1, kHighestPage = 999;

template <typename Fn>
Fn service(const char* name) {
  // Null when the running program does not export the name; each caller tests for that.
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), name)));
}

std::string key(const TextLibrary& library, int number) {
  char text[64] = {};
  LoadStringA(library.instance, UINT(number), text, sizeof text);
  return text;
}

std::string textOf(const TextLibrary& library, int number) {
  char text[512];
  CopyText(library, number, text, sizeof text);
  return text;
}

void message(const std::string& text) {
  // Without the MESSAGE service the text is silently dropped.
  if (auto show = service<MessageFn>("MESSAGE")) show(text.c_str());
}

int mm(int pixels, int perInch) {
  // Rounds up so that a limit is not understated: 100 pixels at 600 per inch are 4.23 mm and give
  // 5. Zero or negative input gives 0.
  return perInch > 0 && pixels > 0 ? int(std::ceil(pixels * 25.4 / perInch)) : 0;
}

// Text `number` of lexide formatted with the value (%d), shown; the field gets the focus.
void outOfRange(HWND dialog, const TextLibrary& library, int field, int value, int low, int high) {
  char text[512];
  std::snprintf(text, sizeof text, textOf(library, TEXT_STR_OUT_OF_RANGE).c_str(), value, low, high);
  message(text);
  HWND edit = GetDlgItem(dialog, field);
  SetFocus(edit);
  // Selects the whole field so that the next typing replaces the refused number.
  SendMessageA(edit, EM_SETSEL, 0, -1);
}

// The print dialog's state.
struct PrintChoice {
  TextLibrary* library;
  const wb::PrintInfo* info;
  HDC printer;
  // These defaults are overwritten on OK; the dialog procedure works directly on the caller's
  // object.
  bool somePages = false;
  int from = kLowestPage, to = kHighestPage;
  // Set once the fields are filled, so that the EN_CHANGE messages from filling them do not switch
  // the choice to some pages.
  bool initialised = false;
};

bool readPage(HWND dialog, PrintChoice& c, int id, int* value) {
  BOOL ok = FALSE;
  const int v = int(GetDlgItemInt(dialog, id, &ok, TRUE));
  // On failure the user is told, the field is focused and *value stays as it was; the caller then
  // keeps the dialog open.
  if (!ok || v < kLowestPage || v > kHighestPage) {
    outOfRange(dialog, *c.library, id, ok ? v : 0, kLowestPage, kHighestPage);
    return false;
  }
  *value = v;
  return true;
}

void cellText(HDC dc, int x, int y, const std::string& text, const te::PageGeometry& g) {
  if (text.empty()) return;
  std::vector<INT> dx(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    dx[i] = int(int64_t(i + 1) * g.cellWidth / 1000 - int64_t(i) * g.cellWidth / 1000);
  ExtTextOutA(dc, x, y, 0, nullptr, text.data(), UINT(text.size()), dx.data());
}

// Equals the sum of the advances cellText uses for n characters, which lets the date and page
// number end exactly at the right edge.
int cellsWidth(size_t n, const te::PageGeometry& g) { return int(int64_t(n) * g.cellWidth / 1000); }

}  // namespace

te::PrintSettings ReadPrintSettings(const TextLibrary& library, const te::PrinterLimits& limits,
                                    bool raise) {
  auto getInt = service<IniAppGetIntFn>("INIAPP_GET_INT");
  auto getBool = service<IniAppGetBoolFn>("INIAPP_GET_BOOL");
  auto getString = service<IniAppGetStringFn>("INIAPP_GET_STRING");
  // A missing service yields the default; otherwise the default is handed to the service along
  // with the setting's name.
  auto number = [&](int k, int def) {
    return getInt ? getInt(library.index, key(library, k).c_str(), int16_t(def)) : def;
  };
  // The switches default to on.
  auto truth = [&](int k) { return getBool ? getBool(library.index, key(library, k).c_str(), 1) != 0 : true; };
  te::PrintSettings s;
  // Only left and top take their default from the printer's limits; right and bottom start from 0.
  s.leftMargin = number(TEXT_KEY_LEFT_MARGIN, limits.left);
  s.rightMargin = number(TEXT_KEY_RIGHT_MARGIN, 0);
  s.topMargin = number(TEXT_KEY_TOP_MARGIN, limits.top);
  s.bottomMargin = number(TEXT_KEY_BOTTOM_MARGIN, 0);
  s.fileName = truth(TEXT_KEY_PRINT_FILENAME);
  s.date = truth(TEXT_KEY_PRINT_DATE);
  s.pageNumber = truth(TEXT_KEY_PRINT_PAGE_NO);
  s.width = number(TEXT_KEY_PRINT_WIDTH, 110);
  s.height = number(TEXT_KEY_PRINT_HEIGHT, 100);
  const std::string fallback = key(library, TEXT_STR_DEFAULT_PRINT_FONT);
  for (int f = 0; f < te::kPrintFonts; ++f) {
    char value[512] = {};
    if (getString) getString(library.index, key(library, TEXT_KEY_PRINT_FONT_TEXT + f).c_str(), value);
    // A font setting that is empty, or cannot be read for want of the service, takes the default
    // font text.
    s.fonts[f] = value[0] ? value : fallback;
  }
  // With raise false the normalising step gets default-constructed limits, so this printer's
  // limits do not affect the values there.
  return te::NormalisePrintSettings(s, raise ? limits : te::PrinterLimits{}, pf::PrintFaceKnown);
}

te::PrinterLimits LimitsOf(HDC dc, const wb::PrintInfo* info) {
  te::PrinterLimits l;
  if (!dc) return l;
  const int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  const int offX = GetDeviceCaps(dc, PHYSICALOFFSETX), offY = GetDeviceCaps(dc, PHYSICALOFFSETY);
  // The larger of the workbench's margin and the strip the printer cannot reach. An offset of 100
  // pixels at 600 per inch is 5 mm, so a workbench margin of 3 gives 5.
  l.left = std::max<int>(info ? info->leftMargin : 0, mm(offX, dpiX));
  l.top = std::max<int>(info ? info->topMargin : 0, mm(offY, dpiY));
  // What remains of the sheet after the left offset and the printable width: 4960 - 100 - 4760
  // leaves 100 pixels, which is 5 mm at 600 per inch.
  l.right = mm(GetDeviceCaps(dc, PHYSICALWIDTH) - offX - GetDeviceCaps(dc, HORZRES), dpiX);
  l.bottom = mm(GetDeviceCaps(dc, PHYSICALHEIGHT) - offY - GetDeviceCaps(dc, VERTRES), dpiY);
  return l;
}

te::DeviceMetrics MetricsOf(HDC dc) {
  // Printable area in pixels, then in millimetres; the page view fills the same record with its
  // window's size and a 210 x 297 sheet.
  return {GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES), GetDeviceCaps(dc, HORZSIZE),
          GetDeviceCaps(dc, VERTSIZE)};
}

PrintFonts::PrintFonts(const te::PrintSettings& s, const uint8_t share[te::kPrintFonts],
                       const te::PageGeometry& g) {
  for (int f = 0; f < te::kPrintFonts; ++f) {
    // A slot whose share entry names another one gets no font of its own, and DrawTextPage falls
    // back to the text font wherever a handle is null.
    if (share[f] != f) continue;  // drawn with the font of the same setting
    const te::PrintFontSetting chosen = te::ParsePrintFont(s.fonts[f]);
    LOGFONTA lf{};
    // Cell sizes are in thousandths of a pixel and the share in percent, hence the division by
    // 100000: 66000 at 90 percent gives 59, plus 1 is 60. A positive lfHeight asks GDI for the
    // cell height, not the character height.
    lf.lfHeight = LONG(g.cellHeight * chosen.percent / 100000 + 1);
    lf.lfWidth = LONG(g.cellWidth * chosen.percent / 100000 + 1);
    // Bit 2 of the code selects bold, bit 1 italic; both may be set.
    lf.lfWeight = (chosen.code & 2) ? 800 : 400;
    lf.lfItalic = (chosen.code & 1) ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_RASTER_PRECIS;
    lf.lfQuality = PROOF_QUALITY;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", chosen.face.c_str());
    font[f] = CreateFontIndirectA(&lf);
  }
}

PrintFonts::~PrintFonts() {
  for (HFONT f : font)
    if (f) DeleteObject(f);
}

void DrawTextPage(HDC dc, TextPages& p, const te::PageGeometry& g, const PrintFonts& fonts,
                  int number, bool window) {
  // Pages count from 1; a number outside the range draws nothing.
  if (!g.ok || number < 1 || number > int(p.pages.size())) return;
  const te::PrintSettings& s = p.settings;
  const int cellH = int(g.cellHeight / 1000);
  if (window) {
    // In a window the area the text may fill, width by height in cells, is shaded grey to show it
    // on the white sheet.
    RECT area{g.left, g.textTop, g.left + cellsWidth(size_t(s.width), g),
              g.textTop + int(s.height * g.cellHeight / 1000)};
    HBRUSH grey = CreateSolidBrush(RGB(224, 224, 224));
    FillRect(dc, &area, grey);
    DeleteObject(grey);
  }
  // A transparent background keeps the characters from painting boxes over the grey area.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  HGDIOBJ old = SelectObject(dc, fonts.font[te::kFontText]);
  const std::vector<te::PrintRow> rows = te::PageRows(*p.doc, p.pages[size_t(number - 1)], s.height, p.share);
  for (const te::PrintRow& row : rows) {
    // Computed from the top of the text for each row, so rounding does not build up: row 3 at
    // 66700 lies 200 pixels down, where three rounded rows would give 198.
    const int y = g.textTop + int(int64_t(row.pageRow) * g.cellHeight / 1000);
    for (const te::PrintRun& run : row.runs) {
      HFONT f = fonts.font[run.font] ? fonts.font[run.font] : fonts.font[te::kFontText];
      SelectObject(dc, f);
      TEXTMETRICA tm{};
      GetTextMetricsA(dc, &tm);
      // A smaller font is centred in its row: height 60 in a cell of 66 moves down 3 pixels. A
      // taller one starts at the row's top.
      const int centred = y + std::max(0, (cellH - int(tm.tmHeight)) / 2);
      cellText(dc, g.left + int(int64_t(run.column) * g.cellWidth / 1000), centred, run.text, g);
    }
  }
  // The last run may have left another font selected; header and footer use the text font.
  SelectObject(dc, fonts.font[te::kFontText]);
  const int right = g.right;
  if (s.fileName) cellText(dc, g.left, g.headerTop, p.file, g);
  if (s.date) cellText(dc, right - cellsWidth(p.date.size(), g), g.headerTop, p.date, g);
  if (s.pageNumber) {
    const std::string text = "- " + std::to_string(number) + " -";
    cellText(dc, right - cellsWidth(text.size(), g), g.footerBottom - cellH, text, g);
  }
  SelectObject(dc, old);
}

extern "C" INT_PTR CALLBACK PRINTDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* c = reinterpret_cast<PrintChoice*>(GetWindowLongPtrA(dialog, DWLP_USER));
  try {
    switch (msg) {
      case WM_INITDIALOG: {
        c = reinterpret_cast<PrintChoice*>(lParam);
        // The state lives on PrintText's stack and stays valid because the dialog is modal. Until
        // this message the stored pointer is null, hence the test under WM_COMMAND.
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        CheckRadioButton(dialog, LEX_PRINT_ALL_PAGES, LEX_PRINT_SOME_PAGES, LEX_PRINT_ALL_PAGES);
        UP_DOWN_CTRL_SET(GetDlgItem(dialog, LEX_PRINT_FROM_SPIN), GetDlgItem(dialog, LEX_PRINT_FROM),
                         kLowestPage, kLowestPage, kHighestPage);
        UP_DOWN_CTRL_SET(GetDlgItem(dialog, LEX_PRINT_TO_SPIN), GetDlgItem(dialog, LEX_PRINT_TO),
                         kHighestPage, kLowestPage, kHighestPage);
        SetDlgItemInt(dialog, LEX_PRINT_FROM, kLowestPage, FALSE);
        SetDlgItemInt(dialog, LEX_PRINT_TO, kHighestPage, FALSE);
        EnableWindow(GetDlgItem(dialog, LEX_PRINT_TO), TRUE);
        // The length is bounded at 100 bytes, so a device name that fills its field without a
        // closing 0 is not read past; an empty name leaves the control's own text.
        std::string printer(c->info->area + wb::kPrintDevice, strnlen(c->info->area + wb::kPrintDevice, 100));
        if (!printer.empty()) SetDlgItemTextA(dialog, LEX_PRINT_PRINTER, printer.c_str());
        c->initialised = true;
        return TRUE;
      }
      case WM_COMMAND: {
        if (!c) return FALSE;
        switch (LOWORD(wParam)) {
          case LEX_PRINT_FROM:
          case LEX_PRINT_TO:
            if (HIWORD(wParam) == EN_CHANGE && c->initialised)
              CheckRadioButton(dialog, LEX_PRINT_ALL_PAGES, LEX_PRINT_SOME_PAGES, LEX_PRINT_SOME_PAGES);
            return TRUE;
          case LEX_PRINT_MARGINS:
            // The result is not needed, as PrintText reads the settings after the dialog closes.
            ShowMargins(*c->library, dialog, c->printer, c->info);
            return TRUE;
          case LEX_PRINT_OPTIONS:
            // The settings at the print page; the print run reads what was confirmed there.
            if (te::TextDocument* d = c->library->app.active)
              pagereq::OpenOptions([&](uint32_t m, uintptr_t w, intptr_t l) {
                return SendMessageA(static_cast<HWND>(d->window), m, w, l);
              }, c->library->index, 3);
            return TRUE;
          case LEX_PRINT_PAGE_VIEW:
            // The print dialog is hidden while the page view runs; ShowTextPageView returns only
            // when that modal view has ended.
            ShowWindow(dialog, SW_HIDE);
            ShowTextPageView(*c->library, c->info);
            ShowWindow(dialog, SW_SHOW);
            return TRUE;
          case 3:
            if (auto help = service<VelmarinHelpFn>("VELMARINHELP")) help(dialog, LEX_HELP_PRINT);
            return TRUE;
          case IDOK:
            c->somePages = IsDlgButtonChecked(dialog, LEX_PRINT_SOME_PAGES) == BST_CHECKED;
            // The first page is checked only when some pages are chosen. A refused number returns
            // without ending the dialog.
            if (c->somePages && !readPage(dialog, *c, LEX_PRINT_FROM, &c->from)) return TRUE;
            if (!readPage(dialog, *c, LEX_PRINT_TO, &c->to)) return TRUE;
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
    // No exception may pass through the window system's call, so a failure counts as a message not
    // handled.
    return FALSE;
  }
}

intptr_t PrintText(TextLibrary& library, const wb::PrintInfo* info) {
  te::TextApp& app = library.app;
  te::TextDocument* d = app.active;
  HDC dc = info ? static_cast<HDC>(info->printer) : nullptr;
  // Needs an active document and a printer; otherwise nothing is shown. The return value is 0 on
  // every path.
  if (!d || !dc) return 0;
  PrintChoice choice{&library, info, dc};
  HWND owner = library.frame ? GetLastActivePopup(library.frame) : nullptr;
  if (DialogBoxParamA(library.language, MAKEINTRESOURCEA(LEX_DIALOG_PRINT), owner, PRINTDLGPROC,
                      reinterpret_cast<LPARAM>(&choice)) != 0)
    return 0;
  const te::PrinterLimits limits = LimitsOf(dc, info);
  TextPages p;
  p.library = &library;
  p.doc = d;
  p.settings = ReadPrintSettings(library, limits);
  te::ShareFonts(p.settings, p.share);
  // Done before BeginPrintLayout, so the return for a page without room has no layout to restore.
  const te::PageGeometry g = te::ComputeGeometry(MetricsOf(dc), p.settings, limits, true);
  if (!g.ok) {
    message(textOf(library, LEX_TEXT_NO_ROOM));
    return 0;
  }
  if (const wb::DocumentRecord* r = info->document)
    p.file.assign(r->fileName[0] ? r->fileName : r->title,
                  strnlen(r->fileName[0] ? r->fileName : r->title, r->fileName[0] ? sizeof r->fileName : sizeof r->title));
  p.date.assign(info->date, strnlen(info->date, sizeof info->date));
  const te::PrintLayout saved = te::BeginPrintLayout(app, p.settings.width);
  // The row count must be read after the layout at the print width, since wrapping at that width
  // can change it.
  p.pages = te::MakePages(d->buffer.totalRows, p.settings.height);
  const int count = int(p.pages.size());
  const int first = choice.somePages ? choice.from : 1;
  // The default last page of 999 is cut to the real count: from 2 to 999 in a text of 3 pages
  // prints 2 and 3, while from 5 prints nothing.
  const int last = std::min(choice.to, count);
  if (count > 0 && first <= last) {
    plat::ui_progress_start(textOf(library, LEX_TEXT_PRINTING).c_str());
    // The range starts one below the first page, so the bar already moves on that page: pages 2 to
    // 3 give a range of 1 to 3.
    plat::ui_progress_minmax(first - 1, last);
    // Built once for the whole run and freed at the end of this block.
    PrintFonts fonts(p.settings, p.share, g);
    const std::string status = textOf(library, LEX_TEXT_PRINT_STATUS);
    std::string device(info->area + wb::kPrintDevice, strnlen(info->area + wb::kPrintDevice, 100));
    std::string port(info->area + wb::kPrintPort, strnlen(info->area + wb::kPrintPort, 20));
    pagereq::PrintPages(
        [&](uint32_t m, uintptr_t w, intptr_t l) {
          return SendMessageA(static_cast<HWND>(d->window), m, w, l);
        },
        dc, first, last,
        [&](int page) {
          plat::ui_progress_level(page);
          char text[1200];
          // The status format receives page, file, device and port in this order; a translated
          // text must keep it.
          std::snprintf(text, sizeof text, status.c_str(), page, p.file.c_str(), device.c_str(), port.c_str());
          return std::string(text);
        },
        [&](int) { return StartPage(dc) > 0; }, [&](int page) { DrawTextPage(dc, p, g, fonts, page, false); });
    plat::ui_progress_end();
  }
  // Also reached when no page was printed, so the document gets its earlier layout back in both
  // cases.
  te::EndPrintLayout(app, saved);
  return 0;
}

}  // namespace tw
