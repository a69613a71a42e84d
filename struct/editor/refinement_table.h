// The refinement table of a document: one entry per refinement (kind A) of the tree, the root
// first, in preorder, each with its enclosing refinement and its label. The per-document record
// holds the block and the count. The overview dialog and printing add the fields of their own
// (depth, tree lines, print heights) when they come.
#pragma once

#include <cstddef>
#include <cstdint>

#include "iface/struct_document.h"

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

// The entries of the document's table (doc->refinementCount of them).
inline RefinementEntry* RefinementEntries(const StructDocument* doc) {
  return static_cast<RefinementEntry*>(doc->refinementTable);
}

// A table of one entry, the root. False when it cannot be allocated.
bool ResetRefinementTable(StructDocument* doc);
// Builds the table from the tree below doc->root (the document's pool is the current one).
// A table that cannot grow keeps its size and count.
void BuildRefinementTable(StructDocument* doc);
void FreeRefinementTable(StructDocument* doc);

// Checks the table against the tree: every refinement once, in preorder, with its enclosing
// refinement. 0 when it holds, else a code and a description.
int CheckRefinementTable(const StructDocument* doc, char* text, size_t size);
