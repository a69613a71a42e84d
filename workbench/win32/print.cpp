// Printing services of the workbench: the commands Print and Page view, which hand the current
// document to its application with the print information record, the print job around the
// pages the application draws (start, end of page, status text, end; page-window requests
// 1025 with 6, 8, 11 and 7), the job of the printer test page, and the export PAINT_SPECIAL.
//
// The application starts every page itself (StartPage on the printer context it was given)
// and ends it through the workbench, which can then stop the job between pages.
#include <windows.h>
#include <winspool.h>

#include <cstring>
#include <vector>

#include "iface/corvolang_ids.h"
#include "iface/workbench_ids.h"
#include "layout/win32/layout.h"
#include "workbench/exports.h"
#include "workbench/keys.h"
#include "workbench/printing.h"
#include "workbench/settings.h"
#include "workbench/win32/appcalls.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

// The running job and its print dialog.
PrintJob g_job;
HWND g_dialog = nullptr;

INT_PTR CALLBACK PRINTINGDLGPROC(HWND dialog, UINT msg, WPARAM, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      SetFocus(GetDlgItem(dialog, IDCANCEL));
      return FALSE;
    case WM_COMMAND:
      print_job_stop(g_job);
      return TRUE;
    default:
      return FALSE;
  }
}

// While the printer works: the waiting messages go on (those of the print dialog to it), so
// that the stop button can be pressed.
BOOL CALLBACK abort_procedure(HDC, int) {
  MSG m;
  while (!g_job.aborted && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (g_dialog && IsDialogMessageA(g_dialog, &m)) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  return !g_job.aborted;
}

HDC dc_of(void* printer) { return static_cast<HDC>(printer); }

// The job's calls on this system.
const PrintJobCalls& job_calls() {
  static const PrintJobCalls calls = [] {
    PrintJobCalls c;
    c.openDialog = [](void*) {
      g_dialog = CreateDialogParamA(frame().language, MAKEINTRESOURCEA(DLG_PRINTING), frame().window,
                                    PRINTINGDLGPROC, 0);
    };
    c.closeDialog = [](void*) {
      if (g_dialog) DestroyWindow(g_dialog);
      g_dialog = nullptr;
    };
    c.startDocument = [](void*, void* printer) {
      SetAbortProc(dc_of(printer), abort_procedure);
      std::string name = key_text(kAppTitle);
      DOCINFOA doc{sizeof doc};
      doc.lpszDocName = name.c_str();
      return StartDocA(dc_of(printer), &doc) > 0;
    };
    c.endPage = [](void*, void* printer) { return EndPage(dc_of(printer)) > 0; };
    c.endDocument = [](void*, void* printer) { EndDoc(dc_of(printer)); };
    c.abortDocument = [](void*, void* printer) { AbortDoc(dc_of(printer)); };
    c.pumpMessages = [](void*) { abort_procedure(nullptr, 0); };
    c.running = [](void*, bool on) {
      if (on && g_dialog) ShowWindow(g_dialog, SW_SHOW);
      EnableWindow(frame().window, on ? FALSE : TRUE);
    };
    c.message = [](void*, int text) { show_message(UINT(text)); };
    return c;
  }();
  return calls;
}

// The printer's settings with a DIN A4 sheet upright: the pages are laid out for it.
std::vector<char> a4_settings(const PrinterDevice& p) {
  std::vector<char> buffer;
  HANDLE printer = nullptr;
  if (!OpenPrinterA(const_cast<char*>(p.device.c_str()), &printer, nullptr)) return buffer;
  LONG size = DocumentPropertiesA(nullptr, printer, const_cast<char*>(p.device.c_str()), nullptr,
                                  nullptr, 0);
  if (size >= LONG(sizeof(DEVMODEA))) {
    buffer.resize(size_t(size));
    auto* dm = reinterpret_cast<DEVMODEA*>(buffer.data());
    if (DocumentPropertiesA(nullptr, printer, const_cast<char*>(p.device.c_str()), dm, nullptr,
                            DM_OUT_BUFFER) == IDOK) {
      dm->dmPaperSize = DMPAPER_A4;
      dm->dmOrientation = DMORIENT_PORTRAIT;
      dm->dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
      DocumentPropertiesA(nullptr, printer, const_cast<char*>(p.device.c_str()), dm, dm,
                          DM_IN_BUFFER | DM_OUT_BUFFER);
    } else {
      buffer.clear();
    }
  }
  ClosePrinter(printer);
  return buffer;
}

// The default printer's context, or null (the printer is named in *out).
HDC default_printer(PrinterDevice* out) {
  char text[300];
  GetProfileStringA("windows", "device", "", text, sizeof text);
  if (!parse_printer_device(text, *out)) return nullptr;
  std::vector<char> settings = a4_settings(*out);
  auto* dm = settings.empty() ? nullptr : reinterpret_cast<DEVMODEA*>(settings.data());
  HDC dc = CreateDCA(out->driver.c_str(), out->device.c_str(), out->port.c_str(), dm);
  if (!dc) dc = CreateDCA("WINSPOOL", out->device.c_str(), nullptr, dm);
  return dc;
}

void copy_field(char* field, size_t size, const std::string& value) {
  std::memset(field, 0, size);
  std::memcpy(field, value.data(), std::min(value.size(), size - 1));
}

// The date of the print: the file's last change when the document has a file and no unsaved
// changes, now otherwise.
std::string date_of(const DocumentRecord& d) {
  SYSTEMTIME t;
  GetLocalTime(&t);
  if (d.hasFile && !d.modified && d.fileStamp.time > 0) {
    FILETIME utc{DWORD(uint64_t(d.fileStamp.time)), DWORD(uint64_t(d.fileStamp.time) >> 32)};
    FILETIME local;
    SYSTEMTIME changed;
    if (FileTimeToLocalFileTime(&utc, &local) && FileTimeToSystemTime(&local, &changed))
      t = changed;
  }
  return print_date(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
}

void fill_print_info(PrintInfo& info, DocumentRecord& d) {
  std::memset(&info, 0, sizeof info);
  info.leftMargin = uint16_t(print_margin(read_number(kKeyLeftDistance, 0)));
  info.topMargin = uint16_t(print_margin(read_number(kKeyTopDistance, 0)));
  info.document = &d;
  std::string date = date_of(d);
  copy_field(info.date, sizeof info.date, date);
}

void hand_over(uint32_t message) {
  DocumentRecord* d = documents().current;
  if (!d) return;
  PrintInfo info;
  fill_print_info(info, *d);
  if (message == AM_PAGE_VIEW) {
    app::to_doc(d, AM_PAGE_VIEW, d->document, app::address(&info));
    return;
  }
  PrinterDevice printer;
  WAITING(1);
  HDC dc = default_printer(&printer);
  WAITING(0);
  if (!dc) {
    show_message(TXT_NO_PRINTER);
    return;
  }
  info.printer = dc;
  copy_field(info.area + kPrintDriver, 20, printer.driver);
  copy_field(info.area + kPrintDevice, 100, printer.device);
  copy_field(info.area + kPrintPort, 20, printer.port);
  app::to_doc(d, AM_PRINT, d->document, app::address(&info));
  DeleteDC(dc);
}

}  // namespace

bool print_test_page() {
  PrinterDevice printer;
  HDC dc = default_printer(&printer);
  if (!dc) {
    show_message(TXT_NO_PRINTER);
    return false;
  }
  bool printed = false;
  if (print_job_start(g_job, job_calls(), dc)) {
    if (StartPage(dc) > 0) {
      draw_test_page(dc);
      printed = print_job_end_page(g_job, job_calls(), dc) == 1;
    } else {
      g_job.aborted = true;
    }
    print_job_end(g_job, job_calls(), dc);
  }
  DeleteDC(dc);
  return printed;
}

void command_print() { hand_over(AM_PRINT); }
void command_page_view() { hand_over(AM_PAGE_VIEW); }

LRESULT print_service(WPARAM what, LPARAM lParam) {
  // The printer context travels whole: on this platform a handle is wider than 16 bits.
  HDC printer = reinterpret_cast<HDC>(lParam);
  switch (what) {
    case PS_PRINT_START:
      return print_job_start(g_job, job_calls(), printer);
    case PS_PAGE_END:
      return print_job_end_page(g_job, job_calls(), printer);
    case PS_PAGE_FAILED:
      return print_job_page_failed(g_job, job_calls(), printer);
    case PS_PRINT_END:
      return print_job_end(g_job, job_calls(), printer);
    case PS_PRINT_PROGRESS:
      if (!g_dialog) return 0;
      SetDlgItemTextA(g_dialog, IDC_PRINT_STATUS, reinterpret_cast<const char*>(lParam));
      return 1;
    default:
      return 0;
  }
}

}  // namespace wb

extern "C" WB_EXPORT int PAINT_SPECIAL(HDC dc, uint16_t a, uint16_t b, const char* key) {
  return LY_PAINT_SPECIAL(dc, a, b, key, "Seite: 381");
}
