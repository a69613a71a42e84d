// The text editor end to end under Wine: velmarin.exe with text.dll and lexide.dll (and
// struct.dll where C files are concerned), files opened from the command line and the open
// dialog, typed at with real key presses (SendInput, through the workbench's message loop and
// its standard key assignment), saved with the workbench's command and compared byte by byte;
// the build window filled as a tool's output is and read back through the clipboard.
#include <gtest/gtest.h>
#include <windows.h>
#include <dlgs.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "iface/corvolang_ids.h"
#include "iface/text_ids.h"
#include "iface/workbench_ids.h"
#include "tests/win32/support/driver.h"
#include "tests/win32/support/png.h"

namespace {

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

// Lower-case letters and digits as typed on the keyboard.
void Type(const std::string& text) {
  for (char c : text) Press({WORD(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c)});
}

// The mouse, as a user's: moved to a point of the screen (the window system has taken the move
// before the next event is sent), its left button pressed and released there.
INPUT MouseInput(POINT p, DWORD flags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = LONG((p.x * 65535 + GetSystemMetrics(SM_CXSCREEN) / 2) / (GetSystemMetrics(SM_CXSCREEN) - 1));
  in.mi.dy = LONG((p.y * 65535 + GetSystemMetrics(SM_CYSCREEN) / 2) / (GetSystemMetrics(SM_CYSCREEN) - 1));
  in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return in;
}
POINT g_pointer{};
void MouseTo(POINT p) {
  INPUT in = MouseInput(p, 0);
  SendInput(1, &in, sizeof in);
  e2e::wait_for([&] {
    POINT now{};
    GetCursorPos(&now);
    return now.x == p.x && now.y == p.y;
  }, 2000);
  g_pointer = p;
}
void LeftButton(bool down) {
  INPUT in = MouseInput(g_pointer, down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
  SendInput(1, &in, sizeof in);
}

// The cell of the workbench's standard document font (Courier New, 10 points), measured as the
// workbench measures it.
SIZE DocumentCell() {
  HDC screen = GetDC(nullptr);
  LOGFONTA lf{};
  lf.lfHeight = -MulDiv(10, GetDeviceCaps(screen, LOGPIXELSY), 72);
  lf.lfWeight = 400;
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpyA(lf.lfFaceName, "Courier New");
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(screen, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(screen, &tm);
  SelectObject(screen, old);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  return SIZE{tm.tmMaxCharWidth, tm.tmHeight + tm.tmExternalLeading};
}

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
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), *width, -*height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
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

// Waits until the window shows every colour wanted; the picture goes into the build tree.
bool Shows(HWND w, std::initializer_list<uint32_t> wanted, const std::string& png) {
  int width = 0, height = 0;
  std::vector<uint32_t> px;
  const bool all = e2e::wait_for([&] {
    px = Capture(w, &width, &height);
    std::set<uint32_t> seen(px.begin(), px.end());
    for (uint32_t c : wanted)
      if (!seen.count(c)) return false;
    return true;
  }, 10000);
  std::vector<uint8_t> rgb;
  for (uint32_t p : px) rgb.insert(rgb.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
  e2e::write_png(e2e::bin_dir() + "\\..\\" + png, width, height, rgb);
  return all;
}

std::string ReadBytes(const std::string& path) { return e2e::read_text_file(path); }

// Without opening the file: a handle held while the workbench renames it to its backup would
// make the save fail.
FILETIME WriteTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA a{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a)) return FILETIME{};
  return a.ftLastWriteTime;
}

// Puts the file's last change far into the past, so that a save shows in its time.
void Age(const std::string& path) {
  HANDLE f = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  SYSTEMTIME s{2001, 1, 1, 1, 12, 0, 0, 0};
  FILETIME t;
  SystemTimeToFileTime(&s, &t);
  SetFileTime(f, nullptr, nullptr, &t);
  CloseHandle(f);
}

bool SameTime(FILETIME a, FILETIME b) {
  return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

// The clipboard's text as another program reads it.
std::string ClipboardText() {
  std::string out;
  if (!OpenClipboard(nullptr)) return out;
  if (HANDLE h = GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(GlobalLock(h))) {
      out = p;
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return out;
}

void EmptyClipboardNow() {
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
}

std::string ClassOf(HWND w) {
  char c[64] = {};
  GetClassNameA(w, c, sizeof c);
  return c;
}

class TextEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = e2e::fresh_folder("velmarin-text");
    ini_ = dir_ + "\\velmarin.ini";
    bin_ = e2e::bin_dir();
  }
  void TearDown() override {
    if (wb_.running()) {
      wb_.dismiss_messages();
      EXPECT_EQ(wb_.close_discarding(), 0);
    }
    e2e::remove_tree(dir_);
  }
  // The workbench with the structogram editor (application 0, C files) and the text editor
  // (application 1, headers and text files).
  void WriteSettings(const std::string& workbenchKeys = "") {
    e2e::write_text_file(ini_, "[workbench]\r\nlanguage=deutsch\r\ndeutsch=" + bin_ +
                                   "\\corvolang.dll\r\nMaxApp=yes\r\nwindow=0 0 1000 700\r\n" +
                                   workbenchKeys +
                                   "[components]\r\nstruct.dll=\r\ntext.dll=\r\n"
                                   "[struct.dll]\r\ndeutsch=figide.dll\r\n"
                                   "[text.dll]\r\ndeutsch=lexide.dll\r\n"
                                   "[extension]\r\nc=struct.dll,0,BAK,ivs\r\nh=text.dll,0,BAK,ivs\r\n"
                                   "txt=text.dll,0,BAK,ivs\r\n");
  }
  std::string File(const std::string& name, const std::string& bytes) {
    std::string p = dir_ + "\\" + name;
    e2e::write_text_file(p, bytes);
    Age(p);
    return p;
  }
  bool Start(const std::string& args, size_t documents, const std::string& workbenchKeys = "") {
    WriteSettings(workbenchKeys);
    return wb_.start(ini_, args) &&
           e2e::wait_for([&] { return wb_.documents().size() == documents; });
  }
  // The workbench's top-level windows, for a failure's description (a message shown?).
  std::string ThreadWindows() {
    std::string out;
    EnumThreadWindows(wb_.thread, [](HWND w, LPARAM p) {
      char cls[64] = {}, title[128] = {};
      GetClassNameA(w, cls, sizeof cls);
      GetWindowTextA(w, title, sizeof title);
      *reinterpret_cast<std::string*>(p) += std::string("[") + cls + " '" + title + "'" +
                                            (IsWindowVisible(w) ? " visible" : "") + "] ";
      return TRUE;
    }, reinterpret_cast<LPARAM>(&out));
    return out;
  }
  // Keys go to the foreground window: the frame comes to the front, the document is active.
  testing::AssertionResult Focus(HWND doc) {
    SendMessageA(wb_.mdi_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(doc), 0);
    GUITHREADINFO gui{sizeof gui};
    if (e2e::wait_for([&] {
          if (GetForegroundWindow() != wb_.frame) SetForegroundWindow(wb_.frame);
          // Keys go to the thread's focus window: it must have moved into the document (the
          // activation reaches the page window through posted messages).
          if (!GetGUIThreadInfo(wb_.thread, &gui)) return false;
          return GetForegroundWindow() == wb_.frame && wb_.active_document() == doc &&
                 gui.hwndFocus && (gui.hwndFocus == doc || IsChild(doc, gui.hwndFocus));
        }, 5000))
      return testing::AssertionSuccess();
    HWND fg = GetForegroundWindow();
    return testing::AssertionFailure()
           << "foreground " << ClassOf(fg) << " \"" << e2e::window_text(fg) << "\", active "
           << (wb_.active_document() == doc ? "yes" : "no") << ", focus "
           << (gui.hwndFocus ? ClassOf(gui.hwndFocus) : std::string("none")) << ", windows "
           << ThreadWindows();
  }
  // Control+S, and the file's bytes once its time says it was written (the new file takes the
  // old one's place: for a moment there may be none).
  std::string Save(const std::string& path) {
    const FILETIME before = WriteTime(path);
    Press({VK_CONTROL, 'S'});
    std::string bytes;
    EXPECT_TRUE(e2e::wait_for([&] {
      const FILETIME now = WriteTime(path);
      if (SameTime(now, before) || SameTime(now, FILETIME{})) return false;
      bytes = ReadBytes(path);
      return SameTime(WriteTime(path), now);
    })) << path;
    return bytes;
  }
  // The clipboard's text once the editor has put something there. The clipboard is opened only
  // after its contents changed, so that the test does not hold it while the editor writes.
  std::string Copied() {
    std::string text;
    e2e::wait_for([&] { return GetClipboardSequenceNumber() != clipboardMark_ && !(text = ClipboardText()).empty(); });
    return text;
  }
  // Empties the clipboard and notes its state, so that Copied waits for the editor's text.
  void EmptyTheClipboard() {
    EmptyClipboardNow();
    clipboardMark_ = GetClipboardSequenceNumber();
  }
  DWORD clipboardMark_ = 0;

  std::string dir_, ini_, bin_;
  e2e::Workbench wb_;
};

// A header opens in the text editor; typing, a column selection cut and pasted back, and each
// step undone and redone, each state saved and compared with the bytes it must have.
TEST_F(TextEditorTest, TypeCutAndPasteAColumnUndoAndSave) {
  const std::string original = "int a;\r\nint b;\r\nint c;\r\n";
  const std::string path = File("demo.h", original);
  ASSERT_TRUE(Start("\"" + path + "\"", 1));
  HWND doc = wb_.documents()[0];
  EXPECT_EQ(ClassOf(doc), "APP#001") << "a header belongs to the text editor";
  ASSERT_TRUE(Focus(doc));

  Type("xy");
  const std::string typed = "xyint a;\r\nint b;\r\nint c;\r\n";
  EXPECT_EQ(Save(path), typed);

  // Column mode; from column 1 two to the right and one down, cut.
  wb_.command(TCMD_COLUMN_MODE);
  Press({VK_HOME});
  Press({VK_SHIFT, VK_RIGHT});
  Press({VK_SHIFT, VK_RIGHT});
  Press({VK_SHIFT, VK_DOWN});
  EmptyTheClipboard();
  Press({VK_CONTROL, 'X'});
  const std::string cut = Copied();
  EXPECT_EQ(cut.substr(0, 2), "xy") << cut;
  EXPECT_NE(cut.find("\r\n"), std::string::npos) << "one line per row of the rectangle: " << cut;
  const std::string afterCut = Save(path);
  // The rectangle's columns left both rows; the third row and every line end stayed.
  EXPECT_NE(afterCut, typed);
  size_t removed = 0;
  for (char c : cut) removed += c != '\r' && c != '\n';
  EXPECT_EQ(afterCut.size(), typed.size() - removed) << afterCut;
  EXPECT_EQ(afterCut.substr(afterCut.size() - 8), "int c;\r\n") << afterCut;

  // Pasted where it was cut, the rectangle comes back whole.
  Press({VK_CONTROL, 'V'});
  EXPECT_EQ(Save(path), typed);

  // Undo the paste, the cut, the typing; redo the typing.
  Press({VK_CONTROL, 'Z'});
  EXPECT_EQ(Save(path), afterCut);
  Press({VK_CONTROL, 'Z'});
  EXPECT_EQ(Save(path), typed);
  Press({VK_CONTROL, 'Z'});
  EXPECT_EQ(Save(path), original);
  Press({VK_CONTROL, 'Y'});
  EXPECT_EQ(Save(path), typed);
}

// The mouse places the cursor on the cell clicked and selects by dragging; the selection is cut
// with the key assignment's Strg+X.
TEST_F(TextEditorTest, TheMousePlacesTheCursorAndSelects) {
  const std::string path = File("maus.txt", "abcdef\r\nghijkl\r\nmnopqr\r\n");
  ASSERT_TRUE(Start("\"" + path + "\"", 1));
  HWND doc = wb_.documents()[0];
  ASSERT_TRUE(Focus(doc));
  HWND page = wb_.page_of(doc);
  const SIZE cell = DocumentCell();
  auto at = [&](int column, int row) {
    POINT p{column * cell.cx + cell.cx / 2, row * cell.cy + cell.cy / 2};
    ClientToScreen(page, &p);
    return p;
  };
  MouseTo(at(3, 1));
  LeftButton(true);
  LeftButton(false);
  Type("x");
  EXPECT_EQ(Save(path), "abcdef\r\nghixjkl\r\nmnopqr\r\n");

  // A drag from the second cell of row 1 to the fifth of row 3 selects the text between, both
  // ends included.
  MouseTo(at(1, 0));
  LeftButton(true);
  MouseTo(at(2, 0));
  MouseTo(at(3, 1));
  MouseTo(at(4, 2));
  LeftButton(false);
  EmptyTheClipboard();
  Press({VK_CONTROL, 'X'});
  EXPECT_EQ(Copied(), "bcdef\r\nghixjkl\r\nmnopq");
  EXPECT_EQ(Save(path), "ar\r\n");
}

// The page shows the text in the workbench's colours (standard colours: text black on white,
// keywords red, comments dark green; a selection white on dark red; the build window yellow on
// blue); the pictures go into the build tree for a person to look at.
TEST_F(TextEditorTest, TheTextIsDrawnInTheColoursOfItsClasses) {
  const std::string path = File("farben.h", "/* Kopf */\r\nint main(void) { return 0; }\r\n");
  ASSERT_TRUE(Start("\"" + path + "\"", 1));
  HWND doc = wb_.documents()[0];
  ASSERT_TRUE(Focus(doc));
  HWND page = wb_.page_of(doc);
  EXPECT_TRUE(Shows(page, {Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(255, 0, 0), Rgb(0, 128, 0)},
                    "text-editor-page.png"));
  Press({VK_SHIFT, VK_END});
  EXPECT_TRUE(Shows(page, {Rgb(128, 0, 0)}, "text-editor-selection.png"));

  wb_.command(CMD_SHOW_BUILD_WINDOW);
  HWND build = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (build = wb_.active_document()) != doc && build; }));
  const std::string line = "prog.c(3): warning: x\r\n";
  COPYDATASTRUCT cd{WB_COPYDATA_BUILD_OUTPUT, DWORD(line.size() + 1), const_cast<char*>(line.c_str())};
  SendMessageA(wb_.frame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cd));
  EXPECT_TRUE(Shows(wb_.page_of(build), {Rgb(0, 0, 255), Rgb(255, 255, 0)}, "text-editor-build.png"));
}

// Strg+G: the go-to-line dialog tells the line count, its up-down control steps the line within
// 1 and the count, a number out of range is refused with the language library's message, and
// OK puts the cursor at the start of the line chosen.
TEST_F(TextEditorTest, GoToLineWithTheUpDownControl) {
  const std::string path = File("zeilen.txt", "eins\r\nzwei\r\ndrei\r\nvier\r\n");
  ASSERT_TRUE(Start("\"" + path + "\"", 1));
  HWND doc = wb_.documents()[0];
  ASSERT_TRUE(Focus(doc));
  Press({VK_CONTROL, 'G'});
  HWND dlg = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.dialog_with(LEX_GOTO_UPDOWN)) != nullptr; }));
  EXPECT_EQ(e2e::control_text(GetDlgItem(dlg, LEX_GOTO_COUNT)), "Die Datei enth\xe4lt 4 Zeilen");
  HWND edit = GetDlgItem(dlg, LEX_GOTO_EDIT), spin = GetDlgItem(dlg, LEX_GOTO_UPDOWN);
  EXPECT_EQ(e2e::control_text(edit), "1");
  RECT r;
  GetClientRect(spin, &r);
  auto click = [&](bool lower, UINT down, UINT up) {
    const LPARAM at = MAKELPARAM(r.right / 2, lower ? r.bottom - 2 : 1);
    SendMessageA(spin, down, 0, at);
    SendMessageA(spin, up, 0, at);
  };
  click(false, WM_LBUTTONDOWN, WM_LBUTTONUP);
  EXPECT_EQ(e2e::control_text(edit), "2");
  click(false, WM_RBUTTONDOWN, WM_RBUTTONUP);  // to the limit
  EXPECT_EQ(e2e::control_text(edit), "4");
  click(false, WM_LBUTTONDOWN, WM_LBUTTONUP);  // not beyond it
  EXPECT_EQ(e2e::control_text(edit), "4");
  // Out of range: the message, and the dialog stays.
  SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("9"));
  PostMessageA(dlg, WM_COMMAND, IDOK, 0);
  HWND message = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (message = wb_.message_window()) != nullptr; }));
  EXPECT_EQ(e2e::window_text(message),
            "Der eingegebene Zahlenwert ( 9 ) ist \nau\xdf" "erhalb des G\xfc" "ltigkeitsbereichs (1 .. 4).");
  wb_.dismiss_messages();
  EXPECT_TRUE(IsWindow(dlg));
  click(true, WM_LBUTTONDOWN, WM_LBUTTONUP);  // 9 stepped down is 8, then limited
  SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("3"));
  PostMessageA(dlg, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(dlg); }));
  Type("x");
  EXPECT_EQ(Save(path), "eins\r\nzwei\r\nxdrei\r\nvier\r\n");
}

// A file that the text editor could not save as it came (zero bytes in it, UTF-8 characters that
// code page 1252 lacks) opens read-only with the language library's message naming it; typing
// changes nothing, and the file stays as it was.
TEST_F(TextEditorTest, FilesThatCannotBeKeptOpenReadOnlyWithAMessage) {
  const struct {
    const char* name;
    std::string bytes;
    int text;
  } files[] = {
      {"binaer.txt", std::string("ab\0cd\r\n", 7), TEXT_STR_BINARY},
      {"fremd.txt", "Gr\xc3\xbc\xc3\x9f" "e \xe2\x86\x92 \xce\xa9\r\n", TEXT_STR_UTF8_FOREIGN},
  };
  HMODULE lexide = LoadLibraryExA((bin_ + "\\lexide.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(lexide, nullptr);
  WriteSettings();
  ASSERT_TRUE(wb_.start(ini_));
  for (const auto& f : files) {
    const std::string path = File(f.name, f.bytes);
    const std::string line = "\"" + path + "\"";
    COPYDATASTRUCT cd{WB_COPYDATA_OPEN, DWORD(line.size() + 1), const_cast<char*>(line.c_str())};
    SendMessageA(wb_.frame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cd));
    HWND message = nullptr;
    ASSERT_TRUE(e2e::wait_for([&] { return (message = wb_.message_window()) != nullptr; })) << f.name;
    char format[1024] = {}, expected[1600];
    LoadStringA(lexide, UINT(f.text), format, sizeof format);
    snprintf(expected, sizeof expected, format, path.c_str());
    EXPECT_EQ(e2e::window_text(message), expected);
    wb_.dismiss_messages();
    HWND doc = nullptr;
    ASSERT_TRUE(e2e::wait_for([&] {
      for (HWND d : wb_.documents())
        if (e2e::window_text(d) == path) doc = d;
      return doc != nullptr;
    })) << f.name;
    ASSERT_TRUE(Focus(doc));
    Type("z");
    e2e::wait_for([&] { return wb_.message_window() != nullptr; }, 3000);
    wb_.dismiss_messages();
    wb_.command(CMD_SAVE);
    wb_.dismiss_messages();
    EXPECT_EQ(ReadBytes(path), f.bytes) << f.name;
  }
  FreeLibrary(lexide);
}

// A save that cannot replace the file (another program holds it) is told once, by the
// workbench; the file keeps its old bytes and the document stays modified, so that a later
// save writes it.
TEST_F(TextEditorTest, AFailedSaveKeepsTheOldFile) {
  const std::string path = File("gesperrt.txt", "alt\r\n");
  // Without backup copies, so that the text editor's own writing meets the locked file.
  ASSERT_TRUE(Start("\"" + path + "\"", 1, "Backup=no\r\n"));
  HWND doc = wb_.documents()[0];
  ASSERT_TRUE(Focus(doc));
  Type("neu");
  // Another program holds the file open and lets nobody write it.
  HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Press({VK_CONTROL, 'S'});
  HWND message = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (message = wb_.message_window()) != nullptr; }));
  EXPECT_EQ(e2e::window_text(message), e2e::format_language_text(TXT_SAVE_NOT_REPLACED, path.c_str()));
  wb_.dismiss_messages();
  EXPECT_EQ(wb_.message_window(), nullptr) << "one message for one failure";
  CloseHandle(held);
  EXPECT_EQ(ReadBytes(path), "alt\r\n");
  EXPECT_EQ(Save(path), "neualt\r\n");
}

// A file changed by another program is read anew when the user agrees (the workbench's check of
// changed files): the document then holds the new bytes, and its cursor stands at the start.
TEST_F(TextEditorTest, AFileChangedOutsideIsReadAnew) {
  const std::string path = File("aussen.txt", "alt\r\n");
  ASSERT_TRUE(Start("\"" + path + "\"", 1));
  HWND doc = wb_.documents()[0];
  e2e::write_text_file(path, "neu\nzweite\n");
  wb_.post_command(CMD_CHECK_FILES);
  HWND q = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (q = wb_.dialog_with(IDC_YES_NO_TEXT)) != nullptr; }));
  PostMessageA(q, WM_COMMAND, IDYES, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(q); }));
  ASSERT_TRUE(Focus(doc));
  Press({VK_DOWN});
  Type("x");
  EXPECT_EQ(Save(path), "neu\nxzweite\n");
}

// Files read and saved unchanged (a character typed and taken back) keep every byte: line
// ends of each kind, no final line end, bytes 0x80 to 0xFF, UTF-8 with and without its mark.
TEST_F(TextEditorTest, UnchangedFilesAreSavedByteForByte) {
  std::string high;
  for (int c = 0x80; c <= 0xFF; ++c) high += char(c);
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"crlf.txt", "eins\r\nzwei\r\n"},
      {"lf.txt", "eins\nzwei\n"},
      {"cr.txt", "eins\rzwei\r"},
      {"mixed.txt", "eins\r\nzwei\ndrei\rvier"},
      {"nofinal.txt", "eins\r\nzwei"},
      {"high.txt", "ab" + high + "\r\n" + high},
      {"utf8.txt", "Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac\r\n"},
      {"utf8bom.txt", "\xef\xbb\xbf" "\xc3\xa4\xc3\xb6\xc3\xbc\n"},
  };
  std::string args;
  std::vector<std::string> paths;
  for (const auto& f : files) {
    paths.push_back(File(f.name, f.bytes));
    args += "\"" + paths.back() + "\" ";
  }
  ASSERT_TRUE(Start(args, std::size(files)));
  for (size_t i = 0; i < std::size(files); ++i) {
    HWND doc = nullptr;
    for (HWND d : wb_.documents())
      if (e2e::window_text(d).find(files[i].name) != std::string::npos) doc = d;
    ASSERT_NE(doc, nullptr) << files[i].name;
    ASSERT_TRUE(Focus(doc)) << files[i].name;
    Type("z");
    Press({VK_BACK});
    EXPECT_EQ(Save(paths[i]), files[i].bytes) << files[i].name;
  }
}

// A C file opens as a structogram from outside, and as text through the open dialog's entry
// of the text editor.
TEST_F(TextEditorTest, ACFileOpensAsTextThroughTheOpenDialog) {
  const std::string path = File("prog.c", "int main(void)\r\n{\r\n  return 0;\r\n}\r\n");
  ASSERT_TRUE(Start("", 0));
  wb_.post_command(CMD_OPEN);
  HWND d = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (d = wb_.file_dialog()) != nullptr; }));
  // The text editor's entries come after the structogram editor's; its "*.*" entry is last.
  HWND types = GetDlgItem(d, cmb1);
  const std::vector<std::string> entries = e2e::combo_texts(types);
  ASSERT_FALSE(entries.empty());
  const int last = int(entries.size()) - 1;
  SendMessageA(types, CB_SETCURSEL, WPARAM(last), 0);
  for (WORD code : {WORD(CBN_SELCHANGE), WORD(CBN_SELENDOK)})
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(cmb1, code), reinterpret_cast<LPARAM>(types));
  e2e::set_file_name(d, path);
  PostMessageA(d, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.documents().size() == 1; })) << entries[size_t(last)];
  HWND doc = wb_.documents()[0];
  EXPECT_EQ(ClassOf(doc), "APP#001") << entries[size_t(last)];
  // As text, a typed character lands in the first line as it stands.
  ASSERT_TRUE(Focus(doc));
  Type("x");
  EXPECT_EQ(Save(path), "xint main(void)\r\n{\r\n  return 0;\r\n}\r\n");
}

// The build window: a text document of the text editor, filled as a tool's output arrives
// (APPEND_TEXT, lines ended inside a call or across calls, CR LF kept as line ends), read back
// through the clipboard, hidden when closed and shown again the same.
TEST_F(TextEditorTest, BuildWindowTakesOutputAndGivesItBack) {
  ASSERT_TRUE(Start("", 0));
  wb_.command(CMD_SHOW_BUILD_WINDOW);
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.documents().size() == 1; }));
  HWND build = wb_.documents()[0];
  EXPECT_EQ(ClassOf(build), "APP#001");
  EXPECT_EQ(e2e::window_text(build), e2e::language_text(TXT_BUILD_TITLE));
  auto output = [&](const std::string& text) {
    COPYDATASTRUCT cd{WB_COPYDATA_BUILD_OUTPUT, DWORD(text.size() + 1), const_cast<char*>(text.c_str())};
    SendMessageA(wb_.frame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cd));
  };
  output("cc -c prog.c\r\nprog.c(3): warning: x\r\n");
  output("link ");
  output("prog.obj\r\n");
  std::string lines;
  for (int i = 0; i < 200; ++i) lines += "Zeile " + std::to_string(i) + "\r\n";
  output(lines);
  const std::string expected = "cc -c prog.c\r\nprog.c(3): warning: x\r\nlink prog.obj\r\n" + lines;
  ASSERT_TRUE(Focus(build));
  EmptyTheClipboard();
  Press({VK_CONTROL, VK_HOME});
  Press({VK_CONTROL, VK_SHIFT, VK_END});
  Press({VK_CONTROL, 'C'});
  EXPECT_EQ(Copied(), expected);

  // The user cannot change it; closing hides it, showing brings the same window back.
  Type("q");
  EXPECT_TRUE(e2e::wait_for([&] { return wb_.message_window() != nullptr; }));
  wb_.dismiss_messages();
  EmptyTheClipboard();
  Press({VK_CONTROL, VK_HOME});
  Press({VK_CONTROL, VK_SHIFT, VK_END});
  Press({VK_CONTROL, 'C'});
  EXPECT_EQ(Copied(), expected);
  wb_.command(CMD_CLOSE);
  EXPECT_TRUE(e2e::wait_for([&] { return !IsWindowVisible(build); }));
  wb_.command(CMD_SHOW_BUILD_WINDOW);
  EXPECT_TRUE(e2e::wait_for([&] { return IsWindowVisible(build); }));
  EXPECT_EQ(wb_.documents().size(), 1u);

  // Cleared, it takes new output from its start.
  wb_.command(CMD_CLEAR_BUILD_WINDOW);
  output("neu\r\n");
  ASSERT_TRUE(Focus(build));
  EmptyTheClipboard();
  Press({VK_CONTROL, VK_HOME});
  Press({VK_CONTROL, VK_SHIFT, VK_END});
  Press({VK_CONTROL, 'C'});
  EXPECT_EQ(Copied(), "neu\r\n");
  output("mehr\r\n");
  EmptyTheClipboard();
  Press({VK_CONTROL, VK_HOME});
  Press({VK_CONTROL, VK_SHIFT, VK_END});
  Press({VK_CONTROL, 'C'});
  EXPECT_EQ(Copied(), "neu\r\nmehr\r\n");
}

}  // namespace
