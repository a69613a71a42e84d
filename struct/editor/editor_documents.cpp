// Creating, closing, activating and deactivating documents, their size and font, redrawing,
// the title, the displayed list, saving and reloading. The active document's state lives in
// g_editor, g_view and g_model; deactivation stores it into the record, activation takes it
// back (element addresses travel as handles).
#include "struct/editor/editor_documents.h"

#include <algorithm>
#include <cstring>

#include "langc/request.h"
#include "memobj/memobj.h"
#include "platform/platform.h"
#include "struct/editor/commands.h"
#include "struct/docs/document_io.h"
#include "struct/editor/editor.h"
#include "struct/model/model.h"
#include "struct/view/raster.h"
#include "struct/editor/refinement_table.h"
#include "iface/appinterface.h"

namespace {

constexpr int kDefaultCellWidth = 8, kDefaultCellHeight = 16;

intptr_t send(void* page, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return g_host.send && page ? g_host.send(page, message, wParam, lParam) : 0;
}

uint32_t handleOf(const StructElement* e) { return e ? e->handle : 0; }
StructElement* elementOf(uint32_t handle) {
  return handle ? static_cast<StructElement*>(GET_NODE_ADDRESS(handle)) : nullptr;
}

void freeGrids(void* (&grids)[5]) {
  for (void*& g : grids) {
    plat::mem_free(g);
    g = nullptr;
  }
}

// The grids of a window: visible cells + 1 in both directions. False when one cannot be made.
bool makeGrids(void* (&grids)[5], int gridWidth, int gridHeight) {
  size_t cells = static_cast<size_t>(gridWidth) * static_cast<size_t>(gridHeight);
  for (void*& g : grids) {
    g = plat::mem_alloc(cells);
    if (!g) {
      freeGrids(grids);
      return false;
    }
  }
  return true;
}

void releaseDocument(StructDocument* doc) {
  freeGrids(doc->grids);
  if (doc->glyphSheet && g_host.deleteSheet) g_host.deleteSheet(doc->glyphSheet);
  doc->glyphSheet = nullptr;
  FreeRefinementTable(doc);
  if (doc->pool) DEL_MEM(doc->pool);
  plat::mem_free(doc);
}

// The state of the active document into its record; the pool stays as it is.
void storeState(StructDocument* doc) {
  const ViewState& v = g_view;
  const EditorState& ed = g_editor;
  doc->window = ed.page;
  doc->scrollColumn = static_cast<int16_t>(v.scrollColumn);
  doc->scrollRow = static_cast<int16_t>(v.scrollRow);
  doc->visibleColumns = static_cast<int16_t>(v.visibleColumns);
  doc->visibleRows = static_cast<int16_t>(v.visibleRows);
  doc->gridWidth = static_cast<int16_t>(v.gridWidth);
  doc->gridHeight = static_cast<int16_t>(v.gridHeight);
  doc->cellWidth = static_cast<int16_t>(v.cellWidth);
  doc->cellHeight = static_cast<int16_t>(v.cellHeight);
  doc->totalWidth = static_cast<int16_t>(v.totalWidth);
  doc->totalHeight = static_cast<int16_t>(v.totalHeight);
  doc->widthSetting = static_cast<int16_t>(v.settings.width);
  doc->glyphSheet = v.glyphSheet;
  for (int i = 0; i < kGridCount; ++i) doc->grids[i] = v.grid[i];
  doc->markedLine = v.markedLine;
  doc->markedLineHandle = handleOf(v.marked);
  doc->root = ed.root;
  doc->rootHandle = handleOf(ed.root);
  doc->displayed = g_model.displayed.addr;
  doc->displayedHandle = handleOf(g_model.displayed.addr);
  doc->currentHandle = handleOf(ed.current);
  doc->cursorColumn = static_cast<int16_t>(ed.cursorColumn);
  doc->cursorRow = static_cast<int16_t>(ed.cursorRow);
}

// The record's state into the globals (its pool is the current one).
void loadState(StructDocument* doc) {
  ViewState& v = g_view;
  EditorState& ed = g_editor;
  ed.page = doc->window;
  v.scrollColumn = doc->scrollColumn;
  v.scrollRow = doc->scrollRow;
  v.visibleColumns = doc->visibleColumns;
  v.visibleRows = doc->visibleRows;
  v.gridWidth = doc->gridWidth;
  v.gridHeight = doc->gridHeight;
  v.cellWidth = doc->cellWidth > 0 ? doc->cellWidth : kDefaultCellWidth;
  v.cellHeight = doc->cellHeight > 0 ? doc->cellHeight : kDefaultCellHeight;
  v.totalWidth = doc->totalWidth;
  v.totalHeight = doc->totalHeight;
  v.pageColumns = std::min(v.visibleColumns, v.totalWidth);
  v.pageRows = std::min(v.visibleRows, v.totalHeight);
  int w = 0, h = 0;
  if (!g_host.clientSize || !g_host.clientSize(ed.page, &w, &h)) {
    w = v.visibleColumns * v.cellWidth;
    h = v.visibleRows * v.cellHeight;
  }
  v.clientWidth = w;
  v.clientHeight = h;
  v.glyphSheet = doc->glyphSheet;
  for (int i = 0; i < kGridCount; ++i) v.grid[i] = static_cast<uint8_t*>(doc->grids[i]);
  v.markedLine = doc->markedLine;
  v.marked = elementOf(doc->markedLineHandle);
  v.selection = ViewSelection{};
  ed.root = elementOf(doc->rootHandle);
  doc->root = ed.root;
  StructElement* displayed = elementOf(doc->displayedHandle);
  SetLink(g_model.displayed, displayed);
  doc->displayed = displayed;
  ed.current = elementOf(doc->currentHandle);
  ed.cursorColumn = doc->cursorColumn;
  ed.cursorRow = doc->cursorRow;
  ed.text = TextSelectionState{};
  ed.structure = StructureSelectionState{};
  ed.mouse = MouseState{};
}

// The globals of no document.
void clearState() {
  ViewState& v = g_view;
  EditorState& ed = g_editor;
  for (auto*& g : v.grid) g = nullptr;
  v.glyphSheet = nullptr;
  v.marked = nullptr;
  v.selection = ViewSelection{};
  SetLink(g_model.displayed, nullptr);
  ed.active = nullptr;
  ed.page = nullptr;
  ed.root = nullptr;
  ed.current = nullptr;
  ed.text = TextSelectionState{};
  ed.structure = StructureSelectionState{};
  ed.mouse = MouseState{};
  ed.caret = CaretKind::None;
}

// After a layout that made refinements, the table is built anew.
void refreshRefinements() {
  if (!g_editor.refinementsChanged || !g_editor.active) return;
  g_editor.refinementsChanged = false;
  StructDocument* doc = g_editor.active;
  doc->root = g_editor.root;
  BuildRefinementTable(doc);
}

// The model grids of a window without a structogram: all outside.
void showNothing() {
  ViewState& v = g_view;
  if (!v.grid[kGridGlyphs]) return;
  size_t cells = static_cast<size_t>(v.gridWidth) * static_cast<size_t>(v.gridHeight);
  std::memset(v.grid[kGridGlyphs], kGlyphBlank, cells);
  std::memset(v.grid[kGridClasses], kClassOutside, cells);
  std::memset(v.grid[kGridTypes], kCellOutside, cells);
  UpdateShown(0, v.gridHeight - 1);
}

void forgetElement(StructElement* e) {
  EditorState& ed = g_editor;
  if (ed.current == e) ed.current = nullptr;
  if (ed.text.element == e || ed.structure.first == e || ed.structure.last == e ||
      ed.structure.anchor == e) {
    ed.text = TextSelectionState{};
    ed.structure = StructureSelectionState{};
    g_view.selection = ViewSelection{};
  }
  if (g_view.marked == e) g_view.marked = nullptr;
}

void* activePage() { return g_editor.page; }

// Marks the editor busy for the length of a read or write.
struct Busy {
  bool saved = g_editor.busy;
  Busy() { g_editor.busy = true; }
  ~Busy() { g_editor.busy = saved; }
};

}  // namespace

void InstallEditorHooks() {
  ViewWindow& w = g_view.window;
  w.setChecked = [](int command, bool on) { SetChecked(command, on); };
  w.setScrollBar = [](int bar, bool shown, int percent) {
    if (g_host.scrollBar && activePage()) g_host.scrollBar(activePage(), bar, shown, percent);
  };
  w.invalidate = [](int left, int top, int right, int bottom) {
    if (g_host.invalidate && activePage()) g_host.invalidate(activePage(), left, top, right, bottom);
  };
  w.invalidateAll = [] {
    if (g_host.invalidateAll && activePage()) g_host.invalidateAll(activePage());
  };
  w.colourElement = [](StructElement* e) { langreq::ColourElement(PRGLANGINTERFACE, e); };

  g_model.hooks.showText = [](int number) { ShowText(number); };
  g_model.hooks.refinementAdded = [](StructElement*) { g_editor.refinementsChanged = true; };
  g_model.hooks.elementDeleted = forgetElement;

  g_documentIo.loadText = [](int number, char* buffer, size_t cap) {
    if (cap) buffer[0] = 0;
    if (g_host.text) g_host.text(number, buffer, cap);
  };
  g_documentIo.showText = [](int number, const char* argument) { ShowText(number, argument); };
  g_documentIo.markModified = [](StructDocument* doc) {
    send(doc->window, wb::PR_MODIFY, 0, 0);
  };
  g_documentIo.resetRefinements = [](StructDocument* doc) { ResetRefinementTable(doc); };
  g_documentIo.buildRefinements = BuildRefinementTable;
}

bool PageCellSize(void* page, int* width, int* height) {
  // The workbench writes a logical font into the buffer and the cell height and width into
  // its first two 16-bit fields.
  alignas(8) int16_t font[64] = {};
  if (!send(page, wb::PR_SERVICE, wb::PS_FONT, reinterpret_cast<intptr_t>(font)) || font[0] <= 0 ||
      font[1] <= 0)
    return false;
  *height = font[0];
  *width = font[1];
  return true;
}

StructDocument* CreateDocument(void* page, DocumentInfo* record) {
  StructDocument* previous = g_editor.active;
  if (previous) DeactivateDocument();
  Busy busy;
  auto* doc = static_cast<StructDocument*>(plat::mem_alloc(sizeof(StructDocument)));
  bool ok = doc != nullptr;
  if (ok) {
    doc->window = page;
    doc->cursorColumn = doc->cursorRow = 1;
    doc->languageWords[kLangIndentWidth] = kDefaultIndentWidth;
    doc->languageWords[kLangWord1] = kDefaultLanguageWord1;
    doc->languageWords[kLangWord2] = kDefaultLanguageWord2;
    doc->languageWords[kLangLineLength] = kDefaultLineLength;
    doc->pool = CREATE_MEM();
    ok = doc->pool && LOCK_MEM(doc->pool);
  }
  if (ok) {
    doc->root = CreateElement(kKindRefinement);
    doc->rootHandle = handleOf(doc->root);
    ok = doc->root && ResetRefinementTable(doc);
  }
  if (ok) {
    if (record && record->fileName[0])
      ok = OpenDocument(doc, record) == kOpenOk;
    else
      ok = NewDocument(doc);
  }
  ok = ok && doc->displayed;
  if (ok) {
    if (auto* colours = reinterpret_cast<const wb::ColourEntry*>(
            send(page, wb::PR_SERVICE, wb::PS_COLOUR_TABLE, 0)))
      SetColours(colours);
    int cw = kDefaultCellWidth, ch = kDefaultCellHeight, w = 0, h = 0;
    PageCellSize(page, &cw, &ch);
    if (g_host.clientSize) g_host.clientSize(page, &w, &h);
    doc->cellWidth = static_cast<int16_t>(cw);
    doc->cellHeight = static_cast<int16_t>(ch);
    doc->visibleColumns = static_cast<int16_t>(std::max(0, w) / cw);
    doc->visibleRows = static_cast<int16_t>(std::max(0, h) / ch);
    doc->gridWidth = static_cast<int16_t>(doc->visibleColumns + 1);
    doc->gridHeight = static_cast<int16_t>(doc->visibleRows + 1);
    doc->displayedHandle = handleOf(doc->displayed);
    doc->currentHandle = doc->displayedHandle;
    ok = makeGrids(doc->grids, doc->gridWidth, doc->gridHeight);
  }
  if (ok) {
    UNLOCK_MEM(doc->pool);
  } else if (doc) {
    if (doc->pool) UNLOCK_MEM(doc->pool);
    releaseDocument(doc);
    doc = nullptr;
  }
  if (previous) ActivateDocument(previous);
  return doc;
}

void CloseDocument(StructDocument* doc) {
  if (!doc) return;
  if (doc == g_editor.active) DeactivateDocument();
  releaseDocument(doc);
  if (StructDocument* active = g_editor.active) LOCK_MEM(active->pool);
}

void ActivateDocument(StructDocument* doc) {
  if (!doc || doc == g_editor.active) return;
  if (g_editor.active) DeactivateDocument();
  if (!LOCK_MEM(doc->pool)) return;
  g_editor.active = doc;
  loadState(doc);
  CurrentElement();
  ComputeTextPosition();
  PlaceCaret();
  ShowTitle();
}

void DeactivateDocument() {
  StructDocument* doc = g_editor.active;
  if (!doc) return;
  EditorState& ed = g_editor;
  RemoveCaret();
  if (ed.mouse.buttonDown) {
    if (g_host.capture) g_host.capture(ed.page, false);
    if (g_host.timer) g_host.timer(ed.page, false, 0);
  }
  EndSelection();
  if (ed.mouse.shape != MouseShape::Class && g_host.mouseShape) g_host.mouseShape(ed.page, MouseShape::Class);
  storeState(doc);
  UNLOCK_MEM(doc->pool);
  clearState();
}

void SizeChanged(int width, int height) {
  if (!g_editor.active) return;
  ViewState& v = g_view;
  // Without grids nothing is drawn until the next size or font change makes them.
  if (!SetWindowSize(width, height, v.cellWidth, v.cellHeight)) ShowText(kTextOutOfMemory);
  Redraw();
}

void FontChanged(const void* font) {
  if (!g_editor.active) return;
  ViewState& v = g_view;
  int cw = v.cellWidth, ch = v.cellHeight;
  PageCellSize(g_editor.page, &cw, &ch);
  if (!SetWindowSize(v.clientWidth, v.clientHeight, cw, ch)) ShowText(kTextOutOfMemory);
  if (v.glyphSheet && g_host.deleteSheet) g_host.deleteSheet(v.glyphSheet);
  v.glyphSheet = g_host.buildSheet && font ? g_host.buildSheet(cw, ch, font) : nullptr;
  Redraw();
}

int RedrawFrom(StructElement* start) {
  EditorState& ed = g_editor;
  if (!ed.active) return kLayoutNothing;
  int rc = LayoutDisplayed(start);
  refreshRefinements();
  if (rc == kLayoutNothing) {
    showNothing();
    RemoveCaret();
    ed.current = nullptr;
    ed.textRow = ed.textColumn = -1;
    return rc;
  }
  ViewState& v = g_view;
  ClearModelGrids();
  RasteriseArea(v.scrollColumn, v.scrollRow, v.gridWidth, v.gridHeight);
  CurrentElement();
  ComputeTextPosition();
  if (!ed.text.active) PlaceCaret();
  ShowTitle();
  if (v.window.invalidateAll) v.window.invalidateAll();
  return rc;
}

int Redraw() { return RedrawFrom(g_view.totalHeight > 0 ? CurrentElement() : nullptr); }

bool ShowList(StructElement* list) {
  ViewState& v = g_view;
  StructElement* before = g_model.displayed.addr;
  const int column = v.scrollColumn, row = v.scrollRow;
  EndSelection();
  SetLink(g_model.displayed, list);
  v.scrollColumn = v.scrollRow = 0;
  int rc = RedrawFrom(nullptr);
  if (rc == kLayoutDone || rc == kLayoutAgain) return true;
  SetLink(g_model.displayed, before);
  v.scrollColumn = column;
  v.scrollRow = row;
  RedrawFrom(nullptr);
  return false;
}

void ShowTitle() {
  EditorState& ed = g_editor;
  StructElement* list = g_model.displayed.addr;
  if (!ed.active || !list) return;
  char title[256] = {};
  StructElement* owner = list->parent.addr;
  if (!owner || owner == ed.root) {
    auto* record = reinterpret_cast<const wb::DocumentRecord*>(
        send(ed.page, wb::PR_SERVICE, wb::PS_CURRENT_RECORD, 0));
    if (!record) return;
    std::memcpy(title, record->title, sizeof record->title);
    title[sizeof record->title - 1] = 0;
  } else if (owner->text) {
    size_t n = std::min<size_t>(owner->textLength, sizeof title - 1);
    std::memcpy(title, owner->text, n);
    for (size_t i = 0; i < n; ++i)
      if (title[i] == '\n') title[i] = ' ';
  }
  send(ed.page, wb::PR_INFO_FIELD, 4, reinterpret_cast<intptr_t>(title));
}

int SaveEditorDocument(StructDocument* doc, DocumentInfo* record, bool updateLines) {
  if (!doc || !record) return 0;
  StructDocument* active = g_editor.active;
  if (doc == active) storeState(doc);
  int ok;
  {
    Busy busy;
    ok = SaveDocument(doc, record, updateLines);
  }
  if (active && active != doc) LOCK_MEM(active->pool);
  if (doc == active && g_view.settings.lineNumbers) Redraw();
  return ok;
}

void ReloadEditorDocument(StructDocument* doc, DocumentInfo* record) {
  if (!doc || !record || !record->fileName[0]) return;
  StructDocument* active = g_editor.active;
  const bool isActive = doc == active;
  if (isActive) {
    EndSelection();
    RemoveCaret();
    storeState(doc);
  }
  {
    Busy busy;
    ReloadDocument(doc, record);
  }
  if (!isActive) {
    if (active) LOCK_MEM(active->pool);
    return;
  }
  doc->displayedHandle = handleOf(doc->displayed);
  loadState(doc);
  Redraw();
}
