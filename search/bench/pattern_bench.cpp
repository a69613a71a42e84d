// Speed of the regular expressions over a 50 MB text that does not hold the pattern: patterns
// that start with a literal (the first byte is looked for with memchr), with and without regard
// to case, and patterns that start with a class (each byte is looked up).
#include <benchmark/benchmark.h>

#include <string>

#include "search/pattern.h"

namespace {

const std::string& Text() {
  static const std::string text = [] {
    std::string t;
    const char* line = "    for (i = 0; i < count; ++i) total += values[i] * weight; /* sum */\r\n";
    while (t.size() < 50u * 1024 * 1024) t += line;
    return t;
  }();
  return text;
}

void Search(benchmark::State& state, const char* pattern, bool matchCase) {
  rx::Pattern p;
  std::string error;
  if (!p.Compile(pattern, matchCase, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::string& text = Text();
  for (auto _ : state) {
    rx::Match m;
    rx::Budget b;
    b.steps = ~uint64_t{0};
    benchmark::DoNotOptimize(p.FindForward(text, 0, &m, &b));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}

void BM_LiteralNotFound(benchmark::State& state) { Search(state, "Velmarin\\d+", true); }
void BM_LiteralNotFoundIgnoringCase(benchmark::State& state) { Search(state, "Velmarin\\d+", false); }
// The first byte stands in every line: the machine runs at each of its places.
void BM_LiteralFrequentStartNotFound(benchmark::State& state) { Search(state, "count\\d", true); }
void BM_ClassNotFound(benchmark::State& state) { Search(state, "[xyz]\\d{2,}", true); }
void BM_WordClassNotFound(benchmark::State& state) { Search(state, "\\w+\\(\\)", true); }

}  // namespace

BENCHMARK(BM_LiteralNotFound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralNotFoundIgnoringCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralFrequentStartNotFound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassNotFound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordClassNotFound)->Unit(benchmark::kMillisecond);
