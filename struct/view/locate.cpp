// Where things are in a laid-out structogram: the text area inside an element's box, and the
// innermost element of the displayed list under a cell.
#include "struct/view/geometry.h"
#include "struct/model/model.h"
#include "struct/view/view.h"

namespace sg {

CellRect TextArea(const StructElement* e) {
  CellRect a{e->column + 1, e->row + 1, e->width - 2, 0};
  switch (e->kind) {
    case kKindRefinement:
    case kKindComment:
      a.row = e->row + 2;  // the second row is the bar
      break;
    case kKindLoopUntil:
      // The body is drawn above the text.
      for (const StructElement* b = e->child.addr; b; b = b->next.addr) a.row += b->height - 1;
      break;
    default:
      break;
  }
  switch (e->kind) {
    case kKindRefinement:
    case kKindComment:
    case kKindText:
    case kKindLoopUntil:
      a.height = e->row + e->height - a.row - 1;
      break;
    default:
      a.height = e->child.addr ? e->child.addr->row - a.row : 0;
      break;
  }
  if (a.width < 0) a.width = 0;
  if (a.height < 0) a.height = 0;
  return a;
}

namespace {

StructElement* search(StructElement* list, int column, int row) {
  if (!list) return nullptr;
  if (column < list->column || column >= list->column + list->width) return nullptr;
  if (list->kind == kKindBranchPair) {
    // The pair's box holds both branches; the shared border column belongs to the right one.
    if (row < list->row || row > list->row + list->height - 1) return nullptr;
    StructElement* right = list->next.addr;
    if (right && column >= right->column) return search(right, column, row);
    return search(list->child.addr, column, row);
  }
  // The first element whose last row lies below the row: a border row shared by two elements
  // belongs to the lower one, the bottom row of the list to its last element.
  StructElement* e = list;
  StructElement* last = list;
  while (e && e->row + e->height - 1 <= row) {
    last = e;
    e = e->next.addr;
  }
  if (!e) {
    if (row != last->row + last->height - 1) return nullptr;
    e = last;
  }
  if (row < e->row) return nullptr;
  switch (e->kind) {
    case kKindRefinement:
    case kKindComment:
    case kKindText:
      return e;
    default: {
      StructElement* inner = search(e->child.addr, column, row);
      return inner ? inner : e;
    }
  }
}

}  // namespace

StructElement* ElementAt(const View& v, int column, int row) {
  StructElement* list = v.displayed.addr;
  if (!list) return nullptr;
  if (row >= v.totalHeight) {
    while (list->next.addr) list = list->next.addr;
    return list;
  }
  if (column >= v.totalWidth) column = v.totalWidth - 2;
  return search(list, column, row);
}

}  // namespace sg
