// The key assignment end to end under Wine: real key presses (SendInput, as a user's keys
// arrive) go through the workbench's message loop and its key maps and come out as the bound
// commands: at the recording application, in the workbench's own commands, and in the
// structogram editor. The assignment comes from the user's file beside the settings file or,
// without one or with a damaged one, from the standard file beside the program.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "iface/corvolang_ids.h"
#include "iface/struct_ids.h"
#include "iface/workbench_ids.h"
#include "tests/win32/support/e2e_fixture.h"
#include "tests/win32/support/input.h"
#include "tests/win32/support/png.h"
#include "workbench/keyfile.h"

namespace {

using wb::key_number;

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
    wb_.post_command(919);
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
  ASSERT_TRUE(e2e::bring_to_front(wb_.frame));
  EXPECT_EQ(wb_.message_window(), nullptr);
  // F7 in the document: application A's command 930.
  size_t mark = Log().size();
  e2e::press({VK_F7});
  EXPECT_TRUE(WaitLog("A 1033 doc=1 command=930", mark));
  // Shift+F7 is not bound: F7's command, and the document keeps its shift key.
  mark = Log().size();
  e2e::press({VK_SHIFT, VK_F7});
  ASSERT_TRUE(WaitLog("A 1033 doc=1 command=930", mark));
  ASSERT_TRUE(WaitLog("A 1039 doc=1 w=16", mark));  // the real release of shift
  {
    auto l = Log();
    for (size_t i = mark; i < l.size() && l[i].rfind("A 1033", 0) != 0; ++i)
      EXPECT_NE(l[i].rfind("A 1039 doc=1 w=16", 0), 0u) << "shift forgotten before the command";
  }
  // Shift+F8 is bound: the document is told first that shift is up.
  mark = Log().size();
  e2e::press({VK_SHIFT, VK_F8});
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
  e2e::press({VK_CONTROL, 'I'});
  EXPECT_TRUE(e2e::wait_for([&] { return ClientHeight() != before; }));
  // An unbound key reaches the document as key and character.
  mark = Log().size();
  e2e::press({'Q'});
  EXPECT_TRUE(WaitLog("A 1037 doc=1 w=81", mark));
  EXPECT_TRUE(WaitLog("A 1038 doc=1 w=113", mark));
  // The menu shows the keys after a tab.
  std::string menu = MenuTexts();
  EXPECT_NE(menu.find("1000=&Neu...~Strg+N"), std::string::npos) << menu;
  EXPECT_NE(menu.find("1003=&Sichern "), std::string::npos) << menu;
  // Without documents the workbench's map: control+I shows the information bar again.
  wb_.command(CMD_CLOSE);
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.documents().empty(); }));
  ASSERT_TRUE(e2e::bring_to_front(wb_.frame));
  before = ClientHeight();
  e2e::press({VK_CONTROL, 'I'});
  EXPECT_TRUE(e2e::wait_for([&] { return ClientHeight() == before - 22; })) << ClientHeight();
  mark = Log().size();
  e2e::press({VK_F7});  // application A's key does nothing here
  e2e::press({VK_CONTROL, 'I'});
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
  ASSERT_TRUE(e2e::bring_to_front(wb_.frame));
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
    e2e::press(c.keys);
    EXPECT_EQ(Find("A 1033", mark), "A 1033 doc=1 command=" + std::to_string(c.command));
  }
  // The file stays as it was: the workbench writes it only from the dialog.
  EXPECT_EQ(e2e::read_text_file(UserFile()), std::string(damaged.begin(), damaged.end()));
}

TEST_F(KeysTest, WithoutAFileOfItsOwnTheStandardHoldsSilently) {
  e2e::write_text_file(ini_, TwoApps());
  ASSERT_TRUE(wb_.start(ini_));
  ASSERT_TRUE(e2e::bring_to_front(wb_.frame));
  EXPECT_EQ(wb_.message_window(), nullptr);
  // Control+N is New: its dialog opens.
  e2e::press({VK_CONTROL, 'N'});
  HWND d = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (d = wb_.dialog_with(IDC_LIST)) != nullptr; }));
  PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(e2e::wait_for([&] { return wb_.dialog_with(IDC_LIST) == nullptr; }));
  // Control was let go while the dialog ran its own message loop: N alone is no control+N.
  ASSERT_TRUE(e2e::bring_to_front(wb_.frame));
  e2e::press({'N'});
  EXPECT_FALSE(e2e::wait_for([&] { return wb_.dialog_with(IDC_LIST) != nullptr; }, 1500));
  e2e::press({VK_CONTROL, 'N'});
  ASSERT_TRUE(e2e::wait_for([&] { return (d = wb_.dialog_with(IDC_LIST)) != nullptr; }));
  PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(e2e::wait_for([&] { return wb_.dialog_with(IDC_LIST) == nullptr; }));
  EXPECT_FALSE(e2e::file_exists(UserFile()));
}

// A user's file that cannot be written (a folder stands in its place) gives the message that
// says so when the dialog's OK stores the assignment; the dialog closes all the same.
TEST_F(KeysTest, AKeyFileThatCannotBeWrittenIsReported) {
  e2e::write_text_file(ini_, TwoApps());
  ASSERT_TRUE(wb_.start(ini_));
  EXPECT_EQ(wb_.message_window(), nullptr);
  ASSERT_TRUE(CreateDirectoryA(UserFile().c_str(), nullptr));
  wb_.post_command(CMD_KEYBOARD);
  HWND dlg = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.dialog_with(IDC_KEY_OWNER)) != nullptr; }));
  PostMessageA(dlg, WM_COMMAND, IDOK, 0);
  HWND m = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (m = wb_.message_window()) != nullptr; }));
  EXPECT_EQ(e2e::window_text(m), e2e::format_language_text(TXT_KEY_FILE_NOT_WRITTEN, UserFile().c_str()));
  wb_.dismiss_messages();
  EXPECT_TRUE(e2e::wait_for([&] { return !IsWindow(dlg); }));
  RemoveDirectoryA(UserFile().c_str());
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
    e2e::press(keys);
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
  ASSERT_TRUE(e2e::bring_to_front(wb_.frame));
  // Down (Runter) to the refinement of main, Alt+Right opens it.
  bool reached = false;
  for (int i = 0; i < 40 && !reached; ++i) {
    std::string before = Line("cursor");
    e2e::press({VK_DOWN});
    e2e::wait_for([&] { return Line("cursor") != before; }, 3000);
    reached = Line("current").find("int main(void)") != std::string::npos;
  }
  ASSERT_TRUE(reached) << Line("cursor");
  ASSERT_TRUE(PressUntil({VK_MENU, VK_RIGHT}, "displayed",
                         [](const std::string& l) { return l.find("int main(void)") != std::string::npos; }));
  EXPECT_EQ(Line("cursor").substr(0, 10), "cursor 1 1");
  // Shift with Right, which the assignment leaves free: Right runs with shift held and selects.
  e2e::press({VK_SHIFT, VK_RIGHT, VK_RIGHT});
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
  e2e::press({VK_MENU});
  GUITHREADINFO gui{sizeof gui};
  bool menu = e2e::wait_for([&] {
    return GetGUIThreadInfo(wb_.thread, &gui) && (gui.flags & GUI_INMENUMODE);
  }, 5000);
  EXPECT_TRUE(menu);
  e2e::press({VK_ESCAPE});
  e2e::press({VK_ESCAPE});
}

}  // namespace

namespace {

int IndexOf(const std::vector<std::string>& items, const std::string& item) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == item) return int(i);
  return -1;
}

// A window as the screen shows it, written as PNG into the build tree for a person to look at.
void Picture(HWND w, const std::string& name) {
  DWORD_PTR r0;
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &r0);
  Sleep(0);
  RECT r;
  GetWindowRect(w, &r);
  int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib) {
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    SelectObject(mem, old);
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    int stride = (width * 3 + 3) & ~3;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const uint8_t* p = static_cast<uint8_t*>(bits) + y * stride + x * 3;
        uint8_t* q = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
        q[0] = p[2], q[1] = p[1], q[2] = p[0];
      }
    std::string png = e2e::bin_dir() + "\\..\\" + name;
    if (e2e::write_png(png, width, height, rgb)) printf("capture: %s\n", png.c_str());
    DeleteObject(dib);
  }
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
}

// The dialog's notifications as a user's clicks and choices make them.
void Choose(HWND dlg, int id, int index, bool combo) {
  HWND c = GetDlgItem(dlg, id);
  SendMessageA(c, combo ? CB_SETCURSEL : LB_SETCURSEL, WPARAM(index), 0);
  SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE), reinterpret_cast<LPARAM>(c));
}
void Check(HWND dlg, int id, bool on) {
  SendDlgItemMessageA(dlg, id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, id)));
}
void Click(HWND dlg, int id) {
  SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, id)));
}

// The dialog takes a key from one command, gives a new one to it (asking on OK, as the key is
// still pending), writes the user's file, and the key then works; the overview lists it.
TEST_F(EditorKeysTest, TheDialogReassignsAKeyAndTheOverviewShowsIt) {
  std::string f = dir_ + "\\programm.c";
  e2e::write_text_file(f, kProgram);
  ASSERT_TRUE(wb_.start(ini_, "\"" + f + "\""));
  ASSERT_TRUE(e2e::wait_for([&] { return Line("active") == "active yes"; }));
  wb_.post_command(CMD_KEYBOARD);
  HWND dlg = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.dialog_with(IDC_KEY_OWNER)) != nullptr; }));
  // The owners, the current document's application chosen; its commands beside the
  // workbench's, by name.
  HWND owner = GetDlgItem(dlg, IDC_KEY_OWNER);
  EXPECT_EQ(e2e::combo_texts(owner),
            (std::vector<std::string>{e2e::language_text(TXT_KEY_WORKBENCH), "Struktogramm-Editor"}));
  EXPECT_EQ(SendMessageA(owner, CB_GETCURSEL, 0, 0), 1);
  std::vector<std::string> commands = e2e::list_texts(GetDlgItem(dlg, IDC_KEY_COMMANDS));
  std::vector<std::string> sorted = commands;
  std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_LESS_THAN;
  });
  EXPECT_EQ(commands, sorted);
  int right = IndexOf(commands, "CursorRechts");
  ASSERT_GE(right, 0);
  ASSERT_GE(IndexOf(commands, "Sichern"), 0);
  EXPECT_EQ(e2e::control_text(GetDlgItem(dlg, IDC_KEY_HOLDER)), e2e::language_text(TXT_KEY_NONE));
  // Choosing CursorRechts shows its key; that key is taken away.
  Choose(dlg, IDC_KEY_COMMANDS, right, false);
  EXPECT_EQ(e2e::control_text(GetDlgItem(dlg, IDC_KEY_COMMAND)), "CursorRechts");
  EXPECT_EQ(e2e::list_texts(GetDlgItem(dlg, IDC_KEY_KEYS)), std::vector<std::string>{"Rechts"});
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_KEY_REMOVE)));
  Choose(dlg, IDC_KEY_KEYS, 0, false);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDC_KEY_REMOVE)));
  EXPECT_EQ(e2e::control_text(GetDlgItem(dlg, IDC_KEY_HOLDER)), "CursorRechts");
  Click(dlg, IDC_KEY_REMOVE);
  EXPECT_TRUE(e2e::list_texts(GetDlgItem(dlg, IDC_KEY_KEYS)).empty());
  // Composing control+right names its command; control+K has none.
  std::vector<std::string> bases = e2e::combo_texts(GetDlgItem(dlg, IDC_KEY_BASE));
  ASSERT_GE(IndexOf(bases, "Rechts"), 0);
  ASSERT_GE(IndexOf(bases, "K"), 0);
  Check(dlg, IDC_KEY_CONTROL, true);
  Choose(dlg, IDC_KEY_BASE, IndexOf(bases, "Rechts"), true);
  EXPECT_EQ(e2e::control_text(GetDlgItem(dlg, IDC_KEY_HOLDER)), "WortRechts");
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDC_KEY_ASSIGN)));
  Choose(dlg, IDC_KEY_BASE, IndexOf(bases, "K"), true);
  EXPECT_EQ(e2e::control_text(GetDlgItem(dlg, IDC_KEY_HOLDER)), e2e::language_text(TXT_KEY_NONE));
  Picture(dlg, "keyboard-assignment.png");
  // OK with the key still pending asks first; Yes gives it to the command.
  PostMessageA(dlg, WM_COMMAND, IDOK, 0);
  HWND q = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (q = wb_.dialog_with(IDC_YES_NO_TEXT)) != nullptr; }));
  EXPECT_EQ(e2e::control_text(GetDlgItem(q, IDC_YES_NO_TEXT)),
            e2e::format_language_text(TXT_KEY_PENDING, "CursorRechts"));
  PostMessageA(q, WM_COMMAND, IDYES, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(dlg); }));
  // The user's file beside the settings holds the new assignment.
  std::string file = e2e::read_text_file(dir_ + "\\VELMARIN.KAS");
  uint16_t workbench[wb::kKeyCount] = {}, editor[wb::kKeyCount] = {};
  ASSERT_EQ(wb::parse_key_file(reinterpret_cast<const uint8_t*>(file.data()), file.size(),
                               {workbench, {{"struct.dll", editor}}}),
            wb::KeyFileError::None);
  EXPECT_EQ(editor[key_number('K', false, false, true)], SCMD_RIGHT);
  EXPECT_EQ(editor[key_number(VK_RIGHT, false, false, false)], 0);
  EXPECT_EQ(editor[key_number(VK_LEFT, false, false, false)], SCMD_LEFT);
  EXPECT_EQ(workbench[key_number('S', false, false, true)], CMD_SAVE);
  // Control+K now moves the cursor right.
  ASSERT_TRUE(e2e::bring_to_front(wb_.frame));
  std::string before = Line("cursor");
  EXPECT_TRUE(PressUntil({VK_CONTROL, 'K'}, "cursor", [&](const std::string& l) { return l != before; }))
      << before;
  // The overview: the editor's keys with their descriptions, in two columns.
  wb_.post_command(CMD_KEY_OVERVIEW);
  HWND view = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (view = wb_.dialog_with(IDC_KEY_OVERVIEW_TITLE)) != nullptr; }));
  EXPECT_EQ(e2e::control_text(GetDlgItem(view, IDC_KEY_OVERVIEW_TITLE)), "Tastenbelegung: Struktogramm-Editor");
  std::vector<std::string> lines = e2e::list_texts(GetDlgItem(view, IDC_KEY_COMMANDS));
  EXPECT_GE(IndexOf(lines, "Strg+K\tBewegt den Cursor eine Spalte nach rechts."), 0);
  EXPECT_GE(IndexOf(lines, "Strg+S\t" + e2e::language_text(CMD_SAVE).substr(8)), 0);
  EXPECT_LT(IndexOf(lines, "Rechts\tBewegt den Cursor eine Spalte nach rechts."), 0);
  Picture(view, "key-overview.png");
  PostMessageA(view, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(e2e::wait_for([&] { return !IsWindow(view); }));
}

}  // namespace
