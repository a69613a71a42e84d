// The refinement table of a document: one entry per refinement (kind A) of the tree, the root
// first, in preorder, each with its enclosing refinement and its label. The overview dialog and
// printing add the fields of their own (depth, tree lines, print heights) when they come.
#pragma once

#include <cstddef>
#include <cstdint>

#include "iface/element.h"

namespace sg {

struct RefinementEntry {
  uint32_t element;     // the A element
  uint32_t enclosing;   // the enclosing refinement's A, 0 for the root
  uint16_t printHeight; // rows of the refinement laid out for printing
  uint16_t startPage;   // first printed page, 0 for none
  uint8_t flags;        // 1 marked for printing, 2 folded, 4 hidden, 8 copy of 1
  uint32_t treeLines;   // bit j: a tree line passes at level j + 1
  uint16_t childCount;
  uint16_t depth;
  uint16_t sequence;
  char label[256];      // "A. %d" with the 1-based entry number
};

// The entries (a block of the platform's memory) and how many of them are in use. Entries
// name elements by handle, so the table stays valid while the pool is written out.
struct RefinementTable {
  RefinementEntry* entries = nullptr;
  uint16_t count = 0;
  size_t capacity = 0;  // entries the block holds
};

// A table of one entry, the root (named by its handle). False when it cannot be allocated.
bool ResetRefinementTable(RefinementTable& table, uint32_t rootHandle);
// Builds the table from the tree below root (the document's pool is the current one). A table
// that cannot grow keeps its size and count.
void BuildRefinementTable(RefinementTable& table, const StructElement* root);
void FreeRefinementTable(RefinementTable& table);

// Keeping the table up to date across a change of one run of siblings, without walking the
// whole tree: before the change, RefinementsOfRun finds the entries of the refinements in the
// run from first up to (not including) stop, with their descendants (they are contiguous, the
// table being in preorder); after it, ReplaceRefinementsOfRun puts the entries of the run that
// now stands there in their place. False when the table does not agree with the tree or memory
// runs out: then the caller builds the table anew.
struct RunEntries {
  uint32_t at = 0;     // index of the run's first entry (or where it would be)
  uint32_t count = 0;  // entries of the run
};
bool RefinementsOfRun(const RefinementTable& table, const StructElement* root,
                      const StructElement* owner, const StructElement* first,
                      const StructElement* stop, RunEntries* out);
bool ReplaceRefinementsOfRun(RefinementTable& table, const StructElement* root, RunEntries old,
                             const StructElement* first, const StructElement* stop);

// Checks the table against the tree: every refinement once, in preorder, with its enclosing
// refinement. 0 when it holds, else a code and a description.
int CheckRefinementTable(const RefinementTable& table, const StructElement* root, char* text,
                         size_t size);

}  // namespace sg
