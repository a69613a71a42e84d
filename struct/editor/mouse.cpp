// The mouse: the mouse cursor's shape by the cell under it, pressing (the shift rule, the
// cursor to the pressed cell), dragging a text or a structure selection (with timer 1 scrolling
// while the mouse is outside the window), releasing on a refinement bar to open it, the double
// click and the right button's commands.
#include <algorithm>
#include <cstdlib>

#include "struct/editor/commands.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"
#include "struct/editor/input.h"
#include "struct/view/raster.h"

namespace sg {
namespace {

// Turns pixel positions into grid cells and, from the cell type under the mouse, picks the pointer
// shape and what a press may start. leftButtonDown records the pressed cell in the document's
// MouseState, mouseMove turns the press into a text or structure drag once the mouse has gone far
// enough, mouseTimer repeats the last position while the mouse stays outside, and leftButtonUp
// ends it all. Press positions are kept in document cells and last positions in window cells, so
// scrolling during a drag disturbs neither. The functions at the end forward to the active
// document.
constexpr int kDragTimerMs = 10;

// Rounds towards minus infinity, so positions left of or above the window get negative cells: with
// b = 10, -1 gives -1 and -11 gives -2. Plain division would put -1 into cell 0, inside the grid.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

struct Cell {
  int gc, gr;         // grid cell
  bool inGrid;        // inside the grid
  bool inWindow;      // inside the client area
};

Cell cellAt(const View& v, int x, int y) {
  Cell c{floorDiv(x, v.cellWidth), floorDiv(y, v.cellHeight), false, false};
  // The test for an allocated type grid belongs to inGrid, because typeOf reads the grid on the
  // strength of this flag alone.
  c.inGrid = c.gc >= 0 && c.gr >= 0 && c.gc < v.gridWidth && c.gr < v.gridHeight && v.grid[kGridTypes];
  c.inWindow = x >= 0 && y >= 0 && x < v.clientWidth && y < v.clientHeight;
  return c;
}

uint8_t typeOf(const View& v, const Cell& c) {
  return c.inGrid ? GridAt(v, kGridTypes, c.gc, c.gr) : static_cast<uint8_t>(kCellOutside);
}

// The last shape is remembered, so the host is called only on a change and not on every mouse
// move.
void setShape(DocumentEditor& d, MouseShape shape) {
  if (shape == d.mouse.shape) return;
  d.mouse.shape = shape;
  const EditorHost& h = d.app->host;
  if (h.mouseShape) h.mouseShape(h.context, d.page, shape);
}

void capture(const DocumentEditor& d, bool on) {
  const EditorHost& h = d.app->host;
  if (h.capture) h.capture(h.context, d.page, on);
}

void timer(const DocumentEditor& d, bool on) {
  const EditorHost& h = d.app->host;
  if (h.timer) h.timer(h.context, d.page, on, kDragTimerMs);
}

bool dragging(const DocumentEditor& d) { return d.mouse.textDrag || d.mouse.structureDrag; }

void mouseMove(DocumentEditor& d, int x, int y) {
  MouseState& m = d.mouse;
  const View& v = d.view;
  const Cell c = cellAt(v, x, y);
  MouseShape shape = MouseShape::Class;
  // A running drag keeps its shape whatever cell it passes over; the cell type decides only
  // without a drag.
  if (m.textDrag) {
    shape = MouseShape::Text;
  } else if (m.structureDrag) {
    shape = MouseShape::Structure;
  } else {
    switch (typeOf(v, c)) {
      case kCellText: shape = MouseShape::Text; break;
      case kCellLine: shape = MouseShape::Structure; break;
      case kCellRefinementBar: shape = MouseShape::Refinement; break;
      default: break;
    }
  }
  setShape(d, shape);
  if (!m.buttonDown) return;
  // Kept in window cells and without clamping: mouseTimer adds the scroll position of its own
  // moment, and FocusLost turns the cell back into pixels.
  m.lastColumn = c.gc;
  m.lastRow = c.gr;
  m.lastOutside = !c.inWindow;
  const int column = c.gc + v.scrollColumn, row = c.gr + v.scrollRow;
  // A small slip does not start a drag: pressed in column 10, column 11 is still a click and
  // column 12 starts the drag. Any change of row starts it at once.
  if (!dragging(d) && (std::abs(column - m.startColumn) > 1 || row != m.startRow)) {
    if (m.pressType == kCellText) {
      // The selection's anchor is the pressed cell, where the cursor still is.
      if (d.text.active || StartTextSelection(d)) m.textDrag = true;
    } else if (m.pressType == kCellLine) {
      SelectStructure(d, ElementAt(v, m.startColumn, m.startRow));
      // The selection may not have come about; the drag starts only if a structure is active now.
      if (d.structure.active) m.structureDrag = true;
    }
    if (dragging(d)) setShape(d, m.textDrag ? MouseShape::Text : MouseShape::Structure);
  }
  if (!dragging(d)) return;
  // Outside the window the cursor stays at its edge; the timer scrolls.
  const int gc = std::clamp(c.gc, 0, std::max(0, v.visibleColumns - 1));
  // The inner max keeps the upper bound from falling below 0 when no row is visible, as std::clamp
  // needs ordered bounds.
  const int gr = std::clamp(c.gr, 0, std::max(0, v.visibleRows - 1));
  MoveCursorTo(d, gc + v.scrollColumn, gr + v.scrollRow);
  timer(d, !c.inWindow);
}

void mouseTimer(DocumentEditor& d) {
  const MouseState& m = d.mouse;
  // A tick that arrives after the release, or without a drag, only switches the timer off.
  if (!m.buttonDown || !dragging(d)) {
    timer(d, false);
    return;
  }
  const View& v = d.view;
  // Outside the window the cursor goes one cell beyond the edge, which scrolls by one.
  const int gc = std::clamp(m.lastColumn, -1, v.visibleColumns);
  // With 40 visible rows a last row of 55 becomes 40, one below the last visible row 39; a last
  // row of -7 becomes -1.
  const int gr = std::clamp(m.lastRow, -1, v.visibleRows);
  MoveCursorTo(d, gc + v.scrollColumn, gr + v.scrollRow);
  UpdatePage(d);
  timer(d, m.lastOutside);
}

void leftButtonDown(DocumentEditor& d, int x, int y) {
  MouseState& m = d.mouse;
  capture(d, true);
  const View& v = d.view;
  const Cell c = cellAt(v, x, y);
  // Undoes the capture taken above when the press hits nothing usable; moves are then ignored
  // beyond the pointer shape, since buttonDown is false.
  auto release = [&] {
    m.buttonDown = false;
    capture(d, false);
  };
  if (!c.inGrid) {
    release();
    return;
  }
  m.buttonDown = true;
  ApplyShiftRule(d);
  // Worked out before MoveCursorTo, which may change the scroll position; the stored start cell
  // must be the one that was pressed.
  const int column = c.gc + v.scrollColumn, row = c.gr + v.scrollRow;
  const uint8_t type = typeOf(v, c);
  switch (type) {
    case kCellText:
      if (d.structure.active) EndSelection(d);
      // A press inside the element that holds the text selection leaves the selection to the shift
      // rule; a press in another element ends it.
      if (d.text.active && ElementAt(v, column, row) != d.text.element.addr) EndSelection(d);
      break;
    case kCellLine:
      if (d.text.active) EndSelection(d);
      break;
    case kCellRefinementBar:
    case kCellCommentBar:
      break;
    default:
      release();
      return;
  }
  MoveCursorTo(d, column, row);
  m.pressType = type;
  m.startColumn = column;
  m.startRow = row;
  m.lastColumn = c.gc;
  m.lastRow = c.gr;
  m.lastOutside = false;
}

void leftButtonUp(DocumentEditor& d, int x, int y) {
  MouseState& m = d.mouse;
  if (!m.buttonDown) return;
  capture(d, false);
  timer(d, false);
  // Cleared before the command runs, so that a further release or a loss of focus finds no press
  // to end.
  m.buttonDown = false;
  const View& v = d.view;
  const Cell c = cellAt(v, x, y);
  // Opening needs both press and release on a refinement bar, so dragging off the bar cancels it.
  if (m.pressType == kCellRefinementBar && c.inWindow && typeOf(v, c) == kCellRefinementBar) {
    MoveCursorTo(d, c.gc + v.scrollColumn, c.gr + v.scrollRow);
    RunCommand(*d.app, SCMD_OPEN_REFINEMENT);
  } else {
    m.textDrag = m.structureDrag = false;
  }
  CheckCurrentElement(d);
}

}  // namespace

void MouseMove(EditorApp& app, int x, int y) {
  if (app.active) mouseMove(*app.active, x, y);
}

void MouseTimer(EditorApp& app) {
  if (app.active) mouseTimer(*app.active);
}

void LeftButtonDown(EditorApp& app, int x, int y) {
  if (app.active && LaidOut(*app.active)) leftButtonDown(*app.active, x, y);
}

void LeftButtonUp(EditorApp& app, int x, int y) {
  if (app.active) leftButtonUp(*app.active, x, y);
}

void LeftDoubleClick(EditorApp& app, int, int) {
  if (app.active) RunCommand(app, SCMD_SELECT_WORD);
}

// The command is chosen at the press, while the state of the left button is known, and runs at the
// release. With the left button held, a drag means cut, and otherwise the type of the pressed cell
// decides what is pasted.
void RightButtonDown(EditorApp& app, int, int, bool leftHeld) {
  if (!app.active) return;
  DocumentEditor& d = *app.active;
  MouseState& m = d.mouse;
  if (!leftHeld)
    m.pendingRight = SCMD_ENCLOSING_REFINEMENT;
  else if (dragging(d))
    m.pendingRight = SCMD_CUT;
  else if (m.pressType == kCellText)
    m.pendingRight = SCMD_PASTE_TEXT;
  else if (m.pressType == kCellLine)
    m.pendingRight = SCMD_PASTE_STRUCTURES;
  else
    m.pendingRight = 0;
}

void RightButtonUp(EditorApp& app) {
  if (!app.active) return;
  MouseState& m = app.active->mouse;
  int command = m.pendingRight;
  // Taken out before it runs, so a second release without a press does nothing; 0 stands for no
  // command.
  m.pendingRight = 0;
  if (command) RunCommand(app, command);
}

void FocusLost(EditorApp& app) {
  RemoveCaret(app);
  if (DocumentEditor* d = app.active; d && d->mouse.buttonDown) {
    const View& v = d->view;
    // The cell times its size is the cell's first pixel, which cellAt maps back to the same cell,
    // also for negative ones: -1 with width 10 gives -10 and again -1.
    leftButtonUp(*d, d->mouse.lastColumn * v.cellWidth, d->mouse.lastRow * v.cellHeight);
  }
}

void FocusGained(EditorApp& app) {
  if (app.active) PlaceCaret(*app.active);
}

}  // namespace sg
