// The go-to-line dialog (105 of lexide): the file's line count formatted into 1042, the line in
// edit 1008 with the up-down control 1081 beside it, OK checking the range (text 112), Help.
#include <cstdio>
#include <cstdlib>

#include "iface/services.h"
#include "iface/text_ids.h"
#include "spinctl/win32/spinctl.h"
#include "text/win32/library.h"

namespace tw {
namespace {

// Shared between GoToLineDialog and JUMPLINEPROC: the caller fills it on its stack, and the dialog
// writes only chosen.
struct JumpLine {
  TextLibrary* library;
  int32_t lines;
  int32_t current;
  int32_t chosen;
};

// The up-down control counts in 16 bits: longer files get the arrows up to 32767 and the
// edit field for the lines beyond.
int16_t spinLimit(int32_t v) { return int16_t(v > 32767 ? 32767 : v < -32768 ? -32768 : v); }

}  // namespace

extern "C" INT_PTR CALLBACK JUMPLINEPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the pointer, as Windows sends some messages before it;
  // WM_COMMAND therefore tests j first.
  auto* j = reinterpret_cast<JumpLine*>(GetWindowLongPtrA(dlg, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dlg, DWLP_USER, lParam);
      j = reinterpret_cast<JumpLine*>(lParam);
      char format[128] = {}, count[160];
      GetDlgItemTextA(dlg, LEX_GOTO_FORMAT, format, sizeof format);
      std::snprintf(count, sizeof count, format, int(j->lines));
      SetDlgItemTextA(dlg, LEX_GOTO_COUNT, count);
      HWND edit = GetDlgItem(dlg, LEX_GOTO_EDIT);
      UP_DOWN_CTRL_SET(GetDlgItem(dlg, LEX_GOTO_UPDOWN), edit, spinLimit(j->current), 1,
                       spinLimit(j->lines));
      char text[16];
      std::snprintf(text, sizeof text, "%ld", long(j->current));
      SetWindowTextA(edit, text);
      SetFocus(edit);
      SendMessageA(edit, EM_SETSEL, 0, 32767);
      // FALSE keeps the focus set above; TRUE would let the dialog manager choose the control.
      return FALSE;
    }
    case WM_COMMAND:
      if (!j) return FALSE;
      switch (LOWORD(wParam)) {
        case IDOK: {
          char text[16] = {};
          // At most 9 characters are read, so the largest value, 999999999, still fits a 32-bit
          // long.
          GetDlgItemTextA(dlg, LEX_GOTO_EDIT, text, 10);
          // Empty or non-numeric text gives 0 and so fails the range check; "12ab" counts as 12.
          const long value = std::strtol(text, nullptr, 10);
          if (value < 1 || value > j->lines) {
            char format[256], shown[320];
            CopyText(*j->library, TEXT_STR_OUT_OF_RANGE, format, sizeof format);
            std::snprintf(shown, sizeof shown, format, int(value), 1, int(j->lines));
            using MessageFn = void (*)(const char*);
            if (auto show = reinterpret_cast<MessageFn>(reinterpret_cast<void*>(
                    GetProcAddress(GetModuleHandleA(nullptr), "MESSAGE"))))
              show(shown);
            // The dialog stays open with the whole entry selected, so that typing replaces it.
            HWND edit = GetDlgItem(dlg, LEX_GOTO_EDIT);
            SetFocus(edit);
            SendMessageA(edit, EM_SETSEL, 0, 32767);
            return TRUE;
          }
          j->chosen = int32_t(value);
          EndDialog(dlg, IDOK);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dlg, IDCANCEL);
          return TRUE;
        case 3:
          if (auto help = reinterpret_cast<VelmarinHelpFn>(reinterpret_cast<void*>(
                  GetProcAddress(GetModuleHandleA(nullptr), "VELMARINHELP"))))
            help(dlg, LEX_HELP_GO_TO_LINE);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

// Runs the dialog modally and returns the chosen line, counted from 1. 0 means no jump: cancelled,
// no language library, no lines, or a dialog that could not be created.
int32_t GoToLineDialog(TextLibrary& library, HWND owner, int32_t lines, int32_t current) {
  if (!library.language || lines < 1) return 0;
  // The starting line is clamped into the file: with 50 lines, 0 becomes 1 and 80 becomes 50.
  JumpLine j{&library, lines, current < 1 ? 1 : current > lines ? lines : current, 0};
  // j may live on the stack because this call returns only after the dialog has closed.
  const INT_PTR r = DialogBoxParamA(library.language, MAKEINTRESOURCEA(LEX_DIALOG_GO_TO_LINE), owner,
                                    JUMPLINEPROC, reinterpret_cast<LPARAM>(&j));
  return r == IDOK ? j.chosen : 0;
}

}  // namespace tw
