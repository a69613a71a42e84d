// The date text of the document information and the build header.
#include <gtest/gtest.h>

#include "workbench/dates.h"

namespace {

TEST(HeaderDate, DayMonthNameYearAndTime) {
  const char* months = "Januar|Februar|März|April|Mai|Juni|Juli|August|September|Oktober|November|Dezember";
  EXPECT_EQ(wb::header_date(2024, 2, 5, 9, 7, months), "5. März 2024, 9:07");
  EXPECT_EQ(wb::header_date(1999, 11, 31, 23, 59, months), "31. Dezember 1999, 23:59");
  EXPECT_EQ(wb::header_date(2024, 0, 1, 0, 0, months), "1. Januar 2024, 0:00");
  EXPECT_EQ(wb::header_date(2024, 5, 1, 0, 0, "Jan|Feb"), "1. 2024, 0:00");  // names missing
}

}  // namespace
