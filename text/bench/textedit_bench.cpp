// Benchmarks of the text editor's core on a large C file: opening it to its first picture
// (reading, decoding, the first block's layout and colouring, the grid), one typed character in
// its middle (with re-layout, recolouring and the grid), cursor and page movements, selecting
// and copying the whole text, and filling the build window with compiler output.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "langc/bench/sample.h"
#include "langc/langc.h"
#include "memobj/memobj.h"
#include "text/editor/textedit.h"

namespace {

constexpr size_t kMB = 1 << 20;

std::string SampleFile(size_t bytes) {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("vltextedit_bench_" + std::to_string(bytes) + ".c")).string();
  if (!std::filesystem::exists(path) || std::filesystem::file_size(path) != bytes) {
    std::string s = SampleSource(bytes);
    std::ofstream(path, std::ios::binary).write(s.data(), static_cast<std::streamsize>(s.size()));
  }
  return path;
}

size_t g_clipboard = 0;

te::TextApp& App() {
  static te::TextApp app;
  static bool started = false;
  if (!started) {
    started = true;
    MEMOBJ_FORCE_LOW_MEMORY(0);
    te::TextHost host{};
    host.writeClipboard = [](void*, void*, const char*, size_t n) {
      g_clipboard = n;
      return true;
    };
    te::InitTextApp(app, host, PRGLANGINTERFACE, te::TextOptions{});
  }
  return app;
}

// A window of 120 x 50 cells of 8 x 16 pixels.
te::TextDocument* Open(const std::string& path, bool build = false) {
  te::TextDocument* d = te::OpenDocument(App(), nullptr, build ? nullptr : path.c_str(), build,
                                         120 * 8, 50 * 16, 8, 16);
  if (!d) std::abort();
  te::ActivateDocument(App(), d);
  return d;
}

void BM_OpenToFirstPicture(benchmark::State& state) {
  size_t bytes = static_cast<size_t>(state.range(0)) * kMB;
  std::string path = SampleFile(bytes);
  for (auto _ : state) {
    te::TextDocument* d = Open(path);
    benchmark::DoNotOptimize(d->grid.wantChars[0]);
    state.PauseTiming();
    te::CloseDocument(App(), d);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenToFirstPicture)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// After the first paint: the rest of the layout and the colouring of the whole text.
void BM_AfterFirstPaint(benchmark::State& state) {
  size_t bytes = static_cast<size_t>(state.range(0)) * kMB;
  std::string path = SampleFile(bytes);
  for (auto _ : state) {
    state.PauseTiming();
    te::TextDocument* d = Open(path);
    state.ResumeTiming();
    te::AfterPaint(App());
    state.PauseTiming();
    te::CloseDocument(App(), d);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AfterFirstPaint)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 50 MB document laid out and coloured, the cursor in its middle.
te::TextDocument* MiddleOf(size_t megabytes) {
  te::TextDocument* d = Open(SampleFile(megabytes * kMB));
  te::AfterPaint(App());
  te::GoToLine(App(), d->buffer.totalRows / 2);
  return d;
}

void BM_TypeInTheMiddle(benchmark::State& state) {
  te::TextDocument* d = MiddleOf(static_cast<size_t>(state.range(0)));
  const char keys[] = "int x;";
  size_t k = 0;
  for (auto _ : state) te::CharTyped(App(), keys[k++ % 6]);
  te::CloseDocument(App(), d);
}
BENCHMARK(BM_TypeInTheMiddle)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_CursorDown(benchmark::State& state) {
  te::TextDocument* d = MiddleOf(static_cast<size_t>(state.range(0)));
  int k = 0;
  for (auto _ : state) te::RunCommand(App(), (k++ / 1000) % 2 ? TCMD_UP : TCMD_DOWN);
  te::CloseDocument(App(), d);
}
BENCHMARK(BM_CursorDown)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_PageDown(benchmark::State& state) {
  te::TextDocument* d = MiddleOf(static_cast<size_t>(state.range(0)));
  int k = 0;
  for (auto _ : state) te::RunCommand(App(), (k++ / 100) % 2 ? TCMD_PAGE_UP : TCMD_PAGE_DOWN);
  te::CloseDocument(App(), d);
}
BENCHMARK(BM_PageDown)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_SelectAllAndCopy(benchmark::State& state) {
  te::TextDocument* d = MiddleOf(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    te::SelectAll(App());
    te::RunCommand(App(), TCMD_COPY);
  }
  if (g_clipboard < d->length) state.SkipWithError("copied too little");
  te::CloseDocument(App(), d);
}
BENCHMARK(BM_SelectAllAndCopy)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100,000 lines of compiler output, one APPEND_TEXT each, the window following the end.
void BM_AppendCompilerOutput(benchmark::State& state) {
  std::vector<std::string> lines;
  for (int i = 0; i < state.range(0); ++i)
    lines.push_back("src\\module" + std::to_string(i % 50) + ".c(" + std::to_string(i) +
                    ") : warning C4100: 'param' : unreferenced formal parameter\r\n");
  for (auto _ : state) {
    state.PauseTiming();
    te::TextDocument* d = Open("", true);
    state.ResumeTiming();
    for (const std::string& l : lines) te::AppendText(App(), l.c_str());
    state.PauseTiming();
    if (d->buffer.totalRows < state.range(0) || d->cursor.row - d->firstRow != d->visibleRows - 1)
      state.SkipWithError("the window did not follow the end");
    te::CloseDocument(App(), d);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AppendCompilerOutput)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

wb::SearchRequest SearchFor(const char* find, const char* by) {
  wb::SearchRequest r{};
  std::snprintf(r.search, sizeof r.search, "%s", find);
  std::snprintf(r.replacement, sizeof r.replacement, "%s", by ? by : "");
  r.replaceMode = by != nullptr;
  r.matchCase = 1;
  r.forward = 1;
  r.confirm = by == nullptr;
  return r;
}

// The messages as the workbench's loop sends them, from the start to the end of the search
// (a hit is replaced with 1051 in replace mode, else passed with 1052); the hits.
int RunSearch(const wb::SearchRequest& r) {
  int hits = 0;
  int rc = te::SearchStart(App(), &r);
  while (rc != 3) {
    if (rc == 2) {
      ++hits;
      rc = r.replaceMode ? te::SearchReplace(App(), &r) : te::SearchNext(App(), &r);
    } else {
      rc = te::SearchEnd(App(), true, &r);
    }
  }
  te::SearchEnd(App(), false, &r);
  return hits;
}

// A word that is not there, through the search messages, in the coloured 50 MB document.
void BM_FindThroughTheMessagesNotThere(benchmark::State& state) {
  te::TextDocument* d = MiddleOf(50);
  te::RunCommand(App(), TCMD_FILE_START);
  const wb::SearchRequest r = SearchFor("nirgendwo", nullptr);
  for (auto _ : state)
    if (RunSearch(r) != 0) state.SkipWithError("found");
  te::CloseDocument(App(), d);
}
BENCHMARK(BM_FindThroughTheMessagesNotThere)->Unit(benchmark::kMillisecond);

// Replace all without confirming in the coloured 50 MB document: every "sum" (146,286 hits)
// by "total", through the messages, with the undo step and the document brought up to date at
// the end; then the undo of it all.
void BM_ReplaceAllThroughTheMessages(benchmark::State& state) {
  const wb::SearchRequest r = SearchFor("sum", "total");
  int hits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    te::TextDocument* d = MiddleOf(50);
    te::RunCommand(App(), TCMD_FILE_START);
    state.ResumeTiming();
    hits = RunSearch(r);
    state.PauseTiming();
    te::CloseDocument(App(), d);
    state.ResumeTiming();
  }
  state.SetLabel(std::to_string(hits) + " replaced");
}
BENCHMARK(BM_ReplaceAllThroughTheMessages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UndoOfAReplaceAll(benchmark::State& state) {
  const wb::SearchRequest r = SearchFor("sum", "total");
  for (auto _ : state) {
    state.PauseTiming();
    te::TextDocument* d = MiddleOf(50);
    te::RunCommand(App(), TCMD_FILE_START);
    RunSearch(r);
    const uint32_t replaced = d->length;
    state.ResumeTiming();
    te::RunCommand(App(), TCMD_UNDO);
    state.PauseTiming();
    if (d->length >= replaced) state.SkipWithError("not undone");
    te::CloseDocument(App(), d);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UndoOfAReplaceAll)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
