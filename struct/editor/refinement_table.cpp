// Building the refinement table from the tree: a preorder walk over every element (branch
// pairs and bodies included), one entry per refinement.
#include "struct/editor/refinement_table.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace sg {
namespace {

// The element after e in preorder below root: its list first, then its followers, then those
// of its ancestors.
const StructElement* nextInPreorder(const StructElement* e, const StructElement* root) {
  if (e->child.addr) return e->child.addr;
  for (; e && e != root; e = e->parent.addr)
    if (e->next.addr) return e->next.addr;
  return nullptr;
}

uint32_t enclosingRefinement(const StructElement* e) {
  for (const StructElement* p = e->parent.addr; p; p = p->parent.addr)
    if (p->kind == kKindRefinement) return p->handle;
  return 0;
}

// Writes the entries of the tree into table (when it is not null); the count.
uint16_t walk(const StructElement* root, RefinementEntry* table, uint16_t cap) {
  uint32_t n = 0;
  for (const StructElement* e = root; e; e = nextInPreorder(e, root)) {
    if (e->kind != kKindRefinement) continue;
    if (table && n < cap) {
      RefinementEntry& r = table[n];
      r = RefinementEntry{};
      r.element = e->handle;
      r.enclosing = e == root ? 0 : enclosingRefinement(e);
      std::snprintf(r.label, sizeof r.label, "A. %u", static_cast<unsigned>(n + 1));
    }
    if (++n == 0xFFFF) break;
  }
  return static_cast<uint16_t>(n);
}

}  // namespace

bool ResetRefinementTable(RefinementTable& t, uint32_t rootHandle) {
  if (!t.entries) {
    t.entries = static_cast<RefinementEntry*>(plat::mem_alloc(sizeof(RefinementEntry)));
    if (!t.entries) return false;
  }
  t.entries[0] = RefinementEntry{};
  t.entries[0].element = rootHandle;
  std::snprintf(t.entries[0].label, sizeof t.entries[0].label, "A. 1");
  // The block may be larger; only the count says how much of it is in use.
  t.count = 1;
  return true;
}

void BuildRefinementTable(RefinementTable& t, const StructElement* root) {
  if (!root) return;
  uint16_t count = walk(root, nullptr, 0);
  // The block only grows; its size is kept in the memory layer.
  if (count > t.count || !t.entries) {
    size_t bytes = sizeof(RefinementEntry) * count;
    size_t old = t.entries ? sizeof(RefinementEntry) * t.count : 0;
    auto* grown = static_cast<RefinementEntry*>(t.entries ? plat::mem_realloc(t.entries, old, bytes)
                                                          : plat::mem_alloc(bytes));
    if (!grown) return;  // the old table stays as it was
    t.entries = grown;
  }
  walk(root, t.entries, count);
  t.count = count;
}

void FreeRefinementTable(RefinementTable& t) {
  plat::mem_free(t.entries);
  t.entries = nullptr;
  t.count = 0;
}

int CheckRefinementTable(const RefinementTable& t, const StructElement* root, char* text,
                         size_t size) {
  const RefinementEntry* table = t.entries;
  if (!root) return 0;
  if (!table || t.count < 1) {
    std::snprintf(text, size, "no table");
    return 1;
  }
  uint32_t n = 0;
  for (const StructElement* e = root; e; e = nextInPreorder(e, root)) {
    if (e->kind != kKindRefinement) continue;
    if (n >= t.count) {
      std::snprintf(text, size, "refinement %u is missing", static_cast<unsigned>(n + 1));
      return 2;
    }
    uint32_t enclosing = e == root ? 0 : enclosingRefinement(e);
    if (table[n].element != e->handle || table[n].enclosing != enclosing) {
      std::snprintf(text, size, "entry %u is not the refinement of the tree", static_cast<unsigned>(n + 1));
      return 3;
    }
    ++n;
  }
  if (n != t.count) {
    std::snprintf(text, size, "%u entries for %u refinements", unsigned(t.count), unsigned(n));
    return 4;
  }
  return 0;
}

}  // namespace sg
