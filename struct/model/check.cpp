// The invariants of the element tree, stated once and checked here:
//  - links: each link's address and handle name the same element (or both are null); an
//    element's own handle leads back to it;
//  - lists: the first element of a list has no previous element, every next element has this
//    one as its previous, and every element's parent is the owner of its list, except that the
//    left-branch elements below a branch pair V have the V as parent;
//  - kinds: T, K and R have no child list; A (the root included), F, L, U and V own a list of at
//    least one element; I, # and C own a list that begins with a V, which never appears
//    elsewhere, has no text, and is followed by at least one element (the right branch);
//  - the root is an A without parent, siblings and text;
//  - texts: a text of length > 0 has a fragment; a fragment's address is the cached text
//    address; without a fragment there is no text address and the length is 0.
#include <cstdarg>
#include <cstdio>

#include "memobj/memobj.h"
#include "struct/model/model.h"

namespace sg {
namespace {

constexpr uint32_t kMaxElements = 50'000'000;  // guards against cycles

struct Checker {
  bool pool0;
  char* text;
  size_t textSize;
  uint32_t visited = 0;
  int code = 0;

  void* node(uint32_t h) const { return pool0 ? G_GET_NODE_ADDRESS(h) : GET_NODE_ADDRESS(h); }
  void* frag(uint32_t h) const { return pool0 ? G_GET_FRAG_ADDRESS(h) : GET_FRAG_ADDRESS(h); }

  bool fail(int c, const StructElement* e, const char* fmt, ...) {
    if (code) return false;
    code = c;
    if (text && textSize) {
      int n = std::snprintf(text, textSize, "element %u (%c): ", e ? e->handle : 0,
                            e && e->kind ? e->kind : '?');
      if (n >= 0 && static_cast<size_t>(n) < textSize) {
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(text + n, textSize - static_cast<size_t>(n), fmt, ap);
        va_end(ap);
      }
    }
    return false;
  }

  bool link(const StructElement* e, const ElementLink& l, const char* name) {
    if ((l.addr == nullptr) != (l.handle == 0))
      return fail(2, e, "%s link has only one half", name);
    if (l.addr && node(l.handle) != l.addr)
      return fail(3, e, "%s link's address and handle disagree", name);
    return true;
  }

  bool element(const StructElement* e) {
    if (++visited > kMaxElements) return fail(1, e, "too many elements (a cycle?)");
    if (node(e->handle) != e) return fail(4, e, "own handle does not lead back");
    if (!link(e, e->child, "child") || !link(e, e->parent, "parent") ||
        !link(e, e->next, "next") || !link(e, e->previous, "previous"))
      return false;
    if (e->textLength > 0 && e->textFragment == 0) return fail(5, e, "text without fragment");
    if (e->textFragment && frag(e->textFragment) != e->text)
      return fail(6, e, "text address is not the fragment's");
    if (!e->textFragment && e->text) return fail(7, e, "text address without fragment");
    switch (e->kind) {
      case kKindText:
      case kKindComment:
      case kKindR:
        if (e->child.addr) return fail(10, e, "has a child list");
        return true;
      case kKindRefinement:
      case kKindBlock:
      case kKindLoop:
      case kKindLoopUntil:
      case kKindBranchPair:
        if (!e->child.addr) return fail(11, e, "empty list");
        if (e->child.addr->kind == kKindBranchPair) return fail(12, e, "V outside a branch owner");
        return list(e->child.addr, e);
      case kKindIf:
      case kKindConditional:
      case kKindSwitch: {
        const StructElement* v = e->child.addr;
        if (!v || v->kind != kKindBranchPair) return fail(13, e, "list does not begin with a V");
        if (v->textLength || v->textFragment) return fail(14, v, "V with text");
        if (!v->next.addr) return fail(15, e, "empty second branch");
        return list(v, e);
      }
      default:
        return fail(16, e, "unknown kind %d", e->kind);
    }
  }

  // The list that starts at first, owned by owner (null for a chain without parent).
  bool list(const StructElement* first, const StructElement* owner) {
    if (first->previous.addr) return fail(20, first, "first element of a list has a previous");
    const StructElement* prev = nullptr;
    for (const StructElement* e = first; e; e = e->next.addr) {
      if (e->parent.addr != owner) return fail(21, e, "parent is not the list's owner");
      if (prev && e->previous.addr != prev) return fail(22, e, "previous link is not the element before");
      if (e != first && e->kind == kKindBranchPair) return fail(23, e, "V inside a list");
      if (!element(e)) return false;
      prev = e;
      if (visited > kMaxElements) return fail(1, e, "too many elements (a cycle?)");
    }
    return true;
  }
};

}  // namespace

int CheckTree(StructElement* root, char* text, size_t textSize) {
  Checker c{false, text, textSize};
  if (!root) {
    c.fail(30, nullptr, "no root");
    return c.code;
  }
  if (root->kind != kKindRefinement) c.fail(31, root, "root is not a refinement");
  else if (root->parent.addr || root->parent.handle || root->next.handle || root->previous.handle)
    c.fail(32, root, "root has a parent or siblings");
  else if (root->textLength || root->textFragment)
    c.fail(33, root, "root has a text");
  else
    c.element(root);
  return c.code;
}

int CheckChain(StructElement* first, bool inPool0, char* text, size_t textSize) {
  Checker c{inPool0, text, textSize};
  if (first) {
    if (first->kind == kKindBranchPair) c.fail(23, first, "V at the start of a chain");
    else c.list(first, nullptr);
  }
  return c.code;
}

int CheckClipboard(const StructureClipboard& clipboard, char* text, size_t textSize) {
  if (!clipboard.first) return 0;
  auto* first = static_cast<StructElement*>(G_GET_NODE_ADDRESS(clipboard.first));
  if (!first) {
    if (text && textSize) std::snprintf(text, textSize, "clipboard handle names no element");
    return 40;
  }
  return CheckChain(first, true, text, textSize);
}

}  // namespace sg
