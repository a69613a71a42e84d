// Refinements made by the editor: wrapping an element (or an element and all that follow it)
// in a new refinement, and moving the overflow of a long first element into a refinement.
#include "memobj/memobj.h"
#include "struct/model/model.h"

namespace sg {

int WrapInRefinement(StructElement* e, bool rest, const ModelHooks* hooks) {
  StructElement* r = CreateElement(kKindRefinement);
  if (!r) return kNoMemory;
  StructElement* parent = e->parent.addr;
  StructElement* previous = e->previous.addr;
  CHANGE_NODE(e->handle);
  SetLink(r->parent, parent);
  SetLink(r->previous, previous);
  if (previous) {
    CHANGE_NODE(previous->handle);
    SetLink(previous->next, r);
  } else if (parent) {
    CHANGE_NODE(parent->handle);
    SetLink(parent->child, r);
  }
  SetLink(r->child, e);
  SetLink(e->parent, r);
  SetLink(e->previous, nullptr);
  if (rest) {
    for (StructElement* f = e->next.addr; f; f = f->next.addr) {
      CHANGE_NODE(f->handle);
      SetLink(f->parent, r);
    }
  } else {
    StructElement* next = e->next.addr;
    SetLink(r->next, next);
    if (next) {
      CHANGE_NODE(next->handle);
      SetLink(next->previous, r);
    }
    SetLink(e->next, nullptr);
  }
  // The refinement table learns of every new refinement.
  HookRefinementAdded(hooks, r);
  return kRelayout;
}

int InsertTextAfter(StructElement* e, int splitRow, const ModelHooks* hooks) {
  char kind = kKindText;
  int from = splitRow - 2;
  if (e->kind == kKindLoopUntil) {
    kind = kKindComment;
    from = splitRow - 5;
  } else if (e->kind == kKindRefinement || e->kind == kKindComment) {
    kind = kKindComment;
    from = splitRow - 3;
  }
  if (from < 0) from = 0;
  StructElement* n = CreateElement(kind);
  if (!n) return kNoMemory;
  StructElement* next = e->next.addr;
  CHANGE_NODE(e->handle);
  SetLink(n->parent, e->parent.addr);
  SetLink(n->previous, e);
  SetLink(n->next, next);
  if (next) {
    CHANGE_NODE(next->handle);
    SetLink(next->previous, n);
  }
  SetLink(e->next, n);
  if (WrapInRefinement(n, true, hooks) != kRelayout) {
    // Take the new element out again: the links are as before.
    SetLink(e->next, next);
    if (next) SetLink(next->previous, e);
    DELETE_NODE(n->handle);
    return kNoMemory;
  }
  int result = SplitText(n, e, from, 0) ? kRelayout : kNoMemory;
  CHANGE_NODE(n->handle);
  e->width = 0;
  n->width = 0;
  return result;
}

}  // namespace sg
