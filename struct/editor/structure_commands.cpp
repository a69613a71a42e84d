// The commands that change the structure: Insert structure through the language module, the
// structure clipboard (copy, cut, delete, paste), splitting and joining text elements,
// dissolving a structure or a refinement and making a refinement. Each replaces one run of
// siblings of one list, inside a StructureChange (the undo journal's step, and the way back
// when the command fails half-way), then rebuilds the refinement table and redraws.
#include <cstring>

#include "langc/request.h"
#include "memobj/memobj.h"
#include "struct/editor/c_text.h"
#include "struct/editor/command_handlers.h"
#include "struct/editor/commands.h"
#include "struct/editor/editing.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"
#include "struct/model/model.h"

namespace sg {
namespace {

StructElement* lastOf(StructElement* e) {
  while (e->next.addr) e = e->next.addr;
  return e;
}

// Takes the run first..last out of its list; the elements around it are joined.
void unlinkRun(StructElement* first, StructElement* last) {
  StructElement* owner = first->parent.addr;
  StructElement* previous = first->previous.addr;
  StructElement* next = last->next.addr;
  CHANGE_NODE(first->handle);
  CHANGE_NODE(last->handle);
  if (previous) {
    CHANGE_NODE(previous->handle);
    SetLink(previous->next, next);
  } else if (owner) {
    CHANGE_NODE(owner->handle);
    SetLink(owner->child, next);
  }
  if (next) {
    CHANGE_NODE(next->handle);
    SetLink(next->previous, previous);
  }
  SetLink(first->previous, nullptr);
  SetLink(last->next, nullptr);
}

// Links a chain into owner's list between previous and next (either may be null).
void linkBetween(StructElement* chain, StructElement* owner, StructElement* previous,
                 StructElement* next) {
  CHANGE_NODE(chain->handle);
  SetLink(chain->previous, nullptr);
  LinkList(chain, owner, previous, next);
  if (!previous && !next) return;
  if (!next) {
    StructElement* last = lastOf(chain);
    CHANGE_NODE(last->handle);
    SetLink(last->next, nullptr);
  }
}

// Links a chain behind `at` (null: at the list's start) and before next; the chain's last
// element.
StructElement* linkAfter(StructElement* chain, StructElement* owner, StructElement* at,
                         StructElement* next) {
  if (!chain) return at;
  StructElement* last = lastOf(chain);
  linkBetween(chain, owner, at, next);
  return last;
}

// After a change of the structure (whose StructureChange brought the refinement table up to
// date): the layout, and the cursor on the first text cell of e (or where it was).
void redrawOn(DocumentEditor& d, StructElement* e) {
  RedrawFrom(d, e);
  if (e) {
    const CellRect a = TextArea(e);
    MoveCursorTo(d, a.column, a.row);
  } else {
    CursorMoved(d);
  }
}

// The text offset of (row, column) of e's rows, both 0-based.
void positionOf(const StructElement* e, uint32_t offset, int* row, int* column) {
  int r = 0;
  uint32_t start = 0;
  if (e->rowIndex && e->rowCount > 0) {
    while (r + 1 < e->rowCount && e->rowIndex[r + 1].offset <= offset) ++r;
    start = e->rowIndex[r].offset;
  } else {
    for (uint32_t i = 0; i < offset && i < e->textLength; ++i)
      if (e->text[i] == '\n') ++r, start = i + 1;
  }
  *row = r;
  *column = static_cast<int>(offset - start);
}

// A new text element that takes e's text from offset on; null (text 107: the text cannot be
// split here) where a compiler would not see the boundary as code (inside a comment, a literal
// or a preprocessor line: the structure between the parts would change what the program says)
// or when memory runs out.
StructElement* splitOff(DocumentEditor& d, StructElement* e, uint32_t offset) {
  if (offset > 0 && offset < e->textLength && !CodeBoundary(e->text, e->textLength, offset)) {
    ShowText(*d.app, kTextCannotSplit);
    return nullptr;
  }
  StructElement* fresh = CreateElement(kKindText);
  int row, column;
  positionOf(e, offset, &row, &column);
  if (!fresh || !SplitText(fresh, e, row, column)) {
    if (fresh) DELETE_NODE(fresh->handle);
    ShowText(*d.app, kTextCannotSplit);
    return nullptr;
  }
  return fresh;
}

// Where a new structure goes: into owner's list between previous and next, enclosing the chain
// `enclosed` (or nothing). The run the command replaces is what lies between the two anchors.
struct Spot {
  StructElement* owner = nullptr;
  StructElement* previous = nullptr;
  StructElement* next = nullptr;
};

// The spot at the cursor without any selection (Insert structure and paste structures):
// before or after the current element by the cursor's place on its frame, else inside the text
// of a text element, which is then replaced (empty) or split. The element whose text is split is
// in the run; splitAt receives the offset to split at (or UINT32_MAX for none).
bool spotAtCursor(DocumentEditor& d, Spot& s, StructElement** replaced, uint32_t* splitAt) {
  StructElement* e = d.current.addr;
  *replaced = nullptr;
  *splitAt = UINT32_MAX;
  if (!e || e->kind == kKindBranchPair) return false;
  const int c = d.cursorColumn, r = d.cursorRow;
  s.owner = e->parent.addr;
  auto before = [&] {
    s.previous = e->previous.addr;
    s.next = e;
    return true;
  };
  auto after = [&] {
    s.previous = e;
    s.next = e->next.addr;
    return true;
  };
  if (r == e->row || (e->kind != kKindText && r == e->row + 1 && c == e->column + 1))
    return before();
  if (c == e->column || r == e->row + e->height - 1) return after();
  if (e->kind != kKindText || !ComputeTextPosition(d)) {
    ShowText(*d.app, kTextCannotInsert);
    SelectStructure(d, e);
    return false;
  }
  s.previous = e->previous.addr;
  s.next = e->next.addr;
  if (e->textLength == 0) {
    *replaced = e;
    return true;
  }
  const uint32_t off = OffsetOf(e, d.textRow, d.textColumn);
  if (off == 0) return before();
  if (off >= e->textLength) return after();
  *splitAt = off;
  return true;
}

}  // namespace

void RemoveSelectedStructures(DocumentEditor& d, bool toClipboard) {
  StructElement* first = d.structure.first.addr;
  StructElement* last = d.structure.last.addr;
  if (!d.structure.active || !first || !last) return;
  if (toClipboard && !CopyToClipboard(d.app->clipboard, first, last, &d.modelHooks)) return;
  StructElement* owner = first->parent.addr;
  StructElement* previous = first->previous.addr;
  StructElement* next = last->next.addr;
  EndSelection(d);
  // A list that would become empty gets an empty text.
  StructElement* filler = nullptr;
  if (!next && (!previous || previous->kind == kKindBranchPair)) {
    filler = CreateElement(kKindText);
    if (!filler) {
      ShowText(*d.app, kTextOutOfMemory);
      return;
    }
  }
  StructureChange change(d, owner, previous, next);
  unlinkRun(first, last);
  if (filler) linkBetween(filler, owner, previous, next);
  DeleteList(first, &d.modelHooks);
  change.End();
  redrawOn(d, filler ? filler : next ? next : previous);
}

void CmdCopy(DocumentEditor& d) {
  if (CopySelectedText(d)) return;
  if (!d.structure.active) return;
  CopyToClipboard(d.app->clipboard, d.structure.first.addr, d.structure.last.addr, &d.modelHooks);
  EndSelection(d);
}

void CmdCut(DocumentEditor& d) {
  if (CutSelectedText(d)) return;
  RemoveSelectedStructures(d, true);
}

void CmdInsertStructure(DocumentEditor& d) {
  Spot s;
  StructElement* enclosed = nullptr;      // the run the structure encloses (out of the list)
  StructElement* enclosedLast = nullptr;
  StructElement* replaced = nullptr;      // an empty text the structure replaces
  uint32_t splitAt = UINT32_MAX, selectedFrom = 0, selectedTo = 0;
  bool textSelection = false;
  if (d.structure.active) {
    enclosed = d.structure.first.addr;
    enclosedLast = d.structure.last.addr;
    s.owner = enclosed->parent.addr;
    s.previous = enclosed->previous.addr;
    s.next = enclosedLast->next.addr;
    EndSelection(d);
  } else {
    textSelection = StreamSelectionOffsets(d, &selectedFrom, &selectedTo) &&
                    d.view.selection.element.addr == d.current.addr &&
                    d.current.addr->kind == kKindText;
    EndSelection(d);
    if (textSelection) {
      StructElement* e = d.current.addr;
      s.owner = e->parent.addr;
      s.previous = e->previous.addr;
      s.next = e->next.addr;
    } else if (!spotAtCursor(d, s, &replaced, &splitAt)) {
      return;
    }
  }
  StructureChange change(d, s.owner, s.previous, s.next);
  // The run between the anchors becomes: [front] [new structure] [back].
  StructElement* front = nullptr;  // a text that stays before the structure (in the list)
  StructElement* back = nullptr;   // a text that goes after it (out of the list)
  if (enclosed) {
    unlinkRun(enclosed, enclosedLast);
  } else if (textSelection) {
    StructElement* e = d.current.addr;
    if (selectedTo < e->textLength && !(back = splitOff(d, e, selectedTo))) return;
    if (selectedFrom > 0) {
      enclosed = splitOff(d, e, selectedFrom);
      if (!enclosed) {
        linkAfter(back, s.owner, e, s.next);
        change.Rollback();
        return;
      }
      front = e;
    } else {
      unlinkRun(e, e);
      enclosed = e;
    }
    enclosedLast = enclosed;
  } else if (replaced) {
    unlinkRun(replaced, replaced);
  } else if (splitAt != UINT32_MAX) {
    front = d.current.addr;
    if (!(back = splitOff(d, front, splitAt))) return;
  }
  StructElement* at = front ? front : s.previous;
  LangcInsertRecord record{};
  record.enclosed = enclosed;
  if (!langreq::InsertStructure(PRGLANGINTERFACE, d.app->insertCommand, &record) ||
      !record.subtree) {
    ShowText(*d.app, kTextOutOfMemory);
    // Every piece goes back between the anchors in its order, then the run as it was.
    if (replaced) at = linkAfter(replaced, s.owner, at, s.next);
    if (enclosed) at = linkAfter(enclosed, s.owner, at, s.next);
    if (back) linkAfter(back, s.owner, at, s.next);
    change.Rollback();
    return;
  }
  at = linkAfter(record.subtree, s.owner, at, s.next);
  if (back) linkAfter(back, s.owner, at, s.next);
  if (replaced) DeleteList(replaced, &d.modelHooks);
  change.End();
  StructElement* target = record.cursorElement ? record.cursorElement : record.subtree;
  redrawOn(d, target);
  if (target->textLength)
    CursorToOffset(d, target, record.cursorPosition ? record.cursorPosition - 1u : 0u);
}

void CmdPasteStructures(DocumentEditor& d) {
  if (d.structure.active || !d.app->clipboard.first) return;
  EndSelection(d);
  Spot s;
  StructElement* replaced = nullptr;
  uint32_t splitAt = UINT32_MAX;
  if (!spotAtCursor(d, s, &replaced, &splitAt)) return;
  StructElement* copy = PasteFromClipboard(d.app->clipboard, &d.modelHooks);
  if (!copy) return;
  StructureChange change(d, s.owner, s.previous, s.next);
  StructElement* previous = s.previous;
  StructElement* back = nullptr;
  if (replaced) {
    unlinkRun(replaced, replaced);
  } else if (splitAt != UINT32_MAX) {
    back = splitOff(d, d.current.addr, splitAt);
    if (!back) {
      DeleteList(copy, &d.modelHooks);
      return;
    }
    previous = d.current.addr;
  }
  StructElement* last = linkAfter(copy, s.owner, previous, s.next);
  if (back) linkAfter(back, s.owner, last, s.next);
  if (replaced) DeleteList(replaced, &d.modelHooks);
  change.End();
  redrawOn(d, copy);
}

void CmdSplitText(DocumentEditor& d) {
  StructElement* e = d.current.addr;
  if (e->kind != kKindText) {
    ShowText(*d.app, kTextCannotSplit);
    SelectStructure(d, e);
    return;
  }
  StructureChange change(d, e->parent.addr, e->previous.addr, e->next.addr);
  StructElement* fresh = splitOff(d, e, OffsetOf(e, d.textRow, d.textColumn));
  if (!fresh) return;
  linkBetween(fresh, e->parent.addr, e, e->next.addr);
  e->width = 0;
  change.End();
  redrawOn(d, fresh);
}

void CmdJoinTexts(DocumentEditor& d) {
  StructElement* first = d.structure.first.addr;
  StructElement* last = d.structure.last.addr;
  if (!d.structure.active || !first || first == last) return;
  for (StructElement* e = first;; e = e->next.addr) {
    if (e->kind != kKindText) {
      ShowText(*d.app, kTextOnlyTexts);
      return;
    }
    if (e == last) break;
  }
  EndSelection(d);
  StructureChange change(d, first->parent.addr, first->previous.addr, last->next.addr);
  if (!JoinTexts(first, last, first, &d.modelHooks)) return;
  StructElement* rest = first->next.addr;
  unlinkRun(rest, last);
  DeleteList(rest, &d.modelHooks);
  CHANGE_NODE(first->handle);
  first->width = 0;
  change.End();
  redrawOn(d, first);
}

// Dissolving: the contents take the element's place; the shell that stays (the element with a
// new empty text where its contents were) goes to the structure clipboard.
static void dissolve(DocumentEditor& d, bool refinementOnly) {
  StructElement* e = d.current.addr;
  if (refinementOnly && e->kind != kKindRefinement) {
    ShowText(*d.app, kTextNotARefinement);
    return;
  }
  if (!e->child.addr || e->kind == kKindBranchPair) {
    ShowText(*d.app, kTextNothingToDissolve);
    return;
  }
  // The chain that moves out, and the list it leaves.
  StructElement* moved = e->child.addr;
  StructElement* from = e;  // owner of the list the chain leaves
  if (HasBranchPair(e->kind)) {
    StructElement* pair = e->child.addr;
    StructElement* left = pair->child.addr;
    StructElement* right = pair->next.addr;
    const bool leftEmpty = IsEmptyText(left) && !left->next.addr;
    const bool rightEmpty = IsEmptyText(right) && !right->next.addr;
    if (!leftEmpty && !rightEmpty) {
      ShowText(*d.app, e->kind == kKindSwitch ? kTextBothSwitchParts : kTextBothBranches);
      return;
    }
    if (rightEmpty) {
      moved = left;
      from = pair;
    } else {
      moved = right;
      from = e;
    }
  }
  StructElement* placeholder = CreateElement(kKindText);
  if (!placeholder) {
    ShowText(*d.app, kTextOutOfMemory);
    return;
  }
  StructElement* owner = e->parent.addr;
  StructElement* previous = e->previous.addr;
  StructElement* next = e->next.addr;
  StructureChange change(d, owner, previous, next);
  StructElement* movedLast = lastOf(moved);
  StructElement* stays = moved->previous.addr;  // the V when the right branch moves
  unlinkRun(moved, movedLast);
  linkBetween(placeholder, from, stays, nullptr);
  unlinkRun(e, e);
  linkBetween(moved, owner, previous, next);
  CopyToClipboard(d.app->clipboard, e, e, &d.modelHooks);
  DeleteList(e, &d.modelHooks);
  change.End();
  redrawOn(d, moved);
}

void CmdDissolveStructure(DocumentEditor& d) { dissolve(d, false); }
void CmdDissolveRefinement(DocumentEditor& d) { dissolve(d, true); }

void CmdMakeRefinement(DocumentEditor& d) {
  StructElement* first = d.structure.active ? d.structure.first.addr : d.current.addr;
  StructElement* last = d.structure.active ? d.structure.last.addr : d.current.addr;
  if (!first || !last || first->kind == kKindBranchPair) return;
  EndSelection(d);
  StructureChange change(d, first->parent.addr, first->previous.addr, last->next.addr);
  // The change gives the refinement its entry in the table.
  ModelHooks hooks = d.modelHooks;
  hooks.refinementAdded = nullptr;
  if (WrapRunInRefinement(first, last, &hooks) != kRelayout) {
    ShowText(*d.app, kTextOutOfMemory);
    return;
  }
  StructElement* made = first->parent.addr;
  change.End();
  redrawOn(d, made);
}

}  // namespace sg
