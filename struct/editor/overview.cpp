// The refinement overview's tree over the refinement table, its folding and its lines.
#include "struct/editor/overview.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "memobj/memobj.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"

namespace sg {
namespace {

// The entries after index that lie below it: up to the next one whose depth is not deeper.
uint32_t endOfBranch(const RefinementTable& t, uint32_t index) {
  // Goes by depth, so ComputeTree must have run since the table was built. Depths 0 1 2 2 1 with
  // index 1 give 4.
  uint32_t end = index + 1;
  while (end < t.count && t.entries[end].depth > t.entries[index].depth) ++end;
  return end;
}

}  // namespace

void ComputeTree(RefinementTable& t) {
  // The table is in preorder: an entry's children follow it, each before its own children, so
  // one pass with the chain of enclosing entries gives what a visit from the root would.
  std::vector<uint32_t> chain;
  uint16_t sequence = 0;
  for (uint32_t i = 0; i < t.count; ++i) {
    RefinementEntry& e = t.entries[i];
    // Cleared on arrival, which loses nothing: only entries further on add lines or children to
    // this one.
    e.treeLines = 0;
    e.childCount = 0;
    while (!chain.empty() && t.entries[chain.back()].element != e.enclosing) chain.pop_back();
    const int64_t parent = chain.empty() ? int64_t{-1} : int64_t{chain.back()};
    e.depth = static_cast<uint16_t>(chain.size());
    // Entries down a path of first children share a number; it rises only behind a leaf. Root, A,
    // B below A, then C below the root get 0, 0, 0, 1.
    e.sequence = sequence;
    if (parent >= 0) ++t.entries[parent].childCount;
    // The mask has 32 bits, so deeper levels get no tree line. A first child sets none, as its
    // parent stands directly before it.
    if (e.depth >= 1 && e.depth <= 32) {
      // The tree line of this level passes every entry back to the previous sibling.
      for (int64_t j = static_cast<int64_t>(i) - 1; j >= 0 && j != parent; --j) {
        t.entries[j].treeLines |= 1u << (e.depth - 1);
        if (t.entries[j].enclosing == e.enclosing) break;
      }
    }
    // In preorder a first child follows its parent at once, so looking at the next entry is
    // enough.
    const bool leaf = i + 1 >= t.count || t.entries[i + 1].enclosing != e.element;
    if (leaf) ++sequence;  // a branch that ended in a leaf
    chain.push_back(i);
  }
}

void ToggleFold(RefinementTable& t, uint32_t index) {
  if (index >= t.count || !t.entries[index].childCount) return;
  const bool fold = !(t.entries[index].flags & kEntryFolded);
  const uint32_t end = endOfBranch(t, index);
  if (fold)
    t.entries[index].flags |= kEntryFolded;
  else
    t.entries[index].flags &= static_cast<uint8_t>(~kEntryFolded);
  // The whole branch gets the same state, so folds made inside it earlier are not remembered.
  for (uint32_t i = index + 1; i < end; ++i) {
    if (fold)
      t.entries[i].flags |= kEntryFolded | kEntryHidden;
    else
      t.entries[i].flags &= static_cast<uint8_t>(~(kEntryFolded | kEntryHidden));
  }
}

void ShowLevel(RefinementTable& t, int level) {
  for (uint32_t i = 0; i < t.count; ++i) {
    RefinementEntry& e = t.entries[i];
    // Only the fold and hidden bits are recomputed; the print marks survive.
    uint8_t flags = e.flags & static_cast<uint8_t>(~(kEntryFolded | kEntryHidden));
    if (e.depth > level) {
      flags |= kEntryHidden;
      if (e.childCount) flags |= kEntryFolded;
    } else if (e.depth == level && e.childCount) {
      flags |= kEntryFolded;
    }
    e.flags = flags;
  }
}

int DeepestLevel(const RefinementTable& t) {
  int deepest = 0;
  for (uint32_t i = 0; i < t.count; ++i)
    deepest = std::max<int>(deepest, t.entries[i].depth);
  return std::min(deepest, kOverviewLevels);
}

size_t ListedEntries(const RefinementTable& t, uint32_t* out, size_t cap) {
  size_t n = 0;
  for (uint32_t i = 0; i < t.count; ++i) {
    if (t.entries[i].flags & kEntryHidden) continue;
    // Counting goes on past cap, so a result above cap tells the caller that out holds only the
    // first cap indexes.
    if (n < cap) out[n] = i;
    ++n;
  }
  return n;
}

std::string OverviewLine(const RefinementTable& t, uint32_t index, bool filterFunctionName,
                         const char* documentTitle) {
  if (index >= t.count) return "";
  const RefinementEntry& entry = t.entries[index];
  std::string title;
  if (index == 0) {
    title.assign(documentTitle ? documentTitle : "");
    title = title.substr(0, 240);
  } else if (const auto* e = static_cast<const StructElement*>(GET_NODE_ADDRESS(entry.element))) {
    if (e->text) title.assign(e->text, std::min<size_t>(e->textLength, 240));
    if (filterFunctionName && !title.empty()) {
      // For "int foo(int a)" the name is "int foo" and the title becomes " foo", its leading blank
      // kept. Without a parenthesis the whole title is searched.
      std::string name = title.substr(0, title.find('('));
      while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\n'))
        name.pop_back();
      // Trailing blanks had to go first, or the last blank found would be the one behind the name.
      const size_t blank = name.find_last_of(' ');
      if (!name.empty() && blank != std::string::npos) title = name.substr(blank);
    }
  }
  char number[16];
  std::snprintf(number, sizeof number, "#%-3u", static_cast<unsigned>(index + 1));
  std::string line = number;
  if (!title.empty() || index == 0) line += ' ' + title;
  line = line.substr(0, line.find('\n'));
  const int depth = entry.depth;
  // Each level takes two characters off the limit: depth 3 leaves 245, and from depth 126 on the
  // line is empty.
  const size_t most = static_cast<size_t>(std::max(0, 251 - 2 * depth));
  if (line.size() > most) line.resize(most);
  return line;
}

}  // namespace sg

namespace sg {

bool ShowEntryRefinement(DocumentEditor& d, uint32_t index) {
  if (index >= d.refinements.count) return false;
  auto* e = static_cast<StructElement*>(GET_NODE_ADDRESS(d.refinements.entries[index].element));
  if (!e || !e->child.addr) return false;
  bool shown;
  {
    // The block ends the transaction before UpdatePage, which runs even when the list could not be
    // shown.
    Transaction transaction;
    shown = ShowList(d, e->child.addr);
    if (shown) MoveCursorTo(d, 1, 1);
  }
  UpdatePage(d);
  return shown;
}

}  // namespace sg
