// Creating, closing, activating and deactivating documents, their size and font, redrawing,
// the title, the displayed list, saving and reloading. Every document keeps its own state in
// its DocumentEditor, active or not; activation only locks its pool and resolves its element
// links from their handles (the pool may have been written out and read back meanwhile).
#include "struct/editor/editor_documents.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "iface/appinterface.h"
#include "iface/page_requests.h"
#include "langc/line_lex.h"
#include "langc/request.h"
#include "memobj/memobj.h"
#include "platform/platform.h"
#include "struct/docs/document_io.h"
#include "struct/editor/commands.h"
#include "struct/editor/editing.h"
#include "struct/editor/editor.h"
#include "struct/editor/refinement_table.h"
#include "struct/model/model.h"
#include "struct/view/raster.h"

namespace sg {
namespace {

constexpr int kDefaultCellWidth = 8, kDefaultCellHeight = 16;

DocumentEditor& of(void* context) { return *static_cast<DocumentEditor*>(context); }

// What the model tells the document: texts to show, refinements made, elements deleted. An
// element that goes takes with it whatever the document kept of it; links are compared by
// handle, which stays right also while the pool is written out.
void forgetElement(void* context, StructElement* e) {
  DocumentEditor& d = of(context);
  const uint32_t h = e->handle;
  if (d.current.handle == h) SetLink(d.current, nullptr);
  if (d.text.element.handle == h || d.structure.first.handle == h ||
      d.structure.last.handle == h || d.structure.anchor.handle == h) {
    d.text = TextSelectionState{};
    d.structure = StructureSelectionState{};
    d.view.selection = ViewSelection{};
  }
  if (d.view.marked.handle == h) SetLink(d.view.marked, nullptr);
  SearchState& s = d.search;
  if (s.current.handle == h || s.start.handle == h || s.end.handle == h || s.hit.handle == h)
    s = SearchState{};  // the search cannot go on where it stood: it ends
}

// The calls of the document's view to its own page window.
void viewChecked(void* context, int command, bool on) { SetChecked(of(context), command, on); }
void viewScrollBar(void* context, int bar, bool shown, int percent, int page) {
  DocumentEditor& d = of(context);
  const EditorHost& h = d.app->host;
  if (h.scrollBar && d.page) h.scrollBar(h.context, d.page, bar, shown, percent, page);
}
void viewInvalidate(void* context, int left, int top, int right, int bottom) {
  DocumentEditor& d = of(context);
  const EditorHost& h = d.app->host;
  if (h.invalidate && d.page) h.invalidate(h.context, d.page, left, top, right, bottom);
}
void viewInvalidateAll(void* context) {
  DocumentEditor& d = of(context);
  const EditorHost& h = d.app->host;
  if (h.invalidateAll && d.page) h.invalidateAll(h.context, d.page);
}
void viewColour(void*, StructElement* e) { langreq::ColourElement(PRGLANGINTERFACE, e); }

// A document editor for the page window, its hooks leading back to it.
void wire(DocumentEditor& d, EditorApp& app, void* page) {
  d.app = &app;
  d.page = page;
  d.modelHooks = ModelHooks{
      &d, [](void* c, int number) { ShowText(*of(c).app, number); },
      [](void* c, StructElement*) { of(c).refinementsChanged = true; }, forgetElement};
  d.ioHooks = DocumentIoHooks{
      &d,
      [](void* c, int number, char* buffer, size_t cap) {
        if (cap) buffer[0] = 0;
        const EditorHost& h = of(c).app->host;
        if (h.text) h.text(h.context, number, buffer, cap);
      },
      [](void* c, int number, const char* argument) { ShowText(*of(c).app, number, argument); },
      [](void* c) { pagereq::Modify(PageSender{of(c)}); }, &d.modelHooks};
  d.view.shared = &app.view;
  d.view.hooks = &d.modelHooks;
  d.view.window =
      ViewWindow{&d, viewChecked, viewScrollBar, viewInvalidate, viewInvalidateAll, viewColour};
}

void releaseDocument(DocumentEditor* d) {
  FreeGrids(d->view);
  const EditorHost& h = d->app->host;
  if (d->view.glyphSheet && h.deleteSheet) h.deleteSheet(h.context, d->view.glyphSheet);
  d->view.glyphSheet = nullptr;
  FreeRefinementTable(d->refinements);
  if (d->record.pool) DEL_MEM(d->record.pool);
  d->~DocumentEditor();
  plat::mem_free(d);
}

// After a layout that made refinements, the table is built anew.
void refreshRefinements(DocumentEditor& d) {
  if (!d.refinementsChanged) return;
  d.refinementsChanged = false;
  BuildRefinementTable(d.refinements, d.root());
}

// The model grids of a window without a structogram: all outside.
void showNothing(View& v) {
  if (!v.grid[kGridGlyphs]) return;
  size_t cells = static_cast<size_t>(v.gridWidth) * static_cast<size_t>(v.gridHeight);
  std::memset(v.grid[kGridGlyphs], kGlyphBlank, cells);
  std::memset(v.grid[kGridClasses], kClassOutside, cells);
  std::memset(v.grid[kGridTypes], kCellOutside, cells);
  UpdateShown(v, 0, v.gridHeight - 1);
}

// The cell size of the document's page window (request 1025 with 1); false when there is none.
bool pageCellSize(const DocumentEditor& d, int* width, int* height) {
  return pagereq::CellSize(PageSender{d}, width, height);
}

// Marks the editor busy for the length of a read or write, also when it ends by an exception.
class Busy {
 public:
  explicit Busy(EditorApp& app) : app_(app), saved_(app.busy) { app.busy = true; }
  ~Busy() { app_.busy = saved_; }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  EditorApp& app_;
  bool saved_;
};

}  // namespace

DocumentEditor* CreateDocument(EditorApp& app, void* page, DocumentInfo* record) {
  DocumentEditor* previous = app.active;
  if (previous) DeactivateDocument(app);
  Busy busy(app);
  DocumentEditor* d = nullptr;
  if (void* block = plat::mem_alloc(sizeof(DocumentEditor))) d = new (block) DocumentEditor;
  bool ok = d != nullptr;
  if (ok) {
    wire(*d, app, page);
    // The language module reads these words from the record; the editor never changes them.
    StructDocument& r = d->record;
    r.languageWords[kLangIndentWidth] = kDefaultIndentWidth;
    r.languageWords[kLangWord1] = kDefaultLanguageWord1;
    r.languageWords[kLangWord2] = kDefaultLanguageWord2;
    r.languageWords[kLangLineLength] = kDefaultLineLength;
    // The record names the pool: reading and writing make it current through the record.
    r.pool = CREATE_MEM();
    ok = r.pool && LOCK_MEM(r.pool);
  }
  if (ok) {
    // The root is the record's: the language module reads and writes the tree below it.
    StructElement* root = CreateElement(kKindRefinement);
    d->record.root = root;
    d->record.rootHandle = root ? root->handle : 0;
    ok = root && ResetRefinementTable(d->refinements, root->handle);
  }
  if (ok) {
    if (record && record->fileName[0]) {
      ok = OpenDocument(&d->record, record, &d->ioHooks) == kOpenOk;
      if (ok) BuildRefinementTable(d->refinements, d->root());
    } else {
      ok = NewDocument(&d->record, &d->ioHooks);
    }
  }
  ok = ok && d->root()->child.addr;
  if (ok) {
    // The colours are the editor's; no document is active to show them yet.
    if (const wb::ColourEntry* colours = pagereq::ColourTable(PageSender{*d}))
      SetColours(app.view, nullptr, colours);
    int cw = kDefaultCellWidth, ch = kDefaultCellHeight, w = 0, h = 0;
    pageCellSize(*d, &cw, &ch);
    if (app.host.clientSize) app.host.clientSize(app.host.context, page, &w, &h);
    SetLink(d->view.displayed, d->root()->child.addr);
    d->current = d->view.displayed;
    ok = SetWindowSize(d->view, std::max(0, w), std::max(0, h), cw, ch);
  }
  if (ok) {
    UNLOCK_MEM(d->record.pool);
  } else if (d) {
    if (d->record.pool) UNLOCK_MEM(d->record.pool);
    releaseDocument(d);
    d = nullptr;
  }
  if (previous) ActivateDocument(app, previous);
  return d;
}

void CloseDocument(EditorApp& app, DocumentEditor* d) {
  if (!d) return;
  if (d == app.active) DeactivateDocument(app);
  releaseDocument(d);
  if (DocumentEditor* active = app.active) LOCK_MEM(active->record.pool);
}

void ActivateDocument(EditorApp& app, DocumentEditor* d) {
  if (!d || d == app.active) return;
  if (app.active) DeactivateDocument(app);
  if (!LOCK_MEM(d->record.pool)) return;
  app.active = d;
  ResolveLinks(*d);
  // The page window may have changed its size while another document was active.
  View& v = d->view;
  int w = 0, h = 0;
  if (!app.host.clientSize || !app.host.clientSize(app.host.context, d->page, &w, &h)) {
    w = v.visibleColumns * v.cellWidth;
    h = v.visibleRows * v.cellHeight;
  }
  v.clientWidth = w;
  v.clientHeight = h;
  // A document whose last layout failed is laid out first: its boxes find nothing.
  if (!d->layoutFailed) {
    CurrentElement(*d);
    ComputeTextPosition(*d);
    PlaceCaret(*d);
  } else {
    LaidOut(*d);
  }
  ShowTitle(*d);
}

void DeactivateDocument(EditorApp& app) {
  DocumentEditor* d = app.active;
  if (!d) return;
  const EditorHost& h = app.host;
  RemoveCaret(app);
  if (d->mouse.buttonDown) {
    if (h.capture) h.capture(h.context, d->page, false);
    if (h.timer) h.timer(h.context, d->page, false, 0);
  }
  EndSelection(*d);
  if (d->mouse.shape != MouseShape::Class && h.mouseShape)
    h.mouseShape(h.context, d->page, MouseShape::Class);
  d->mouse = MouseState{};
  UNLOCK_MEM(d->record.pool);
  app.active = nullptr;
}

void SizeChanged(EditorApp& app, int width, int height) {
  DocumentEditor* d = app.active;
  if (!d) return;
  View& v = d->view;
  // Without grids nothing is drawn until the next size or font change makes them.
  if (!SetWindowSize(v, width, height, v.cellWidth, v.cellHeight)) ShowText(app, kTextOutOfMemory);
  Redraw(*d);
}

void FontChanged(EditorApp& app, const void* font) {
  DocumentEditor* d = app.active;
  if (!d) return;
  View& v = d->view;
  const EditorHost& h = app.host;
  int cw = v.cellWidth, ch = v.cellHeight;
  pageCellSize(*d, &cw, &ch);
  if (!SetWindowSize(v, v.clientWidth, v.clientHeight, cw, ch)) ShowText(app, kTextOutOfMemory);
  if (v.glyphSheet && h.deleteSheet) h.deleteSheet(h.context, v.glyphSheet);
  v.glyphSheet = h.buildSheet && font ? h.buildSheet(h.context, cw, ch, font) : nullptr;
  Redraw(*d);
}

int RedrawFrom(DocumentEditor& d, StructElement* start) {
  if (d.app->active != &d) return kLayoutNothing;
  View& v = d.view;
  int rc = LayoutDisplayed(v, start);
  // Once more after a failure: what the failed layout gave back may be enough now.
  if (rc == kLayoutError) rc = LayoutDisplayed(v, start);
  // A refinement the layout made is a change the undo journal did not see.
  if (rc == kLayoutAgain) ClearUndo(d.undo);
  refreshRefinements(d);
  d.layoutFailed = rc == kLayoutError;
  if (d.layoutFailed) {
    // The grids keep the last whole picture; nothing is found by the half-made boxes.
    RemoveCaret(*d.app);
    SetLink(d.current, nullptr);
    d.textRow = d.textColumn = -1;
    ShowText(*d.app, kTextOutOfMemory);
    return rc;
  }
  if (rc == kLayoutNothing) {
    showNothing(v);
    RemoveCaret(*d.app);
    SetLink(d.current, nullptr);
    d.textRow = d.textColumn = -1;
    return rc;
  }
  ClearModelGrids(v);
  RasteriseArea(v, v.scrollColumn, v.scrollRow, v.gridWidth, v.gridHeight);
  CurrentElement(d);
  ComputeTextPosition(d);
  if (!d.text.active) PlaceCaret(d);
  ShowTitle(d);
  WindowInvalidateAll(v);
  return rc;
}

int Redraw(DocumentEditor& d) {
  return RedrawFrom(d, d.view.totalHeight > 0 && !d.layoutFailed ? CurrentElement(d) : nullptr);
}

bool LaidOut(DocumentEditor& d) {
  return !d.layoutFailed || RedrawFrom(d, nullptr) != kLayoutError;
}

bool ShowList(DocumentEditor& d, StructElement* list) {
  View& v = d.view;
  StructElement* before = v.displayed.addr;
  const int column = v.scrollColumn, row = v.scrollRow;
  EndSelection(d);
  SetLink(v.displayed, list);
  v.scrollColumn = v.scrollRow = 0;
  int rc = RedrawFrom(d, nullptr);
  if (rc == kLayoutDone || rc == kLayoutAgain) return true;
  SetLink(v.displayed, before);
  v.scrollColumn = column;
  v.scrollRow = row;
  RedrawFrom(d, nullptr);
  return false;
}

void ShowTitle(DocumentEditor& d) {
  StructElement* list = d.view.displayed.addr;
  if (d.app->active != &d || !list) return;
  char title[256] = {};
  StructElement* owner = list->parent.addr;
  if (!owner || owner == d.root()) {
    const wb::DocumentRecord* record = pagereq::CurrentRecord(PageSender{d});
    if (!record) return;
    std::memcpy(title, record->title, sizeof record->title);
    title[sizeof record->title - 1] = 0;
  } else if (owner->text) {
    size_t n = std::min<size_t>(owner->textLength, sizeof title - 1);
    std::memcpy(title, owner->text, n);
    for (size_t i = 0; i < n; ++i)
      if (title[i] == '\n') title[i] = ' ';
  }
  pagereq::SetInfoField(PageSender{d}, pagereq::kInfoFieldTitle, title);
}

namespace {

// Whether e is drawn in the displayed structogram: it lies under the displayed list's owner and
// not inside a refinement drawn closed there (the root is a refinement too).
bool drawn(const DocumentEditor& d, const StructElement* e) {
  const StructElement* owner = d.view.displayed.addr->parent.addr;
  for (const StructElement* p = e->parent.addr; p; p = p->parent.addr) {
    if (p == owner) return true;
    if (p->kind == kKindRefinement) return false;
  }
  return false;
}

// The list whose picture draws e: the child list of the nearest refinement above it (the
// root's list for the top level).
StructElement* listDrawing(const StructElement* e) {
  StructElement* p = e->parent.addr;
  while (p && p->kind != kKindRefinement) p = p->parent.addr;
  return p ? p->child.addr : nullptr;
}

}  // namespace

bool ShowElement(DocumentEditor& d, StructElement* e) {
  if (!e || !d.view.displayed.addr) return false;
  if (drawn(d, e)) return true;
  StructElement* list = listDrawing(e);
  return list && ShowList(d, list);
}

int SaveEditorDocument(EditorApp& app, DocumentEditor* d, DocumentInfo* record, bool updateLines) {
  if (!d || !record) return 0;
  DocumentEditor* active = app.active;
  int ok;
  {
    Busy busy(app);
    ok = SaveDocument(&d->record, record, updateLines, &d->ioHooks);
  }
  if (active && active != d) LOCK_MEM(active->record.pool);
  // A save the user asked for that was refused for a text ending inside a comment puts the
  // cursor behind that text, showing the refinement that holds it when another list is
  // displayed; an automatic save leaves the view and the cursor alone.
  if (!ok && updateLines && d == active && d->view.displayed.addr) {
    StructElement* open = langc::FirstTextInComment(d->root()->child.addr);
    if (open && ShowElement(*d, open)) CursorToOffset(*d, open, open->textLength);
  }
  if (d == active && app.view.settings.lineNumbers) Redraw(*d);
  return ok;
}

void ReloadEditorDocument(EditorApp& app, DocumentEditor* d, DocumentInfo* record) {
  if (!d || !record || !record->fileName[0]) return;
  DocumentEditor* active = app.active;
  const bool isActive = d == active;
  if (isActive) {
    EndSelection(*d);
    RemoveCaret(app);
  }
  // Every element goes (reading replaces the list); the model's hooks make the document forget
  // whatever referred to one. The document starts again at its top left.
  SetLink(d->view.displayed, nullptr);
  d->view.scrollColumn = d->view.scrollRow = 0;
  d->cursorColumn = d->cursorRow = 1;
  ResetRefinementTable(d->refinements, d->record.rootHandle);
  ClearUndo(d->undo);
  int rc;
  {
    Busy busy(app);
    rc = ReloadDocument(&d->record, record, &d->ioHooks);
  }
  if (rc == kOpenOk) {
    BuildRefinementTable(d->refinements, d->root());
    SetLink(d->view.displayed, d->root()->child.addr);
    d->current = d->view.displayed;
  }
  if (!isActive) {
    if (active) LOCK_MEM(active->record.pool);
    return;
  }
  d->mouse = MouseState{};
  Redraw(*d);
}

}  // namespace sg
