// Placing the elements of a list: fitting each element into its column, width and the row
// budget (refining the structogram where it is too deep or too tall), the boxes of every kind,
// and the width split of branch pairs by minimum widths, natural widths and volumes.
//
// A branch pair V lends its unused fields to the layout: during the split its four layout
// fields hold the branches' natural widths and doubled volumes (column, row: left; width,
// height: right), and after it its text length and row count hold the rows that the right and
// the left branch lack. Stretch() and ResetDeficits() set the latter back to 0 before anything
// else sees the tree.
#include <algorithm>

#include "memobj/memobj.h"
#include "struct/view/geometry.h"
#include "struct/model/model.h"
#include "struct/view/view.h"

namespace sg {
namespace {

constexpr int kNaturalLimit = 32766;

bool parentIs(const StructElement* e, char kind) {
  return e->parent.addr && e->parent.addr->kind == kind;
}

int kindMinimum(const StructElement* e) {
  switch (e->kind) {
    case kKindConditional:
    case kKindIf: return 11;
    case kKindSwitch: return 13;
    case kKindBlock:
    case kKindLoop:
    case kKindLoopUntil: return 8;
    default: return parentIs(e, kKindConditional) ? 7 : 6;
  }
}

bool hasLayoutRule(char kind) {
  switch (kind) {
    case kKindText: case kKindComment: case kKindRefinement: case kKindBlock: case kKindLoop:
    case kKindLoopUntil: case kKindIf: case kKindConditional: case kKindSwitch:
      return true;
    default:
      return false;
  }
}

// A refinement made by the layout changes the tree: the deficits recorded so far in the list
// being laid out must not travel into the new refinement.
int refine(LayoutRun& run, StructElement* e, bool rest) {
  ResetDeficits(run.top);
  return WrapInRefinement(e, rest, run.view.hooks);
}

// The list is too deep for its width at e: its elements move into a new refinement. A list
// that is already one refinement, or the laid-out list itself, cannot be made narrower so;
// a lone refinement is then drawn narrower than it would like, if there is room for a box.
// Returns 0 when e is to be fitted all the same.
int tooDeep(LayoutRun& run, StructElement* e, int x, int a) {
  StructElement* parent = e->parent.addr;
  StructElement* from = run.top;
  if (parent && HasBranchPair(parent->kind) && parent->child.addr)
    from = parent->child.addr->next.addr;  // the whole right branch, after the V
  else if (parent)
    from = parent->child.addr;  // the parent's whole child list
  bool lone = from && from->kind == kKindRefinement && !from->next.addr;
  if (from && !lone && from != run.top) return refine(run, from, true);
  if (lone && a >= 4 && x + a <= run.totalWidth) return 0;
  return kLayoutError;
}

// Fitting: checks e against width and budget, wraps its text when its width changed, and
// places it. r: its text rows (at least 1); reserve: the rows its child list must leave free.
int fit(LayoutRun& run, StructElement* e, int x, int y, int a, int& r, int& reserve) {
  if (kindMinimum(e) > a || x + a > run.totalWidth) {
    if (int rc = tooDeep(run, e, x, a)) return rc;
  }
  CHANGE_NODE(e->handle);
  // Rows that no longer cover the text (it was split or joined since) are rebuilt like rows of
  // another width.
  if (e->textLength && !RowsCoverText(e)) e->width = 0;
  if (e->width != a) {
    // A text whose every line fits both the old and the new width keeps its rows: they are its
    // hard lines either way.
    if (e->textLength && e->rowIndex && e->width > 0 &&
        std::min<int>(e->width, a) >= TextMinimumWidth(e->text, e->textLength)) {
      // rows stand
    } else if (e->textLength) {
      if (WrapText(run.shared, e, a - 3, 1, false, 0) < 0) return kLayoutError;
      // Colours already given are renewed with the rows; the others wait for the text's
      // first drawing (Rasterise).
      if (run.colouring && e->classes) WindowColourElement(run.view, e);
    } else {
      e->rowCount = 0;
    }
    e->width = static_cast<int16_t>(a);
  }
  r = std::max<int>(1, e->rowCount);
  bool hasNext = e->next.addr != nullptr;
  int f = 0;
  reserve = 0;
  switch (e->kind) {
    case kKindConditional: case kKindSwitch: case kKindIf: case kKindLoop:
      f = r + 5;
      reserve = hasNext ? 3 : 0;
      break;
    case kKindLoopUntil:
      f = r + 5;
      reserve = r + 1 + (hasNext ? 3 : 0);
      break;
    case kKindRefinement: case kKindComment:
      f = r + 3;
      break;
    case kKindBlock:
      f = r + 6;
      reserve = hasNext ? 4 : 1;
      break;
    default:  // text
      f = std::max(r + 2, 4);
      break;
  }
  const bool firstOfRefinement = !e->previous.addr && parentIs(e, kKindRefinement);
  if (y + f > run.budget) {
    if (e->kind == kKindRefinement && !e->textLength && !hasNext) return kLayoutError;
    if (firstOfRefinement) {
      ResetDeficits(run.top);
      return InsertTextAfter(e, kRowBudget - 3, run.view.hooks);
    }
    return refine(run, e, true);
  }
  if (hasNext && y + f + 3 > run.budget) {
    if (!firstOfRefinement) return refine(run, e, true);
    if (e->kind == kKindText && f <= 4) return kLayoutNothing;
    return refine(run, e, false);
  }
  e->column = static_cast<int16_t>(x);
  e->row = static_cast<int16_t>(y);
  return 0;
}

struct Natural {
  int w, v;
};

int doubled(int v) { return 2 * v > 32767 ? kNaturalLimit : 2 * v; }

// The natural width and volume of a list; for a branch pair also stored in its V (doubled
// volumes), for every pair below.
Natural natural(StructElement* list) {
  if (!list) return {6, 0};
  if (list->kind == kKindBranchPair) {
    StructElement* v = list;
    Natural l = natural(v->child.addr);
    Natural r = natural(v->next.addr);
    CHANGE_NODE(v->handle);
    v->column = static_cast<int16_t>(l.w);
    v->row = static_cast<int16_t>(doubled(l.v));
    v->width = static_cast<int16_t>(r.w);
    v->height = static_cast<int16_t>(doubled(r.v));
    return {std::min(l.w + r.w - 1, kNaturalLimit), std::min(v->row + v->height, kNaturalLimit)};
  }
  int w = parentIs(list, kKindConditional) ? 7 : 6;
  int vol = 0;
  for (StructElement* e = list; e; e = e->next.addr) {
    vol += e->textLength;
    switch (e->kind) {
      case kKindConditional: case kKindSwitch: case kKindBlock: case kKindIf: case kKindLoop:
      case kKindLoopUntil: {
        Natural c = natural(e->child.addr);
        if (e->kind != kKindIf && e->kind != kKindConditional) c.w += 2;
        w = std::max(w, c.w);
        vol += c.v;
        break;
      }
      default:
        break;
    }
    vol = std::min(vol, kNaturalLimit);
  }
  return {std::min(w, kNaturalLimit), vol};
}

// The widths of the left and right branch of a pair at width a (they share one border column).
void splitWidths(const StructElement* v, int a, int& left, int& right) {
  const int lm = v->child.addr ? v->child.addr->minimumWidth : 6;
  const int rm = v->minimumWidth;
  int lw = v->column, lv = v->row, rw = v->width, rv = v->height;
  const int e = a - lm - rm;
  if (e >= 0) {
    left = e > 0 ? lm + e / 2 + 1 : lm;
    right = a - left + 1;
    return;
  }
  if (lw + rw - 1 > a) {
    if (lw > a - 5) {
      lw = 6;
      if (rw > a - 5) rw = 6;
    } else {
      rw = 6;
    }
  }
  int32_t s = a - lw - rw + 1;
  if (lw - 2 > lv) {
    s = rv > rw ? 0 : s / 2;
  } else if (rw - 2 > rv) {
    // s stays
  } else {
    int32_t ql = IntegerSqrt(static_cast<uint16_t>(lv));
    int32_t qr = IntegerSqrt(static_cast<uint16_t>(rv));
    s = s * ql / (ql + qr);
  }
  int h = s + lw;
  if (h > lm) {
    left = lm;
    right = a - lm + 1;
  } else {
    left = h;
    right = a - h + 1;
    if (right > rm) {
      left = a - rm + 1;
      right = rm;
    }
  }
}

int layoutPair(LayoutRun& run, StructElement* v, int x, int y, int a) {
  if (++run.depth == 1) natural(v);
  int left = 0, right = 0;
  splitWidths(v, a, left, right);
  CHANGE_NODE(v->handle);
  v->column = static_cast<int16_t>(x);
  v->row = static_cast<int16_t>(y);
  v->width = static_cast<int16_t>(a);
  int lh = v->child.addr ? LayoutList(run, v->child.addr, x, y, left) : kLayoutError;
  int rh = lh < 0 ? lh : v->next.addr ? LayoutList(run, v->next.addr, x + a - right, y, right)
                                      : kLayoutError;
  --run.depth;
  if (lh < 0) return lh;
  if (rh < 0) return rh;
  CHANGE_NODE(v->handle);
  v->height = static_cast<int16_t>(std::max(lh, rh));
  v->textLength = static_cast<uint16_t>(lh > rh ? lh - rh : 0);  // rows the right branch lacks
  v->rowCount = static_cast<int16_t>(rh > lh ? rh - lh : 0);     // rows the left branch lacks
  if (lh != rh) ++run.unequalPairs;
  return v->height;
}

// Lays out e's child list with the budget lowered by the reserved rows.
int layoutChild(LayoutRun& run, StructElement* e, int x, int y, int a, int reserve) {
  if (!e->child.addr) return kLayoutError;
  run.budget -= reserve;
  int h = LayoutList(run, e->child.addr, x, y, a);
  run.budget += reserve;
  return h;
}

}  // namespace

int IntegerSqrt(uint16_t a) {
  if (a < 3) return 1;
  uint32_t r = 1;
  for (int i = 0; i < 64; ++i) {
    uint32_t n = (r + a / r + 1) / 2;
    if (n == r) break;
    r = n;
  }
  return static_cast<int>(r);
}

int LayoutList(LayoutRun& run, StructElement* first, int x, int y, int a) {
  if (!first) return kLayoutError;
  if (first->kind == kKindBranchPair) return layoutPair(run, first, x, y, a);
  int height = 1;
  for (StructElement* e = first; e; e = e->next.addr) {
    if (!hasLayoutRule(e->kind)) return kLayoutError;
    int r = 0, reserve = 0;
    if (int rc = fit(run, e, x, y, a, r, reserve)) return rc;
    int h = 0;
    switch (e->kind) {
      case kKindRefinement: case kKindComment: h = r + 3; break;
      case kKindText: h = r + 2; break;
      case kKindConditional: case kKindIf:
        h = layoutChild(run, e, x, y + r + 1, a, reserve);
        if (h < 0) return h;
        h += r + 1;
        break;
      case kKindSwitch: case kKindLoop:
        h = layoutChild(run, e, x + 2, y + r + 1, a - 2, reserve);
        if (h < 0) return h;
        h += r + 1;
        break;
      case kKindBlock:
        h = layoutChild(run, e, x + 2, y + r + 1, a - 2, reserve);
        if (h < 0) return h;
        h += r + 2;
        break;
      case kKindLoopUntil:
        h = layoutChild(run, e, x + 2, y, a - 2, reserve);
        if (h < 0) return h;
        h += r + 1;
        break;
    }
    e->height = static_cast<int16_t>(h);
    height += h - 1;
    y += h - 1;  // consecutive boxes share one border row
  }
  return height;
}

void Stretch(StructElement* list, int shift, int extra) {
  if (!list) return;
  int n = 0;
  StructElement* last = list;
  for (StructElement* e = list; e; e = e->next.addr) {
    ++n;
    last = e;
  }
  const int each = extra / n;
  const int more = extra % n;  // the last `more` elements get one row more
  int toHandOut = extra;
  int index = n - 1;
  for (StructElement* e = last; e; e = (e == list ? nullptr : e->previous.addr), --index) {
    const int o = each + (index >= n - more ? 1 : 0);
    const int down = shift + (toHandOut - o);
    if (down || o) CHANGE_NODE(e->handle);
    e->row = static_cast<int16_t>(e->row + down);
    e->height = static_cast<int16_t>(e->height + o);
    switch (e->kind) {
      case kKindConditional: case kKindSwitch: case kKindIf:
        if (StructElement* v = e->child.addr) {
          CHANGE_NODE(v->handle);
          v->row = static_cast<int16_t>(v->row + down);
          v->height = static_cast<int16_t>(v->height + o);
          int leftLacks = v->rowCount, rightLacks = v->textLength;
          v->rowCount = 0;
          v->textLength = 0;
          Stretch(v->child.addr, down, o + leftLacks);
          Stretch(v->next.addr, down, o + rightLacks);
        }
        break;
      case kKindBlock: case kKindLoop: case kKindLoopUntil:
        Stretch(e->child.addr, down, o);
        break;
      default:
        break;
    }
    toHandOut -= o;
  }
}

void ResetDeficits(StructElement* list) {
  for (StructElement* e = list; e; e = e->next.addr) {
    if (e->kind == kKindRefinement || !e->child.addr) continue;
    if (e->kind == kKindBranchPair && (e->textLength || e->rowCount)) {
      CHANGE_NODE(e->handle);
      e->textLength = 0;
      e->rowCount = 0;
    }
    ResetDeficits(e->child.addr);
  }
}

}  // namespace sg
