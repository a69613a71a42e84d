// Benchmarks of the editor on a C file of 250,000 lines (about 10,000 functions): opening it up
// to the first picture (reading with restructuring, laying out and rasterising the window),
// moving the cursor and scrolling over the top level and inside a function, and saving it as
// structure-commented C. The window is 200 x 60 cells; painting itself is the window system's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "langc/langc.h"
#include "langc/request.h"
#include "memobj/memobj.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "struct/bench/sample_source.h"
#include "struct/editor/commands.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"
#include "struct/model/model.h"
#include "struct/editor/settings.h"
#include "struct/view/view.h"
#include "iface/appinterface.h"

namespace {

using namespace sg;

constexpr int kLines = 250000;

// The editor the benchmarks drive.
EditorApp g_app;

intptr_t Send(void*, void*, uint32_t message, uintptr_t w, intptr_t l) {
  if (message == wb::PR_SERVICE && w == wb::PS_FONT) {
    auto* words = reinterpret_cast<int16_t*>(l);
    words[0] = 16;
    words[1] = 8;
    return 1;
  }
  return message == wb::PR_MODIFY ? 1 : 0;
}

// The editor with a host that has a 200 x 60 cell window and no screen.
void Prepare(bool contract) {
  static bool once = false;
  if (!once) {
    plat::UiHandlers ui{};
    ui.yesNo = [](const char*) { return plat::kYes; };
    plat::ui_register(&ui);
    EditorHost h{};
    h.send = Send;
    h.clientSize = [](void*, void*, int* w, int* hh) {
      *w = 200 * 8;
      *hh = 60 * 16;
      return true;
    };
    g_app.host = h;
    char tokens[64] = {};
    int n = langreq::TokenSeparators(PRGLANGINTERFACE, tokens, sizeof tokens);
    g_app.view.separators.Assign(tokens, static_cast<size_t>(n));
    once = true;
  }
  g_app.settings.considerSyntax = false;
  g_app.settings.contractFunction = contract;
  SendLanguageOptions(g_app);
}

// The generated source, or the file that EDITOR_BENCH_SOURCE names (a real program to profile).
std::string SourceFile() {
  static std::string path;
  if (path.empty() && std::getenv("EDITOR_BENCH_SOURCE")) path = std::getenv("EDITOR_BENCH_SOURCE");
  if (path.empty()) {
    char p[512];
    if (!plat::temp_file_name("veb", p, sizeof p)) return "";
    std::string src = SampleSource(kLines);
    FILE* f = std::fopen(p, "wb");
    if (!f) return "";
    std::fwrite(src.data(), 1, src.size(), f);
    std::fclose(f);
    path = p;
  }
  return path;
}

// Opens the file as message 1027 does and makes the first picture (1029, then the font's
// redraw).
DocumentEditor* Open(const std::string& path) {
  DocumentInfo info{};
  std::snprintf(info.fileName, sizeof info.fileName, "%s", path.c_str());
  DocumentEditor* doc = CreateDocument(g_app, reinterpret_cast<void*>(1), &info);
  if (!doc) return nullptr;
  ActivateDocument(g_app, doc);
  Redraw(*doc);
  return doc;
}

void BM_OpenToFirstPicture(benchmark::State& state) {
  Prepare(state.range(0) != 0);
  std::string path = SourceFile();
  for (auto _ : state) {
    DocumentEditor* doc = Open(path);
    if (!doc) {
      state.SkipWithError("cannot open");
      break;
    }
    state.PauseTiming();
    CloseDocument(g_app, doc);
    state.ResumeTiming();
  }
  state.SetLabel(state.range(0) ? "functions as refinements" : "flat");
}
BENCHMARK(BM_OpenToFirstPicture)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// One step of a command over an open document; the cursor wraps to the start at the end.
void Steps(benchmark::State& state, int command, bool insideFunction) {
  Prepare(true);
  DocumentEditor* doc = Open(SourceFile());
  if (!doc) {
    state.SkipWithError("cannot open");
    return;
  }
  if (insideFunction) {
    // The middle function's refinement.
    StructElement* e = doc->view.displayed.addr;
    for (int i = 0; e && i < 5000; ++i) e = e->next.addr;
    while (e && e->kind != kKindRefinement) e = e->next.addr;
    if (!e) {
      state.SkipWithError("no refinement");
      return;
    }
    MoveCursorTo(*doc, e->column + 2, e->row + 2);
    RunCommand(g_app, SCMD_OPEN_REFINEMENT);
    if (doc->view.displayed.addr != e->child.addr) {
      state.SkipWithError("the refinement did not open");
      return;
    }
  }
  for (auto _ : state) {
    int before = doc->cursorRow, column = doc->cursorColumn;
    RunCommand(g_app, command);
    if (doc->cursorRow == before && doc->cursorColumn == column) RunCommand(g_app, SCMD_FIRST_CELL);
  }
  state.counters["rows"] = doc->view.totalHeight;
  CloseDocument(g_app, doc);
}

void BM_CursorDown(benchmark::State& state) { Steps(state, SCMD_DOWN, false); }
void BM_PageDown(benchmark::State& state) { Steps(state, SCMD_PAGE_DOWN, false); }
void BM_CursorDownInAFunction(benchmark::State& state) { Steps(state, SCMD_DOWN, true); }
void BM_NextWordInAFunction(benchmark::State& state) { Steps(state, SCMD_NEXT_WORD, true); }
BENCHMARK(BM_CursorDown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageDown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CursorDownInAFunction)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NextWordInAFunction)->Unit(benchmark::kMicrosecond);

// The scroll bar: a line down and a thumb jump, alternating over the whole document.
void BM_ScrollBar(benchmark::State& state) {
  Prepare(true);
  DocumentEditor* doc = Open(SourceFile());
  if (!doc) {
    state.SkipWithError("cannot open");
    return;
  }
  int thumb = 0;
  for (auto _ : state) {
    if (state.range(0))
      ScrollMessage(g_app, 1, 1, 0);  // a line down
    else
      ScrollMessage(g_app, 1, 4, thumb = (thumb + 37) % 101);  // the thumb somewhere else
  }
  state.SetLabel(state.range(0) ? "line" : "thumb");
  CloseDocument(g_app, doc);
}
BENCHMARK(BM_ScrollBar)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_Save(benchmark::State& state) {
  Prepare(true);
  DocumentEditor* doc = Open(SourceFile());
  char target[512];
  if (!doc || !plat::temp_file_name("vebs", target, sizeof target)) {
    state.SkipWithError("cannot open");
    return;
  }
  DocumentInfo info{};
  std::snprintf(info.fileName, sizeof info.fileName, "%s", target);
  for (auto _ : state) {
    if (!SaveEditorDocument(g_app, doc, &info, state.range(0) != 0)) {
      state.SkipWithError("cannot save");
      break;
    }
  }
  state.SetLabel(state.range(0) ? "with source lines" : "automatic save");
  CloseDocument(g_app, doc);
  plat::file_delete(target);
}
BENCHMARK(BM_Save)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
