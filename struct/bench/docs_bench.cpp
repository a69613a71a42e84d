// Benchmarks of reading and writing documents: opening a plain C file of 250,000 lines
// (restructured), saving it as structure-commented C and opening that again, and importing
// files of the two older formats (100,000 elements in format A, 60,000 in format B).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "memobj/memobj.h"
#include "platform/files.h"
#include "struct/bench/sample_source.h"
#include "struct/docs/document_io.h"

namespace {

using namespace sg;

// Appends the low 16 bits of v, low byte first: 300 (0x012C) becomes 2C 01. Higher bits are
// dropped.
void put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}

// Loops of two texts each, one after the other, at the top level.
std::string MakeFormatA(int loops) {
  std::string s(168, '-');
  s += "\nstructogram file\n";
  for (int k = 3; k <= 14; ++k) s += "header\n";
  // The length is five characters of decimal, padded with blanks on the left, so the 13 bytes of
  // "for (i = 0;;)" give "   13".
  auto record = [&s](char kind, int links, const std::string& text) {
    char head[8];
    std::snprintf(head, sizeof head, "%5u", static_cast<unsigned>(text.size()));
    s += kind;
    s += static_cast<char>(links);
    s += head;
    s += text;
  };
  for (int i = 0; i < loops; ++i) {
    // In links, 1 says that a body follows and 2 that another element comes after this one on the
    // same level; the last loop therefore carries 1 alone.
    record('L', 1 | (i + 1 < loops ? 2 : 0), "for (i = 0;;)");
    record('T', 2, "x = x + " + std::to_string(i % 10000) + ";");
    record('T', 0, "return \x84;");
  }
  return s;
}

std::string MakeFormatB(int loops) {
  std::string s = "2                 structogram\nbench\nNx";
  std::string chunks, records;
  unsigned count = 0;
  // Ends a record begun by the caller: the text's length and its chunk number, counted from 1, go
  // to records, the text itself to chunks. The chunk holds the length in one byte, so a text must
  // stay below 256 bytes.
  auto text = [&](const std::string& t) {
    put16(records, static_cast<unsigned>(t.size()));
    put16(records, count + 1);
    put16(chunks, 0);
    chunks += static_cast<char>(t.size());
    chunks += t;
    ++count;
  };
  for (int i = 0; i < loops; ++i) {
    records += std::string("L\0", 2);
    records += static_cast<char>('0' + (1 | (i + 1 < loops ? 2 : 0)));
    put16(records, 1);
    text("for (i = 0;;)");
    // The explicit length keeps the zero byte in the string, and the split literal keeps "\0" and
    // "2" from being read as the single octal escape "\02".
    records += std::string("T\0" "2", 3);
    put16(records, 1);
    text("x = x + 1;");
    records += std::string("T\0" "0", 3);
    put16(records, 1);
    text("return 0;");
  }
  s += std::string(4, '\0');
  // One more than the number of texts: 20,000 loops give 60,001. From 21,845 loops on it would no
  // longer fit.
  put16(s, count + 1);
  return s + chunks + records;
}

struct Temp {
  std::string path;
  explicit Temp(const std::string& bytes) {
    char name[512];
    plat::temp_file_name("vlbd", name, sizeof name);
    path = name;
    std::FILE* f = std::fopen(name, "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  ~Temp() {
    std::remove(path.c_str());
  }
};

// The pool must exist and be locked before NewDocument gets the document; the destructor undoes
// both in reverse order.
struct Document {
  StructDocument doc{};
  DocumentInfo info{};
  explicit Document(const std::string& path) {
    doc.pool = CREATE_MEM();
    LOCK_MEM(doc.pool);
    doc.languageWords[kLangIndentWidth] = kDefaultIndentWidth;
    doc.languageWords[kLangLineLength] = kDefaultLineLength;
    NewDocument(&doc, nullptr);
    std::snprintf(info.fileName, sizeof info.fileName, "%s", path.c_str());
  }
  ~Document() {
    UNLOCK_MEM(doc.pool);
    DEL_MEM(doc.pool);
  }
};

void Open(benchmark::State& state, const std::string& bytes) {
  Temp file(bytes);
  for (auto _ : state) {
    // A new document for each pass, so making and freeing its pool is part of the measured time.
    Document d(file.path);
    if (OpenDocument(&d.doc, &d.info, nullptr) != kOpenOk) state.SkipWithError("open failed");
  }
  state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void BM_OpenC250k(benchmark::State& state) { Open(state, SampleSource(250000)); }

void BM_SaveC250k(benchmark::State& state) {
  Temp file(SampleSource(250000));
  // Opened once, outside the loop: only the saving is timed.
  Document d(file.path);
  OpenDocument(&d.doc, &d.info, nullptr);
  for (auto _ : state)
    if (!SaveDocument(&d.doc, &d.info, true)) state.SkipWithError("save failed");
}

void BM_OpenStructured250k(benchmark::State& state) {
  Temp file(SampleSource(250000));
  std::string structured;
  {
    Document d(file.path);
    OpenDocument(&d.doc, &d.info, nullptr);
    SaveDocument(&d.doc, &d.info, true);
    std::FILE* f = std::fopen(file.path.c_str(), "rb");
    char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) structured.append(buf, n);
    std::fclose(f);
  }
  Open(state, structured);
}

// 33,333 loops of three elements, 99,999 in all.
void BM_ImportFormatA100k(benchmark::State& state) { Open(state, MakeFormatA(100000 / 3)); }
// The count of text chunks is 16 bits wide: 60,000 elements with a text each.
void BM_ImportFormatB60k(benchmark::State& state) { Open(state, MakeFormatB(60000 / 3)); }

BENCHMARK(BM_OpenC250k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveC250k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenStructured250k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportFormatA100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportFormatB60k)->Unit(benchmark::kMillisecond);

}  // namespace
