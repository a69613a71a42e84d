// Benchmark of the colouring: a whole C document of several megabytes in text blocks
// (request 14), and one element text (request 10).
#include <benchmark/benchmark.h>

#include <string>

#include "langc/langc.h"
#include "langc/request.h"
#include "memobj/memobj.h"
#include "struct/model/model.h"
#include "langc/bench/sample.h"
#include "text/buffer/textbuffer.h"

namespace {

constexpr size_t kMB = 1 << 20;

// Building the document happens once, outside the timed loop. Each iteration colours the same
// blocks again, so from the second one on they already carry classes.
void BM_ColourDocument(benchmark::State& state) {
  MEMOBJ_FORCE_LOW_MEMORY(0);
  char set[64];
  int n = langreq::TokenSeparators(PRGLANGINTERFACE, set, 35);
  SetLayoutSeparators(set, static_cast<size_t>(n));
  size_t bytes = static_cast<size_t>(state.range(0)) * kMB;
  uint16_t pool = CREATE_MEM();
  LOCK_MEM(pool);
  TextBuffer doc{};
  InitTextBuffer(&doc, kDefaultTextWidth);
  CreateEmptyText(&doc);
  // False ends the lines with a bare line feed. The sample is cut to exactly the requested size,
  // so its last line may be incomplete.
  std::string text = SampleSource(bytes, false);
  if (InsertBytes(&doc, 0, text.data(), static_cast<uint32_t>(text.size())) < 0) std::abort();
  for (auto _ : state) {
    if (langreq::ColourBlocks(PRGLANGINTERFACE, doc.first.addr, false) != 1)
      state.SkipWithError("out of memory");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  // This must come before the pool is deleted, because the nodes holding the pointers to those
  // arrays are in that pool.
  DeleteAllBlocks(&doc);  // the blocks' row indexes and classes live in pool 0
  DEL_MEM(pool);
}
// The arguments are megabytes: 10 gives 10 * 1048576 = 10485760 bytes.
BENCHMARK(BM_ColourDocument)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_ColourElement(benchmark::State& state) {
  uint16_t pool = CREATE_MEM();
  LOCK_MEM(pool);
  std::string text = SampleSource(static_cast<size_t>(state.range(0)), false);
  StructElement* e = sg::CreateTextElement(kKindText, text.data(), static_cast<uint32_t>(text.size()));
  // DoNotOptimize keeps the result in use, so the compiler cannot discard it.
  for (auto _ : state) benchmark::DoNotOptimize(langreq::ColourElement(PRGLANGINTERFACE, e));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  sg::DeleteList(e, nullptr);
  DEL_MEM(pool);
}
// Here the arguments are plain bytes, not megabytes.
BENCHMARK(BM_ColourElement)->Arg(200)->Arg(30000);

}  // namespace
