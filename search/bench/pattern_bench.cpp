// Speed of the regular expressions over a 50 MB text that does not hold the pattern: a pattern
// that starts with a literal (the first byte is looked for with memchr) and one that starts
// with a class (each byte is looked up), both with and without regard to case.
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
void BM_ClassNotFound(benchmark::State& state) { Search(state, "[xyz]\\d{2,}", true); }
void BM_WordClassNotFound(benchmark::State& state) { Search(state, "\\w+\\(\\)", true); }

}  // namespace

BENCHMARK(BM_LiteralNotFound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralNotFoundIgnoringCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassNotFound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordClassNotFound)->Unit(benchmark::kMillisecond);
