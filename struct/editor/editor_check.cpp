// The invariants of the editor's state, stated once and checked here (the tests check them
// after every operation):
//  - without an active document there is no caret;
//  - the active document belongs to the application: its view shares the application's
//    settings, and its hooks and window calls lead back to the document itself;
//  - while it is active every element link it keeps (ForEachKeptLink) names a live element of
//    its pool: the address is the one GET_NODE_ADDRESS gives for the handle (both null for
//    none), and the record's root is such an element;
//  - the grids are all there (or, after memory ran out for them, all missing) and are
//    visible + 1 cells wide and high;
//  - text and structure selection are never active together; the view's highlight is the one
//    of the active selection (none without);
//  - a text selection lies in one element of the displayed list; a structure selection is a
//    run of siblings first..last of the displayed list (or below it), anchor included;
//  - the current element, when there is one, is an element of the displayed list (or below)
//    and holds the cursor;
//  - the text position is -1, -1 or a position inside the current element's text.
#include <cstdio>

#include "memobj/memobj.h"
#include "struct/editor/editor.h"
#include "struct/model/model.h"

namespace sg {
namespace {

// Whether e is in the displayed list or below it, not inside another refinement.
bool inDisplayed(const View& v, const StructElement* e) {
  const StructElement* list = v.displayed.addr;
  return e && list && ListOfElement(const_cast<StructElement*>(e)) == list;
}

bool inBox(const StructElement* e, int c, int r) {
  return c >= e->column && c < e->column + e->width && r >= e->row && r < e->row + e->height;
}

}  // namespace

int CheckEditor(const EditorApp& app, char* text, size_t size) {
  auto fail = [&](int code, const char* what) {
    std::snprintf(text, size, "%s", what);
    return code;
  };
  if (!app.active) {
    if (app.caret != CaretKind::None) return fail(2, "a caret without an active document");
    return 0;
  }
  DocumentEditor& ed = *app.active;
  const View& v = ed.view;
  if (ed.app != &app || v.shared != &app.view) return fail(21, "a document of another editor");
  if (ed.modelHooks.context != &ed || ed.ioHooks.context != &ed || v.window.context != &ed ||
      v.hooks != &ed.modelHooks || ed.ioHooks.model != &ed.modelHooks)
    return fail(22, "hooks that lead to another document");
  int stale = 0;
  ForEachKeptLink(ed, [&](auto& addr, uint32_t& handle) {
    void* live = handle ? GET_NODE_ADDRESS(handle) : nullptr;
    if (addr != live || (addr && addr->handle != handle)) ++stale;
  });
  if (stale) return fail(23, "a kept element link whose address is not its handle's");
  if (!ed.root()) return fail(4, "no root");
  int grids = 0;
  for (auto* g : v.grid) grids += g != nullptr;
  if (grids != 0 && grids != kGridCount) return fail(5, "some grids are missing");
  if (v.gridWidth != v.visibleColumns + 1 || v.gridHeight != v.visibleRows + 1)
    return fail(6, "grid size is not visible + 1");
  if (ed.text.active && ed.structure.active) return fail(7, "two selections at once");
  const ViewSelection& s = v.selection;
  if (!ed.text.active && !ed.structure.active && s.kind != SelectionKind::None)
    return fail(8, "a highlight without a selection");
  if (ed.text.active) {
    if (!inDisplayed(v, ed.text.element.addr))
      return fail(9, "text selection outside the displayed list");
    if (s.kind != SelectionKind::None && s.element.addr != ed.text.element.addr)
      return fail(10, "text highlight of another element");
    if (s.kind == SelectionKind::Structure) return fail(11, "structure highlight of a text selection");
  }
  if (ed.structure.active) {
    const StructElement* first = ed.structure.first.addr;
    const StructElement* last = ed.structure.last.addr;
    if (!first || !last || !ed.structure.anchor.addr)
      return fail(12, "structure selection without ends");
    if (!inDisplayed(v, first)) return fail(13, "structure selection outside the displayed list");
    const StructElement* e = first;
    while (e && e != last) e = e->next.addr;
    if (!e) return fail(14, "structure selection is not a run of siblings");
    if (s.kind != SelectionKind::Structure || s.first.addr != first || s.last.addr != last)
      return fail(15, "structure highlight differs from the selection");
  }
  if (const StructElement* current = ed.current.addr) {
    if (!inDisplayed(v, current)) return fail(16, "current element outside the displayed list");
    if (!inBox(current, ed.cursorColumn, ed.cursorRow))
      return fail(17, "current element does not hold the cursor");
  }
  if (ed.textRow != -1 || ed.textColumn != -1) {
    const StructElement* e = ed.current.addr;
    if (!e) return fail(18, "text position without a current element");
    if (e->rowCount < 1) {
      if (ed.textRow != 1 || ed.textColumn != 1) return fail(19, "text position in an empty text");
    } else if (ed.textRow < 1 || ed.textRow > e->rowCount || ed.textColumn < 1 ||
               ed.textColumn > e->rowIndex[ed.textRow - 1].length + 1) {
      return fail(20, "text position outside the text");
    }
  }
  return 0;
}

}  // namespace sg
