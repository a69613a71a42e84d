// The round trip on large files: restructuring, reading with markers and writing a generated
// C file of about 1, 4 and 16 MB (about 25,000 lines per MB, as real sources have), and gcc -fsyntax-only on the
// same file as the anchor. The reading cases also report the peak memory of converting the
// file with vlstruct in a process of its own, against the file size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <unistd.h>

#include "langc/tests/roundtrip_support.h"

namespace {

// A C file of varied code, about 40 bytes a line as in real sources: functions with a comment
// in front, conditions, loops, switches, conditionals, declarations and initialisers.
std::string GenerateC(size_t bytes) {
  std::string s = "#include <stddef.h>\n#include <string.h>\n\n"
                  "struct record_item { int key_value; int payload_size; struct record_item *next_item; };\n\n";
  for (int f = 0; s.size() < bytes; ++f) {
    std::string n = std::to_string(f);
    s += "/*\n * process_records_" + n + ": walks the list of records, adds up the payload of\n"
         " * every record below the limit and counts the ones it has to skip.\n */\n";
    s += "static const int weight_table_" + n + "[] = { " + std::to_string(f % 7) +
         ", 2, 3, 5, 8, 13, 21, 34, 55, 89 };\n\n";
    s += "int process_records_" + n + "(struct record_item *first_record, int upper_limit)\n{\n";
    s += "    int running_total = 0, skipped_records = 0;\n    struct record_item *current_record;\n\n";
    s += "    for (current_record = first_record; current_record != NULL;\n"
         "         current_record = current_record->next_item) {\n";
    s += "        if (current_record->key_value > upper_limit)\n            break;\n";
    s += "        else if (current_record->key_value < 0) {\n"
         "            skipped_records = skipped_records + 1;  /* negative keys are skipped */\n"
         "            continue;\n        }\n";
    s += "        switch (current_record->payload_size % 4) {\n        case 0:\n"
         "            running_total += current_record->payload_size * weight_table_" + n + "[1];\n"
         "            break;\n";
    s += "        case 1:\n        case 2:\n            running_total -= weight_table_" + n +
         "[current_record->payload_size % 10];\n            /* fall through */\n";
    s += "        default:\n            skipped_records += (int)strlen(\"default branch taken\") / 4;\n"
         "        }\n    }\n";
    s += "#ifdef DEBUG_PROCESS_RECORDS\n    if (skipped_records > 1000)\n"
         "        running_total = -1;  /* too many records were skipped to trust the total */\n"
         "#else\n    skipped_records = skipped_records * 2 + weight_table_" + n + "[0];\n#endif\n";
    s += "    do {\n        running_total = running_total / 2 + (running_total & 1);\n"
         "    } while (running_total > upper_limit * 100);\n";
    s += "    while (skipped_records-- > 0)\n        running_total += skipped_records % 3;\n";
    s += "    return running_total + skipped_records;  // the caller checks the sign\n}\n\n";
  }
  return s;
}

struct Files {
  std::string plain;
  std::string markers;
  size_t size = 0;         // of the plain file
  size_t markersSize = 0;  // of the structure-commented one, which is longer by its markers
};

const Files& FilesFor(int megabytes) {
  static std::map<int, Files> cache;
  Files& f = cache[megabytes];
  if (f.plain.empty()) {
    rt::InstallAnswers();
    std::string text = GenerateC(static_cast<size_t>(megabytes) << 20);
    f.size = text.size();
    f.plain = "/tmp/vl-bench-" + std::to_string(megabytes) + "mb.c";
    f.markers = "/tmp/vl-bench-" + std::to_string(megabytes) + "mb-markers.c";
    rt::WriteBytes(f.plain, text);
    rt::Doc d;
    d.Read(f.plain, kDefaultLangOptions);
    d.Write(f.markers);
    f.markersSize = rt::ReadBytes(f.markers).size();
  }
  return f;
}

// Peak memory of reading a file as the converter does it, in a process of its own (the
// benchmark's own heap keeps what earlier cases freed): the largest resident set of
// "vlstruct convert FILE OUT" less that of converting a one-line file. 0 when the converter
// is not beside the benchmark or GNU time is missing.
double PeakOfConvert(const std::string& file) {
  static std::map<std::string, double> cache;
  auto hit = cache.find(file);
  if (hit != cache.end()) return hit->second;
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return 0;
  self[n] = 0;
  std::string dir(self);
  std::string tool = dir.substr(0, dir.rfind('/')) + "/vlstruct";
  if (access(tool.c_str(), X_OK) != 0) return 0;
  // GNU time reports the largest resident set of its child; the child is forked from time
  // itself, so the benchmark's own memory does not count.
  if (access("/usr/bin/time", X_OK) != 0) return 0;
  auto run = [&](const std::string& in) -> long {
    std::string out = in + ".peak-out", report = in + ".peak";
    std::string cmd = "/usr/bin/time -f %M -o '" + report + "' '" + tool + "' convert '" + in + "' '" +
                      out + "' >/dev/null 2>&1";
    long kb = std::system(cmd.c_str()) == 0 ? std::atol(rt::ReadBytes(report).c_str()) : 0;
    std::remove(out.c_str());
    std::remove(report.c_str());
    return kb;
  };
  std::string empty = "/tmp/vl-bench-empty.c";
  rt::WriteBytes(empty, "int x;\n");
  double growth = static_cast<double>(run(file) - run(empty)) * 1024;
  cache[file] = growth;
  return growth;
}

// The figures of reading file, of size bytes.
void Report(benchmark::State& state, const std::string& file, size_t size) {
  state.counters["MB"] = static_cast<double>(size) / (1 << 20);
  double peak = PeakOfConvert(file);
  state.counters["peak_MB"] = peak / (1 << 20);
  state.counters["peak_per_file"] = peak / static_cast<double>(size);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void BM_Restructure(benchmark::State& state) {
  const Files& f = FilesFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    rt::Doc d;
    if (d.Read(f.plain, kDefaultLangOptions) != PL_OK) state.SkipWithError("read failed");
  }
  Report(state, f.plain, f.size);
}

void BM_ReadMarkers(benchmark::State& state) {
  const Files& f = FilesFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    rt::Doc d;
    if (d.Read(f.markers, kDefaultLangOptions) != PL_OK) state.SkipWithError("read failed");
  }
  Report(state, f.markers, f.markersSize);
}

void BM_Write(benchmark::State& state) {
  const Files& f = FilesFor(static_cast<int>(state.range(0)));
  rt::Doc d;
  d.Read(f.markers, kDefaultLangOptions);
  std::string out = f.markers + ".out";
  for (auto _ : state)
    if (d.Write(out) != SC_OK) state.SkipWithError("write failed");
  std::remove(out.c_str());
  state.counters["MB"] = static_cast<double>(f.size) / (1 << 20);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.size));
}

// The anchor: the C compiler's front end on the same file (wall time of the child).
void BM_GccSyntaxOnly(benchmark::State& state) {
  const Files& f = FilesFor(static_cast<int>(state.range(0)));
  std::string cmd = "gcc -fsyntax-only -w -x c '" + f.plain + "'";
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("gcc failed");
    auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  state.counters["MB"] = static_cast<double>(f.size) / (1 << 20);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.size));
}

// Shapes that once took time growing with the square of their size: declarations separated
// by blank lines (one text cut at every blank line) and a long else-if chain.
std::string BlankLineDeclarations(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "int value_" + std::to_string(i) + " = " + std::to_string(i) + ";\n\n";
  return s;
}

std::string ElseIfChain(int arms) {
  std::string s = "int classify(int x)\n{\n    int r = 0;\n    if (x == 0) r = 1;\n";
  for (int i = 1; i < arms; ++i)
    s += "    else if (x == " + std::to_string(i) + ") r = " + std::to_string(i + 1) + ";\n";
  return s + "    else r = -1;\n    return r;\n}\n";
}

void RestructureText(benchmark::State& state, const std::string& text) {
  rt::InstallAnswers();
  rt::TempFile f(text);
  for (auto _ : state) {
    rt::Doc d;
    if (d.Read(f.path, kDefaultLangOptions) != PL_OK) state.SkipWithError("read failed");
  }
  state.counters["per_item_us"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_BlankLineDeclarations(benchmark::State& state) {
  RestructureText(state, BlankLineDeclarations(static_cast<int>(state.range(0))));
}

void BM_ElseIfChain(benchmark::State& state) {
  RestructureText(state, ElseIfChain(static_cast<int>(state.range(0))));
}

}  // namespace

BENCHMARK(BM_BlankLineDeclarations)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElseIfChain)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GccSyntaxOnly)->Arg(1)->Arg(4)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Restructure)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMarkers)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
