// The structogram editor end to end under Wine: velmarin.exe with struct.dll and figide.dll,
// C files opened from the command line, driven by the editor's command numbers, keys and mouse
// messages of the page window, saving and reloading through the workbench's commands. The
// editor's state dump (its "StateDump" setting) and its message trace show what it holds; the
// page window is captured as a picture into the build tree.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <set>
#include <sstream>

#include "iface/corvolang_ids.h"
#include "iface/struct_ids.h"
#include "tests/win32/support/driver.h"
#include "tests/win32/support/input.h"
#include "tests/win32/support/png.h"
#include "iface/workbench_ids.h"

namespace {

const char kProgram[] =
    "/* A small program. */\n"
    "#include <stdio.h>\n"
    "\n"
    "int square(int x)\n"
    "{\n"
    "    return x * x;\n"
    "}\n"
    "\n"
    "int main(void)\n"
    "{\n"
    "    int i;\n"
    "    for (i = 0; i < 10; i++) {\n"
    "        if (i % 2)\n"
    "            printf(\"%d\\n\", square(i));\n"
    "        else\n"
    "            printf(\"-\\n\");\n"
    "    }\n"
    "    return 0;\n"
    "}\n";

// The parts of a state dump.
struct State {
  std::string text;
  std::string line(const std::string& prefix) const {
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
      if (l.rfind(prefix, 0) == 0) return l;
    return "";
  }
  // The lines between a header line and the next section.
  std::vector<std::string> section(const std::string& name) const {
    std::vector<std::string> out;
    std::istringstream in(text);
    bool inside = false;
    for (std::string l; std::getline(in, l);) {
      if (l == name) {
        inside = true;
        continue;
      }
      if (inside && (l == "glyphs" || l == "classes" || l == "types" || l == "refinements" || l == "tree" ||
                     l == "end"))
        break;
      if (inside) out.push_back(l);
    }
    return out;
  }
  std::vector<int> numbers(const std::string& prefix) const {
    std::vector<int> out;
    std::istringstream in(line(prefix).substr(prefix.size()));
    for (std::string w; in >> w;)
      if (!w.empty() && (isdigit(static_cast<unsigned char>(w[0])) || w[0] == '-')) out.push_back(std::stoi(w));
    return out;
  }
  int sequence() const {
    auto n = numbers("sequence");
    return n.empty() ? -1 : n[0];
  }
  // The element line of the displayed list whose text starts with `text` ("  A 0 6 40 4 ...").
  std::vector<int> box(const std::string& text) const {
    for (const std::string& l : section("list")) {
      size_t q = l.find('"');
      if (q != std::string::npos && l.compare(q + 1, text.size(), text) == 0) {
        std::istringstream in(l.substr(0, q));
        char kind;
        std::vector<int> b(4);
        in >> kind >> b[0] >> b[1] >> b[2] >> b[3];
        return b;
      }
    }
    return {};
  }
  bool gridShows(const std::string& text) const {
    for (const std::string& row : section("glyphs"))
      if (row.find(text) != std::string::npos) return true;
    return false;
  }
};

class EditorEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = e2e::fresh_folder("velmarin-struct");
    ini_ = dir_ + "\\velmarin.ini";
    dump_ = dir_ + "\\state.txt";
    bin_ = e2e::bin_dir();
  }
  void TearDown() override {
    if (wb_.running()) {
      wb_.dismiss_messages();
      EXPECT_EQ(wb_.close_discarding(), 0);
    }
    e2e::remove_tree(dir_);
  }

  // The settings: the workbench with struct.dll and its language library; extra keys of the
  // editor's section.
  void WriteSettings(const std::string& editorKeys = "", const std::string& workbenchKeys = "") {
    e2e::write_text_file(ini_, "[workbench]\r\nlanguage=deutsch\r\ndeutsch=" + bin_ +
                                   "\\corvolang.dll\r\nMaxApp=yes\r\nwindow=0 0 1000 700\r\n" +
                                   workbenchKeys +
                                   "[components]\r\nstruct.dll=\r\n[struct.dll]\r\ndeutsch=figide.dll\r\n"
                                   "StateDump=" + dump_ + "\r\n" + editorKeys);
  }
  std::string File(const std::string& name, const std::string& content) {
    std::string p = dir_ + "\\" + name;
    e2e::write_text_file(p, content);
    return p;
  }
  bool Start(const std::string& args) {
    return wb_.start(ini_, args) && WaitState([](const State& s) { return s.line("active") == "active yes"; });
  }
  State Now() {
    State s;
    // A dump is written whole; one being written is read again.
    e2e::wait_for([&] {
      s.text = e2e::read_text_file(dump_);
      return s.text.size() >= 4 && s.text.compare(s.text.size() - 4, 4, "end\n") == 0;
    }, 5000);
    return s;
  }
  bool WaitState(const std::function<bool(const State&)>& cond) {
    return e2e::wait_for([&] { return cond(Now()); });
  }
  std::vector<std::string> Trace() { return e2e::read_lines(dump_ + ".log"); }
  // What a failure report needs: the editor's state and message trace, the workbench's windows
  // (with the text of any message window) and the settings.
  std::string Diagnosis() {
    std::string t = Now().text;
    for (auto& l : Trace()) t += l + "\n";
    for (HWND w : e2e::process_windows(wb_.pid, nullptr)) {
      char c[64];
      GetClassNameA(w, c, sizeof c);
      t += std::string(c) + " " + e2e::window_text(w) + (IsWindowVisible(w) ? " visible\n" : "\n");
    }
    return t + e2e::read_text_file(ini_);
  }

  // Keys as the workbench forwards them from the document window.
  void Key(UINT message, WPARAM key) {
    DWORD_PTR r;
    SendMessageTimeoutA(wb_.active_document(), message, key, 0, SMTO_NORMAL, 20000, &r);
  }
  void Mouse(UINT message, WPARAM keys, int x, int y) {
    DWORD_PTR r;
    SendMessageTimeoutA(wb_.page_of(wb_.active_document()), message, keys, MAKELPARAM(x, y),
                        SMTO_NORMAL, 20000, &r);
  }
  // A drag with the left button from one pixel of the page window to another. The real pointer
  // is put at the end first: the window system may report a mouse move of its own at the
  // pointer's place while the button is down (capturing the mouse makes Wine do that), which
  // then agrees with the drag's end.
  void Drag(POINT from, POINT to) {
    POINT screen = to;
    ClientToScreen(wb_.page_of(wb_.active_document()), &screen);
    SetCursorPos(screen.x, screen.y);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, from.x, from.y);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, to.x, to.y);
    Mouse(WM_LBUTTONUP, 0, to.x, to.y);
  }
  // The pixel centre of a structogram cell in the page window.
  POINT Pixel(const State& s, int column, int row) {
    auto v = s.numbers("scroll");  // scroll c r visible c r grid c r total w h cell w h
    if (v.size() < 10) return POINT{-1, -1};
    return POINT{(column - v[0]) * v[8] + v[8] / 2, (row - v[1]) * v[9] + v[9] / 2};
  }
  // Answers the workbench's yes/no dialog.
  bool Answer(int button) {
    HWND dlg = nullptr;
    if (!e2e::wait_for([&] { return (dlg = wb_.dialog_with(IDC_YES_NO_TEXT)) != nullptr; })) return false;
    PostMessageA(GetDlgItem(dlg, button), BM_CLICK, 0, 0);
    return e2e::wait_for([&] { return wb_.dialog_with(IDC_YES_NO_TEXT) == nullptr; });
  }

  // The element tree of the dump, one element a line.
  std::string Tree() {
    std::string t;
    for (const std::string& l : Now().section("tree")) t += l + "\n";
    return t;
  }
  // Waits until the tree holds every one of the texts (as the dump writes them), in this order.
  bool WaitTree(std::initializer_list<const char*> texts) {
    return e2e::wait_for([&] {
      const std::string t = Tree();
      size_t at = 0;
      for (const char* text : texts) {
        at = t.find(std::string("\"") + text + "\"", at);
        if (at == std::string::npos) return false;
      }
      return true;
    });
  }
  // A text of the editor's language library, formatted with one string where it takes one.
  std::string EditorText(UINT id, const std::string& argument = "") {
    HMODULE lib = LoadLibraryExA((bin_ + "\\figide.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    char format[1024] = {}, out[2048] = {};
    if (lib) {
      LoadStringA(lib, id, format, sizeof format);
      FreeLibrary(lib);
    }
    std::snprintf(out, sizeof out, format, argument.c_str());
    return out;
  }
  // The message windows of the workbench that are open now.
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (HWND m : e2e::process_windows(wb_.pid, "CORVO#005"))
      if (IsWindowVisible(m)) out.push_back(e2e::window_text(m));
    return out;
  }

  std::string dir_, ini_, dump_, bin_;
  e2e::Workbench wb_;
};

// The screen's pixels of a window's client area, top row first, as 0x00RRGGBB.
std::vector<uint32_t> Capture(HWND w, int* width, int* height) {
  RECT r;
  GetClientRect(w, &r);
  MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&r), 2);
  *width = r.right - r.left;
  *height = r.bottom - r.top;
  std::vector<uint32_t> out;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), *width, -*height, 1, 32, BI_RGB};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib) {
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, *width, *height, screen, r.left, r.top, SRCCOPY);
    SelectObject(mem, old);
    const uint32_t* p = static_cast<const uint32_t*>(bits);
    for (int i = 0; i < *width * *height; ++i) out.push_back(p[i] & 0xFFFFFF);
    DeleteObject(dib);
  }
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return out;
}

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r << 16 | g << 8 | b; }

}  // namespace

// A plain C file from the command line opens restructured: functions are refinements of the
// top level, drawn in the workbench's colours (structure lines here dark blue from the
// settings, comments and refinement titles green, text black on white, grey around); the picture of the page window goes into the build
// tree for a person to look at.
TEST_F(EditorEndToEnd, APlainCFileOpensAsAStructogram) {
  // The structure lines in palette colour 12 (dark blue) on 3 (white).
  WriteSettings("", "ColorStructureLine=12,3\r\n");
  std::string f = File("programm.c", kProgram);
  ASSERT_TRUE(Start("\"" + f + "\""));
  State s = Now();
  EXPECT_EQ(s.line("displayed"), "displayed top");
  ASSERT_EQ(s.box("int main(void)").size(), 4u) << s.text;
  EXPECT_EQ(s.box("int square(int x)").size(), 4u);
  EXPECT_TRUE(s.gridShows("int main(void)"));
  EXPECT_TRUE(s.gridShows("#####"));  // refinement bars
  EXPECT_NE(e2e::window_text(wb_.active_document()).find("programm.c"), std::string::npos);
  // The picture: structure lines, keywords, comments, refinement bars and the space around.
  HWND page = wb_.page_of(wb_.active_document());
  int w = 0, h = 0;
  std::set<uint32_t> colours;
  bool painted = e2e::wait_for([&] {
    std::vector<uint32_t> px = Capture(page, &w, &h);
    colours = std::set<uint32_t>(px.begin(), px.end());
    return colours.count(Rgb(0, 0, 128)) && colours.count(Rgb(0, 128, 0));
  });
  std::vector<uint32_t> px = Capture(page, &w, &h);
  std::vector<uint8_t> rgb;
  for (uint32_t p : px) rgb.insert(rgb.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
  std::string png = bin_ + "\\..\\struct-editor-page.png";
  EXPECT_TRUE(e2e::write_png(png, w, h, rgb));
  printf("capture: %s\n", png.c_str());
  ASSERT_TRUE(painted) << "no structure lines or comments on the screen";
  EXPECT_TRUE(colours.count(Rgb(192, 192, 192)));  // outside the centred structogram
  EXPECT_TRUE(colours.count(Rgb(255, 255, 255)));
  EXPECT_TRUE(colours.count(Rgb(0, 0, 0)));
  // The structogram is smaller than the window: no scroll bars.
  LONG_PTR style = GetWindowLongPtrA(wb_.active_document(), GWL_STYLE);
  EXPECT_EQ(style & (WS_VSCROLL | WS_HSCROLL), 0);
}

// A structogram taller than the window scrolls with the mouse wheel over its page: three rows
// a notch, down when turned towards the user, and back; its vertical bar follows. Each turn is
// a fresh dump, as the scroll bars' messages are.
TEST_F(EditorEndToEnd, TheWheelScrollsTheStructogram) {
  WriteSettings("ConsiderSyntax=no\r\n");
  std::string program;
  for (int i = 0; i < 60; ++i) program += "int f" + std::to_string(i) + "(void)\n{\n    return " + std::to_string(i) + ";\n}\n\n";
  std::string f = File("lang.c", program);
  ASSERT_TRUE(Start("\"" + f + "\""));
  State s = Now();
  std::vector<int> v = s.numbers("scroll");  // scroll c r visible c r grid c r total w h ...
  ASSERT_GE(v.size(), 8u) << s.text;
  ASSERT_EQ(v[1], 0) << s.line("scroll");
  ASSERT_GT(v[7], v[3] + 6) << "the structogram fits: " << s.line("scroll");
  EXPECT_TRUE(GetWindowLongPtrA(wb_.active_document(), GWL_STYLE) & WS_VSCROLL);
  const int column = v[0];  // centred across: a negative column
  HWND page = wb_.page_of(wb_.active_document());
  auto wheel = [&](short delta) {
    int before = Now().sequence();
    DWORD_PTR r;
    SendMessageTimeoutA(page, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(delta)), MAKELPARAM(40, 40), SMTO_NORMAL,
                        20000, &r);
    WaitState([&](const State& now) { return now.sequence() > before; });
    return Now().numbers("scroll");
  };
  v = wheel(-120);
  ASSERT_GE(v.size(), 2u);
  EXPECT_EQ(v[1], 3);
  EXPECT_EQ(v[0], column);
  v = wheel(-120);
  EXPECT_EQ(v[1], 6);
  v = wheel(120);
  EXPECT_EQ(v[1], 3);
  v = wheel(240);
  EXPECT_EQ(v[1], 0) << "no further than the top";
}

// A structogram taller than its maximised window: the document window has a vertical bar (and
// no other), the MDI client none beside it; the thumb is as long a part of the bar's track as
// the window is of the structogram (measured on the screen, the thumb at the top).
TEST_F(EditorEndToEnd, TheScrollBarShowsTheWindowsPart) {
  WriteSettings("ConsiderSyntax=no\r\n");
  std::string program;
  for (int i = 0; i < 60; ++i) program += "int f" + std::to_string(i) + "(void)\n{\n    return " + std::to_string(i) + ";\n}\n\n";
  ASSERT_TRUE(Start("\"" + File("lang.c", program) + "\""));
  HWND doc = wb_.active_document();
  LONG_PTR style = GetWindowLongPtrA(doc, GWL_STYLE);
  EXPECT_TRUE(style & WS_MAXIMIZE);
  EXPECT_EQ(style & (WS_VSCROLL | WS_HSCROLL), WS_VSCROLL);
  EXPECT_EQ(GetWindowLongPtrA(wb_.mdi_client(), GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);
  std::vector<int> v = Now().numbers("scroll");  // scroll c r visible c r grid c r total w h ...
  ASSERT_GE(v.size(), 8u);
  ASSERT_EQ(v[1], 0);
  // The bar's middle column from the screen, between its arrow buttons.
  RECT c;
  GetClientRect(doc, &c);
  POINT o{c.right, 0};
  ClientToScreen(doc, &o);
  const int arrow = GetSystemMetrics(SM_CYVSCROLL), x = o.x + GetSystemMetrics(SM_CXVSCROLL) / 2;
  const int track = c.bottom - 2 * arrow;
  ASSERT_GT(track, 100);
  auto thumb = [&] {
    HDC screen = GetDC(nullptr);
    std::vector<COLORREF> column;
    for (int y = arrow; y < c.bottom - arrow; ++y) column.push_back(GetPixel(screen, x, o.y + y));
    ReleaseDC(nullptr, screen);
    // The thumb is at the top: what is left at the bottom is the track.
    return int(column.size() - std::count(column.begin(), column.end(), column.back()));
  };
  int expected = track * v[3] / v[7], got = 0;
  EXPECT_TRUE(e2e::wait_for([&] { return std::abs((got = thumb()) - expected) <= 3; }, 5000))
      << "thumb " << got << " pixels, the window's part " << expected << " of " << track;
}

// Cursor movement, refinements and selections through the command numbers, the shift key as the
// workbench forwards it, and a mouse drag in the page window.
TEST_F(EditorEndToEnd, CursorSelectionsAndRefinementsThroughCommands) {
  WriteSettings("ConsiderSyntax=no\r\n");
  std::string f = File("programm.c", kProgram);
  ASSERT_TRUE(Start("\"" + f + "\""));
  State s = Now();
  std::vector<int> main = s.box("int main(void)");
  ASSERT_EQ(main.size(), 4u) << s.text;
  // Down to the refinement of main, then open it.
  for (int i = 0; i < 200 && Now().line("current").find("int main(void)") == std::string::npos; ++i)
    wb_.command(SCMD_DOWN);
  ASSERT_NE(Now().line("current").find("int main(void)"), std::string::npos);
  wb_.command(SCMD_OPEN_REFINEMENT);
  s = Now();
  EXPECT_NE(s.line("displayed").find("int main(void)"), std::string::npos) << s.text;
  EXPECT_EQ(s.numbers("cursor")[0], 1);
  EXPECT_EQ(s.numbers("cursor")[1], 1);
  // Shift held: the movement starts and extends a text selection.
  Key(WM_KEYDOWN, VK_SHIFT);
  wb_.command(SCMD_RIGHT);
  wb_.command(SCMD_RIGHT);
  Key(WM_KEYUP, VK_SHIFT);
  EXPECT_EQ(Now().line("selection"), "selection text stream 1 1 1 2");
  wb_.command(SCMD_RIGHT);  // without shift: the selection ends
  EXPECT_EQ(Now().line("selection"), "selection none");
  // A structure selection grows with command 10.
  wb_.command(SCMD_SELECT_STRUCTURE);
  EXPECT_EQ(Now().line("selection").rfind("selection structure", 0), 0u);
  wb_.command(SCMD_SELECT_STRUCTURE);
  wb_.command(SCMD_END_SELECTION);
  EXPECT_EQ(Now().line("selection"), "selection none");
  // A drag over text with the mouse.
  s = Now();
  POINT from = Pixel(s, 1, 1), to = Pixel(s, 5, 1);
  Drag(from, to);
  EXPECT_EQ(Now().line("selection"), "selection text stream 1 1 1 4");
  // Back to the top level; the end of the document; the first cell.
  wb_.command(SCMD_ENCLOSING_REFINEMENT);
  s = Now();
  EXPECT_EQ(s.line("displayed"), "displayed top");
  EXPECT_NE(s.line("current").find("int main(void)"), std::string::npos);
  wb_.command(SCMD_DOCUMENT_END);
  EXPECT_NE(Now().line("current").find("return 0;"), std::string::npos) << Now().text;
  wb_.command(SCMD_TOP_LEVEL);
  wb_.command(SCMD_FIRST_CELL);
  s = Now();
  EXPECT_EQ(s.line("displayed"), "displayed top");
  EXPECT_EQ(s.line("cursor").substr(0, 10), "cursor 1 1");
}

// Saved with its line numbers, closed, and opened again from the recently used files as a
// structure-commented file, without a question: the same tree.
TEST_F(EditorEndToEnd, SavedAndReopenedTheTreeIsTheSame) {
  WriteSettings();
  std::string f = File("programm.c", kProgram);
  ASSERT_TRUE(Start("\"" + f + "\""));
  wb_.command(CMD_SAVE);
  std::string saved = e2e::read_text_file(f);
  EXPECT_NE(saved, kProgram);
  EXPECT_NE(saved.find("int main(void)"), std::string::npos);
  std::vector<std::string> tree = Now().section("tree");
  ASSERT_FALSE(tree.empty());
  // Every element got the line at which its text starts.
  EXPECT_EQ(std::count_if(tree.begin(), tree.end(),
                          [](const std::string& l) { return l.find(" 0 \"") != std::string::npos; }),
            0)
      << Now().text;
  // Posted, so that it comes behind the menu switch that activating the document posted, which
  // puts the file into the recently used list (a sent close could overtake it).
  wb_.post_command(CMD_CLOSE);
  ASSERT_TRUE(WaitState([](const State& s) { return s.line("active") == "active no"; }));
  wb_.post_command(CMD_RECENT_FIRST);
  // (The workbench may release the document for a moment: a dump without it says nothing.)
  EXPECT_TRUE(WaitState([&](const State& s) { return s.section("tree") == tree; })) << Diagnosis();
  EXPECT_EQ(wb_.dialog_with(IDC_YES_NO_TEXT), nullptr);
  EXPECT_EQ(e2e::read_text_file(f), saved);  // reading changed nothing
}

// The two older formats, from fixture files built from their byte layouts, open and are saved as
// C; the workbench asks first, as their format flag is 0.
TEST_F(EditorEndToEnd, OlderFormatsOpenAndAreSavedAsC) {
  for (const char* name : {"sample_a.stg", "sample_b.stg"}) {
    SCOPED_TRACE(name);
    WriteSettings();
    std::string fixture = e2e::read_text_file(std::string(STRUCT_FORMATS) + "\\" + name);
    ASSERT_FALSE(fixture.empty());
    std::string f = File(name, fixture);
    ASSERT_TRUE(Start("\"" + f + "\""));
    State s = Now();
    std::vector<std::string> tree = s.section("tree");
    EXPECT_GT(tree.size(), 3u) << s.text;
    wb_.post_command(CMD_SAVE);
    ASSERT_TRUE(Answer(IDYES));  // save it in place as C
    ASSERT_TRUE(e2e::wait_for([&] { return e2e::read_text_file(f) != fixture; })) << Diagnosis();
    std::string c = e2e::read_text_file(f);
    EXPECT_EQ(c.find("structogram"), std::string::npos);
    // Opened again: the C file gives the same kinds and texts (its lines are known now).
    wb_.post_command(CMD_CLOSE);  // behind the pending menu switch, as above
    ASSERT_TRUE(WaitState([](const State& st) { return st.line("active") == "active no"; }));
    wb_.post_command(CMD_RECENT_FIRST);
    std::vector<std::string> again;
    ASSERT_TRUE(WaitState([&](const State& st) { return !(again = st.section("tree")).empty(); }));
    ASSERT_EQ(again.size(), tree.size());
    for (size_t i = 0; i < tree.size(); ++i) {
      // Kinds and texts. The source lines were 0 in the older format; as C lines, the texts
      // end with a line feed.
      auto strip = [](std::string l) {
        size_t k = l.find_first_not_of(' ');
        size_t q = l.find(' ', k);
        size_t t = q == std::string::npos ? q : l.find_first_not_of("0123456789", q + 1);
        l = l.substr(0, k + 1) + (t == std::string::npos ? "" : l.substr(t));
        if (l.size() >= 3 && l.compare(l.size() - 3, 3, "\\n\"") == 0) l.erase(l.size() - 3, 2);
        return l;
      };
      EXPECT_EQ(strip(again[i]), strip(tree[i])) << i;
    }
    EXPECT_EQ(wb_.close_discarding(), 0);
    DeleteFileA(dump_.c_str());
    DeleteFileA((dump_ + ".log").c_str());
  }
}

// A file changed outside is read again when the workbench asks and the user agrees.
TEST_F(EditorEndToEnd, AFileChangedOutsideIsReloaded) {
  WriteSettings("ConsiderSyntax=no\r\n");
  std::string f = File("programm.c", kProgram);
  ASSERT_TRUE(Start("\"" + f + "\""));
  ASSERT_TRUE(Now().gridShows("int main(void)"));
  e2e::write_text_file(f, "int changed_outside;\n");
  // A later time than the one the workbench noted (file times have a 2 s grain).
  HANDLE h = CreateFileA(f.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  ULARGE_INTEGER t{{ft.dwLowDateTime, ft.dwHighDateTime}};
  t.QuadPart += 100000000ULL;  // 10 s
  ft = {t.LowPart, t.HighPart};
  SetFileTime(h, nullptr, nullptr, &ft);
  CloseHandle(h);
  wb_.post_command(CMD_CHECK_FILES);
  ASSERT_TRUE(Answer(IDYES));
  ASSERT_TRUE(WaitState([](const State& s) { return s.gridShows("int changed_outside;"); })) << Now().text;
  State s = Now();
  EXPECT_FALSE(s.gridShows("int main(void)"));
  EXPECT_EQ(s.line("cursor").substr(0, 10), "cursor 1 1");
  std::vector<std::string> trace = Trace();
  EXPECT_NE(std::find(trace.begin(), trace.end(), "1064 doc=1 w=0"), trace.end());
}

// The message order of the application protocol as the editor sees it: a second document is
// made while the first is current, and becomes current afterwards; painting a document that is
// not current makes it current for the paint; every paint is for the current document.
TEST_F(EditorEndToEnd, TheMessageOrderSeenFromTheEditor) {
  WriteSettings("ConsiderSyntax=no\r\n");
  std::string f1 = File("erstes.c", kProgram), f2 = File("zweites.c", "int zwei;\n");
  ASSERT_TRUE(Start("\"" + f1 + "\" \"" + f2 + "\""));
  ASSERT_TRUE(e2e::wait_for([&] {
    auto t = Trace();
    return std::find(t.begin(), t.end(), "1027 doc=2 w=0") != t.end();
  }));
  wb_.command(CMD_TILE_0);
  wb_.command(SCMD_DOWN);
  ASSERT_TRUE(e2e::wait_for([&] {
    auto t = Trace();
    return std::count_if(t.begin(), t.end(), [](auto& l) { return l.rfind("1030 doc=1", 0) == 0; }) > 0 &&
           std::count_if(t.begin(), t.end(), [](auto& l) { return l.rfind("1030 doc=2", 0) == 0; }) > 0;
  }));
  std::vector<std::string> t = Trace();
  // Loading: 1025, 1032, 1031, then the document kinds.
  ASSERT_GE(t.size(), 4u);
  EXPECT_EQ(t[0].substr(0, 4), "1025");
  EXPECT_EQ(t[1].substr(0, 4), "1032");
  EXPECT_EQ(t[2].substr(0, 4), "1031");
  auto at = [&](const std::string& line) {
    return std::find(t.begin(), t.end(), line) - t.begin();
  };
  // The second document: the first stops being current right before it is made, and it
  // becomes current next.
  const size_t made = size_t(at("1027 doc=2 w=0"));
  ASSERT_GT(made, 0u);
  ASSERT_LT(made, t.size());
  EXPECT_EQ(t[made - 1], "1029 doc=1 w=0");
  auto next = std::find_if(t.begin() + long(made), t.end(), [](auto& l) { return l.rfind("1029", 0) == 0; });
  ASSERT_NE(next, t.end());
  EXPECT_EQ(*next, "1029 doc=2 w=1");
  // At most one document is current; 1029 with 1 only when none is; paints are for it.
  int current = 0;
  for (const std::string& l : t) {
    int msg = 0, doc = 0;
    unsigned w = 0;
    if (std::sscanf(l.c_str(), "%d doc=%d w=%u", &msg, &doc, &w) != 3) continue;
    if (msg == 1029 && w == 1) {
      EXPECT_EQ(current, 0) << l;
      current = doc;
    } else if (msg == 1029 && w == 0) {
      EXPECT_EQ(current, doc) << l;
      current = 0;
    } else if (msg == 1030 || msg == 1033 || msg == 1035 || msg == 1036) {
      EXPECT_EQ(current, doc) << l;
    }
  }
  // The editor's own view agrees, once the paints are done: its active document is the
  // workbench's active window.
  char page[32];
  std::snprintf(page, sizeof page, "page %llx",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(wb_.page_of(wb_.active_document()))));
  EXPECT_TRUE(WaitState([&](const State& s) { return s.line("page") == page; })) << Now().line("page");
}

// Editing as a user does: typing, an if inserted with the Insert menu's command in the middle of
// a text, the if cut and pasted at the top, both undone, saved: the file holds the typed line
// and the if between the two halves of the text.
TEST_F(EditorEndToEnd, TypeInsertCutPasteUndoAndSave) {
  WriteSettings("ConsiderSyntax=no\r\n");
  std::string f = File("edit.c", "int a;\n");
  ASSERT_TRUE(Start("\"" + f + "\""));
  auto tree = [&] {
    std::string t;
    for (const std::string& l : Now().section("tree")) t += l + "\n";
    return t;
  };
  // Typed at the start of the text: a line and Enter.
  for (char c : std::string("x = 1;")) Key(WM_CHAR, static_cast<WPARAM>(c));
  Key(WM_KEYDOWN, VK_RETURN);
  ASSERT_NE(tree().find("\"x = 1;\\nint a;\\n\""), std::string::npos) << Diagnosis();
  // The cursor stands at the start of "int a;", inside the text: the if splits it there.
  wb_.command(SCMD_INSERT_FIRST + 4);  // Einfügen > if
  std::string t = tree();
  size_t x = t.find("\"x = 1;\\n\""), i = t.find("\"if ()\""), a = t.find("\"int a;\\n\"");
  ASSERT_TRUE(x != std::string::npos && i != std::string::npos && a != std::string::npos) << t;
  EXPECT_TRUE(x < i && i < a) << t;
  const std::string inserted = t;
  // The if (the element under the cursor) cut, and pasted before the first element.
  wb_.command(SCMD_SELECT_STRUCTURE);
  wb_.command(SCMD_CUT);
  EXPECT_EQ(tree().find("\"if ()\""), std::string::npos) << tree();
  wb_.command(SCMD_FIRST_CELL);
  wb_.command(SCMD_PASTE_STRUCTURES);
  t = tree();
  EXPECT_LT(t.find("\"if ()\""), t.find("\"x = 1;\\n\"")) << t;
  // Both undone: the tree with the if in the middle again.
  wb_.command(SCMD_UNDO);
  wb_.command(SCMD_UNDO);
  EXPECT_EQ(tree(), inserted);
  wb_.command(CMD_SAVE);
  const std::string saved = e2e::read_text_file(f);
  size_t sx = saved.find("x = 1;"), si = saved.find("if ()"), sa = saved.find("int a;");
  ASSERT_TRUE(sx != std::string::npos && si != std::string::npos && sa != std::string::npos) << saved;
  EXPECT_TRUE(sx < si && si < sa) << saved;
}

// Editing with the user's own input: the characters typed on the keyboard (key events through
// the workbench's message loop, its key map and the window system's translation into
// characters), an if from the Insert menu's item, a while chosen in that menu with the keyboard
// (Alt+E, W), the if cut and pasted with the standard keys (F8, Strg+X, Strg+Pos1,
// Umschalt+Strg+V), both undone with Strg+Z, and Strg+S: the file holds exactly what was made.
TEST_F(EditorEndToEnd, RealKeysAndTheInsertMenuEditAndSaveTheExpectedFile) {
  WriteSettings("ConsiderSyntax=no\r\n");
  std::string f = File("edit.c", "int a;\n");
  ASSERT_TRUE(Start("\"" + f + "\""));
  ASSERT_TRUE(e2e::bring_to_front(wb_.frame));
  // Typed at the start of the text: a line and Return.
  e2e::type("x = 1;\n");
  ASSERT_TRUE(WaitTree({"x = 1;\\nint a;\\n"})) << Diagnosis();
  // The cursor stands at the start of "int a;", inside the text: the if splits it there, and
  // the cursor goes into its condition.
  wb_.command(SCMD_INSERT_FIRST + 4);  // Einfügen > if
  ASSERT_TRUE(WaitTree({"x = 1;\\n", "if ()", "int a;\\n"})) << Diagnosis();
  e2e::type("b > 0");
  ASSERT_TRUE(WaitTree({"x = 1;\\n", "if (b > 0)", "int a;\\n"})) << Diagnosis();
  const std::string inserted = Tree();
  // The if selected and cut; pasted before the first element.
  e2e::press({VK_F8});
  ASSERT_TRUE(WaitState([](const State& st) { return st.line("selection").rfind("selection structure", 0) == 0; }))
      << Diagnosis();
  e2e::press({VK_CONTROL, 'X'});
  ASSERT_TRUE(e2e::wait_for([&] { return Tree().find("if (b > 0)") == std::string::npos; })) << Diagnosis();
  e2e::press({VK_CONTROL, VK_HOME});
  e2e::press({VK_CONTROL, VK_SHIFT, 'V'});
  ASSERT_TRUE(WaitTree({"if (b > 0)", "x = 1;\\n", "int a;\\n"})) << Diagnosis();
  // Both undone: the tree with the if in the middle again.
  e2e::press({VK_CONTROL, 'Z'});
  e2e::press({VK_CONTROL, 'Z'});
  ASSERT_TRUE(e2e::wait_for([&] { return Tree() == inserted; })) << Tree() << "\n" << inserted;
  // At the end of the document a while, from the Insert menu by its keys.
  e2e::press({VK_CONTROL, VK_END});
  ASSERT_TRUE(WaitState([](const State& st) { return st.line("current").find("int a;") != std::string::npos; }))
      << Diagnosis();
  e2e::press({VK_MENU, 'E'});
  e2e::press({'W'});
  ASSERT_TRUE(WaitTree({"x = 1;\\n", "if (b > 0)", "int a;\\n", "while ()"})) << Diagnosis();
  e2e::press({VK_CONTROL, 'S'});
  ASSERT_TRUE(e2e::wait_for([&] { return e2e::read_text_file(f) != "int a;\n"; })) << Diagnosis();
  // The header names the user; the texts follow in the tree's order with their structure
  // comments, the if with its empty else branch, the while behind "int a;".
  char user[257] = {};
  DWORD size = sizeof user;
  GetUserNameA(user, &size);
  const std::string expected = "/*~~*/\r\n/*\r\n" + std::string(user) +
                               "\r\n\r\n\r\n\r\n3\r\n*/\r\n"
                               "x = 1;\r\n"
                               "/*~C*/\r\nif (b > 0)\r\n/*~D*/{\r\n\r\n/*~2*/}\r\n"
                               "int a;\r\n"
                               "/*~3*/\r\nwhile ()\r\n/*~1*/{\r\n\r\n/*~2*/}\r\n";
  EXPECT_EQ(e2e::read_text_file(f), expected) << Diagnosis();
  EXPECT_TRUE(Messages().empty());
  // Saved: the document is no longer modified, closing asks nothing.
  e2e::press({VK_CONTROL, VK_F4});
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.documents().empty() || wb_.dialog_with(IDC_YES_NO_TEXT); }));
  EXPECT_EQ(wb_.dialog_with(IDC_YES_NO_TEXT), nullptr);
}

// The mouse as a user moves it: a click into a text puts the cursor on the clicked cell, a drag
// selects from the pressed cell to the released one, a click with shift held extends a
// selection; typing then replaces the selected text.
TEST_F(EditorEndToEnd, RealMouseClicksAndDragsPlaceTheCursorAndSelect) {
  WriteSettings("ConsiderSyntax=no\r\n");
  std::string f = File("maus.c", "int alpha;\n");
  ASSERT_TRUE(Start("\"" + f + "\""));
  ASSERT_TRUE(e2e::bring_to_front(wb_.frame));
  HWND page = wb_.page_of(wb_.active_document());
  State s = Now();
  ASSERT_EQ(s.box("int alpha;").size(), 4u) << s.text;
  // The text "int alpha;" starts at text cell (1, 1) of its box: cell (column + 1, row + 1).
  const std::vector<int> box = s.box("int alpha;");
  const int c0 = box[0] + 1, r0 = box[1] + 1;
  e2e::click(page, Pixel(s, c0 + 4, r0));
  ASSERT_TRUE(WaitState([&](const State& st) {
    auto v = st.numbers("cursor");
    return v.size() >= 2 && v[0] == c0 + 4 && v[1] == r0;
  })) << Diagnosis();
  EXPECT_EQ(Now().line("selection"), "selection none");
  // A drag over "alpha": from its first letter to behind its last.
  e2e::drag(page, Pixel(s, c0 + 4, r0), Pixel(s, c0 + 9, r0));
  ASSERT_TRUE(WaitState([](const State& st) { return st.line("selection") == "selection text stream 1 5 1 9"; }))
      << Diagnosis();
  // A click without shift ends it; one with shift extends a selection from the cursor.
  e2e::click(page, Pixel(s, c0, r0));
  ASSERT_TRUE(WaitState([](const State& st) { return st.line("selection") == "selection none"; })) << Diagnosis();
  e2e::click(page, Pixel(s, c0 + 3, r0), true);
  ASSERT_TRUE(WaitState([](const State& st) { return st.line("selection") == "selection text stream 1 1 1 3"; }))
      << Diagnosis();
  // Typing replaces the selection.
  e2e::type("long");
  ASSERT_TRUE(WaitTree({"long alpha;\\n"})) << Diagnosis();
}

// A document opened read-only refuses every change with the workbench's message, whether the
// change comes by typing, by a key of the assignment or by a menu command; the tree, the file
// and the document's state stay as they were (closing asks nothing).
TEST_F(EditorEndToEnd, AReadOnlyDocumentRefusesChangesWithTheWorkbenchsMessage) {
  WriteSettings("ConsiderSyntax=no\r\n");
  std::string f = File("nurlesen.c", kProgram);
  ASSERT_TRUE(Start("/r \"" + f + "\""));
  ASSERT_TRUE(e2e::bring_to_front(wb_.frame));
  const std::string tree = Tree();
  ASSERT_FALSE(tree.empty());
  const std::string message = e2e::format_language_text(TXT_READ_ONLY, f.c_str());
  const std::function<void()> changes[] = {
      [] { e2e::type("x"); },
      [] { e2e::press({VK_RETURN}); },
      [] { e2e::press({VK_DELETE}); },
      [] { e2e::press({VK_CONTROL, VK_RETURN}); },
      [&] { wb_.post_command(SCMD_INSERT_FIRST + 4); },
      [&] { wb_.post_command(SCMD_MAKE_REFINEMENT); },
  };
  int i = 0;
  for (const auto& change : changes) {
    SCOPED_TRACE(i++);
    ASSERT_TRUE(e2e::bring_to_front(wb_.frame));
    change();
    ASSERT_TRUE(e2e::wait_for([&] { return !Messages().empty(); })) << Diagnosis();
    EXPECT_EQ(Messages(), std::vector<std::string>{message});
    wb_.dismiss_messages();
    EXPECT_EQ(Tree(), tree);
  }
  EXPECT_EQ(e2e::read_text_file(f), kProgram);
  wb_.post_command(CMD_CLOSE);
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.documents().empty() || wb_.dialog_with(IDC_YES_NO_TEXT); }));
  EXPECT_EQ(wb_.dialog_with(IDC_YES_NO_TEXT), nullptr);
  EXPECT_EQ(e2e::read_text_file(f), kProgram);
}

// A save refused because a text ends inside a block comment: the editor's message says which
// text, and it is the only message (the workbench adds no general one); the file stays as it
// was and the document stays modified.
TEST_F(EditorEndToEnd, ASaveRefusedForAnOpenCommentShowsOnlyTheEditorsMessage) {
  WriteSettings("ConsiderSyntax=no\r\n");
  std::string f = File("offen.c", "int a;\n");
  ASSERT_TRUE(Start("\"" + f + "\""));
  ASSERT_TRUE(e2e::bring_to_front(wb_.frame));
  // A line typed and an if inserted behind it; then "/*" at the end of that line: the text
  // before the if ends inside the comment it opens.
  e2e::type("x = 1;\n");
  ASSERT_TRUE(WaitTree({"x = 1;\\nint a;\\n"})) << Diagnosis();
  wb_.command(SCMD_INSERT_FIRST + 4);
  ASSERT_TRUE(WaitTree({"x = 1;\\n", "if ()", "int a;\\n"})) << Diagnosis();
  e2e::press({VK_CONTROL, VK_HOME});
  e2e::press({VK_END});
  e2e::type(" /*");
  ASSERT_TRUE(WaitTree({"x = 1; /*\\n", "if ()", "int a;\\n"})) << Diagnosis();
  wb_.command(CMD_SAVE);  // answered once the save and its messages are done
  EXPECT_EQ(Messages(), std::vector<std::string>{EditorText(FIG_TEXT_OPEN_COMMENT, "x = 1; /*")})
      << Diagnosis();
  EXPECT_EQ(e2e::read_text_file(f), "int a;\n");
  wb_.dismiss_messages();
  // Still modified: closing asks.
  wb_.post_command(CMD_CLOSE);
  EXPECT_TRUE(Answer(IDNO)) << Diagnosis();
  EXPECT_TRUE(e2e::wait_for([&] { return wb_.documents().empty(); }));
  EXPECT_EQ(e2e::read_text_file(f), "int a;\n");
}

// A document the user has not changed is not modified: no automatic save is made for it while
// one is made for an imported document beside it (modified from the start, as it can only be
// saved as C), and closing it asks nothing.
TEST_F(EditorEndToEnd, AnUntouchedDocumentIsNotSavedAutomaticallyAndClosesWithoutAQuestion) {
  WriteSettings("", "IntervalTime=1\r\n");
  std::string plain = File("programm.c", kProgram);
  std::string fixture = e2e::read_text_file(std::string(STRUCT_FORMATS) + "\\sample_b.stg");
  ASSERT_FALSE(fixture.empty());
  std::string imported = File("sample_b.stg", fixture);
  ASSERT_TRUE(Start("\"" + plain + "\" \"" + imported + "\""));
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.documents().size() == 2; }));
  // The automatic saves come at the first full minute of the workbench's clock.
  auto traced = [&](const std::string& prefix) {
    std::vector<std::string> t = Trace();
    return std::find_if(t.begin(), t.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }) !=
           t.end();
  };
  ASSERT_TRUE(e2e::wait_for([&] { return traced("1063 doc=2"); }, 150000)) << Diagnosis();
  // Whatever that round posted has been handled once a command posted after it has.
  const size_t before = Trace().size();
  wb_.post_command(SCMD_FIRST_CELL);
  ASSERT_TRUE(e2e::wait_for([&] {
    std::vector<std::string> t = Trace();
    for (size_t i = before; i < t.size(); ++i)
      if (t[i].rfind("1033 ", 0) == 0) return true;
    return false;
  })) << Diagnosis();
  EXPECT_FALSE(traced("1063 doc=1")) << Diagnosis();
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir_ + "\\programm*").c_str(), &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  std::vector<std::string> beside;
  do beside.push_back(fd.cFileName); while (FindNextFileA(h, &fd));
  FindClose(h);
  EXPECT_EQ(beside, std::vector<std::string>{"programm.c"});
  EXPECT_EQ(e2e::read_text_file(plain), kProgram);

  // Closed: no question, the window goes.
  HWND window = nullptr;
  for (HWND d : wb_.documents())
    if (e2e::window_text(d).find("programm.c") != std::string::npos) window = d;
  ASSERT_NE(window, nullptr);
  DWORD_PTR r;
  SendMessageTimeoutA(wb_.mdi_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0, SMTO_NORMAL,
                      20000, &r);
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() == window; }));
  wb_.post_command(CMD_CLOSE);
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.documents().size() == 1 || wb_.dialog_with(IDC_YES_NO_TEXT); }));
  EXPECT_EQ(wb_.dialog_with(IDC_YES_NO_TEXT), nullptr) << Diagnosis();
  EXPECT_EQ(wb_.documents().size(), 1u);
  EXPECT_EQ(e2e::read_text_file(plain), kProgram);
}

// The restructuring question: never for a plain file (it is restructured) nor for a file
// Velmarin saved (it opens as saved); with "ConsiderSyntax" chosen, a structure-commented file
// asks, in a box that holds the whole text, and Return answers No: it opens as saved.
TEST_F(EditorEndToEnd, TheRestructuringQuestionComesOnlyWhenChosenAndReturnOpensAsSaved) {
  WriteSettings();
  std::string f = File("programm.c", kProgram);
  ASSERT_TRUE(Start("\"" + f + "\""));
  EXPECT_EQ(wb_.dialog_with(IDC_YES_NO_TEXT), nullptr);
  EXPECT_TRUE(Now().gridShows("#####"));  // restructured: the functions are refinements
  wb_.command(CMD_SAVE);
  ASSERT_EQ(e2e::read_text_file(f).rfind("/*~~*/", 0), 0u);
  std::vector<std::string> tree = Now().section("tree");
  EXPECT_EQ(wb_.close_discarding(), 0);

  WriteSettings("ConsiderSyntax=yes\r\n");
  DeleteFileA(dump_.c_str());
  ASSERT_TRUE(wb_.start(ini_, "\"" + f + "\""));
  HWND dlg = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.dialog_with(IDC_YES_NO_TEXT)) != nullptr; })) << Diagnosis();
  // Every line of the text has its room in the text box (the dialog's font, 8 points).
  HWND text = GetDlgItem(dlg, IDC_YES_NO_TEXT);
  std::string question = e2e::control_text(text);
  ASSERT_FALSE(question.empty());
  const int lines = int(std::count(question.begin(), question.end(), '\n')) + 1;
  HDC screen = GetDC(nullptr);
  HFONT font = CreateFontA(-MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                           DEFAULT_CHARSET, 0, 0, 0, 0, "MS Shell Dlg");
  HGDIOBJ old = SelectObject(screen, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(screen, &tm);
  SelectObject(screen, old);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  RECT box, yes;
  GetWindowRect(text, &box);
  GetWindowRect(GetDlgItem(dlg, IDYES), &yes);
  EXPECT_GE(box.bottom - box.top, lines * tm.tmHeight) << lines << " lines of " << tm.tmHeight;
  EXPECT_LE(box.bottom, yes.top);
  // No is the default button and has the focus.
  DWORD_PTR id = 0;
  SendMessageTimeoutA(dlg, DM_GETDEFID, 0, 0, SMTO_NORMAL, 20000, &id);
  EXPECT_EQ(LOWORD(id), IDNO);
  GUITHREADINFO gui{sizeof gui};
  ASSERT_TRUE(GetGUIThreadInfo(wb_.thread, &gui));
  EXPECT_EQ(gui.hwndFocus, GetDlgItem(dlg, IDNO));
  // Return: the file opens with its structure comments, as saved.
  PostMessageA(gui.hwndFocus, WM_KEYDOWN, VK_RETURN, 0);
  PostMessageA(gui.hwndFocus, WM_KEYUP, VK_RETURN, 0);
  EXPECT_TRUE(WaitState([&](const State& s) { return s.section("tree") == tree; })) << Diagnosis();
}

// A document read while another is shown: the workbench asks its question meanwhile, and the
// window behind, which the dialog covered, is drawn again where the dialog was. Each window's
// picture equals the one a forced redraw gives (the window behind outside the new one, where a
// caret could blink; the new one after Neu zeichnen).
TEST_F(EditorEndToEnd, AWindowCoveredWhileADocumentIsReadIsDrawnAgain) {
  WriteSettings("ConsiderSyntax=yes\r\n");
  std::string settings = e2e::read_text_file(ini_);
  settings.replace(settings.find("MaxApp=yes"), 10, "MaxApp=no");
  e2e::write_text_file(ini_, settings);
  std::string first = File("erstes.c", kProgram);
  ASSERT_TRUE(Start("\"" + first + "\""));
  wb_.command(CMD_SAVE);  // with structure comments: opening it again asks
  std::string second = File("zweites.c", e2e::read_text_file(first));
  HWND behind = wb_.active_document();
  wb_.post_command(CMD_OPEN);
  HWND dlg = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.file_dialog()) != nullptr; }));
  e2e::set_file_name(dlg, second);
  PostMessageA(dlg, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(Answer(IDNO));
  ASSERT_TRUE(e2e::wait_for([&] {
    auto t = Trace();
    return std::find(t.begin(), t.end(), "1036 doc=2 w=0") != t.end();
  })) << Diagnosis();
  HWND front = wb_.active_document();
  ASSERT_NE(front, behind);
  ASSERT_FALSE(IsZoomed(front));
  RECT cover;
  GetWindowRect(front, &cover);
  // A page's picture once it has nothing left to paint and has stopped changing; pixels under
  // the rectangle skip are left out.
  auto settled = [&](HWND page, const RECT* skip) {
    std::vector<uint32_t> last;
    int w = 0, h = 0;
    e2e::wait_for([&] {
      RECT pending;
      if (GetUpdateRect(page, &pending, FALSE)) return false;
      std::vector<uint32_t> now = Capture(page, &w, &h);
      if (skip) {
        POINT o{0, 0};
        ClientToScreen(page, &o);
        for (int i = 0; i < int(now.size()); ++i)
          if (PtInRect(skip, POINT{o.x + i % w, o.y + i / w})) now[size_t(i)] = 0;
      }
      bool same = !now.empty() && now == last;
      last = now;
      return same;
    });
    return last;
  };
  auto differing = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return a.size() + b.size() + 1;
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
  };
  HWND back = wb_.page_of(behind);
  std::vector<uint32_t> shown = settled(back, &cover);
  InvalidateRect(back, nullptr, FALSE);
  EXPECT_EQ(differing(shown, settled(back, &cover)), 0u) << "the window behind shows what was over it";
  // The new document: a blinking caret is the only thing that may differ.
  HWND page = wb_.page_of(front);
  shown = settled(page, nullptr);
  wb_.command(SCMD_REDRAW);
  EXPECT_LE(differing(shown, settled(page, nullptr)), 100u) << "the new document shows more than a caret";
}

// The refinement overview (command 53) of a file with two functions, one refinement made inside
// main: the list holds every entry by its table index, the level buttons go as deep as the tree,
// the space bar folds and unfolds main, a click on an item shows that refinement at once, and
// Cancel shows again the list that was displayed before.
TEST_F(EditorEndToEnd, TheRefinementOverviewListsFoldsAndShowsRefinements) {
  WriteSettings("ConsiderSyntax=no\r\nFadeWidth=320\r\nFadeHeight=260\r\n");
  std::string f = File("programm.c", kProgram);
  ASSERT_TRUE(Start("\"" + f + "\""));
  for (int i = 0; i < 200 && Now().line("current").find("int main(void)") == std::string::npos; ++i)
    wb_.command(SCMD_DOWN);
  wb_.command(SCMD_OPEN_REFINEMENT);
  wb_.command(SCMD_MAKE_REFINEMENT);  // main's first element becomes a refinement inside main
  wb_.command(SCMD_TOP_LEVEL);
  ASSERT_EQ(Now().line("displayed"), "displayed top");

  wb_.post_command(SCMD_OVERVIEW);
  HWND dlg = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.dialog_with(FIG_OVERVIEW_LIST)) != nullptr; }))
      << Diagnosis();
  HWND list = GetDlgItem(dlg, FIG_OVERVIEW_LIST);
  RECT frame;
  GetWindowRect(dlg, &frame);
  EXPECT_EQ(frame.right - frame.left, 320);
  EXPECT_EQ(frame.bottom - frame.top, 260);
  auto items = [&] {
    std::vector<LRESULT> out;
    const LRESULT n = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) out.push_back(SendMessageA(list, LB_GETITEMDATA, WPARAM(i), 0));
    return out;
  };
  const std::vector<LRESULT> all{0, 1, 2, 3};  // root, square, main, the refinement in main
  EXPECT_EQ(items(), all);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);  // the displayed refinement: the root
  // Two levels deep: buttons 1 and 2, the others hidden.
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dlg, FIG_OVERVIEW_LEVEL_1 + 1)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg, FIG_OVERVIEW_LEVEL_1 + 2)));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dlg, FIG_OVERVIEW_ALL_LEVELS)));

  // The space bar on main folds it, and again unfolds it.
  SendMessageA(list, LB_SETCURSEL, 2, 0);
  PostMessageA(list, WM_KEYDOWN, VK_SPACE, 0);
  const std::vector<LRESULT> folded{0, 1, 2};
  EXPECT_TRUE(e2e::wait_for([&] { return items() == folded; })) << items().size();
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
  PostMessageA(list, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_TRUE(e2e::wait_for([&] { return items() == all; })) << items().size();
  // Level button 1: main is listed folded.
  PostMessageA(GetDlgItem(dlg, FIG_OVERVIEW_LEVEL_1), BM_CLICK, 0, 0);
  EXPECT_TRUE(e2e::wait_for([&] { return items() == folded; })) << items().size();
  PostMessageA(GetDlgItem(dlg, FIG_OVERVIEW_ALL_LEVELS), BM_CLICK, 0, 0);
  EXPECT_TRUE(e2e::wait_for([&] { return items() == all; })) << items().size();

  // A click on an item's text shows its refinement while the dialog stays open.
  const int h = int(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  ASSERT_GT(h, 0);
  auto clickItem = [&](int item) {
    PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, item * h + h / 2));
    PostMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(200, item * h + h / 2));
  };
  // The refinement of an entry as the state dump describes it ("A 0 0 6 4 ..." after its index,
  // depth and flags).
  auto refinementOf = [](const State& s, int entry) {
    std::vector<std::string> rows = s.section("refinements");
    if (entry >= int(rows.size())) return std::string("?");
    std::istringstream in(rows[size_t(entry)]);
    std::string index, depth, flags;
    in >> index >> depth >> flags;
    return rows[size_t(entry)].substr(index.size() + depth.size() + flags.size() + 3);
  };
  for (int entry : {1, 3, 2}) {
    clickItem(entry);
    EXPECT_TRUE(WaitState([&](const State& s) {
      return s.line("displayed") == "displayed " + refinementOf(s, entry);
    })) << entry << "\n" << Diagnosis();
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), entry);
  }
  ASSERT_NE(wb_.dialog_with(FIG_OVERVIEW_LIST), nullptr);

  // Cancel: the list displayed before the dialog again.
  PostMessageA(GetDlgItem(dlg, IDCANCEL), BM_CLICK, 0, 0);
  EXPECT_TRUE(e2e::wait_for([&] { return wb_.dialog_with(FIG_OVERVIEW_LIST) == nullptr; }));
  EXPECT_TRUE(WaitState([](const State& s) { return s.line("displayed") == "displayed top"; }))
      << Diagnosis();
  // The dialog's size is kept in the settings.
  EXPECT_TRUE(e2e::wait_for([&] {
    const std::string ini = e2e::read_text_file(ini_);
    return ini.find("FadeWidth=320") != std::string::npos && ini.find("FadeHeight=260") != std::string::npos;
  })) << e2e::read_text_file(ini_);
}
