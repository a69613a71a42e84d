// The command table and its dispatch: every keyboard, menu, symbol-bar and mouse action runs
// through RunCommand, which applies the entry's flags (the selection rules, the workbench's
// consent to a change, the cursor on the text) around the handler, inside a transaction, and
// brings the window up to date afterwards.
#include <iterator>

#include "text/editor/internal.h"

namespace te {

namespace {

struct Command {
  uint16_t id;
  void (*handler)(TextDocument& d);
  uint16_t flags;
};

void CmdInsert(TextDocument& d) { InsertPending(d); }
void CmdCut(TextDocument& d) { DeleteAtCursor(d, true); }
void CmdDelete(TextDocument& d) { DeleteAtCursor(d, false); }
void CmdStartSelection(TextDocument& d) {
  if (!d.app->selection.active) StartSelection(d);
}
void CmdUndo(TextDocument& d) { Undo(d); }
void CmdRedo(TextDocument& d) { Redo(d); }

// In the order of the table the workbench lists.
constexpr Command kCommands[] = {
    {TCMD_DOWN, MoveDown, 0x8012},
    {TCMD_UP, MoveUp, 0x8012},
    {TCMD_RIGHT, MoveRight, 0x8012},
    {TCMD_LEFT, MoveLeft, 0x8012},
    {TCMD_PAGE_UP, PageUp, 0x8010},
    {TCMD_PAGE_DOWN, PageDown, 0x8010},
    {TCMD_INSERT_CHAR, CmdInsert, 0x804E},
    {TCMD_CUT, CmdCut, 0x8019},
    {TCMD_DELETE, CmdDelete, 0x8019},
    {TCMD_PASTE, Paste, 0x805A},
    {TCMD_START_SELECTION, CmdStartSelection, 0x8002},
    {TCMD_BACKSPACE, DeleteLeft, 0x803A},
    {TCMD_CUT_ROW, CutRow, 0x803A},
    {TCMD_CUT_ROW_LEFT, CutRowLeft, 0x803A},
    {TCMD_CUT_ROW_RIGHT, CutRowRight, 0x803A},
    {TCMD_CUT_WORD, CutWord, 0x803A},
    {TCMD_SELECT_WORD, SelectWord, 0x8016},
    {TCMD_COPY, CopySelection, 0x8012},
    {TCMD_OVERWRITE, ToggleOverwrite, 0x8010},
    {TCMD_ROW_START, RowStart, 0x8012},
    {TCMD_ROW_END, RowEnd, 0x8012},
    {TCMD_FILE_START, FileStart, 0x8012},
    {TCMD_FILE_END, FileEnd, 0x8012},
    {TCMD_NEXT_WORD, NextWord, 0x8012},
    {TCMD_PREVIOUS_WORD, PreviousWord, 0x8012},
    {TCMD_GO_TO_LINE, GoToLineDialog, 0x8014},
    {TCMD_CHANGE_CASE, ChangeCase, 0x801A},
    {TCMD_COLUMN_MODE, ToggleColumnMode, 0x8010},
    // Undo and redo, with the structogram editor's numbers: a change (the workbench marks the
    // document modified, also when an undo goes back behind a save).
    {TCMD_UNDO, CmdUndo, 0x801C},
    {TCMD_REDO, CmdRedo, 0x801C},
};

const Command* Find(int id) {
  for (const Command& c : kCommands)
    if (c.id == id) return &c;
  return nullptr;
}

void Tick(TextDocument& d, int command, bool on) {
  if (Host(d).tick) Host(d).tick(Host(d).context, d.window, command, on);
}

// Runs one entry whose selection rule has been applied.
void Run(TextDocument& d, const Command& c) {
  if ((c.flags & TCF_NEEDS_TEXT) && !ResolveCursor(d)) return;
  if ((c.flags & TCF_NEEDS_BLOCK) && !d.buffer.current.addr) FindBlockOfRow(d, d.cursor.row);
  if (c.flags & TCF_ENDS_SELECTION) EndSelection(d);
  c.handler(d);
}

}  // namespace

void ToggleColumnMode(TextDocument& d) {
  EndSelection(d);
  d.app->columnMode = !d.app->columnMode;
  Tick(d, TCMD_COLUMN_MODE, d.app->columnMode);
}

void ToggleOverwrite(TextDocument& d) {
  d.app->overwrite = !d.app->overwrite;
  RemoveCaret(d);  // made anew with the mode's width
  PlaceCaret(d);
  Tick(d, TCMD_OVERWRITE, d.app->overwrite);
}

int RunCommand(TextApp& app, int id) {
  const Command* c = Find(id);
  TextDocument* d = app.active;
  if (!c || !d) return 0;
  const Command* first = c;
  const Command* then = nullptr;
  if (app.selection.active && (c->flags & (TCF_SELECTION_INSTEAD | TCF_SELECTION_FIRST))) {
    first = Find(TCMD_DELETE);
    if (c->flags & TCF_SELECTION_FIRST) then = c;
  }
  if ((first->flags & TCF_MODIFIES) || (then && (then->flags & TCF_MODIFIES))) {
    if (d->readOnly) {
      if (!d->readOnlyTold) {
        d->readOnlyTold = true;
        ShowText(app, TEXT_STR_READ_ONLY, d->path);
      }
      return 1;
    }
    if (id == TCMD_UNDO && !CanUndo(*d)) return 1;
    if (id == TCMD_REDO && !CanRedo(*d)) return 1;
    if (Host(*d).mayChange && !Host(*d).mayChange(Host(*d).context, d->window)) return 0;
  }
  g_dirtyFrom = INT32_MAX;
  FinishDeferredLayout(*d);
  {
    Transaction t;
    Run(*d, *first);
    if (then) Run(*d, *then);
  }
  FinishCommand(*d, id == TCMD_INSERT_CHAR && !then);
  if (g_dirtyFrom != INT32_MAX) {
    RefillFromRow(*d, g_dirtyFrom);
    UpdateScrollBars(*d);
    g_dirtyFrom = INT32_MAX;
  }
  PlaceCaret(*d);
  HostUpdate(*d);
  // The text position stays resolved only while the cursor lies on the current block's rows.
  TextBlock* b = d->buffer.current.addr;
  if (!b || d->cursor.row < b->firstRow || d->cursor.row >= b->firstRow + b->rowCount) Unresolve(*d);
  return 1;
}

uint16_t CommandFlags(const TextApp& app, int id) {
  const Command* c = Find(id);
  if (!c) return TCF_AVAILABLE;
  uint16_t flags = c->flags & (TCF_AVAILABLE | TCF_CHECKED);
  if ((id == TCMD_COLUMN_MODE && app.columnMode) || (id == TCMD_OVERWRITE && app.overwrite))
    flags |= TCF_CHECKED;
  return flags;
}

size_t OfferedCommands(uint16_t* out, size_t cap) {
  size_t n = 0;
  for (const Command& c : kCommands) {
    if (!(c.flags & TCF_OFFERED)) continue;
    if (out && n < cap) out[n] = c.id;
    ++n;
  }
  return n;
}

}  // namespace te
