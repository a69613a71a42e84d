// The basic tree operations of the structogram model: creating elements and texts, finding an
// element's refinement list, linking chains into lists and deleting them.
#include <cstring>

#include "memobj/memobj.h"
#include "struct/model/model.h"

namespace sg {

// Makes single elements, gives them texts, splices finished chains into a tree and frees whole
// lists. A new element has no links until its chain is linked in, and a failed creation returns
// null with nothing left behind. Deletion does not mend the links of neighbours or parent, so a
// list must be detached first if those live on.
StructElement* CreateElement(char kind) {
  auto* e = static_cast<StructElement*>(CREATE_NODE());
  if (!e) return nullptr;
  uint32_t handle = e->handle;
  std::memset(e, 0, sizeof *e);
  e->handle = handle;
  e->kind = kind;
  return e;
}

bool SetElementText(StructElement* e, const char* text, uint32_t len) {
  if (len > UINT16_MAX) return false;
  uint32_t handle = 0;
  char* data = nullptr;
  if (len > 0) {
    // The new fragment is made before the old one is deleted, so a failed allocation leaves the
    // element's text as it was.
    data = static_cast<char*>(CREATE_FRAGMENT(&handle, len));
    if (!data) return false;
    std::memcpy(data, text, len);
  }
  CHANGE_NODE(e->handle);
  if (e->textFragment) DELETE_FRAGMENT(e->textFragment);
  e->text = data;
  e->textFragment = handle;
  e->textLength = static_cast<uint16_t>(len);
  return true;
}

StructElement* CreateTextElement(char kind, const char* text, uint32_t len) {
  StructElement* e = CreateElement(kind);
  if (!e) return nullptr;
  if (!SetElementText(e, text, len)) {
    DELETE_NODE(e->handle);
    return nullptr;
  }
  return e;
}

StructElement* ListOfElement(StructElement* e) {
  if (!e) return nullptr;
  // The search starts at the parent, so a refinement yields the list it stands in, not its own;
  // the root yields null.
  StructElement* p = e->parent.addr;
  while (p && p->kind != kKindRefinement) p = p->parent.addr;
  return p ? p->child.addr : nullptr;
}

StructElement* LinkList(StructElement* first, StructElement* parent, StructElement* previous,
                        StructElement* next) {
  if (!first) return nullptr;
  StructElement* last = first;
  for (StructElement* e = first; e; e = e->next.addr) {
    CHANGE_NODE(e->handle);
    SetLink(e->parent, parent);
    last = e;
  }
  if (previous) {
    SetLink(previous->next, first);
    SetLink(first->previous, previous);
  } else if (parent) {
    // Without a previous element the chain becomes the head of the parent's list. The old head
    // stays linked only if passed as next.
    SetLink(parent->child, first);
    SetLink(first->previous, nullptr);
  }
  if (next) {
    SetLink(next->previous, last);
    SetLink(last->next, next);
  }
  if (previous) CHANGE_NODE(previous->handle);
  if (next) CHANGE_NODE(next->handle);
  if (parent) CHANGE_NODE(parent->handle);
  return ListOfElement(first);
}

void DeleteList(StructElement* first, const ModelHooks* hooks) {
  StructElement* e = first;
  while (e) {
    // Read before the node is deleted, since e is gone afterwards.
    StructElement* next = e->next.addr;
    if (e->child.addr) DeleteList(e->child.addr, hooks);
    HookElementDeleted(hooks, e);
    XFREE(e->rowIndex);
    e->rowIndex = nullptr;
    DELETE_NODE(e->handle);
    e = next;
  }
}

}  // namespace sg
