// What the files of the text editor's core share: the host's calls for the active document,
// finding rows and offsets from the current block, the grid and the cursor, the edits that
// every text change goes through, and the undo journal's recording.
#pragma once

#include <cstdint>
#include <cstring>

#include "memobj/memobj.h"
#include "platform/platform.h"
#include "text/editor/textedit.h"

namespace te {

// ---- The host's calls; each does nothing where the host has no such call ----

inline const TextHost& Host(const TextDocument& d) { return d.app->host; }
void ShowText(TextApp& app, int number, const char* argument = nullptr);
inline void HostUpdate(TextDocument& d) {
  if (Host(d).update) Host(d).update(Host(d).context, d.window);
}

// A transaction of the memory objects library for the length of a scope.
class Transaction {
 public:
  Transaction() { TRANSACTION_START(); }
  ~Transaction() { TRANSACTION_END(); }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
};

// The text width the rows are laid out at.
inline int Width(const TextDocument& d) { return LayoutWidth(&d.buffer); }
inline int32_t TotalRows(const TextDocument& d) { return d.buffer.totalRows; }
inline bool HasText(const TextDocument& d) {
  return d.buffer.first.addr && d.buffer.totalRows > 0;
}
bool IsSeparator(const TextApp& app, uint8_t c);

// ---- Rows and offsets (rows.cpp) ----

// One display row: its block, its index there, its bytes.
struct RowRef {
  TextBlock* block = nullptr;
  int32_t index = 0;        // within the block
  uint32_t start = 0;       // document offset of its first byte
  uint32_t length = 0;      // bytes, line feed included
  bool lineFeed = false;    // ends with a line feed
  const char* bytes = nullptr;
  // Bytes the cursor may stand behind: the length without the line feed.
  uint32_t textLength() const { return lineFeed ? length - 1 : length; }
};

// The block holding document row `row` (0-based), found from the current block; the last block
// for a row beyond the end. Keeps it as the current block.
TextBlock* FindBlockOfRow(TextDocument& d, int32_t row);
// The block holding a document offset (at its end: the last block), from the current block.
TextBlock* FindBlockOfOffset(TextDocument& d, uint32_t offset);
// Row `row` (0-based); false beyond the text.
bool GetRow(TextDocument& d, int32_t row, RowRef* out);
// The next row behind r; false at the end.
bool NextRow(const RowRef& r, RowRef* out);
// The text's length in bytes.
uint32_t Length(const TextDocument& d);
// The byte at an offset (below Length).
uint8_t ByteAt(TextDocument& d, uint32_t offset);
// The cell (absolute, 0-based) of a document offset: behind the text's final line feed the
// row below the text, column 0.
CellPosition CellOfOffset(TextDocument& d, uint32_t offset);
// The offset of a cell: the row's start plus the column, the column limited to the bytes the
// cursor may stand behind; below the text the text's end.
uint32_t OffsetOfCell(TextDocument& d, CellPosition c);
// Walks the bytes of the text forwards or backwards from an offset.
struct ByteWalker {
  TextBlock* block = nullptr;
  uint32_t at = 0;       // within the block
  uint32_t offset = 0;   // in the document
  ByteWalker(TextDocument& d, uint32_t from);
  bool valid() const { return block && at < block->byteCount; }
  uint8_t byte() const { return static_cast<uint8_t>(block->text[at]); }
  bool next();      // false at the end (then not valid)
  bool previous();  // false at the start (stays on the first byte)
};
// Copies n bytes from an offset into out.
void CopyBytes(TextDocument& d, uint32_t offset, uint32_t n, char* out);
// Lays out the blocks that awaited the first paint, colours them, ends the progress bar.
void FinishDeferredLayout(TextDocument& d);

// ---- The view (view.cpp) ----

uint8_t BlankAttribute(const TextDocument& d);
// Allocates the four grids for the document's visible size (cleared, shown differing from
// wanted). False when memory runs out (the old grids stay).
bool AllocateGrid(TextDocument& d);
void FreeGrid(ScreenGrid& g);
// Refills grid rows [top, bottom) from the text (highlight and selection marks included) and
// flushes them.
void RefillRows(TextDocument& d, int top, int bottom);
inline void RefillAll(TextDocument& d) { RefillRows(d, 0, d.grid.height); }
// Refills from document row `row` (0-based) to the window's end.
void RefillFromRow(TextDocument& d, int32_t row);
// Marks the selection anew over the whole grid and flushes what changed.
void ShowSelection(TextDocument& d);
// Scrolls so that the window starts at (column, row).
void ScrollTo(TextDocument& d, int32_t column, int32_t row);
void UpdateScrollBars(TextDocument& d);
// Creates, places or destroys the caret as the cursor and the selection demand.
void PlaceCaret(TextDocument& d);
void RemoveCaret(TextDocument& d);
// Computes visible columns and rows from a client size.
void ComputeMetrics(TextDocument& d, int clientWidth, int clientHeight, int limitColumns);

// ---- The cursor (cursor.cpp) ----

// Resolves the cursor onto the text (text row and column, current block). False when the cursor
// is above the text.
bool ResolveCursor(TextDocument& d);
void Unresolve(TextDocument& d);
// Limits the cursor to the text, scrolls it into view, follows a selection, places the caret.
void MakeCursorVisible(TextDocument& d);
void MoveCursorTo(TextDocument& d, CellPosition c);
void MoveCursorToOffset(TextDocument& d, uint32_t offset);
// The cursor as a document offset (OffsetOfCell).
uint32_t CursorOffset(TextDocument& d);
// Selection: start at the cursor, end (unmarked), and the stream range as offsets [from, to).
void StartSelection(TextDocument& d);
void EndSelection(TextDocument& d);
bool StreamRange(TextDocument& d, uint32_t* from, uint32_t* to);
// The shift rule before a movement.
void ApplyShift(TextDocument& d);
// The largest absolute column the cursor may take.
inline int32_t MaxColumn(const TextDocument& d) { return Width(d); }

// ---- Edits (edit.cpp) ----

// Replaces `removed` bytes at offset by n bytes (as given), recording the change in the undo
// journal; typing: the change may join the typing step before it. The rows from the change on
// are laid out, recoloured and marked for refilling. False when memory ran out; then the text
// is what the buffer managed (the journal knows exactly that).
bool ReplaceText(TextDocument& d, uint32_t offset, uint32_t removed, const char* bytes,
                 uint32_t n, bool typing = false);
// The same without the journal (undo and redo replaying a step). False when memory ran out.
bool ApplyUnrecorded(TextDocument& d, uint32_t offset, uint32_t removed, const char* bytes,
                     uint32_t n);
// Replaces in place, one of a run of changes (textbuffer.h: ReplaceInPlace); with record the
// change goes into the running command's undo step. False when memory ran out (nothing
// changed). SettleInPlace brings the document up to date after a run: rows, totals, colours,
// the whole grid.
bool ApplyInPlace(TextDocument& d, uint32_t offset, uint32_t removed, const char* bytes,
                  uint32_t n, bool record);
void SettleInPlace(TextDocument& d);
// The text changed under the search: its position is given up (the next step starts anew
// from the cursor). Every change does it, except the search's own replacements.
void DropSearchPosition(TextDocument& d);
// The first document row (0-based) whose grid cells must be refilled after the command, or
// INT32_MAX.
extern int32_t g_dirtyFrom;
inline void MarkDirty(int32_t row) {
  if (row < g_dirtyFrom) g_dirtyFrom = row < 0 ? 0 : row;
}

// ---- Undo (undo.cpp) ----

// Records a change made at offset (the removed bytes and the inserted ones) into the step of
// the running command. When the journal cannot keep it, it is cleared and the rest of the
// command goes unrecorded; the change itself stays.
void RecordEdit(TextDocument& d, uint32_t offset, uint32_t removedLength, const char* removed,
                const char* inserted, uint32_t insertedLength, bool typing);
// The running command is over: the next one starts a step of its own unless it types on.
void FinishCommand(TextDocument& d, bool typing);
void ClearUndo(UndoJournal& j);
bool CanUndo(const TextDocument& d);
bool CanRedo(const TextDocument& d);
bool Undo(TextDocument& d);
bool Redo(TextDocument& d);

// ---- Editing commands (editing.cpp, clipboard.cpp) ----

void InsertPending(TextDocument& d);
void DeleteAtCursor(TextDocument& d, bool cut);
void DeleteLeft(TextDocument& d);
void CopySelection(TextDocument& d);
void Paste(TextDocument& d);
void CutRow(TextDocument& d);
void CutRowLeft(TextDocument& d);
void CutRowRight(TextDocument& d);
void CutWord(TextDocument& d);
void ChangeCase(TextDocument& d);
void SelectWord(TextDocument& d);
// Selects bytes [from, to) as a stream selection, the cursor on its last byte, or with
// cursorAtStart on its first (the anchor then on the last).
void SelectRange(TextDocument& d, uint32_t from, uint32_t to, bool cursorAtStart = false);
// Deletes the selection (to the clipboard with cut).
void DeleteSelection(TextDocument& d, bool cut);
// Puts bytes (line feeds) on the clipboard with CR LF line ends.
void PutOnClipboard(TextDocument& d, const char* bytes, size_t n);

// ---- Movement (movement.cpp) ----

void MoveDown(TextDocument& d);
void MoveUp(TextDocument& d);
void MoveRight(TextDocument& d);
void MoveLeft(TextDocument& d);
void PageUp(TextDocument& d);
void PageDown(TextDocument& d);
void RowStart(TextDocument& d);
void RowEnd(TextDocument& d);
void FileStart(TextDocument& d);
void FileEnd(TextDocument& d);
void NextWord(TextDocument& d);
void PreviousWord(TextDocument& d);
void GoToLineDialog(TextDocument& d);
void GoToLineOf(TextDocument& d, int32_t line);
// Lines (line feeds, plus a last line without one).
int32_t LineCount(TextDocument& d);

// The carriage returns of CR LF pairs in n bytes (those that InsertBytes drops).
uint32_t CountDropped(const char* text, size_t n);

// Toggles of the library's modes.
void ToggleColumnMode(TextDocument& d);
void ToggleOverwrite(TextDocument& d);

// The active library while a document is active, for the buffer's hooks (which have no
// context of their own).
extern TextApp* g_hookApp;

}  // namespace te
