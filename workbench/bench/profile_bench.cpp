// Cost of the settings file's operations: every settings service reads the file, every write
// rewrites it, so these figures bound what a settings call costs at start-up and in dialogs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "workbench/profile.h"

namespace {

// A settings file of the size a used installation has: the workbench's keys, ten recently used
// files, histories, colours, file types and a few application sections.
std::string sample_file() {
  static std::string path = (std::filesystem::temp_directory_path() / "velmarin-bench.ini").string();
  std::ofstream f(path, std::ios::binary);
  f << "[workbench]\r\nlanguage=deutsch\r\ndeutsch=C:\\Velmarin\\corvolang.dll\r\n";
  for (int i = 0; i < 10; ++i) f << "modul" << i << "=C:\\Projekte\\demo\\datei" << i << ".c struct.dll\r\n";
  for (int i = 0; i < 10; ++i) f << "find" << i << "=suchtext" << i << "\r\nreplace" << i << "=ersatz\r\n";
  for (int i = 0; i < 10; ++i) f << "Color" << i << "=" << i << ",3\r\n";
  f << "[components]\r\nstruct.dll=\r\ntext.dll=\r\n[extension]\r\n";
  for (int i = 0; i < 20; ++i) f << "e" << i << "=struct.dll,0,bak,ivs\r\n";
  for (const char* s : {"struct.dll", "text.dll"}) {
    f << "[" << s << "]\r\ndeutsch=lexide.dll\r\n";
    for (int i = 0; i < 40; ++i) f << "option" << i << "=" << i * 7 << "\r\n";
  }
  return path;
}

void BM_ReadOneKey(benchmark::State& state) {
  std::string path = sample_file();
  char buf[256];
  for (auto _ : state) {
    size_t n = wb::file_get_string(path.c_str(), "text.dll", "option39", "", buf, sizeof buf);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_ReadOneKey);

void BM_WriteOneKey(benchmark::State& state) {
  std::string path = sample_file();
  int i = 0;
  for (auto _ : state) {
    std::string v = std::to_string(i++);
    benchmark::DoNotOptimize(wb::file_write_string(path.c_str(), "workbench", "IntervalTime", v.c_str()));
  }
}
BENCHMARK(BM_WriteOneKey);

void BM_ParseInMemory(benchmark::State& state) {
  std::string path = sample_file();
  std::ifstream f(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  for (auto _ : state) benchmark::DoNotOptimize(wb::profile_parse(text));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseInMemory);

}  // namespace
