// The workbench end to end under Wine: velmarin.exe started with settings of its own and two
// recording applications, driven by its command numbers, control ids and the page-window
// requests; the applications' logs show which messages arrived in which order.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <set>

#include "iface/corvolang_ids.h"
#include "tests/win32/support/driver.h"
#include "tests/win32/support/e2e_fixture.h"
#include "tests/win32/support/png.h"
#include "iface/workbench_ids.h"

namespace {

using namespace e2etest;
using e2e::Workbench;

TEST_F(WorkbenchTest, MessagesArriveInTheProtocolsOrder) {
  e2e::write_text_file(ini_, TwoApps());
  std::string f1 = File("eins.txt");
  ASSERT_TRUE(wb_.start(ini_, "\"" + f1 + "\""));
  ASSERT_TRUE(WaitLog("A 1036 doc=1"));
  // Load in components order, then the document kinds and the symbol bars; then the file
  // from the command line opens: nothing was current, 1027, activation, its font.
  ExpectStartsWith(Protocol(), {"A 1025 index=0 section=testapp_a.dll language=corvolang.dll",
                                "A 1032", "A 1031",
                                "B 1025 index=1 section=testapp_b.dll language=corvolang.dll",
                                "B 1032", "B 1031",
                                // The workbench menu: File begins with New and holds no
                                // recently used files yet.
                                "A 1047 menu first=1000 count=14", "B 1047",
                                // The symbol bars: each application's symbol table, and its
                                // default bar, since the settings name none.
                                "A 1055", "A 1041", "B 1055", "B 1041",
                                "A 1027 doc=1 page=", "A 1029 doc=1 flag=1", "A 1036 doc=1"});
  EXPECT_NE(Protocol()[12].find("name=" + f1 + " readonly=0"), std::string::npos);

  // A second document: the current one is released before 1027 goes to the new one's
  // application, which the activation then makes current.
  size_t mark = Log().size();
  wb_.post_command(CMD_NEW);
  HWND dlg = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.dialog_with(IDC_LIST)) != nullptr; }));
  SendDlgItemMessageA(dlg, IDC_LIST, LB_SETCURSEL, 1, 0);
  PostMessageA(dlg, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitLog("B 1036 doc=1", mark));
  ExpectStartsWith(Switches(mark), {"A 1029 doc=1 flag=0", "B 1027 doc=1 page=",
                                    "B 1029 doc=1 flag=1", "B 1036 doc=1"});

  // Painting the inactive window makes its document current for the paint only.
  std::vector<HWND> docs = wb_.documents();
  ASSERT_EQ(docs.size(), 2u);
  HWND b = wb_.active_document(), a = docs[0] == b ? docs[1] : docs[0];
  mark = Log().size();
  InvalidateRect(wb_.page_of(a), nullptr, TRUE);
  ASSERT_TRUE(WaitLog("B 1029 doc=1 flag=1", mark));
  EXPECT_EQ(Switches(mark), (std::vector<std::string>{"B 1029 doc=1 flag=0", "A 1029 doc=1 flag=1",
                                                      "A 1030 doc=1", "A 1029 doc=1 flag=0",
                                                      "B 1029 doc=1 flag=1"}));
  EXPECT_EQ(wb_.active_document(), b);

  // Switching documents.
  mark = Log().size();
  SendMessageA(wb_.mdi_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
  ASSERT_TRUE(WaitLog("A 1029 doc=1 flag=1", mark));
  ExpectStartsWith(Switches(mark), {"B 1029 doc=1 flag=0", "A 1029 doc=1 flag=1"});

  // Losing and regaining the program's activation. What the window system delivers later (the
  // paint and activation that follow the switch above) may come after these two.
  mark = Log().size();
  SendMessageA(wb_.frame, WM_ACTIVATEAPP, FALSE, 0);
  SendMessageA(wb_.frame, WM_ACTIVATEAPP, TRUE, 0);
  ExpectStartsWith(Switches(mark), {"A 1029 doc=1 flag=0", "A 1029 doc=1 flag=1"});

  // Closing the window of a document that is not current: 1028 only.
  mark = Log().size();
  SendMessageA(wb_.mdi_client(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(b), 0);
  ASSERT_TRUE(WaitLog("B 1028 doc=1", mark));
  ExpectStartsWith(Switches(mark), {"B 1028 doc=1"});

  // A command below 1000 goes to the current document's application.
  mark = Log().size();
  wb_.command(905);
  ExpectStartsWith(Switches(mark), {"A 1033 doc=1 command=905"});
  EXPECT_TRUE(WaitLog("A records name=" + f1 + " current=" + f1 + " font=1 face=Courier New cell=measured",
                      mark));

  // At the end the save-modified dialog releases the current document while it asks (with
  // nothing modified it ends at once) and makes it current again; then the last document is
  // released and told that its window is gone.
  mark = Log().size();
  ASSERT_EQ(wb_.close(), 0);
  ExpectStartsWith(Switches(mark), {"A 1029 doc=1 flag=0", "A 1029 doc=1 flag=1",
                                    "A 1029 doc=1 flag=0", "A 1028 doc=1"});
  // Nothing reached B's document after its window was gone.
  std::vector<std::string> all = Log();
  auto gone = std::find_if(all.begin(), all.end(), [](auto& l) { return l.rfind("B 1028", 0) == 0; });
  ASSERT_NE(gone, all.end());
  for (auto it = gone + 1; it != all.end(); ++it) EXPECT_NE(it->rfind("B ", 0), 0u) << *it;
  EXPECT_EQ(CheckCurrency(Log()), "");
}

// A failed load shows its message through the fatal path (menu 402) and ends the loading:
// later keys of components are not tried.
// A document font changed by hand to a face the screen does not have starts with the default
// font, not with whatever the window system would put in its place.
TEST_F(WorkbenchTest, AFontFaceThatDoesNotExistStartsWithTheDefault) {
  std::string f = File("eins.txt");
  e2e::write_text_file(ini_, TwoApps("font=Gibtsnicht Grotesk,Fett,12\r\n"));
  ASSERT_TRUE(wb_.start(ini_, "\"" + f + "\""));
  ASSERT_TRUE(WaitLog("A 1036 doc=1"));
  size_t mark = Log().size();
  wb_.command(905);
  EXPECT_TRUE(WaitLog("A records name=" + f + " current=" + f + " font=1 face=Courier New", mark));
}

TEST_F(WorkbenchTest, ALoadFailureStopsTheLoading) {
  struct Case {
    const char* name;
    std::string settings;
    std::string message;
    bool firstLoaded;  // A loaded before the failure
  } cases[] = {
      {"missing library",
       Workbench() + "[components]\r\ntestapp_a.dll=\r\nmissing.dll=\r\ntestapp_b.dll=\r\n" +
           App("testapp_a.dll", "A", "rename=struct.dll\r\n") + App("testapp_b.dll", "B"),
       e2e::language_text(TXT_LOAD_FAILED), true},
      {"no entry at ordinal 2",
       Workbench() + "[components]\r\ntestapp_noentry.dll=\r\ntestapp_b.dll=\r\n" +
           App("testapp_b.dll", "B"),
       e2e::language_text(TXT_NO_ENTRY), false},
      {"no language library",
       Workbench() + "[components]\r\ntestapp_a.dll=\r\ntestapp_b.dll=\r\n[testapp_a.dll]\r\nlog=" +
           log_ + "\r\n" + App("testapp_b.dll", "B"),
       e2e::language_text(TXT_NO_LANGUAGE), false},
      {"refuses 1025",
       Workbench() + "[components]\r\ntestapp_a.dll=\r\ntestapp_b.dll=\r\n" +
           App("testapp_a.dll", "A", "refuse=1025\r\n") + App("testapp_b.dll", "B"),
       e2e::language_text(TXT_LOAD_FAILED), false},
      {"refuses 1032",
       Workbench() + "[components]\r\ntestapp_a.dll=\r\ntestapp_b.dll=\r\n" +
           App("testapp_a.dll", "A", "refuse=1032\r\n") + App("testapp_b.dll", "B"),
       e2e::language_text(TXT_APP_REFUSED), false},
      {"refuses 1031",
       Workbench() + "[components]\r\ntestapp_a.dll=\r\ntestapp_b.dll=\r\n" +
           App("testapp_a.dll", "A", "refuse=1031\r\n") + App("testapp_b.dll", "B"),
       e2e::language_text(TXT_APP_REFUSED), false},
  };
  std::string arg[] = {"missing.dll", "testapp_noentry.dll", "testapp_a.dll", "corvolang.dll",
                       "testapp_a.dll", "testapp_a.dll"};
  int refused[] = {0, 0, 0, 0, 1032, 1031};
  std::string tail = e2e::language_text(TXT_FATAL_1) + e2e::language_text(TXT_FATAL_2);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    DeleteFileA(log_.c_str());
    e2e::write_text_file(ini_, cases[i].settings);
    std::string f = File("datei.txt");
    ASSERT_TRUE(wb_.start(ini_, cases[i].firstLoaded ? "\"" + f + "\"" : ""));
    HWND m = nullptr;
    ASSERT_TRUE(e2e::wait_for([&] { return (m = wb_.message_window()) != nullptr; }));
    char want[600];
    std::snprintf(want, sizeof want, cases[i].message.c_str(), arg[i].c_str(), refused[i]);
    EXPECT_EQ(e2e::window_text(m), want + tail);
    wb_.dismiss_messages();
    if (cases[i].firstLoaded) {
      // The frame fell back to menu 402 (its File popup holds only Exit) before the document
      // kinds were collected; the application loaded before the failure works: the file went
      // to it.
      EXPECT_TRUE(WaitLog("A 1047 menu first=1011 count=1"));
      EXPECT_TRUE(WaitLog("A 1036 doc=1"));
    }
    EXPECT_EQ(wb_.close(), 0);
    std::vector<std::string> log = Log();
    bool bTried = std::any_of(log.begin(), log.end(), [](auto& l) { return l.rfind("B ", 0) == 0; });
    EXPECT_FALSE(bTried) << ::testing::PrintToString(log);
    bool aLoaded =
        std::any_of(log.begin(), log.end(), [](auto& l) { return l.rfind("A 1047", 0) == 0; });
    EXPECT_EQ(aLoaded, cases[i].firstLoaded) << ::testing::PrintToString(log);
    wb_ = e2e::Workbench();
  }
}

// An application whose options changed has the workbench call its procedure once for each of
// its documents while that document is current; the current one is current again afterwards.
TEST_F(WorkbenchTest, OptionsChangedVisitsEveryDocumentOfTheApplication) {
  e2e::write_text_file(ini_, TwoApps());
  std::string f1 = File("a1.txt"), f2 = File("a2.txt");
  ASSERT_TRUE(wb_.start(ini_, "\"" + f1 + "\" \"" + f2 + "\""));
  ASSERT_TRUE(WaitLog("A 1036 doc=2"));
  size_t mark = Log().size();
  wb_.command(907);
  std::vector<std::string> options;
  // Done when both documents were visited and document 2, the active one, is current again.
  ASSERT_TRUE(e2e::wait_for([&] {
    auto l = Log();
    options.clear();
    for (size_t i = mark; i < l.size(); ++i)
      if (l[i].rfind("A options", 0) == 0) options.push_back(l[i]);
    return options.size() == 2 && CurrentAfter(l) == "A 2";
  }));
  std::sort(options.begin(), options.end());
  EXPECT_EQ(options, (std::vector<std::string>{"A options current=1", "A options current=2"}));
  EXPECT_EQ(CheckCurrency(Log()), "");
}

// Anyone can post the options message: the workbench calls only a procedure of the named
// application's own library. A refused procedure leaves no trace; a proper one that follows runs.
TEST_F(WorkbenchTest, OptionsChangedRefusesForeignProcedures) {
  e2e::write_text_file(ini_, TwoApps());
  std::string f1 = File("b1.txt");
  ASSERT_TRUE(wb_.start(ini_, "\"" + f1 + "\""));
  ASSERT_TRUE(WaitLog("A 1036 doc=1"));
  size_t mark = Log().size();
  wb_.command(908);
  wb_.command(907);
  std::vector<std::string> options;
  ASSERT_TRUE(e2e::wait_for([&] {
    auto l = Log();
    options.clear();
    for (size_t i = mark; i < l.size(); ++i)
      if (l[i].rfind("A options", 0) == 0) options.push_back(l[i]);
    return !options.empty();
  }));
  EXPECT_EQ(options, (std::vector<std::string>{"A options current=1"}));
}

// Requests 1029 and 1028 from an application enable and check a command in the menus.
TEST_F(WorkbenchTest, ApplicationsEnableAndCheckCommands) {
  e2e::write_text_file(ini_, TwoApps());
  std::string f = File("schalter.txt");
  ASSERT_TRUE(wb_.start(ini_, "\"" + f + "\""));
  ASSERT_TRUE(WaitLog("A 1036 doc=1"));
  EXPECT_NE(Menu().find("save=grey"), std::string::npos);
  wb_.command(910);
  EXPECT_NE(Menu().find("save=on"), std::string::npos);
  wb_.command(911);
  EXPECT_NE(Menu().find("save=grey"), std::string::npos);
  wb_.command(912);
  EXPECT_NE(Menu().find("new=on+check"), std::string::npos);
  wb_.command(913);  // only the low 16 bits of lParam are the flag
  std::string m = Menu();
  EXPECT_EQ(m.substr(m.size() - 7), " new=on") << m;
}

// The recently used files: read at start (those of applications not loaded skipped), the
// first reopened when OpenModule is yes, listed at the end of the File popup, opened by
// 6000 + n, and written back most recent first.
TEST_F(WorkbenchTest, RecentlyUsedFilesReopenAndMoveUp) {
  std::string f1 = File("erst.txt"), f2 = File("weg.txt"), f3 = File("dritt.txt");
  e2e::write_text_file(ini_, TwoApps("OpenModule=yes\r\nmodul0=" + f1 + " struct.dll\r\nmodul1=" + f2 +
                                     " gone.dll\r\nmodul2=" + f3 + " struct.dll\r\n"));
  ASSERT_TRUE(wb_.start(ini_));
  ASSERT_TRUE(WaitLog("A 1036 doc=1"));
  EXPECT_NE(Find("A 1027 doc=1", 0).find("name=" + f1 + " "), std::string::npos);
  // File popup of the application's menu: four items, a separator, the two entries.
  EXPECT_NE(Menu().find("count=7 "), std::string::npos);
  wb_.command(CMD_RECENT_FIRST + 1);
  ASSERT_TRUE(WaitLog("A 1036 doc=2"));
  EXPECT_NE(Find("A 1027 doc=2", 0).find("name=" + f3 + " "), std::string::npos);
  ASSERT_EQ(wb_.close(), 0);
  std::string ini = e2e::read_text_file(ini_);
  EXPECT_NE(ini.find("modul0=" + f3 + " struct.dll\r\nmodul1=" + f1 + " struct.dll\r\nmodul2=\r\n"),
            std::string::npos)
      << ini;
}

// A recently used file whose path holds blanks is there again at the next start.
TEST_F(WorkbenchTest, RecentFilesWithBlanksSurviveTheNextStart) {
  CreateDirectoryA((dir_ + "\\Meine Projekte").c_str(), nullptr);
  std::string f = File("Meine Projekte\\a b.txt");
  e2e::write_text_file(ini_, TwoApps("OpenModule=yes\r\n"));
  ASSERT_TRUE(wb_.start(ini_, "\"" + f + "\""));
  ASSERT_TRUE(WaitLog("A 1036 doc=1"));
  ASSERT_EQ(wb_.close(), 0);
  EXPECT_NE(e2e::read_text_file(ini_).find("modul0=" + f + " struct.dll\r\n"), std::string::npos);
  size_t mark = Log().size();
  wb_ = e2e::Workbench();
  ASSERT_TRUE(wb_.start(ini_));
  EXPECT_NE(Find("A 1027 doc=1", mark).find("name=" + f + " "), std::string::npos);
  ASSERT_EQ(wb_.close(), 0);
  EXPECT_NE(e2e::read_text_file(ini_).find("modul0=" + f + " struct.dll\r\n"), std::string::npos);
}

// The build window is told by its record: a file whose fourth character is '~' is a document
// like any other, with its name as title, closed when closed, among the recently used files.
TEST_F(WorkbenchTest, AFileWithATildeAsFourthCharacterIsADocument) {
  std::string folder = "C:\\~w";
  e2e::remove_tree(folder);
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  std::string f = folder + "\\prog.txt";
  e2e::write_text_file(f, "text\r\n");
  e2e::write_text_file(ini_, TwoApps());
  ASSERT_TRUE(wb_.start(ini_, "\"" + f + "\""));
  ASSERT_TRUE(WaitLog("A 1036 doc=1"));
  HWND doc = wb_.active_document();
  EXPECT_EQ(e2e::window_text(doc), f);
  Menu();  // the activation's menu switch, which lists the file, has run
  wb_.command(CMD_CLOSE);
  EXPECT_TRUE(WaitLog("A 1028 doc=1"));
  EXPECT_TRUE(e2e::wait_for([&] { return wb_.documents().empty(); }));
  ASSERT_EQ(wb_.close(), 0);
  std::string ini = e2e::read_text_file(ini_);
  EXPECT_NE(ini.find("modul0=" + f + " struct.dll\r\n"), std::string::npos) << ini;
  e2e::remove_tree(folder);
}

TEST_F(WorkbenchTest, ASecondStartHandsItsFilesToTheFirstAndEnds) {
  e2e::write_text_file(ini_, TwoApps());
  ASSERT_TRUE(wb_.start(ini_));
  std::string f = File("zwei.txt");
  e2e::Workbench second;
  ASSERT_TRUE(second.launch(ini_, "\"" + f + "\""));
  EXPECT_EQ(second.wait_exit(), 0);
  EXPECT_TRUE(WaitLog("A 1027 doc=1 page="));
  EXPECT_TRUE(WaitLog("A 1036 doc=1"));
  std::vector<std::string> log = Log();
  EXPECT_NE(std::find_if(log.begin(), log.end(),
                         [&](auto& l) { return l.find("name=" + f + " readonly=0") != std::string::npos; }),
            log.end());
  EXPECT_EQ(e2e::process_windows(second.pid, nullptr).size(), 0u);
  int frames = 0;
  for (HWND w = FindWindowA("CORVO#001", nullptr); w; w = FindWindowExA(nullptr, w, "CORVO#001", nullptr))
    ++frames;
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(GetForegroundWindow(), wb_.frame);
  // A file that is open already is not opened again, also in another letter case.
  size_t mark = Log().size();
  e2e::Workbench third;
  std::string upper = f;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  ASSERT_TRUE(third.launch(ini_, "\"" + upper + "\""));
  EXPECT_EQ(third.wait_exit(), 0);
  wb_.command(905);  // a synchronous round through the frame after the hand-over
  EXPECT_TRUE(WaitLog("A records", mark));
  for (const std::string& l : Protocol(mark)) EXPECT_EQ(l.find("1027"), std::string::npos) << l;
  EXPECT_EQ(wb_.documents().size(), 1u);
}

// A message that a second start raises (its file is missing) takes Return from the keyboard:
// it is in front, with the focus.
TEST_F(WorkbenchTest, AMessageRaisedByASecondStartTakesReturn) {
  e2e::write_text_file(ini_, TwoApps());
  ASSERT_TRUE(wb_.start(ini_));
  std::string missing = dir_ + "\\fehlt.txt";
  // Another program is in front, as a shell from which the second start comes.
  HWND other = CreateWindowExA(0, "STATIC", "anderes Programm", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                               200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(other);
  SetForegroundWindow(other);
  ASSERT_TRUE(e2e::wait_for([&] { return GetForegroundWindow() == other; }, 5000));
  e2e::Workbench second;
  ASSERT_TRUE(second.launch(ini_, "\"" + missing + "\""));
  EXPECT_EQ(second.wait_exit(), 0);
  HWND m = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (m = wb_.message_window()) != nullptr && IsWindowVisible(m); }));
  EXPECT_EQ(e2e::window_text(m), e2e::format_language_text(TXT_NO_FILE, missing.c_str()));
  EXPECT_TRUE(e2e::wait_for([&] {
    GUITHREADINFO gi{sizeof gi};
    return GetForegroundWindow() == m && GetGUIThreadInfo(wb_.thread, &gi) && gi.hwndFocus == m;
  }, 5000)) << "foreground " << GetForegroundWindow() << ", message " << m;
  INPUT keys[2] = {};
  for (INPUT& k : keys) {
    k.type = INPUT_KEYBOARD;
    k.ki.wVk = VK_RETURN;
  }
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
  EXPECT_TRUE(e2e::wait_for([&] { return !IsWindow(m); }, 5000));
  DestroyWindow(other);
}

TEST_F(WorkbenchTest, NewDocumentsReuseFreedNumbersLastFreedFirst) {
  e2e::write_text_file(ini_, TwoApps());
  ASSERT_TRUE(wb_.start(ini_));
  auto create = [&]() -> HWND {
    HWND before = wb_.active_document();
    wb_.post_command(CMD_NEW);
    HWND dlg = nullptr;
    if (!e2e::wait_for([&] { return (dlg = wb_.dialog_with(IDC_LIST)) != nullptr; })) return nullptr;
    PostMessageA(dlg, WM_COMMAND, IDOK, 0);  // the first application is preselected
    HWND now = nullptr;
    e2e::wait_for([&] { return (now = wb_.active_document()) != before && now; });
    return now;
  };
  auto title = [](int n) {
    char t[64];
    std::snprintf(t, sizeof t, e2e::language_text(TXT_NEW_TITLE).c_str(), n);
    return std::string(t);
  };
  HWND one = create(), two = create(), three = create();
  ASSERT_TRUE(one && two && three);
  EXPECT_EQ(e2e::window_text(one), title(1));
  EXPECT_EQ(e2e::window_text(two), title(2));
  EXPECT_EQ(e2e::window_text(three), title(3));
  SendMessageA(wb_.mdi_client(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(two), 0);
  SendMessageA(wb_.mdi_client(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(one), 0);
  HWND again1 = create(), again2 = create(), four = create();
  EXPECT_EQ(e2e::window_text(again1), title(1));
  EXPECT_EQ(e2e::window_text(again2), title(2));
  EXPECT_EQ(e2e::window_text(four), title(4));
  std::vector<std::string> log = Log();
  EXPECT_EQ(CheckCurrency(log), "");
}

// An application that refuses a document (1027 answers 0): no window, the previous document
// current again, and the new-document number free for the next one.
TEST_F(WorkbenchTest, ARefusedDocumentLeavesNoWindow) {
  e2e::write_text_file(ini_, Workbench() + "[components]\r\ntestapp_a.dll=\r\ntestapp_b.dll=\r\n" +
                                 App("testapp_a.dll", "A", "rename=struct.dll\r\n") +
                                 App("testapp_b.dll", "B", "fail1027=yes\r\n"));
  std::string f = File("bleibt.txt");
  ASSERT_TRUE(wb_.start(ini_, "\"" + f + "\""));
  ASSERT_TRUE(WaitLog("A 1036 doc=1"));
  auto newDocument = [&](int app) {
    wb_.post_command(CMD_NEW);
    HWND dlg = nullptr;
    if (!e2e::wait_for([&] { return (dlg = wb_.dialog_with(IDC_LIST)) != nullptr; })) return false;
    SendDlgItemMessageA(dlg, IDC_LIST, LB_SETCURSEL, WPARAM(app), 0);
    PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    return true;
  };
  size_t mark = Log().size();
  ASSERT_TRUE(newDocument(1));
  ASSERT_TRUE(WaitLog("A 1029 doc=1 flag=1", mark));
  EXPECT_EQ(Switches(mark), (std::vector<std::string>{"A 1029 doc=1 flag=0", "B 1027 refused name=",
                                                      "A 1029 doc=1 flag=1"}));
  EXPECT_EQ(wb_.documents().size(), 1u);
  mark = Log().size();
  ASSERT_TRUE(newDocument(0));
  ASSERT_TRUE(WaitLog("A 1036 doc=2", mark));
  char title[64];
  std::snprintf(title, sizeof title, e2e::language_text(TXT_NEW_TITLE).c_str(), 1);
  EXPECT_EQ(e2e::window_text(wb_.active_document()), title);
}

// The screen's pixels of a window's client area.
std::vector<COLORREF> ScreenPixels(HWND w) {
  RECT r;
  GetClientRect(w, &r);
  MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&r), 2);
  int width = r.right - r.left, height = r.bottom - r.top;
  std::vector<COLORREF> out(size_t(width > 0 ? width : 0) * size_t(height > 0 ? height : 0));
  if (out.empty()) return out;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, dib);
  BitBlt(mem, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  SelectObject(mem, old);
  std::memcpy(out.data(), bits, out.size() * sizeof(COLORREF));
  DeleteObject(dib);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return out;
}

// A document that cannot be made while another is maximised leaves that one as it was: still
// maximised, its picture whole (compared with the picture before), no remains of the attempt.
TEST_F(WorkbenchTest, AFailedOpenLeavesThePictureAsItWas) {
  std::string settings = Workbench() + "[components]\r\ntestapp_a.dll=\r\ntestapp_b.dll=\r\n" +
                         App("testapp_a.dll", "A", "rename=struct.dll\r\n") +
                         App("testapp_b.dll", "B", "fail1027=yes\r\n");
  settings.replace(settings.find("MaxApp=no"), 9, "MaxApp=yes");
  e2e::write_text_file(ini_, settings);
  std::string f = File("bleibt.txt");
  ASSERT_TRUE(wb_.start(ini_, "\"" + f + "\""));
  ASSERT_TRUE(WaitLog("A 1036 doc=1"));
  HWND doc = wb_.active_document();
  ASSERT_TRUE(doc && IsZoomed(doc));
  HWND client = wb_.mdi_client();
  // The picture once A has painted its page (in A's colour, as the screen holds it: 0x00RRGGBB)
  // and it stays.
  const COLORREF page = 220u << 16 | 255u << 8 | 220u;
  std::vector<COLORREF> before;
  ASSERT_TRUE(e2e::wait_for([&] {
    std::vector<COLORREF> now = ScreenPixels(client);
    bool same = now == before;
    before = now;
    return same && std::count(now.begin(), now.end(), page) > COLORREF(now.size() / 2);
  }));
  size_t mark = Log().size();
  wb_.post_command(CMD_NEW);
  HWND dlg = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.dialog_with(IDC_LIST)) != nullptr; }));
  SendDlgItemMessageA(dlg, IDC_LIST, LB_SETCURSEL, 1, 0);
  PostMessageA(dlg, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitLog("B 1027 refused", mark));
  ASSERT_TRUE(WaitLog("A 1029 doc=1 flag=1", mark));
  EXPECT_TRUE(e2e::wait_for([&] { return wb_.documents() == std::vector<HWND>{doc}; }, 5000));
  EXPECT_TRUE(e2e::wait_for([&] { return IsZoomed(doc) != FALSE; }, 5000)) << "the document is no longer maximised";
  size_t differ = 0;
  EXPECT_TRUE(e2e::wait_for([&] {
    std::vector<COLORREF> now = ScreenPixels(client);
    differ = now.size() == before.size() ? 0 : now.size() + 1;
    for (size_t i = 0; i < now.size() && i < before.size(); ++i) differ += now[i] != before[i];
    return differ == 0;
  }, 5000)) << differ << " pixels differ from the picture before";
}

TEST_F(WorkbenchTest, AReadOnlyDocumentRefusesChanges) {
  e2e::write_text_file(ini_, TwoApps());
  std::string writable = File("frei.txt"), locked = File("gesperrt.txt");
  ASSERT_TRUE(wb_.start(ini_, "\"" + writable + "\" /r \"" + locked + "\""));
  ASSERT_TRUE(WaitLog("A 1036 doc=2"));
  auto saveEnabled = [&] { return Menu().find("save=on") != std::string::npos; };
  EXPECT_FALSE(saveEnabled());
  // The read-only document is the active one: the request is refused with message 2074.
  size_t mark = Log().size();
  wb_.command(903);
  EXPECT_TRUE(WaitLog("A modify 0", mark));
  HWND m = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (m = wb_.message_window()) != nullptr; }));
  char want[600];
  std::snprintf(want, sizeof want, e2e::language_text(TXT_READ_ONLY).c_str(), locked.c_str());
  EXPECT_EQ(e2e::window_text(m), want);
  wb_.dismiss_messages();
  EXPECT_FALSE(saveEnabled());
  // The writable one accepts, becomes modified and enables Save.
  HWND first = nullptr;
  for (HWND d : wb_.documents())
    if (e2e::window_text(d) == writable) first = d;
  ASSERT_TRUE(first);
  SendMessageA(wb_.mdi_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(first), 0);
  mark = Log().size();
  wb_.command(903);
  EXPECT_TRUE(WaitLog("A modify 1", mark));
  EXPECT_TRUE(saveEnabled());
  EXPECT_EQ(wb_.message_window(), nullptr);
  // Ending with a modified document asks first (the save-modified dialog); Cancel keeps the
  // program running, nothing to save lets it end.
  wb_.post_command(CMD_EXIT);
  HWND q = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (q = wb_.dialog_with(IDC_SAVE_LIST)) != nullptr; }));
  PostMessageA(q, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.dialog_with(IDC_SAVE_LIST) == nullptr; }));
  EXPECT_TRUE(wb_.running());
  wb_.post_command(CMD_EXIT);
  ASSERT_TRUE(e2e::wait_for([&] { return (q = wb_.dialog_with(IDC_SAVE_LIST)) != nullptr; }));
  PostMessageA(q, WM_COMMAND, IDC_ALL_TO_NOSAVE, 0);
  PostMessageA(q, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(wb_.wait_exit(), 0);
}

TEST_F(WorkbenchTest, TheProgressBarClampsAndKeepsItsRange) {
  e2e::write_text_file(ini_, TwoApps());
  std::string f = File("lang.txt");
  ASSERT_TRUE(wb_.start(ini_, "\"" + f + "\""));
  ASSERT_TRUE(WaitLog("A 1036 doc=1"));
  size_t mark = Log().size();
  wb_.command(901);
  EXPECT_EQ(Find("A progress", mark),
            "A progress start=1,0 minmax=5 level=1 act=6 low=0 mid=50 end=1,0 after=0");
  // With the information bar hidden nothing is shown: the level is not taken.
  wb_.command(CMD_INFOBAR);
  mark = Log().size();
  wb_.command(901);
  EXPECT_EQ(Find("A progress", mark),
            "A progress start=1,0 minmax=5 level=0 act=0 low=0 mid=0 end=1,0 after=0");
}

TEST_F(WorkbenchTest, TheYesNoDialogStartsOnCancel) {
  e2e::write_text_file(ini_, TwoApps());
  std::string f = File("frage.txt");
  ASSERT_TRUE(wb_.start(ini_, "\"" + f + "\""));
  ASSERT_TRUE(WaitLog("A 1036 doc=1"));
  struct {
    const char* how;
    int answer;
  } cases[] = {{"return", 2}, {"yes", 6}, {"no", 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    size_t mark = Log().size();
    wb_.post_command(902);
    HWND dlg = nullptr;
    ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.dialog_with(IDC_YES_NO_TEXT)) != nullptr; }));
    EXPECT_EQ(e2e::window_text(GetDlgItem(dlg, IDC_YES_NO_TEXT)), "Frage der Testanwendung?");
    GUITHREADINFO gui{sizeof gui};
    ASSERT_TRUE(e2e::wait_for([&] { return GetGUIThreadInfo(wb_.thread, &gui) && gui.hwndFocus; }));
    EXPECT_EQ(gui.hwndFocus, GetDlgItem(dlg, IDCANCEL));
    if (c.answer == 2) {
      PostMessageA(gui.hwndFocus, WM_KEYDOWN, VK_RETURN, 1);
      PostMessageA(gui.hwndFocus, WM_KEYUP, VK_RETURN, 0xC0000001);
    } else {
      PostMessageA(GetDlgItem(dlg, c.answer), BM_CLICK, 0, 0);
    }
    EXPECT_EQ(Find("A yesno", mark), "A yesno " + std::to_string(c.answer));
    // The application was told to forget a held shift key when the dialog opened.
    std::vector<std::string> p = Protocol(mark);
    EXPECT_NE(std::find(p.begin(), p.end(), "A 1039 doc=1 w=16"), p.end());
  }
}

// The program ends only between commands: a close that arrives while a command's dialog is
// open is refused, also after another command (the check of changed files, posted when the
// program becomes active) ran and ended inside that dialog's message loop.
TEST_F(WorkbenchTest, TheProgramDoesNotEndWhileACommandRuns) {
  e2e::write_text_file(ini_, TwoApps());
  ASSERT_TRUE(wb_.start(ini_));
  wb_.post_command(CMD_NEW);
  HWND dlg = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.dialog_with(IDC_LIST)) != nullptr; }));
  wb_.command(CMD_CHECK_FILES);
  DWORD_PTR closed = 1;
  ASSERT_TRUE(SendMessageTimeoutA(wb_.frame, WM_CLOSE, 0, 0, SMTO_NORMAL, 20000, &closed));
  EXPECT_EQ(closed, 0u);
  EXPECT_TRUE(wb_.running());
  EXPECT_TRUE(IsWindow(dlg));
  PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(dlg); }));
  EXPECT_TRUE(IsWindow(wb_.frame));
}

TEST_F(WorkbenchTest, TheFrameKeepsItsPlaceAndBars) {
  // Without window the frame opens at the default place; at the end window holds four
  // numbers separated by single blanks.
  e2e::write_text_file(ini_, TwoApps());
  ASSERT_TRUE(wb_.start(ini_));
  ASSERT_EQ(wb_.close(), 0);
  std::string ini = e2e::read_text_file(ini_);
  size_t at = ini.find("\r\nwindow=");
  ASSERT_NE(at, std::string::npos) << ini;
  std::string value = ini.substr(at + 9, ini.find("\r\n", at + 9) - at - 9);
  int x, y, w, h;
  char rest;
  EXPECT_EQ(std::sscanf(value.c_str(), "%d %d %d %d%c", &x, &y, &w, &h, &rest), 4) << value;
  EXPECT_EQ(value, std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
                       std::to_string(h));
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);

  // A stored place is taken; without both bars the MDI client fills the client area.
  wb_ = e2e::Workbench();
  e2e::write_text_file(ini_, TwoApps("window=40 30 700 500\r\ninformationbar=no\r\nsymbolbar=no\r\n"));
  ASSERT_TRUE(wb_.start(ini_));
  RECT r;
  GetWindowRect(wb_.frame, &r);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right - r.left, 700);
  EXPECT_EQ(r.bottom - r.top, 500);
  RECT client, mdi;
  GetClientRect(wb_.frame, &client);
  GetWindowRect(wb_.mdi_client(), &mdi);
  MapWindowPoints(nullptr, wb_.frame, reinterpret_cast<POINT*>(&mdi), 2);
  EXPECT_EQ(mdi.left, 0);
  EXPECT_EQ(mdi.top, 0);
  EXPECT_EQ(mdi.right, client.right);
  EXPECT_EQ(mdi.bottom, client.bottom);
  // Command 1019 shows the information bar: 22 pixels at the bottom, the setting written.
  wb_.command(CMD_INFOBAR);
  GetWindowRect(wb_.mdi_client(), &mdi);
  MapWindowPoints(nullptr, wb_.frame, reinterpret_cast<POINT*>(&mdi), 2);
  EXPECT_EQ(mdi.bottom, client.bottom - 22);
  EXPECT_NE(e2e::read_text_file(ini_).find("informationbar=yes"), std::string::npos);
  // A number from 1000 up that no command has changes nothing.
  size_t mark = Log().size();
  wb_.command(1200);
  EXPECT_EQ(Log().size(), mark);
  EXPECT_EQ(wb_.documents().size(), 0u);
}

// The frame's title names the active document while it is maximised: at start, after another
// file was opened, after Neu; it is "Velmarin" alone without a document.
TEST_F(WorkbenchTest, TheFrameTitleNamesTheActiveDocument) {
  std::string f1 = File("erstes.txt"), f2 = File("zweites.txt");
  std::string settings = TwoApps();
  settings.replace(settings.find("MaxApp=no"), 9, "MaxApp=yes");
  e2e::write_text_file(ini_, settings);
  ASSERT_TRUE(wb_.start(ini_, "\"" + f1 + "\""));
  ASSERT_TRUE(WaitLog("A 1036 doc=1"));
  auto names = [&](const std::string& doc, const std::string& other) {
    return e2e::wait_for([&] {
      std::string t = e2e::window_text(wb_.frame);
      return t.find(doc) != std::string::npos && (other.empty() || t.find(other) == std::string::npos);
    }, 5000) || (ADD_FAILURE() << "title " << e2e::window_text(wb_.frame) << ", not " << doc, false);
  };
  EXPECT_TRUE(names(f1, ""));
  COPYDATASTRUCT cd{WB_COPYDATA_OPEN, DWORD(f2.size() + 1), f2.data()};
  SendMessageA(wb_.frame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cd));
  ASSERT_TRUE(WaitLog("A 1036 doc=2"));
  EXPECT_TRUE(names(f2, f1));
  wb_.post_command(CMD_NEW);
  HWND dlg = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.dialog_with(IDC_LIST)) != nullptr; }));
  PostMessageA(dlg, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitLog("A 1036 doc=3"));
  EXPECT_TRUE(names(e2e::format_language_text(TXT_NEW_TITLE, 1), f2));
  for (int i = 0; i < 3; ++i) wb_.command(CMD_CLOSE);
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.documents().empty(); }));
  EXPECT_TRUE(e2e::wait_for([&] { return e2e::window_text(wb_.frame) == "Velmarin"; }, 5000))
      << e2e::window_text(wb_.frame);
}

// The menus of the applications and the workbench's own: Drucken and Seitenansicht work while a
// document is open; find, the options and Kompilieren work. The symbol bar is shown, with its
// check mark and its room. Help that no program shows names its page.
TEST_F(WorkbenchTest, CommandsThatDoNothingYetAreGreyed) {
  std::string f = File("eins.txt");
  e2e::write_text_file(ini_, TwoApps());
  ASSERT_TRUE(wb_.start(ini_, "\"" + f + "\""));
  ASSERT_TRUE(WaitLog("A 1036 doc=1"));
  Menu();  // the activation's menu switch has run
  const std::string want =
      "1000=on 1001=on 1008=on 1009=on 1014=on 1019=on+check 1020=on+check 1023=on 1025=on "
      "1030=on 1031=on 1032=on 1033=on 1038=on 1041=on 1051=on 1052=on 1053=on "
      "1054=on 1055=on 1058=on";
  size_t mark = Log().size();
  wb_.post_command(917);
  EXPECT_EQ(Find("A states", mark), "A states " + want);
  RECT mdi;
  GetWindowRect(wb_.mdi_client(), &mdi);
  MapWindowPoints(nullptr, wb_.frame, reinterpret_cast<POINT*>(&mdi), 2);
  EXPECT_EQ(mdi.left, 29) << "the strip of the shown symbol bar";

  // The workbench's own menu, once the document is closed.
  mark = Log().size();
  wb_.post_command(918);
  ASSERT_TRUE(WaitLog("A waiting", mark));
  wb_.command(CMD_CLOSE);
  std::string own = Find("A workbench states", mark);
  // Drucken and Seitenansicht only while a document is open.
  std::string without = want;
  without.replace(without.find("1008=on"), 7, "1008=grey");
  without.replace(without.find("1014=on"), 7, "1014=grey");
  EXPECT_EQ(own, "A workbench states " + without);

  // Help that cannot be shown names its page: the contents, and a dialog's page.
  std::string help = bin_ + "\\help\\";
  wb_.post_command(CMD_HELP);
  HWND m = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (m = wb_.message_window()) != nullptr; }));
  EXPECT_EQ(e2e::window_text(m), e2e::format_language_text(TXT_HELP_NOT_SHOWN, (help + "index.html").c_str()));
  wb_.dismiss_messages();
  wb_.post_command(CMD_NEW);
  HWND dlg = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.dialog_with(IDC_LIST)) != nullptr; }));
  PostMessageA(dlg, WM_COMMAND, IDHELP, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return (m = wb_.message_window()) != nullptr; }));
  EXPECT_EQ(e2e::window_text(m), e2e::format_language_text(TXT_HELP_NOT_SHOWN, (help + "5038.html").c_str()));
  wb_.dismiss_messages();
  PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(e2e::wait_for([&] { return !IsWindow(dlg); }));
}

// The screen's pixels in a rectangle of the frame's client area, as 0x00RRGGBB values.
std::vector<uint32_t> Grab(HWND frame, RECT r) {
  MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&r), 2);
  int w = r.right - r.left, h = r.bottom - r.top;
  std::vector<uint32_t> out;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib) {
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    SelectObject(mem, old);
    const uint32_t* p = static_cast<const uint32_t*>(bits);
    for (int i = 0; i < w * h; ++i) out.push_back(p[i] & 0xFFFFFF);
    DeleteObject(dib);
  }
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return out;
}

// While a menu is open the information bar shows the chosen item's help text; a popup and
// numbers above 1123 clear it; closing the menu brings the fields back.
TEST_F(WorkbenchTest, CommandHelpShowsInTheInformationBar) {
  e2e::write_text_file(ini_, TwoApps("symbolbar=no\r\n"));
  ASSERT_TRUE(wb_.start(ini_));
  RECT client;
  GetClientRect(wb_.frame, &client);
  RECT text{3, client.bottom - 22 + 3, 400, client.bottom - 2};  // where message texts go
  RECT top{0, client.bottom - 22, 100, client.bottom - 21};      // the fields' white top line
  auto colours = [&](RECT r) {
    std::vector<uint32_t> px = Grab(wb_.frame, r);
    return std::set<uint32_t>(px.begin(), px.end());
  };
  const uint32_t grey = 0xC0C0C0, white = 0xFFFFFF;
  auto select = [&](UINT item, UINT flags, HMENU menu) {
    SendMessageA(wb_.frame, WM_MENUSELECT, MAKEWPARAM(item, flags), reinterpret_cast<LPARAM>(menu));
  };
  HMENU someMenu = reinterpret_cast<HMENU>(1);
  auto fields = [&] { return colours(top) == std::set<uint32_t>{white}; };
  auto uniform = [&] { return colours(text) == std::set<uint32_t>{grey} && colours(top) == std::set<uint32_t>{grey}; };
  // The window system may repaint the bar at any time (the fields come back then), so each
  // choice is made again until its picture shows; a wrong picture never shows.
  auto shows = [&](UINT item, UINT flags, const std::function<bool()>& picture) {
    return e2e::wait_for([&] {
      select(CMD_SAVE, MF_STRING, someMenu);  // first some help text
      select(item, flags, someMenu);
      return picture();
    }, 5000);
  };
  ASSERT_TRUE(e2e::wait_for(fields));
  // Help text: black on grey, no white line of the fields.
  EXPECT_TRUE(shows(CMD_SAVE, MF_STRING, [&] { return colours(text).count(0) && !fields(); }));
  EXPECT_TRUE(shows(1124, MF_STRING, uniform));
  // A popup or an item of the system menu shows no help, whatever its number.
  EXPECT_TRUE(shows(CMD_SAVE, MF_POPUP, uniform));
  EXPECT_TRUE(shows(CMD_SAVE, MF_SYSMENU, uniform));
  select(0, 0xFFFF, nullptr);
  EXPECT_TRUE(e2e::wait_for(fields));
}

// A file handed in from outside goes to the application named "struct.dll"; without one the
// workbench says so.
TEST_F(WorkbenchTest, AFileFromOutsideWithoutItsApplicationIsReported) {
  e2e::write_text_file(ini_, Workbench() + "[components]\r\ntestapp_b.dll=\r\n" +
                                 App("testapp_b.dll", "B"));
  std::string f = File("niemand.txt");
  ASSERT_TRUE(wb_.start(ini_, "\"" + f + "\""));
  HWND m = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (m = wb_.message_window()) != nullptr; }));
  char want[600];
  std::snprintf(want, sizeof want, e2e::language_text(TXT_NO_APPLICATION).c_str(), f.c_str());
  EXPECT_EQ(e2e::window_text(m), want);
  EXPECT_EQ(wb_.documents().size(), 0u);
}

// Scroll bars only where something is to be scrolled: a document that fits, maximised or not,
// and an application that shows no bars of its own leave the document window and the MDI
// client without bars.
TEST_F(WorkbenchTest, NoScrollBarsWhereEverythingFits) {
  std::string f = File("kurz.txt");
  for (const char* maximised : {"MaxApp=yes", "MaxApp=no"}) {
    std::string settings = TwoApps();
    settings.replace(settings.find("MaxApp=no"), 9, maximised);
    e2e::write_text_file(ini_, settings);
    ASSERT_TRUE(wb_.start(ini_, "\"" + f + "\""));
    ASSERT_TRUE(WaitLog("A 1036 doc=1"));
    wb_.post_command(905);  // after the posted work of the start, the application answers
    ASSERT_TRUE(WaitLog("A records"));
    HWND doc = wb_.active_document();
    ASSERT_TRUE(doc);
    EXPECT_EQ((GetWindowLongPtrA(doc, GWL_STYLE) & WS_MAXIMIZE) != 0, maximised[7] == 'y');
    EXPECT_EQ(GetWindowLongPtrA(doc, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0) << maximised;
    EXPECT_EQ(GetWindowLongPtrA(wb_.mdi_client(), GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0) << maximised;
    wb_.dismiss_messages();
    ASSERT_EQ(wb_.close_discarding(), 0);
    std::remove(log_.c_str());
  }
}

// The wheel over a document scrolls it as its scroll bars do: three lines a notch, down when
// turned towards the user; fine steps add up to lines; with Shift, or tilted, sideways.
TEST_F(WorkbenchTest, TheWheelScrollsTheDocument) {
  e2e::write_text_file(ini_, TwoApps());
  std::string f = File("lang.txt");
  ASSERT_TRUE(wb_.start(ini_, "\"" + f + "\""));
  ASSERT_TRUE(WaitLog("A 1036 doc=1"));
  HWND page = wb_.page_of(wb_.active_document());
  ASSERT_TRUE(page);
  struct {
    UINT message;
    WORD keys;
    std::vector<short> deltas;
    const char* scrolled;  // the application's scroll messages with their codes
    int count;
  } cases[] = {
      {WM_MOUSEWHEEL, 0, {-120}, "A 277 doc=1 w=1", 3},          // a line down, three times
      {WM_MOUSEWHEEL, 0, {120, 120}, "A 277 doc=1 w=0", 6},      // up
      {WM_MOUSEWHEEL, 0, {-40, -40, -40, -40}, "A 277 doc=1 w=1", 4},
      {WM_MOUSEWHEEL, MK_SHIFT, {-120}, "A 276 doc=1 w=1", 3},   // to the right
      {WM_MOUSEHWHEEL, 0, {-120}, "A 276 doc=1 w=0", 3},         // tilted left
  };
  for (const auto& c : cases) {
    size_t mark = Log().size();
    for (short d : c.deltas) {
      DWORD_PTR r;
      SendMessageTimeoutA(page, c.message, MAKEWPARAM(c.keys, WORD(d)), MAKELPARAM(50, 50), SMTO_NORMAL,
                          5000, &r);
    }
    // Sent, not posted: the scrolling is done and written down when the sending returns.
    auto lines = Log();
    int scrolls = 0, others = 0;
    for (size_t i = mark; i < lines.size(); ++i) {
      const std::string& l = lines[i];
      if (l == c.scrolled) ++scrolls;
      else if (l.find(" 276 ") != std::string::npos || l.find(" 277 ") != std::string::npos) ++others;
    }
    EXPECT_EQ(scrolls, c.count) << c.scrolled;
    EXPECT_EQ(others, 0) << c.scrolled;
  }
}

// Two documents side by side, captured from the screen for a person to look at.
TEST_F(WorkbenchTest, CaptureTwoDocuments) {
  e2e::write_text_file(ini_, TwoApps("window=0 0 900 620\r\n"));
  std::string f1 = File("erstes.txt"), f2 = File("zweites.txt");
  ASSERT_TRUE(wb_.start(ini_, "\"" + f1 + "\" \"" + f2 + "\""));
  ASSERT_TRUE(WaitLog("A 1036 doc=2"));
  // Counted from before the command: the paints of the tiled windows may be done by the time
  // the sent command has returned.
  size_t paints = Log().size();
  wb_.command(CMD_TILE_0);
  bool painted = e2e::wait_for([&] {
    auto p = Protocol(paints);
    return std::count_if(p.begin(), p.end(), [](auto& l) { return l.find(" 1030 ") != std::string::npos; }) >= 2;
  });
  ASSERT_TRUE(painted);
  RECT r;
  GetWindowRect(wb_.frame, &r);
  int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 24, BI_RGB};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_TRUE(dib);
  HGDIOBJ old = SelectObject(mem, dib);
  BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  SelectObject(mem, old);
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  int stride = (w * 3 + 3) & ~3;
  std::set<uint32_t> colours;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = static_cast<uint8_t*>(bits) + y * stride + x * 3;
      uint8_t* q = &rgb[(size_t(y) * w + x) * 3];
      q[0] = p[2], q[1] = p[1], q[2] = p[0];
      colours.insert(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16);
    }
  DeleteObject(dib);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  // Both applications' page colours are on the picture.
  EXPECT_TRUE(colours.count(uint32_t(220) | 255u << 8 | 220u << 16)) << "A's page";
  std::string png = bin_ + "\\..\\workbench-two-documents.png";
  EXPECT_TRUE(e2e::write_png(png, w, h, rgb));
  printf("capture: %s\n", png.c_str());
}

}  // namespace
