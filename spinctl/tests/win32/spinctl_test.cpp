// The up-down control under Wine: a parent window with an edit field and the control, driven
// by the control's mouse messages; the value stays within the limits, each change is told to
// the parent, holding a button repeats, and the text editor's go-to-line dialog holds one.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "spinctl/win32/spinctl.h"

namespace {

struct Notification {
  int direction, value;
  HWND control;
};
std::vector<Notification> g_told;

LRESULT CALLBACK ParentProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_VSCROLL) {
    g_told.push_back({LOWORD(wp), short(HIWORD(wp)), reinterpret_cast<HWND>(lp)});
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

class UpDown : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "SpinTestParent";
    RegisterClassA(&wc);
    parent_ = CreateWindowA("SpinTestParent", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                            nullptr, nullptr, wc.hInstance, nullptr);
    edit_ = CreateWindowA("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 4, 4, 60, 24, parent_,
                          reinterpret_cast<HMENU>(1008), wc.hInstance, nullptr);
    spin_ = CreateWindowA(SPINCTL_CLASS, "", WS_CHILD | WS_VISIBLE, 64, 4, 14, 24, parent_,
                          reinterpret_cast<HMENU>(1081), wc.hInstance, nullptr);
    ASSERT_NE(spin_, nullptr) << "the class is registered when spinctl.dll loads";
    g_told.clear();
  }
  void TearDown() override { DestroyWindow(parent_); }

  std::string Text() {
    char t[32] = {};
    GetWindowTextA(edit_, t, sizeof t);
    return t;
  }
  void Click(bool lower, bool right = false) {
    const LPARAM at = MAKELPARAM(7, lower ? 20 : 3);
    SendMessageA(spin_, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, at);
    SendMessageA(spin_, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
  }
  // Puts the pointer on a point of the control, for the window system too: a captured control
  // gets the real pointer's moves as well.
  void PointerAt(int x, int y) {
    POINT p{x, y};
    ClientToScreen(spin_, &p);
    SetCursorPos(p.x, p.y);
    SendMessageA(spin_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
  }
  // Dispatches the thread's messages until `count` timer messages of the control came.
  void PumpTimerTicks(int count) {
    MSG msg;
    int ticks = 0;
    while (ticks < count && GetMessageA(&msg, nullptr, 0, 0) > 0) {
      if (msg.hwnd == spin_ && msg.message == WM_TIMER) ++ticks;
      DispatchMessageA(&msg);
    }
  }

  HWND parent_ = nullptr, edit_ = nullptr, spin_ = nullptr;
};

TEST_F(UpDown, ArrowsStepWithinTheLimitsAndTellTheParent) {
  ASSERT_EQ(UP_DOWN_CTRL_SET(spin_, edit_, 999, 1, 999), 1);
  EXPECT_EQ(Text(), "999");
  Click(false);  // up at the maximum: stays, and is told all the same
  EXPECT_EQ(Text(), "999");
  ASSERT_EQ(g_told.size(), 1u);
  EXPECT_EQ(g_told[0].direction, SB_LINEUP);
  EXPECT_EQ(g_told[0].value, 999);
  EXPECT_EQ(g_told[0].control, spin_);
  Click(true);
  EXPECT_EQ(Text(), "998");
  ASSERT_EQ(g_told.size(), 2u);
  EXPECT_EQ(g_told[1].direction, SB_LINEDOWN);
  EXPECT_EQ(g_told[1].value, 998);
  Click(true, true);  // the right button jumps to the limit
  EXPECT_EQ(Text(), "1");
  Click(true);  // down at the minimum stays
  EXPECT_EQ(Text(), "1");
  Click(false, true);
  EXPECT_EQ(Text(), "999");
  // The buddy has the focus and its whole text selected after a step.
  EXPECT_EQ(GetFocus(), edit_);
  DWORD from = 1, to = 0;
  SendMessageA(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(to, 3u);
}

TEST_F(UpDown, ReadsWhatTheBuddyShows) {
  ASSERT_EQ(UP_DOWN_CTRL_SET(spin_, edit_, 5, 1, 999), 1);
  int16_t flag = 7;
  EXPECT_EQ(UP_DOWN_CTRL_GET(spin_, &flag), 5);
  EXPECT_EQ(flag, 0);
  SetWindowTextA(edit_, "1000");
  EXPECT_EQ(UP_DOWN_CTRL_GET(spin_, &flag), 1000);
  EXPECT_EQ(flag, 1);
  SetWindowTextA(edit_, "0");
  EXPECT_EQ(UP_DOWN_CTRL_GET(spin_, &flag), 0);
  EXPECT_EQ(flag, 1);
  // Text that is no number reads as 0; stepping then limits it.
  SetWindowTextA(edit_, "abc");
  EXPECT_EQ(UP_DOWN_CTRL_GET(spin_, &flag), 0);
  Click(false);
  EXPECT_EQ(Text(), "1");
  flag = 7;
  EXPECT_EQ(UP_DOWN_CTRL_GET(nullptr, &flag), -1);
  EXPECT_EQ(flag, 7);
  EXPECT_EQ(UP_DOWN_CTRL_SET(nullptr, edit_, 1, 0, 5), 0);
  EXPECT_EQ(UP_DOWN_CTRL_SET(spin_, nullptr, 1, 0, 5), 0);
  EXPECT_EQ(Text(), "1");
}

TEST_F(UpDown, WithoutABuddyClicksDoNothing) {
  Click(false);
  Click(true, true);
  EXPECT_TRUE(g_told.empty());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(UpDown, HoldingAButtonRepeatsWhileThePointerStaysOnIt) {
  ASSERT_EQ(UP_DOWN_CTRL_SET(spin_, edit_, 0, 0, 100), 1);
  PointerAt(7, 3);
  SendMessageA(spin_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 3));
  EXPECT_EQ(Text(), "1");  // one step at once
  EXPECT_EQ(GetCapture(), spin_);
  PumpTimerTicks(4);  // the 400 ms timer, then three of 50 ms
  EXPECT_EQ(Text(), "5");
  // Off the button: the ticks go on, the steps pause.
  PointerAt(7, 40);
  PumpTimerTicks(3);
  EXPECT_EQ(Text(), "5");
  PointerAt(7, 3);
  PumpTimerTicks(2);
  EXPECT_EQ(Text(), "7");
  SendMessageA(spin_, WM_LBUTTONUP, 0, MAKELPARAM(7, 3));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetWindowWord(spin_, kSpinState), 0);
  // No timer is left: a message posted after the release comes before any further step.
  PostMessageA(parent_, WM_NULL, 0, 0);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.hwnd == parent_ && msg.message == WM_NULL) break;
    DispatchMessageA(&msg);
  }
  EXPECT_EQ(Text(), "7");
}

// The go-to-line dialog of the text editor's language library: the control sits beside its
// edit field and works inside a dialog.
TEST(UpDownInDialog, GoToLineDialogHoldsTheControl) {
  HMODULE lexide = LoadLibraryA("lexide.dll");
  ASSERT_NE(lexide, nullptr);
  HWND dlg = CreateDialogParamA(lexide, MAKEINTRESOURCEA(105), nullptr,
                                [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
  ASSERT_NE(dlg, nullptr);
  HWND spin = GetDlgItem(dlg, 1081), edit = GetDlgItem(dlg, 1008);
  char cls[32] = {};
  GetClassNameA(spin, cls, sizeof cls);
  EXPECT_STREQ(cls, SPINCTL_CLASS);
  ASSERT_EQ(UP_DOWN_CTRL_SET(spin, edit, 3, 1, 4), 1);
  RECT r;
  GetClientRect(spin, &r);
  SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right / 2, 1));
  SendMessageA(spin, WM_LBUTTONUP, 0, MAKELPARAM(r.right / 2, 1));
  SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right / 2, 1));
  SendMessageA(spin, WM_LBUTTONUP, 0, MAKELPARAM(r.right / 2, 1));
  int16_t flag = 1;
  EXPECT_EQ(UP_DOWN_CTRL_GET(spin, &flag), 4);
  EXPECT_EQ(flag, 0);
  DestroyWindow(dlg);
  FreeLibrary(lexide);
}

}  // namespace
