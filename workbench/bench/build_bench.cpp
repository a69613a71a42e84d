// A build's output through the workbench's portable part: 100,000 lines (about 10 MB) of
// compiler output arriving in 64 KB pieces, split into the build window's text and complete
// lines, every line offered to msggcc and the recognised ones kept as messages, as the tick
// does with what it reads. Once as plain ASCII, once as gcc prints in a UTF-8 locale (quotes
// and file names beyond ASCII, every line of a message converted to code page 1252).
#include <benchmark/benchmark.h>

#include <string>

#include "workbench/build.h"
#include "workbench/buildmsg.h"

namespace {

std::string build_output(bool utf8) {
  std::string out;
  const std::string open = utf8 ? "\xe2\x80\x98" : "'", close = utf8 ? "\xe2\x80\x99" : "'";
  const std::string module = utf8 ? "m\xc3\xb6" "dul" : "module";
  const std::string pad(60, '.');
  for (int i = 0; i < 10000; ++i) {
    const std::string f = "src/" + module + std::to_string(i) + ".c";
    out += "gcc -c -O2 -Wall -Wextra -Iinclude -o build/module" + std::to_string(i) + ".o " + f +
           " " + pad + "\r\n";
    out += "In file included from " + f + ":3:\r\n";
    out += f + ": In function " + open + "run_" + std::to_string(i) + close + ":\r\n";
    out += f + ":" + std::to_string(i % 900 + 1) + ":12: error: " + open + "x" + close + " undeclared " + pad + "\r\n";
    out += "  " + std::to_string(i % 900 + 1) + " |   return x + compute(y, z); " + pad + "\r\n";
    out += "      |          ^ " + pad + "\r\n";
    out += "note: each undeclared identifier is reported only once " + pad + "\r\n";
    out += "make[1]: Entering directory '/home/user/project/lib" + std::to_string(i) + "'\r\n";
    out += "ar rcs libproject.a " + pad + pad + "\r\n";
    out += "make[1]: Leaving directory '/home/user/project/lib" + std::to_string(i) + "'\r\n";
  }
  return out;
}

void BM_OutputSplitAndFiltered(benchmark::State& state) {
  const std::string output = build_output(state.range(0) != 0);
  filters::LoadedFilter gcc;
  filters::load_filter("msggcc.dll", &gcc);
  size_t messages = 0;
  for (auto _ : state) {
    wb::MessageList list;
    wb::OutputSplitter splitter([&](const char* line, int32_t number) {
      list.process_line(&gcc, 1, line, number, "C:\\WORK", nullptr);
    });
    size_t shown = 0;
    for (size_t at = 0; at < output.size(); at += 65536)
      shown += splitter.take(output.data() + at, std::min<size_t>(65536, output.size() - at)).size();
    benchmark::DoNotOptimize(shown);
    messages = list.size();
  }
  filters::free_filter(&gcc);
  state.counters["lines"] = 100000;
  state.counters["messages"] = double(messages);
  state.SetBytesProcessed(int64_t(state.iterations() * output.size()));
}
BENCHMARK(BM_OutputSplitAndFiltered)->Arg(0)->Arg(1)->ArgName("utf8")->Unit(benchmark::kMillisecond);

}  // namespace
