// The margins dialog (dialog 117, MARGINDLGPROC): the four margins in millimetres and the header
// and footer switches, checked against what the printer can print (texts 122 to 125 asked
// through the document window's yes/no service) before they are stored.
#include <algorithm>
#include <cstdio>

#include "iface/services.h"
#include "iface/text_ids.h"
#include "spinctl/win32/spinctl.h"
#include "text/win32/print.h"

namespace tw {
namespace {

// Edits the print margins and the header and footer switches in a modal dialog and stores them
// through services the host program exports by name. ShowMargins puts a MarginState on its stack
// and passes its address to MARGINDLGPROC, which keeps it in DWLP_USER for later messages. On OK
// the fields pass a range check, then the printer check, and only then is anything written, so a
// refused value leaves the stored settings untouched.
constexpr int kLowest = 0, kHighest = 100;
// The order left, right, top, bottom is shared by kMarginTexts, the values arrays and the control
// ids counted from LEX_MARGIN_LEFT; change them together.
constexpr int kMarginKeys[4] = {TEXT_KEY_LEFT_MARGIN, TEXT_KEY_RIGHT_MARGIN, TEXT_KEY_TOP_MARGIN,
                                TEXT_KEY_BOTTOM_MARGIN};
// The question of each margin (left, right, top, bottom).
constexpr int kMarginTexts[4] = {LEX_TEXT_LEFT_MARGIN, LEX_TEXT_RIGHT_MARGIN, LEX_TEXT_TOP_MARGIN,
                                 LEX_TEXT_BOTTOM_MARGIN};
struct Switch {
  int id, key;
};
constexpr Switch kSwitches[] = {{LEX_MARGIN_FILE_NAME, TEXT_KEY_PRINT_FILENAME},
                                {LEX_MARGIN_DATE, TEXT_KEY_PRINT_DATE},
                                {LEX_MARGIN_PAGE_NUMBER, TEXT_KEY_PRINT_PAGE_NO}};

struct MarginState {
  TextLibrary* library;
  // May be null; the check against the printer is then skipped.
  HDC printer;
  const wb::PrintInfo* info;
};

template <typename Fn>
Fn service(const char* name) {
  // Looks the name up among the exports of the running program; null when it has none, so callers
  // test the result before calling.
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), name)));
}

std::string key(const TextLibrary& library, int number) {
  char text[64] = {};
  // Setting names come from the string table of text.dll, not from the language library; a missing
  // string gives an empty name.
  LoadStringA(library.instance, UINT(number), text, sizeof text);
  return text;
}

// The yes/no question through the active document's window (service 10); yes is 6.
bool askedYes(const TextLibrary& library, const char* question) {
  const te::TextDocument* d = library.app.active;
  if (d && d->window)
    return SendMessageA(static_cast<HWND>(d->window), wb::PR_SERVICE, wb::PS_YES_NO,
                        reinterpret_cast<LPARAM>(question)) == 6;
  // Without a document window the exported dialog asks instead; if that is absent too, the answer
  // counts as no.
  auto ask = service<YesNoDlgFn>("YES_NO_DLG");
  return ask && ask(question) == 6;
}

}  // namespace

extern "C" INT_PTR CALLBACK MARGINDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* s = reinterpret_cast<MarginState*>(GetWindowLongPtrA(dialog, DWLP_USER));
  try {
    switch (msg) {
      case WM_INITDIALOG: {
        s = reinterpret_cast<MarginState*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        // With raise false the printer's limits only serve as defaults for the left and top
        // margins, so stored values are not raised to them here.
        const te::PrintSettings p = ReadPrintSettings(*s->library, LimitsOf(s->printer, s->info), false);
        const int values[4] = {p.leftMargin, p.rightMargin, p.topMargin, p.bottomMargin};
        for (int i = 0; i < 4; ++i) {
          // The spin position is capped at 100 to stay in its range, while the field receives the
          // value uncapped.
          UP_DOWN_CTRL_SET(GetDlgItem(dialog, LEX_MARGIN_SPIN + i), GetDlgItem(dialog, LEX_MARGIN_LEFT + i),
                           int16_t(std::min(values[i], kHighest)), kLowest, kHighest);
          SetDlgItemInt(dialog, LEX_MARGIN_LEFT + i, UINT(values[i]), FALSE);
        }
        CheckDlgButton(dialog, LEX_MARGIN_FILE_NAME, p.fileName ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dialog, LEX_MARGIN_DATE, p.date ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dialog, LEX_MARGIN_PAGE_NUMBER, p.pageNumber ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
      }
      case WM_COMMAND:
        if (!s) return FALSE;
        switch (LOWORD(wParam)) {
          case IDOK: {
            int values[4];
            for (int i = 0; i < 4; ++i) {
              BOOL ok = FALSE;
              // Read as signed, so "-5" arrives as -5 and is reported as that number; text that is
              // no number is reported as 0.
              const int v = int(GetDlgItemInt(dialog, LEX_MARGIN_LEFT + i, &ok, TRUE));
              if (!ok || v < kLowest || v > kHighest) {
                char format[256] = {}, text[512];
                CopyText(*s->library, TEXT_STR_OUT_OF_RANGE, format, sizeof format);
                std::snprintf(text, sizeof text, format, ok ? v : 0, kLowest, kHighest);
                if (auto show = service<MessageFn>("MESSAGE")) show(text);
                HWND field = GetDlgItem(dialog, LEX_MARGIN_LEFT + i);
                SetFocus(field);
                // Selects the whole field so that typing replaces the refused value; the dialog
                // stays open.
                SendMessageA(field, EM_SETSEL, 0, -1);
                return TRUE;
              }
              values[i] = v;
            }
            if (s->printer) {
              const te::MarginShortfall m = te::CheckMargins(values, LimitsOf(s->printer, s->info));
              // A negative index means no margin falls short. Otherwise it names one margin, and
              // the user may still keep the value by answering yes.
              if (m.margin >= 0) {
                char format[512] = {}, text[640];
                CopyText(*s->library, kMarginTexts[m.margin], format, sizeof format);
                std::snprintf(text, sizeof text, format, m.smallest);
                if (!askedYes(*s->library, text)) {
                  SetFocus(GetDlgItem(dialog, LEX_MARGIN_LEFT + m.margin));
                  return TRUE;
                }
              }
            }
            auto writeInt = service<IniAppWriteIntFn>("INIAPP_WRITE_INT");
            auto writeBool = service<IniAppWriteBoolFn>("INIAPP_WRITE_BOOL");
            const uint16_t index = s->library->index;
            // The narrowing to 16 bits loses nothing, as each value was checked to lie from 0 to
            // 100.
            for (int i = 0; i < 4; ++i)
              if (writeInt) writeInt(index, key(*s->library, kMarginKeys[i]).c_str(), int16_t(values[i]));
            for (const Switch& sw : kSwitches)
              if (writeBool)
                writeBool(index, key(*s->library, sw.key).c_str(), IsDlgButtonChecked(dialog, sw.id) == BST_CHECKED);
            // Result 0 means stored; ShowMargins turns it into true.
            EndDialog(dialog, 0);
            return TRUE;
          }
          case IDCANCEL:
            EndDialog(dialog, 1);
            return TRUE;
          case 3:
            if (auto help = service<VelmarinHelpFn>("VELMARINHELP")) help(dialog, LEX_HELP_MARGINS);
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

// True only after OK has stored the values. Cancel ends with 1 and a dialog that cannot be created
// gives -1, so both return false.
bool ShowMargins(TextLibrary& library, HWND owner, HDC printer, const wb::PrintInfo* info) {
  MarginState state{&library, printer, info};
  return DialogBoxParamA(library.language, MAKEINTRESOURCEA(LEX_DIALOG_MARGINS), owner, MARGINDLGPROC,
                         reinterpret_cast<LPARAM>(&state)) == 0;
}

}  // namespace tw
