// The preference dialogs end to end under Wine: velmarin.exe with struct.dll, driven through
// the dialogs' controls by their ids. Colours, the document font, the structogram width and a
// file type are changed in the dialogs; the open structogram shows the change at once (the
// page window's pixels, the editor's state dump), Cancel puts it back, and after a restart the
// confirmed values are still there. Bad input gets its message and changes nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "iface/corvolang_ids.h"
#include "iface/struct_ids.h"
#include "iface/text_ids.h"
#include "iface/workbench_ids.h"
#include "tests/win32/support/driver.h"
#include "tests/win32/support/printer.h"

namespace {

const char kProgram[] =
    "int main(void)\n"
    "{\n"
    "    int i;\n"
    "    for (i = 0; i < 10; i++)\n"
    "        i = i + 1;\n"
    "    return 0;\n"
    "}\n";

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r << 16 | g << 8 | b; }

// The colours on screen in a window's client area.
std::set<uint32_t> ColoursOf(HWND w) {
  RECT r;
  GetClientRect(w, &r);
  MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&r), 2);
  int width = r.right - r.left, height = r.bottom - r.top;
  std::set<uint32_t> out;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib) {
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    SelectObject(mem, old);
    const uint32_t* p = static_cast<const uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i) out.insert(p[i] & 0xFFFFFF);
    DeleteObject(dib);
  }
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return out;
}

// The rightmost column of a window's client area that shows the colour, or -1.
int RightmostOf(HWND w, uint32_t colour) {
  RECT r;
  GetClientRect(w, &r);
  MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&r), 2);
  int width = r.right - r.left, height = r.bottom - r.top, right = -1;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib) {
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    SelectObject(mem, old);
    const uint32_t* p = static_cast<const uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i)
      if ((p[i] & 0xFFFFFF) == colour && i % width > right) right = i % width;
    DeleteObject(dib);
  }
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return right;
}

// A control anywhere below a window (the options pages are children of children).
HWND Descendant(HWND top, int id) {
  struct Find {
    int id;
    HWND found;
  } f{id, nullptr};
  EnumChildWindows(
      top,
      [](HWND w, LPARAM p) -> BOOL {
        auto* f = reinterpret_cast<Find*>(p);
        if (GetDlgCtrlID(w) == f->id && IsWindowVisible(w)) {
          f->found = w;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&f));
  return f.found;
}

// Chooses item i of a list box or combo box as the user would: the selection, then the
// notification to its parent.
void Choose(HWND list, int i, bool combo = false) {
  SendMessageA(list, combo ? CB_SETCURSEL : LB_SETCURSEL, WPARAM(i), 0);
  SendMessageA(GetParent(list), WM_COMMAND,
               MAKEWPARAM(GetDlgCtrlID(list), combo ? CBN_SELCHANGE : LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list));
}

// Types a whole text into an edit field of the workbench's process.
void SetText(HWND w, const char* text) { SendMessageA(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); }

// Item i of a combo box of another process (the font dialog's lists hold wide texts).
std::string ItemText(HWND box, int i) {
  wchar_t wide[256] = L"";
  if (SendMessageW(box, CB_GETLBTEXTLEN, WPARAM(i), 0) >= 255) return "";
  SendMessageW(box, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(wide));
  char out[512] = "";
  WideCharToMultiByte(CP_ACP, 0, wide, -1, out, sizeof out, nullptr, nullptr);
  return out;
}

void Click(HWND dlg, int id) { PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, id))); }

std::string Setting(const std::string& ini, const char* section, const char* key) {
  char buf[512] = "";
  GetPrivateProfileStringA(section, key, "<none>", buf, sizeof buf, ini.c_str());
  return buf;
}

// The windows below a dialog, for a failure's report: id, class, text, visible.
std::string Windows(HWND top) {
  std::string out;
  EnumChildWindows(
      top,
      [](HWND w, LPARAM p) -> BOOL {
        char c[64] = "";
        GetClassNameA(w, c, sizeof c);
        *reinterpret_cast<std::string*>(p) += std::to_string(GetDlgCtrlID(w)) + " " + c + " '" +
                                               e2e::window_text(w) + (IsWindowVisible(w) ? "' shown\n" : "'\n");
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&out));
  return out;
}

class OptionsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = e2e::fresh_folder("velmarin-options");
    ini_ = dir_ + "\\velmarin.ini";
    dump_ = dir_ + "\\state.txt";
    bin_ = e2e::bin_dir();
    file_ = dir_ + "\\programm.c";
    e2e::write_text_file(file_, kProgram);
    // The compact layout off: the structogram is as wide as the width setting says.
    e2e::write_text_file(ini_, "[workbench]\r\nlanguage=deutsch\r\ndeutsch=" + bin_ +
                                   "\\corvolang.dll\r\nMaxApp=yes\r\nwindow=0 0 1000 700\r\n"
                                   "[components]\r\nstruct.dll=\r\n[struct.dll]\r\ndeutsch=figide.dll\r\n"
                                   "views=no\r\nStateDump=" + dump_ + "\r\n"
                                   "[extension]\r\nc=struct.dll,0,BAK,ivs\r\n");
  }
  void TearDown() override {
    if (wb_.running()) {
      wb_.dismiss_messages();
      EXPECT_EQ(wb_.close_discarding(), 0);
    }
    e2e::remove_tree(dir_);
  }
  bool Start() {
    return wb_.start(ini_, "\"" + file_ + "\"") && e2e::wait_for([&] { return Line("active") == "active yes"; });
  }
  void Restart() {
    wb_.dismiss_messages();
    ASSERT_EQ(wb_.close_discarding(), 0);
    ASSERT_TRUE(Start());
  }
  std::string Dump() {
    std::string t;
    e2e::wait_for([&] {
      t = e2e::read_text_file(dump_);
      return t.size() >= 4 && t.compare(t.size() - 4, 4, "end\n") == 0;
    }, 5000);
    return t;
  }
  std::string Line(const std::string& prefix) {
    std::istringstream in(Dump());
    for (std::string l; std::getline(in, l);)
      if (l.rfind(prefix, 0) == 0) return l;
    return "";
  }
  // scroll c r visible c r grid c r total w h cell w h
  std::vector<int> Scroll() {
    std::vector<int> out;
    std::istringstream in(Line("scroll").substr(6));
    for (std::string w; in >> w;)
      if (!w.empty() && (isdigit(static_cast<unsigned char>(w[0])) || w[0] == '-')) out.push_back(std::stoi(w));
    return out;
  }
  int TotalWidth() {
    auto v = Scroll();
    return v.size() >= 10 ? v[6] : -1;
  }
  int CellHeight() {
    auto v = Scroll();
    return v.size() >= 10 ? v[9] : -1;
  }
  HWND Page() { return wb_.page_of(wb_.active_document()); }
  bool PageShows(uint32_t colour) { return ColoursOf(Page()).count(colour) != 0; }
  HWND Dialog(int control) {
    HWND d = nullptr;
    e2e::wait_for([&] { return (d = wb_.dialog_with(control)) != nullptr; });
    return d;
  }
  bool Closed(HWND dlg) { return e2e::wait_for([&] { return !IsWindow(dlg); }); }
  std::string MessageText() {
    HWND m = nullptr;
    e2e::wait_for([&] { return (m = wb_.message_window()) != nullptr && IsWindowVisible(m); });
    std::string t = m ? e2e::window_text(m) : "";
    wb_.dismiss_messages();
    e2e::wait_for([&] { return !m || !IsWindow(m) || !IsWindowVisible(m); });
    return t;
  }
  std::string EditorText(UINT id, int a, int b, int c) {
    HMODULE lib = LoadLibraryExA((bin_ + "\\figide.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    char format[512] = {}, out[1024] = {};
    if (lib) {
      LoadStringA(lib, id, format, sizeof format);
      FreeLibrary(lib);
    }
    std::snprintf(out, sizeof out, format, a, b, c);
    return out;
  }

  std::string dir_, ini_, dump_, bin_, file_;
  e2e::Workbench wb_;
};

// Program text on yellow: shown while chosen, gone after Cancel, kept after OK and a restart.
TEST_F(OptionsEndToEnd, ColoursShowAtOnceCancelPutsThemBackOkKeepsThem) {
  ASSERT_TRUE(Start());
  const uint32_t yellow = Rgb(255, 255, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return PageShows(Rgb(255, 255, 255)); }));
  ASSERT_FALSE(PageShows(yellow));
  for (int button : {IDCANCEL, IDOK}) {
    wb_.post_command(CMD_COLOURS);
    HWND dlg = Dialog(IDC_COLOUR_BACKGROUND);
    ASSERT_TRUE(dlg);
    Choose(GetDlgItem(dlg, IDC_COLOUR_ENTRIES), 0);  // program text
    EXPECT_EQ(SendDlgItemMessageA(dlg, IDC_COLOUR_BACKGROUND, LB_GETCURSEL, 0, 0), 3);  // white
    Choose(GetDlgItem(dlg, IDC_COLOUR_BACKGROUND), 7);
    EXPECT_TRUE(e2e::wait_for([&] { return PageShows(yellow); })) << "the choice is not shown at once";
    Click(dlg, button);
    ASSERT_TRUE(Closed(dlg));
    if (button == IDCANCEL) {
      EXPECT_TRUE(e2e::wait_for([&] { return !PageShows(yellow); })) << "Cancel left the choice on screen";
      EXPECT_EQ(Setting(ini_, "workbench", "ColorProgramText"), "<none>");
    }
  }
  EXPECT_EQ(Setting(ini_, "workbench", "ColorProgramText"), "0,7");
  EXPECT_TRUE(PageShows(yellow));
  Restart();
  EXPECT_TRUE(e2e::wait_for([&] { return PageShows(yellow); })) << "the colour was not kept";
}

// The structogram width on the editor's general page: 0 and 100000 are refused with the
// editor's message and nothing is stored; 60 lays the open structogram out anew and is kept.
TEST_F(OptionsEndToEnd, TheWidthIsCheckedStoredAndAppliedToTheOpenStructogram) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(e2e::wait_for([&] { return TotalWidth() == 110; })) << Dump();
  wb_.post_command(CMD_OPTIONS);
  HWND dlg = Dialog(IDC_OPTIONS_OWNER);
  ASSERT_TRUE(dlg);
  HWND width = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (width = Descendant(dlg, FIG_GEN_WIDTH)) != nullptr; }))
      << "the structogram editor's page is not the one shown";
  EXPECT_EQ(e2e::control_text(width), "110") << Windows(dlg);
  for (int bad : {0, 100000}) {
    SetText(width, std::to_string(bad).c_str());
    Click(dlg, IDOK);
    EXPECT_EQ(MessageText(), EditorText(FIG_TEXT_OUT_OF_RANGE, bad, 40, 255));
    EXPECT_TRUE(IsWindow(dlg));
    EXPECT_EQ(Setting(ini_, "struct.dll", "Width"), "<none>");
  }
  SetText(width, "60");
  Click(dlg, IDOK);
  ASSERT_TRUE(Closed(dlg));
  EXPECT_EQ(Setting(ini_, "struct.dll", "Width"), "60");
  EXPECT_TRUE(e2e::wait_for([&] { return TotalWidth() == 60; })) << "not laid out anew: " << Line("scroll");

  // Cancel changes nothing.
  wb_.post_command(CMD_OPTIONS);
  dlg = Dialog(IDC_OPTIONS_OWNER);
  ASSERT_TRUE(dlg);
  ASSERT_TRUE(e2e::wait_for([&] { return (width = Descendant(dlg, FIG_GEN_WIDTH)) != nullptr; }));
  SetText(width, "200");
  Click(dlg, IDCANCEL);
  ASSERT_TRUE(Closed(dlg));
  EXPECT_EQ(Setting(ini_, "struct.dll", "Width"), "60");
  EXPECT_EQ(TotalWidth(), 60);
  Restart();
  EXPECT_TRUE(e2e::wait_for([&] { return TotalWidth() == 60; })) << Line("scroll");
}

// The editor's print page: a print width of 20 is refused with the field's limits, the other
// pages' values are not stored either; 200 is written.
TEST_F(OptionsEndToEnd, ThePrintPageChecksEachFieldAgainstItsOwnLimits) {
  ASSERT_TRUE(Start());
  wb_.post_command(CMD_OPTIONS);
  HWND dlg = Dialog(IDC_OPTIONS_OWNER);
  ASSERT_TRUE(dlg);
  HWND tab = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (tab = Descendant(dlg, FIG_TAB_FIRST + 3)) != nullptr; }));
  SendMessageA(GetParent(tab), WM_COMMAND, MAKEWPARAM(FIG_TAB_FIRST + 3, BN_CLICKED), reinterpret_cast<LPARAM>(tab));
  HWND width = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (width = Descendant(dlg, FIG_PRINT_WIDTH)) != nullptr; }));
  EXPECT_EQ(Descendant(dlg, FIG_GEN_LINE_NUMBERS), nullptr) << "the general page is still shown";
  EXPECT_EQ(e2e::control_text(width), "110");
  SetText(width, "20");
  HWND lines = GetDlgItem(GetParent(width), FIG_PRINT_LINE_WIDTH);
  SetText(lines, "31");
  Click(dlg, IDOK);
  EXPECT_EQ(MessageText(), EditorText(FIG_TEXT_OUT_OF_RANGE, 20, 40, 255));
  EXPECT_TRUE(IsWindow(dlg));
  SetText(width, "200");
  Click(dlg, IDOK);
  EXPECT_EQ(MessageText(), EditorText(FIG_TEXT_OUT_OF_RANGE, 31, 1, 30));
  EXPECT_EQ(Setting(ini_, "struct.dll", "PrintWidth"), "<none>");
  EXPECT_EQ(Setting(ini_, "struct.dll", "Width"), "<none>");
  SetText(lines, "30");
  Click(dlg, IDOK);
  ASSERT_TRUE(Closed(dlg));
  EXPECT_EQ(Setting(ini_, "struct.dll", "PrintWidth"), "200");
  EXPECT_EQ(Setting(ini_, "struct.dll", "PrintLineWidth"), "30");
  EXPECT_EQ(Setting(ini_, "struct.dll", "PrintFontText"), "Courier New,Standard,100%,0");
}

// The workbench's own page: the interval is checked against 1 ... 32000 with the workbench's
// message; a valid one and the user name are stored.
TEST_F(OptionsEndToEnd, TheWorkbenchPageChecksItsIntervalAndStores) {
  ASSERT_TRUE(Start());
  wb_.post_command(CMD_OPTIONS);
  HWND dlg = Dialog(IDC_OPTIONS_OWNER);
  ASSERT_TRUE(dlg);
  Choose(GetDlgItem(dlg, IDC_OPTIONS_OWNER), 0, true);  // the workbench
  HWND interval = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (interval = Descendant(dlg, IDC_OPT_INTERVAL)) != nullptr; }));
  EXPECT_EQ(Descendant(dlg, FIG_GEN_LINE_NUMBERS), nullptr) << "two owners' pages shown at once";
  EXPECT_EQ(e2e::control_text(interval), "10");
  SetText(interval, "0");
  Click(dlg, IDOK);
  EXPECT_EQ(MessageText(), e2e::format_language_text(TXT_OUT_OF_RANGE, 0, 1, 32000));
  EXPECT_TRUE(IsWindow(dlg));
  EXPECT_EQ(Setting(ini_, "workbench", "IntervalTime"), "<none>");
  SetText(interval, "25");
  SetText(Descendant(dlg, IDC_OPT_USER), "Anna Beispiel");
  Click(dlg, IDOK);
  ASSERT_TRUE(Closed(dlg));
  EXPECT_EQ(Setting(ini_, "workbench", "IntervalTime"), "25");
  EXPECT_EQ(Setting(ini_, "workbench", "user"), "Anna Beispiel");
}

// The font dialog: a larger size lays the open structogram out in larger cells, and is kept.
TEST_F(OptionsEndToEnd, ALargerFontIsAppliedAndKept) {
  ASSERT_TRUE(Start());
  int before = 0;
  ASSERT_TRUE(e2e::wait_for([&] { return (before = CellHeight()) > 0; }));
  wb_.post_command(CMD_FONT);
  HWND dlg = Dialog(1138);  // the font dialog's size box
  ASSERT_TRUE(dlg);
  HWND sizes = GetDlgItem(dlg, 1138);
  int last = int(SendMessageA(sizes, CB_GETCOUNT, 0, 0)) - 1;
  ASSERT_GT(last, 0);
  Choose(sizes, last, true);
  PostMessageA(dlg, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(Closed(dlg));
  // The font is written once the dialog has returned, a moment after its window went.
  std::string font;
  EXPECT_TRUE(e2e::wait_for([&] { return (font = Setting(ini_, "workbench", "font")) != "<none>"; }));
  int points = std::atoi(font.substr(font.rfind(',') + 1).c_str());
  EXPECT_GT(points, 10) << font;
  EXPECT_LE(points, 70) << font;
  int after = 0;
  EXPECT_TRUE(e2e::wait_for([&] { return (after = CellHeight()) > before; })) << before << " " << after;
  Restart();
  EXPECT_TRUE(e2e::wait_for([&] { return CellHeight() == after; })) << CellHeight() << " " << after;
}

// A new file type: an empty extension cannot be confirmed, one with a dot gets the message, a
// good one is added and written; an existing one is left alone.
TEST_F(OptionsEndToEnd, ANewFileTypeIsCheckedAndWritten) {
  ASSERT_TRUE(Start());
  for (const char* ext : {"xyz", "C"}) {
    wb_.post_command(CMD_FILE_TYPES);
    HWND dlg = Dialog(IDC_TYPE_NEW);
    ASSERT_TRUE(dlg);
    int count = int(SendDlgItemMessageA(dlg, IDC_LIST, LB_GETCOUNT, 0, 0));
    Click(dlg, IDC_TYPE_NEW);
    HWND ask = Dialog(IDC_TYPE_EXTENSION);
    ASSERT_TRUE(ask);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(ask, IDOK)));
    SetDlgItemTextA(ask, IDC_TYPE_EXTENSION, "a.b");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(ask, IDOK)));
    Click(ask, IDOK);
    EXPECT_EQ(MessageText(), e2e::format_language_text(TXT_BAD_EXTENSION, "a.b"));
    EXPECT_TRUE(IsWindow(ask));
    SetDlgItemTextA(ask, IDC_TYPE_EXTENSION, ext);
    Click(ask, IDOK);
    ASSERT_TRUE(Closed(ask));
    if (std::string(ext) == "xyz") {
      HWND edit = Dialog(IDC_TYPE_SHOWN);
      ASSERT_TRUE(edit);
      EXPECT_EQ(e2e::control_text(GetDlgItem(edit, IDC_TYPE_SHOWN)), "xyz");
      Click(edit, IDOK);
      ASSERT_TRUE(Closed(edit));
      EXPECT_EQ(SendDlgItemMessageA(dlg, IDC_LIST, LB_GETCOUNT, 0, 0), count + 1);
    } else {
      EXPECT_EQ(SendDlgItemMessageA(dlg, IDC_LIST, LB_GETCOUNT, 0, 0), count);
    }
    Click(dlg, IDOK);
    ASSERT_TRUE(Closed(dlg));
  }
  // A new type starts with the first document kind the applications list (the editor's kind 1);
  // the others are written back as they were.
  EXPECT_EQ(Setting(ini_, "extension", "xyz"), "struct.dll,1,bak,ivs");
  EXPECT_EQ(Setting(ini_, "extension", "c"), "struct.dll,0,BAK,ivs");
}

// Named directories: a folder that does not exist is refused with its message; a real one is
// added, and deleting every entry leaves the section empty.
TEST_F(OptionsEndToEnd, NamedDirectoriesMustExist) {
  ASSERT_TRUE(Start());
  wb_.post_command(CMD_PATHS);
  HWND dlg = Dialog(IDC_PATH_CHOOSE);
  ASSERT_TRUE(dlg);
  std::string missing = dir_ + "\\gibtsnicht";
  SetDlgItemTextA(dlg, IDC_PATH_NAME, "Quellen");
  SetDlgItemTextA(dlg, IDC_PATH_DIRECTORY, missing.c_str());
  Click(dlg, IDC_PATH_ADD);
  EXPECT_EQ(MessageText(), e2e::format_language_text(TXT_NO_FOLDER, missing.c_str()));
  EXPECT_EQ(SendDlgItemMessageA(dlg, IDC_LIST, LB_GETCOUNT, 0, 0), 0);
  SetDlgItemTextA(dlg, IDC_PATH_DIRECTORY, dir_.c_str());
  Click(dlg, IDC_PATH_ADD);
  ASSERT_TRUE(e2e::wait_for([&] { return SendDlgItemMessageA(dlg, IDC_LIST, LB_GETCOUNT, 0, 0) == 1; }));
  Click(dlg, IDOK);
  ASSERT_TRUE(Closed(dlg));
  EXPECT_EQ(Setting(ini_, "path", "Quellen"), dir_);

  wb_.post_command(CMD_PATHS);
  dlg = Dialog(IDC_PATH_CHOOSE);
  ASSERT_TRUE(dlg);
  Choose(GetDlgItem(dlg, IDC_LIST), 0);
  Click(dlg, IDC_PATH_DELETE);
  ASSERT_TRUE(e2e::wait_for([&] { return SendDlgItemMessageA(dlg, IDC_LIST, LB_GETCOUNT, 0, 0) == 0; }));
  Click(dlg, IDOK);
  ASSERT_TRUE(Closed(dlg));
  EXPECT_EQ(Setting(ini_, "path", "Quellen"), "<none>");
}

// Printer setup: a margin of 101 is refused with the workbench's message and nothing is
// stored; valid margins are written.
TEST_F(OptionsEndToEnd, PrinterMarginsAreCheckedAndStored) {
  ASSERT_TRUE(Start());
  wb_.post_command(CMD_PRINTER_SETUP);
  HWND dlg = Dialog(IDC_PRINT_LEFT_SPIN);
  ASSERT_TRUE(dlg);
  EXPECT_EQ(e2e::control_text(GetDlgItem(dlg, IDC_PRINT_LEFT)), "0");
  SetText(GetDlgItem(dlg, IDC_PRINT_LEFT), "101");
  Click(dlg, IDOK);
  EXPECT_EQ(MessageText(), e2e::format_language_text(TXT_OUT_OF_RANGE, 101, 0, 100));
  EXPECT_TRUE(IsWindow(dlg));
  EXPECT_EQ(Setting(ini_, "workbench", "LeftDistance"), "<none>");
  SetText(GetDlgItem(dlg, IDC_PRINT_LEFT), "20");
  SetText(GetDlgItem(dlg, IDC_PRINT_TOP), "5");
  Click(dlg, IDOK);
  ASSERT_TRUE(Closed(dlg));
  EXPECT_EQ(Setting(ini_, "workbench", "LeftDistance"), "20");
  EXPECT_EQ(Setting(ini_, "workbench", "TopDistance"), "5");
}

// The text editor's width on its general page: a long line is wrapped at the new width in the
// open document at once, and after a restart.
TEST_F(OptionsEndToEnd, TheTextWidthRewrapsTheOpenTextDocument) {
  e2e::write_text_file(ini_, "[workbench]\r\nlanguage=deutsch\r\ndeutsch=" + bin_ +
                                 "\\corvolang.dll\r\nMaxApp=yes\r\nwindow=0 0 1000 700\r\n"
                                 "[components]\r\ntext.dll=\r\n[text.dll]\r\ndeutsch=lexide.dll\r\n"
                                 "[extension]\r\ntxt=text.dll,0,BAK,ivs\r\n");
  std::string txt = dir_ + "\\lang.txt";
  e2e::write_text_file(txt, std::string(100, 'x') + "\r\n");
  ASSERT_TRUE(wb_.start(ini_, "\"" + txt + "\""));
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.documents().size() == 1; }));
  const uint32_t ink = Rgb(0, 0, 0);
  int wide = -1;
  ASSERT_TRUE(e2e::wait_for([&] { return (wide = RightmostOf(Page(), ink)) > 0; }));
  wb_.post_command(CMD_OPTIONS);
  HWND dlg = Dialog(IDC_OPTIONS_OWNER);
  ASSERT_TRUE(dlg);
  HWND width = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (width = Descendant(dlg, 1086)) != nullptr; })) << Windows(dlg);
  width = GetDlgItem(GetParent(width), 115);
  EXPECT_EQ(e2e::control_text(width), "110");
  SetText(width, "100000");
  Click(dlg, IDOK);
  EXPECT_NE(MessageText().find("100000"), std::string::npos);
  EXPECT_TRUE(IsWindow(dlg));
  SetText(width, "40");
  Click(dlg, IDOK);
  ASSERT_TRUE(Closed(dlg));
  EXPECT_EQ(Setting(ini_, "text.dll", "Width"), "40");
  int narrow = -1;
  EXPECT_TRUE(e2e::wait_for([&] { return (narrow = RightmostOf(Page(), ink)) > 0 && narrow < wide / 2; }))
      << wide << " " << narrow;
  wb_.dismiss_messages();
  ASSERT_EQ(wb_.close_discarding(), 0);
  ASSERT_TRUE(wb_.start(ini_, "\"" + txt + "\""));
  EXPECT_TRUE(e2e::wait_for([&] {
    int now = RightmostOf(Page(), ink);
    return now > 0 && now < wide / 2;
  }));
}

// The text editor's print page: shown by its tab in place of the general page, filled as
// printing reads the settings (a stored height outside 10 ... 500 shows 100, a font list holds
// its setting and keeps its style code); a print width of 20 is refused with its limits and neither page is stored;
// 80 and 60 are written with the fonts, and printing reads them back as they are.
TEST_F(OptionsEndToEnd, TheTextPrintPageIsCheckedAndStored) {
  e2e::write_text_file(ini_, "[workbench]\r\nlanguage=deutsch\r\ndeutsch=" + bin_ +
                                 "\\corvolang.dll\r\nMaxApp=yes\r\nwindow=0 0 1000 700\r\n"
                                 "[components]\r\ntext.dll=\r\n[text.dll]\r\ndeutsch=lexide.dll\r\n"
                                 "PrintHeight=5\r\nPrintFontKeyword=Arial,Fett,80%,2\r\n"
                                 "[extension]\r\ntxt=text.dll,0,BAK,ivs\r\n");
  std::string txt = dir_ + "\\kurz.txt";
  e2e::write_text_file(txt, "int i;\r\n");
  ASSERT_TRUE(wb_.start(ini_, "\"" + txt + "\""));
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.documents().size() == 1; }));
  wb_.post_command(CMD_OPTIONS);
  HWND dlg = Dialog(IDC_OPTIONS_OWNER);
  ASSERT_TRUE(dlg);
  HWND general = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (general = Descendant(dlg, 1016)) != nullptr; })) << Windows(dlg);
  HWND notebook = GetParent(general), tab = GetDlgItem(notebook, 1015);
  ASSERT_TRUE(tab && IsWindowVisible(tab)) << "the print tab is not offered";
  HWND widthSpin = Descendant(dlg, 1086);
  ASSERT_TRUE(widthSpin) << "the general page is not the one shown first";
  HWND width = GetDlgItem(GetParent(widthSpin), 115);
  SetText(width, "60");
  SendMessageA(notebook, WM_COMMAND, MAKEWPARAM(1015, BN_CLICKED), reinterpret_cast<LPARAM>(tab));
  HWND page = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] {
    HWND list = Descendant(notebook, 1089);
    return list && (page = GetParent(list)) != nullptr;
  })) << Windows(notebook);
  EXPECT_FALSE(IsWindowVisible(width)) << "the general page is still shown";
  HWND printWidth = GetDlgItem(page, 1008), printHeight = GetDlgItem(page, 1009);
  EXPECT_EQ(e2e::control_text(printWidth), "110");
  EXPECT_EQ(e2e::control_text(printHeight), "100");
  struct Font {
    int list, style;
    const char *shown, *code, *key, *stored;
  };
  const Font fonts[] = {{1089, 1010, "Courier New,Standard,100%", "0", "PrintFontText", "Courier New,Standard,100%,0"},
                        {1090, 1011, "Arial,Fett,80%", "2", "PrintFontKeyword", "Arial,Fett,80%,2"},
                        {1093, 1015, "Courier New,Standard,100%", "0", "PrintFontComment", "Courier New,Standard,100%,0"}};
  for (const Font& f : fonts) {
    HWND list = GetDlgItem(page, f.list);
    EXPECT_EQ(e2e::control_text(list), f.shown) << f.key;
    EXPECT_EQ(e2e::control_text(GetDlgItem(page, f.style)), f.code) << f.key;
    // The faces are offered by the print font dialog, the list holds the setting.
    EXPECT_EQ(SendMessageA(list, CB_GETCOUNT, 0, 0), 1) << f.key;
  }

  std::string format(512, '\0');
  if (HMODULE lex = LoadLibraryExA((bin_ + "\\lexide.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
    format.resize(size_t(LoadStringA(lex, 112, format.data(), int(format.size()))));
    FreeLibrary(lex);
  }
  char refused[1024] = "";
  std::snprintf(refused, sizeof refused, format.c_str(), 20, 40, 255);
  SetText(printWidth, "20");
  Click(dlg, IDOK);
  EXPECT_EQ(MessageText(), refused);
  EXPECT_TRUE(IsWindow(dlg));
  for (const char* k : {"PrintWidth", "Width"}) EXPECT_EQ(Setting(ini_, "text.dll", k), "<none>") << k;
  EXPECT_EQ(Setting(ini_, "text.dll", "PrintHeight"), "5");

  SetText(printWidth, "80");
  SetText(printHeight, "60");
  Click(dlg, IDOK);
  ASSERT_TRUE(Closed(dlg));
  EXPECT_EQ(Setting(ini_, "text.dll", "PrintWidth"), "80");
  EXPECT_EQ(Setting(ini_, "text.dll", "PrintHeight"), "60");
  EXPECT_EQ(Setting(ini_, "text.dll", "Width"), "60");
  for (const Font& f : fonts) EXPECT_EQ(Setting(ini_, "text.dll", f.key), f.stored);

  // Opened again, the page shows what printing now reads.
  wb_.post_command(CMD_OPTIONS);
  dlg = Dialog(IDC_OPTIONS_OWNER);
  ASSERT_TRUE(dlg);
  ASSERT_TRUE(e2e::wait_for([&] { return (general = Descendant(dlg, 1016)) != nullptr; }));
  notebook = GetParent(general);
  SendMessageA(notebook, WM_COMMAND, MAKEWPARAM(1015, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(notebook, 1015)));
  ASSERT_TRUE(e2e::wait_for([&] {
    HWND list = Descendant(notebook, 1089);
    return list && (page = GetParent(list)) != nullptr;
  }));
  EXPECT_EQ(e2e::control_text(GetDlgItem(page, 1008)), "80");
  EXPECT_EQ(e2e::control_text(GetDlgItem(page, 1009)), "60");
  SetText(GetDlgItem(page, 1008), "200");
  Click(dlg, IDCANCEL);
  ASSERT_TRUE(Closed(dlg));
  EXPECT_EQ(Setting(ini_, "text.dll", "PrintWidth"), "80");
}

// The print font dialog of both editors, opened by opening a font field's list on the print
// page: the system's size list is hidden, the size in percent of normal shows the field's
// percent; 20 is refused with the editor's message and the limits 33 and 100; a face, a style
// and 90 are taken into the field with the style code, and stored on OK. Cancel in the font
// dialog leaves the field as it was; Cancel of the options stores nothing.
TEST_F(OptionsEndToEnd, ThePrintFontDialogChoosesFaceStyleAndPercent) {
  e2e::install_printer();  // the dialog offers the default printer's faces
  struct Editor {
    const char* section;
    const char* configuration;
    const char* document;
    int tab, list, code, percent;
    const char* language;  // the library with the out-of-range text
    int outOfRange;
  };
  const Editor editors[] = {
      {"struct.dll", "[components]\r\nstruct.dll=\r\n[struct.dll]\r\ndeutsch=figide.dll\r\n", "programm.c",
       FIG_TAB_FIRST + 3, FIG_PRINT_FONT_FIRST + 1, FIG_PRINT_STYLE_KEYWORD, FIG_FONT_PERCENT, "figide.dll",
       FIG_TEXT_OUT_OF_RANGE},
      {"text.dll", "[components]\r\ntext.dll=\r\n[text.dll]\r\ndeutsch=lexide.dll\r\n", "kurz.txt", 1015, 1090,
       1011, 1008, "lexide.dll", 112},
  };
  for (const Editor& e : editors) {
    SCOPED_TRACE(e.section);
    e2e::write_text_file(ini_, "[workbench]\r\nlanguage=deutsch\r\ndeutsch=" + bin_ +
                                   "\\corvolang.dll\r\nMaxApp=yes\r\nwindow=0 0 1000 700\r\n" + e.configuration +
                                   "PrintFontKeyword=Arial,Fett,80%,2\r\n"
                                   "[extension]\r\nc=struct.dll,0,BAK,ivs\r\ntxt=text.dll,0,BAK,ivs\r\n");
    const std::string doc = dir_ + "\\" + e.document;
    e2e::write_text_file(doc, kProgram);
    ASSERT_TRUE(wb_.start(ini_, "\"" + doc + "\""));
    ASSERT_TRUE(e2e::wait_for([&] { return wb_.documents().size() == 1; }));
    std::string format(512, '\0');
    if (HMODULE lib = LoadLibraryExA((bin_ + "\\" + e.language).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
      format.resize(size_t(LoadStringA(lib, UINT(e.outOfRange), format.data(), int(format.size()))));
      FreeLibrary(lib);
    }
    char refused[1024] = "";
    std::snprintf(refused, sizeof refused, format.c_str(), 20, 33, 100);

    // The print page, and the keyword font's field on it.
    auto openPage = [&](HWND& dlg, HWND& page) {
      wb_.post_command(CMD_OPTIONS);
      dlg = Dialog(IDC_OPTIONS_OWNER);
      ASSERT_TRUE(dlg);
      HWND tab = nullptr;
      ASSERT_TRUE(e2e::wait_for([&] { return (tab = Descendant(dlg, e.tab)) != nullptr; })) << Windows(dlg);
      SendMessageA(GetParent(tab), WM_COMMAND, MAKEWPARAM(e.tab, BN_CLICKED), reinterpret_cast<LPARAM>(tab));
      HWND list = nullptr;
      ASSERT_TRUE(e2e::wait_for([&] { return (list = Descendant(dlg, e.list)) != nullptr; })) << Windows(dlg);
      page = GetParent(list);
    };
    // Opening the field's list as the user does brings the font dialog instead.
    auto openFont = [&](HWND page) {
      PostMessageA(GetDlgItem(page, e.list), CB_SHOWDROPDOWN, TRUE, 0);
      return Dialog(1136);  // the font dialog's face list
    };
    HWND dlg = nullptr, page = nullptr;
    openPage(dlg, page);
    ASSERT_TRUE(page);
    HWND list = GetDlgItem(page, e.list);
    EXPECT_EQ(e2e::control_text(list), "Arial,Fett,80%");

    // Cancel in the font dialog leaves the field alone.
    HWND font = openFont(page);
    ASSERT_TRUE(font) << Windows(page);
    Click(font, IDCANCEL);
    ASSERT_TRUE(Closed(font));
    EXPECT_EQ(e2e::control_text(list), "Arial,Fett,80%");
    EXPECT_EQ(e2e::control_text(GetDlgItem(page, e.code)), "2");

    font = openFont(page);
    ASSERT_TRUE(font);
    HWND sizes = GetDlgItem(font, 1138);
    EXPECT_TRUE(!sizes || !IsWindowVisible(sizes)) << "the size list is shown";
    HWND percent = GetDlgItem(font, e.percent);
    ASSERT_TRUE(percent && IsWindowVisible(percent)) << Windows(font);
    EXPECT_EQ(e2e::control_text(percent), "80");
    // Another face than the field's, and its last style (bold italic where a face has four).
    HWND faces = GetDlgItem(font, 1136), styles = GetDlgItem(font, 1137);
    const int faceCount = int(SendMessageA(faces, CB_GETCOUNT, 0, 0));
    ASSERT_GT(faceCount, 1) << "no faces offered";
    int chosen = -1;
    std::string face;
    const int current = int(SendMessageA(faces, CB_GETCURSEL, 0, 0));
    for (int i = 0; i < faceCount && chosen < 0; ++i) {
      const std::string name = ItemText(faces, i);
      if (!name.empty() && name[0] != '@' && name != "Arial" && i != current) {
        chosen = i;
        face = name;
      }
    }
    ASSERT_GE(chosen, 0);
    Choose(faces, chosen, true);
    const int styleCount = int(SendMessageA(styles, CB_GETCOUNT, 0, 0));
    ASSERT_GT(styleCount, 0);
    Choose(styles, styleCount - 1, true);
    const std::string style = ItemText(styles, styleCount - 1);
    SetText(percent, "20");
    Click(font, IDOK);
    EXPECT_EQ(MessageText(), refused);
    EXPECT_TRUE(IsWindow(font)) << "a percent of 20 was taken";
    SetText(percent, "90");
    Click(font, IDOK);
    ASSERT_TRUE(Closed(font));
    const std::string entry = e2e::control_text(list);
    EXPECT_EQ(entry, face + "," + style + ",90%");
    const std::string code = e2e::control_text(GetDlgItem(page, e.code));
    EXPECT_TRUE(code == "0" || code == "1" || code == "2" || code == "3") << code;
    if (styleCount == 4) {
      EXPECT_EQ(code, "3") << style;
    }
    EXPECT_EQ(Setting(ini_, e.section, "PrintFontKeyword"), "Arial,Fett,80%,2") << "stored before OK";
    Click(dlg, IDOK);
    ASSERT_TRUE(Closed(dlg));
    EXPECT_EQ(Setting(ini_, e.section, "PrintFontKeyword"), entry + "," + code);

    // Opened again the page shows the stored font; a font chosen and then Cancel stores nothing.
    openPage(dlg, page);
    ASSERT_TRUE(page);
    list = GetDlgItem(page, e.list);
    EXPECT_EQ(e2e::control_text(list), entry);
    font = openFont(page);
    ASSERT_TRUE(font);
    EXPECT_EQ(e2e::control_text(GetDlgItem(font, e.percent)), "90");
    SetText(GetDlgItem(font, e.percent), "50");
    Click(font, IDOK);
    ASSERT_TRUE(Closed(font));
    EXPECT_NE(e2e::control_text(list).find(",50%"), std::string::npos) << e2e::control_text(list);
    Click(dlg, IDCANCEL);
    ASSERT_TRUE(Closed(dlg));
    EXPECT_EQ(Setting(ini_, e.section, "PrintFontKeyword"), entry + "," + code);
    wb_.dismiss_messages();
    ASSERT_EQ(wb_.close_discarding(), 0);
  }
}

// A print font changed by hand to a face the machine does not have, in each editor's section:
// the print page shows the default for that font alone (a font of a face the machine has keeps
// its setting), and OK stores the default for it.
TEST_F(OptionsEndToEnd, AHandEditedPrintFontFaceThatDoesNotExistGivesTheDefault) {
  // A face this machine has: the first the screen offers.
  std::string real;
  {
    LOGFONTA lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExA(
        screen, &lf,
        [](const LOGFONTA* f, const TEXTMETRICA*, DWORD, LPARAM p) -> int {
          auto* face = reinterpret_cast<std::string*>(p);
          if (f->lfFaceName[0] == '@' || std::strchr(f->lfFaceName, ',')) return 1;
          *face = f->lfFaceName;
          return 0;
        },
        reinterpret_cast<LPARAM>(&real), 0);
    ReleaseDC(nullptr, screen);
  }
  ASSERT_FALSE(real.empty());
  struct Editor {
    const char* section;
    const char* configuration;
    const char* document;
    int tab, textList, textCode, keywordList, keywordCode;
  };
  const Editor editors[] = {
      {"struct.dll", "[components]\r\nstruct.dll=\r\n[struct.dll]\r\ndeutsch=figide.dll\r\n", "programm.c",
       FIG_TAB_FIRST + 3, FIG_PRINT_FONT_FIRST, FIG_PRINT_STYLE_TEXT, FIG_PRINT_FONT_FIRST + 1,
       FIG_PRINT_STYLE_KEYWORD},
      {"text.dll", "[components]\r\ntext.dll=\r\n[text.dll]\r\ndeutsch=lexide.dll\r\n", "kurz.txt", 1015, 1089,
       1010, 1090, 1011},
  };
  for (const Editor& e : editors) {
    SCOPED_TRACE(e.section);
    e2e::write_text_file(ini_, "[workbench]\r\nlanguage=deutsch\r\ndeutsch=" + bin_ +
                                   "\\corvolang.dll\r\nMaxApp=yes\r\nwindow=0 0 1000 700\r\n" + e.configuration +
                                   "PrintFontText=" + real + ",Kursiv,60%,1\r\n"
                                   "PrintFontKeyword=Gibtsnicht Grotesk,Fett,80%,2\r\n"
                                   "[extension]\r\nc=struct.dll,0,BAK,ivs\r\ntxt=text.dll,0,BAK,ivs\r\n");
    const std::string doc = dir_ + "\\" + e.document;
    e2e::write_text_file(doc, kProgram);
    ASSERT_TRUE(wb_.start(ini_, "\"" + doc + "\""));
    ASSERT_TRUE(e2e::wait_for([&] { return wb_.documents().size() == 1; }));
    wb_.post_command(CMD_OPTIONS);
    HWND dlg = Dialog(IDC_OPTIONS_OWNER);
    ASSERT_TRUE(dlg);
    HWND tab = nullptr;
    ASSERT_TRUE(e2e::wait_for([&] { return (tab = Descendant(dlg, e.tab)) != nullptr; })) << Windows(dlg);
    SendMessageA(GetParent(tab), WM_COMMAND, MAKEWPARAM(e.tab, BN_CLICKED), reinterpret_cast<LPARAM>(tab));
    HWND list = nullptr;
    ASSERT_TRUE(e2e::wait_for([&] { return (list = Descendant(dlg, e.keywordList)) != nullptr; })) << Windows(dlg);
    HWND page = GetParent(list);
    EXPECT_EQ(e2e::control_text(list), "Courier New,Standard,100%");
    EXPECT_EQ(e2e::control_text(GetDlgItem(page, e.keywordCode)), "0");
    EXPECT_EQ(e2e::control_text(GetDlgItem(page, e.textList)), real + ",Kursiv,60%");
    EXPECT_EQ(e2e::control_text(GetDlgItem(page, e.textCode)), "1");
    Click(dlg, IDOK);
    ASSERT_TRUE(Closed(dlg));
    EXPECT_EQ(Setting(ini_, e.section, "PrintFontKeyword"), "Courier New,Standard,100%,0");
    EXPECT_EQ(Setting(ini_, e.section, "PrintFontText"), real + ",Kursiv,60%,1");
    wb_.dismiss_messages();
    ASSERT_EQ(wb_.close_discarding(), 0);
  }
}

// OK is all or nothing across the owners: a valid interval on the workbench's page and a valid
// structogram width, with a text width of 20 on the text editor's page (the last owner), is
// refused with the text editor's message and stores nothing anywhere: the settings file stays
// byte for byte, the open structogram keeps its width. Cancel then changes nothing either;
// with the text width put right, OK stores all three.
TEST_F(OptionsEndToEnd, ARefusalByOneApplicationStoresNothingAnywhere) {
  e2e::write_text_file(ini_, "[workbench]\r\nlanguage=deutsch\r\ndeutsch=" + bin_ +
                                 "\\corvolang.dll\r\nMaxApp=yes\r\nwindow=0 0 1000 700\r\n"
                                 "[components]\r\nstruct.dll=\r\ntext.dll=\r\n"
                                 "[struct.dll]\r\ndeutsch=figide.dll\r\nviews=no\r\nStateDump=" + dump_ + "\r\n"
                                 "[text.dll]\r\ndeutsch=lexide.dll\r\n"
                                 "[extension]\r\nc=struct.dll,0,BAK,ivs\r\ntxt=text.dll,0,BAK,ivs\r\n");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(e2e::wait_for([&] { return TotalWidth() == 110; })) << Dump();
  std::string format(512, '\0');
  if (HMODULE lex = LoadLibraryExA((bin_ + "\\lexide.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
    format.resize(size_t(LoadStringA(lex, 112, format.data(), int(format.size()))));
    FreeLibrary(lex);
  }
  char refused[1024] = "";
  std::snprintf(refused, sizeof refused, format.c_str(), 20, 40, 255);

  wb_.post_command(CMD_OPTIONS);
  HWND dlg = Dialog(IDC_OPTIONS_OWNER);
  ASSERT_TRUE(dlg);
  HWND owners = GetDlgItem(dlg, IDC_OPTIONS_OWNER);
  ASSERT_EQ(SendMessageA(owners, CB_GETCOUNT, 0, 0), 3) << "the workbench and two applications";
  // One field of an owner's page: the owner chosen in the box, the field found on its page.
  auto field = [&](int owner, int id) {
    Choose(owners, owner, true);
    HWND f = nullptr;
    e2e::wait_for([&] { return (f = Descendant(dlg, id)) != nullptr; });
    return f;
  };
  HWND interval = field(0, IDC_OPT_INTERVAL);
  ASSERT_TRUE(interval) << Windows(dlg);
  SetText(interval, "25");
  HWND structWidth = field(1, FIG_GEN_WIDTH);
  ASSERT_TRUE(structWidth) << Windows(dlg);
  SetText(structWidth, "60");
  HWND textWidth = field(2, 115);
  ASSERT_TRUE(textWidth && textWidth != structWidth) << Windows(dlg);
  SetText(textWidth, "20");

  const std::string before = e2e::read_text_file(ini_);
  Choose(owners, 0, true);  // OK from another owner's page
  Click(dlg, IDOK);
  EXPECT_EQ(MessageText(), refused);
  EXPECT_TRUE(IsWindow(dlg));
  EXPECT_TRUE(IsWindowVisible(textWidth)) << "the refusing page is not the one shown";
  EXPECT_EQ(e2e::read_text_file(ini_), before) << "a refused OK stored something";
  EXPECT_EQ(TotalWidth(), 110) << "the open structogram took the refused width";

  Click(dlg, IDCANCEL);
  ASSERT_TRUE(Closed(dlg));
  EXPECT_EQ(e2e::read_text_file(ini_), before) << "Cancel stored something";
  EXPECT_EQ(TotalWidth(), 110);

  // Again, with a valid text width: all three are stored.
  wb_.post_command(CMD_OPTIONS);
  dlg = Dialog(IDC_OPTIONS_OWNER);
  ASSERT_TRUE(dlg);
  owners = GetDlgItem(dlg, IDC_OPTIONS_OWNER);
  interval = field(0, IDC_OPT_INTERVAL);
  ASSERT_TRUE(interval);
  EXPECT_EQ(e2e::control_text(interval), "10") << "the refused interval was kept";
  SetText(interval, "25");
  structWidth = field(1, FIG_GEN_WIDTH);
  ASSERT_TRUE(structWidth);
  EXPECT_EQ(e2e::control_text(structWidth), "110");
  SetText(structWidth, "60");
  textWidth = field(2, 115);
  ASSERT_TRUE(textWidth);
  SetText(textWidth, "60");
  Click(dlg, IDOK);
  ASSERT_TRUE(Closed(dlg));
  EXPECT_EQ(Setting(ini_, "workbench", "IntervalTime"), "25");
  EXPECT_EQ(Setting(ini_, "struct.dll", "Width"), "60");
  EXPECT_EQ(Setting(ini_, "text.dll", "Width"), "60");
  EXPECT_TRUE(e2e::wait_for([&] { return TotalWidth() == 60; })) << Line("scroll");
}

// The print dialogs' options button: the options dialog with only the editor's print page (the
// owner box disabled, the print dialog disabled beneath it); a smaller print height confirmed
// there is what the print run of the dialog still open then uses: the 30-line text at 10 rows
// a page and a structogram of 41 to 99 rows at 40 come out on several pages instead of one.
TEST_F(OptionsEndToEnd, ThePrintDialogsOptionsButtonOpensThePrintPageAndThePrintUsesIt) {
  ASSERT_TRUE(e2e::install_printer());
  const std::string unixDir = e2e::unix_name(dir_);
  ASSERT_FALSE(unixDir.empty());
  struct Editor {
    const char* section;
    const char* configuration;
    const char* document;
    int options, height, index;  // the print dialog's button, the page's height edit, index pages
    const char* newHeight;
  };
  const Editor editors[] = {
      {"text.dll", "[components]\r\ntext.dll=\r\n[text.dll]\r\ndeutsch=lexide.dll\r\n", "bericht.txt",
       LEX_PRINT_OPTIONS, 1009, 0, "10"},
      {"struct.dll", "[components]\r\nstruct.dll=\r\n[struct.dll]\r\ndeutsch=figide.dll\r\nviews=no\r\n",
       "programm.c", FIG_PRINT_OPTIONS, FIG_PRINT_HEIGHT, FIG_PRINT_INDEX, "40"},
  };
  std::string lines, program = "int main(void)\r\n{\r\n    int i;\r\n";
  for (int i = 1; i <= 30; ++i) lines += "Zeile " + std::to_string(i) + "\r\n";
  for (int i = 1; i <= 25; ++i) program += "    i = i + " + std::to_string(i) + ";\r\n";
  program += "    return i;\r\n}\r\n";
  for (const Editor& e : editors) {
    SCOPED_TRACE(e.section);
    ASSERT_TRUE(e2e::print_into(unixDir + "/out.ps"));
    DeleteFileA((dir_ + "\\out.ps").c_str());
    e2e::write_text_file(ini_, "[workbench]\r\nlanguage=deutsch\r\ndeutsch=" + bin_ +
                                   "\\corvolang.dll\r\nMaxApp=yes\r\nwindow=0 0 1000 700\r\n" + e.configuration +
                                   (e.index ? "StateDump=" + dump_ + "\r\n" : std::string()) +
                                   "[extension]\r\nc=struct.dll,0,BAK,ivs\r\ntxt=text.dll,0,BAK,ivs\r\n");
    const std::string doc = dir_ + "\\" + e.document;
    e2e::write_text_file(doc, e.index ? program : lines);
    ASSERT_TRUE(wb_.start(ini_, "\"" + doc + "\""));
    ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() != nullptr; }));
    if (e.index) {
      // One page at the height of 100, two or more at 40.
      int rows = -1;
      ASSERT_TRUE(e2e::wait_for([&] {
        auto v = Scroll();
        return v.size() >= 10 && (rows = v[7]) > 40 && rows < 100;
      })) << Line("scroll");
    }
    wb_.post_command(CMD_PRINT);
    HWND print = Dialog(e.options);
    ASSERT_TRUE(print);
    ASSERT_TRUE(IsWindowEnabled(GetDlgItem(print, e.options)));
    if (e.index) CheckDlgButton(print, e.index, BST_UNCHECKED);  // the structogram pages only
    Click(print, e.options);
    HWND dlg = Dialog(IDC_OPTIONS_OWNER);
    ASSERT_TRUE(dlg);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_OPTIONS_OWNER)));
    EXPECT_FALSE(IsWindowEnabled(print)) << "the print dialog is not disabled beneath";
    HWND height = nullptr;
    ASSERT_TRUE(e2e::wait_for([&] { return (height = Descendant(dlg, e.height)) != nullptr; })) << Windows(dlg);
    EXPECT_EQ(e2e::control_text(height), "100");
    EXPECT_EQ(Descendant(dlg, FIG_GEN_WIDTH), nullptr) << "not the print page alone";
    SetText(height, e.newHeight);
    Click(dlg, IDOK);
    ASSERT_TRUE(Closed(dlg));
    EXPECT_EQ(Setting(ini_, e.section, "PrintHeight"), e.newHeight);
    ASSERT_TRUE(e2e::wait_for([&] { return IsWindowEnabled(print); }));
    Click(print, IDOK);
    ASSERT_TRUE(e2e::wait_for([&] {
      return !IsWindow(print) && e2e::read_text_file(dir_ + "\\out.ps").find("%%EOF") != std::string::npos;
    }));
    ASSERT_EQ(e2e::run_shell("cd '" + unixDir + "' && ps2pdf out.ps out.pdf && pdfinfo out.pdf > info.txt"), 0);
    std::smatch m;
    const std::string info = e2e::read_text_file(dir_ + "\\info.txt");
    ASSERT_TRUE(std::regex_search(info, m, std::regex("Pages: +([0-9]+)"))) << info;
    // 30 rows, 10 a page; the structogram's rows at 40 a page.
    if (e.index) {
      EXPECT_GE(std::stoi(m[1]), 2) << info;
    } else {
      EXPECT_EQ(std::stoi(m[1]), 3) << info;
    }
    wb_.dismiss_messages();
    ASSERT_EQ(wb_.close_discarding(), 0);
  }
}

// The printer setup's test page: one page on the default printer with the texts at the arrows
// to the left and top margins and the one in the middle; the dialog stays open for more.
TEST_F(OptionsEndToEnd, TheTestPageIsPrintedOnTheDefaultPrinter) {
  ASSERT_TRUE(e2e::install_printer());
  const std::string unixDir = e2e::unix_name(dir_);
  ASSERT_FALSE(unixDir.empty());
  ASSERT_TRUE(e2e::print_into(unixDir + "/out.ps"));
  ASSERT_TRUE(Start());
  wb_.post_command(CMD_PRINTER_SETUP);
  HWND dlg = Dialog(IDC_PRINT_TEST);
  ASSERT_TRUE(dlg);
  ASSERT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDC_PRINT_TEST)));
  Click(dlg, IDC_PRINT_TEST);
  ASSERT_TRUE(e2e::wait_for([&] {
    return e2e::read_text_file(dir_ + "\\out.ps").find("%%EOF") != std::string::npos && IsWindowEnabled(dlg);
  }));
  EXPECT_TRUE(IsWindow(dlg));
  ASSERT_EQ(e2e::run_shell("cd '" + unixDir + "' && ps2pdf out.ps out.pdf && pdfinfo out.pdf > info.txt"
                           " && pdftotext out.pdf out.txt"), 0);
  std::smatch m;
  const std::string info = e2e::read_text_file(dir_ + "\\info.txt");
  ASSERT_TRUE(std::regex_search(info, m, std::regex("Pages: +([0-9]+)"))) << info;
  EXPECT_EQ(std::stoi(m[1]), 1) << info;
  const std::vector<std::string> pages = e2e::pages_of(e2e::read_text_file(dir_ + "\\out.txt"));
  ASSERT_EQ(pages.size(), 1u);
  // pdftotext gives UTF-8; the texts are plain ASCII.
  for (int id : {TXT_TEST_PAGE_LEFT, TXT_TEST_PAGE_TOP, TXT_TEST_PAGE_TEXT}) {
    std::string t = e2e::format_language_text(id);
    std::string flat = pages[0];
    for (char& c : flat)
      if (c == '\n') c = ' ';
    EXPECT_NE(flat.find(t), std::string::npos) << id << " '" << t << "' not in: " << pages[0];
  }
  Click(dlg, IDCANCEL);
  ASSERT_TRUE(Closed(dlg));
}

// The page view's options button: the settings at the print page over the page view; a
// smaller print height confirmed there makes the pages anew: the one page of the text becomes
// three, the structogram's index page and one page become three or more, and the scroll bar
// over the pairs of pages appears. Cancel there leaves the pages as they are.
TEST_F(OptionsEndToEnd, ThePageViewsOptionsButtonMakesThePagesAnew) {
  struct Editor {
    const char* section;
    const char* configuration;
    const char* document;
    int options, height, right, scroll;
    bool structogram;
    const char* newHeight;
  };
  const Editor editors[] = {
      {"text.dll", "[components]\r\ntext.dll=\r\n[text.dll]\r\ndeutsch=lexide.dll\r\n", "bericht.txt",
       LEX_PAGE_OPTIONS, 1009, LEX_PAGE_RIGHT, LEX_PAGE_SCROLL, false, "10"},
      {"struct.dll", "[components]\r\nstruct.dll=\r\n[struct.dll]\r\ndeutsch=figide.dll\r\nviews=no\r\n",
       "programm.c", FIG_PAGE_OPTIONS, FIG_PRINT_HEIGHT, FIG_PAGE_RIGHT, FIG_PAGE_SCROLL, true, "40"},
  };
  std::string lines, program = "int main(void)\r\n{\r\n    int i;\r\n";
  for (int i = 1; i <= 30; ++i) lines += "Zeile " + std::to_string(i) + "\r\n";
  for (int i = 1; i <= 25; ++i) program += "    i = i + " + std::to_string(i) + ";\r\n";
  program += "    return i;\r\n}\r\n";
  for (const Editor& e : editors) {
    SCOPED_TRACE(e.section);
    e2e::write_text_file(ini_, "[workbench]\r\nlanguage=deutsch\r\ndeutsch=" + bin_ +
                                   "\\corvolang.dll\r\nMaxApp=yes\r\nwindow=0 0 1000 700\r\n" + e.configuration +
                                   (e.structogram ? "StateDump=" + dump_ + "\r\n" : std::string()) +
                                   "[extension]\r\nc=struct.dll,0,BAK,ivs\r\ntxt=text.dll,0,BAK,ivs\r\n");
    const std::string doc = dir_ + "\\" + e.document;
    e2e::write_text_file(doc, e.structogram ? program : lines);
    ASSERT_TRUE(wb_.start(ini_, "\"" + doc + "\""));
    ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() != nullptr; }));
    if (e.structogram) {
      // One page at the height of 100, two or more at 40.
      ASSERT_TRUE(e2e::wait_for([&] {
        auto v = Scroll();
        return v.size() >= 10 && v[7] > 40 && v[7] < 100;
      })) << Line("scroll");
    }
    wb_.post_command(CMD_PAGE_VIEW);
    HWND view = Dialog(e.options);
    ASSERT_TRUE(view);
    HWND right = GetDlgItem(view, e.right), scroll = GetDlgItem(view, e.scroll);
    ASSERT_TRUE(right && scroll);
    ASSERT_TRUE(IsWindowEnabled(GetDlgItem(view, e.options)));
    EXPECT_FALSE(IsWindowVisible(scroll)) << "three pages or more at the height of 100";
    if (!e.structogram) {
      EXPECT_FALSE(IsWindowVisible(right)) << "more than one page at the height of 100";
    }
    for (int button : {IDCANCEL, IDOK}) {
      Click(view, e.options);
      HWND dlg = Dialog(IDC_OPTIONS_OWNER);
      ASSERT_TRUE(dlg);
      HWND height = nullptr;
      ASSERT_TRUE(e2e::wait_for([&] { return (height = Descendant(dlg, e.height)) != nullptr; })) << Windows(dlg);
      SetText(height, e.newHeight);
      Click(dlg, button);
      ASSERT_TRUE(Closed(dlg));
      if (button == IDCANCEL) {
        EXPECT_FALSE(IsWindowVisible(scroll)) << "Cancel made the pages anew";
        EXPECT_EQ(Setting(ini_, e.section, "PrintHeight"), "<none>");
      }
    }
    EXPECT_EQ(Setting(ini_, e.section, "PrintHeight"), e.newHeight);
    EXPECT_TRUE(e2e::wait_for([&] { return IsWindowVisible(scroll) && IsWindowVisible(right); }))
        << "the pages were not made anew";
    Click(view, IDCANCEL);
    ASSERT_TRUE(Closed(view));
    wb_.dismiss_messages();
    ASSERT_EQ(wb_.close_discarding(), 0);
  }
}

}  // namespace
