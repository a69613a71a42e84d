// Building the refinement table from the tree: a preorder walk over every element (branch
// pairs and bodies included), one entry per refinement.
#include "struct/editor/refinement_table.h"

#include <algorithm>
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

// The label "A. n".
void label(char (&out)[256], uint32_t n) {
  char digits[12];
  int k = 0;
  do {
    digits[k++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n);
  int i = 0;
  out[i++] = 'A';
  out[i++] = '.';
  out[i++] = ' ';
  while (k) out[i++] = digits[--k];
  out[i] = 0;
}

// One entry; the label's bytes behind its end stay as they are.
void fill(RefinementEntry& r, const StructElement* e, const StructElement* root, uint32_t n) {
  r.element = e->handle;
  r.enclosing = e == root ? 0 : enclosingRefinement(e);
  r.printHeight = 0;
  r.startPage = 0;
  r.flags = 0;
  r.treeLines = 0;
  r.childCount = 0;
  r.depth = 0;
  r.sequence = 0;
  label(r.label, n + 1);
}

}  // namespace

bool ResetRefinementTable(RefinementTable& t, uint32_t rootHandle) {
  if (!t.entries) {
    t.entries = static_cast<RefinementEntry*>(plat::mem_alloc(sizeof(RefinementEntry)));
    if (!t.entries) return false;
    t.capacity = 1;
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
  // One walk: the block grows by doubling while the entries are written (it only grows; its
  // size is kept in the memory layer). Growing that fails keeps the old table as it was.
  size_t capacity = t.entries ? std::max<size_t>(t.capacity, t.count) : 0;
  RefinementEntry* entries = t.entries;
  uint32_t n = 0;
  for (const StructElement* e = root; e; e = nextInPreorder(e, root)) {
    if (e->kind != kKindRefinement) continue;
    if (n == capacity) {
      size_t grown = std::max<size_t>(16, capacity * 2);
      auto* block = static_cast<RefinementEntry*>(
          entries ? plat::mem_realloc(entries, sizeof(RefinementEntry) * capacity,
                                      sizeof(RefinementEntry) * grown)
                  : plat::mem_alloc(sizeof(RefinementEntry) * grown));
      if (!block) {
        // The table keeps its size and count; its entries are the tree's first refinements
        // (the rest have none until the next rebuild).
        t.entries = entries;
        t.capacity = capacity;
        t.count = static_cast<uint16_t>(std::min<size_t>(t.count, n));
        return;
      }
      entries = block;
      capacity = grown;
    }
    fill(entries[n], e, root, n);
    if (++n == 0xFFFF) break;
  }
  t.entries = entries;
  t.capacity = capacity;
  t.count = static_cast<uint16_t>(n);
}

namespace {

// The refinements of the run first..stop with their descendants, in preorder, handed to f.
template <typename F>
void eachRefinementOfRun(const StructElement* first, const StructElement* stop, F f) {
  for (const StructElement* e = first; e && e != stop; e = e->next.addr) {
    if (e->kind == kKindRefinement) f(e);
    if (e->child.addr) eachRefinementOfRun(e->child.addr, nullptr, f);
  }
}

// The element before e in preorder below root (null before root).
const StructElement* previousInPreorder(const StructElement* e) {
  const StructElement* p = e->previous.addr;
  if (!p) return e->parent.addr;
  while (p->child.addr) {
    p = p->child.addr;
    while (p->next.addr) p = p->next.addr;
  }
  return p;
}

int64_t entryOf(const RefinementTable& t, uint32_t handle) {
  for (uint32_t i = 0; i < t.count; ++i)
    if (t.entries[i].element == handle) return i;
  return -1;
}

}  // namespace

bool RefinementsOfRun(const RefinementTable& t, const StructElement* root,
                      const StructElement* owner, const StructElement* first,
                      const StructElement* stop, RunEntries* out) {
  if (!t.entries || !root || !owner) return false;
  uint32_t count = 0;
  const StructElement* firstRefinement = nullptr;
  eachRefinementOfRun(first, stop, [&](const StructElement* e) {
    if (!count++) firstRefinement = e;
  });
  int64_t at;
  if (firstRefinement) {
    at = entryOf(t, firstRefinement->handle);
  } else {
    // Behind the last refinement before the run in preorder.
    const StructElement* e = first ? previousInPreorder(first) : nullptr;
    if (!first) {
      // An empty run: behind the last element of the list before stop, or the owner.
      e = stop ? previousInPreorder(stop) : owner;
      if (!stop) {
        e = owner;
        for (const StructElement* c = owner->child.addr; c; c = c->next.addr) e = c;
        while (e != owner && e->child.addr) {
          e = e->child.addr;
          while (e->next.addr) e = e->next.addr;
        }
      }
    }
    while (e && e->kind != kKindRefinement) e = previousInPreorder(e);
    if (!e) return false;
    at = entryOf(t, e->handle);
    if (at >= 0) ++at;
  }
  if (at < 0 || at + count > t.count) return false;
  out->at = static_cast<uint32_t>(at);
  out->count = count;
  return true;
}

bool ReplaceRefinementsOfRun(RefinementTable& t, const StructElement* root, RunEntries old,
                             const StructElement* first, const StructElement* stop) {
  uint32_t count = 0;
  eachRefinementOfRun(first, stop, [&](const StructElement*) { ++count; });
  const size_t total = size_t{t.count} - old.count + count;
  if (total >= 0xFFFF || old.at + old.count > t.count) return false;
  if (total > t.capacity) {
    size_t grown = std::max<size_t>(total, t.capacity * 2);
    auto* block = static_cast<RefinementEntry*>(plat::mem_realloc(
        t.entries, sizeof(RefinementEntry) * t.capacity, sizeof(RefinementEntry) * grown));
    if (!block) return false;
    t.entries = block;
    t.capacity = grown;
  }
  std::memmove(t.entries + old.at + count, t.entries + old.at + old.count,
               sizeof(RefinementEntry) * (t.count - old.at - old.count));
  uint32_t n = old.at;
  eachRefinementOfRun(first, stop, [&](const StructElement* e) {
    fill(t.entries[n], e, root, n);
    ++n;
  });
  t.count = static_cast<uint16_t>(total);
  // The entries behind are numbered anew.
  if (count != old.count)
    for (uint32_t i = n; i < t.count; ++i) label(t.entries[i].label, i + 1);
  return true;
}

void FreeRefinementTable(RefinementTable& t) {
  plat::mem_free(t.entries);
  t.entries = nullptr;
  t.count = 0;
  t.capacity = 0;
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
