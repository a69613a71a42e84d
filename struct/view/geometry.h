// Structogram geometry in whole character cells: wrapping element texts into rows, minimum
// widths, the boxes of every element of the displayed list (with automatic refinements when the
// structogram gets too deep or too tall), the width split of branch pairs and the stretching
// that makes both branches end on one row, the text area of an element and the element under a
// cell. Pure integer arithmetic on the element tree of the current pool, for one view.
#pragma once

#include <cstddef>
#include <cstdint>

#include "iface/element.h"
#include "struct/view/view.h"

namespace sg {

// Layout result codes.
constexpr int kLayoutDone = 0;
constexpr int kLayoutAgain = -1;    // a refinement was created: lay out again
constexpr int kLayoutNothing = -2;  // nothing to lay out
constexpr int kLayoutError = -3;    // out of memory, or an element without a layout rule

// The row budget of a layout run: no element may reach beyond it.
constexpr int kRowBudget = 32767;

// Builds e's row index so that no row is longer than w bytes, breaking after the shared token
// separators. firstRow is 1-based: the rows before it stay. Full wrap: the row count.
// Incremental: the rows rebuilt from firstRow on; with a delta of +1 or -1 (one byte inserted or
// deleted before the rebuilt rows' end) the old rows are taken over as soon as they are known
// to be merely shifted. -1 when memory runs out (the old row index stays).
int WrapText(ViewShared& shared, StructElement* e, int w, int firstRow, bool incremental,
             int delta);

// Whether e's row index ends exactly at the end of its text (its rows were made for this text).
inline bool RowsCoverText(const StructElement* e) {
  if (!e->rowIndex || e->rowCount < 1) return e->textLength == 0;
  const RowEntry& last = e->rowIndex[e->rowCount - 1];
  return static_cast<uint32_t>(last.offset) + last.length == e->textLength;
}

// The minimum width of a text alone: its longest line + 3 (+1 for a line feed), at least 6,
// at most 255.
int TextMinimumWidth(const char* text, uint32_t length);

// Sets the minimum width of every element of the list and below; the list's first element
// receives the largest minimum of the list.
void MinimumWidths(StructElement* list);

// The integer square root used to split branch pairs (1 below 3).
int IntegerSqrt(uint16_t a);

// The state of one layout run of a view.
struct LayoutRun {
  View& view;
  ViewShared& shared = *view.shared;
  const bool colouring = view.settings().syntaxColouring;  // coloured texts are coloured again when wrapped
  int totalWidth = 0;          // the width given to the displayed list
  int budget = kRowBudget;     // rows the element being placed may reach
  int unequalPairs = 0;        // branch pairs whose branches came out unequal
  int depth = 0;               // branch-pair nesting depth
  StructElement* top = nullptr;  // first element of the list the run lays out
};

// Lays out the list that starts at first at column x, row y and width a. The list's height,
// or a negative result code (which ends the run).
int LayoutList(LayoutRun& run, StructElement* first, int x, int y, int a);

// Adds rows to a laid-out list: every element moves down by shift, and extra rows are shared
// out (the last elements get one more each); branch pairs hand out their recorded deficits.
void Stretch(StructElement* list, int shift, int extra);

// Sets every recorded branch deficit below the list back to 0.
void ResetDeficits(StructElement* list);

// Lays out the view's displayed list at the total width of the settings, repeating after every
// refinement made on the way, and adjusts the scroll position and the scroll bars. start: the
// element the layout is for (or null); when a refinement is made, the displayed list becomes
// the list that holds it. kLayoutDone, kLayoutAgain when a refinement was made (the caller
// refreshes the refinement table), kLayoutNothing or kLayoutError.
int LayoutDisplayed(View& v, StructElement* start);

// The same layout of a list at the given width, without scroll adjustments; the height in
// *height. kLayoutDone or kLayoutAgain on success.
int LayoutForPrint(View& v, StructElement* list, int width, int* height);

// The area inside e's box where its text is drawn.
struct CellRect {
  int column, row, width, height;
};
CellRect TextArea(const StructElement* e);

// The innermost element of the view's displayed list whose box holds the cell; null for none.
StructElement* ElementAt(const View& v, int column, int row);

// Checks the invariants of the list laid out at total width (layout_check.cpp states them).
// 0 when all hold; otherwise a non-zero code and a description in text.
int CheckLayout(const StructElement* first, int totalWidth, char* text, size_t size);

}  // namespace sg
