// Laying out the displayed list for the window (total width from the settings, stretching,
// centring and the scroll rules, the scroll bars) and any list for printing at a given width.
#include <algorithm>

#include "struct/view/geometry.h"
#include "struct/model/model.h"
#include "struct/view/view.h"

namespace sg {
namespace {

// A layout that keeps making refinements is stopped: every round must consume structure, and
// a tree cannot need more rounds than this.
constexpr int kMaxRounds = 100000;

// After a round that made a refinement: the list to lay out next. With a start element, the list
// that holds it; otherwise the list of the same owner (whose first element may now be the new
// refinement).
StructElement* listAfterRefinement(StructElement* start, StructElement* owner, StructElement* list) {
  if (start) {
    if (StructElement* l = ListOfElement(start)) return l;
  }
  if (owner && owner->child.addr) return owner->child.addr;
  return list;
}

// One layout of list at total width t, repeated after every refinement. The height, or a
// result code; *refined tells whether a refinement was made.
int layoutRounds(View& v, StructElement*& list, StructElement* start, int t, bool displayed,
                 int& unequal, bool& refined) {
  refined = false;
  for (int round = 0; round < kMaxRounds; ++round) {
    if (!list) return kLayoutNothing;
    StructElement* owner = list->parent.addr;
    if (displayed) {
      MinimumWidths(list);
      t = v.settings().width;
      if (v.settings().views && list->minimumWidth < t) t = list->minimumWidth;
    } else {
      MinimumWidths(list);
    }
    LayoutRun run{v};
    run.totalWidth = t;
    run.top = list;
    int h = LayoutList(run, list, 0, 0, t);
    if (h == kLayoutAgain) {
      refined = true;
      list = listAfterRefinement(start, owner, list);
      if (displayed) SetLink(v.displayed, list);
      continue;
    }
    if (h < 0) {
      ResetDeficits(list);
      return h;
    }
    unequal = run.unequalPairs;
    if (displayed) v.totalWidth = t;
    return h;
  }
  ResetDeficits(list);
  return kLayoutError;
}

// The scroll position in one direction when the structogram is centred in the grid.
int compactScroll(int scroll, int total, int grid) {
  if (total < grid) return (total - grid) / 2;
  if (scroll + grid > total) scroll = total - grid;
  if (scroll < 0) scroll = 0;
  return scroll;
}

void updateScrollBar(const View& v, int bar, int scroll, int total, int page) {
  bool shown = total > page;
  int percent = shown ? std::clamp(scroll * 100 / (total - page), 0, 100) : 0;
  // page : (total - page) as thumb : way, in hundredths of the way; at least a sliver.
  int thumb = shown ? std::max(1, int((page * 100LL + (total - page) / 2) / (total - page))) : 0;
  v.window.setScrollBar(v.window.context, bar, shown, percent, thumb);
}

}  // namespace

void UpdateScrollBars(const View& v) {
  if (!v.window.setScrollBar) return;
  updateScrollBar(v, 0, v.scrollColumn, v.totalWidth, v.pageColumns);
  updateScrollBar(v, 1, v.scrollRow, v.totalHeight, v.pageRows);
}

int LayoutDisplayed(View& v, StructElement* start) {
  StructElement* list = v.displayed.addr;
  int unequal = 0;
  bool refined = false;
  int h = layoutRounds(v, list, start, 0, true, unequal, refined);
  if (h < 0) return h;

  WindowSetChecked(v, kCommandCompactLayout, v.settings().views);
  if (v.settings().views) {
    if (unequal) Stretch(list, 0, 0);
    v.totalHeight = h;
    v.scrollColumn = compactScroll(v.scrollColumn, v.totalWidth, v.gridWidth);
    v.scrollRow = compactScroll(v.scrollRow, v.totalHeight, v.gridHeight);
  } else {
    v.scrollColumn = std::max(v.scrollColumn, 0);
    v.scrollRow = std::max(v.scrollRow, 0);
    if (static_cast<long>(h) * v.cellHeight >= v.clientHeight) {
      if (unequal) Stretch(list, 0, 0);
      v.totalHeight = h;
    } else {
      // A short structogram is stretched to fill the window.
      Stretch(list, 0, v.visibleRows - h);
      v.totalHeight = v.visibleRows;
      v.scrollRow = 0;
      WindowInvalidateAll(v);
    }
  }
  v.pageColumns = std::min(v.visibleColumns, v.totalWidth);
  v.pageRows = std::min(v.visibleRows, v.totalHeight);
  UpdateScrollBars(v);
  return refined ? kLayoutAgain : kLayoutDone;
}

int LayoutForPrint(View& v, StructElement* list, int width, int* height) {
  StructElement* displayed = v.displayed.addr;
  StructElement* displayedOwner = displayed ? displayed->parent.addr : nullptr;
  int unequal = 0;
  bool refined = false;
  int h = layoutRounds(v, list, nullptr, width, false, unequal, refined);
  // A refinement may have taken the place of the displayed list's first element.
  if (refined && displayed && displayed->parent.addr != displayedOwner && displayedOwner)
    SetLink(v.displayed, displayedOwner->child.addr);
  if (h < 0) return h;
  if (unequal) Stretch(list, 0, 0);
  if (height) *height = h;
  return refined ? kLayoutAgain : kLayoutDone;
}

}  // namespace sg
