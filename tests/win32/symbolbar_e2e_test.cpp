// The symbol bars under Wine: the workbench's bar comes from its setting (buttons stacked,
// separators half as high, room kept beside the MDI client), a click on a button runs its
// command and a disabled one's does not, the check mark's state follows its command, the
// active document's application shows its own bar, command 1020 hides and shows them, and
// the customising dialog puts a bar together that stays; a structogram document shows the
// structogram editor's default bar with its own symbols, and its buttons run their commands.
// The frame with its bar is captured from the screen into the build tree.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "iface/corvolang_ids.h"
#include "iface/struct_ids.h"
#include "iface/workbench_ids.h"
#include "tests/win32/support/driver.h"
#include "tests/win32/support/e2e_fixture.h"
#include "tests/win32/support/input.h"
#include "tests/win32/support/png.h"

namespace {

using namespace e2etest;

constexpr int kButtonState = 16;  // the button's extra bytes: bit 1 enabled, bit 0 checked

class SymbolBarTest : public WorkbenchTest {
 protected:
  // The visible bar of the frame, or null.
  HWND ShownBar() {
    for (HWND b = FindWindowExA(wb_.frame, nullptr, "CORVO#009", nullptr); b;
         b = FindWindowExA(wb_.frame, b, "CORVO#009", nullptr))
      if (IsWindowVisible(b)) return b;
    return nullptr;
  }
  // The bar's buttons from the top down.
  static std::vector<HWND> Buttons(HWND bar) {
    std::vector<HWND> out;
    for (HWND b = FindWindowExA(bar, nullptr, "CORVO#004", nullptr); b;
         b = FindWindowExA(bar, b, "CORVO#004", nullptr))
      out.push_back(b);
    auto top = [](HWND w) {
      RECT r;
      GetWindowRect(w, &r);
      return r.top;
    };
    std::sort(out.begin(), out.end(), [&](HWND a, HWND b) { return top(a) < top(b); });
    return out;
  }
  static std::vector<int> Ids(HWND bar) {
    std::vector<int> ids;
    for (HWND b : Buttons(bar)) ids.push_back(short(GetDlgCtrlID(b)));
    return ids;
  }
  static HWND Button(HWND bar, int id) {
    for (HWND b : Buttons(bar))
      if (short(GetDlgCtrlID(b)) == id) return b;
    return nullptr;
  }
  static void Click(HWND button) {
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  }
  int MdiLeft() {
    RECT r;
    GetWindowRect(wb_.mdi_client(), &r);
    MapWindowPoints(nullptr, wb_.frame, reinterpret_cast<POINT*>(&r), 2);
    return r.left;
  }
  // The pixels of a window as the screen shows them.
  static std::vector<COLORREF> Pixels(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    HDC screen = GetDC(nullptr);
    std::vector<COLORREF> out;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) out.push_back(GetPixel(screen, x, y));
    ReleaseDC(nullptr, screen);
    return out;
  }
  void Picture(const char* name) {
    RECT r;
    GetWindowRect(wb_.frame, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(mem, bmp);
    // What the screen shows of the frame (the frame belongs to another process).
    SetForegroundWindow(wb_.frame);
    BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        COLORREF c = GetPixel(mem, x, y);
        uint8_t* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
        p[0] = GetRValue(c);
        p[1] = GetGValue(c);
        p[2] = GetBValue(c);
      }
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    std::string png = bin_ + "\\" + name;
    if (e2e::write_png(png, w, h, rgb)) std::printf("capture: %s\n", png.c_str());
  }
};

TEST_F(SymbolBarTest, TheWorkbenchBarRunsItsCommands) {
  e2e::write_text_file(ini_, TwoApps("symbols=5,1000,-,1001,1008,1019\r\n"));
  ASSERT_TRUE(wb_.start(ini_));
  HWND bar = ShownBar();
  ASSERT_TRUE(bar);
  EXPECT_EQ(Ids(bar), (std::vector<int>{1000, -1, 1001, 1008, 1019}));
  int y = 0;
  for (HWND b : Buttons(bar)) {
    RECT r;
    GetWindowRect(b, &r);
    MapWindowPoints(nullptr, bar, reinterpret_cast<POINT*>(&r), 2);
    int height = short(GetDlgCtrlID(b)) == -1 ? 11 : 22;
    EXPECT_EQ(r.top, y);
    EXPECT_EQ(r.bottom - r.top, height);
    EXPECT_EQ(r.right - r.left, 29);
    y += height;
  }
  EXPECT_EQ(MdiLeft(), 29);
  EXPECT_EQ(GetWindowLongPtrA(Button(bar, 1000), kButtonState) & 3, 2);  // enabled
  EXPECT_EQ(GetWindowLongPtrA(Button(bar, 1008), kButtonState) & 3, 0);  // Drucken: not yet
  EXPECT_EQ(GetWindowLongPtrA(Button(bar, 1019), kButtonState) & 3, 3);  // checked
  Picture("symbolbar.png");

  // A click runs the command: Neu asks for the application.
  Click(Button(bar, 1000));
  HWND d = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (d = wb_.dialog_with(IDC_LIST)) != nullptr; }));
  PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(d); }));
  // The check mark follows its command.
  wb_.command(CMD_INFOBAR);
  EXPECT_EQ(GetWindowLongPtrA(Button(bar, 1019), kButtonState) & 3, 2);
  // A disabled button sends nothing; an enabled one sent after it does.
  Click(Button(bar, 1008));
  Click(Button(bar, 1019));
  EXPECT_TRUE(e2e::wait_for([&] { return (GetWindowLongPtrA(Button(bar, 1019), kButtonState) & 1) == 1; }));
  EXPECT_EQ(wb_.dialog_with(IDC_LIST), nullptr);
  EXPECT_EQ(wb_.message_window(), nullptr);

  // Hiding and showing the bars, kept in the settings.
  wb_.command(CMD_SYMBOLBAR);
  EXPECT_EQ(ShownBar(), nullptr);
  EXPECT_EQ(MdiLeft(), 0);
  EXPECT_NE(e2e::read_text_file(ini_).find("symbolbar=no"), std::string::npos);
  wb_.command(CMD_SYMBOLBAR);
  EXPECT_EQ(ShownBar(), bar);
  EXPECT_EQ(MdiLeft(), 29);
  EXPECT_NE(e2e::read_text_file(ini_).find("symbolbar=yes"), std::string::npos);
}

TEST_F(SymbolBarTest, TheActiveDocumentsApplicationShowsItsBar) {
  e2e::write_text_file(ini_, Workbench("symbols=1,1001\r\n") +
                                 "[components]\r\ntestapp_a.dll=\r\ntestapp_b.dll=\r\n" +
                                 App("testapp_a.dll", "A", "rename=struct.dll\r\n") +
                                 App("testapp_b.dll", "B") +
                                 // A's section once it took its new name.
                                 "[struct.dll]\r\nsymbols=2,905,-\r\n");
  std::string f = File("eins.txt");
  ASSERT_TRUE(wb_.start(ini_, "\"" + f + "\""));
  ASSERT_TRUE(WaitLog("A 1036 doc=1"));
  HWND bar = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (bar = ShownBar()) != nullptr && Ids(bar) == std::vector<int>{905, -1}; }))
      << (bar ? Ids(bar).size() : 0);
  size_t mark = Log().size();
  Click(Button(bar, 905));
  EXPECT_TRUE(WaitLog("A records", mark));
  // Without a document, the workbench's bar again.
  wb_.command(CMD_CLOSE);
  EXPECT_TRUE(e2e::wait_for([&] { return (bar = ShownBar()) != nullptr && Ids(bar) == std::vector<int>{1001}; }));
}

// Customising: a button dragged onto another takes its place, one dragged sideways out of the
// bar goes, a separator and a command from the list join at the end; OK keeps the bar for the
// next start, Cancel gives back the bar of before.
TEST_F(SymbolBarTest, ABarPutTogetherInTheDialogStaysAfterARestart) {
  e2e::write_text_file(ini_, TwoApps("EnableSymbol=yes\r\n"));
  ASSERT_TRUE(wb_.start(ini_));
  HWND bar = ShownBar();
  ASSERT_TRUE(bar);
  ASSERT_EQ(Ids(bar), (std::vector<int>{1000, 1001, 1003}));  // the default
  auto customise = [&] {
    wb_.post_command(CMD_CUSTOMISE_SYMBOLS);
    HWND d = nullptr;
    e2e::wait_for([&] { return (d = wb_.dialog_with(IDC_SYMBOL_OWNER)) != nullptr; });
    return d;
  };
  // Drags the button of command id by dx, dy pixels (rows are 22 high).
  auto drag = [&](int id, int dx, int dy) {
    HWND b = Button(bar, id);
    SendMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(b, WM_LBUTTONUP, 0, MAKELPARAM(short(5 + dx), short(5 + dy)));
  };
  HWND d = customise();
  ASSERT_TRUE(d);
  EXPECT_FALSE(IsWindowVisible(wb_.mdi_client()));
  EXPECT_EQ(e2e::combo_texts(GetDlgItem(d, IDC_SYMBOL_OWNER)).size(), 3u);  // workbench, A, B
  drag(1003, 0, -44);  // onto Neu
  EXPECT_EQ(Ids(bar), (std::vector<int>{1003, 1000, 1001}));
  drag(1001, 2, 3);  // let go where it was taken
  EXPECT_EQ(Ids(bar), (std::vector<int>{1003, 1000, 1001}));
  drag(1001, 200, 0);  // out of the bar, sideways
  EXPECT_EQ(Ids(bar), (std::vector<int>{1003, 1000}));
  SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_SYMBOL_SEPARATOR, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_SYMBOL_SEPARATOR)));
  HWND list = GetDlgItem(d, IDC_LIST);
  LRESULT n = SendMessageA(list, LB_GETCOUNT, 0, 0);
  int close = -1;
  for (LRESULT i = 0; i < n; ++i)
    if (SendMessageA(list, LB_GETITEMDATA, WPARAM(i), 0) == CMD_CLOSE) close = int(i);
  ASSERT_GE(close, 0);
  SendMessageA(list, LB_SETCURSEL, WPARAM(close), 0);
  SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  EXPECT_EQ(Ids(bar), (std::vector<int>{1003, 1000, -1, CMD_CLOSE}));
  PostMessageA(d, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(d); }));
  EXPECT_TRUE(IsWindowVisible(wb_.mdi_client()));
  EXPECT_NE(e2e::read_text_file(ini_).find("symbols=4,1003,1000,-,1010"), std::string::npos);

  // Cancel after a change: the bar as it was.
  d = customise();
  ASSERT_TRUE(d);
  drag(1000, 200, 0);
  EXPECT_EQ(Ids(bar), (std::vector<int>{1003, -1, CMD_CLOSE}));
  PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(d); }));
  ASSERT_TRUE(e2e::wait_for([&] { return (bar = ShownBar()) != nullptr; }));
  EXPECT_EQ(Ids(bar), (std::vector<int>{1003, 1000, -1, CMD_CLOSE}));

  EXPECT_EQ(wb_.close_discarding(), 0);
  ASSERT_TRUE(wb_.start(ini_));
  bar = ShownBar();
  ASSERT_TRUE(bar);
  EXPECT_EQ(Ids(bar), (std::vector<int>{1003, 1000, -1, CMD_CLOSE}));
}

// With EnableSymbol, the assignment dialog gives a command another symbol: the pairs of every
// owner land in its assignment file beside the settings file (Cancel writes nothing).
TEST_F(SymbolBarTest, ASymbolGivenToACommandIsKeptInTheAssignmentFile) {
  e2e::write_text_file(ini_, TwoApps("EnableSymbol=yes\r\n"));
  ASSERT_TRUE(wb_.start(ini_));
  wb_.post_command(CMD_CUSTOMISE_SYMBOLS);
  HWND d = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (d = wb_.dialog_with(IDC_SYMBOL_OWNER)) != nullptr; }));
  ASSERT_TRUE(IsWindowVisible(GetDlgItem(d, IDC_SYMBOL_ASSIGN)));
  std::string sca = dir_ + "\\Velmarin.SCA";
  auto assign = [&](bool ok) {
    PostMessageA(d, WM_COMMAND, IDC_SYMBOL_ASSIGN, 0);
    HWND a = nullptr;
    if (!e2e::wait_for([&] { return (a = wb_.dialog_with(IDC_SYMBOL_LIST)) != nullptr; })) return false;
    // Every symbol of the library: its count follows the 9-byte header and a record's head.
    std::string library = e2e::read_text_file(bin_ + "\\COMMAND.SC");
    EXPECT_GT(library.size(), 15u);
    int symbols = library.size() > 15 ? uint8_t(library[13]) | uint8_t(library[14]) << 8 : 0;
    EXPECT_GT(symbols, 43);  // the workbench's commands' and the applications'
    EXPECT_EQ(SendDlgItemMessageA(a, IDC_SYMBOL_LIST, LB_GETCOUNT, 0, 0), symbols);
    HWND commands = GetDlgItem(a, IDC_LIST);
    for (LRESULT i = 0, n = SendMessageA(commands, LB_GETCOUNT, 0, 0); i < n; ++i)
      if (SendMessageA(commands, LB_GETITEMDATA, WPARAM(i), 0) == CMD_NEW) SendMessageA(commands, LB_SETCURSEL, WPARAM(i), 0);
    SendDlgItemMessageA(a, IDC_SYMBOL_LIST, LB_SETCURSEL, 5, 0);
    SendMessageA(a, WM_COMMAND, IDC_SYMBOL_GIVE, 0);
    PostMessageA(a, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
    return e2e::wait_for([&] { return !IsWindow(a); });
  };
  ASSERT_TRUE(assign(false));
  EXPECT_FALSE(e2e::file_exists(sca));
  ASSERT_TRUE(assign(true));
  std::string pairs = e2e::read_text_file(sca);
  ASSERT_EQ(pairs.size() % 4, 0u);
  ASSERT_EQ(pairs.size(), 43u * 4);
  bool found = false;
  for (size_t at = 0; at < pairs.size(); at += 4) {
    int command = uint8_t(pairs[at]) | uint8_t(pairs[at + 1]) << 8;
    int symbol = uint8_t(pairs[at + 2]) | uint8_t(pairs[at + 3]) << 8;
    if (command == CMD_NEW) {
      found = symbol == 5;
    } else if (command == CMD_OPEN) {
      EXPECT_EQ(symbol, 1);
    }
  }
  EXPECT_TRUE(found);
  // The applications' files: their section names up to the period, at most 8 characters.
  EXPECT_TRUE(e2e::file_exists(dir_ + "\\struct.SCA"));
  EXPECT_TRUE(e2e::file_exists(dir_ + "\\testapp_.SCA"));
  PostMessageA(d, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(d); }));
}

// The size dialog: a size out of 10 to 90 is refused with its message; OK gives every button
// the new size, keeps the room of the bar and writes both numbers.
TEST_F(SymbolBarTest, TheButtonsTakeTheSizeOfTheSizeDialog) {
  e2e::write_text_file(ini_, TwoApps());
  ASSERT_TRUE(wb_.start(ini_));
  wb_.post_command(CMD_CUSTOMISE_SYMBOLS);
  HWND d = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (d = wb_.dialog_with(IDC_SYMBOL_OWNER)) != nullptr; }));
  PostMessageA(d, WM_COMMAND, IDC_SYMBOL_SIZE, 0);
  HWND s = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (s = wb_.dialog_with(IDC_SIZE_SAMPLE)) != nullptr; }));
  EXPECT_EQ(e2e::control_text(GetDlgItem(s, IDC_SIZE_HEIGHT)), "22");
  EXPECT_EQ(e2e::control_text(GetDlgItem(s, IDC_SIZE_WIDTH)), "29");
  SetDlgItemTextA(s, IDC_SIZE_HEIGHT, "5");
  PostMessageA(s, WM_COMMAND, IDOK, 0);
  HWND m = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (m = wb_.message_window()) != nullptr; }));
  EXPECT_EQ(e2e::window_text(m), e2e::format_language_text(TXT_SYMBOL_SIZE_RANGE, "5", 10, 90));
  wb_.dismiss_messages();
  EXPECT_TRUE(IsWindow(s));
  SetDlgItemTextA(s, IDC_SIZE_HEIGHT, "30");
  SetDlgItemTextA(s, IDC_SIZE_WIDTH, "40");
  PostMessageA(s, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(s); }));
  HWND bar = ShownBar();
  ASSERT_TRUE(bar);
  for (HWND b : Buttons(bar)) {
    RECT r;
    GetWindowRect(b, &r);
    EXPECT_EQ(r.right - r.left, 40);
    EXPECT_EQ(r.bottom - r.top, 30);
  }
  std::string ini = e2e::read_text_file(ini_);
  EXPECT_NE(ini.find("symbolwidth=40"), std::string::npos) << ini;
  EXPECT_NE(ini.find("symbolheight=30"), std::string::npos) << ini;
  PostMessageA(d, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(d); }));
  EXPECT_EQ(MdiLeft(), 40);
}

// The structogram editor's bar: without a setting of its own, the editor's default (file
// commands, undo and redo, the clipboards, the Insert structures, the refinements), every one of
// its commands with its own picture from the shipped assignment file (not the picture of Neu,
// symbol 0, that a command without one shows). Insert if on the bar inserts an if; undo, greyed
// while there is nothing to undo, is enabled by that and takes it back.
TEST_F(SymbolBarTest, AStructogramShowsTheEditorsBarWhoseButtonsRunTheirCommands) {
  std::string dump = dir_ + "\\state.txt";
  e2e::write_text_file(ini_, Workbench("MaxApp=yes\r\nwindow=0 0 900 720\r\n") +
                                 "[components]\r\nstruct.dll=\r\n[struct.dll]\r\ndeutsch=figide.dll\r\n"
                                 "ConsiderSyntax=no\r\nStateDump=" + dump + "\r\n");
  std::string f = File("bar.c", "int a;\n");
  ASSERT_TRUE(wb_.start(ini_, "\"" + f + "\""));
  const std::vector<int> standard = {1000, 1001, 1003, -1, SCMD_UNDO, SCMD_REDO, -1, SCMD_CUT, SCMD_COPY,
                                     SCMD_PASTE_TEXT, SCMD_PASTE_STRUCTURES, -1, 505, 509, 508, 507, 506,
                                     501, 513, 514, -1, SCMD_OPEN_REFINEMENT, SCMD_ENCLOSING_REFINEMENT,
                                     SCMD_TOP_LEVEL, SCMD_OVERVIEW};
  HWND bar = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (bar = ShownBar()) != nullptr && Ids(bar) == standard; }))
      << (bar ? ::testing::PrintToString(Ids(bar)) : "no bar");
  // The tree of the editor's state dump (written whole after each message that changes it).
  auto tree = [&] {
    std::string t;
    e2e::wait_for([&] {
      t = e2e::read_text_file(dump);
      return t.size() >= 4 && t.compare(t.size() - 4, 4, "end\n") == 0;
    }, 5000);
    size_t at = t.find("\ntree\n");
    return at == std::string::npos ? std::string() : t.substr(at);
  };
  ASSERT_TRUE(e2e::wait_for([&] { return tree().find("\"int a;\\n\"") != std::string::npos; })) << tree();
  auto state = [&](int id) { return GetWindowLongPtrA(Button(bar, id), kButtonState) & 3; };
  EXPECT_EQ(state(505), 2);
  EXPECT_EQ(state(SCMD_UNDO), 0);  // nothing to undo yet
  // Every command of the editor shows a picture of its own: none looks like Neu.
  ASSERT_TRUE(e2e::bring_to_front(wb_.frame));
  EXPECT_TRUE(e2e::wait_for([&] {
    std::vector<COLORREF> p = Pixels(Button(bar, SCMD_OVERVIEW));
    return std::find(p.begin(), p.end(), RGB(0, 0, 0)) != p.end();
  }));
  const std::vector<COLORREF> neu = Pixels(Button(bar, 1000));
  std::vector<std::vector<COLORREF>> seen;
  for (int id : standard) {
    if (id == -1 || id >= 1000 || state(id) != 2) continue;
    std::vector<COLORREF> p = Pixels(Button(bar, id));
    EXPECT_NE(p, neu) << id << " shows the picture of Neu";
    for (const auto& other : seen) EXPECT_NE(p, other) << id << " looks like another command";
    seen.push_back(p);
  }
  Picture("symbolbar_struct.png");

  Click(Button(bar, 505));
  ASSERT_TRUE(e2e::wait_for([&] { return tree().find("\"if ()\"") != std::string::npos; })) << tree();
  ASSERT_TRUE(e2e::wait_for([&] { return state(SCMD_UNDO) == 2; }));
  Click(Button(bar, SCMD_UNDO));
  EXPECT_TRUE(e2e::wait_for([&] {
    std::string t = tree();
    return t.find("\"if ()\"") == std::string::npos && t.find("\"int a;\\n\"") != std::string::npos;
  })) << tree();
  EXPECT_TRUE(e2e::wait_for([&] { return state(SCMD_UNDO) == 0; }));
  EXPECT_EQ(wb_.message_window(), nullptr);

  // The pictures are drawn for the button's size: the bar with buttons of 40 x 40.
  EXPECT_EQ(wb_.close_discarding(), 0);
  e2e::write_text_file(ini_, Workbench("MaxApp=yes\r\nwindow=0 0 900 1000\r\nsymbolwidth=40\r\nsymbolheight=40\r\n") +
                                 "[components]\r\nstruct.dll=\r\n[struct.dll]\r\ndeutsch=figide.dll\r\n");
  ASSERT_TRUE(wb_.start(ini_, "\"" + f + "\""));
  ASSERT_TRUE(e2e::wait_for([&] { return (bar = ShownBar()) != nullptr && Ids(bar) == standard; }));
  RECT r;
  GetWindowRect(Button(bar, 505), &r);
  EXPECT_EQ(r.right - r.left, 40);
  ASSERT_TRUE(e2e::bring_to_front(wb_.frame));
  // Once the last button is painted (its black outline is on the screen).
  EXPECT_TRUE(e2e::wait_for([&] {
    std::vector<COLORREF> p = Pixels(Button(bar, SCMD_OVERVIEW));
    return std::find(p.begin(), p.end(), RGB(0, 0, 0)) != p.end();
  }));
  Picture("symbolbar_struct_40.png");
}

}  // namespace
