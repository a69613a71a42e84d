// The refinement commands: opening the refinement under the cursor (12), showing the enclosing
// one (13) and the top level (14).
#include <algorithm>

#include "iface/struct_ids.h"
#include "struct/editor/command_handlers.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"
#include "struct/editor/search.h"
#include "struct/model/model.h"

namespace sg {

// On anything but a refinement the command says why nothing opens (the menu item stays
// enabled: its state does not follow the cursor).
void CmdOpenRefinement(DocumentEditor& d) {
  StructElement* e = d.current.addr;
  if (!e) return;
  if (e->kind != kKindRefinement) {
    ShowText(*d.app, FIG_TEXT_NOT_A_REFINEMENT);
    return;
  }
  if (e->child.addr && ShowList(d, e->child.addr)) MoveCursorTo(d, 1, 1);
}

void CmdEnclosingRefinement(DocumentEditor& d) {
  StructElement* list = d.view.displayed.addr;
  StructElement* refinement = list ? list->parent.addr : nullptr;
  if (!refinement || refinement == d.root() || !refinement->parent.addr) return;
  if (!ShowList(d, ListOfElement(refinement))) return;
  // The refinement just left, in the middle of the window.
  const View& v = d.view;
  int row = refinement->row - v.visibleRows / 2;
  if (v.totalHeight > v.visibleRows)
    row = std::clamp(row, 0, v.totalHeight - v.visibleRows);
  else
    row = v.scrollRow;
  ScrollTo(d, v.scrollColumn, row);
  const CellRect a = TextArea(refinement);
  MoveCursorTo(d, a.column, a.row);
}

// The dialog is the window system's; it shows refinements through ShowEntryRefinement.
void CmdOverview(DocumentEditor& d) {
  const EditorHost& h = d.app->host;
  if (h.overview) h.overview(h.context, false);
}

// The dialog is the window system's; the line it gives is gone to as a compiler message's.
void CmdGoToLine(DocumentEditor& d) {
  EditorApp& app = *d.app;
  const uint32_t lines = d.record.lineCount;
  if (!lines || !app.host.goToLine) return;
  const uint32_t line = app.host.goToLine(app.host.context, lines, std::min(app.lineChosen, lines));
  if (line < 1 || line > lines) return;
  app.lineChosen = line;
  GoToLine(d, line);
}

bool HasSourceLines(const DocumentEditor& d) { return d.record.lineCount > 0; }

void CmdTopLevel(DocumentEditor& d) {
  StructElement* root = d.root();
  if (!root || !root->child.addr) return;
  if (ShowList(d, root->child.addr)) MoveCursorTo(d, 1, 1);
}

}  // namespace sg
