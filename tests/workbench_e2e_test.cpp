// The workbench end to end under Wine: velmarin.exe started with settings of its own and two
// recording applications, driven by its command numbers, control ids and the page-window
// requests; the applications' logs show which messages arrived in which order.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "corvolang/ids.h"
#include "tests/driver.h"
#include "tests/png.h"
#include "workbench/ids.h"

namespace {

using e2e::Workbench;

class WorkbenchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmp[MAX_PATH];
    GetTempPathA(sizeof tmp, tmp);
    static int serial = 0;
    dir_ = std::string(tmp) + "velmarin-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(serial++);
    CreateDirectoryA(dir_.c_str(), nullptr);
    ini_ = dir_ + "\\velmarin.ini";
    log_ = dir_ + "\\messages.log";
    bin_ = e2e::bin_dir();
  }
  void TearDown() override {
    if (wb_.running()) {
      wb_.dismiss_messages();
      EXPECT_EQ(wb_.close(), 0);
    }
  }

  // [workbench] with the language library, then the given sections.
  std::string Workbench(const std::string& extra = "") {
    return "[workbench]\r\nlanguage=deutsch\r\ndeutsch=" + bin_ + "\\corvolang.dll\r\nMaxApp=no\r\n" +
           extra;
  }
  // An application section of the recording application.
  std::string App(const std::string& key, const std::string& tag, const std::string& extra = "") {
    return "[" + key + "]\r\ndeutsch=corvolang.dll\r\nlog=" + log_ + "\r\ntag=" + tag +
           "\r\n" + extra;
  }
  // Two applications: A takes files from outside (its section becomes "struct.dll"), B.
  std::string TwoApps(const std::string& workbenchExtra = "") {
    return Workbench(workbenchExtra) + "[components]\r\ntestapp_a.dll=\r\ntestapp_b.dll=\r\n" +
           App("testapp_a.dll", "A", "rename=struct.dll\r\n") + App("testapp_b.dll", "B");
  }
  std::string File(const char* name, const char* content = "text\r\n") {
    std::string p = dir_ + "\\" + name;
    e2e::write_text_file(p, content);
    return p;
  }
  std::vector<std::string> Log() { return e2e::read_lines(log_); }
  // Waits until a log line starts with prefix; the lines from index from on are searched.
  bool WaitLog(const std::string& prefix, size_t from = 0) {
    return e2e::wait_for([&] {
      auto l = Log();
      for (size_t i = from; i < l.size(); ++i)
        if (l[i].rfind(prefix, 0) == 0) return true;
      return false;
    });
  }
  // The log lines from index from on that are protocol messages (not forwarded window
  // messages such as focus changes).
  std::vector<std::string> Protocol(size_t from = 0) {
    std::vector<std::string> out;
    auto l = Log();
    for (size_t i = from; i < l.size(); ++i) {
      int msg = 0;
      if (std::sscanf(l[i].c_str(), "%*s %d", &msg) == 1 && msg >= 1025 && msg <= 1064)
        out.push_back(l[i]);
    }
    return out;
  }

  std::string dir_, ini_, log_, bin_;
  e2e::Workbench wb_;
};

TEST_F(WorkbenchTest, Explore) {
  e2e::write_text_file(ini_, TwoApps());
  std::string f1 = File("eins.txt");
  ASSERT_TRUE(wb_.start(ini_, "\"" + f1 + "\""));
  ASSERT_TRUE(WaitLog("A 1029 doc=1 flag=1"));
  wb_.post_command(CMD_NEW);
  HWND dlg = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.dialog_with(IDC_LIST)) != nullptr; }));
  SendDlgItemMessageA(dlg, IDC_LIST, LB_SETCURSEL, 1, 0);
  PostMessageA(dlg, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitLog("B 1029 doc=1 flag=1"));
  size_t mark = Log().size();
  auto docs = wb_.documents();
  ASSERT_EQ(docs.size(), 2u);
  HWND inactive = docs[1];
  InvalidateRect(wb_.page_of(inactive), nullptr, TRUE);
  ASSERT_TRUE(WaitLog("A 1030", mark));
  Sleep(300);
  for (auto& l : Log()) printf("%s\n", l.c_str());
}

}  // namespace
