// Builds end to end under Wine: velmarin.exe runs its build commands through compile.exe, with
// the machine's own gcc and with a probe tool of scripted output (build_probe.cpp); the output
// shows in the build window while the tool runs, msggcc makes messages of its lines, next and
// previous message and a double click in the build window open the source at the line, and a
// cancelled build ends the tool's whole tree and leaves no temporary file.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "iface/appinterface.h"
#include "iface/corvolang_ids.h"
#include "iface/workbench_ids.h"
#include "tests/win32/support/driver.h"

namespace {

INPUT KeyInput(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = WORD(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  const bool extended = vk == VK_HOME || vk == VK_END;
  in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
  return in;
}

void Press(std::initializer_list<WORD> keys) {
  std::vector<INPUT> in;
  for (WORD k : keys) in.push_back(KeyInput(k, false));
  for (auto k = std::rbegin(keys); k != std::rend(keys); ++k) in.push_back(KeyInput(*k, true));
  SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
}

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

// The temporary files a build makes (par*, cmp*, inp*).
std::set<std::string> BuildTempFiles() {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  std::set<std::string> out;
  for (const char* prefix : {"par", "cmp", "inp"}) {
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA((std::string(dir) + prefix + "*.tmp").c_str(), &d);
    if (h == INVALID_HANDLE_VALUE) continue;
    do out.insert(d.cFileName);
    while (FindNextFileA(h, &d));
    FindClose(h);
  }
  return out;
}

bool ProcessEnds(DWORD id, DWORD timeoutMs) {
  HANDLE p = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id);
  if (!p) return true;
  const bool ended = WaitForSingleObject(p, timeoutMs) == WAIT_OBJECT_0;
  if (!ended) TerminateProcess(p, 1);
  CloseHandle(p);
  return ended;
}

class BuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = e2e::fresh_folder("velmarin-build");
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
  // The workbench with the build settings given; applications: the text editor, and the
  // structogram editor unless textOnly. C files and headers open as text.
  bool Start(const std::string& buildKeys, const std::string& args, size_t documents,
             bool textOnly) {
    e2e::write_text_file(
        ini_, "[workbench]\r\nlanguage=deutsch\r\ndeutsch=" + bin_ +
                  "\\corvolang.dll\r\nMaxApp=no\r\nwindow=0 0 1000 700\r\n" + buildKeys +
                  "[components]\r\n" + (textOnly ? "" : "struct.dll=\r\n") +
                  "text.dll=\r\n[struct.dll]\r\ndeutsch=figide.dll\r\n[text.dll]\r\ndeutsch=lexide.dll\r\n"
                  "[extension]\r\nc=text.dll,0,BAK,ivs\r\nh=text.dll,0,BAK,ivs\r\n");
    return wb_.start(ini_, args) && e2e::wait_for([&] { return wb_.documents().size() == documents; });
  }
  std::string File(const std::string& name, const std::string& bytes) {
    const std::string p = dir_ + "\\" + name;
    e2e::write_text_file(p, bytes);
    return p;
  }
  bool Focus(HWND doc) {
    SendMessageA(wb_.mdi_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(doc), 0);
    return e2e::wait_for([&] {
      if (GetForegroundWindow() != wb_.frame) SetForegroundWindow(wb_.frame);
      return GetForegroundWindow() == wb_.frame && wb_.active_document() == doc;
    }, 5000);
  }
  // The build window (the text editor's window titled as text 2063), or null.
  HWND BuildWindow() {
    for (HWND w : wb_.documents())
      if (e2e::window_text(w) == e2e::language_text(TXT_BUILD_TITLE)) return w;
    return nullptr;
  }
  // The whole text of a document window, copied to the clipboard with the keys.
  std::string TextOf(HWND doc) {
    if (!Focus(doc)) return "";
    if (OpenClipboard(nullptr)) {
      EmptyClipboard();
      CloseClipboard();
    }
    const DWORD mark = GetClipboardSequenceNumber();
    Press({VK_CONTROL, VK_HOME});
    Press({VK_CONTROL, VK_SHIFT, VK_END});
    Press({VK_CONTROL, 'C'});
    std::string text;
    e2e::wait_for([&] { return GetClipboardSequenceNumber() != mark && !(text = ClipboardText()).empty(); },
                  3000);
    return text;
  }
  // The last rows of a document window's text (from rows lines above its end), copied with
  // the keys; cheaper than the whole text of a large window.
  std::string TailOf(HWND doc, int rows) {
    if (!Focus(doc)) return "";
    if (OpenClipboard(nullptr)) {
      EmptyClipboard();
      CloseClipboard();
    }
    const DWORD mark = GetClipboardSequenceNumber();
    Press({VK_CONTROL, VK_END});
    for (int i = 0; i < rows; ++i) Press({VK_SHIFT, VK_UP});
    Press({VK_CONTROL, 'C'});
    std::string text;
    e2e::wait_for([&] { return GetClipboardSequenceNumber() != mark && !(text = ClipboardText()).empty(); },
                  5000);
    return text;
  }
  // The build window's line count as its page answers it (EM_GETLINECOUNT), -1 without one.
  int BuildLines() {
    HWND b = BuildWindow();
    DWORD_PTR n = 0;
    if (!b || !SendMessageTimeoutA(wb_.page_of(b), EM_GETLINECOUNT, 0, 0, SMTO_NORMAL, 5000, &n)) return -1;
    return int(n);
  }
  // Waits until the build window shows text; its text then.
  std::string WaitBuildText(const std::string& text, int timeoutMs = 30000) {
    std::string shown;
    e2e::wait_for([&] {
      HWND b = BuildWindow();
      return b && (shown = TextOf(b)).find(text) != std::string::npos;
    }, timeoutMs);
    return shown;
  }
  // Control+S on the active document; the file's bytes once written.
  std::string TypeAndSave(HWND doc, WORD key, const std::string& path) {
    const std::string before = e2e::read_text_file(path);
    if (!Focus(doc)) return "";
    Press({key});
    Press({VK_CONTROL, 'S'});
    std::string now;
    e2e::wait_for([&] { return (now = e2e::read_text_file(path)) != before && !now.empty(); });
    return now;
  }
  std::string Probe(const std::string& script) {
    const std::string s = File("probe.txt", script);
    // Unquoted: a settings value in quotes loses them (the folders here have no blanks).
    return bin_ + "\\build_probe.exe " + s;
  }
  std::string Summary(int messages) {
    std::string s = messages ? e2e::format_language_text(TXT_BUILD_MESSAGES, messages)
                             : e2e::language_text(TXT_BUILD_NO_MESSAGES);
    return s.substr(1, s.size() - 2);
  }

  std::string dir_, ini_, bin_;
  e2e::Workbench wb_;
};

// The machine's gcc, as the initial settings run it: Compile on a C file opened as text runs
// gcc -c in the file's folder; its error becomes a message, and Next puts the cursor on the
// message's line of the file. A file without errors leaves its object file beside it.
TEST_F(BuildTest, CompileWithTheRealGccFindsTheErrorAndGoesToItsLine) {
  const std::string source = File("fehler.c", "int main(void)\r\n{\r\n  return x;\r\n}\r\n");
  ASSERT_TRUE(Start("workdir=%p\r\ncompile=gcc -c %f\r\nfilter= msggcc.dll\r\n",
                    "\"" + source + "\"", 1, false));
  HWND doc = wb_.documents()[0];
  const std::set<std::string> tempBefore = BuildTempFiles();
  wb_.command(CMD_COMPILE);
  const std::string shown = WaitBuildText("Meldungen");
  // gcc is one of the packages scripts/deps.sh installs: not finding it is a fault of the search.
  ASSERT_EQ(shown.find("Compiler nicht finden"), std::string::npos) << shown;
  EXPECT_NE(shown.find("fehler.c:3:10: error:"), std::string::npos) << shown;
  EXPECT_NE(shown.find(e2e::format_language_text(TXT_BUILD_STATUS, 1)), std::string::npos) << shown;
  EXPECT_FALSE(e2e::file_exists(dir_ + "\\fehler.o"));
  EXPECT_TRUE(e2e::wait_for([&] { return BuildTempFiles() == tempBefore; }));

  // gcc's error and its note are both at line 3, column 10: the first Next goes to the second,
  // and the cursor stands on the x. The command returns once the editor has placed its cursor.
  LARGE_INTEGER frequency, from, to;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&from);
  wb_.command(CMD_NEXT_MESSAGE);
  QueryPerformanceCounter(&to);
  std::printf("from Next message to the cursor on the line: %.1f ms\n",
              double(to.QuadPart - from.QuadPart) * 1000.0 / double(frequency.QuadPart));
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() == doc; }));
  EXPECT_EQ(TypeAndSave(doc, 'Q', source), "int main(void)\r\n{\r\n  return qx;\r\n}\r\n");

  const std::string good = File("gut.c", "int main(void)\r\n{\r\n  return 0;\r\n}\r\n");
  wb_.command(CMD_CLOSE);
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() != doc; }));
  COPYDATASTRUCT cd{0x564C4F50, DWORD(good.size() + 1), const_cast<char*>(good.c_str())};
  SendMessageA(wb_.frame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cd));
  ASSERT_TRUE(e2e::wait_for([&] { return e2e::window_text(wb_.active_document()).find("gut.c") != std::string::npos; }));
  wb_.command(CMD_COMPILE);
  EXPECT_TRUE(e2e::wait_for([&] { return e2e::file_exists(dir_ + "\\gut.o"); }, 30000));
  EXPECT_NE(WaitBuildText(Summary(0)).find(Summary(0)), std::string::npos);
}

// In a structogram: Next message opens the element that holds the reported line and puts the
// cursor into it, so a character typed then stands in that statement of the saved file.
TEST_F(BuildTest, NextMessageLeadsIntoTheStructogramElementOfItsLine) {
  const std::string source =
      File("zweig.c", "int f(int a)\r\n{\r\n  if (a)\r\n    a = 2;\r\n  return x;\r\n}\r\n");
  e2e::write_text_file(
      ini_, "[workbench]\r\nlanguage=deutsch\r\ndeutsch=" + bin_ +
                "\\corvolang.dll\r\nMaxApp=no\r\nwindow=0 0 1000 700\r\nworkdir=%p\r\ncompile=gcc -c %f\r\n"
                "filter= msggcc.dll\r\n[components]\r\nstruct.dll=\r\ntext.dll=\r\n[struct.dll]\r\n"
                "deutsch=figide.dll\r\n[text.dll]\r\ndeutsch=lexide.dll\r\n[extension]\r\nc=struct.dll,0,BAK,ivs\r\n");
  ASSERT_TRUE(wb_.start(ini_, "\"" + source + "\""));
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.documents().size() == 1; }));
  HWND doc = wb_.documents()[0];
  wb_.command(CMD_COMPILE);
  const std::string shown = WaitBuildText("Meldungen");
  // gcc is one of the packages scripts/deps.sh installs: not finding it is a fault of the search.
  ASSERT_EQ(shown.find("Compiler nicht finden"), std::string::npos) << shown;
  ASSERT_NE(shown.find("zweig.c:5:10: error:"), std::string::npos) << shown;
  LARGE_INTEGER frequency, from, to;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&from);
  wb_.command(CMD_NEXT_MESSAGE);
  QueryPerformanceCounter(&to);
  std::printf("from Next message to the element of the line: %.1f ms\n",
              double(to.QuadPart - from.QuadPart) * 1000.0 / double(frequency.QuadPart));
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() == doc; }));
  const std::string saved = TypeAndSave(doc, 'Q', source);
  const size_t at = saved.find("return");
  ASSERT_NE(at, std::string::npos) << saved;
  const size_t lineStart = saved.rfind('\n', at) == std::string::npos ? 0 : saved.rfind('\n', at) + 1;
  const std::string line = saved.substr(lineStart, saved.find('\n', at) - lineStart);
  EXPECT_NE(line.find('q'), std::string::npos) << saved;
  EXPECT_EQ(saved.find('q'), saved.rfind('q')) << saved;  // typed once, and only there
}

// Scripted output: what the tool prints shows while it runs, the lines of the gcc family become
// messages, Next and Previous wrap, a double click in the build window chooses the message of
// its line, and the tool's status is reported. Without the structogram editor, which the
// filter names, a message's file opens in the application of its file type.
TEST_F(BuildTest, OutputShowsWhileTheToolRunsAndMessagesLeadToTheirLines) {
  const std::string a = File("a.h", "eins\r\nzwei\r\ndrei\r\n");
  const std::string b = File("b.h", "eins\r\nzwei\r\ndrei\r\nvier\r\n");
  const std::string go = dir_ + "\\go";
  const std::string stamp = dir_ + "\\start.txt";
  ASSERT_TRUE(Start("workdir=" + dir_ + "\r\ncompile=" +
                        Probe("stamp " + stamp + "\nsay a.h:2:1: error: erste\nsay nur Text\nwait " + go +
                              "\nsay b.h:4:1: warning: zweite\nexit 3\n") +
                        "\r\nfilter= msggcc.dll\r\n",
                    "", 0, true));
  FILETIME before;
  GetSystemTimeAsFileTime(&before);
  wb_.command(CMD_COMPILE);
  std::string shown = WaitBuildText("nur Text");
  const uint64_t started = std::stoull("0" + e2e::read_text_file(stamp));
  std::printf("from the command to the tool's start: %.1f ms\n",
              double(started - ((uint64_t(before.dwHighDateTime) << 32 | before.dwLowDateTime))) / 1e4);
  EXPECT_NE(shown.find("a.h:2:1: error: erste\r\nnur Text\r\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Meldungen"), std::string::npos) << "the tool still runs: " << shown;
  // The header's 14 lines stand before the tool's first line.
  int headerLines = 0;
  for (size_t i = 0; i < shown.find("a.h:2:1"); ++i) headerLines += shown[i] == '\n';
  EXPECT_EQ(headerLines, 14);

  e2e::write_text_file(go, "");
  shown = WaitBuildText(Summary(2));
  EXPECT_NE(shown.find("b.h:4:1: warning: zweite\r\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find(e2e::format_language_text(TXT_BUILD_STATUS, 3)), std::string::npos) << shown;

  auto active_file = [&] { return e2e::window_text(wb_.active_document()); };
  // The first message is selected when it arrives: Next goes to the second.
  wb_.command(CMD_NEXT_MESSAGE);
  ASSERT_TRUE(e2e::wait_for([&] { return active_file().find("b.h") != std::string::npos; })) << active_file();
  EXPECT_EQ(TypeAndSave(wb_.active_document(), 'Y', b), "eins\r\nzwei\r\ndrei\r\nyvier\r\n");
  wb_.command(CMD_NEXT_MESSAGE);  // wraps to the first
  ASSERT_TRUE(e2e::wait_for([&] { return active_file().find("a.h") != std::string::npos; })) << active_file();
  HWND docA = wb_.active_document();
  EXPECT_EQ(TypeAndSave(docA, 'X', a), "eins\r\nxzwei\r\ndrei\r\n");
  wb_.command(CMD_PREV_MESSAGE);  // from the first to the last
  ASSERT_TRUE(e2e::wait_for([&] { return active_file().find("b.h") != std::string::npos; }));

  // A double click on the build window's row 15 (the tool's first line), as the text editor
  // reports it to its page; row 16 holds no message.
  HWND build = BuildWindow();
  ASSERT_NE(build, nullptr);
  PostMessageA(wb_.page_of(build), wb::PR_SEARCH_RESULT, 4, 16);
  PostMessageA(wb_.page_of(build), wb::PR_SEARCH_RESULT, 4, 15);
  EXPECT_TRUE(e2e::wait_for([&] { return wb_.active_document() == docA; }));
}

double Milliseconds(int64_t from, int64_t to) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return double(to - from) * 1000.0 / double(f.QuadPart);
}

// Output reaches the build window on the next tick: ten lines written at intervals that fall on
// every phase of the tick, each seen arriving through the window's line count (polled every
// 5 ms); the time from each write to its line in the window is printed.
TEST_F(BuildTest, EachLineOfOutputReachesTheBuildWindowOnTheNextTick) {
  const std::string stamps = dir_ + "\\zeiten.txt";
  constexpr int kLines = 10;
  ASSERT_TRUE(Start("workdir=" + dir_ + "\r\ncompile=" + Probe("paced 10 370 " + stamps + "\n") + "\r\n",
                    "", 0, true));
  wb_.command(CMD_COMPILE);
  // The header's 14 lines, and the empty line after them.
  const int header = BuildLines();
  ASSERT_EQ(header, 15);
  std::vector<int64_t> seen;
  e2e::wait_for([&] {
    const int n = BuildLines();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    while (int(seen.size()) < kLines && n - header > int(seen.size())) seen.push_back(now.QuadPart);
    if (int(seen.size()) < kLines) Sleep(5);
    return int(seen.size()) == kLines;
  }, 30000);
  ASSERT_EQ(int(seen.size()), kLines);
  ASSERT_TRUE(e2e::wait_for([&] { return e2e::file_exists(stamps); }));
  std::vector<double> delays;
  const std::vector<std::string> written = e2e::read_lines(stamps);
  ASSERT_EQ(int(written.size()), kLines);
  for (int i = 0; i < kLines; ++i) delays.push_back(Milliseconds(std::stoll(written[size_t(i)]), seen[size_t(i)]));
  std::sort(delays.begin(), delays.end());
  std::printf("from a line written to the line in the build window (10 lines): min %.1f ms, median %.1f ms, "
              "max %.1f ms\n", delays.front(), (delays[4] + delays[5]) / 2, delays.back());
  EXPECT_NE(WaitBuildText(Summary(0)).find("zeile 0\r\nzeile 1\r\n"), std::string::npos);
}

// A tool that prints 100 MB: the frame answers all the while, the build window shows the first
// 32 MB and says so, every message is still found, the build ends, and neither a temporary file
// nor a process is left.
TEST_F(BuildTest, AToolThatPrintsAHundredMegabytes) {
  const std::string ids = dir_ + "\\ids.txt";
  ASSERT_TRUE(Start("workdir=" + dir_ + "\r\ncompile=" + Probe("ids " + ids + "\nlines 1100000\n") +
                        "\r\nfilter= msggcc.dll\r\n", "", 0, true));
  const std::set<std::string> tempBefore = BuildTempFiles();
  const DWORD start = GetTickCount();
  wb_.command(CMD_COMPILE);
  double worst = 0;
  bool answered = true;
  const bool ended = e2e::wait_for([&] {
    LARGE_INTEGER from, to;
    QueryPerformanceCounter(&from);
    DWORD_PTR r = 0;
    if (!SendMessageTimeoutA(wb_.frame, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &r)) answered = false;
    QueryPerformanceCounter(&to);
    worst = std::max(worst, Milliseconds(from.QuadPart, to.QuadPart));
    Sleep(10);
    return BuildTempFiles() == tempBefore;
  }, 180000);
  ASSERT_TRUE(ended);
  std::printf("100 MB of output: the build ended after %lu ms; the frame answered within %.1f ms at worst\n",
              GetTickCount() - start, worst);
  EXPECT_TRUE(answered) << "the frame did not answer within 10 s";
  const std::string cap = e2e::format_language_text(TXT_BUILD_TRUNCATED, 32u);
  std::string tail;
  e2e::wait_for([&] { return (tail = TailOf(BuildWindow(), 6)).find(cap) != std::string::npos; }, 30000);
  EXPECT_NE(tail.find(cap), std::string::npos) << tail;
  EXPECT_NE(tail.find(Summary(110000)), std::string::npos) << tail;
  const std::string text = e2e::read_text_file(ids);
  ASSERT_FALSE(text.empty());
  EXPECT_TRUE(ProcessEnds(std::stoul(text), 20000));                             // the tool
  EXPECT_TRUE(ProcessEnds(std::stoul(text.substr(text.find(' ') + 1)), 20000));  // compile.exe
}

// Every byte value in the output: shown (a zero byte as '.'), and the window goes on working:
// the line after them is a message that leads to its file.
TEST_F(BuildTest, BinaryOutputIsShownAndTheWindowGoesOn) {
  const std::string h = File("a.h", "eins\r\nzwei\r\n");
  ASSERT_TRUE(Start("workdir=" + dir_ + "\r\ncompile=" +
                        Probe("bytes\nsay a.h:2:1: error: nach den Bytes\n") + "\r\nfilter= msggcc.dll\r\n",
                    "", 0, true));
  wb_.command(CMD_COMPILE);
  const std::string shown = WaitBuildText(Summary(1));
  std::string high;
  for (int b = 0x0E; b < 256; ++b) high += char(b);
  EXPECT_NE(shown.find(".\x01\x02\x03\x04\x05\x06\x07\x08\x09\r\n"), std::string::npos);
  EXPECT_NE(shown.find(high + "\r\na.h:2:1: error: nach den Bytes\r\n"), std::string::npos);
  wb_.command(CMD_NEXT_MESSAGE);
  ASSERT_TRUE(e2e::wait_for([&] { return e2e::window_text(wb_.active_document()).find("a.h") != std::string::npos; }));
  EXPECT_EQ(TypeAndSave(wb_.active_document(), 'Z', h), "eins\r\nzzwei\r\n");
}

// The machine's gcc in a UTF-8 locale, on a file whose name has an umlaut: its messages show in
// the build window's character set (its quotes too), and Next opens that file at the line.
TEST_F(BuildTest, GccInAUtf8LocaleFindsAFileWithAnUmlaut) {
  const std::string name = "pr\xfc" "fung.c";
  const std::string source = File(name, "int main(void)\r\n{\r\n  return x;\r\n}\r\n");
  SetEnvironmentVariableA("LC_ALL", "C.UTF-8");
  const bool started = Start("workdir=%p\r\ncompile=gcc -c %f\r\nfilter= msggcc.dll\r\n",
                             "\"" + source + "\"", 1, false);
  SetEnvironmentVariableA("LC_ALL", nullptr);
  ASSERT_TRUE(started);
  HWND doc = wb_.documents()[0];
  wb_.command(CMD_COMPILE);
  const std::string shown = WaitBuildText("Meldungen");
  ASSERT_EQ(shown.find("Compiler nicht finden"), std::string::npos) << shown;
  EXPECT_NE(shown.find(name + ":3:10: error: \x91x\x92 undeclared"), std::string::npos) << shown;
  wb_.command(CMD_NEXT_MESSAGE);
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() == doc; }));
  EXPECT_EQ(TypeAndSave(doc, 'Q', source), "int main(void)\r\n{\r\n  return qx;\r\n}\r\n");
}

// The user closes the build window while a tool runs: what the tool prints then goes into it
// without bringing it back; the next build shows it again.
TEST_F(BuildTest, AClosedBuildWindowStaysClosedWhileOutputArrives) {
  const std::string go = dir_ + "\\go";
  ASSERT_TRUE(Start("workdir=" + dir_ + "\r\ncompile=" +
                        Probe("say vorher\nwait " + go + "\nsay nachher\n") + "\r\n", "", 0, true));
  const std::set<std::string> tempBefore = BuildTempFiles();
  wb_.command(CMD_COMPILE);
  ASSERT_NE(WaitBuildText("vorher").find("vorher"), std::string::npos);
  HWND build = BuildWindow();
  ASSERT_TRUE(Focus(build));
  wb_.command(CMD_CLOSE);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindowVisible(build); }));
  e2e::write_text_file(go, "");
  ASSERT_TRUE(e2e::wait_for([&] { return BuildTempFiles() == tempBefore; }, 30000));
  EXPECT_FALSE(IsWindowVisible(build));
  wb_.command(CMD_SHOW_BUILD_WINDOW);
  ASSERT_TRUE(e2e::wait_for([&] { return IsWindowVisible(build); }));
  EXPECT_NE(TextOf(build).find("vorher\r\nnachher\r\n"), std::string::npos);
  wb_.command(CMD_CLOSE);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindowVisible(build); }));
  DeleteFileA(go.c_str());
  wb_.command(CMD_COMPILE);
  EXPECT_TRUE(e2e::wait_for([&] { return IsWindowVisible(build); }));
  e2e::write_text_file(go, "");
  EXPECT_NE(WaitBuildText(Summary(0)).find("nachher"), std::string::npos);
}

// 100,000 lines (about 10 MB) of output: all shown, all 10,000 messages found, the end noticed.
TEST_F(BuildTest, AHundredThousandLinesAreShownAndFiltered) {
  File("a.h", "eins\r\n");
  ASSERT_TRUE(Start("workdir=" + dir_ + "\r\ncompile=" + Probe("lines 100000\n") +
                        "\r\nfilter= msggcc.dll\r\n", "", 0, true));
  const std::set<std::string> tempBefore = BuildTempFiles();
  const DWORD start = GetTickCount();
  wb_.command(CMD_COMPILE);
  ASSERT_TRUE(e2e::wait_for([&] { return BuildTempFiles() == tempBefore && BuildWindow(); }, 60000));
  std::printf("100,000 lines from the command to the end of the build: %lu ms\n", GetTickCount() - start);
  const std::string shown = TextOf(BuildWindow());
  EXPECT_NE(shown.find("module 99999 wird kompiliert"), std::string::npos);
  EXPECT_NE(shown.find(Summary(10000)), std::string::npos) << shown.substr(shown.size() - 300);
}

// A line of 1 MB and output that ends without a line end: both shown, the message after the
// long line found and reached, the last line shown (and ended) but not taken for a message.
TEST_F(BuildTest, ALongLineAndAnUnendedLastLine) {
  const std::string h = File("a.h", "eins\r\nzwei\r\n");
  ASSERT_TRUE(Start("workdir=" + dir_ + "\r\ncompile=" +
                        Probe("long 1048576\nsay a.h:2:1: error: nach der langen Zeile\n"
                              "raw a.h:1:1: error: ohne Zeilenende\n") +
                        "\r\nfilter= msggcc.dll\r\n", "", 0, true));
  wb_.command(CMD_COMPILE);
  const std::string shown = WaitBuildText(Summary(1));
  EXPECT_NE(shown.find(std::string(1048576, 'L') + "\r\na.h:2:1: error: nach der langen Zeile\r\n"
                       "a.h:1:1: error: ohne Zeilenende\r\n"), std::string::npos);
  // The unended line is ended before the summary, which then stands apart as after any output.
  EXPECT_NE(shown.find("ohne Zeilenende\r\n\r\n" + Summary(1)), std::string::npos);
  wb_.command(CMD_NEXT_MESSAGE);  // the only message again
  ASSERT_TRUE(e2e::wait_for([&] { return e2e::window_text(wb_.active_document()).find("a.h") != std::string::npos; }));
  EXPECT_EQ(TypeAndSave(wb_.active_document(), 'Z', h), "eins\r\nzzwei\r\n");
}

// Cancel ends the tool and the process it started; the build window says so, the build
// commands work again and no temporary file is left.
TEST_F(BuildTest, CancelEndsTheToolsTreeAndLeavesNothingBehind) {
  const std::string ids = dir_ + "\\ids.txt";
  const std::string hang = Probe("say l\xe4uft\ntree " + ids + "\nhang\n");
  ASSERT_TRUE(Start("workdir=" + dir_ + "\r\nmake=" + hang + "\r\n", "", 0, true));
  const std::set<std::string> tempBefore = BuildTempFiles();
  wb_.command(CMD_MAKE);
  ASSERT_TRUE(e2e::wait_for([&] { return e2e::file_exists(ids); }, 30000));
  const std::string text = e2e::read_text_file(ids);
  const DWORD tool = std::stoul(text), child = std::stoul(text.substr(text.find(' ') + 1));
  EXPECT_NE(WaitBuildText("l\xe4uft").find("l\xe4uft"), std::string::npos);
  const DWORD cancelled = GetTickCount();
  wb_.command(CMD_CANCEL_BUILD);
  EXPECT_TRUE(ProcessEnds(tool, 20000));
  EXPECT_TRUE(ProcessEnds(child, 20000));
  std::printf("from Cancel to the end of the tool's tree: %lu ms\n", GetTickCount() - cancelled);
  const std::string shown = WaitBuildText(e2e::language_text(TXT_BUILD_CANCELLED));
  EXPECT_NE(shown.find(e2e::language_text(TXT_BUILD_CANCELLED)), std::string::npos) << shown;
  EXPECT_TRUE(e2e::wait_for([&] { return BuildTempFiles() == tempBefore; }));

  // Once it has ended, the next build runs.
  DeleteFileA(ids.c_str());
  wb_.command(CMD_CANCEL_BUILD);  // nothing runs: nothing happens
  wb_.command(CMD_MAKE);
  ASSERT_TRUE(e2e::wait_for([&] { return e2e::file_exists(ids); }, 30000));
  const std::string again = e2e::read_text_file(ids);
  wb_.command(CMD_CANCEL_BUILD);
  EXPECT_TRUE(ProcessEnds(std::stoul(again), 20000));
  EXPECT_TRUE(ProcessEnds(std::stoul(again.substr(again.find(' ') + 1)), 20000));
}

// Compilieren, Make and Erstellen each run their own command; one that is empty says so with its
// own message and starts nothing.
TEST_F(BuildTest, EachBuildCommandRunsItsOwnSettingAndAnEmptyOneSaysSo) {
  struct Case {
    int command;
    const char* key;
    UINT whenEmpty;
  } cases[] = {{CMD_COMPILE, "compile", TXT_NO_COMPILE_COMMAND},
               {CMD_MAKE, "make", TXT_NO_MAKE_COMMAND},
               {CMD_BUILD, "build", TXT_NO_BUILD_COMMAND}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string script = File(std::string(c.key) + ".txt", std::string("say ") + c.key + " lief\n");
    ASSERT_TRUE(Start("workdir=" + dir_ + "\r\n" + c.key + "=" + bin_ + "\\build_probe.exe " + script + "\r\n",
                      "", 0, true));
    for (const Case& other : cases) {
      if (other.command == c.command) continue;
      wb_.post_command(other.command);
      HWND m = nullptr;
      ASSERT_TRUE(e2e::wait_for([&] { return (m = wb_.message_window()) != nullptr && IsWindowVisible(m); }));
      EXPECT_EQ(e2e::window_text(m), e2e::language_text(other.whenEmpty));
      wb_.dismiss_messages();
      ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(m) || !IsWindowVisible(m); }));
    }
    EXPECT_EQ(BuildWindow(), nullptr);  // nothing started
    wb_.command(c.command);
    const std::string shown = WaitBuildText(Summary(0));
    EXPECT_NE(shown.find(std::string(c.key) + " lief\r\n"), std::string::npos) << shown;
    EXPECT_EQ(wb_.close_discarding(), 0);
  }
}

// A tool that does not exist and a working directory that does not exist: the build window
// says so, and the build ends.
TEST_F(BuildTest, AMissingToolOrFolderIsSaidInTheBuildWindow) {
  ASSERT_TRUE(Start("workdir=" + dir_ + "\\nichtda\r\ncompile=nichtda-werkzeug-vl -c\r\n"
                    "make=" + Probe("say hier\n") + "\r\n", "", 0, true));
  wb_.command(CMD_COMPILE);
  std::string shown = WaitBuildText(Summary(0));
  EXPECT_NE(shown.find("Verzeichnis nicht wechseln"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Compiler nicht finden"), std::string::npos) << shown;
  wb_.command(CMD_MAKE);
  e2e::wait_for([&] { return WaitBuildText(Summary(0)).find("hier") != std::string::npos; });
  EXPECT_NE(WaitBuildText("hier").find("hier"), std::string::npos);
}

}  // namespace
