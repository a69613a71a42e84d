// Benchmarks of the text buffer: reading and laying out a file, writing it back, and typing one
// character in the middle of a large document (with re-layout and recolouring).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "langc/langc.h"
#include "langc/request.h"
#include "memobj/memobj.h"
#include "langc/bench/sample.h"
#include "text/buffer/search.h"
#include "text/buffer/textbuffer.h"

namespace {

constexpr size_t kMB = 1 << 20;

std::string SampleFile(size_t bytes) {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("vltext_bench_" + std::to_string(bytes) + ".c")).string();
  if (!std::filesystem::exists(path) || std::filesystem::file_size(path) != bytes) {
    std::string s = SampleSource(bytes);
    std::ofstream(path, std::ios::binary).write(s.data(), static_cast<std::streamsize>(s.size()));
  }
  return path;
}

void Start() {
  static bool started = false;
  if (started) return;
  started = true;
  MEMOBJ_FORCE_LOW_MEMORY(0);
  char set[64];
  int n = langreq::TokenSeparators(PRGLANGINTERFACE, set, 35);
  SetLayoutSeparators(set, static_cast<size_t>(n));
}

// A document of its own pool, read from the sample file and laid out.
struct Document {
  uint16_t pool = 0;
  TextBuffer doc{};
  explicit Document(const std::string& path) {
    pool = CREATE_MEM();
    LOCK_MEM(pool);
    InitTextBuffer(&doc, kDefaultTextWidth);
    if (LoadTextFile(path.c_str(), &doc) != kLoadOk || LayoutBlocks(&doc, doc.first.addr, 0) != 1)
      std::abort();
    RecountTotals(&doc);
    NormalizeBlocks(&doc);
    doc.progressRunning = false;
  }
  // The blocks own row indexes and attribute arrays in pool 0, which DEL_MEM leaves alone.
  ~Document() {
    DeleteAllBlocks(&doc);
    DEL_MEM(pool);
  }
};

void BM_LoadAndLayout(benchmark::State& state) {
  Start();
  size_t bytes = static_cast<size_t>(state.range(0)) * kMB;
  std::string path = SampleFile(bytes);
  for (auto _ : state) {
    Document d(path);
    benchmark::DoNotOptimize(d.doc.totalRows);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_LoadAndLayout)->Arg(5)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Save(benchmark::State& state) {
  Start();
  size_t bytes = static_cast<size_t>(state.range(0)) * kMB;
  Document d(SampleFile(bytes));
  std::string out = SampleFile(bytes) + ".out";
  for (auto _ : state) {
    if (SaveTextFile(out.c_str(), &d.doc) != kSaveOk) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  std::filesystem::remove(out);
}
BENCHMARK(BM_Save)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

int32_t Recolour(TextBuffer* doc, int32_t row, int32_t delta, int32_t) {
  return langreq::RecolourText(PRGLANGINTERFACE, doc->first.addr, row, delta, row + 2);
}

int32_t RecolourRows(TextBuffer* doc, int32_t first, int32_t last) {
  return langreq::RecolourText(PRGLANGINTERFACE, doc->first.addr, first, 0, last);
}

// One typed character in the middle of the document: the bytes, the re-layout of the rows,
// the totals, the recolouring and the upkeep, as after every key press.
void BM_TypeInTheMiddle(benchmark::State& state) {
  Start();
  size_t bytes = static_cast<size_t>(state.range(0)) * kMB;
  Document d(SampleFile(bytes));
  d.doc.colouring = true;
  if (langreq::ColourBlocks(PRGLANGINTERFACE, d.doc.first.addr, false) != 1) std::abort();
  d.doc.hooks.recolour = Recolour;
  uint32_t at = static_cast<uint32_t>(bytes / 2);
  const char keys[] = "int x;";
  size_t k = 0;
  for (auto _ : state) {
    TRANSACTION_START();
    int32_t rows = InsertBytes(&d.doc, at++, &keys[k++ % 6], 1);
    TRANSACTION_END();
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_TypeInTheMiddle)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);


wb::SearchRequest Request(const char* text, bool matchCase) {
  wb::SearchRequest r{};
  std::snprintf(r.search, sizeof r.search, "%s", text);
  r.forward = 1;
  r.matchCase = matchCase;
  r.confirm = 1;
  return r;
}

CharClass TokenSeparators() {
  char set[64];
  int n = langreq::TokenSeparators(PRGLANGINTERFACE, set, 35);
  CharClass c;
  c.Assign(set, static_cast<size_t>(n));
  return c;
}

// A word that is not there, searched through the whole document block by block (the steps
// as the workbench asks for them), with the case kept and ignored.
void BM_FindAWordThatIsNotThere(benchmark::State& state) {
  Start();
  Document d(SampleFile(50 * kMB));
  const CharClass separators = TokenSeparators();
  const wb::SearchRequest r = Request("nirgendwo", state.range(0) != 0);
  int steps = 0;
  for (auto _ : state) {
    TextSearch s;
    if (!TextSearchStart(&d.doc, &s, &r, 0)) state.SkipWithError("no search");
    steps = 0;
    for (int rc = kTextStepNext; rc == kTextStepNext; ++steps) rc = TextSearchStep(&d.doc, &s, separators);
  }
  state.SetLabel(std::to_string(steps) + " steps, " + (state.range(0) ? "case kept" : "case ignored"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 50 * kMB));
}
BENCHMARK(BM_FindAWordThatIsNotThere)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A regular expression that is not there, line by line through the document.
void BM_FindAPatternThatIsNotThere(benchmark::State& state) {
  Start();
  Document d(SampleFile(50 * kMB));
  const CharClass separators = TokenSeparators();
  wb::SearchRequest r = Request(state.range(0) ? "nirgend[0-9]+" : "[#@]x", true);
  r.regularExpression = 1;
  int steps = 0;
  for (auto _ : state) {
    TextSearch s;
    if (!TextSearchStart(&d.doc, &s, &r, 0)) state.SkipWithError("no search");
    steps = 0;
    for (int rc = kTextStepNext; rc == kTextStepNext; ++steps) rc = TextSearchStep(&d.doc, &s, separators);
  }
  state.SetLabel(std::string(r.search) + ", " + std::to_string(steps) + " steps");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 50 * kMB));
}
BENCHMARK(BM_FindAPatternThatIsNotThere)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Replace all without confirming: the first 100,000 hits of a frequent word in the coloured
// 50 MB document replaced by a longer one in place, and the run settled (rows, offsets,
// recolouring of the edited stretches, the upkeep).
void BM_ReplaceAll100000Hits(benchmark::State& state) {
  Start();
  const std::string path = SampleFile(50 * kMB);
  const CharClass separators = TokenSeparators();
  wb::SearchRequest r = Request("sum", true);
  r.replaceMode = 1;
  r.confirm = 0;
  std::snprintf(r.replacement, sizeof r.replacement, "%s", "total");
  int replaced = 0;
  std::unique_ptr<Document> d;
  for (auto _ : state) {
    state.PauseTiming();
    d.reset();
    d = std::make_unique<Document>(path);
    d->doc.colouring = true;
    if (langreq::ColourBlocks(PRGLANGINTERFACE, d->doc.first.addr, false) != 1) std::abort();
    d->doc.hooks.recolourRows = RecolourRows;
    state.ResumeTiming();
    TextBuffer* doc = &d->doc;
    TextSearch s;
    TextSearchStart(doc, &s, &r, 0);
    replaced = 0;
    int rc = TextSearchStep(doc, &s, separators);
    TRANSACTION_START();
    while (rc != kTextStepDone && replaced < 100000) {
      if (rc == kTextStepHit) {
        rc = TextSearchReplace(doc, &s, r.replacement, InPlaceTextReplacer(), separators);
        ++replaced;
      } else {
        rc = TextSearchStep(doc, &s, separators);
      }
    }
    if (SettleEdits(doc) != 1) state.SkipWithError("not settled");
    TRANSACTION_END();
  }
  d.reset();
  state.SetLabel(std::to_string(replaced) + " replaced");
}
BENCHMARK(BM_ReplaceAll100000Hits)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
