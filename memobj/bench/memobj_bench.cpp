// Benchmarks of the memory objects library: nodes, fragments, the general allocator against
// malloc, and a swap write-out plus read-back of a 20 MB pool.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "memobj/memobj.h"

namespace {

void FreshLibrary() {
  for (uint16_t p = 1; p < mo::kMaxPools; ++p) DEL_MEM(p);
  WEP(0);
  LIBMAIN();
  MEMOBJ_FORCE_LOW_MEMORY(0);
}

std::vector<uint32_t> MakeNodes(int n) {
  std::vector<uint32_t> h(n);
  for (int i = 0; i < n; ++i) h[i] = static_cast<mo::Node*>(CREATE_NODE())->handle;
  return h;
}

void BM_NodeCreate(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    FreshLibrary();
    LOCK_MEM(CREATE_MEM());
    state.ResumeTiming();
    benchmark::DoNotOptimize(MakeNodes(static_cast<int>(state.range(0))));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NodeCreate)->Arg(100000);

void BM_NodeGet(benchmark::State& state) {
  FreshLibrary();
  LOCK_MEM(CREATE_MEM());
  std::vector<uint32_t> h = MakeNodes(static_cast<int>(state.range(0)));
  std::mt19937 rng(1);
  std::vector<uint32_t> order(4096);
  for (auto& x : order) x = h[rng() % h.size()];
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(GET_NODE_ADDRESS(order[i++ & 4095]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NodeGet)->Arg(100000);

void BM_NodeDelete(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    FreshLibrary();
    LOCK_MEM(CREATE_MEM());
    std::vector<uint32_t> h = MakeNodes(static_cast<int>(state.range(0)));
    std::shuffle(h.begin(), h.end(), std::mt19937(2));
    state.ResumeTiming();
    for (uint32_t x : h) DELETE_NODE(x);
    TRANSACTION_START();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NodeDelete)->Arg(100000);

void BM_FragmentCreate(benchmark::State& state) {
  const uint32_t size = static_cast<uint32_t>(state.range(0));
  const int count = 20000;
  for (auto _ : state) {
    state.PauseTiming();
    FreshLibrary();
    LOCK_MEM(CREATE_MEM());
    state.ResumeTiming();
    uint32_t h;
    for (int i = 0; i < count; ++i) benchmark::DoNotOptimize(CREATE_FRAGMENT(&h, size));
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FragmentCreate)->Arg(20)->Arg(200)->Arg(800)->Arg(3000)->Arg(20000);

// Growing and shrinking a fragment one byte at a time through the class boundaries.
void BM_FragmentResize(benchmark::State& state) {
  FreshLibrary();
  LOCK_MEM(CREATE_MEM());
  uint32_t h;
  CREATE_FRAGMENT(&h, 1);
  uint32_t size = 1;
  int step = 1;
  for (auto _ : state) {
    size += step;
    if (size == 6000 || size == 1) step = -step;
    benchmark::DoNotOptimize(RESIZE_FRAGMENT(h, size));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FragmentResize);

// The same pattern of allocations and frees through both allocators: a window of live blocks
// of mixed sizes, the oldest freed as a new one is made.
template <class Alloc, class Free>
void AllocatorPattern(benchmark::State& state, Alloc alloc, Free release) {
  std::mt19937 rng(3);
  std::vector<uint32_t> sizes(8192);
  for (auto& s : sizes) s = rng() % 100 < 90 ? 8 + rng() % 120 : 200 + rng() % 3000;
  std::vector<void*> live(1024, nullptr);
  size_t i = 0;
  for (auto _ : state) {
    void*& slot = live[i & 1023];
    release(slot);
    slot = alloc(sizes[i & 8191]);
    benchmark::DoNotOptimize(slot);
    ++i;
  }
  for (void* p : live) release(p);
  state.SetItemsProcessed(state.iterations());
}

void BM_XmallocXfree(benchmark::State& state) {
  FreshLibrary();
  AllocatorPattern(state, [](uint32_t s) { return XMALLOC(s); }, [](void* p) { XFREE(p); });
}
BENCHMARK(BM_XmallocXfree);

void BM_MallocFree(benchmark::State& state) {
  AllocatorPattern(state, [](uint32_t s) { return std::calloc(1, s); }, [](void* p) { std::free(p); });
}
BENCHMARK(BM_MallocFree);

// A pool of 20 MB of fragments (mostly text-block sized, some small) written out and read back.
void BM_SwapOutAndBack(benchmark::State& state) {
  FreshLibrary();
  uint16_t a = CREATE_MEM();
  LOCK_MEM(a);
  size_t bytes = 0;
  std::mt19937 rng(4);
  while (bytes < 20u << 20) {
    uint32_t size = rng() % 4 ? 3000 + rng() % 1000 : 10 + rng() % 200;
    uint32_t h;
    auto* p = static_cast<char*>(CREATE_FRAGMENT(&h, size));
    p[0] = 'x';
    bytes += size;
  }
  uint16_t b = CREATE_MEM();
  LOCK_MEM(b);
  for (auto _ : state) {
    // Touch every page so that each write-out writes the whole pool.
    LOCK_MEM(a);
    for (uint32_t h = 1; h < 10; ++h) CHANGE_FRAGMENT(h);
    UNLOCK_MEM(a);
    MEMOBJ_FORCE_LOW_MEMORY(1);
    LOCK_MEM(b);  // a goes out
    MEMOBJ_FORCE_LOW_MEMORY(0);
    if (MEMOBJ_POOL_RESIDENT(a)) state.SkipWithError("pool was not written out");
    LOCK_MEM(a);  // and comes back
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes) * 2);
  DEL_MEM(a);
  DEL_MEM(b);
}
BENCHMARK(BM_SwapOutAndBack)->Unit(benchmark::kMillisecond);

}  // namespace
