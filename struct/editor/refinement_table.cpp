// Building the refinement table from the tree: a preorder walk over every element (branch
// pairs and bodies included), one entry per refinement.
#include "struct/editor/refinement_table.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"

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

bool ResetRefinementTable(StructDocument* doc) {
  auto* table = static_cast<RefinementEntry*>(doc->refinementTable);
  if (!table) {
    table = static_cast<RefinementEntry*>(plat::mem_alloc(sizeof(RefinementEntry)));
    if (!table) return false;
    doc->refinementTable = table;
  }
  table[0] = RefinementEntry{};
  table[0].element = doc->root ? doc->root->handle : doc->rootHandle;
  std::snprintf(table[0].label, sizeof table[0].label, "A. 1");
  // The block may be larger; only the count says how much of it is in use.
  doc->refinementCount = 1;
  return true;
}

void BuildRefinementTable(StructDocument* doc) {
  const StructElement* root = doc->root;
  if (!root) return;
  uint16_t count = walk(root, nullptr, 0);
  auto* table = static_cast<RefinementEntry*>(doc->refinementTable);
  // The block only grows; its size is kept in the memory layer.
  if (count > doc->refinementCount || !table) {
    size_t bytes = sizeof(RefinementEntry) * count;
    size_t old = table ? sizeof(RefinementEntry) * doc->refinementCount : 0;
    auto* grown = static_cast<RefinementEntry*>(table ? plat::mem_realloc(table, old, bytes)
                                                      : plat::mem_alloc(bytes));
    if (!grown) return;  // the old table stays as it was
    doc->refinementTable = table = grown;
  }
  walk(root, table, count);
  doc->refinementCount = count;
}

void FreeRefinementTable(StructDocument* doc) {
  plat::mem_free(doc->refinementTable);
  doc->refinementTable = nullptr;
  doc->refinementCount = 0;
}

int CheckRefinementTable(const StructDocument* doc, char* text, size_t size) {
  const RefinementEntry* table = RefinementEntries(doc);
  if (!doc->root) return 0;
  if (!table || doc->refinementCount < 1) {
    std::snprintf(text, size, "no table");
    return 1;
  }
  uint32_t n = 0;
  for (const StructElement* e = doc->root; e; e = nextInPreorder(e, doc->root)) {
    if (e->kind != kKindRefinement) continue;
    if (n >= doc->refinementCount) {
      std::snprintf(text, size, "refinement %u is missing", static_cast<unsigned>(n + 1));
      return 2;
    }
    uint32_t enclosing = e == doc->root ? 0 : enclosingRefinement(e);
    if (table[n].element != e->handle || table[n].enclosing != enclosing) {
      std::snprintf(text, size, "entry %u is not the refinement of the tree", static_cast<unsigned>(n + 1));
      return 3;
    }
    ++n;
  }
  if (n != doc->refinementCount) {
    std::snprintf(text, size, "%u entries for %u refinements", unsigned(doc->refinementCount), unsigned(n));
    return 4;
  }
  return 0;
}
