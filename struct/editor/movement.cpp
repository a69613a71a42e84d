// The cursor movement commands: rows and columns, pages, the first cell, the start and end of a
// text and of a text row, and the end of the document.
#include <algorithm>

#include "struct/editor/command_handlers.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"
#include "struct/model/model.h"

namespace sg {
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
void toTextPosition(DocumentEditor& d, int row, int column) {
  const CellRect& a = d.area;
  MoveCursorTo(d, a.column + column - 1, a.row + row - 1);
}

// Within a stream selection, 3 and 4 go by text positions.
bool streamSelection(const DocumentEditor& d) { return d.text.active && !d.app->columnMode; }

}  // namespace

void CmdDown(DocumentEditor& d) { MoveCursorTo(d, d.cursorColumn, d.cursorRow + 1); }
void CmdUp(DocumentEditor& d) { MoveCursorTo(d, d.cursorColumn, d.cursorRow - 1); }

void CmdRight(DocumentEditor& d) {
  StructElement* e = d.text.element.addr;
  if (streamSelection(d) && e && CurrentElement(d) == e && ComputeTextPosition(d) &&
      e->rowCount > 0) {
    int row = d.textRow, column = d.textColumn;
    bool atLineFeed = column <= rowLength(e, row) && e->text[OffsetOf(e, row, column)] == '\n';
    if ((column > rowLength(e, row) || atLineFeed) && row < e->rowCount)
      toTextPosition(d, row + 1, 1);
    else
      toTextPosition(d, row, column + 1);
    return;
  }
  MoveCursorTo(d, d.cursorColumn + 1, d.cursorRow);
}

void CmdLeft(DocumentEditor& d) {
  StructElement* e = d.text.element.addr;
  if (streamSelection(d) && e && CurrentElement(d) == e && ComputeTextPosition(d) &&
      e->rowCount > 0) {
    int row = d.textRow, column = d.textColumn;
    if (column == 1 && row > 1)
      toTextPosition(d, row - 1, rowEnd(e, row - 1));
    else
      toTextPosition(d, row, column - 1);
    return;
  }
  MoveCursorTo(d, d.cursorColumn - 1, d.cursorRow);
}

void CmdPageUp(DocumentEditor& d) {
  MoveCursorTo(d, d.cursorColumn, std::max(0, d.cursorRow - d.view.visibleRows));
}

void CmdPageDown(DocumentEditor& d) {
  MoveCursorTo(d, d.cursorColumn,
               std::min(d.view.totalHeight - 1, d.cursorRow + d.view.visibleRows));
}

void CmdFirstCell(DocumentEditor& d) { MoveCursorTo(d, 1, 1); }

void CmdTextStart(DocumentEditor& d) { toTextPosition(d, 1, 1); }

void CmdTextEnd(DocumentEditor& d) {
  const StructElement* e = d.current.addr;
  if (!e || e->rowCount < 1) {
    toTextPosition(d, 1, 1);
    return;
  }
  toTextPosition(d, e->rowCount, rowLength(e, e->rowCount) + 1);
}

void CmdRowStart(DocumentEditor& d) { toTextPosition(d, d.textRow, 1); }

void CmdRowEnd(DocumentEditor& d) {
  const StructElement* e = d.current.addr;
  toTextPosition(d, d.textRow, e && e->rowCount > 0 ? rowEnd(e, d.textRow) : 1);
}

void CmdDocumentEnd(DocumentEditor& d) {
  StructElement* root = d.root();
  if (!root || !root->child.addr) return;
  // The last element of the document: the last of the root's list, then of its own list, ...
  StructElement* e = root->child.addr;
  for (;;) {
    while (e->next.addr) e = e->next.addr;
    if (!e->child.addr) break;
    e = e->child.addr;
  }
  // Showing a list may refine it; the element's list is then shown in turn.
  for (int tries = 0; ListOfElement(e) != d.view.displayed.addr; ++tries)
    if (tries == 3 || !ShowList(d, ListOfElement(e))) return;
  // Behind the last character of the last row.
  const CellRect a = TextArea(e);
  int length = e->rowCount > 0 && e->rowIndex ? e->rowIndex[e->rowCount - 1].length : 0;
  MoveCursorTo(d, a.column + length, a.row + std::max(0, e->rowCount - 1));
}

}  // namespace sg
