// The clock of automatic saving: minutes every sixth call, countdowns of pending documents only,
// nothing while automatic saving is off.
#include <gtest/gtest.h>

#include "workbench/autosave.h"
#include "workbench/documents.h"

namespace {

struct Docs {
  wb::DocumentRecord a, b;
  Docs() {
    wb::init_document(a, "C:\\a.c", 0, 0, false, wb::font_or_default(nullptr));
    wb::init_document(b, "C:\\b.c", 0, 0, false, wb::font_or_default(nullptr));
  }
  std::vector<wb::DocumentRecord*> all() { return {&a, &b}; }
};

// Calls INTERVAL until one makes some document due; the number of calls, or -1 after limit.
int CallsUntilDue(uint16_t& calls, bool enabled, Docs& docs, size_t& who, int limit = 200) {
  for (int n = 1; n <= limit; ++n) {
    std::vector<size_t> due = wb::interval_call(calls, enabled, docs.all());
    if (!due.empty()) {
      who = due.front();
      return n;
    }
  }
  return -1;
}

TEST(Interval, AChangeRightAfterAMinuteIsDueOneMinuteLater) {
  uint16_t calls = 0;
  Docs docs;
  for (int i = 0; i < 6; ++i) wb::interval_call(calls, true, docs.all());  // a minute just passed
  wb::modify_document(docs.b, 1);
  size_t who = 9;
  EXPECT_EQ(CallsUntilDue(calls, true, docs, who), 6);  // 60 s: between 60 and 70 s after
  EXPECT_EQ(who, 1u);
  EXPECT_EQ(docs.b.autoSaveCountdown, 0);
  // Due once: the countdown stays at 0 and is not due again without a fresh start.
  EXPECT_EQ(CallsUntilDue(calls, true, docs, who, 60), -1);
  EXPECT_EQ(docs.a.autoSaveCountdown, 0);  // never changed, never counted
}

TEST(Interval, TheCountdownRunsInMinutesFromTheFirstChange) {
  uint16_t calls = 0;
  Docs docs;
  wb::modify_document(docs.a, 3);
  for (int i = 0; i < 3; ++i) wb::interval_call(calls, true, docs.all());
  wb::modify_document(docs.a, 3);  // the second change does not restart the countdown
  size_t who = 9;
  EXPECT_EQ(CallsUntilDue(calls, true, docs, who), 15);  // minutes at calls 6, 12 and 18
  EXPECT_EQ(who, 0u);
}

TEST(Interval, WithAutomaticSavingOffNoCountdownChanges) {
  uint16_t calls = 0;
  Docs docs;
  wb::modify_document(docs.a, 1);
  size_t who;
  EXPECT_EQ(CallsUntilDue(calls, false, docs, who, 60), -1);
  EXPECT_EQ(docs.a.autoSaveCountdown, 1);
  EXPECT_EQ(calls, 60);  // the calls are counted all the same
}

TEST(Interval, TheCounterWrapsAtSixteenBits) {
  uint16_t calls = 65534;
  Docs docs;
  wb::modify_document(docs.a, 1);
  // 65535 is no multiple of 6; after it the counter starts again at 0.
  wb::interval_call(calls, true, docs.all());
  EXPECT_EQ(calls, 65535);
  std::vector<size_t> due = wb::interval_call(calls, true, docs.all());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(due.size(), 1u);
}

}  // namespace
