// What the workbench puts into the print information record before it hands a document to
// its application for printing or the page view: the margins limited to their range and the
// print date.
#pragma once

#include <string>

namespace wb {

// LeftDistance and TopDistance as the record carries them: 0 ... 50 millimetres.
int print_margin(int value);

// " dd.mm.yyyy hh:mm" with the day and the hour filled with blanks to two places, the month
// and the minute with zeros; month counts from 1.
std::string print_date(int year, int month, int day, int hour, int minute);

}  // namespace wb

namespace wb {

// The default printer as the platform's settings name it (section windows, key device):
// device name, driver and port separated by commas, blanks after each comma skipped.
struct PrinterDevice {
  std::string device, driver, port;
};
// False when the text does not name all three.
bool parse_printer_device(const char* text, PrinterDevice& out);

}  // namespace wb

namespace wb {

// The print job around the pages an application draws (start job, end page, end job and the
// stop button of the print dialog), over the few printer and window calls it needs, so that
// every way a job can go (a refused start, a page the printer refuses, the user's stop) is this
// one piece of code. Every call may be null; it then does nothing (and succeeds).
struct PrintJobCalls {
  void* context = nullptr;
  void (*openDialog)(void* context) = nullptr;   // the modeless print dialog, made
  void (*closeDialog)(void* context) = nullptr;
  bool (*startDocument)(void* context, void* printer) = nullptr;  // false: refused
  bool (*endPage)(void* context, void* printer) = nullptr;        // false: refused
  void (*endDocument)(void* context, void* printer) = nullptr;
  void (*abortDocument)(void* context, void* printer) = nullptr;  // thrown away, nothing sent
  void (*pumpMessages)(void* context) = nullptr;  // the waiting messages (the stop button) go on
  // The job runs (the dialog shown, the frame disabled) or has ended (the frame enabled).
  void (*running)(void* context, bool on) = nullptr;
  void (*message)(void* context, int text) = nullptr;  // a numbered text of the language library
};

struct PrintJob {
  void* printer = nullptr;  // the running job's printer context; null between jobs
  bool aborted = false;     // stopped by the user or by a refused page
};

// Start job (request 1025/6): 1 when the document started on the printer (the frame is
// disabled while the job runs), 0 when a job runs already or the printer refuses the start
// (text 2104; nothing stays open).
int print_job_start(PrintJob& job, const PrintJobCalls& calls, void* printer);
// End page (1025/8): the waiting messages first; 0 once the job is stopped, also when the
// printer refuses this page (text 2210, the job is stopped), else 1.
int print_job_end_page(PrintJob& job, const PrintJobCalls& calls, void* printer);
// A page the application could not start on the printer (1025/8450): the job is stopped
// (text 2210 unless the user stopped it already), so that its end throws the document away
// instead of sending the pages printed so far. 0 for a printer that is not the job's.
int print_job_page_failed(PrintJob& job, const PrintJobCalls& calls, void* printer);
// End job (1025/7): the document ended, or thrown away when the job was stopped; the frame
// takes input again, the dialog goes, the next job may start. 0 for a printer that is not the
// job's.
int print_job_end(PrintJob& job, const PrintJobCalls& calls, void* printer);
// The print dialog's button.
void print_job_stop(PrintJob& job);

}  // namespace wb
