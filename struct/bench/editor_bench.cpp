// Benchmarks of the editor on a C file of 250,000 lines (about 10,000 functions): opening it up
// to the first picture (reading with restructuring, laying out and rasterising the window),
// moving the cursor and scrolling over the top level and inside a function, editing (a typed
// character with re-wrap, layout and grid update; pasting a structure of 10,000 elements and
// undoing it; dissolving and making a refinement of a top-level function; the undo journal's
// memory for typing), saving it as structure-commented C, and preparing it for printing. The window is 200 x 60 cells;
// painting itself is the window system's.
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
#include "langc/ids.h"
#include "struct/editor/commands.h"
#include "struct/editor/editing.h"
#include "struct/editor/undo.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"
#include "struct/editor/search.h"
#include "struct/model/model.h"
#include "struct/editor/overview.h"
#include "struct/editor/printing.h"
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


// ---- Editing ----

// The refinement of the middle function at the top level.
StructElement* MiddleFunction(DocumentEditor* doc) {
  StructElement* e = doc->view.displayed.addr;
  for (int i = 0; e && i < 5000; ++i) e = e->next.addr;
  while (e && e->kind != kKindRefinement) e = e->next.addr;
  return e;
}

uint32_t CountElements(const StructElement* e) {
  uint32_t n = 0;
  for (; e; e = e->next.addr) n += 1 + CountElements(e->child.addr);
  return n;
}

// The sample opened, with its middle top-level function (nullptr, the benchmark skipped, when
// it cannot be opened).
StructElement* OpenAtMiddleFunction(benchmark::State& state, DocumentEditor*& doc) {
  doc = Open(SourceFile());
  StructElement* f = doc ? MiddleFunction(doc) : nullptr;
  if (!f) state.SkipWithError("cannot open");
  return f;
}

// The cursor on the first text cell of e.
void OnElement(DocumentEditor* doc, StructElement* e) {
  const CellRect a = TextArea(e);
  MoveCursorTo(*doc, a.column, a.row);
}

// One typed character (command 7 as message 1038 runs it), a blank after every seventh: in the
// first text of the middle function (its refinement displayed), or in the middle function's
// title at the top level among 10,000 siblings.
void BM_TypeACharacter(benchmark::State& state) {
  Prepare(true);
  DocumentEditor* doc = nullptr;
  StructElement* f = OpenAtMiddleFunction(state, doc);
  if (!f) return;
  StructElement* target = f;
  if (state.range(0)) {
    OnElement(doc, f);
    RunCommand(g_app, SCMD_OPEN_REFINEMENT);
    // The first text element of the function's body.
    target = doc->view.displayed.addr;
    while (target && target->child.addr) target = target->child.addr;
  }
  if (!target) {
    state.SkipWithError("no text");
    return;
  }
  OnElement(doc, target);
  int n = 0;
  for (auto _ : state) {
    g_app.typed = ++n % 8 ? 'x' : ' ';
    RunCommand(g_app, SCMD_INSERT_CHAR);
  }
  state.SetLabel(state.range(0) ? "in a function" : "a title at the top level");
  CloseDocument(g_app, doc);
}
BENCHMARK(BM_TypeACharacter)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Pasting a run of top-level functions of 10,000 elements in the middle of the top level, and
// undoing that paste.
void PasteAndUndo(benchmark::State& state, bool timePaste) {
  Prepare(true);
  DocumentEditor* doc = nullptr;
  StructElement* first = OpenAtMiddleFunction(state, doc);
  if (!first) return;
  StructElement* last = first;
  uint32_t elements = CountElements(first->child.addr) + 1;
  while (elements < 10000 && last->next.addr) {
    last = last->next.addr;
    elements += 1 + CountElements(last->child.addr);
  }
  CopyToClipboard(g_app.clipboard, first, last, nullptr);
  StructElement* at = first;
  for (int i = 0; at && i < 100; ++i) at = at->next.addr;  // behind the copied run
  for (auto _ : state) {
    if (!timePaste) state.PauseTiming();
    MoveCursorTo(*doc, at->column + 2, at->row);  // its top border: before it
    RunCommand(g_app, SCMD_PASTE_STRUCTURES);
    if (timePaste) state.PauseTiming(); else state.ResumeTiming();
    RunCommand(g_app, SCMD_UNDO);
    if (timePaste) state.ResumeTiming();
    if (!timePaste) state.PauseTiming();
    at = first;
    for (int i = 0; at && i < 100; ++i) at = at->next.addr;
    if (!timePaste) state.ResumeTiming();
  }
  state.counters["elements"] = elements;
  ClearClipboard(g_app.clipboard);
  CloseDocument(g_app, doc);
}
void BM_PasteAStructure(benchmark::State& state) { PasteAndUndo(state, true); }
void BM_UndoAPaste(benchmark::State& state) { PasteAndUndo(state, false); }
BENCHMARK(BM_PasteAStructure)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_UndoAPaste)->Unit(benchmark::kMillisecond)->Iterations(20);

// Dissolving the middle function's refinement at the top level (command 34), and making one of
// it again (33); each undone untimed. With the compact layout ("views", the default) the top
// level is as wide as its widest element: the function's body, dissolved into it, widens it,
// and every title of the top level is wrapped anew (and again by the undo); with the fixed width
// only the changed elements are.
void RefinementCommand(benchmark::State& state, int command) {
  Prepare(true);
  const bool compact = state.range(0) != 0;
  g_app.view.settings.views = compact;
  DocumentEditor* doc = nullptr;
  StructElement* f = OpenAtMiddleFunction(state, doc);
  if (!f) return;
  for (auto _ : state) {
    state.PauseTiming();
    f = MiddleFunction(doc);
    OnElement(doc, f);
    state.ResumeTiming();
    RunCommand(g_app, command);
    state.PauseTiming();
    RunCommand(g_app, SCMD_UNDO);
    state.ResumeTiming();
  }
  state.SetLabel(compact ? "compact layout" : "fixed width");
  g_app.view.settings.views = true;
  ClearClipboard(g_app.clipboard);
  CloseDocument(g_app, doc);
}
void BM_DissolveARefinement(benchmark::State& state) {
  RefinementCommand(state, SCMD_DISSOLVE_REFINEMENT);
}
void BM_MakeARefinement(benchmark::State& state) { RefinementCommand(state, SCMD_MAKE_REFINEMENT); }
BENCHMARK(BM_DissolveARefinement)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_MakeARefinement)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(50);

// The undo journal's bytes for 1,000 steps of typing: one character each, the cursor moved on
// between them (a command of its own ends a step of typing).
void BM_UndoMemoryOfTyping(benchmark::State& state) {
  Prepare(true);
  DocumentEditor* doc = nullptr;
  StructElement* f = OpenAtMiddleFunction(state, doc);
  if (!f) return;
  OnElement(doc, f);
  RunCommand(g_app, SCMD_OPEN_REFINEMENT);
  StructElement* target = doc->view.displayed.addr;
  while (target && target->child.addr) target = target->child.addr;
  size_t bytes = 0, steps = 0;
  for (auto _ : state) {
    ClearUndo(doc->undo);
    OnElement(doc, target);
    for (int i = 0; i < 1000; ++i) {
      g_app.typed = 'y';
      RunCommand(g_app, SCMD_INSERT_CHAR);
      RunCommand(g_app, SCMD_LEFT);
    }
    bytes = doc->undo.bytes;
    steps = UndoStepCount(doc->undo);
  }
  state.counters["steps"] = double(steps);
  state.counters["bytes"] = double(bytes);
  state.counters["bytes per step"] = steps ? double(bytes) / double(steps) : 0;
  CloseDocument(g_app, doc);
}
BENCHMARK(BM_UndoMemoryOfTyping)->Unit(benchmark::kMillisecond)->Iterations(1);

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

// Printing: the preparation of a print run of the whole document (every refinement marked,
// laid out at the print width and cut into pages, with the index pages), and the sheet and SVG
// of one refinement of about 1,000 elements (a function of 250 statements, loops and ifs).
void BM_PreparePrint(benchmark::State& state) {
  Prepare(true);
  DocumentEditor* doc = Open(SourceFile());
  if (!doc) {
    state.SkipWithError("cannot open");
    return;
  }
  size_t pages = 0;
  for (auto _ : state) {
    Transaction transaction;
    MarkAllRefinements(*doc, true);
    PrintRun run;
    if (!PreparePrintRun(*doc, run)) {
      state.SkipWithError("cannot prepare");
      break;
    }
    pages = run.pages.size();
  }
  state.counters["refinements"] = double(doc->refinements.count);
  state.counters["pages"] = double(pages);
  CloseDocument(g_app, doc);
}
BENCHMARK(BM_PreparePrint)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SvgOfARefinement(benchmark::State& state) {
  Prepare(true);
  std::string source = "int big(int n)\n{\n    int i = 0, s = 0;\n";
  for (int k = 0; k < 250; ++k)
    source += "    if (n > " + std::to_string(k) + ")\n        s += " + std::to_string(k) +
              ";\n    else\n        s -= i;\n    for (i = 0; i < 3; i++)\n        s++;\n";
  source += "    return s;\n}\n";
  char path[512];
  if (!plat::temp_file_name("vebp", path, sizeof path)) {
    state.SkipWithError("no temporary file");
    return;
  }
  FILE* f = std::fopen(path, "wb");
  if (!f) {
    state.SkipWithError("no temporary file");
    return;
  }
  std::fwrite(source.data(), 1, source.size(), f);
  std::fclose(f);
  DocumentEditor* doc = Open(path);
  if (!doc || doc->refinements.count < 2) {
    state.SkipWithError("cannot open");
    return;
  }
  size_t bytes = 0, texts = 0;
  for (auto _ : state) {
    Transaction transaction;
    Sheet sheet;
    if (!ListSheet(*doc, 1, 110, sheet)) {
      state.SkipWithError("cannot lay out");
      break;
    }
    std::string svg = SheetSvg(sheet, *doc->view.shared, 8, 16, 1.5);
    bytes = svg.size();
    texts = sheet.texts.size();
    benchmark::DoNotOptimize(svg.data());
  }
  state.counters["svg bytes"] = double(bytes);
  state.counters["texts"] = double(texts);
  CloseDocument(g_app, doc);
  plat::file_delete(path);
}
BENCHMARK(BM_SvgOfARefinement)->Unit(benchmark::kMillisecond)->Iterations(10);

// The exported picture of many refinements: the first 1,000 of the large document marked, laid
// out one below the other, and its SVG.
void BM_SvgOfMarkedRefinements(benchmark::State& state) {
  Prepare(true);
  DocumentEditor* doc = Open(SourceFile());
  if (!doc) {
    state.SkipWithError("cannot open");
    return;
  }
  size_t bytes = 0, rows = 0;
  for (auto _ : state) {
    Transaction transaction;
    MarkAllRefinements(*doc, false);
    for (uint32_t i = 0; i < doc->refinements.count && i < 1000; ++i)
      doc->refinements.entries[i].flags |= kEntryMarked;
    Sheet sheet;
    if (!PictureSheet(*doc, 110, sheet)) {
      state.SkipWithError("cannot lay out");
      break;
    }
    std::string svg = SheetSvg(sheet, *doc->view.shared, 8, 16, 1.5, ScreenFont(*doc));
    bytes = svg.size();
    rows = size_t(sheet.rows);
    benchmark::DoNotOptimize(svg.data());
  }
  state.counters["svg bytes"] = double(bytes);
  state.counters["rows"] = double(rows);
  CloseDocument(g_app, doc);
}
BENCHMARK(BM_SvgOfMarkedRefinements)->Unit(benchmark::kMillisecond)->Iterations(3);

namespace {

// A search through every element text for a word that is not there, the steps driven as the
// workbench drives them (1050, then 1053 with 1 after every step that moved on).
void BM_SearchAWordThatIsNotThere(benchmark::State& state) {
  Prepare(true);
  DocumentEditor* doc = Open(SourceFile());
  if (!doc) {
    state.SkipWithError("cannot open");
    return;
  }
  wb::SearchRequest r{};
  std::snprintf(r.search, sizeof r.search, "%s", "nirgendwo");
  r.forward = 1;
  r.wrapAround = 1;
  r.matchCase = static_cast<uint16_t>(state.range(0));
  r.confirm = 1;
  int steps = 0;
  for (auto _ : state) {
    MoveCursorTo(*doc, 1, 1);
    int rc = SearchStart(g_app, &r);
    for (steps = 1; rc == kStepNext; ++steps) rc = SearchEnd(g_app, true, &r);
    SearchEnd(g_app, false, &r);
  }
  state.SetLabel(std::to_string(steps) + " steps, " + (state.range(0) ? "case kept" : "case ignored"));
  CloseDocument(g_app, doc);
}
BENCHMARK(BM_SearchAWordThatIsNotThere)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

// Go to source line: the element of a line near the file's end marked, its refinement shown.
void BM_GoToLine(benchmark::State& state) {
  Prepare(true);
  DocumentEditor* doc = Open(SourceFile());
  if (!doc) {
    state.SkipWithError("cannot open");
    return;
  }
  uint32_t line = 240000;
  for (auto _ : state) {
    GoToLine(*doc, line);
    line = line == 240000 ? 240013 : 240000;  // another function each time
  }
  CloseDocument(g_app, doc);
}
BENCHMARK(BM_GoToLine)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
