// Printer setup (dialog 552 of the language library): the printers of the platform's section
// devices with the default one selected, the driver's own setup, and the printing margins
// LeftDistance and TopDistance (0 to 100, checked on OK). OK writes the margins and makes the
// chosen printer the default (section windows, key device); Cancel changes nothing. The test
// page shows on the default printer where it prints: a grey frame around the printable area,
// arrows at the left and top margins and their texts.
#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <string>
#include <vector>

#include "iface/corvolang_ids.h"
#include "iface/workbench_ids.h"
#include "spinctl/win32/spinctl.h"
#include "workbench/exports.h"
#include "workbench/options.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

struct Printer {
  std::string device, driver, port;
};

struct PrinterDialog {
  std::vector<Printer> printers;
};

std::string trim_blanks(const std::string& s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// "driver,port[,port...]": the driver and the first port.
Printer printer_of(const char* device, const std::string& value) {
  Printer p{device, "", ""};
  size_t c1 = value.find(',');
  p.driver = trim_blanks(value.substr(0, c1));
  if (c1 != std::string::npos) {
    size_t c2 = value.find(',', c1 + 1);
    p.port = trim_blanks(value.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1));
  }
  return p;
}

std::vector<Printer> read_printers() {
  std::vector<Printer> out;
  std::vector<char> names(4096);
  DWORD n = GetProfileStringA("devices", nullptr, "", names.data(), DWORD(names.size()));
  for (DWORD at = 0; at < n && names[at]; at += DWORD(lstrlenA(&names[at]) + 1)) {
    char value[256] = "";
    GetProfileStringA("devices", &names[at], "", value, sizeof value);
    out.push_back(printer_of(&names[at], value));
  }
  return out;
}

std::string default_device() {
  char value[512] = "";
  GetProfileStringA("windows", "device", "", value, sizeof value);
  std::string v = value;
  return trim_blanks(v.substr(0, v.find(',')));
}

int selected(HWND dlg) {
  LRESULT i = SendDlgItemMessageA(dlg, IDC_LIST, LB_GETCURSEL, 0, 0);
  return i == LB_ERR ? -1 : int(i);
}

bool margin(HWND dlg, int edit, int& value) {
  char text[32] = "";
  GetDlgItemTextA(dlg, edit, text, sizeof text);
  bool number = parse_field_number(text, value);
  if (number && value >= kMarginMin && value <= kMarginMax) return true;
  field_out_of_range(dlg, edit, number ? value : 0, kMarginMin, kMarginMax);
  return false;
}

void driver_setup(HWND dlg, const Printer& p) {
  HANDLE printer = nullptr;
  if (!OpenPrinterA(const_cast<char*>(p.device.c_str()), &printer, nullptr)) return;
  LONG size = DocumentPropertiesA(dlg, printer, const_cast<char*>(p.device.c_str()), nullptr, nullptr, 0);
  if (size > 0) {
    std::vector<char> mode(static_cast<size_t>(size));
    auto* dm = reinterpret_cast<DEVMODEA*>(mode.data());
    if (DocumentPropertiesA(dlg, printer, const_cast<char*>(p.device.c_str()), dm, nullptr, DM_OUT_BUFFER) == IDOK)
      DocumentPropertiesA(dlg, printer, const_cast<char*>(p.device.c_str()), dm, dm,
                          DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER);
  }
  ClosePrinter(printer);
}

// An arrow along a line from the tail to the head, its two barbs `barb` long.
void arrow(HDC dc, POINT tail, POINT head, int barb) {
  MoveToEx(dc, tail.x, tail.y, nullptr);
  LineTo(dc, head.x, head.y);
  const int dx = head.x == tail.x ? 0 : (head.x < tail.x ? barb : -barb);
  const int dy = head.y == tail.y ? 0 : (head.y < tail.y ? barb : -barb);
  // The barbs lean back from the head, one to each side of the line.
  MoveToEx(dc, head.x, head.y, nullptr);
  LineTo(dc, head.x + dx + dy, head.y + dy + dx);
  MoveToEx(dc, head.x, head.y, nullptr);
  LineTo(dc, head.x + dx - dy, head.y + dy - dx);
}

void draw_text_at(HDC dc, int x, int y, const std::string& t) {
  TextOutA(dc, x, y, t.c_str(), int(t.size()));
}

INT_PTR CALLBACK PRINTERSETUPDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    auto* s = reinterpret_cast<PrinterDialog*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
      case WM_INITDIALOG: {
        SetWindowLongPtrA(dlg, DWLP_USER, lParam);
        s = reinterpret_cast<PrinterDialog*>(lParam);
        PrinterMargins m = read_printer_margins();
        UP_DOWN_CTRL_SET(GetDlgItem(dlg, IDC_PRINT_LEFT_SPIN), GetDlgItem(dlg, IDC_PRINT_LEFT),
                         int16_t(m.left), kMarginMin, kMarginMax);
        UP_DOWN_CTRL_SET(GetDlgItem(dlg, IDC_PRINT_TOP_SPIN), GetDlgItem(dlg, IDC_PRINT_TOP),
                         int16_t(m.top), kMarginMin, kMarginMax);
        SendDlgItemMessageA(dlg, IDC_PRINT_LEFT, EM_LIMITTEXT, 3, 0);
        SendDlgItemMessageA(dlg, IDC_PRINT_TOP, EM_LIMITTEXT, 3, 0);
        std::string def = default_device();
        std::string on = text(TXT_PRINTER_ON);
        for (size_t i = 0; i < s->printers.size(); ++i) {
          const Printer& p = s->printers[i];
          std::string item = p.device + on + p.port;
          SendDlgItemMessageA(dlg, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
          if (lstrcmpiA(p.device.c_str(), def.c_str()) == 0)
            SendDlgItemMessageA(dlg, IDC_LIST, LB_SETCURSEL, i, 0);
        }
        EnableWindow(GetDlgItem(dlg, IDC_PRINT_SETUP), selected(dlg) >= 0);
        return TRUE;
      }
      case WM_COMMAND:
        switch (LOWORD(wParam)) {
          case IDC_LIST:
            if (HIWORD(wParam) == LBN_SELCHANGE) EnableWindow(GetDlgItem(dlg, IDC_PRINT_SETUP), selected(dlg) >= 0);
            return TRUE;
          case IDC_PRINT_TEST:
            print_test_page();
            return TRUE;
          case IDC_PRINT_SETUP:
            if (int i = selected(dlg); i >= 0 && size_t(i) < s->printers.size()) driver_setup(dlg, s->printers[size_t(i)]);
            return TRUE;
          case IDOK: {
            PrinterMargins m;
            if (!margin(dlg, IDC_PRINT_LEFT, m.left) || !margin(dlg, IDC_PRINT_TOP, m.top)) return TRUE;
            write_printer_margins(m);
            if (int i = selected(dlg); i >= 0 && size_t(i) < s->printers.size()) {
              const Printer& p = s->printers[size_t(i)];
              std::string device = p.device + "," + p.driver + "," + p.port;
              WriteProfileStringA("windows", "device", device.c_str());
            }
            EndDialog(dlg, IDOK);
            return TRUE;
          }
          case IDCANCEL:
            EndDialog(dlg, IDCANCEL);
            return TRUE;
          case IDHELP:
            VELMARINHELP(dlg, HELP_PRINTER_SETUP);
            return TRUE;
        }
        break;
    }
  } catch (...) {
  }
  return FALSE;
}

}  // namespace

void draw_test_page(HDC dc) {
  // The printer's origin lies at the corner of its printable area.
  const int w = GetDeviceCaps(dc, HORZRES), h = GetDeviceCaps(dc, VERTRES);
  const int pen = 5, unit = std::max(1, h / 60);
  HPEN frame = CreatePen(PS_SOLID, pen, RGB(0, 0, 0));
  HBRUSH grey = CreateSolidBrush(RGB(223, 223, 223));
  HGDIOBJ oldPen = SelectObject(dc, frame), oldBrush = SelectObject(dc, grey);
  Rectangle(dc, pen / 2, pen / 2, w - pen / 2, h - pen / 2);
  SelectObject(dc, oldBrush);
  // Arrows from inside the page to the left and to the top edge of the printable area.
  arrow(dc, {w / 4, h / 2}, {pen, h / 2}, unit);
  arrow(dc, {w / 2, h / 4}, {w / 2, pen}, unit);
  SelectObject(dc, oldPen);
  DeleteObject(frame);
  DeleteObject(grey);
  HFONT font = CreateFontA(-unit, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH, "Arial");
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  draw_text_at(dc, 3 * unit, h / 2 + unit, text(TXT_TEST_PAGE_LEFT));
  draw_text_at(dc, w / 2 + unit, 3 * unit, text(TXT_TEST_PAGE_TOP));
  draw_text_at(dc, w / 8, h * 5 / 8, text(TXT_TEST_PAGE_TEXT));
  SelectObject(dc, oldFont);
  DeleteObject(font);
}

void command_printer_setup() {
  PrinterDialog s;
  s.printers = read_printers();
  DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_PRINTER_SETUP), dialog_owner(),
                  PRINTERSETUPDLGPROC, reinterpret_cast<LPARAM>(&s));
}

}  // namespace wb
