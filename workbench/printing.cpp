// The margins and the date of the print information record.
#include "workbench/printing.h"

#include "iface/corvolang_ids.h"

#include <algorithm>
#include <cstdio>

namespace wb {

int print_margin(int value) { return std::clamp(value, 0, 50); }

std::string print_date(int year, int month, int day, int hour, int minute) {
  char text[40];
  std::snprintf(text, sizeof text, " %2d.%02d.%04d %2d:%02d", day, month, year, hour, minute);
  return text;
}

}  // namespace wb

namespace wb {

bool parse_printer_device(const char* text, PrinterDevice& out) {
  std::string fields[3];
  int n = 0;
  for (const char* p = text ? text : ""; *p && n < 3; ++n) {
    if (n > 0)
      while (*p == ' ') ++p;
    const char* end = p;
    while (*end && (*end != ',' || n == 2)) ++end;
    fields[n].assign(p, end);
    p = *end ? end + 1 : end;
  }
  if (n < 3 || fields[0].empty() || fields[1].empty() || fields[2].empty()) return false;
  out = {fields[0], fields[1], fields[2]};
  return true;
}

}  // namespace wb

namespace wb {

int print_job_start(PrintJob& job, const PrintJobCalls& c, void* printer) {
  if (job.printer || !printer) return 0;  // one job at a time
  job = PrintJob{printer, false};
  if (c.openDialog) c.openDialog(c.context);
  if (c.startDocument && !c.startDocument(c.context, printer)) {
    if (c.closeDialog) c.closeDialog(c.context);
    job = PrintJob{};
    if (c.message) c.message(c.context, TXT_PRINT_REFUSED);
    return 0;
  }
  if (c.running) c.running(c.context, true);
  return 1;
}

int print_job_end_page(PrintJob& job, const PrintJobCalls& c, void* printer) {
  if (!job.printer || printer != job.printer) return 0;
  // Not every system calls the abort procedure while it spools: between two pages the
  // waiting messages go on here as well, so that the stop button works everywhere.
  if (c.pumpMessages) c.pumpMessages(c.context);
  if (job.aborted) return 0;
  if (c.endPage && !c.endPage(c.context, printer)) {
    // The printer went away or its spooler refused the page: the job stops here.
    job.aborted = true;
    if (c.message) c.message(c.context, TXT_PRINT_FAILED);
    return 0;
  }
  return 1;
}

int print_job_page_failed(PrintJob& job, const PrintJobCalls& c, void* printer) {
  if (!job.printer || printer != job.printer) return 0;
  if (!job.aborted && c.message) c.message(c.context, TXT_PRINT_FAILED);
  job.aborted = true;
  return 1;
}

int print_job_end(PrintJob& job, const PrintJobCalls& c, void* printer) {
  if (!job.printer || printer != job.printer) return 0;
  // A stopped job is thrown away, not sent half.
  if (job.aborted) {
    if (c.abortDocument) c.abortDocument(c.context, printer);
  } else if (c.endDocument) {
    c.endDocument(c.context, printer);
  }
  if (c.running) c.running(c.context, false);
  if (c.closeDialog) c.closeDialog(c.context);
  job = PrintJob{};
  return 1;
}

void print_job_stop(PrintJob& job) {
  if (job.printer) job.aborted = true;
}

}  // namespace wb
