// Minimum widths: what every element of a list needs in cells, from its text and from the
// structures inside it. The first element of every list carries the list's maximum. A
// refinement's own list neither widens it nor is shown with it, so it is measured only when it
// is itself laid out.
#include <algorithm>

#include "struct/view/geometry.h"

namespace sg {
namespace {

uint8_t clip255(int v) { return static_cast<uint8_t>(std::min(v, 255)); }

}  // namespace

void MinimumWidths(StructElement* list) {
  int widest = 0;
  for (StructElement* e = list; e; e = e->next.addr) {
    int own = e->textLength ? TextMinimumWidth(e->text, e->textLength) : 6;
    e->minimumWidth = static_cast<uint8_t>(own);
    StructElement* child = e->kind == kKindRefinement ? nullptr : e->child.addr;
    if (child) {
      MinimumWidths(child);
      switch (e->kind) {
        case kKindConditional:
        case kKindIf:
        case kKindSwitch: {
          // The child list is [V, right branch...]: the V holds the right branch's maximum,
          // the V's child the left branch's.
          StructElement* left = child->child.addr;
          if (e->kind == kKindConditional) {
            if (left) left->minimumWidth = std::max<uint8_t>(left->minimumWidth, 7);
            child->minimumWidth = std::max<uint8_t>(child->minimumWidth, 7);
          }
          int l = left ? left->minimumWidth : 6;
          int r = child->minimumWidth;
          int pair = e->kind == kKindSwitch ? l + r + 1 : l + r - 1;
          e->minimumWidth = static_cast<uint8_t>(std::max(own, static_cast<int>(clip255(pair))));
          break;
        }
        case kKindBlock:
        case kKindLoop:
        case kKindLoopUntil:
          e->minimumWidth = clip255(std::max(own, static_cast<int>(child->minimumWidth)) + 2);
          break;
        default:  // a refinement's own list does not widen it
          break;
      }
    }
    widest = std::max(widest, static_cast<int>(e->minimumWidth));
  }
  if (list) list->minimumWidth = static_cast<uint8_t>(widest);
}

}  // namespace sg
