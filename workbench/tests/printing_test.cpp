// The margins and the date that the print information record carries.
#include <gtest/gtest.h>

#include "workbench/printing.h"

namespace {

TEST(PrintInfo, MarginsAreLimitedToZeroToFifty) {
  const int cases[][2] = {{-5, 0}, {0, 0}, {1, 1}, {25, 25}, {50, 50}, {51, 50}, {80, 50}};
  for (const auto& c : cases) EXPECT_EQ(wb::print_margin(c[0]), c[1]) << c[0];
}

TEST(PrintInfo, DateHasBlankFilledDayAndHour) {
  EXPECT_EQ(wb::print_date(2024, 3, 5, 9, 7), "  5.03.2024  9:07");
  EXPECT_EQ(wb::print_date(1999, 12, 31, 23, 59), " 31.12.1999 23:59");
  EXPECT_EQ(wb::print_date(2027, 1, 1, 0, 0), "  1.01.2027  0:00");
  EXPECT_LT(wb::print_date(2027, 12, 31, 23, 59).size(), 20u);  // fits the record's field
}

}  // namespace

namespace {

TEST(PrintInfo, DefaultPrinterNamesDeviceDriverAndPort) {
  struct Case {
    const char* text;
    bool ok;
    const char *device, *driver, *port;
  };
  const Case cases[] = {
      {"Velmarin PS,wineps.drv,LPT1:", true, "Velmarin PS", "wineps.drv", "LPT1:"},
      {"HP LaserJet,  winspool,   Ne00:", true, "HP LaserJet", "winspool", "Ne00:"},
      {"A,B,C,D", true, "A", "B", "C,D"},  // the port is the rest
      {"A,B", false, "", "", ""},
      {"A,,C", false, "", "", ""},
      {"", false, "", "", ""},
  };
  for (const Case& c : cases) {
    wb::PrinterDevice p;
    ASSERT_EQ(wb::parse_printer_device(c.text, p), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(p.device, c.device);
    EXPECT_EQ(p.driver, c.driver);
    EXPECT_EQ(p.port, c.port);
  }
}

}  // namespace
