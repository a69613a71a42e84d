// The fixture of the end-to-end tests: a fresh folder with a settings file and a message log
// for each test, the settings of the recording applications, reading the log, and the checks
// of the order of messages that several test files share.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/win32/support/driver.h"

namespace e2etest {

class WorkbenchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = e2e::fresh_folder("velmarin-e2e");
    ini_ = dir_ + "\\velmarin.ini";
    log_ = dir_ + "\\messages.log";
    bin_ = e2e::bin_dir();
  }
  void TearDown() override {
    if (wb_.running()) {
      wb_.dismiss_messages();
      EXPECT_EQ(wb_.close_discarding(), 0);
    }
    e2e::remove_tree(dir_);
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

  // Protocol(from) without the paints of a document that is current anyway: those come
  // whenever the window system asks and say nothing about the order of switches. A paint for
  // which its document was made current (1029 with 1 right before, with 0 right after) stays.
  std::vector<std::string> Switches(size_t from = 0) {
    std::vector<std::string> p = Protocol(from), out;
    for (size_t i = 0; i < p.size(); ++i) {
      if (p[i].find(" 1030 ") != std::string::npos) {
        std::string doc = p[i].substr(0, p[i].find(' ')) + " 1029 " + p[i].substr(p[i].find("doc="));
        if (i == 0 || i + 1 == p.size() || p[i - 1] != doc + " flag=1" || p[i + 1] != doc + " flag=0")
          continue;
      }
      out.push_back(p[i]);
    }
    return out;
  }
  // The first log line from index from on that starts with prefix, waiting for it; "" if none.
  std::string Find(const std::string& prefix, size_t from) {
    std::string found;
    e2e::wait_for([&] {
      auto l = Log();
      for (size_t i = from; i < l.size(); ++i)
        if (l[i].rfind(prefix, 0) == 0) return found = l[i], true;
      return false;
    });
    return found;
  }
  // The frame's menu as the application sees it. The request is posted, so that it runs after
  // what the workbench posted itself before (the menu switch of an activation).
  std::string Menu() {
    size_t mark = Log().size();
    wb_.post_command(906);
    return Find("A menu", mark);
  }

  std::string dir_, ini_, log_, bin_;
  e2e::Workbench wb_;
};

// The current document after the log's 1029 messages ("A 2" for A's document 2, "" for none).
inline std::string CurrentAfter(const std::vector<std::string>& log) {
  std::string current;
  for (const std::string& line : log) {
    char tag[8] = {};
    int msg = 0, doc = 0, flag = 0;
    if (std::sscanf(line.c_str(), "%7s %d doc=%d flag=%d", tag, &msg, &doc, &flag) == 4 && msg == 1029)
      current = flag ? std::string(tag) + " " + std::to_string(doc) : "";
  }
  return current;
}

// Follows the current document through the log: at most one document is current, 1029 with 1
// comes only when none is current and 1029 with 0 only for the current one, and every message
// about a document's contents arrives while that document is current.
inline std::string CheckCurrency(const std::vector<std::string>& log) {
  std::string current;  // "A 1" for application A's document 1
  for (const std::string& line : log) {
    char tag[8] = {};
    int msg = 0, doc = 0, flag = 0;
    if (std::sscanf(line.c_str(), "%7s %d doc=%d flag=%d", tag, &msg, &doc, &flag) < 3) continue;
    std::string who = std::string(tag) + " " + std::to_string(doc);
    if (msg == 1029 && flag == 1) {
      if (!current.empty()) return "made current while " + current + " is: " + line;
      current = who;
    } else if (msg == 1029) {
      if (current != who) return "released but not current: " + line;
      current.clear();
    } else if ((msg == 1030 || msg == 1033 || msg == 1035 || msg == 1036) && current != who) {
      return "sent while not current: " + line;
    }
  }
  return "";
}

// Lines of the protocol log after mark must begin with these, in this order.
inline void ExpectStartsWith(const std::vector<std::string>& got, std::vector<std::string> want) {
  ASSERT_GE(got.size(), want.size()) << ::testing::PrintToString(got);
  for (size_t i = 0; i < want.size(); ++i)
    EXPECT_EQ(got[i].substr(0, want[i].size()), want[i]) << "line " << i << " of "
                                                         << ::testing::PrintToString(got);
}

}  // namespace e2etest
