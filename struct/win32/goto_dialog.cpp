// The go-to-line dialog (105 of the language library): the document's line count formatted
// into 1042 (text 1041), the line in edit 1005 with the up-down control 1081, OK checking the
// range (message 115), Help. The statics are painted on light grey, the edit on white.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "iface/services.h"
#include "iface/struct_ids.h"
#include "spinctl/win32/spinctl.h"
#include "struct/win32/host.h"

namespace sg {
namespace {

// Asks for a line number in a modal dialog and hands it back, with 0 standing for no choice.
// GoToLineDialog clamps the offered line and keeps the state on its own stack, which is enough
// because the call returns only after the dialog has closed. WM_INITDIALOG stores the state's
// address in DWLP_USER, and later messages fetch it from there. OK fills in the chosen line only
// after the range check, and the caller reads it only when the dialog ended with IDOK.
constexpr uint32_t kHelpGoToLine = 5065;

// Searches the exports of the program that started the process, not of this library; the result is
// null when the name is not exported, so test it before calling.
template <typename Fn>
Fn service(const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), name)));
}

struct GoToLineState {
  EditorLibrary* library;
  uint32_t lines;
  uint32_t line;    // offered first
  uint32_t chosen;  // on OK
};

// The up-down control counts in 16 bits: longer files get the arrows up to 32767 and the edit
// for the lines beyond.
int16_t spinLimit(uint32_t v) { return int16_t(v > 32767 ? 32767 : v); }

void selectAll(HWND dialog) {
  HWND edit = GetDlgItem(dialog, FIG_GOTO_LINE);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
}

INT_PTR CALLBACK GOTOLINEDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    auto* s = reinterpret_cast<GoToLineState*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
      case WM_INITDIALOG: {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        s = reinterpret_cast<GoToLineState*>(lParam);
        char format[256] = {}, count[300];
        CopyText(*s->library, FIG_TEXT_LINE_COUNT, format, sizeof format);
        std::snprintf(count, sizeof count, format, int(s->lines));
        SetDlgItemTextA(dialog, FIG_GOTO_COUNT, count);
        HWND edit = GetDlgItem(dialog, FIG_GOTO_LINE);
        UP_DOWN_CTRL_SET(GetDlgItem(dialog, FIG_GOTO_SPIN), edit, spinLimit(s->line), 1,
                         spinLimit(s->lines));
        char text[16];
        std::snprintf(text, sizeof text, "%u", unsigned(s->line));
        SetWindowTextA(edit, text);
        selectAll(dialog);
        return FALSE;  // the focus is set
      }
      case WM_CTLCOLORDLG:
      case WM_CTLCOLORSTATIC:
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(192, 192, 192));
        return reinterpret_cast<INT_PTR>(GetStockObject(LTGRAY_BRUSH));
      case WM_CTLCOLOREDIT:
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
      case WM_COMMAND:
        if (!s) return FALSE;
        switch (LOWORD(wParam)) {
          case IDOK: {
            char text[16] = {};
            // The limit of 11 includes the closing 0, leaving ten characters: enough for
            // 4294967295, the largest uint32_t, and too few to overflow strtoll.
            GetDlgItemTextA(dialog, FIG_GOTO_LINE, text, 11);
            char* end = nullptr;
            const long long value = std::strtoll(text, &end, 10);
            // Something must have been converted and nothing may follow it: "" and "12x" both
            // fail.
            const bool number = end != text && *end == 0;
            // With 50 lines, 51 is reported as 51 against 1 to 50, and "abc" as 0; the dialog
            // stays open.
            if (!number || value < 1 || value > static_cast<long long>(s->lines)) {
              char format[256] = {}, shown[320];
              CopyText(*s->library, FIG_TEXT_OUT_OF_RANGE, format, sizeof format);
              std::snprintf(shown, sizeof shown, format, number ? int(value) : 0, 1, int(s->lines));
              const EditorHost& h = s->library->app.host;
              if (h.message) h.message(h.context, shown);
              selectAll(dialog);
              return TRUE;
            }
            s->chosen = static_cast<uint32_t>(value);
            EndDialog(dialog, IDOK);
            return TRUE;
          }
          case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
          case 3:
            if (auto help = service<VelmarinHelpFn>("VELMARINHELP")) help(dialog, kHelpGoToLine);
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

uint32_t GoToLineDialog(EditorLibrary& library, uint32_t lines, uint32_t line) {
  if (!library.language || lines < 1) return 0;
  GoToLineState s{&library, lines, line < 1 ? 1 : line > lines ? lines : line, 0};
  HWND owner = library.frame ? GetLastActivePopup(library.frame) : nullptr;
  const INT_PTR r = DialogBoxParamA(library.language, MAKEINTRESOURCEA(FIG_DIALOG_GO_TO_LINE),
                                    owner, GOTOLINEDLGPROC, reinterpret_cast<LPARAM>(&s));
  // Lines count from 1, so 0 is free to mean cancelled or a dialog that could not be opened.
  return r == IDOK ? s.chosen : 0;
}

}  // namespace sg
