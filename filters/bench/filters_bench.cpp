// The filters over a build's output: 100,000 lines (about 10 MB) of compiler output, every
// line offered to all six filters in turn as the build pipeline does, and each filter alone.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "filters/loader.h"

namespace {

// A build of many files: per file a command line, an include chain, an error with its source
// and caret lines, and a long warning; one line in ten is a message.
std::vector<std::string> build_output() {
  std::vector<std::string> lines;
  std::string pad(60, '.');
  for (int i = 0; lines.size() < 100000; ++i) {
    std::string f = "src/module" + std::to_string(i) + ".c";
    lines.push_back("gcc -c -O2 -Wall -Wextra -Iinclude -o build/module" + std::to_string(i) +
                    ".o " + f + " " + pad);
    lines.push_back("In file included from " + f + ":3:");
    lines.push_back(f + ": In function 'run_" + std::to_string(i) + "':");
    lines.push_back(f + ":" + std::to_string(i % 900 + 1) + ":12: error: 'x' undeclared " + pad);
    lines.push_back("  " + std::to_string(i % 900 + 1) + " |   return x + compute(y, z); " + pad);
    lines.push_back("      |          ^ " + pad);
    lines.push_back("note: each undeclared identifier is reported only once " + pad);
    lines.push_back("make[1]: Entering directory '/home/user/project/lib" + std::to_string(i) + "'");
    lines.push_back("ar rcs libproject.a " + pad + pad);
    lines.push_back("make[1]: Leaving directory '/home/user/project/lib" + std::to_string(i) + "'");
  }
  return lines;
}

void offer_all(benchmark::State& state, const std::vector<const char*>& names) {
  static const std::vector<std::string> lines = build_output();
  std::vector<filters::LoadedFilter> list(names.size());
  for (size_t i = 0; i < names.size(); ++i) filters::load_filter(names[i], &list[i]);
  size_t bytes = 0;
  for (const std::string& l : lines) bytes += l.size() + 1;
  filters::FilterResult r;
  for (auto _ : state) {
    int found = 0;
    for (const std::string& l : lines)
      if (filters::offer_line(list.data(), list.size(), l.c_str(), &r) >= 0) ++found;
    benchmark::DoNotOptimize(found);
    state.counters["messages"] = found;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["lines"] = static_cast<double>(lines.size());
  for (filters::LoadedFilter& f : list) filters::free_filter(&f);
}

void BM_AllSixFilters(benchmark::State& state) {
  offer_all(state, {"msglint.dll", "msgintel.dll", "msgturbo.dll", "filter.dll", "msgiar.dll",
                    "msggcc.dll"});
}
BENCHMARK(BM_AllSixFilters)->Unit(benchmark::kMillisecond);

void BM_Msggcc(benchmark::State& state) { offer_all(state, {"msggcc.dll"}); }
BENCHMARK(BM_Msggcc)->Unit(benchmark::kMillisecond);

}  // namespace
