// The margins and the date that the print information record carries, and the print job.
#include <gtest/gtest.h>

#include <string>

#include "iface/page_requests.h"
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

namespace {

// A printer and window of the test's own: every call of the print job is written down, and
// the printer refuses the start or the page end the case names.
struct FakePrinter {
  std::string calls;
  bool refuseStart = false;
  int refusePage = 0;  // the page whose end the printer refuses (0: none)
  int pages = 0;
  int stopAtPage = 0;  // the user presses the stop button while this page is ended
  wb::PrintJob* job = nullptr;

  wb::PrintJobCalls Calls() {
    wb::PrintJobCalls c;
    c.context = this;
    c.openDialog = [](void* x) { Of(x).calls += "dialog "; };
    c.closeDialog = [](void* x) { Of(x).calls += "close "; };
    c.startDocument = [](void* x, void*) {
      Of(x).calls += Of(x).refuseStart ? "start(refused) " : "start ";
      return !Of(x).refuseStart;
    };
    c.endPage = [](void* x, void*) {
      FakePrinter& f = Of(x);
      ++f.pages;
      const bool refused = f.pages == f.refusePage;
      f.calls += "page" + std::to_string(f.pages) + (refused ? "(refused) " : " ");
      return !refused;
    };
    c.endDocument = [](void* x, void*) { Of(x).calls += "end "; };
    c.abortDocument = [](void* x, void*) { Of(x).calls += "abort "; };
    c.pumpMessages = [](void* x) {
      FakePrinter& f = Of(x);
      if (f.stopAtPage && f.pages + 1 == f.stopAtPage) wb::print_job_stop(*f.job);
    };
    c.running = [](void* x, bool on) { Of(x).calls += on ? "running " : "idle "; };
    c.message = [](void* x, int text) { Of(x).calls += "message" + std::to_string(text) + " "; };
    return c;
  }
  static FakePrinter& Of(void* x) { return *static_cast<FakePrinter*>(x); }
};

// Whole jobs as an application runs them: start, up to three page ends (stopping at the first
// that answers 0), end; what the printer and the window were asked, and the answers.
TEST(PrintJob, EveryWayAJobCanGoEndsItCleanly) {
  struct Case {
    const char* name;
    bool refuseStart;
    int refusePage, stopAtPage;
    const char* answers;  // start, the page ends, end
    const char* calls;
  };
  const Case cases[] = {
      {"three pages", false, 0, 0, "1 1 1 1 1", "dialog start running page1 page2 page3 end idle close "},
      {"the printer refuses the start", true, 0, 0, "0", "dialog start(refused) close message2104 "},
      {"the printer refuses page 2", false, 2, 0, "1 1 0 1",
       "dialog start running page1 page2(refused) message2210 abort idle close "},
      {"the printer refuses page 1", false, 1, 0, "1 0 1",
       "dialog start running page1(refused) message2210 abort idle close "},
      {"stopped before page 2 is ended", false, 0, 2, "1 1 0 1",
       "dialog start running page1 abort idle close "},
  };
  for (const Case& c : cases) {
    wb::PrintJob job;
    FakePrinter f;
    f.refuseStart = c.refuseStart;
    f.refusePage = c.refusePage;
    f.stopAtPage = c.stopAtPage;
    f.job = &job;
    const wb::PrintJobCalls calls = f.Calls();
    int printer = 0;
    std::string answers = std::to_string(wb::print_job_start(job, calls, &printer));
    if (answers == "1") {
      for (int page = 1; page <= 3; ++page) {
        const int ended = wb::print_job_end_page(job, calls, &printer);
        answers += " " + std::to_string(ended);
        if (!ended) break;
      }
      answers += " " + std::to_string(wb::print_job_end(job, calls, &printer));
    }
    EXPECT_EQ(answers, c.answers) << c.name;
    EXPECT_EQ(f.calls, c.calls) << c.name;
    // Nothing stays locked: the next job starts and prints.
    EXPECT_EQ(job.printer, nullptr) << c.name;
    FakePrinter next;
    next.job = &job;
    const wb::PrintJobCalls nextCalls = next.Calls();
    EXPECT_EQ(wb::print_job_start(job, nextCalls, &printer), 1) << c.name;
    EXPECT_EQ(wb::print_job_end_page(job, nextCalls, &printer), 1) << c.name;
    EXPECT_EQ(wb::print_job_end(job, nextCalls, &printer), 1) << c.name;
    EXPECT_EQ(next.calls, "dialog start running page1 end idle close ") << c.name;
  }
}

// Requests that do not belong to the running job change nothing.
TEST(PrintJob, RequestsOutsideTheJobAreRefused) {
  wb::PrintJob job;
  FakePrinter f;
  f.job = &job;
  const wb::PrintJobCalls calls = f.Calls();
  int printer = 0, other = 0;
  EXPECT_EQ(wb::print_job_end_page(job, calls, &printer), 0);  // no job yet
  EXPECT_EQ(wb::print_job_end(job, calls, &printer), 0);
  EXPECT_EQ(wb::print_job_start(job, calls, nullptr), 0);
  ASSERT_EQ(wb::print_job_start(job, calls, &printer), 1);
  EXPECT_EQ(wb::print_job_start(job, calls, &other), 0);  // one job at a time
  EXPECT_EQ(wb::print_job_end_page(job, calls, &other), 0);
  EXPECT_EQ(wb::print_job_end(job, calls, &other), 0);
  EXPECT_EQ(f.calls, "dialog start running ");
  EXPECT_EQ(wb::print_job_end(job, calls, &printer), 1);
  EXPECT_EQ(f.calls, "dialog start running end idle close ");
}

}  // namespace

namespace {

// An application's print run (the page loop of the editors) against the workbench's job, the
// requests going straight to it: every way a page can fail ends the job as stopped, the pages
// so far thrown away and the reason said, never sent as a finished print.
TEST(PrintJob, APageThatFailsStopsTheWholeRun) {
  struct Case {
    const char* name;
    int failStart;  // the page the printer will not start (0: none)
    int refusePage, stopAtPage;
    bool whole;
    const char* calls;  // the printer's and the window's, with the application's page starts
  };
  const Case cases[] = {
      {"three pages", 0, 0, 0, true,
       "dialog start running +1 page1 +2 page2 +3 page3 end idle close "},
      {"page 2 cannot be started", 2, 0, 0, false,
       "dialog start running +1 page1 +2(failed) message2210 abort idle close "},
      {"page 1 cannot be started", 1, 0, 0, false,
       "dialog start running +1(failed) message2210 abort idle close "},
      {"the printer refuses the end of page 2", 0, 2, 0, false,
       "dialog start running +1 page1 +2 page2(refused) message2210 abort idle close "},
      {"stopped before page 3 is ended", 0, 0, 3, false,
       "dialog start running +1 page1 +2 page2 +3 abort idle close "},
  };
  for (const Case& c : cases) {
    wb::PrintJob job;
    FakePrinter f;
    f.refusePage = c.refusePage;
    f.stopAtPage = c.stopAtPage;
    f.job = &job;
    const wb::PrintJobCalls calls = f.Calls();
    int printer = 0;
    std::string statuses;
    auto send = [&](uint32_t request, uintptr_t what, intptr_t l) -> intptr_t {
      EXPECT_EQ(request, uint32_t(wb::PR_SERVICE));
      void* p = reinterpret_cast<void*>(l);
      switch (what) {
        case wb::PS_PRINT_START: return wb::print_job_start(job, calls, p);
        case wb::PS_PAGE_END: return wb::print_job_end_page(job, calls, p);
        case wb::PS_PAGE_FAILED: return wb::print_job_page_failed(job, calls, p);
        case wb::PS_PRINT_END: return wb::print_job_end(job, calls, p);
        case wb::PS_PRINT_PROGRESS: statuses += reinterpret_cast<const char*>(l); return 1;
        default: ADD_FAILURE() << what; return 0;
      }
    };
    const bool whole = pagereq::PrintPages(
        send, &printer, 1, 3, [](int page) { return "Seite " + std::to_string(page) + ";"; },
        [&](int page) {
          const bool ok = page != c.failStart;
          f.calls += "+" + std::to_string(page) + (ok ? " " : "(failed) ");
          return ok;
        },
        [](int) {});
    EXPECT_EQ(whole, c.whole) << c.name;
    EXPECT_EQ(f.calls, c.calls) << c.name;
    EXPECT_EQ(job.printer, nullptr) << c.name;  // the next job may start
    EXPECT_EQ(statuses.substr(0, 8), "Seite 1;") << c.name;
  }
}

// A job that does not start draws no page and ends nothing.
TEST(PrintJob, ARunWhoseStartIsRefusedDrawsNothing) {
  wb::PrintJob job;
  FakePrinter f;
  f.refuseStart = true;
  f.job = &job;
  const wb::PrintJobCalls calls = f.Calls();
  int printer = 0, drawn = 0;
  auto send = [&](uint32_t, uintptr_t what, intptr_t l) -> intptr_t {
    void* p = reinterpret_cast<void*>(l);
    if (what == wb::PS_PRINT_START) return wb::print_job_start(job, calls, p);
    if (what == wb::PS_PRINT_END) return wb::print_job_end(job, calls, p);
    f.calls += "request" + std::to_string(what) + " ";
    return 0;
  };
  EXPECT_FALSE(pagereq::PrintPages(send, &printer, 1, 2, [](int) { return std::string(); },
                                   [&](int) { return ++drawn > 0; }, [&](int) { ++drawn; }));
  EXPECT_EQ(drawn, 0);
  EXPECT_EQ(f.calls, "dialog start(refused) close message2104 ");
  // A late failed page of no job changes nothing.
  EXPECT_EQ(wb::print_job_page_failed(job, calls, &printer), 0);
  EXPECT_EQ(f.calls, "dialog start(refused) close message2104 ");
}

}  // namespace
