// The keyboard, the mouse, the drag timer, the focus and the scroll bars, as the workbench
// forwards them to the active document. Mouse positions are window cells.
#include <algorithm>

#include "text/editor/internal.h"

namespace te {

// Turns key, mouse, timer, focus and scroll events into commands and cursor moves on the active
// document. app.mouse carries a drag from one event to the next: LeftButtonDown stores the press
// cell, MouseMove turns enough movement into a selection, DragTimer keeps following the pointer
// while it rests outside the text area, and LeftButtonUp ends it. A right button pressed while the
// left is held picks a command that runs on its release.
void KeyDown(TextApp& app, int key) {
  if (key == kKeyShift) {
    app.shift = true;
  } else if (key == kKeyReturn) {
    app.pending = '\n';
    RunCommand(app, TCMD_INSERT_CHAR);
  }
}

void CharTyped(TextApp& app, int character) {
  // Control characters stop here. Return is inserted by KeyDown, so letting its character 13
  // through would insert it twice.
  if ((character & 0xFF) <= 31 || character > 255) return;
  app.pending = static_cast<char>(character);
  RunCommand(app, TCMD_INSERT_CHAR);
}

void KeyUp(TextApp& app, int key) {
  if (key == kKeyShift) app.shift = false;
}

namespace {

bool InTextArea(const TextDocument& d, int column, int row) {
  return column >= 0 && row >= 0 && column < d.visibleColumns && row < d.visibleRows;
}

// Moves the cursor to the mouse's cell (which scrolls when it lies outside the window).
void FollowMouse(TextDocument& d) {
  // The stored cell is relative to the window: with firstRow 10 and lastRow -2 the cursor goes to
  // row 8. After a scroll the same cell means a new row, which is what keeps a drag moving.
  CellPosition c{d.firstColumn + d.app->mouse.lastColumn, d.firstRow + d.app->mouse.lastRow};
  c.column = std::max(c.column, 0);
  c.row = std::max(c.row, 0);
  MoveCursorTo(d, c);
}

void Timer(TextDocument& d, bool on) {
  if (Host(d).timer) Host(d).timer(Host(d).context, d.window, on);
}

}  // namespace

void LeftButtonDown(TextApp& app, int column, int row) {
  TextDocument* d = app.active;
  if (!d) return;
  MouseState& m = app.mouse;
  if (Host(*d).capture) Host(*d).capture(Host(*d).context, d->window, true);
  m.buttonDown = true;
  m.dragging = false;
  m.lastColumn = column;
  m.lastRow = row;
  if (!InTextArea(*d, column, row)) {
    Unresolve(*d);
    return;
  }
  FinishDeferredLayout(*d);
  ApplyShift(*d);
  MoveCursorTo(*d, CellPosition{d->firstColumn + column, d->firstRow + row});
  // Read back from the cursor after the move, so a later drag is anchored where the cursor really
  // landed.
  m.press = d->cursor;
  HostUpdate(*d);
}

void MouseMove(TextApp& app, int column, int row) {
  TextDocument* d = app.active;
  if (!d) return;
  bool inside = InTextArea(*d, column, row);
  if (Host(*d).mouseShape) Host(*d).mouseShape(Host(*d).context, d->window, inside);
  MouseState& m = app.mouse;
  if (!m.buttonDown) return;
  m.lastColumn = column;
  m.lastRow = row;
  CellPosition at{d->firstColumn + column, d->firstRow + row};
  // A small slip of the hand selects nothing: from a press at column 5, column 6 in the same row
  // is ignored and column 7 starts the selection. Another row starts it at once.
  if (!app.selection.active &&
      (std::abs(at.column - m.press.column) >= 2 || at.row != m.press.row)) {
    // The press cell becomes the anchor.
    d->cursor = m.press;
    StartSelection(*d);
    m.dragging = true;
  }
  FollowMouse(*d);
  // Only switched on here; once the pointer is back inside, the next DragTimer call switches it
  // off.
  if (!inside) Timer(*d, true);
  HostUpdate(*d);
}

void DragTimer(TextApp& app) {
  TextDocument* d = app.active;
  if (!d) return;
  MouseState& m = app.mouse;
  if (!m.buttonDown) {
    Timer(*d, false);
    return;
  }
  FollowMouse(*d);
  HostUpdate(*d);
  if (!InTextArea(*d, m.lastColumn, m.lastRow)) Timer(*d, true);
  else Timer(*d, false);
}

void LeftButtonUp(TextApp& app) {
  TextDocument* d = app.active;
  MouseState& m = app.mouse;
  if (d) {
    if (Host(*d).capture) Host(*d).capture(Host(*d).context, d->window, false);
    if (m.buttonDown) Timer(*d, false);
  }
  m.buttonDown = false;
}

void LeftDoubleClick(TextApp& app, int column, int row) {
  TextDocument* d = app.active;
  if (!d) return;
  if (InTextArea(*d, column, row)) {
    CellPosition c{d->firstColumn + column, d->firstRow + row};
    // Ended before the move, as an active selection would follow the cursor.
    if (app.selection.active) EndSelection(*d);
    MoveCursorTo(*d, c);
  }
  RunCommand(app, TCMD_SELECT_WORD);
  // Brings textRow up to date before the host is given it.
  ResolveCursor(*d);
  if (Host(*d).doubleClickRow) Host(*d).doubleClickRow(Host(*d).context, d->window, d->textRow);
}

void RightButtonDown(TextApp& app, bool leftHeld) {
  if (!leftHeld) return;
  // Only remembered here, while the drag state is known; RightButtonUp runs it.
  app.mouse.rightCommand = app.mouse.dragging && app.selection.active ? TCMD_CUT : TCMD_PASTE;
}

void RightButtonUp(TextApp& app) {
  if (app.mouse.rightCommand) RunCommand(app, app.mouse.rightCommand);
}

void FocusGained(TextApp& app) {
  app.focus = true;
  if (app.active) PlaceCaret(*app.active);
}

void FocusLost(TextApp& app) {
  app.focus = false;
  if (TextDocument* d = app.active) {
    RemoveCaret(*d);
    // The release may never arrive once the focus is gone, so it is played here to give up the
    // capture and stop the timer.
    if (app.mouse.buttonDown) LeftButtonUp(app);
  }
}

void ScrollMessage(TextApp& app, int bar, int code, int thumb) {
  TextDocument* d = app.active;
  if (!d) return;
  FinishDeferredLayout(*d);
  bool vertical = bar == 1;
  // The extra row lets the window show the cursor's place below the text: 100 rows with 25 visible
  // give a range of 76, and the window then ends at row 100.
  int32_t range = vertical ? TotalRows(*d) + 1 - d->visibleRows : Width(*d) - d->visibleColumns;
  range = std::max(range, 0);
  int32_t page = std::max(vertical ? d->visibleRows : d->visibleColumns, 1);
  int32_t pos = vertical ? d->firstRow : d->firstColumn;
  switch (code) {
    case 0: pos -= 1; break;
    case 1: pos += 1; break;
    case 2: pos -= page; break;
    case 3: pos += page; break;
    case 4:
    // thumb is a percentage: 50 of a range of 76 gives row 38. The product is taken in 64 bits
    // because 100 times a large range overflows 32.
    case 5: pos = static_cast<int32_t>(int64_t{std::clamp(thumb, 0, 100)} * range / 100); break;
    default: return;
  }
  pos = std::clamp(pos, 0, range);
  if (vertical) ScrollTo(*d, d->firstColumn, pos);
  else ScrollTo(*d, pos, d->firstRow);
  PlaceCaret(*d);
  HostUpdate(*d);
}

void WheelScroll(TextApp& app, int lines) {
  TextDocument* d = app.active;
  if (!d || lines == 0) return;
  FinishDeferredLayout(*d);
  int32_t range = std::max(TotalRows(*d) + 1 - d->visibleRows, 0);
  // Positive lines scroll towards the start: from row 10, 3 lines lead to row 7, and from row 1 to
  // row 0.
  ScrollTo(*d, d->firstColumn, std::clamp(d->firstRow - lines, 0, range));
  PlaceCaret(*d);
  HostUpdate(*d);
}

}  // namespace te
