// The About box (command 1038) under Wine: the logo window with its OK button disables the
// frame; the button, Return or the space bar close it and give the frame back.
#include <gtest/gtest.h>
#include <windows.h>

#include "iface/workbench_ids.h"
#include "tests/win32/support/driver.h"
#include "tests/win32/support/e2e_fixture.h"

namespace {

using namespace e2etest;

TEST_F(WorkbenchTest, TheAboutBoxClosesByItsButtonReturnOrSpace) {
  e2e::write_text_file(ini_, TwoApps());
  ASSERT_TRUE(wb_.start(ini_));
  const struct {
    const char* how;
    int key;  // 0: a click on the button
  } ways[] = {{"click", 0}, {"Return", VK_RETURN}, {"space", VK_SPACE}};
  for (const auto& way : ways) {
    wb_.post_command(CMD_ABOUT);
    HWND logo = nullptr, ok = nullptr;
    ASSERT_TRUE(e2e::wait_for([&] {
      for (HWND w : e2e::process_windows(wb_.pid, "corvo#logo"))
        if (IsWindowVisible(w) && (ok = GetDlgItem(w, IDOK)) != nullptr) return (logo = w) != nullptr;
      return false;
    })) << way.how;
    EXPECT_EQ(e2e::window_text(ok), "OK");
    EXPECT_FALSE(IsWindowEnabled(wb_.frame)) << way.how;
    RECT r, c;
    GetWindowRect(ok, &r);
    GetClientRect(logo, &c);
    EXPECT_EQ(r.right - r.left, 90);
    EXPECT_EQ(r.bottom - r.top, 26);
    if (way.key == 0) {
      PostMessageA(ok, BM_CLICK, 0, 0);
    } else {
      PostMessageA(ok, WM_KEYDOWN, WPARAM(way.key), 1);
      PostMessageA(ok, WM_KEYUP, WPARAM(way.key), LPARAM(0xC0000001));
    }
    EXPECT_TRUE(e2e::wait_for([&] { return !IsWindow(logo); }, 5000)) << way.how;
    EXPECT_TRUE(e2e::wait_for([&] { return IsWindowEnabled(wb_.frame) != 0; }, 5000)) << way.how;
  }
}

}  // namespace
