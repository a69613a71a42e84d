// The refinement commands: opening the refinement under the cursor (12), showing the enclosing
// one (13) and the top level (14).
#include <algorithm>

#include "struct/editor/command_handlers.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"
#include "struct/model/model.h"

void CmdOpenRefinement() {
  StructElement* e = g_editor.current;
  if (!e || e->kind != kKindRefinement || !e->child.addr) return;
  if (ShowList(e->child.addr)) MoveCursorTo(1, 1);
}

void CmdEnclosingRefinement() {
  StructElement* list = g_model.displayed.addr;
  StructElement* refinement = list ? list->parent.addr : nullptr;
  if (!refinement || refinement == g_editor.root || !refinement->parent.addr) return;
  if (!ShowList(ListOfElement(refinement))) return;
  // The refinement just left, in the middle of the window.
  const ViewState& v = g_view;
  int row = refinement->row - v.visibleRows / 2;
  if (v.totalHeight > v.visibleRows)
    row = std::clamp(row, 0, v.totalHeight - v.visibleRows);
  else
    row = v.scrollRow;
  ScrollTo(v.scrollColumn, row);
  const CellRect a = TextArea(refinement);
  MoveCursorTo(a.column, a.row);
}

void CmdTopLevel() {
  StructElement* root = g_editor.root;
  if (!root || !root->child.addr) return;
  if (ShowList(root->child.addr)) MoveCursorTo(1, 1);
}
