// The ten colours shared by all applications: applying a table to every open document (1062),
// the colours dialog (553) that shows each choice live and puts the table back on Cancel, and
// the document font (the font dialog; every open document gets the new font).
#include <windows.h>
#include <commdlg.h>

#include <cstring>

#include "iface/corvolang_ids.h"
#include "iface/workbench_ids.h"
#include "platform/win32/gdi.h"
#include "workbench/exports.h"
#include "workbench/keys.h"
#include "workbench/win32/appcalls.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

// Edits a working copy of the colour table in a modal dialog and pushes each change to the open
// documents, while settings().colours stays untouched until OK. apply_colours serves both the
// dialog and command_colours; it makes one document window after another current, since the
// applications are told about documents that way, and puts the earlier current window back.
// Because command_colours applies the stored table after the dialog ends, one call serves both OK
// and Cancel. The font half turns the chosen LOGFONT into a FontSpec, stores it, then copies it
// into each document record before the fonts are rebuilt.
constexpr int kSwatchItemHeight = 21, kSwatchWidth = 26, kSwatchHeight = 16;
constexpr int kPaletteSize = 16;

// The dialog's own table. It lives on the stack of command_colours, and the dialog window only
// holds a pointer to it in DWLP_USER.
struct ColourDialog {
  ColourEntry copy[kColourCount];
};

ColourDialog* colour_state(HWND dlg) {
  return reinterpret_cast<ColourDialog*>(GetWindowLongPtrA(dlg, DWLP_USER));
}

// The result is always a valid index into copy: with nothing selected the list answers LB_ERR
// (-1), which becomes entry 0.
int chosen_entry(HWND dlg) {
  LRESULT i = SendDlgItemMessageA(dlg, IDC_COLOUR_ENTRIES, LB_GETCURSEL, 0, 0);
  return i == LB_ERR || i < 0 || i >= kColourCount ? 0 : int(i);
}

// The lists of 116 and 152 follow the entry chosen in 113.
void show_entry(HWND dlg) {
  ColourDialog* s = colour_state(dlg);
  const ColourEntry& e = s->copy[chosen_entry(dlg)];
  // LB_SETCURSEL sent from code raises no LBN_SELCHANGE, so following the entry here does not run
  // the change branch or apply the colours again.
  SendDlgItemMessageA(dlg, IDC_COLOUR_FOREGROUND, LB_SETCURSEL, e.foregroundNumber, 0);
  SendDlgItemMessageA(dlg, IDC_COLOUR_BACKGROUND, LB_SETCURSEL, e.backgroundNumber, 0);
  InvalidateRect(GetDlgItem(dlg, IDC_COLOUR_PREVIEW), nullptr, TRUE);
}

// Keeps the palette number and the RGB value of one side of an entry in step. A number outside 0
// to 15, such as LB_ERR, leaves the entry as it was.
void set_number(ColourEntry& e, bool foreground, int number) {
  if (number < 0 || number >= kPaletteSize) return;
  if (foreground) {
    e.foregroundNumber = uint16_t(number);
    e.foreground = palette_rgb(number);
  } else {
    e.backgroundNumber = uint16_t(number);
    e.background = palette_rgb(number);
  }
}

void draw_swatch(const DRAWITEMSTRUCT& di) {
  HDC dc = di.hDC;
  RECT r = di.rcItem;
  bool chosen = (di.itemState & ODS_SELECTED) != 0;
  gdi::Brush back(CreateSolidBrush(GetSysColor(chosen ? COLOR_HIGHLIGHT : COLOR_WINDOW)));
  FillRect(dc, &r, back.get());
  // An empty list asks for its focus to be drawn with itemID -1, which as a UINT is far above 15;
  // only the background is painted then.
  if (di.itemID >= UINT(kPaletteSize)) return;
  // Centres the swatch in the item. In an item 80 wide and 21 high it starts at (80 - 26) / 2 = 27
  // and (21 - 16) / 2 = 2, and so ends at 53 and 18.
  RECT sw{r.left + (r.right - r.left - kSwatchWidth) / 2, r.top + (r.bottom - r.top - kSwatchHeight) / 2, 0, 0};
  sw.right = sw.left + kSwatchWidth;
  sw.bottom = sw.top + kSwatchHeight;
  gdi::Brush fill(CreateSolidBrush(palette_rgb(int(di.itemID))));
  FillRect(dc, &sw, fill.get());
  DrawEdge(dc, &sw, EDGE_RAISED, BF_RECT);
  if (di.itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
}

void draw_preview(HWND dlg, const DRAWITEMSTRUCT& di) {
  const ColourEntry& e = colour_state(dlg)->copy[chosen_entry(dlg)];
  gdi::Brush back(CreateSolidBrush(e.background));
  FillRect(di.hDC, &di.rcItem, back.get());
  SetBkMode(di.hDC, TRANSPARENT);
  SetTextColor(di.hDC, e.foreground);
  RECT r = di.rcItem;
  DrawTextA(di.hDC, e.name, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

INT_PTR CALLBACK COLOURSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  // No exception may unwind into the window system that calls this procedure; whatever is thrown
  // ends in the FALSE at the bottom.
  try {
    switch (msg) {
      case WM_INITDIALOG: {
        SetWindowLongPtrA(dlg, DWLP_USER, lParam);
        auto* s = reinterpret_cast<ColourDialog*>(lParam);
        // The list must keep the order of the table, because chosen_entry uses the list position
        // as the index into copy.
        for (const ColourEntry& e : s->copy)
          SendDlgItemMessageA(dlg, IDC_COLOUR_ENTRIES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.name));
        // An item's position is its palette number: draw_swatch paints by itemID, and the
        // selection is read back as the number for set_number.
        for (int i = 0; i < kPaletteSize; ++i) {
          SendDlgItemMessageA(dlg, IDC_COLOUR_FOREGROUND, LB_ADDSTRING, 0, i);
          SendDlgItemMessageA(dlg, IDC_COLOUR_BACKGROUND, LB_ADDSTRING, 0, i);
        }
        SendDlgItemMessageA(dlg, IDC_COLOUR_ENTRIES, LB_SETCURSEL, 0, 0);
        show_entry(dlg);
        return TRUE;
      }
      case WM_MEASUREITEM: {
        auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // For a list with items of fixed height this arrives while the controls are being created,
        // before WM_INITDIALOG, so colour_state must not be used here.
        if (mi->CtlID == IDC_COLOUR_FOREGROUND || mi->CtlID == IDC_COLOUR_BACKGROUND) {
          mi->itemHeight = kSwatchItemHeight;
          return TRUE;
        }
        break;
      }
      case WM_DRAWITEM: {
        auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (di->CtlID == IDC_COLOUR_PREVIEW) draw_preview(dlg, *di);
        else draw_swatch(*di);
        return TRUE;
      }
      case WM_COMMAND: {
        ColourDialog* s = colour_state(dlg);
        int id = LOWORD(wParam);
        switch (id) {
          case IDC_COLOUR_ENTRIES:
            if (HIWORD(wParam) == LBN_SELCHANGE) show_entry(dlg);
            return TRUE;
          case IDC_COLOUR_FOREGROUND:
          case IDC_COLOUR_BACKGROUND:
            if (HIWORD(wParam) == LBN_SELCHANGE) {
              int n = int(SendDlgItemMessageA(dlg, id, LB_GETCURSEL, 0, 0));
              set_number(s->copy[chosen_entry(dlg)], id == IDC_COLOUR_FOREGROUND, n);
              InvalidateRect(GetDlgItem(dlg, IDC_COLOUR_PREVIEW), nullptr, TRUE);
              apply_colours(s->copy);
            }
            return TRUE;
          case IDC_COLOUR_DEFAULTS:
            default_colours(s->copy);
            show_entry(dlg);
            apply_colours(s->copy);
            return TRUE;
          case IDOK:
            // Must happen before the dialog ends: command_colours next applies settings().colours,
            // and without this copy it would take the new choices back.
            std::memcpy(settings().colours, s->copy, sizeof s->copy);
            write_colours(settings().colours);
            EndDialog(dlg, IDOK);
            return TRUE;
          case IDCANCEL:
            EndDialog(dlg, IDCANCEL);
            return TRUE;
          case IDHELP:
            VELMARINHELP(dlg, HELP_COLOURS);
            return TRUE;
        }
        break;
      }
    }
  } catch (...) {
  }
  return FALSE;
}

// The font dialog's start: the current document's font, else the workbench font.
const FontSpec& font_now() {
  // Static so that a reference can be returned; the next call with a current document overwrites
  // it.
  static FontSpec f;
  if (const DocumentRecord* d = documents().current) {
    std::memcpy(f.face, d->fontFace, sizeof f.face);
    std::memcpy(f.style, d->fontStyle, sizeof f.style);
    f.weight = d->fontWeight;
    f.italic = d->fontItalic;
    f.size = d->fontSize;
    return f;
  }
  return settings().font;
}

// Being called at all means the face exists, and returning 0 stops the enumeration at the first
// hit.
int CALLBACK face_found(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

}  // namespace

void apply_colours(const ColourEntry* table) {
  // Every open document, each made current in turn; an application without a document hears
  // it with handle 0, so that its next document starts with these colours.
  std::vector<HWND> windows = document_windows();
  std::vector<bool> told(applications().loaded, false);
  // Remembered before the loop, since each make_current below replaces it.
  HWND first = documents().currentWindow;
  for (HWND w : windows) {
    make_current(w, 1);
    if (DocumentRecord* d = record_of(w)) {
      app::colours(d, table);
      if (d->application < told.size()) told[d->application] = true;
    }
  }
  restore_current(first);
  for (int a = 0; a < applications().loaded; ++a)
    if (!told[size_t(a)]) app::colours_to_app(a, table);
}

void command_colours() {
  ColourDialog s;
  std::memcpy(s.copy, settings().colours, sizeof s.copy);
  DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_COLOURS), dialog_owner(), COLOURSDLGPROC,
                  reinterpret_cast<LPARAM>(&s));
  // OK or Cancel: the documents show the table as it now stands.
  apply_colours(settings().colours);
}

bool font_face_exists(const char* face) {
  // An empty face name would make the enumeration list all faces, and so report a font that was
  // never named as found.
  if (!face || !*face) return false;
  LOGFONTA lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(lf.lfFaceName, face, sizeof lf.lfFaceName);
  bool found = false;
  gdi::WindowDC screen(nullptr);
  EnumFontFamiliesExA(screen, &lf, face_found, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

void command_font() {
  // This may refer to settings().font itself, so it is read only before that is overwritten below.
  const FontSpec& now = font_now();
  gdi::WindowDC screen(nullptr);
  int ppi = GetDeviceCaps(screen, LOGPIXELSY);
  LOGFONTA lf{};
  // A negative height asks for character height without internal leading. 10 points at 96 pixels
  // per inch give MulDiv(10, 96, 72) = 13, hence -13.
  lf.lfHeight = -MulDiv(now.size ? now.size : 10, ppi, 72);
  lf.lfWeight = now.weight ? now.weight : FW_NORMAL;
  lf.lfItalic = now.italic;
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(lf.lfFaceName, now.face, sizeof lf.lfFaceName);
  // Without a style name the whole LOGFONT is replaced by that of the system fixed font; the
  // height, weight and face set above no longer count.
  if (!now.style[0]) GetObjectA(GetStockObject(SYSTEM_FIXED_FONT), sizeof lf, &lf);
  CHOOSEFONTA cf{};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = dialog_owner();
  cf.lpLogFont = &lf;
  // CF_INITTOLOGFONTSTRUCT opens the dialog on lf, and nSizeMin and nSizeMax count only with
  // CF_LIMITSIZE.
  cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE | CF_FORCEFONTEXIST;
  cf.nSizeMin = kFontSizeMin;
  cf.nSizeMax = kFontSizeMax;
  if (!ChooseFontA(&cf)) return;
  // The style is kept as one of the workbench's four style names, so that the next start reads
  // it back as the same font.
  FontSpec f{};
  lstrcpynA(f.face, lf.lfFaceName, sizeof f.face);
  // Weights are reduced to two: 500 is stored as 400, while 600 and 700 are both stored as 800.
  bool bold = lf.lfWeight >= FW_SEMIBOLD;
  f.weight = bold ? 800 : 400;
  f.italic = lf.lfItalic ? 1 : 0;
  int style = bold ? (f.italic ? kStyleFettKursiv : kStyleFett) : (f.italic ? kStyleKursiv : kStyleStandard);
  lstrcpynA(f.style, key_text(style), sizeof f.style);
  // The way back from pixels to points, for either sign of the height: 13 pixels at 96 per inch
  // are 9.75, rounded to 10. The limits are applied afterwards because rounding can step past
  // them.
  int points = MulDiv(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight, 72, ppi);
  f.size = uint16_t(points < kFontSizeMin ? kFontSizeMin : points > kFontSizeMax ? kFontSizeMax : points);
  settings().font = f;
  write_text(kKeyFont, format_font(f).c_str());
  // Every open document gets the font and is laid out anew (1036 while it is current).
  HWND first = documents().currentWindow;
  for (HWND w : document_windows()) {
    DocumentRecord* d = record_of(w);
    if (!d) continue;
    std::memcpy(d->fontFace, f.face, sizeof d->fontFace);
    std::memcpy(d->fontStyle, f.style, sizeof d->fontStyle);
    d->fontWeight = f.weight;
    d->fontItalic = f.italic;
    d->fontSize = f.size;
    // make_document_font passes the font to documents().current, not to the record of w, so w must
    // be current first or another document would be told.
    make_current(w, 1);
    make_document_font(w);
  }
  restore_current(first);
  redraw_documents();
}

}  // namespace wb
