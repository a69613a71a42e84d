// The text buffer of a text document: a chain of TextBlocks in the document's pool, laid out
// in display rows of at most W bytes; reading and writing files; the upkeep of the chain after
// every change; conversions between rows and document offsets; the checker of its invariants.
//
// Invariants (CheckTextBuffer verifies them):
//  - the chain runs from first along next links; previous links mirror them; every link's
//    address and handle name the same live block;
//  - the first block exists while the document is open; a block with 0 bytes is the sole
//    block of the document (after the upkeep), has no fragment, no row index and no rows;
//  - a block with bytes has its fragment (text is its address) holding at least byteCount
//    bytes, and at most kMaxBlockBytes bytes; after the upkeep fewer than kSplitBytes;
//  - a block is laid out (row index present) or pending (no row index, 0 rows; layoutPending is
//    set while there is one); the row index of a laid-out block is exactly what the row layout
//    rule gives for its bytes at the current width: contiguous rows from offset 0 covering
//    every byte, none longer than W, a line feed only as a row's last byte;
//  - rowExtent equals rowCount, except in the empty block of a new document;
//  - docOffset and firstRow of every block are the sums of the byte and row counts before it,
//    and totalRows is the sum of all row counts (after RecountTotals).
//
// Bytes are stored as they came, with a line feed ending each line: the carriage return of a
// CR LF pair is dropped where bytes enter the buffer (LoadTextFile, InsertBytes), so the layout
// never changes bytes, and a lone carriage return stays, wherever it later stands. The editor,
// which keeps the line ends of a file itself, also hands bytes over as they are
// (LoadTextBytes, InsertBytesAsGiven): a carriage return in front of a line feed is then a
// byte like any other.
#pragma once

#include <cstddef>
#include <cstdint>

#include "iface/text_block.h"

struct TextBuffer;

// The numbered text of the text editor that the buffer asks its owner to show.
constexpr int kTextManyRows = 117;      // "Es sind mehr als 32000 Zeilen in diesem Dokument. ..."

// Rows are counted in 32 bits. The warning about a large document (text 117) appears only when
// the document nears that limit; its owner may lower the threshold.
constexpr int32_t kMaxRows = INT32_MAX;
constexpr int32_t kDefaultRowWarning = kMaxRows - 65536;

// What the buffer needs from the editor that owns it. Every member may be null.
struct TextHooks {
  void (*showText)(int number);
  // After a re-layout with colouring on: recolour from the changed row (1-based) for a change
  // of delta bytes touching `rows` rows; the answer is the number of rows to redraw counted from
  // row - 1 (negative when colouring ran out of memory).
  int32_t (*recolour)(TextBuffer* doc, int32_t row, int32_t delta, int32_t rows);
  // After a run of edits in place (SettleEdits): recolour rows firstRow to lastRow (1-based)
  // and on as far as the classes change.
  int32_t (*recolourRows)(TextBuffer* doc, int32_t firstRow, int32_t lastRow);
};

struct TextBuffer {
  TextBlockLink first;        // never null while the document is open
  TextBlockLink current;      // block holding the cursor row, or null
  uint32_t highlighted;       // handle of the highlighted block, 0 = none
  uint32_t searchBlock;       // handle of the block of a running search, 0 = none
  TextBlockLink edited;       // the block of the last edit in place while a run of them waits
                              // for SettleEdits; null otherwise
  int32_t totalRows;
  int32_t totalRowsPlusOne;
  int32_t rowWarning;         // text 117 is shown while totalRows exceeds this
  uint16_t width;             // W, kMinTextWidth to kMaxTextWidth
  bool buildWindow;           // laid out at kBuildWindowWidth
  bool colouring;             // attribute arrays are kept with the bytes
  bool progressRunning;       // laying out advances the progress bar (while a file opens)
  bool layoutPending;         // some blocks are not laid out (deferred, or memory ran out)
  int32_t progressValue;
  TextHooks hooks;
};

// A position in display rows and columns, both 1-based.
struct TextPosition {
  int32_t row;
  int32_t column;
};

// Results of LoadTextFile and SaveTextFile.
constexpr int kLoadOk = 0;
constexpr int kLoadNoMemory = 1;
constexpr int kLoadCannotRead = 2;   // the file could not be opened or read: no blocks
constexpr int kSaveOk = 0;
constexpr int kSaveFailed = 3;

// A buffer with the defaults (width W, no blocks yet).
void InitTextBuffer(TextBuffer* doc, int width);
// The empty block of a new document (row extent 40). False when memory runs out.
bool CreateEmptyText(TextBuffer* doc);
// Deletes every block; the buffer is left without blocks. Before a document's pool is deleted
// this releases the blocks' row indexes and attribute arrays, which live in pool 0 and which
// DEL_MEM does not release.
void DeleteAllBlocks(TextBuffer* doc);
// Looks the cached addresses up again from their handles (after the pool was locked anew).
void RefreshTextBuffer(TextBuffer* doc);
// The width the rows are laid out at: W (kept within kMinTextWidth to kMaxTextWidth), or
// kBuildWindowWidth for the build window.
int LayoutWidth(const TextBuffer* doc);

// The separator set of the row layout: the C token separators of the language module.
void SetLayoutSeparators(const char* set, size_t length);
bool IsLayoutSeparator(uint8_t c);

// Reads a file into new blocks (pending layout), replacing nothing: the buffer must have no
// blocks. kLoadOk, kLoadNoMemory or kLoadCannotRead; on failure the buffer has no blocks.
int LoadTextFile(const char* path, TextBuffer* doc);
// Makes blocks (pending layout) of n bytes taken as they are, kReadChunk bytes a block, with
// the progress advanced as LoadTextFile does; the buffer must have no blocks. No bytes give the
// empty block of a new document. kLoadOk or kLoadNoMemory; on failure the buffer has no blocks.
int LoadTextBytes(TextBuffer* doc, const char* bytes, size_t n);
// Writes the document with CR LF line ends. The file is replaced only when everything was
// written; on failure the old file stays as it was. kSaveOk or kSaveFailed.
int SaveTextFile(const char* path, TextBuffer* doc);

// Lays out the given block and, count - 1 further blocks (count 0: all following blocks);
// blocks that have a row index keep it. 1, or -1 when memory ran out.
int LayoutBlocks(TextBuffer* doc, TextBlock* first, int32_t count);
// Frees every attribute array (colouring switched off).
void FreeAttributes(TextBuffer* doc);

// Rebuilds the rows after an edit at row `row` (1-based) of `delta` bytes (negative: removed)
// touching `rows` rows (column edits; 0 otherwise): from row - 1 to the end of its block and
// every following block whose rows were invalidated, recounts the totals and has the colouring
// refreshed. The answer is the number of rows to repaint counted from row - 1 (all rows to the
// end when rows moved), or -1 when memory ran out.
int32_t RelayoutFrom(TextBuffer* doc, int32_t row, int32_t delta, int32_t rows);
// The upkeep after each command: removes empty blocks, splits large ones, merges small
// neighbours.
void NormalizeBlocks(TextBuffer* doc);
// Stores every block's document offset and first row and the totals; shows text 117 above the
// warning threshold.
void RecountTotals(TextBuffer* doc);
// Removes a block from the chain (the sole block stays as the empty first block).
void RemoveBlock(TextBuffer* doc, TextBlock* b);

// The row and column (both 1-based) of the byte at a document offset; beyond the end the last
// row, one column past its end.
TextPosition RowOfOffset(const TextBuffer* doc, uint32_t offset);
// The document offset of a row (1-based) and column, the column limited to the row's length.
uint32_t OffsetOfRow(const TextBuffer* doc, int32_t row, int32_t column);
// The block holding a row (0-based); the last block for a row beyond the end.
TextBlock* BlockOfRow(const TextBuffer* doc, int32_t row);
// The block holding a document offset and the offset within it; at the end of the document
// the last block and its byte count.
TextBlock* BlockOfOffset(const TextBuffer* doc, uint32_t offset, uint32_t* inBlock);
// Bytes of the whole document.
uint32_t TextLength(const TextBuffer* doc);

// Editing: inserts n bytes at a document offset, or removes n bytes from it, then re-lays out,
// recolours and keeps the chain in shape, as every editing command does. The answer is that of
// RelayoutFrom; -1 when memory ran out (an insertion that failed left the text unchanged from
// the failing piece on).
int32_t InsertBytes(TextBuffer* doc, uint32_t offset, const char* bytes, uint32_t n);
int32_t DeleteBytes(TextBuffer* doc, uint32_t offset, uint32_t n);
// InsertBytes without dropping any carriage return.
int32_t InsertBytesAsGiven(TextBuffer* doc, uint32_t offset, const char* bytes, uint32_t n);

// Edits in place, for a run of many changes (every hit replaced without being shown, the undo
// or redo of such a run), where the upkeep after each change would cost the whole chain each
// time. An edit in place changes the bytes (as given) of the blocks that hold them and
// nothing else: those blocks lose their rows (layoutPending is set) and are marked edited, and
// the offsets and rows of the blocks behind them are left as they were. So while a run is
// open (edited is set) the links and byte counts hold everywhere, the offsets only up to the
// block of the last edit: a walk towards the end carries them on (LocateOffset), and nothing
// may read rows or totals. SettleEdits closes the run in one pass over the chain.
//
// The block holding a document offset (at the end of the document the last block and its byte
// count), walked to from block `from` (null: the first block), the offsets of the blocks passed
// on the way towards the end carried over from the blocks before them.
TextBlock* LocateOffset(TextBuffer* doc, TextBlock* from, uint32_t offset, uint32_t* inBlock);
// Replaces `removed` bytes at a document offset by n bytes in place, opening a run or going on
// with it. A block that would grow beyond kMaxBlockBytes is split first; a block left empty is
// removed. False when memory ran out (then nothing changed).
bool ReplaceInPlace(TextBuffer* doc, uint32_t offset, uint32_t removed, const char* bytes,
                    uint32_t n);
// Closes a run of edits in place: lays out the edited blocks, recounts offsets, rows and totals,
// recolours the edited stretches (hooks.recolourRows) and keeps the chain in shape. 0 when no
// run was open, 1 when done, -1 when memory ran out for the rows (some blocks stay pending).
int SettleEdits(TextBuffer* doc);

// Checks every invariant above. Flags relax what a state between two steps may show.
constexpr int kCheckPendingAllowed = 1;  // blocks without row index are accepted
constexpr int kCheckUnkept = 2;          // the upkeep has not run: empty and large blocks allowed
constexpr int kCheckUncounted = 4;       // the totals have not been recounted
// A run of edits in place is open: blocks may be pending, unkept and uncounted.
constexpr int kCheckInPlace = kCheckPendingAllowed | kCheckUnkept | kCheckUncounted;
// 0 when all hold; otherwise a non-zero code and a description in text.
int CheckTextBuffer(const TextBuffer* doc, int flags, char* text, size_t textSize);
