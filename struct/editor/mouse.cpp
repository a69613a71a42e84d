// The mouse: the mouse cursor's shape by the cell under it, pressing (the shift rule, the
// cursor to the pressed cell), dragging a text or a structure selection (with timer 1 scrolling
// while the mouse is outside the window), releasing on a refinement bar to open it, the double
// click and the right button's commands.
#include <algorithm>
#include <cstdlib>

#include "struct/editor/commands.h"
#include "struct/editor/editor.h"
#include "struct/editor/input.h"
#include "struct/view/raster.h"

namespace {

constexpr int kDragTimerMs = 10;

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

struct Cell {
  int gc, gr;         // grid cell
  bool inGrid;        // inside the grid
  bool inWindow;      // inside the client area
};

Cell cellAt(int x, int y) {
  const ViewState& v = g_view;
  Cell c{floorDiv(x, v.cellWidth), floorDiv(y, v.cellHeight), false, false};
  c.inGrid = c.gc >= 0 && c.gr >= 0 && c.gc < v.gridWidth && c.gr < v.gridHeight && v.grid[kGridTypes];
  c.inWindow = x >= 0 && y >= 0 && x < v.clientWidth && y < v.clientHeight;
  return c;
}

uint8_t typeOf(const Cell& c) {
  return c.inGrid ? GridAt(kGridTypes, c.gc, c.gr) : static_cast<uint8_t>(kCellOutside);
}

void setShape(MouseShape shape) {
  EditorState& ed = g_editor;
  if (shape == ed.mouse.shape) return;
  ed.mouse.shape = shape;
  if (g_host.mouseShape) g_host.mouseShape(ed.page, shape);
}

void timer(bool on) {
  if (g_host.timer) g_host.timer(g_editor.page, on, kDragTimerMs);
}

bool dragging() { return g_editor.mouse.textDrag || g_editor.mouse.structureDrag; }

}  // namespace

void MouseMove(int x, int y) {
  EditorState& ed = g_editor;
  MouseState& m = ed.mouse;
  if (!ed.active) return;
  const ViewState& v = g_view;
  const Cell c = cellAt(x, y);
  MouseShape shape = MouseShape::Class;
  if (m.textDrag) {
    shape = MouseShape::Text;
  } else if (m.structureDrag) {
    shape = MouseShape::Structure;
  } else {
    switch (typeOf(c)) {
      case kCellText: shape = MouseShape::Text; break;
      case kCellLine: shape = MouseShape::Structure; break;
      case kCellRefinementBar: shape = MouseShape::Refinement; break;
      default: break;
    }
  }
  setShape(shape);
  if (!m.buttonDown) return;
  m.lastColumn = c.gc;
  m.lastRow = c.gr;
  m.lastOutside = !c.inWindow;
  const int column = c.gc + v.scrollColumn, row = c.gr + v.scrollRow;
  if (!dragging() && (std::abs(column - m.startColumn) > 1 || row != m.startRow)) {
    if (m.pressType == kCellText) {
      // The selection's anchor is the pressed cell, where the cursor still is.
      if (ed.text.active || StartTextSelection()) m.textDrag = true;
    } else if (m.pressType == kCellLine) {
      SelectStructure(ElementAt(m.startColumn, m.startRow));
      if (ed.structure.active) m.structureDrag = true;
    }
    if (dragging()) setShape(m.textDrag ? MouseShape::Text : MouseShape::Structure);
  }
  if (!dragging()) return;
  // Outside the window the cursor stays at its edge; the timer scrolls.
  const int gc = std::clamp(c.gc, 0, std::max(0, v.visibleColumns - 1));
  const int gr = std::clamp(c.gr, 0, std::max(0, v.visibleRows - 1));
  MoveCursorTo(gc + v.scrollColumn, gr + v.scrollRow);
  timer(!c.inWindow);
}

void MouseTimer() {
  EditorState& ed = g_editor;
  const MouseState& m = ed.mouse;
  if (!ed.active || !m.buttonDown || !dragging()) {
    timer(false);
    return;
  }
  const ViewState& v = g_view;
  // Outside the window the cursor goes one cell beyond the edge, which scrolls by one.
  const int gc = std::clamp(m.lastColumn, -1, v.visibleColumns);
  const int gr = std::clamp(m.lastRow, -1, v.visibleRows);
  MoveCursorTo(gc + v.scrollColumn, gr + v.scrollRow);
  if (g_host.update) g_host.update(ed.page);
  timer(m.lastOutside);
}

void LeftButtonDown(int x, int y) {
  EditorState& ed = g_editor;
  MouseState& m = ed.mouse;
  if (!ed.active) return;
  if (g_host.capture) g_host.capture(ed.page, true);
  const Cell c = cellAt(x, y);
  auto release = [&] {
    m.buttonDown = false;
    if (g_host.capture) g_host.capture(ed.page, false);
  };
  if (!c.inGrid) {
    release();
    return;
  }
  m.buttonDown = true;
  ApplyShiftRule();
  const ViewState& v = g_view;
  const int column = c.gc + v.scrollColumn, row = c.gr + v.scrollRow;
  const uint8_t type = typeOf(c);
  switch (type) {
    case kCellText:
      if (ed.structure.active) EndSelection();
      if (ed.text.active && ElementAt(column, row) != ed.text.element) EndSelection();
      break;
    case kCellLine:
      if (ed.text.active) EndSelection();
      break;
    case kCellRefinementBar:
    case kCellCommentBar:
      break;
    default:
      release();
      return;
  }
  MoveCursorTo(column, row);
  m.pressType = type;
  m.startColumn = column;
  m.startRow = row;
  m.lastColumn = c.gc;
  m.lastRow = c.gr;
  m.lastOutside = false;
}

void LeftButtonUp(int x, int y) {
  EditorState& ed = g_editor;
  MouseState& m = ed.mouse;
  if (!ed.active || !m.buttonDown) return;
  if (g_host.capture) g_host.capture(ed.page, false);
  timer(false);
  m.buttonDown = false;
  const Cell c = cellAt(x, y);
  if (m.pressType == kCellRefinementBar && c.inWindow && typeOf(c) == kCellRefinementBar) {
    MoveCursorTo(c.gc + g_view.scrollColumn, c.gr + g_view.scrollRow);
    RunCommand(SCMD_OPEN_REFINEMENT);
  } else {
    m.textDrag = m.structureDrag = false;
  }
  CheckCurrentElement();
}

void LeftDoubleClick(int, int) {
  if (g_editor.active) RunCommand(SCMD_SELECT_WORD);
}

void RightButtonDown(int, int, bool leftHeld) {
  MouseState& m = g_editor.mouse;
  if (!leftHeld)
    m.pendingRight = SCMD_ENCLOSING_REFINEMENT;
  else if (dragging())
    m.pendingRight = SCMD_CUT;
  else if (m.pressType == kCellText)
    m.pendingRight = SCMD_PASTE_TEXT;
  else if (m.pressType == kCellLine)
    m.pendingRight = SCMD_PASTE_STRUCTURES;
  else
    m.pendingRight = 0;
}

void RightButtonUp() {
  MouseState& m = g_editor.mouse;
  int command = m.pendingRight;
  m.pendingRight = 0;
  if (command && g_editor.active) RunCommand(command);
}

void FocusLost() {
  EditorState& ed = g_editor;
  RemoveCaret();
  if (ed.mouse.buttonDown) {
    const ViewState& v = g_view;
    LeftButtonUp(ed.mouse.lastColumn * v.cellWidth, ed.mouse.lastRow * v.cellHeight);
  }
}

void FocusGained() {
  if (g_editor.active) PlaceCaret();
}
