// The print font dialog of both editors (font_dialog.h).
#include "printfont/win32/font_dialog.h"

#include <commdlg.h>

#include <cstring>
#include <string>

#include "spinctl/win32/spinctl.h"

namespace pf {
namespace {

constexpr char kStateProperty[] = "VelmarinPrintFont";
constexpr int kStyleList = 1137;

// What the hook works with, reached through the dialog's custom data.
struct HookState {
  const FontDialogSetup* setup;
  int percent;
  std::string style;  // the style list's choice on OK
};

HookState* state_of(HWND dialog) { return static_cast<HookState*>(GetPropA(dialog, kStateProperty)); }

std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The percent field on OK: true with the value when it lies within the limits.
bool take_percent(HWND dialog, HookState& s) {
  const FontDialogSetup& setup = *s.setup;
  int16_t out = 0;
  const int value = UP_DOWN_CTRL_GET(GetDlgItem(dialog, setup.percentSpin), &out);
  char text[16] = "";
  GetDlgItemTextA(dialog, setup.percentEdit, text, sizeof text);
  if (!out && text[0] && PercentHolds(value)) {
    s.percent = value;
    // The style name as the list shows it (not every system hands it back in lpszStyle).
    HWND styles = GetDlgItem(dialog, kStyleList);
    const LRESULT i = styles ? SendMessageA(styles, CB_GETCURSEL, 0, 0) : CB_ERR;
    char name[LF_FACESIZE * 2] = "";
    if (i != CB_ERR && SendMessageA(styles, CB_GETLBTEXTLEN, WPARAM(i), 0) < LRESULT(sizeof name))
      SendMessageA(styles, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(name));
    s.style = name;
    return true;
  }
  HWND edit = GetDlgItem(dialog, setup.percentEdit);
  if (setup.outOfRange) setup.outOfRange(value, kPercentMin, kPercentMax);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  return false;
}

int CALLBACK face_found(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM known) {
  *reinterpret_cast<bool*>(known) = true;
  return 0;
}

}  // namespace

HDC DefaultPrinterDC() {
  char value[512] = "";
  GetProfileStringA("windows", "device", "", value, sizeof value);
  const std::string v = value;
  const size_t c1 = v.find(',');
  const std::string device = trimmed(v.substr(0, c1));
  if (device.empty()) return nullptr;
  return CreateDCA("WINSPOOL", device.c_str(), nullptr, nullptr);
}

bool PrintFaceKnown(const std::string& face) {
  if (face.empty() || face.size() >= LF_FACESIZE) return false;
  LOGFONTA lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(lf.lfFaceName, face.c_str(), sizeof lf.lfFaceName);
  bool known = false;
  if (HDC printer = DefaultPrinterDC()) {
    EnumFontFamiliesExA(printer, &lf, face_found, reinterpret_cast<LPARAM>(&known), 0);
    DeleteDC(printer);
  }
  if (!known) {
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExA(screen, &lf, face_found, reinterpret_cast<LPARAM>(&known), 0);
    ReleaseDC(nullptr, screen);
  }
  return known;
}

bool ChoosePrintFont(const FontDialogSetup& setup, FontChoice& choice) {
  LOGFONTA lf{};
  lf.lfHeight = 20;
  lf.lfWeight = WeightOf(choice.code);
  lf.lfItalic = BYTE(choice.code & 1);
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(lf.lfFaceName, choice.face.empty() ? kDefaultFace : choice.face.c_str(), sizeof lf.lfFaceName);
  char style[LF_FACESIZE] = "";
  lstrcpynA(style, choice.style.c_str(), sizeof style);
  HookState state{&setup, PercentHolds(choice.percent) ? choice.percent : kPercentDefault, ""};
  HDC printer = DefaultPrinterDC();
  CHOOSEFONTA cf{};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = setup.owner;
  cf.hDC = printer;
  cf.lpLogFont = &lf;
  // Printer fonts, help, hook, template, from the logical font, with the style name; the
  // screen's fonts when there is no printer.
  cf.Flags = (printer ? CF_PRINTERFONTS : CF_SCREENFONTS) | CF_SHOWHELP | CF_ENABLEHOOK | CF_ENABLETEMPLATE |
             CF_INITTOLOGFONTSTRUCT | CF_USESTYLE;
  cf.nFontType = printer ? PRINTER_FONTTYPE : SCREEN_FONTTYPE;
  cf.lpfnHook = FONTHOOK;
  cf.hInstance = setup.language;
  cf.lpTemplateName = MAKEINTRESOURCEA(kFontTemplate);
  cf.lpszStyle = style;
  cf.lCustData = reinterpret_cast<LPARAM>(&state);
  const BOOL ok = ChooseFontA(&cf);
  if (printer) DeleteDC(printer);
  if (!ok || !lf.lfFaceName[0]) return false;
  choice.face = lf.lfFaceName;
  choice.code = CodeOf(int(lf.lfWeight), lf.lfItalic != 0);
  choice.style = !state.style.empty() ? state.style : style;
  choice.percent = state.percent;
  return true;
}

}  // namespace pf

extern "C" UINT_PTR CALLBACK FONTHOOK(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    if (msg == WM_INITDIALOG) {
      const auto* cf = reinterpret_cast<const CHOOSEFONTA*>(lParam);
      auto* s = reinterpret_cast<pf::HookState*>(cf->lCustData);
      SetPropA(dialog, pf::kStateProperty, s);
      if (HWND sizes = GetDlgItem(dialog, pf::kSizeList)) {
        EnableWindow(sizes, FALSE);
        ShowWindow(sizes, SW_HIDE);
      }
      UP_DOWN_CTRL_SET(GetDlgItem(dialog, s->setup->percentSpin), GetDlgItem(dialog, s->setup->percentEdit),
                       int16_t(s->percent), int16_t(pf::kPercentMin), int16_t(pf::kPercentMax));
      SendDlgItemMessageA(dialog, s->setup->percentEdit, EM_LIMITTEXT, 3, 0);
      return TRUE;
    }
    pf::HookState* s = pf::state_of(dialog);
    if (!s) return FALSE;
    if (msg == WM_COMMAND && LOWORD(wParam) == IDOK) return pf::take_percent(dialog, *s) ? FALSE : TRUE;
    if (msg == WM_COMMAND && LOWORD(wParam) == pf::kHelpButton) {
      if (s->setup->help) s->setup->help(dialog, s->setup->helpContext);
      return TRUE;
    }
    if (msg == WM_DESTROY) RemovePropA(dialog, pf::kStateProperty);
  } catch (...) {
  }
  return FALSE;
}
