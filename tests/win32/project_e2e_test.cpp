// Projects end to end under Wine: a new project through its dialog, files opened while it is
// open join its list, the list is in the project file after the end and comes back with the
// project at the next start (the project files dialog shows it and opens from it); closing
// the project forgets it; a damaged project file gives its message and opens nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "iface/corvolang_ids.h"
#include "iface/workbench_ids.h"
#include "tests/win32/support/driver.h"
#include "tests/win32/support/e2e_fixture.h"

namespace {

using namespace e2etest;

class ProjectTest : public WorkbenchTest {
 protected:
  HWND Dialog(int control) {
    HWND d = nullptr;
    e2e::wait_for([&] { return (d = wb_.dialog_with(control)) != nullptr; });
    return d;
  }
  std::string Message() {
    HWND m = nullptr;
    e2e::wait_for([&] { return (m = wb_.message_window()) != nullptr; });
    std::string t = m ? e2e::window_text(m) : "(no message)";
    wb_.dismiss_messages();
    return t;
  }
  // Hands a file to the running workbench with a second start.
  void HandOver(const std::string& path) {
    e2e::Workbench second;
    ASSERT_TRUE(second.launch(ini_, "\"" + path + "\""));
    EXPECT_EQ(second.wait_exit(), 0);
  }
  bool TitleIs(const std::string& t) {
    return e2e::wait_for([&] { return e2e::window_text(wb_.frame) == t; }, 5000);
  }
};

TEST_F(ProjectTest, ANewProjectKeepsItsFilesAndComesBackAtTheNextStart) {
  std::string folder = dir_ + "\\Projekte lokal";
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  e2e::write_text_file(ini_, TwoApps("PathLocalProject=" + folder + "\r\ncompile=cc alt\r\n") +
                                 "[filter]\r\nmsglint.dll=Lint-Meldungen\r\nmsgturbo.dll=Turbo-Meldungen\r\n");
  ASSERT_TRUE(wb_.start(ini_));
  EXPECT_TRUE(TitleIs("Velmarin"));

  wb_.post_command(CMD_NEW_PROJECT);
  HWND d = Dialog(IDC_PROJECT_LOCAL);
  ASSERT_TRUE(d);
  EXPECT_EQ(SendDlgItemMessageA(d, IDC_PROJECT_LOCAL, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDOK)));  // no name yet
  SetDlgItemTextA(d, IDC_PROJECT_NAME, "demo");
  EXPECT_TRUE(e2e::wait_for([&] { return IsWindowEnabled(GetDlgItem(d, IDOK)) != 0; }, 5000));
  PostMessageA(d, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(d); }));
  std::string vlp = folder + "\\demo.VLP";
  EXPECT_TRUE(TitleIs("Velmarin  demo.VLP "));
  EXPECT_NE(e2e::read_text_file(vlp).find("[Velmarin]\r\nproject=demo"), std::string::npos);
  std::string ini = e2e::read_text_file(ini_);
  EXPECT_NE(ini.find("demo=" + e2e::language_text(TXT_PROJECT_LOCAL)), std::string::npos) << ini;
  EXPECT_NE(ini.find("project=" + vlp), std::string::npos) << ini;

  // The build settings go into the project file, not into the settings.
  wb_.post_command(CMD_BUILD_SETTINGS);
  d = Dialog(IDC_BUILD_WORKDIR);
  ASSERT_TRUE(d);
  EXPECT_EQ(e2e::control_text(GetDlgItem(d, IDC_BUILD_PROJECT)), vlp);
  EXPECT_EQ(e2e::control_text(GetDlgItem(d, IDC_BUILD_COMPILE)), "");  // the project has none yet
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDOK)));                   // no working directory
  SetDlgItemTextA(d, IDC_BUILD_COMPILE, "cc -c %f");
  SetDlgItemTextA(d, IDC_BUILD_WORKDIR, "C:\\work");
  HWND filters = GetDlgItem(d, IDC_LIST);
  EXPECT_EQ(e2e::list_texts(filters), (std::vector<std::string>{"Lint-Meldungen", "Turbo-Meldungen"}));
  SendMessageA(filters, LB_SETSEL, TRUE, 1);
  EXPECT_TRUE(e2e::wait_for([&] { return IsWindowEnabled(GetDlgItem(d, IDOK)) != 0; }, 5000));
  PostMessageA(d, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(d); }));
  std::string stored = e2e::read_text_file(vlp);
  EXPECT_NE(stored.find("[project]\r\ncompile=cc -c %f\r\nmake=\r\nbuild=\r\nworkdir=C:\\work\r\n"
                        "filter=msgturbo.dll\r\n"),
            std::string::npos)
      << stored;
  ini = e2e::read_text_file(ini_);
  EXPECT_NE(ini.find("compile=cc alt\r\n"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("workdir"), std::string::npos) << ini;

  // Two files, one of them twice.
  std::string one = File("eins.txt"), two = File("zwei mit Blank.txt");
  HandOver(one);
  ASSERT_TRUE(WaitLog("A 1027 doc=1 page="));
  HandOver(two);
  ASSERT_TRUE(WaitLog("A 1027 doc=2 page="));
  HandOver(one);
  EXPECT_EQ(wb_.close_discarding(), 0);
  std::string text = e2e::read_text_file(vlp);
  EXPECT_NE(text.find("[files]\r\n0=" + one + " struct.dll\r\n1=" + two + " struct.dll\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("2="), std::string::npos) << text;

  // The next start reopens it; its files are in the project files dialog, which opens them.
  ASSERT_TRUE(wb_.start(ini_));
  EXPECT_TRUE(TitleIs("Velmarin  demo.VLP "));
  wb_.post_command(CMD_BUILD_SETTINGS);
  d = Dialog(IDC_BUILD_WORKDIR);
  ASSERT_TRUE(d);
  EXPECT_EQ(e2e::control_text(GetDlgItem(d, IDC_BUILD_COMPILE)), "cc -c %f");
  EXPECT_EQ(e2e::control_text(GetDlgItem(d, IDC_BUILD_WORKDIR)), "C:\\work");
  EXPECT_EQ(SendDlgItemMessageA(d, IDC_LIST, LB_GETSEL, 1, 0), 1);
  EXPECT_EQ(SendDlgItemMessageA(d, IDC_LIST, LB_GETSEL, 0, 0), 0);
  PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(d); }));
  size_t mark = Log().size();
  wb_.post_command(CMD_PROJECT_FILES);
  d = Dialog(IDC_PROJECT_PATH);
  ASSERT_TRUE(d);
  EXPECT_EQ(e2e::control_text(GetDlgItem(d, IDC_PROJECT_PATH)), vlp);
  HWND list = GetDlgItem(d, IDC_LIST);
  EXPECT_EQ(e2e::list_texts(list), (std::vector<std::string>{one, two}));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDOK)));  // nothing chosen yet
  SendMessageA(list, LB_SETCURSEL, 1, 0);
  SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  PostMessageA(d, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(d); }));
  EXPECT_TRUE(WaitLog("A 1027 doc=1 page=", mark));
  EXPECT_NE(Find("A 1027 doc=1 page=", mark).find("name=" + two + " "), std::string::npos);

  // Removing a file from the list (the file stays), then closing the project: the list is
  // written, the project forgotten for the next start.
  wb_.post_command(CMD_PROJECT_FILES);
  d = Dialog(IDC_PROJECT_PATH);
  ASSERT_TRUE(d);
  list = GetDlgItem(d, IDC_LIST);
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  SendMessageA(d, WM_COMMAND, IDC_PROJECT_REMOVE, 0);
  EXPECT_EQ(e2e::list_texts(list), (std::vector<std::string>{two}));
  EXPECT_EQ(e2e::control_text(GetDlgItem(d, IDCANCEL)), e2e::language_text(TXT_CLOSE_BUTTON));
  PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(d); }));
  wb_.command(CMD_CLOSE_PROJECT);
  EXPECT_TRUE(TitleIs("Velmarin"));
  text = e2e::read_text_file(vlp);
  EXPECT_NE(text.find("[files]\r\n0=" + two + " struct.dll\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("1="), std::string::npos) << text;
  EXPECT_TRUE(e2e::file_exists(one));
  ini = e2e::read_text_file(ini_);
  EXPECT_EQ(ini.find("project=" + vlp), std::string::npos) << ini;
  EXPECT_EQ(wb_.close_discarding(), 0);
  ASSERT_TRUE(wb_.start(ini_));
  EXPECT_TRUE(TitleIs("Velmarin"));
}

TEST_F(ProjectTest, ADamagedProjectFileGivesItsMessageAndOpensNothing) {
  std::string vlp = dir_ + "\\kaputt.VLP";
  e2e::write_text_file(vlp, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  std::string before = e2e::read_text_file(vlp);
  e2e::write_text_file(ini_, TwoApps("project=" + vlp + "\r\n"));
  ASSERT_TRUE(wb_.start(ini_));
  EXPECT_EQ(Message(), e2e::format_language_text(TXT_PROJECT_DAMAGED, vlp.c_str()));
  EXPECT_TRUE(TitleIs("Velmarin"));
  // Nothing was open, so nothing writes into it: the file is as it was.
  std::string missing = dir_ + "\\fehlt.VLP";
  EXPECT_EQ(wb_.close_discarding(), 0);
  EXPECT_EQ(e2e::read_text_file(vlp), before);
  // A project file that is not there: the message of a missing file.
  e2e::write_text_file(ini_, TwoApps("project=" + missing + "\r\n"));
  ASSERT_TRUE(wb_.start(ini_));
  EXPECT_EQ(Message(), e2e::format_language_text(TXT_NO_FILE, missing.c_str()));
  EXPECT_TRUE(TitleIs("Velmarin"));
  EXPECT_FALSE(e2e::file_exists(missing));
}

// The known projects: both kinds listed, one opened from the list; deleting one forgets its
// name and keeps its file, and a new project of that name asks before it replaces the file.
TEST_F(ProjectTest, KnownProjectsOpenAndAreForgottenWithoutTheirFiles) {
  std::string local = dir_ + "\\lokal", global = dir_ + "\\global";
  ASSERT_TRUE(CreateDirectoryA(local.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(global.c_str(), nullptr));
  std::string alpha = local + "\\alpha.VLP", beta = global + "\\beta.VLP";
  e2e::write_text_file(alpha, "[Velmarin]\r\nproject=alpha\r\n");
  e2e::write_text_file(beta, "[Velmarin]\r\nproject=beta\r\n");
  std::string lokal = e2e::language_text(TXT_PROJECT_LOCAL), globalWord = e2e::language_text(TXT_PROJECT_GLOBAL);
  e2e::write_text_file(ini_, TwoApps("PathLocalProject=" + local + "\r\nPathGlobalProject=" + global + "\r\n") +
                                 "[projects]\r\nalpha=" + lokal + "\r\nbeta=" + globalWord + "\r\n");
  ASSERT_TRUE(wb_.start(ini_));
  auto known = [&] {
    wb_.post_command(CMD_OPEN_PROJECT);
    return Dialog(IDC_PROJECT_REMOVE);
  };
  auto choose = [&](HWND d, int i) {
    HWND list = GetDlgItem(d, IDC_LIST);
    SendMessageA(list, LB_SETCURSEL, WPARAM(i), 0);
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  };
  HWND d = known();
  ASSERT_TRUE(d);
  EXPECT_EQ(e2e::list_texts(GetDlgItem(d, IDC_LIST)),
            (std::vector<std::string>{"alpha|" + lokal, "beta|" + globalWord}));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDOK)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_PROJECT_REMOVE)));
  choose(d, 1);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDOK)));
  PostMessageA(d, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(d); }));
  EXPECT_TRUE(TitleIs("Velmarin  beta.VLP "));

  d = known();
  ASSERT_TRUE(d);
  choose(d, 0);
  PostMessageA(d, WM_COMMAND, IDC_PROJECT_REMOVE, 0);
  HWND q = Dialog(IDC_YES_NO_TEXT);
  ASSERT_TRUE(q);
  EXPECT_EQ(e2e::control_text(GetDlgItem(q, IDC_YES_NO_TEXT)), e2e::format_language_text(TXT_PROJECT_FORGET, "alpha"));
  PostMessageA(q, WM_COMMAND, IDYES, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(q); }));
  EXPECT_TRUE(e2e::wait_for([&] { return e2e::list_texts(GetDlgItem(d, IDC_LIST)).size() == 1; }));
  EXPECT_EQ(e2e::list_texts(GetDlgItem(d, IDC_LIST)), (std::vector<std::string>{"beta|" + globalWord}));
  EXPECT_EQ(e2e::control_text(GetDlgItem(d, IDCANCEL)), e2e::language_text(TXT_CLOSE_BUTTON));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDOK)));
  PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(d); }));
  EXPECT_EQ(e2e::read_text_file(ini_).find("alpha="), std::string::npos);
  EXPECT_TRUE(e2e::file_exists(alpha));

  // A new project alpha: its file is there, so the workbench asks first.
  wb_.post_command(CMD_NEW_PROJECT);
  d = Dialog(IDC_PROJECT_LOCAL);
  ASSERT_TRUE(d);
  SetDlgItemTextA(d, IDC_PROJECT_NAME, "alpha");
  PostMessageA(d, WM_COMMAND, IDOK, 0);
  q = Dialog(IDC_YES_NO_TEXT);
  ASSERT_TRUE(q);
  EXPECT_EQ(e2e::control_text(GetDlgItem(q, IDC_YES_NO_TEXT)),
            e2e::format_language_text(TXT_PROJECT_REPLACE, alpha.c_str()));
  PostMessageA(q, WM_COMMAND, IDYES, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(d); }));
  EXPECT_TRUE(TitleIs("Velmarin  alpha.VLP "));
  EXPECT_NE(e2e::read_text_file(ini_).find("alpha=" + lokal), std::string::npos);
  // The project beta was closed by it and keeps its (empty) list.
  EXPECT_NE(e2e::read_text_file(beta).find("[files]"), std::string::npos);
}

}  // namespace
