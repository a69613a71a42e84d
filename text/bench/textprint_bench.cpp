// Benchmarks of the page view of a large text: everything the page view does before it shows
// its first pair of pages (the layout for printing, the pages, the rows of pages 1 and 2) and
// what it does when it closes, on a 50 MB C file that is open and laid out. Once at the
// screen's width, once at another print width (the whole text laid out anew and back).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "langc/bench/sample.h"
#include "langc/langc.h"
#include "memobj/memobj.h"
#include "text/editor/printing.h"
#include "text/editor/textedit.h"

namespace {

constexpr size_t kMB = 1 << 20;

std::string SampleFile(size_t bytes) {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("vltextprint_bench_" + std::to_string(bytes) + ".c")).string();
  if (!std::filesystem::exists(path) || std::filesystem::file_size(path) != bytes) {
    std::string s = SampleSource(bytes);
    std::ofstream(path, std::ios::binary).write(s.data(), static_cast<std::streamsize>(s.size()));
  }
  return path;
}

te::TextApp& App() {
  static te::TextApp app;
  static bool started = false;
  if (!started) {
    started = true;
    MEMOBJ_FORCE_LOW_MEMORY(0);
    te::InitTextApp(app, te::TextHost{}, PRGLANGINTERFACE, te::TextOptions{});
  }
  return app;
}

void BM_PageViewOpens(benchmark::State& state) {
  const size_t bytes = size_t(state.range(0)) * kMB;
  const int printWidth = int(state.range(1));
  te::TextDocument* d = te::OpenDocument(App(), nullptr, SampleFile(bytes).c_str(), false, 120 * 8,
                                         50 * 16, 8, 16);
  if (!d) std::abort();
  te::ActivateDocument(App(), d);
  te::AfterPaint(App());
  te::PrintSettings s;
  s.width = printWidth;
  uint8_t share[te::kPrintFonts];
  te::ShareFonts(s, share);
  size_t pages = 0, drawn = 0;
  for (auto _ : state) {
    const te::PrintLayout saved = te::BeginPrintLayout(App(), s.width);
    const std::vector<te::PrintPage> list = te::MakePages(d->buffer.totalRows, s.height);
    for (size_t i = 0; i < 2 && i < list.size(); ++i) drawn += te::PageRows(*d, list[i], s.height, share).size();
    pages = list.size();
    te::EndPrintLayout(App(), saved);
  }
  state.counters["pages"] = double(pages);
  if (drawn == 0) state.SkipWithError("no rows drawn");
  te::CloseDocument(App(), d);
}
BENCHMARK(BM_PageViewOpens)->Args({50, 110})->Args({50, 80})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
