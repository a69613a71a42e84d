// How long the workbench takes from handing a C file to the structogram editor (or to the text
// editor) to the first picture of it, and how much the process grows meanwhile: a measurement
// run by hand under Wine (scripts/wine-bench.sh), not a test. Each round starts a fresh
// workbench with struct.dll (or text.dll), hands it the file the way a second start does
// (WM_COPYDATA to the frame), and watches the screen until the page window shows the drawn
// structogram or text.
//
//   open_measure.exe <file> [rounds] [struct|text]
//
// With --build it measures the build window instead: a fresh workbench with text.dll shows its
// build window, then receives the given number of compiler output lines (WM_COPYDATA, in
// messages of `chunk` lines, as a tool's output arrives); the time runs until the last message
// is answered, when the text is in the window, laid out and drawn with the end in view.
//
//   open_measure.exe --build [lines] [chunk] [rounds]
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "iface/workbench_ids.h"
#include "tests/win32/support/driver.h"

namespace {

struct Memory {
  double privateMb = 0, workingMb = 0, peakWorkingMb = 0, peakPrivateMb = 0, committedMb = 0;
};

Memory MemoryOf(HANDLE process) {
  PROCESS_MEMORY_COUNTERS_EX c{};
  c.cb = sizeof c;
  Memory m;
  if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&c), sizeof c)) {
    m.privateMb = double(c.PrivateUsage) / 1e6;
    m.workingMb = double(c.WorkingSetSize) / 1e6;
    m.peakWorkingMb = double(c.PeakWorkingSetSize) / 1e6;
    m.peakPrivateMb = double(c.PeakPagefileUsage) / 1e6;
    m.committedMb = double(c.PagefileUsage) / 1e6;
  }
  return m;
}

// True when the window's area on the screen holds drawn text: black pixels on white. Before
// its first paint the page window shows only its background.
bool Painted(HWND w) {
  RECT r;
  if (!w || !IsWindowVisible(w) || !GetClientRect(w, &r) || r.right <= 0 || r.bottom <= 0)
    return false;
  MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&r), 2);
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  int black = 0, white = 0;
  if (dib) {
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    SelectObject(mem, old);
    const uint32_t* p = static_cast<const uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i) {
      const uint32_t c = p[i] & 0xFFFFFF;
      black += c == 0;
      white += c == 0xFFFFFF;
    }
    DeleteObject(dib);
  }
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return black > 200 && white > 200;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return double(to.QuadPart - from.QuadPart) / double(f.QuadPart);
}

struct Round {
  double seconds = 0;
  Memory before, after;
};

// The application that opens the file: the structogram editor or the text editor.
std::string g_application = "struct";

bool MeasureOnce(const std::string& file, Round* out) {
  const std::string dir = e2e::fresh_folder("velmarin-measure");
  const std::string ini = dir + "\\velmarin.ini";
  e2e::write_text_file(ini, "[workbench]\r\nlanguage=deutsch\r\ndeutsch=" + e2e::bin_dir() +
                                "\\corvolang.dll\r\nMaxApp=yes\r\nwindow=0 0 1000 700\r\n" +
                                (g_application == "text"
                                     ? "[components]\r\ntext.dll=\r\n[text.dll]\r\ndeutsch=lexide.dll\r\n"
                                     : "[components]\r\nstruct.dll=\r\n[struct.dll]\r\ndeutsch=figide.dll\r\n"));
  bool ok = false;
  {
    e2e::Workbench wb;
    if (wb.start(ini)) {
      out->before = MemoryOf(wb.process);
      const std::string line = "\"" + file + "\"";
      COPYDATASTRUCT cd{WB_COPYDATA_OPEN, DWORD(line.size() + 1), const_cast<char*>(line.c_str())};
      LARGE_INTEGER t0, t1;
      QueryPerformanceCounter(&t0);
      DWORD_PTR r = 0;
      SendMessageTimeoutA(wb.frame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cd), SMTO_NORMAL,
                          20000, &r);
      // Polled every 10 ms (wait_for): a figure may lie up to that much behind the picture.
      ok = e2e::wait_for([&] {
        HWND doc = wb.active_document();
        return doc && Painted(wb.page_of(doc));
      }, 60000);
      QueryPerformanceCounter(&t1);
      out->seconds = Seconds(t0, t1);
      out->after = MemoryOf(wb.process);
      if (!ok) std::fprintf(stderr, "no picture within 60 s\n");
      wb.dismiss_messages();
      wb.close_discarding();
    } else {
      std::fprintf(stderr, "the workbench did not start\n");
    }
  }
  e2e::remove_tree(dir);
  return ok;
}

bool MeasureBuildOnce(int lines, int chunk, double* seconds) {
  const std::string dir = e2e::fresh_folder("velmarin-measure");
  const std::string ini = dir + "\\velmarin.ini";
  e2e::write_text_file(ini, "[workbench]\r\nlanguage=deutsch\r\ndeutsch=" + e2e::bin_dir() +
                                "\\corvolang.dll\r\nMaxApp=yes\r\nwindow=0 0 1000 700\r\n"
                                "[components]\r\ntext.dll=\r\n[text.dll]\r\ndeutsch=lexide.dll\r\n");
  std::vector<std::string> messages;
  std::string text;
  for (int i = 0; i < lines; ++i) {
    text += "prog" + std::to_string(i % 97) + ".c(" + std::to_string(i + 1) +
            ") : warning C4101: 'x' : unreferenced local variable\r\n";
    if ((i + 1) % chunk == 0 || i + 1 == lines) {
      messages.push_back(text);
      text.clear();
    }
  }
  bool ok = false;
  {
    e2e::Workbench wb;
    if (wb.start(ini)) {
      wb.command(CMD_SHOW_BUILD_WINDOW);
      LARGE_INTEGER t0, t1;
      QueryPerformanceCounter(&t0);
      ok = true;
      for (const std::string& m : messages) {
        COPYDATASTRUCT cd{WB_COPYDATA_BUILD_OUTPUT, DWORD(m.size() + 1), const_cast<char*>(m.c_str())};
        DWORD_PTR r = 0;
        if (!SendMessageTimeoutA(wb.frame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cd), SMTO_NORMAL,
                                 60000, &r) || r != 1)
          ok = false;
      }
      QueryPerformanceCounter(&t1);
      *seconds = Seconds(t0, t1);
      if (!ok) {
        HWND m = wb.message_window();
        std::fprintf(stderr, "the build window did not take the output%s%s\n", m ? ": " : "",
                     m ? e2e::window_text(m).c_str() : "");
      }
      wb.dismiss_messages();
      wb.close_discarding();
    } else {
      std::fprintf(stderr, "the workbench did not start\n");
    }
  }
  e2e::remove_tree(dir);
  return ok;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "--build") {
    const int lines = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100000;
    const int chunk = argc > 3 ? std::max(1, std::atoi(argv[3])) : 100;
    const int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
      double t = 0;
      if (!MeasureBuildOnce(lines, chunk, &t)) return 1;
      std::printf("round %d: %d lines in messages of %d: %.3f s\n", i + 1, lines, chunk, t);
      std::fflush(stdout);
      times.push_back(t);
    }
    std::printf("median of %d: %.3f s\n", rounds, Median(times));
    return 0;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: open_measure <file> [rounds] [struct|text]\n");
    return 2;
  }
  const std::string file = argv[1];
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  if (argc > 3) g_application = argv[3];
  WIN32_FILE_ATTRIBUTE_DATA fa{};
  if (!GetFileAttributesExA(file.c_str(), GetFileExInfoStandard, &fa)) {
    std::fprintf(stderr, "cannot read %s\n", file.c_str());
    return 2;
  }
  const double fileMb = double(uint64_t(fa.nFileSizeHigh) << 32 | fa.nFileSizeLow) / 1e6;
  std::printf("file %s: %.2f MB\n", file.c_str(), fileMb);
  std::vector<double> times, grownPrivate, grownWorking, peakPrivate;
  for (int i = 0; i < rounds; ++i) {
    Round r;
    if (!MeasureOnce(file, &r)) return 1;
    // Wine leaves the private bytes at 0; its committed figure stands for them there.
    const double gp = r.after.privateMb > 0 ? r.after.privateMb - r.before.privateMb
                                            : r.after.committedMb - r.before.committedMb;
    const double gw = r.after.workingMb - r.before.workingMb;
    const double pp = r.after.peakPrivateMb -
                      (r.after.privateMb > 0 ? r.before.privateMb : r.before.committedMb);
    std::printf("round %d: %.3f s to the first picture; private/committed %.1f -> %.1f MB (+%.2f x file), "
                "working set %.1f -> %.1f MB (+%.2f x file), peak private +%.2f x file\n",
                i + 1, r.seconds, r.before.privateMb > 0 ? r.before.privateMb : r.before.committedMb,
                r.after.privateMb > 0 ? r.after.privateMb : r.after.committedMb, gp / fileMb,
                r.before.workingMb, r.after.workingMb, gw / fileMb, pp / fileMb);
    std::fflush(stdout);
    times.push_back(r.seconds);
    grownPrivate.push_back(gp / fileMb);
    grownWorking.push_back(gw / fileMb);
    peakPrivate.push_back(pp / fileMb);
  }
  std::printf("median of %d: %.3f s; private bytes grow %.2f x file (peak %.2f x), working set %.2f x file\n",
              rounds, Median(times), Median(grownPrivate), Median(peakPrivate), Median(grownWorking));
  return 0;
}
