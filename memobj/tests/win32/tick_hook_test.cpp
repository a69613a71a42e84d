// The Win32 services of memobj.dll under a real message loop: the 500 ms tick calling this
// program's exports COMPILE_AST and INTERVAL (as it calls the workbench's), and the
// window-destruction hook.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "memobj/memobj.h"

namespace {
// One letter per call, in call order. The timer callback runs inside DispatchMessageA on the
// test's own thread, so no lock is needed.
std::string g_calls;
}

// The tick finds its default targets with GetProcAddress on the main module, so this must be
// exported under its plain C name; otherwise the lookup gives null and the call is skipped.
extern "C" __declspec(dllexport) intptr_t COMPILE_AST(void) {
  g_calls += 'c';
  return 0;
}
extern "C" __declspec(dllexport) intptr_t INTERVAL(void) {
  g_calls += 'i';
  return 0;
}

namespace {

// Dispatches messages until done() holds or the time is up; true when it held.
template <class Done>
bool PumpUntil(Done done, DWORD ms) {
  DWORD end = GetTickCount() + ms;
  MSG msg;
  while (!done()) {
    // The signed difference survives the wrap of the tick count: with end = 5 and now = 0xFFFFFFF0
    // it is -21, so time remains.
    if (static_cast<LONG>(GetTickCount() - end) >= 0) return false;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    } else {
      // Sleeps until input arrives, but 20 ms at most, so done() and the deadline are still
      // checked on an idle queue.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
  }
  return true;
}

class Win32Services : public ::testing::Test {
 protected:
  // Restarts the library for each test; the exact call strings below depend on the tick counter
  // starting at 0.
  void SetUp() override {
    WEP(0);
    LIBMAIN();
    g_calls.clear();
  }
  void TearDown() override { START_TIMER(0); }
};

TEST_F(Win32Services, TheTickCallsTheMainProgramsEntries) {
  uintptr_t id = START_TIMER(1);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(START_TIMER(1), id);  // one timer only
  ASSERT_TRUE(PumpUntil([] { return g_calls.size() >= 2; }, 5000)) << g_calls;
  // Exactly two, because the pump checks its condition before each message and stops at the second
  // call.
  EXPECT_EQ(g_calls, "cc");
  EXPECT_EQ(START_TIMER(0), 0u);
  size_t before = g_calls.size();
  PumpUntil([] { return false; }, 1300);  // more than two periods: nothing may arrive
  EXPECT_EQ(g_calls.size(), before);
}

TEST_F(Win32Services, TheCounterContinuesAcrossStops) {
  // Direct calls advance the same counter as the timer, without waiting 7.5 seconds.
  for (int i = 0; i < 15; ++i) MEMOBJ_TICK();
  EXPECT_EQ(g_calls, std::string(15, 'c'));
  START_TIMER(1);
  START_TIMER(0);
  START_TIMER(1);
  // Ticks 16 to 20 come from the timer; the 20th runs INTERVAL first.
  ASSERT_TRUE(PumpUntil([] { return g_calls.size() >= 21; }, 8000)) << g_calls;
  // 15 direct and 4 timed ticks give 19 letters, and the 20th adds two, hence the wait for 21. A
  // counter reset by START_TIMER would give no 'i' here.
  EXPECT_EQ(g_calls, std::string(19, 'c') + "ic");
}

LRESULT CALLBACK CountingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return DefWindowProcA(w, m, wp, lp);
}

TEST_F(Win32Services, EveryHookPostsOnceWhenAnyWindowIsDestroyed) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = CountingProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "MemobjHookTest";
  RegisterClassA(&wc);
  HWND target = CreateWindowA("MemobjHookTest", "target", WS_POPUP, 0, 0, 10, 10, nullptr,
                              nullptr, wc.hInstance, nullptr);
  ASSERT_NE(target, nullptr) << "no display?";
  const UINT kNotice = WM_USER + 1;
  // Both hooks share one stored target and message, so the second call must pass the same values.
  // Each installed hook runs the procedure once per destruction, which makes two notices.
  HHOOK first = static_cast<HHOOK>(SET_MY_HOOK(target, kNotice, 4, 1025));
  HHOOK second = static_cast<HHOOK>(SET_MY_HOOK(target, kNotice, 4, 1025));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  HWND victim = CreateWindowA("MemobjHookTest", "victim", WS_POPUP, 0, 0, 10, 10, nullptr,
                              nullptr, wc.hInstance, nullptr);
  // WM_DESTROY is sent during this call, so the notices are already queued for target when it
  // returns.
  DestroyWindow(victim);
  int notices = 0;
  MSG msg;
  auto collect = [&] {
    while (PeekMessageA(&msg, target, kNotice, kNotice, PM_REMOVE)) {
      EXPECT_EQ(msg.wParam, 4u);
      EXPECT_EQ(msg.lParam, 1025);
      ++notices;
    }
    return notices >= 2;
  };
  EXPECT_TRUE(PumpUntil(collect, 3000));
  PumpUntil([] { return false; }, 200);
  collect();
  EXPECT_EQ(notices, 2);
  UnhookWindowsHookEx(first);
  UnhookWindowsHookEx(second);
  notices = 0;
  victim = CreateWindowA("MemobjHookTest", "victim", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                         wc.hInstance, nullptr);
  DestroyWindow(victim);
  PumpUntil([] { return false; }, 200);
  collect();
  EXPECT_EQ(notices, 0);
  // Destroyed last, as the notices are posted to this window.
  DestroyWindow(target);
}

}  // namespace
