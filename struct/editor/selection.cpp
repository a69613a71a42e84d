// Text selections (stream and column mode, inside one element's text) and structure
// selections (a run of siblings), their highlights, the shift rule and commands 10, 11, 50.
#include <algorithm>

#include "struct/editor/command_handlers.h"
#include "struct/editor/editor.h"
#include "struct/model/model.h"
#include "struct/view/raster.h"

namespace {

// The element that owns e's list, skipping a branch pair: for a branch, its I, # or C.
StructElement* enclosing(StructElement* e) {
  StructElement* p = e->parent.addr;
  if (p && p->kind == kKindBranchPair) p = p->parent.addr;
  return p;
}

// The first element of e's list; for a right branch the element after the branch pair.
StructElement* listFirst(StructElement* e) {
  while (e->previous.addr && e->previous.addr->kind != kKindBranchPair) e = e->previous.addr;
  return e;
}

StructElement* listLast(StructElement* e) {
  while (e->next.addr) e = e->next.addr;
  return e;
}

int bottom(const StructElement* e) { return e->row + e->height - 1; }

// The refinement whose list is displayed: structure selections stay below it.
StructElement* displayedOwner() {
  StructElement* d = g_model.displayed.addr;
  return d ? d->parent.addr : nullptr;
}

void showStructure() {
  const StructureSelectionState& s = g_editor.structure;
  ViewSelection sel;
  sel.kind = SelectionKind::Structure;
  sel.first = s.first;
  sel.last = s.last;
  g_view.selection = sel;
  ShowSelectionHighlight();
}

void endText() {
  EditorState& ed = g_editor;
  if (!ed.text.active) return;
  ed.text = TextSelectionState{};
  ed.mouse.textDrag = false;
  g_view.selection = ViewSelection{};
  ShowSelectionHighlight();
}

void endStructure() {
  EditorState& ed = g_editor;
  if (!ed.structure.active) return;
  ed.structure = StructureSelectionState{};
  ed.mouse.structureDrag = false;
  g_view.selection = ViewSelection{};
  ShowSelectionHighlight();
}

}  // namespace

bool TextSelectionActive() { return g_editor.text.active; }
bool StructureSelectionActive() { return g_editor.structure.active; }

void ShowSelectionHighlight() {
  const ViewState& v = g_view;
  if (!v.grid[kGridClasses]) return;
  RemoveHighlightCells(v.scrollColumn, v.scrollRow, v.gridWidth, v.gridHeight);
  HighlightSelection();
  UpdateShown(0, v.gridHeight - 1);
}

void EndSelection() {
  endText();
  endStructure();
  g_editor.mouse.textDrag = g_editor.mouse.structureDrag = false;
}

bool StartTextSelection() {
  EditorState& ed = g_editor;
  endStructure();
  StructElement* e = CurrentElement();
  if (!e || !ComputeTextPosition()) return false;
  ed.text.active = true;
  ed.text.element = e;
  ed.text.anchorColumn = ed.cursorColumn;
  ed.text.anchorRow = ed.cursorRow;
  g_view.selection = ViewSelection{};
  ShowSelectionHighlight();
  return true;
}

void UpdateTextSelection() {
  EditorState& ed = g_editor;
  TextSelectionState& t = ed.text;
  StructElement* e = t.element;
  if (!t.active || !e) return;
  const CellRect a = TextArea(e);
  const int ar = t.anchorRow - a.row + 1, ac = t.anchorColumn - a.column + 1;
  const int cr = ed.cursorRow - a.row + 1, cc = ed.cursorColumn - a.column + 1;
  ViewSelection s;
  s.element = e;
  const int rows = std::min<int>(e->rowCount, a.height);
  if (ed.columnMode) {
    // The rectangle spanned by anchor and cursor, both included.
    s.kind = SelectionKind::TextColumn;
    s.startRow = std::max(1, std::min(ar, cr));
    s.endRow = std::min(rows, std::max(ar, cr));
    s.startColumn = std::max(1, std::min(ac, cc));
    s.endColumn = std::min(a.width, std::max(ac, cc));
    if (s.startRow > s.endRow || s.startColumn > s.endColumn) {
      EndSelection();
      return;
    }
  } else {
    s.kind = SelectionKind::TextStream;
    const bool before = cr < ar || (cr == ar && cc < ac);
    // From the earlier cell up to the cell before the later one (at a first column: the last
    // column of the row above).
    int r0 = before ? cr : ar, c0 = before ? cc : ac;
    int r1 = before ? ar : cr, c1 = (before ? ac : cc) - 1;
    if (c1 < 1) {
      --r1;
      c1 = a.width;
    }
    if (r0 < 1) r0 = 1, c0 = 1;
    if (r1 > rows) r1 = rows, c1 = a.width;
    c0 = std::clamp(c0, 1, std::max(1, a.width));
    c1 = std::min(c1, a.width);
    if (r0 > r1 || (r0 == r1 && c0 > c1) || r1 < 1) {
      EndSelection();
      return;
    }
    s.startRow = r0;
    s.startColumn = c0;
    s.endRow = r1;
    s.endColumn = c1;
  }
  g_view.selection = s;
  ShowSelectionHighlight();
}

bool StreamSelectionOffsets(uint32_t* from, uint32_t* to) {
  const ViewSelection& s = g_view.selection;
  const StructElement* e = s.element;
  if (!g_editor.text.active || s.kind != SelectionKind::TextStream || !e || !e->rowIndex ||
      e->rowCount < 1)
    return false;
  auto clampRow = [&](int r) { return std::clamp(r, 1, static_cast<int>(e->rowCount)); };
  const RowEntry& first = e->rowIndex[clampRow(s.startRow) - 1];
  const RowEntry& last = e->rowIndex[clampRow(s.endRow) - 1];
  uint32_t a = first.offset + static_cast<uint32_t>(std::min(s.startColumn - 1, static_cast<int>(first.length)));
  uint32_t b = last.offset + static_cast<uint32_t>(std::min(s.endColumn, static_cast<int>(last.length)));
  b = std::min<uint32_t>(b, e->textLength);
  if (a >= b) return false;
  *from = a;
  *to = b;
  return true;
}

void SelectStructure(StructElement* e) {
  EditorState& ed = g_editor;
  endText();
  if (!e) return;
  ed.structure.active = true;
  ed.structure.first = ed.structure.last = ed.structure.anchor = e;
  showStructure();
}

void EnlargeStructureSelection() {
  EditorState& ed = g_editor;
  StructureSelectionState& s = ed.structure;
  if (!s.active) {
    StructElement* e = CurrentElement();
    if (!e) return;
    SelectStructure(e);
  } else {
    StructElement* displayed = g_model.displayed.addr;
    if (s.first == displayed && !s.last->next.addr) return;  // the whole displayed list
    StructElement* previous = s.first->previous.addr;
    if ((previous && previous->kind != kKindBranchPair) || s.last->next.addr) {
      s.first = listFirst(s.first);
      s.last = listLast(s.last);
    } else {
      StructElement* up = enclosing(s.first);
      if (!up || up == displayedOwner()) return;
      s.first = s.last = up;
    }
    showStructure();
  }
  const CellRect a = TextArea(s.first);
  ed.mouse.structureDrag = false;
  MoveCursorTo(a.column, a.row);
}

void ExtendStructureSelection() {
  EditorState& ed = g_editor;
  StructureSelectionState& s = ed.structure;
  StructElement* anchor = s.anchor;
  if (!s.active || !anchor) return;
  StructElement* owner = displayedOwner();
  StructElement* c = ElementAt(ed.cursorColumn, ed.cursorRow);
  // Up from the element under the cursor to the first one whose columns cover the anchor's.
  while (c && c != owner &&
         !(c->column <= anchor->column && c->column + c->width >= anchor->column + anchor->width))
    c = enclosing(c);
  if (!c || c == owner) return;
  StructElement* first;
  StructElement* last;
  StructElement* e = c;
  if (bottom(c) < bottom(anchor)) {
    first = c;
    while (bottom(e) < bottom(anchor)) {
      if (e->next.addr) {
        e = e->next.addr;
      } else {
        StructElement* up = enclosing(e);
        if (!up || up == owner) break;
        e = first = up;
      }
    }
    last = e;
  } else {
    last = c;
    while (e->row > anchor->row) {
      StructElement* previous = e->previous.addr;
      if (previous && previous->kind != kKindBranchPair) {
        e = previous;
      } else {
        StructElement* up = enclosing(e);
        if (!up || up == owner) break;
        e = last = up;
      }
    }
    first = e;
  }
  if (first == s.first && last == s.last) return;
  s.first = first;
  s.last = last;
  showStructure();
}

void ApplyShiftRule() {
  EditorState& ed = g_editor;
  if (!ed.shift) {
    if (ed.text.active || ed.structure.active) EndSelection();
    return;
  }
  if (ed.structure.active) {
    ed.mouse.structureDrag = true;
  } else if (ed.text.active) {
    ed.mouse.textDrag = true;
  } else {
    CaretKind k = ed.caret != CaretKind::None ? ed.caret : ed.lastCaret;
    if (k == CaretKind::Text && StartTextSelection()) {
      ed.mouse.textDrag = true;
    } else if (StructElement* e = CurrentElement()) {
      SelectStructure(e);
      ed.mouse.structureDrag = true;
    }
  }
}

void CmdSelectStructure() { EnlargeStructureSelection(); }

void CmdEndSelection() { EndSelection(); }

void CmdStartSelection() { StartTextSelection(); }
