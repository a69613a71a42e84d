// The cursor movement commands: rows and columns, pages, the first cell, the start and end of a
// text and of a text row, and the end of the document.
#include <algorithm>

#include "struct/editor/command_handlers.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"
#include "struct/model/model.h"

namespace {

int rowLength(const StructElement* e, int row) {
  if (!e || !e->rowIndex || row < 1 || row > e->rowCount) return 0;
  return e->rowIndex[row - 1].length;
}

bool rowEndsWithLineFeed(const StructElement* e, int row) {
  int n = rowLength(e, row);
  return n > 0 && e->text[e->rowIndex[row - 1].offset + n - 1] == '\n';
}

// The column behind a row's last character, or of its line feed.
int rowEnd(const StructElement* e, int row) {
  return rowLength(e, row) + (rowEndsWithLineFeed(e, row) ? 0 : 1);
}

// Moves the cursor to a text position of the current element.
void toTextPosition(int row, int column) {
  const CellRect& a = g_editor.area;
  MoveCursorTo(a.column + column - 1, a.row + row - 1);
}

// Within a stream selection, 3 and 4 go by text positions.
bool streamSelection() { return g_editor.text.active && !g_editor.columnMode; }

}  // namespace

void CmdDown() { MoveCursorTo(g_editor.cursorColumn, g_editor.cursorRow + 1); }
void CmdUp() { MoveCursorTo(g_editor.cursorColumn, g_editor.cursorRow - 1); }

void CmdRight() {
  EditorState& ed = g_editor;
  StructElement* e = ed.text.element;
  if (streamSelection() && e && CurrentElement() == e && ComputeTextPosition() && e->rowCount > 0) {
    int row = ed.textRow, column = ed.textColumn;
    bool atLineFeed = column <= rowLength(e, row) && e->text[OffsetOf(e, row, column)] == '\n';
    if ((column > rowLength(e, row) || atLineFeed) && row < e->rowCount)
      toTextPosition(row + 1, 1);
    else
      toTextPosition(row, column + 1);
    return;
  }
  MoveCursorTo(ed.cursorColumn + 1, ed.cursorRow);
}

void CmdLeft() {
  EditorState& ed = g_editor;
  StructElement* e = ed.text.element;
  if (streamSelection() && e && CurrentElement() == e && ComputeTextPosition() && e->rowCount > 0) {
    int row = ed.textRow, column = ed.textColumn;
    if (column == 1 && row > 1)
      toTextPosition(row - 1, rowEnd(e, row - 1));
    else
      toTextPosition(row, column - 1);
    return;
  }
  MoveCursorTo(ed.cursorColumn - 1, ed.cursorRow);
}

void CmdPageUp() {
  MoveCursorTo(g_editor.cursorColumn, std::max(0, g_editor.cursorRow - g_view.visibleRows));
}

void CmdPageDown() {
  MoveCursorTo(g_editor.cursorColumn,
               std::min(g_view.totalHeight - 1, g_editor.cursorRow + g_view.visibleRows));
}

void CmdFirstCell() { MoveCursorTo(1, 1); }

void CmdTextStart() { toTextPosition(1, 1); }

void CmdTextEnd() {
  const StructElement* e = g_editor.current;
  if (!e || e->rowCount < 1) {
    toTextPosition(1, 1);
    return;
  }
  toTextPosition(e->rowCount, rowLength(e, e->rowCount) + 1);
}

void CmdRowStart() { toTextPosition(g_editor.textRow, 1); }

void CmdRowEnd() {
  const StructElement* e = g_editor.current;
  toTextPosition(g_editor.textRow, e && e->rowCount > 0 ? rowEnd(e, g_editor.textRow) : 1);
}

void CmdDocumentEnd() {
  StructElement* root = g_editor.root;
  if (!root || !root->child.addr) return;
  // The last element of the document: the last of the root's list, then of its own list, ...
  StructElement* e = root->child.addr;
  for (;;) {
    while (e->next.addr) e = e->next.addr;
    if (!e->child.addr) break;
    e = e->child.addr;
  }
  // Showing a list may refine it; the element's list is then shown in turn.
  for (int tries = 0; ListOfElement(e) != g_model.displayed.addr; ++tries)
    if (tries == 3 || !ShowList(ListOfElement(e))) return;
  // Behind the last character of the last row.
  const CellRect a = TextArea(e);
  int length = e->rowCount > 0 && e->rowIndex ? e->rowIndex[e->rowCount - 1].length : 0;
  MoveCursorTo(a.column + length, a.row + std::max(0, e->rowCount - 1));
}
