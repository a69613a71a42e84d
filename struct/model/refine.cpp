// Refinements made by the editor: wrapping an element (or an element and all that follow it)
// in a new refinement, and moving the overflow of a long first element into a refinement.
#include "memobj/memobj.h"
#include "struct/model/model.h"

namespace sg {

int WrapInRefinement(StructElement* e, bool rest, const ModelHooks* hooks) {
  StructElement* last = e;
  if (rest)
    while (last->next.addr) last = last->next.addr;
  return WrapRunInRefinement(e, last, hooks);
}

int WrapRunInRefinement(StructElement* first, StructElement* last, const ModelHooks* hooks) {
  StructElement* r = CreateElement(kKindRefinement);
  if (!r) return kNoMemory;
  StructElement* parent = first->parent.addr;
  StructElement* previous = first->previous.addr;
  StructElement* next = last->next.addr;
  CHANGE_NODE(first->handle);
  CHANGE_NODE(last->handle);
  SetLink(r->parent, parent);
  SetLink(r->previous, previous);
  if (previous) {
    CHANGE_NODE(previous->handle);
    SetLink(previous->next, r);
  } else if (parent) {
    CHANGE_NODE(parent->handle);
    SetLink(parent->child, r);
  }
  SetLink(r->child, first);
  SetLink(first->previous, nullptr);
  for (StructElement* f = first;; f = f->next.addr) {
    CHANGE_NODE(f->handle);
    SetLink(f->parent, r);
    if (f == last) break;
  }
  SetLink(r->next, next);
  if (next) {
    CHANGE_NODE(next->handle);
    SetLink(next->previous, r);
  }
  SetLink(last->next, nullptr);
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
