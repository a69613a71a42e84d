// The margins dialog (MARGINDLGPROC): the four margins in millimetres and the header and footer
// switches, checked against what the printer can print before they are stored.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "iface/services.h"
#include "iface/struct_ids.h"
#include "struct/editor/editor.h"
#include "struct/editor/settings.h"
#include "struct/win32/print.h"

namespace sg {
namespace {

// Lets the user edit four margins and three print switches, and stores them only after OK has
// passed two checks: the fixed range, then the printer's own limits. ShowMargins keeps the state
// on its stack for the life of the modal dialog, and the dialog procedure finds it through
// DWLP_USER. The margins travel as an array of four in the order left, right, top, bottom, which
// the field table, the initial values and the printer check share. A rejected value leaves the
// dialog open with nothing written.
constexpr int kHelpMargins = 5106;
// Both the arrows and the check on OK use this range, in millimetres.
constexpr int kLowest = 0, kHighest = 100;

struct MarginState {
  EditorLibrary* library;
  DocumentEditor* d;
  HDC printer;  // null: no printer's limits apply (the page view without a printer)
};

struct Field {
  int id;
  SettingsKey key;
};
// The order is fixed: entry i belongs to values[i] and to the up-down control FIG_MARGIN_SPIN_1 +
// i.
constexpr Field kFields[] = {{FIG_MARGIN_LEFT, kKeyLeftMargin},
                             {FIG_MARGIN_RIGHT, kKeyRightMargin},
                             {FIG_MARGIN_TOP, kKeyTopMargin},
                             {FIG_MARGIN_BOTTOM, kKeyBottomMargin}};
struct Switch {
  int id;
  SettingsKey key;
};
constexpr Switch kSwitches[] = {{FIG_MARGIN_FILE_NAME, kKeyPrintFilename},
                                {FIG_MARGIN_DATE, kKeyPrintDate},
                                {FIG_MARGIN_PAGE_NUMBER, kKeyPrintPageNo}};

template <typename Fn>
Fn service(const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), name)));
}

// The library's text serves as the printf format and must take exactly one int.
std::string formatted(const EditorLibrary& library, int number, int value) {
  char format[512] = {}, text[600];
  CopyText(library, number, format, sizeof format);
  std::snprintf(text, sizeof text, format, value);
  return text;
}

int mmOf(int pixels, int perInch) {
  // Rounds up so that the limit never falls short of the unprintable edge: 50 pixels at 300 per
  // inch are 4.23 mm, giving 5. Zero or negative input gives 0.
  return perInch > 0 && pixels > 0 ? int(std::ceil(pixels * 25.4 / perInch)) : 0;
}

// The first margin below what the printer prints, asked about; true when the values may be
// kept (no such margin, or the user keeps them).
bool printerAgrees(HWND dialog, MarginState& s, const int values[4]) {
  if (!s.printer) return true;
  const int smallestLeft = mmOf(GetDeviceCaps(s.printer, PHYSICALOFFSETX), GetDeviceCaps(s.printer, LOGPIXELSX));
  const int smallestTop = mmOf(GetDeviceCaps(s.printer, PHYSICALOFFSETY), GetDeviceCaps(s.printer, LOGPIXELSY));
  // What remains of a sheet 210 mm wide after the left edge and the printable width: 210 - 5 - 200
  // = 5. The bottom limit is found the same way from 297.
  const int smallestRight = 210 - smallestLeft - GetDeviceCaps(s.printer, HORZSIZE);
  const int smallestBottom = 297 - smallestTop - GetDeviceCaps(s.printer, VERTSIZE);
  // Asked in the order left, top, right, bottom, hence the indices 0, 2, 1, 3 into values.
  struct Check {
    int value, smallest, text, field;
  } checks[] = {{values[0], smallestLeft, FIG_TEXT_LEFT_TOO_SMALL, FIG_MARGIN_LEFT},
                {values[2], smallestTop, FIG_TEXT_TOP_TOO_SMALL, FIG_MARGIN_TOP},
                {values[1], smallestRight, FIG_TEXT_RIGHT_TOO_SMALL, FIG_MARGIN_RIGHT},
                {values[3], smallestBottom, FIG_TEXT_BOTTOM_TOO_SMALL, FIG_MARGIN_BOTTOM}};
  for (const Check& c : checks) {
    if (c.value >= c.smallest) continue;
    const std::string question = formatted(*s.library, c.text, c.smallest);
    const intptr_t answer = SendToPage(*s.d, wb::PR_SERVICE, wb::PS_YES_NO, reinterpret_cast<intptr_t>(question.c_str()));
    // 6 is IDYES; any other answer returns the user to the field in question.
    if (answer != 6) {
      SetFocus(GetDlgItem(dialog, c.field));
      return false;
    }
    // One yes covers all the margins, so those further down the list are not asked about.
    return true;
  }
  return true;
}

INT_PTR CALLBACK MARGINDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* s = reinterpret_cast<MarginState*>(GetWindowLongPtrA(dialog, DWLP_USER));
  try {
    switch (msg) {
      case WM_INITDIALOG: {
        s = reinterpret_cast<MarginState*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        const PrintSettings p = ReadPrintSettings(s->library->app.host, 0, 0);
        const int values[4] = {p.leftMargin, p.rightMargin, p.topMargin, p.bottomMargin};
        for (int i = 0; i < 4; ++i) {
          SetDlgItemInt(dialog, kFields[i].id, UINT(values[i]), FALSE);
          AttachUpDown(dialog, kFields[i].id, FIG_MARGIN_SPIN_1 + i, values[i], kLowest, kHighest);
        }
        CheckDlgButton(dialog, FIG_MARGIN_FILE_NAME, p.fileName ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dialog, FIG_MARGIN_DATE, p.date ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dialog, FIG_MARGIN_PAGE_NUMBER, p.pageNumber ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
      }
      case WM_COMMAND:
        // Commands can arrive before WM_INITDIALOG has stored the state.
        if (!s) return FALSE;
        switch (LOWORD(wParam)) {
          case IDOK: {
            // All four values are collected before anything is stored, so a bad last field cannot
            // leave the first three changed.
            int values[4];
            for (int i = 0; i < 4; ++i) {
              BOOL ok = FALSE;
              // Read as signed, so -5 is reported as -5; text that is no number yields 0 and
              // clears ok.
              const int v = int(GetDlgItemInt(dialog, kFields[i].id, &ok, TRUE));
              if (!ok || v < kLowest || v > kHighest) {
                char format[256] = {}, text[512];
                CopyText(*s->library, FIG_TEXT_OUT_OF_RANGE, format, sizeof format);
                std::snprintf(text, sizeof text, format, v, kLowest, kHighest);
                if (s->library->app.host.message) s->library->app.host.message(s->library->app.host.context, text);
                HWND field = GetDlgItem(dialog, kFields[i].id);
                SetFocus(field);
                SendMessageA(field, EM_SETSEL, 0, -1);
                return TRUE;
              }
              values[i] = v;
            }
            if (!printerAgrees(dialog, *s, values)) return TRUE;
            auto writeInt = service<IniAppWriteIntFn>("INIAPP_WRITE_INT");
            // The range check keeps each value within 0 to 100, so the cast to 16 bits loses
            // nothing.
            for (int i = 0; i < 4; ++i)
              if (writeInt) writeInt(s->library->index, SettingsKeyName(kFields[i].key), int16_t(values[i]));
            for (const Switch& sw : kSwitches)
              WriteBoolSetting(s->library->app, sw.key, IsDlgButtonChecked(dialog, sw.id) == BST_CHECKED);
            // Here 0 means stored and 1 cancelled; ShowMargins compares with 0 to return true.
            EndDialog(dialog, 0);
            return TRUE;
          }
          case IDCANCEL:
            EndDialog(dialog, 1);
            return TRUE;
          case 3:
            if (auto help = service<VelmarinHelpFn>("VELMARINHELP")) help(dialog, kHelpMargins);
            return TRUE;
          default:
            return FALSE;
        }
      default:
        return FALSE;
    }
  } catch (...) {
    return FALSE;
  }
}

}  // namespace

bool ShowMargins(EditorLibrary& library, DocumentEditor* d, HWND owner, HDC printer) {
  if (!d) return false;
  MarginState state{&library, d, printer};
  return DialogBoxParamA(library.language, MAKEINTRESOURCEA(FIG_DIALOG_MARGINS), owner, MARGINDLGPROC,
                         reinterpret_cast<LPARAM>(&state)) == 0;
}

}  // namespace sg
