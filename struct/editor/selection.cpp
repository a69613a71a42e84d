// Text selections (stream and column mode, inside one element's text) and structure
// selections (a run of siblings), their highlights, the shift rule and commands 10, 11, 50.
#include <algorithm>

#include "struct/editor/command_handlers.h"
#include "struct/editor/editor.h"
#include "struct/model/model.h"
#include "struct/view/raster.h"

namespace sg {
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
StructElement* displayedOwner(const DocumentEditor& d) {
  StructElement* list = d.view.displayed.addr;
  return list ? list->parent.addr : nullptr;
}

// Copies the run from d.structure into the view's selection and repaints, so callers set the
// state's links first and call this last.
void showStructure(DocumentEditor& d) {
  const StructureSelectionState& s = d.structure;
  ViewSelection sel;
  sel.kind = SelectionKind::Structure;
  sel.first = s.first;
  sel.last = s.last;
  d.view.selection = sel;
  ShowSelectionHighlight(d);
}

// Returns at once when no text selection is active; otherwise it would wipe the view selection
// that a structure selection has put there.
void endText(DocumentEditor& d) {
  if (!d.text.active) return;
  d.text = TextSelectionState{};
  d.mouse.textDrag = false;
  d.view.selection = ViewSelection{};
  ShowSelectionHighlight(d);
}

void endStructure(DocumentEditor& d) {
  if (!d.structure.active) return;
  d.structure = StructureSelectionState{};
  d.mouse.structureDrag = false;
  d.view.selection = ViewSelection{};
  ShowSelectionHighlight(d);
}

}  // namespace

// Paints whatever d.view.selection holds now, so that field must be set before the call. The old
// highlight is taken off the whole grid first, which keeps a shrunken or emptied selection from
// leaving cells behind. Without a class grid nothing is painted.
void ShowSelectionHighlight(DocumentEditor& d) {
  View& v = d.view;
  if (!v.grid[kGridClasses]) return;
  RemoveHighlightCells(v, v.scrollColumn, v.scrollRow, v.gridWidth, v.gridHeight);
  HighlightSelection(v);
  UpdateShown(v, 0, v.gridHeight - 1);
}

void EndSelection(DocumentEditor& d) {
  endText(d);
  endStructure(d);
  // Cleared here as well because endText and endStructure return early, leaving their drag flag
  // alone, when their kind of selection is not active.
  d.mouse.textDrag = d.mouse.structureDrag = false;
}

// Records the cursor cell as the anchor and shows nothing yet; UpdateTextSelection later derives
// the range from anchor and cursor. A structure selection is ended even when this returns false.
bool StartTextSelection(DocumentEditor& d) {
  endStructure(d);
  StructElement* e = CurrentElement(d);
  if (!e || !ComputeTextPosition(d)) return false;
  d.text.active = true;
  SetLink(d.text.element, e);
  d.text.anchorColumn = d.cursorColumn;
  d.text.anchorRow = d.cursorRow;
  d.view.selection = ViewSelection{};
  ShowSelectionHighlight(d);
  return true;
}

// Works out the range anew from anchor and cursor on each call. Both are turned from view cells
// into 1-based positions in the text area: with a.row 5, cursor row 7 becomes row 3.
void UpdateTextSelection(DocumentEditor& d) {
  TextSelectionState& t = d.text;
  StructElement* e = t.element.addr;
  if (!t.active || !e) return;
  const CellRect a = TextArea(e);
  const int ar = t.anchorRow - a.row + 1, ac = t.anchorColumn - a.column + 1;
  const int cr = d.cursorRow - a.row + 1, cc = d.cursorColumn - a.column + 1;
  ViewSelection s;
  SetLink(s.element, e);
  const int rows = std::min<int>(e->rowCount, a.height);
  if (d.app->columnMode) {
    // The rectangle spanned by anchor and cursor, both included.
    s.kind = SelectionKind::TextColumn;
    s.startRow = std::max(1, std::min(ar, cr));
    s.endRow = std::min(rows, std::max(ar, cr));
    s.startColumn = std::max(1, std::min(ac, cc));
    s.endColumn = std::min(a.width, std::max(ac, cc));
    if (s.startRow > s.endRow || s.startColumn > s.endColumn) {
      EndSelection(d);
      return;
    }
  } else {
    s.kind = SelectionKind::TextStream;
    // The later cell is left out in either direction: from anchor column 4, a cursor at column 7
    // of the same row selects 4 to 6, and a cursor at column 1 selects 1 to 3.
    const bool before = cr < ar || (cr == ar && cc < ac);
    // From the earlier cell up to the cell before the later one (at a first column: the last
    // column of the row above).
    int r0 = before ? cr : ar, c0 = before ? cc : ac;
    int r1 = before ? ar : cr, c1 = (before ? ac : cc) - 1;
    if (c1 < 1) {
      --r1;
      c1 = a.width;
    }
    // An end outside the text moves to the text's first cell or to the end of its last row, column
    // included, so the selection covers everything up to that edge.
    if (r0 < 1) r0 = 1, c0 = 1;
    if (r1 > rows) r1 = rows, c1 = a.width;
    c0 = std::clamp(c0, 1, std::max(1, a.width));
    c1 = std::min(c1, a.width);
    // With the cursor back on the anchor c1 is c0 - 1 (or r1 is r0 - 1), an empty range. That ends
    // the selection and forgets the anchor, so going on needs a new StartTextSelection.
    if (r0 > r1 || (r0 == r1 && c0 > c1) || r1 < 1) {
      EndSelection(d);
      return;
    }
    s.startRow = r0;
    s.startColumn = c0;
    s.endRow = r1;
    s.endColumn = c1;
  }
  d.view.selection = s;
  ShowSelectionHighlight(d);
}

// Turns the 1-based, inclusive cells into offsets from (included) to (excluded). In a row at
// offset 20, columns 3 to 5 give 22 and 25. The outputs are written only when the result is true.
bool StreamSelectionOffsets(const DocumentEditor& d, uint32_t* from, uint32_t* to) {
  const ViewSelection& s = d.view.selection;
  const StructElement* e = s.element.addr;
  if (!d.text.active || s.kind != SelectionKind::TextStream || !e || !e->rowIndex ||
      e->rowCount < 1)
    return false;
  auto clampRow = [&](int r) { return std::clamp(r, 1, static_cast<int>(e->rowCount)); };
  const RowEntry& first = e->rowIndex[clampRow(s.startRow) - 1];
  const RowEntry& last = e->rowIndex[clampRow(s.endRow) - 1];
  uint32_t a = first.offset + static_cast<uint32_t>(std::min(s.startColumn - 1, static_cast<int>(first.length)));
  uint32_t b = last.offset + static_cast<uint32_t>(std::min(s.endColumn, static_cast<int>(last.length)));
  b = std::min<uint32_t>(b, e->textLength);
  // Columns behind a row's end are cut to its length, so a selection of nothing but such cells
  // comes out empty here.
  if (a >= b) return false;
  *from = a;
  *to = b;
  return true;
}

// A null element still ends the text selection. The anchor set here stays put while
// ExtendStructureSelection moves first and last around it.
void SelectStructure(DocumentEditor& d, StructElement* e) {
  endText(d);
  if (!e) return;
  StructureSelectionState& s = d.structure;
  s.active = true;
  SetLink(s.first, e);
  SetLink(s.last, e);
  SetLink(s.anchor, e);
  showStructure(d);
}

// Grows one step per call: the current element, then its whole list or branch, then the enclosing
// element, and so on. With B selected in the list A, B, C, the next call selects A to C and the
// one after that their owner.
void EnlargeStructureSelection(DocumentEditor& d) {
  StructureSelectionState& s = d.structure;
  if (!s.active) {
    StructElement* e = CurrentElement(d);
    if (!e) return;
    SelectStructure(d, e);
  } else {
    StructElement* first = s.first.addr;
    StructElement* last = s.last.addr;
    if (first == d.view.displayed.addr && !last->next.addr) return;  // the whole displayed list
    StructElement* previous = first->previous.addr;
    // A branch pair before the first element means the run already starts its right branch, so the
    // pair does not count as a sibling to take in.
    if ((previous && previous->kind != kKindBranchPair) || last->next.addr) {
      SetLink(s.first, listFirst(first));
      SetLink(s.last, listLast(last));
    } else {
      StructElement* up = enclosing(first);
      if (!up || up == displayedOwner(d)) return;
      SetLink(s.first, up);
      SetLink(s.last, up);
    }
    showStructure(d);
  }
  const CellRect a = TextArea(s.first.addr);
  d.mouse.structureDrag = false;
  MoveCursorTo(d, a.column, a.row);
}

// Selects the run from the element under the cursor to the anchor. Where the two lie in different
// lists, it climbs until one run of siblings reaches both.
void ExtendStructureSelection(DocumentEditor& d) {
  StructureSelectionState& s = d.structure;
  StructElement* anchor = s.anchor.addr;
  if (!s.active || !anchor) return;
  StructElement* owner = displayedOwner(d);
  StructElement* c = ElementAt(d.view, d.cursorColumn, d.cursorRow);
  // Up from the element under the cursor to the first one whose columns cover the anchor's.
  while (c && c != owner &&
         !(c->column <= anchor->column && c->column + c->width >= anchor->column + anchor->width))
    c = enclosing(c);
  if (!c || c == owner) return;
  StructElement* first;
  StructElement* last;
  StructElement* e = c;
  // The cursor's element ends above the anchor's bottom: walk down from it. When a list runs out,
  // first and e both move to the enclosing element, which keeps the two ends in one list.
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
    // The same walk upwards, measured by top rows; climbing resets last instead of first.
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
  if (first == s.first.addr && last == s.last.addr) return;
  SetLink(s.first, first);
  SetLink(s.last, last);
  showStructure(d);
}

// Without shift a selection ends; with shift an active one goes on as a drag, and otherwise a new
// one starts, of the kind the caret calls for.
void ApplyShiftRule(DocumentEditor& d) {
  const EditorApp& app = *d.app;
  if (!app.shift) {
    if (d.text.active || d.structure.active) EndSelection(d);
    return;
  }
  if (d.structure.active) {
    d.mouse.structureDrag = true;
  } else if (d.text.active) {
    d.mouse.textDrag = true;
  } else {
    CaretKind k = app.caret != CaretKind::None ? app.caret : app.lastCaret;
    // When no text selection can start at the cursor, the next branch selects the current element
    // as a structure instead.
    if (k == CaretKind::Text && StartTextSelection(d)) {
      d.mouse.textDrag = true;
    } else if (StructElement* e = CurrentElement(d)) {
      SelectStructure(d, e);
      d.mouse.structureDrag = true;
    }
  }
}

void CmdSelectStructure(DocumentEditor& d) { EnlargeStructureSelection(d); }

void CmdEndSelection(DocumentEditor& d) { EndSelection(d); }

void CmdStartSelection(DocumentEditor& d) { StartTextSelection(d); }

}  // namespace sg
