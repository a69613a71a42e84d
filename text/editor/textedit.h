// The text editor's portable core: the library state (TextApp), the open documents
// (TextDocument), and everything text.dll's entry does with them: opening, saving and closing
// files (with their encoding and line ends kept), the screen grid, the cursor and selection,
// the command table, keyboard and mouse input in character cells, scrolling, painting support,
// going to a line, the build window's appending and clearing, undo and redo.
//
// The core reaches the window system only through TextHost, a record of calls that text.dll's
// Windows half fills in (and the host tests fill with recorders). Geometry handed to the host
// is in character cells (cell (0, 0) is the top left cell of the window), except the caret,
// which is placed in pixels of the document window.
//
// Only the active document (ActivateDocument) is edited: its pool is the locked, current pool
// of the memory objects library, and its block addresses are valid only then. Painting reads
// only the shown grid, so any document's window can be painted.
//
// How text.dll's entry drives the core (APPINTERFACE message -> call):
//   1025 init            InitTextApp (the language module's PRGLANGINTERFACE, the options read
//                        from the settings section)
//   1027 open            OpenDocument (path "" for a new document, buildWindow for kind -2, the
//                        client size and font cell), then SetColours with the workbench's table
//   1028 close           CloseDocument            1029 activate  ActivateDocument (doc or null)
//   1030 paint           PaintCells over the paint rectangle's cells, then AfterPaint
//   1033 command         RunCommand               1056 flags     CommandFlags
//   1035/1036 size/font  ResizeDocument           1055/1058      OfferedCommands
//   1037/1038/1039 keys  KeyDown, CharTyped (the byte of the character), KeyUp
//   1040/1063 save       SaveDocument             1064 reload    ReloadDocument
//   1043 go to line      GoToLineText             1054           CopySelectedText
//   1062 colours         SetColours               SETOPTION      SetOptions + ApplyOptions
//   APPEND_TEXT          AppendText               DELETE_TEXT    DeleteAllText
//   1060/1061            page view / print: text/editor/printing.h (pages, geometry, rows),
//                        drawn by text/win32/print.cpp and pageview.cpp
//   window messages      LeftButtonDown/MouseMove/LeftButtonUp/LeftDoubleClick (cells),
//                        RightButtonDown/Up, DragTimer (timer 1), FocusGained/Lost,
//                        ScrollMessage (WM_HSCROLL bar 0, WM_VSCROLL bar 1), WheelScroll
//
// Invariants of a document while it is active (CheckDocument verifies them, with the buffer's):
//  - the grids hold gridWidth x gridHeight cells: visibleColumns + 1 by visibleRows + 1, and
//    visibleColumns <= W + 1;
//  - 0 <= firstColumn, 0 <= firstRow; the cursor's screen cell = absolute - first;
//  - the text position is unresolved (-1) or lies on the text or just below it;
//  - with a selection active there is no caret;
//  - length is the bytes of the blocks.
// The undo journal's newest step ends in the present text (undo.cpp keeps it so).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "iface/appinterface.h"
#include "iface/char_class.h"
#include "iface/text_ids.h"
#include "langc/langc.h"
#include "text/buffer/search.h"
#include "text/buffer/textbuffer.h"

namespace te {

// ---- What the core needs of the window system ----

// Every member may be null: the core then does without. context is handed back with every
// call; window is the document window the document was opened with.
struct TextHost {
  void* context;
  // Cells [left, right) x [top, bottom) of the window are to be repainted from the shown grid
  // (without erasing). right and bottom may reach the grid's size.
  void (*invalidate)(void* context, void* window, int left, int top, int right, int bottom);
  // The window's contents move by (dx, dy) cells (ScrollWindow); the uncovered cells are
  // invalidated by the core afterwards.
  void (*scroll)(void* context, void* window, int dx, int dy);
  // Paint what is invalid now (UpdateWindow).
  void (*update)(void* context, void* window);
  // A scroll bar of the document's frame window: bar 0 horizontal, 1 vertical; shown or hidden;
  // the position in percent (0..100).
  void (*scrollBar)(void* context, void* window, int bar, bool shown, int percent);
  // The caret, in pixels of the document window: made with a size, moved, destroyed.
  void (*createCaret)(void* context, void* window, int width, int height);
  void (*placeCaret)(void* context, void* window, int x, int y);
  void (*destroyCaret)(void* context, void* window);
  // Mouse capture, the 10 ms drag timer (timer 1), and the mouse pointer: the library's own
  // (text area) or the window class's.
  void (*capture)(void* context, void* window, bool on);
  void (*timer)(void* context, void* window, bool on);
  void (*mouseShape)(void* context, void* window, bool textArea);
  // The clipboard's text in code page 1252 with CR LF line ends (the Windows half converts to
  // CF_UNICODETEXT and CF_TEXT, and back). write: false when the clipboard cannot be had.
  // read: false when it holds no text; a text may contain a 0 byte (the core stops there).
  bool (*writeClipboard)(void* context, void* window, const char* bytes, size_t size);
  bool (*readClipboard)(void* context, void* window, std::string* text);
  // Text `number` of the language library (lexide) into buffer (cap bytes, 0-terminated); its
  // length, 0 when there is none.
  int (*text)(void* context, int number, char* buffer, size_t cap);
  // Shows text `number` of the language library in the workbench's message box; a text with
  // "%s" gets argument there (null: "").
  void (*showText)(void* context, int number, const char* argument);
  // Request 1032 to the document window: may the document change now? (It counts as modified
  // from then on.) Null: yes.
  bool (*mayChange)(void* context, void* window);
  // Request 1028 (posted): the tick of command `command` on or off.
  void (*tick)(void* context, void* window, int command, bool on);
  // Request 1026 with wParam 4 (posted): a row (1-based) was double-clicked.
  void (*doubleClickRow)(void* context, void* window, int32_t row);
  // The go-to-line dialog (dialog 105) for a document of `lines` rows, starting at `current`;
  // the line chosen (1..lines) or 0 when cancelled.
  int32_t (*goToLineDialog)(void* context, void* window, int32_t lines, int32_t current);
  // Request 1026 with a step result of the search (posted): 1, 2, 3 or wb::kSearchStepStopped.
  void (*stepResult)(void* context, void* window, int result);
};

// ---- Library state ----

// The options of the editor's settings section ("SyntaxColoring", "SearchToken", "Width").
struct TextOptions {
  bool syntaxColouring = true;
  bool searchToken = true;
  int width = kDefaultTextWidth;  // 40..255
};

// Colour index: background and text colour (RGB as Windows' COLORREF: 0x00BBGGRR).
struct ColourPair {
  uint32_t background;
  uint32_t text;
};
constexpr int kColourIndexes = 13;
constexpr int kColourPlain = 0;
constexpr int kColourHighlight = 4;
constexpr int kColourSelection = 5;
constexpr int kColourBuildWindow = 12;

enum class SelectionMode : uint8_t { Stream, Column };

// A position of the cursor: absolute column and row (0-based).
struct CellPosition {
  int32_t column;
  int32_t row;
};

struct SelectionState {
  bool active = false;
  CellPosition anchor{0, 0};
  CellPosition start{0, 0};  // normalised: start not after end in reading order (stream), or
  CellPosition end{0, 0};    // the rectangle's corners (column)
};

struct MouseState {
  bool buttonDown = false;
  bool dragging = false;     // a selection was started by dragging
  CellPosition press{0, 0};  // the pressed cell (absolute)
  int lastColumn = 0, lastRow = 0;  // the last mouse cell (window cells, may lie outside)
  int rightCommand = 0;      // what a right-button release runs (0: nothing yet)
};

struct TextDocument;

struct TextApp {
  TextHost host{};
  PrgLangInterfaceFn lang = nullptr;  // the language module's PRGLANGINTERFACE
  TextOptions options;
  CharClass tokenSeparators;  // the C token separators (row layout, SearchToken on)
  CharClass blankSeparators;  // blank and line feed (SearchToken off)

  // Modes, per library.
  bool overwrite = false;
  bool columnMode = false;
  bool shift = false;
  char pending = 0;  // the character command 7 inserts
  SelectionState selection;
  MouseState mouse;

  TextDocument* active = nullptr;
  bool focus = true;  // the document window has the keyboard focus
};

// ---- Documents ----

// How a file's bytes became the text and how they go back.
enum class Encoding : uint8_t {
  Ansi,  // code page 1252 (also pure ASCII, and every file that is not valid UTF-8)
  Utf8,  // valid UTF-8 whose characters all exist in code page 1252: edited as 1252
};
enum class LineEnds : uint8_t {
  CrLf,  // every line feed of the file follows a carriage return: the text holds line feeds
  Lf,    // the text holds the file's bytes; new lines get a line feed
  Cr,    // the file has carriage returns and no line feed: each became a line feed
};
struct FileFormat {
  Encoding encoding = Encoding::Ansi;
  bool bom = false;  // UTF-8 with its byte-order mark
  LineEnds lineEnds = LineEnds::CrLf;
};

// Why a document is read-only (the text that said so at opening).
enum class ReadOnlyReason : uint8_t { None, ForeignUtf8, Binary };

// The four screen grids of a document: wanted and shown characters and attributes, row by row.
// An attribute's low four bits are a colour index; a selected cell holds attribute * 16 + 5.
struct ScreenGrid {
  uint8_t* wantChars = nullptr;
  uint8_t* wantAttrs = nullptr;
  uint8_t* shownChars = nullptr;
  uint8_t* shownAttrs = nullptr;
  int width = 0, height = 0;
  uint16_t* rowLength = nullptr;  // per grid row: bytes of its text row (0: none)
  size_t cellCapacity = 0;        // cells and rows the arrays have room for
  int rowCapacity = 0;
};

struct UndoStep;
// The undo journal: steps newest first, each holding only the bytes it replaced and put in.
struct UndoJournal {
  UndoStep* newest = nullptr;
  UndoStep* oldest = nullptr;
  UndoStep* redo = nullptr;  // the next step to redo first
  size_t bytes = 0;          // kept by all steps
  size_t budget = size_t{256} << 20;
  bool joinTyping = false;   // the newest step is typing that the next character may join
  bool open = false;         // the running command records into the newest step
  bool unrecorded = false;   // the running command could not be recorded: nothing more is
  bool replaying = false;    // an undo or redo runs
};

// The search of find and replace in one document (search.cpp).
struct DocumentSearch {
  TextSearch steps;        // the position in the blocks; its block is null when the text
                           // changed under it (the next step goes on from the cursor)
  bool running = false;    // from the first step to the end (1053 with 0)
  bool editing = false;    // the search is replacing a hit (the position stays)
  int64_t lastHit = -1;    // document offset of the last hit found, -1 for none
  bool lastReplaced = false;  // and it was replaced
};

struct TextDocument {
  TextApp* app = nullptr;
  void* window = nullptr;
  uint16_t pool = 0;
  TextBuffer buffer{};
  uint32_t length = 0;  // bytes of the text, kept by every change
  int saveStatus = 0;  // 0, or 3 after a failed save

  // Window metrics.
  int cellWidth = 8, cellHeight = 16;
  int clientWidth = 0, clientHeight = 0;  // pixels
  int visibleColumns = 0, visibleRows = 0;
  ScreenGrid grid;
  // Scroll position: the first visible column and row (0-based).
  int32_t firstColumn = 0, firstRow = 0;

  // The cursor: absolute position (0-based) and text position (1-based, -1 when unresolved).
  CellPosition cursor{0, 0};
  int32_t textRow = -1, textColumn = -1;
  bool caretShown = false;

  // The highlighted line (go to line, build messages): the document offset of its first byte,
  // -1 for none. Edits in front of it move it along.
  int64_t highlightOffset = -1;

  ColourPair colours[kColourIndexes]{};
  bool buildWindow = false;
  bool readOnly = false;
  ReadOnlyReason readOnlyReason = ReadOnlyReason::None;
  FileFormat format;
  char path[260] = "";  // the file last read or written ("" for a new document)
  bool layoutDeferred = false;  // blocks behind the first await the first paint
  bool readOnlyTold = false;    // text 135 was shown once
  int scrollBars[2][2] = {{-1, -1}, {-1, -1}};  // what the host was told last: shown, percent

  UndoJournal undo;
  DocumentSearch search;
};

// The colour indexes before the workbench's colours are copied in.
void DefaultColours(ColourPair (&colours)[kColourIndexes]);

// Initialises the library: the host, the language module (its separator sets are fetched with
// requests 9 and 8) and the options (a width outside 40..255 becomes 255).
void InitTextApp(TextApp& app, const TextHost& host, PrgLangInterfaceFn lang,
                 const TextOptions& options);

// Why an open or reload failed.
enum class OpenFailure : uint8_t {
  None,
  CannotRead,  // missing or unreadable: no message (the workbench tells)
  NoMemory,    // text 110 was shown
  TooLarge,    // text 132 was shown
};

// Opens a document in `window`: path null or "" for a new document; buildWindow for the
// workbench's build window (W = 250, never coloured). clientWidth/Height in pixels and the
// font cell give the window metrics. The document is inactive afterwards (the previously
// active one, if any, active again). A UTF-8 file with characters outside code page 1252 or a
// file with zero bytes opens read-only after showing text 130 or 131. Null on failure, with
// the reason in *failure when it is not null.
TextDocument* OpenDocument(TextApp& app, void* window, const char* path, bool buildWindow,
                           int clientWidth, int clientHeight, int cellWidth, int cellHeight,
                           OpenFailure* failure = nullptr);
// Closes a document (inactive or active: an active one is deactivated first) and frees it.
void CloseDocument(TextApp& app, TextDocument* doc);
// Makes doc the active document (the one before is deactivated): locks its pool, looks the
// block addresses up, creates and places the caret. Null deactivates the active one (caret
// destroyed, selection ended, pool unlocked).
void ActivateDocument(TextApp& app, TextDocument* doc);

// Reads the active document's file anew from path. On failure the text stays as it was
// (the reason in *failure; texts 110, 132 or 133 shown). True when read.
bool ReloadDocument(TextApp& app, const char* path, OpenFailure* failure = nullptr);
// Writes the active document to path in its file format (encoding, BOM, line ends). A file
// that existed stays intact when writing fails. The status (0 or 3) is kept in saveStatus.
// True when saved; on success the document keeps path as its file. No message: the workbench
// names a failed save itself.
bool SaveDocument(TextApp& app, const char* path);

// A document's window was resized, or its font changed: client size in pixels, font cell in
// pixels. The grids follow (the document is active for the call); the whole window repaints.
void ResizeDocument(TextApp& app, TextDocument* doc, int clientWidth, int clientHeight,
                    int cellWidth, int cellHeight);

// The options changed (the settings page confirmed): stored; for the active document
// (SETOPTION) the rows are laid out again at the new width and recoloured or uncoloured,
// keeping the first visible byte in view. Not for the build window.
void SetOptions(TextApp& app, const TextOptions& options);
void ApplyOptions(TextApp& app);

// Message 1062: the workbench's ten colour records into the colour indexes of every given
// document (the active one repaints). Index mapping: records 0..9 go to indexes 0, 1, 11, 7,
// 9, 8 and 10, 5, -, 4, 12.
void SetColours(TextApp& app, TextDocument* doc, const wb::ColourEntry* table);

// ---- Commands ----

// Runs a command on the active document: 0 when the id is not in the table, there is no active
// document, or the workbench refused a change (request 1032); else 1, also when the command
// did nothing (a change to a read-only document shows text 135 once).
int RunCommand(TextApp& app, int id);
// Message 1056: flags & 0xC000 of a command (the tick bit of 28 and 33 while on); 0x8000 for
// an id not in the table.
uint16_t CommandFlags(const TextApp& app, int id);
// Message 1055/1058: the ids offered to the user (flag 0x10), in table order. Writes at most
// cap ids; the number of all.
size_t OfferedCommands(uint16_t* out, size_t cap);

// ---- Input ----

constexpr int kKeyReturn = 13;
constexpr int kKeyShift = 16;

// Messages 1037, 1038, 1039.
void KeyDown(TextApp& app, int key);
void CharTyped(TextApp& app, int character);
void KeyUp(TextApp& app, int key);

// The mouse, in window cells: the host passes floor(x / cellWidth), floor(y / cellHeight)
// (negative or beyond the visible cells when the mouse is outside the text area).
void LeftButtonDown(TextApp& app, int column, int row);
void MouseMove(TextApp& app, int column, int row);
void LeftButtonUp(TextApp& app);
void LeftDoubleClick(TextApp& app, int column, int row);
void RightButtonDown(TextApp& app, bool leftHeld);
void RightButtonUp(TextApp& app);
void DragTimer(TextApp& app);  // timer 1
void FocusGained(TextApp& app);
void FocusLost(TextApp& app);

// Scroll bar messages: bar 0 horizontal, 1 vertical; code as Windows sends it (SB_LINEUP 0,
// SB_LINEDOWN 1, SB_PAGEUP 2, SB_PAGEDOWN 3, SB_THUMBPOSITION 4, SB_THUMBTRACK 5, SB_ENDSCROLL
// 8 ignored), thumb in percent. The mouse wheel: lines > 0 scrolls up.
void ScrollMessage(TextApp& app, int bar, int code, int thumb);
void WheelScroll(TextApp& app, int lines);

// ---- Painting ----

// A run of cells of one grid row to paint: blank cells of one colour index (fill with the
// index's background), or glyph cells (each copied from the glyph bitmap, cell code
// chars[i]) of one colour index.
struct PaintRun {
  int row;
  int column;
  int count;
  uint8_t colour;       // 0..12
  bool blank;
  const uint8_t* chars;  // count character codes (glyph runs)
};
// Calls run for every run of the shown grid inside cells [left, right) x [top, bottom).
void PaintCells(const TextDocument& doc, int left, int top, int right, int bottom,
                void (*run)(void* context, const PaintRun& r), void* context);
// After the first painting: the blocks whose layout was deferred are laid out (and coloured);
// the progress bar ends.
void AfterPaint(TextApp& app);

// ---- Lines, the build window, the selection's text ----

// Message 1043: lParam's decimal number (at most 10 characters) is a line to go to and
// highlight; a number after a comma behind it ("12,5", as compiler messages give it) is the
// column the cursor goes to in that line (at most its end). GoToLine: the same with numbers.
void GoToLineText(TextApp& app, const char* text);
void GoToLine(TextApp& app, int32_t line, int32_t column = 0);

// APPEND_TEXT: appends a 0-terminated text behind the last byte of the active document (CR of
// every CR LF pair dropped), the cursor to column 1 of the row behind the end, in view. 0 for
// null and after appending, 1 for an empty text, 2 when memory ran out (text 110 shown).
int AppendText(TextApp& app, const char* text);
// DELETE_TEXT: the whole text of the active document is deleted (not to the clipboard).
void DeleteAllText(TextApp& app);
// Selects the whole text as a stream selection.
void SelectAll(TextApp& app);
// Message 1054: the stream selection's text into out (at most cap - 1 bytes and a 0). False
// without a stream selection.
bool CopySelectedText(TextApp& app, char* out, size_t cap);

// ---- Find and replace across documents (search.cpp) ----

// The search messages for the active document (wb::SearchRequest as lParam). Each answers the
// step result (1 go on, 2 a hit, 3 done, wb::kSearchStepStopped: a regular expression needed
// more work than a step may take) and, unless the request replaces every hit without showing
// them, posts it as request 1026 too. A hit is selected (forward with the cursor on its last
// byte, backward on its first) and scrolled into view; an empty hit of a regular expression
// takes the cursor. A search starts at the cursor, or behind a stream selection going forward
// and before it going backward. A replace in a read-only document answers 3 at once, after
// text 135.
int SearchStart(TextApp& app, const wb::SearchRequest* request);    // 1050
int SearchReplace(TextApp& app, const wb::SearchRequest* request);  // 1051: the last hit, then a step
int SearchNext(TextApp& app, const wb::SearchRequest* request);     // 1052
// 1053: with goOn a step; without it the search ends (0): after hits replaced unseen the cursor
// goes to the last hit's offset plus the length difference (when that hit was replaced).
int SearchEnd(TextApp& app, bool goOn, const wb::SearchRequest* request);
// Hits replaced without being shown are replaced in place (text/buffer: ReplaceInPlace), all
// of them one undo step, and the document is brought up to date once. Until then only the
// search messages may reach the document: every other entry calls SettleSearch first (text.dll's
// APPINTERFACE and its exports do), and deactivating a document settles it.
void SettleSearch(TextApp& app);

// ---- Checks and test support ----

// The document's text in the buffer (as edited: line feeds, code page 1252).
std::string DocumentText(const TextDocument& doc);
// Checks the invariants above and the buffer's. 0 when all hold; else a code and a text.
int CheckDocument(const TextDocument& doc, char* text, size_t size);

}  // namespace te
