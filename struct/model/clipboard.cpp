// The structure clipboard: one chain of elements in pool 0, shared by every structogram
// document of the process, filled by deep copies out of a document and copied back into one.
#include <cstring>

#include "memobj/memobj.h"
#include "struct/model/model.h"

namespace sg {
namespace {

// The record operations of one side of a copy: the current pool or pool 0.
struct PoolOps {
  void* (*createNode)();
  void (*deleteNode)(uint32_t);
  void* (*createFragment)(uint32_t*, uint32_t);
};
constexpr PoolOps kCurrent{CREATE_NODE, DELETE_NODE, CREATE_FRAGMENT};
constexpr PoolOps kPool0{G_CREATE_NODE, G_DELETE_NODE, G_CREATE_FRAGMENT};

void release(StructElement* first, const PoolOps& ops) {
  while (first) {
    StructElement* next = first->next.addr;
    release(first->child.addr, ops);
    XFREE(first->rowIndex);
    ops.deleteNode(first->handle);
    first = next;
  }
}

// Copies one element without its lists: kind, text length, row count and the text.
StructElement* copy_one(const StructElement* src, const PoolOps& ops) {
  auto* e = static_cast<StructElement*>(ops.createNode());
  if (!e) return nullptr;
  uint32_t handle = e->handle;
  std::memset(e, 0, sizeof *e);
  e->handle = handle;
  e->kind = src->kind;
  e->textLength = src->textLength;
  e->rowCount = src->rowCount;
  if (src->textFragment) {
    auto* data = static_cast<char*>(ops.createFragment(&e->textFragment, src->textLength));
    if (!data) {
      ops.deleteNode(e->handle);
      return nullptr;
    }
    if (src->textLength) std::memcpy(data, src->text, src->textLength);
    e->text = data;
  }
  return e;
}

// Deep copy of the run first..last (last null: the whole chain) with the given parent. The
// result is the copy's first element; null when memory ran out (nothing is left behind).
StructElement* copy_run(const StructElement* first, const StructElement* last,
                        StructElement* parent, const PoolOps& ops) {
  StructElement* head = nullptr;
  StructElement* tail = nullptr;
  for (const StructElement* s = first; s; s = s->next.addr) {
    StructElement* e = copy_one(s, ops);
    if (e && s->child.addr) {
      StructElement* c = copy_run(s->child.addr, nullptr, e, ops);
      if (!c) {
        ops.deleteNode(e->handle);
        e = nullptr;
      } else {
        SetLink(e->child, c);
      }
    }
    if (!e) {
      release(head, ops);
      return nullptr;
    }
    SetLink(e->parent, parent);
    SetLink(e->previous, tail);
    if (tail) SetLink(tail->next, e);
    else head = e;
    tail = e;
    if (s == last) break;
  }
  return head;
}

StructElement* clipboard_first(const StructureClipboard& clipboard) {
  return clipboard.first ? static_cast<StructElement*>(G_GET_NODE_ADDRESS(clipboard.first))
                         : nullptr;
}

}  // namespace

void ClearClipboard(StructureClipboard& clipboard) {
  release(clipboard_first(clipboard), kPool0);
  clipboard.first = 0;
}

bool CopyToClipboard(StructureClipboard& clipboard, StructElement* first, StructElement* last,
                     const ModelHooks* hooks) {
  ClearClipboard(clipboard);
  if (!first) return true;
  StructElement* copy = copy_run(first, last, nullptr, kPool0);
  if (!copy) {
    HookShowText(hooks, kTextOutOfMemory);
    return false;
  }
  clipboard.first = copy->handle;
  return true;
}

StructElement* PasteFromClipboard(const StructureClipboard& clipboard, const ModelHooks* hooks) {
  StructElement* first = clipboard_first(clipboard);
  if (!first) return nullptr;
  StructElement* copy = copy_run(first, nullptr, nullptr, kCurrent);
  if (!copy) HookShowText(hooks, kTextOutOfMemory);
  return copy;
}

}  // namespace sg
