// The refinement overview's model: the tree of the refinement table (depth, child counts, the
// tree lines that pass each entry, sequence numbers), folding and unfolding branches and whole
// levels, the entries the overview lists, and the text of an entry's line. The dialog that shows
// them is the window system's part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "struct/editor/refinement_table.h"

namespace sg {

struct DocumentEditor;

// Entry flags.
constexpr uint8_t kEntryMarked = 1;      // marked for printing
constexpr uint8_t kEntryFolded = 2;      // its descendants are not listed
constexpr uint8_t kEntryHidden = 4;      // an ancestor is folded
constexpr uint8_t kEntryMarkedCopy = 8;  // flag 1 as it was when the overview opened

// The deepest level the overview's level buttons offer.
constexpr int kOverviewLevels = 9;

// Depth, child count, tree-line mask and sequence number of every entry.
void ComputeTree(RefinementTable& table);
// Folds or unfolds the entry (one with children): its descendants are hidden or shown (shown
// unfolded).
void ToggleFold(RefinementTable& table, uint32_t index);
// A level button: entries deeper than level are hidden (and folded when they have children),
// those of the level with children folded, the shallower ones with children unfolded; every
// entry of the level and above is shown. A level beyond the deepest shows everything.
void ShowLevel(RefinementTable& table, int level);
// The deepest depth of the table, at most kOverviewLevels.
int DeepestLevel(const RefinementTable& table);
// The indexes of the entries the overview lists (not hidden), in table order; their count.
size_t ListedEntries(const RefinementTable& table, uint32_t* out, size_t cap);

// The text of an entry's line: "#%-3d %s" with the entry number and the refinement's title (its
// first 240 bytes, up to its first line feed, at most 251 - 2 x depth characters in all); the
// root shows documentTitle instead; a refinement without title only the number. With
// filterFunctionName the title is cut at its first opening parenthesis, trailing blanks go, and
// only its part from the last blank on is shown (the function name of a function header); the
// whole title when nothing or no blank remains. The document's pool must be the current one.
// Shows the list of the refinement of entry index in the editor, the cursor at its first cell;
// false when the entry has no list or it cannot be laid out (the displayed list stays).
bool ShowEntryRefinement(DocumentEditor& d, uint32_t index);

std::string OverviewLine(const RefinementTable& table, uint32_t index, bool filterFunctionName,
                         const char* documentTitle);

}  // namespace sg
