// Benchmarks of the structogram view on a restructured C file of 250,000 lines: the full layout
// of the displayed list (every text wrapped anew), a repeated layout, rasterising a window,
// and typing one character into a text in the middle (re-wrap, re-layout, grid update).
// Two readings of the file: with functions contracted into refinements (the editor's default),
// and flat, where the displayed list holds every function until the row budget refines it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "langc/langc.h"
#include "memobj/memobj.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "struct/bench/sample_source.h"
#include "struct/view/geometry.h"
#include "struct/model/model.h"
#include "struct/view/raster.h"
#include "struct/view/view.h"

namespace {

using namespace sg;

const char kSeparators[] = " \n,;:.\t':+-*~'\\?=)(/&%$!^<>|[]{}@\"\x03";

int Yes(const char*) { return plat::kYes; }

struct Loaded {
  uint16_t pool = 0;
  StructDocument doc{};
  bool ok = false;
};

// The view the benchmarks lay out and draw.
struct Bench {
  ViewShared shared;
  View view;
};
Bench g_bench;

// Reads the generated file once per reading, with the option block as given.
Loaded& Load(bool contract) {
  static Loaded loaded[2];
  Loaded& l = loaded[contract ? 1 : 0];
  if (l.pool) return l;
  plat::UiHandlers h{};
  h.yesNo = Yes;
  plat::ui_register(&h);
  char path[512];
  if (!plat::temp_file_name("vbn", path, sizeof path)) return l;
  std::string src = SampleSource(250000);
  FILE* f = std::fopen(path, "wb");
  if (!f) return l;
  std::fwrite(src.data(), 1, src.size(), f);
  std::fclose(f);
  *LANGC_OPTION_BLOCK() = kDefaultLangOptions;
  LANGC_OPTION_BLOCK()->contractFunction = contract ? 1 : 0;
  l.pool = CREATE_MEM();
  LOCK_MEM(l.pool);
  l.doc.pool = l.pool;
  l.doc.root = CreateElement(kKindRefinement);
  l.doc.rootHandle = l.doc.root->handle;
  l.doc.languageWords[kLangIndentWidth] = kDefaultIndentWidth;
  l.doc.languageWords[kLangWord1] = kDefaultLanguageWord1;
  l.doc.languageWords[kLangLineLength] = kDefaultLineLength;
  DocumentInfo info{};
  std::strncpy(info.fileName, path, sizeof info.fileName - 1);
  l.ok = PL_OPEN(&info, &l.doc, 1) == PL_OK && l.doc.root->child.addr;
  plat::file_delete(path);
  return l;
}

// Makes the document current with a window of 200 x 60 cells.
bool Activate(Loaded& l) {
  if (!l.ok) return false;
  LOCK_MEM(l.pool);
  FreeGrids(g_bench.view);
  g_bench.shared = ViewShared{};
  g_bench.view = View{};
  g_bench.view.shared = &g_bench.shared;
  g_bench.shared.separators.Assign(kSeparators, 35);
  g_bench.shared.settings.syntaxColouring = false;
  SetLink(g_bench.view.displayed, l.doc.root->child.addr);
  if (!SetWindowSize(g_bench.view, 200 * 8, 60 * 16, 8, 16)) return false;
  int rc = LayoutDisplayed(g_bench.view, nullptr);  // refinements made by the budget stay from now on
  return rc == kLayoutDone || rc == kLayoutAgain;
}

void ForgetWidths(StructElement* list) {
  for (StructElement* e = list; e; e = e->next.addr) {
    e->width = 0;
    if (e->kind != kKindRefinement && e->child.addr) ForgetWidths(e->child.addr);
  }
}

int Count(StructElement* list) {
  int n = 0;
  for (StructElement* e = list; e; e = e->next.addr) {
    ++n;
    if (e->kind != kKindRefinement && e->child.addr) n += Count(e->child.addr);
  }
  return n;
}

void Counters(benchmark::State& state) {
  state.counters["elements"] = Count(g_bench.view.displayed.addr);
  state.counters["rows"] = g_bench.view.totalHeight;
}

void BM_LayoutFull(benchmark::State& state) {
  Loaded& l = Load(state.range(0) != 0);
  if (!Activate(l)) return state.SkipWithError("the file could not be read");
  for (auto _ : state) {
    state.PauseTiming();
    ForgetWidths(g_bench.view.displayed.addr);
    state.ResumeTiming();
    benchmark::DoNotOptimize(LayoutDisplayed(g_bench.view, nullptr));
  }
  Counters(state);
}

void BM_LayoutAgain(benchmark::State& state) {
  Loaded& l = Load(state.range(0) != 0);
  if (!Activate(l)) return state.SkipWithError("the file could not be read");
  for (auto _ : state) benchmark::DoNotOptimize(LayoutDisplayed(g_bench.view, nullptr));
  Counters(state);
}

void BM_RasteriseWindow(benchmark::State& state) {
  Loaded& l = Load(state.range(0) != 0);
  if (!Activate(l)) return state.SkipWithError("the file could not be read");
  g_bench.view.scrollRow = g_bench.view.totalHeight / 2;
  for (auto _ : state) {
    ClearModelGrids(g_bench.view);
    RasteriseArea(g_bench.view, g_bench.view.scrollColumn, g_bench.view.scrollRow, g_bench.view.gridWidth, g_bench.view.gridHeight);
  }
  Counters(state);
}

// The text element with text nearest the middle of the displayed list.
StructElement* MiddleText(StructElement* list) {
  int n = 0;
  for (StructElement* e = list; e; e = e->next.addr) ++n;
  StructElement* e = list;
  for (int i = 0; i < n / 2; ++i) e = e->next.addr;
  for (StructElement* f = e; f; f = f->next.addr)
    if (f->textLength > 4) return f;
  return e;
}

// Typing: a byte into the middle text's first row, and deleting it again, alternately; each
// followed by the incremental re-wrap, the layout, the window's rasterisation and the update
// of the shown grids, as the editor does after every key.
void BM_TypeOneCharacter(benchmark::State& state) {
  Loaded& l = Load(state.range(0) != 0);
  if (!Activate(l)) return state.SkipWithError("the file could not be read");
  StructElement* e = MiddleText(g_bench.view.displayed.addr);
  g_bench.view.scrollRow = std::max(0, e->row - 10);
  ClearModelGrids(g_bench.view);
  RasteriseArea(g_bench.view, g_bench.view.scrollColumn, g_bench.view.scrollRow, g_bench.view.gridWidth, g_bench.view.gridHeight);
  bool insert = true;
  for (auto _ : state) {
    const uint32_t at = 2;
    uint32_t len = e->textLength;
    if (insert) {
      auto* t = static_cast<char*>(RESIZE_FRAGMENT(e->textFragment, len + 1));
      std::memmove(t + at + 1, t + at, len - at);
      t[at] = 'x';
      e->text = t;
      e->textLength = static_cast<uint16_t>(len + 1);
    } else {
      std::memmove(e->text + at, e->text + at + 1, len - at - 1);
      e->text = static_cast<char*>(RESIZE_FRAGMENT(e->textFragment, len - 1));
      e->textLength = static_cast<uint16_t>(len - 1);
    }
    CHANGE_FRAGMENT(e->textFragment);
    WrapText(g_bench.shared, e, e->width - 3, 1, true, insert ? 1 : -1);
    LayoutDisplayed(g_bench.view, e);
    RasteriseArea(g_bench.view, g_bench.view.scrollColumn, g_bench.view.scrollRow, g_bench.view.gridWidth, g_bench.view.gridHeight);
    insert = !insert;
  }
  Counters(state);
}

BENCHMARK(BM_LayoutFull)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutAgain)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RasteriseWindow)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeOneCharacter)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
