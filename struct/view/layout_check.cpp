// The invariants of a laid-out list, stated once and checked here (the tests run it after
// every layout):
//  - rows: an element with text has a row index of rowCount rows that cover the text
//    contiguously from offset 0; no row is empty or longer than its wrap width (box width - 3,
//    at least 1), and a line feed only ends a row;
//  - lists: every element of a list has the list's column and width; each next element starts
//    on the row where the one before ends (shared border row);
//  - kinds: a child list sits where its kind puts it (I, #: same column, below the text; C, L,
//    F: two columns in; U: two columns in, on the element's own top row), and the element ends
//    where its kind says below its child list;
//  - branch pairs: the V spans its owner's child box; the left branch starts at the V's column,
//    the right branch ends at the V's right edge, the two share one border column; both end on
//    the V's last row; no deficit is left recorded;
//  - every row lies inside the row budget.
#include <cstdarg>
#include <cstdio>

#include "struct/view/geometry.h"

namespace sg {
namespace {

struct Checker {
  char* text;
  size_t size;
  int code = 0;

  bool fail(int c, const StructElement* e, const char* fmt, ...) {
    if (code) return false;
    code = c;
    if (text && size) {
      int n = std::snprintf(text, size, "element %u (%c) at %d,%d %dx%d: ", e ? e->handle : 0,
                            e ? e->kind : '?', e ? e->column : 0, e ? e->row : 0,
                            e ? e->width : 0, e ? e->height : 0);
      if (n >= 0 && static_cast<size_t>(n) < size) {
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(text + n, size - static_cast<size_t>(n), fmt, ap);
        va_end(ap);
      }
    }
    return false;
  }

  bool rows(const StructElement* e) {
    if (!e->textLength) return e->rowCount == 0 || fail(1, e, "rows without text");
    if (!e->rowIndex || e->rowCount < 1) return fail(2, e, "text without rows");
    const int w = e->width - 3 < 1 ? 1 : e->width - 3;
    uint32_t at = 0;
    for (int r = 0; r < e->rowCount; ++r) {
      const RowEntry& row = e->rowIndex[r];
      if (row.offset != at) return fail(3, e, "row %d starts at %u, not %u", r, row.offset, at);
      if (row.length == 0 || row.length > w) return fail(4, e, "row %d has length %u (wrap width %d)", r, row.length, w);
      for (uint32_t i = 0; i + 1 < row.length; ++i)
        if (e->text[row.offset + i] == '\n') return fail(5, e, "line feed inside row %d", r);
      at += row.length;
    }
    if (at != e->textLength) return fail(6, e, "rows cover %u of %u bytes", at, e->textLength);
    return true;
  }

  // The list starting at first, expected at (x, y) with width a; its height in *height.
  bool list(const StructElement* first, int x, int y, int a, int& height) {
    if (first->kind == kKindBranchPair) return pair(first, x, y, a, height);
    height = 1;
    for (const StructElement* e = first; e; e = e->next.addr) {
      if (e->column != x || e->width != a || e->row != y)
        return fail(10, e, "box is not at the list's place %d,%d width %d", x, y, a);
      if (e->row < 0 || e->row + e->height - 1 > kRowBudget) return fail(11, e, "beyond the row budget");
      if (!rows(e)) return false;
      const int r = e->rowCount > 1 ? e->rowCount : 1;
      const StructElement* c = e->child.addr;
      int ch = 0;
      switch (e->kind) {
        case kKindText:
          if (e->height < r + 2) return fail(12, e, "lower than its text");
          break;
        case kKindRefinement:
        case kKindComment:
          if (e->height < r + 3) return fail(12, e, "lower than its text");
          break;
        case kKindIf:
        case kKindConditional:
          if (!c || !list(c, x, y + r + 1, a, ch)) return code ? false : fail(13, e, "no child list");
          if (e->height != ch + r + 1) return fail(14, e, "does not end with its branches");
          break;
        case kKindSwitch:
        case kKindLoop:
        case kKindBlock:
          if (!c || !list(c, x + 2, y + r + 1, a - 2, ch)) return code ? false : fail(13, e, "no child list");
          if (e->height != ch + r + (e->kind == kKindBlock ? 2 : 1))
            return fail(14, e, "does not end below its body");
          break;
        case kKindLoopUntil:
          if (!c || !list(c, x + 2, y, a - 2, ch)) return code ? false : fail(13, e, "no child list");
          if (e->height != ch + r + 1) return fail(14, e, "does not end below its text");
          break;
        default:
          return fail(15, e, "kind without a layout");
      }
      height += e->height - 1;
      y += e->height - 1;
    }
    return true;
  }

  bool pair(const StructElement* v, int x, int y, int a, int& height) {
    if (v->column != x || v->row != y || v->width != a) return fail(20, v, "not at its owner's child box");
    if (v->textLength || v->rowCount) return fail(21, v, "deficit left recorded");
    const StructElement* left = v->child.addr;
    const StructElement* right = v->next.addr;
    if (!left || !right) return fail(22, v, "a branch is missing");
    if (left->width + right->width != a + 1) return fail(23, v, "branches do not share one border column");
    int lh = 0, rh = 0;
    if (!list(left, x, y, left->width, lh) || !list(right, x + a - right->width, y, right->width, rh))
      return false;
    if (lh != v->height || rh != v->height)
      return fail(24, v, "branches end on rows %d and %d, not %d", y + lh - 1, y + rh - 1, y + v->height - 1);
    height = v->height;
    return true;
  }
};

}  // namespace

int CheckLayout(const StructElement* first, int totalWidth, char* text, size_t size) {
  Checker c{text, size};
  int height = 0;
  if (first) c.list(first, 0, 0, totalWidth, height);
  return c.code;
}

}  // namespace sg
