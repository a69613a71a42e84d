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
