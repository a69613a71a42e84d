// The key assignment end to end under Wine: real key presses (SendInput, as a user's keys
// arrive) go through the workbench's message loop and its key maps and come out as the bound
// commands: at the recording application, in the workbench's own commands, and in the
// structogram editor. The assignment comes from the user's file beside the settings file or,
// without one or with a damaged one, from the standard file beside the program.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <sstream>

#include "iface/corvolang_ids.h"
#include "iface/struct_ids.h"
#include "iface/workbench_ids.h"
#include "tests/win32/support/e2e_fixture.h"
#include "workbench/keyfile.h"

namespace {

using wb::key_number;

bool Extended(WORD vk) {
  switch (vk) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
    case VK_PRIOR: case VK_NEXT: case VK_INSERT: case VK_DELETE:
      return true;
    default:
      return false;
  }
}

INPUT KeyInput(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = WORD(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (Extended(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
  return in;
}

// The keys pressed in order and released in the reverse order, as one chord of a user's.
void Press(std::initializer_list<WORD> keys) {
  std::vector<INPUT> in;
  for (WORD k : keys) in.push_back(KeyInput(k, false));
  for (auto k = std::rbegin(keys); k != std::rend(keys); ++k) in.push_back(KeyInput(*k, true));
  SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
}

// Keys go to the foreground window: the workbench's frame comes to the front first.
bool Foreground(HWND frame) {
  return e2e::wait_for([&] {
    if (GetForegroundWindow() != frame) SetForegroundWindow(frame);
    return GetForegroundWindow() == frame;
  }, 5000);
}

class KeysTest : public e2etest::WorkbenchTest {
 protected:
  std::string UserFile() const { return dir_ + "\\VELMARIN.KAS"; }
  void WriteUserFile(const std::vector<uint8_t>& bytes) {
    e2e::write_text_file(UserFile(), std::string(bytes.begin(), bytes.end()));
  }
  // The height of the MDI client, which the information bar takes 22 pixels from.
  int ClientHeight() {
    RECT r{};
    GetClientRect(wb_.mdi_client(), &r);
    return r.bottom;
  }
  std::string MenuTexts() {
    size_t mark = Log().size();
    wb_.post_command(917);
    return Find("A menutext", mark);
  }
};

constexpr int kF7 = VK_F7, kF8 = VK_F8;

// A file of the test's own: control+N and control+I for the workbench, F7 and shift+F8 for
// application A (section struct.dll).
std::vector<uint8_t> OwnFile() {
  return wb::format_key_file(
      {{CMD_NEW, {key_number('N', false, false, true), -1, -1, -1, -1}},
       {CMD_INFOBAR, {key_number('I', false, false, true), -1, -1, -1, -1}}},
      {{"struct.dll", {{930, {key_number(kF7, false, false, false), -1, -1, -1, -1}},
                       {931, {key_number(kF8, true, false, false), -1, -1, -1, -1}}}}});
}

TEST_F(KeysTest, KeysOfTheUsersFileBecomeCommands) {
  e2e::write_text_file(ini_, TwoApps());
  WriteUserFile(OwnFile());
  std::string f = File("text.txt");
  ASSERT_TRUE(wb_.start(ini_, "\"" + f + "\""));
  ASSERT_TRUE(WaitLog("A 1029 doc=1 flag=1"));
  ASSERT_TRUE(Foreground(wb_.frame));
  EXPECT_EQ(wb_.message_window(), nullptr);
  // F7 in the document: application A's command 930.
  size_t mark = Log().size();
  Press({VK_F7});
  EXPECT_TRUE(WaitLog("A 1033 doc=1 command=930", mark));
  // Shift+F7 is not bound: F7's command, and the document keeps its shift key.
  mark = Log().size();
  Press({VK_SHIFT, VK_F7});
  ASSERT_TRUE(WaitLog("A 1033 doc=1 command=930", mark));
  ASSERT_TRUE(WaitLog("A 1039 doc=1 w=16", mark));  // the real release of shift
  {
    auto l = Log();
    for (size_t i = mark; i < l.size() && l[i].rfind("A 1033", 0) != 0; ++i)
      EXPECT_NE(l[i].rfind("A 1039 doc=1 w=16", 0), 0u) << "shift forgotten before the command";
  }
  // Shift+F8 is bound: the document is told first that shift is up.
  mark = Log().size();
  Press({VK_SHIFT, VK_F8});
  ASSERT_TRUE(WaitLog("A 1033 doc=1 command=931", mark));
  {
    auto l = Log();
    bool released = false;
    for (size_t i = mark; i < l.size() && l[i].rfind("A 1033", 0) != 0; ++i)
      released = released || l[i].rfind("A 1039 doc=1 w=16", 0) == 0;
    EXPECT_TRUE(released);
  }
  // The workbench's keys hold in the application's map too.
  int before = ClientHeight();
  Press({VK_CONTROL, 'I'});
  EXPECT_TRUE(e2e::wait_for([&] { return ClientHeight() != before; }));
  // An unbound key reaches the document as key and character.
  mark = Log().size();
  Press({'Q'});
  EXPECT_TRUE(WaitLog("A 1037 doc=1 w=81", mark));
  EXPECT_TRUE(WaitLog("A 1038 doc=1 w=113", mark));
  // The menu shows the keys after a tab.
  std::string menu = MenuTexts();
  EXPECT_NE(menu.find("1000=&Neu...~Strg+N"), std::string::npos) << menu;
  EXPECT_NE(menu.find("1003=&Sichern "), std::string::npos) << menu;
  // Without documents the workbench's map: control+I shows the information bar again.
  wb_.command(CMD_CLOSE);
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.documents().empty(); }));
  ASSERT_TRUE(Foreground(wb_.frame));
  before = ClientHeight();
  Press({VK_CONTROL, 'I'});
  EXPECT_TRUE(e2e::wait_for([&] { return ClientHeight() == before - 22; })) << ClientHeight();
  mark = Log().size();
  Press({VK_F7});  // application A's key does nothing here
  Press({VK_CONTROL, 'I'});
  EXPECT_TRUE(e2e::wait_for([&] { return ClientHeight() == before; }));
  for (size_t i = mark; i < Log().size(); ++i) EXPECT_EQ(Log()[i].find("1033"), std::string::npos);
}

// A file of another program, or damaged, is reported; the standard assignment holds then.
TEST_F(KeysTest, ADamagedFileGivesItsMessageAndTheStandardAssignment) {
  e2e::write_text_file(ini_, TwoApps());
  auto damaged = OwnFile();
  damaged.resize(damaged.size() - 20);
  WriteUserFile(damaged);
  std::string f = File("text.txt");
  ASSERT_TRUE(wb_.start(ini_, "\"" + f + "\""));
  HWND m = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (m = wb_.message_window()) != nullptr; }));
  EXPECT_EQ(e2e::window_text(m), e2e::format_language_text(TXT_KEY_FILE_FOREIGN, UserFile().c_str()));
  wb_.dismiss_messages();
  ASSERT_TRUE(WaitLog("A 1029 doc=1 flag=1"));
  ASSERT_TRUE(Foreground(wb_.frame));
  struct Case {
    std::initializer_list<WORD> keys;
    int command;
  } cases[] = {
      {{VK_RIGHT}, SCMD_RIGHT}, {{VK_CONTROL, VK_RIGHT}, SCMD_NEXT_WORD}, {{VK_HOME}, SCMD_ROW_START},
      {{VK_DELETE}, SCMD_DELETE}, {{VK_BACK}, SCMD_BACKSPACE}, {{VK_INSERT}, SCMD_OVERWRITE},
      {{VK_CONTROL, 'Z'}, SCMD_UNDO}, {{VK_CONTROL, 'Y'}, SCMD_REDO}, {{VK_CONTROL, 'V'}, SCMD_PASTE_TEXT},
      {{VK_SHIFT, VK_DELETE}, SCMD_CUT}, {{VK_MENU, VK_RIGHT}, SCMD_OPEN_REFINEMENT},
  };
  for (const Case& c : cases) {
    size_t mark = Log().size();
    Press(c.keys);
    EXPECT_EQ(Find("A 1033", mark), "A 1033 doc=1 command=" + std::to_string(c.command));
  }
  // The file stays as it was: the workbench writes it only from the dialog.
  EXPECT_EQ(e2e::read_text_file(UserFile()), std::string(damaged.begin(), damaged.end()));
}

TEST_F(KeysTest, WithoutAFileOfItsOwnTheStandardHoldsSilently) {
  e2e::write_text_file(ini_, TwoApps());
  ASSERT_TRUE(wb_.start(ini_));
  ASSERT_TRUE(Foreground(wb_.frame));
  EXPECT_EQ(wb_.message_window(), nullptr);
  // Control+N is New: its dialog opens.
  Press({VK_CONTROL, 'N'});
  HWND d = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (d = wb_.dialog_with(IDC_LIST)) != nullptr; }));
  PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(e2e::wait_for([&] { return wb_.dialog_with(IDC_LIST) == nullptr; }));
  EXPECT_FALSE(e2e::file_exists(UserFile()));
}

}  // namespace

namespace {

const char kProgram[] =
    "int square(int x)\n"
    "{\n"
    "    return x * x;\n"
    "}\n"
    "\n"
    "int main(void)\n"
    "{\n"
    "    int i = square(3);\n"
    "    return i;\n"
    "}\n";

// The structogram editor with its state dump, driven by real keys of the standard assignment.
class EditorKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = e2e::fresh_folder("velmarin-keys");
    ini_ = dir_ + "\\velmarin.ini";
    dump_ = dir_ + "\\state.txt";
    e2e::write_text_file(ini_, "[workbench]\r\nlanguage=deutsch\r\ndeutsch=" + e2e::bin_dir() +
                                   "\\corvolang.dll\r\nMaxApp=yes\r\nwindow=0 0 1000 700\r\n"
                                   "[components]\r\nstruct.dll=\r\n[struct.dll]\r\ndeutsch=figide.dll\r\n"
                                   "ConsiderSyntax=no\r\nStateDump=" + dump_ + "\r\n");
  }
  void TearDown() override {
    if (wb_.running()) {
      wb_.dismiss_messages();
      EXPECT_EQ(wb_.close_discarding(), 0);
    }
    e2e::remove_tree(dir_);
  }
  // The dump's line that starts with prefix, once a whole dump can be read.
  std::string Line(const std::string& prefix) {
    std::string text;
    e2e::wait_for([&] {
      text = e2e::read_text_file(dump_);
      return text.size() >= 4 && text.compare(text.size() - 4, 4, "end\n") == 0;
    }, 5000);
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
      if (l.rfind(prefix, 0) == 0) return l;
    return "";
  }
  // Presses keys and waits until the dump's line of prefix satisfies want.
  bool PressUntil(std::initializer_list<WORD> keys, const std::string& prefix,
                  const std::function<bool(const std::string&)>& want) {
    Press(keys);
    return e2e::wait_for([&] { return want(Line(prefix)); }, 10000);
  }
  bool PressFor(std::initializer_list<WORD> keys, const std::string& prefix, const std::string& line) {
    return PressUntil(keys, prefix, [&](const std::string& l) { return l == line; });
  }

  std::string dir_, ini_, dump_;
  e2e::Workbench wb_;
};

TEST_F(EditorKeysTest, StandardKeysMoveSelectAndOpenRefinements) {
  std::string f = dir_ + "\\programm.c";
  e2e::write_text_file(f, kProgram);
  ASSERT_TRUE(wb_.start(ini_, "\"" + f + "\""));
  ASSERT_TRUE(e2e::wait_for([&] { return Line("active") == "active yes"; }));
  ASSERT_TRUE(Foreground(wb_.frame));
  // Down (Runter) to the refinement of main, Alt+Right opens it.
  bool reached = false;
  for (int i = 0; i < 40 && !reached; ++i) {
    std::string before = Line("cursor");
    Press({VK_DOWN});
    e2e::wait_for([&] { return Line("cursor") != before; }, 3000);
    reached = Line("current").find("int main(void)") != std::string::npos;
  }
  ASSERT_TRUE(reached) << Line("cursor");
  ASSERT_TRUE(PressUntil({VK_MENU, VK_RIGHT}, "displayed",
                         [](const std::string& l) { return l.find("int main(void)") != std::string::npos; }));
  EXPECT_EQ(Line("cursor").substr(0, 10), "cursor 1 1");
  // Shift with Right, which the assignment leaves free: Right runs with shift held and selects.
  Press({VK_SHIFT, VK_RIGHT, VK_RIGHT});
  EXPECT_TRUE(e2e::wait_for([&] { return Line("selection") == "selection text stream 1 1 1 2"; }))
      << Line("selection");
  // Right alone ends the selection; End (Ende) goes to the row's end, Home (Pos1) back.
  EXPECT_TRUE(PressFor({VK_RIGHT}, "selection", "selection none"));
  EXPECT_TRUE(PressUntil({VK_HOME}, "cursor", [](const std::string& l) { return l.rfind("cursor 1 1 ", 0) == 0; }))
      << Line("cursor");
  std::string home = Line("cursor");
  EXPECT_TRUE(PressUntil({VK_END}, "cursor", [&](const std::string& l) { return l != home; }));
  std::string end = Line("cursor");
  EXPECT_TRUE(PressFor({VK_HOME}, "cursor", home)) << Line("cursor");
  // Control+Right goes word by word: further than one column, not as far as the row's end.
  EXPECT_TRUE(PressUntil({VK_CONTROL, VK_RIGHT}, "cursor", [&](const std::string& l) { return l != home; }));
  EXPECT_NE(Line("cursor"), end);
  // Alt+Left shows the enclosing level again; Escape is bound (ends a selection) and reaches
  // no dialog or menu.
  EXPECT_TRUE(PressFor({VK_MENU, VK_LEFT}, "displayed", "displayed top"));
  // Alt alone then opens the menu bar, which Escape closes again.
  Press({VK_MENU});
  GUITHREADINFO gui{sizeof gui};
  bool menu = e2e::wait_for([&] {
    return GetGUIThreadInfo(wb_.thread, &gui) && (gui.flags & GUI_INMENUMODE);
  }, 5000);
  EXPECT_TRUE(menu);
  Press({VK_ESCAPE});
  Press({VK_ESCAPE});
}

}  // namespace
