// The structogram editor's two objects, passed to every function that needs them:
//  - EditorApp, one per struct.dll (one per test): the calls through which the editor reaches the
//    window system and the workbench (EditorHost), the settings, what every view shares (colour
//    classes, token separators), the blank separators, the structure clipboard, the modes that
//    live for the editor's process, the one caret, the active document, the busy flag;
//  - DocumentEditor, one per open document: its record (StructDocument, which the language module
//    reads and writes), its page window, its view, the cursor and the element under it, the text
//    position, the selections, the mouse state and the refinement table.
// A document's element links are valid only while its pool is locked: memobj may write an
// unlocked pool out to its swap file and read it back at other addresses. So every element a
// document keeps is an ElementLink, and all of them are re-resolved from their handles in one
// place (ResolveLinks) when the document becomes the active one; the checker (editor_check.cpp)
// verifies them while it is active. The invariants of these objects are stated there.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "search/pattern.h"
#include "iface/char_class.h"
#include "iface/element.h"
#include "iface/struct_document.h"
#include "langc/langc.h"
#include "memobj/memobj.h"
#include "struct/docs/document_io.h"
#include "struct/editor/commands.h"
#include "struct/editor/refinement_table.h"
#include "struct/editor/undo.h"
#include "struct/model/model.h"
#include "struct/view/geometry.h"
#include "struct/view/view.h"

namespace sg {

enum class CaretKind : uint8_t { None = 0, Text = 1, Structure = 2 };
enum class MouseShape : uint8_t { Class, Text, Structure, Refinement };

// What the editor needs of the window system and the workbench. Every member may be null; the
// editor then does without (the host tests fill in only what they watch). context is handed
// back with every call: the host's own state.
struct EditorHost {
  void* context;
  // Requests to a page window: sent (answered) or posted.
  intptr_t (*send)(void* context, void* page, uint32_t message, uintptr_t wParam, intptr_t lParam);
  void (*post)(void* context, void* page, uint32_t message, uintptr_t wParam, intptr_t lParam);
  // The page window's client area in pixels; false when there is none.
  bool (*clientSize)(void* context, void* page, int* width, int* height);
  // Pixels of the page window: mark for repainting (without erasing), all of it; move the
  // contents by (dx, dy) pixels (the uncovered part becomes invalid); paint what is invalid.
  void (*invalidate)(void* context, void* page, int left, int top, int right, int bottom);
  void (*invalidateAll)(void* context, void* page);
  void (*scroll)(void* context, void* page, int dx, int dy);
  void (*update)(void* context, void* page);
  // A scroll bar of the document window (the page window's parent): bar 0 horizontal, 1
  // vertical; position in percent, the thumb's length (ViewWindow::setScrollBar's page).
  void (*scrollBar)(void* context, void* page, int bar, bool shown, int percent, int thumb);
  // The caret of the page window: made anew with a size, moved (pixels), destroyed.
  void (*createCaret)(void* context, void* page, int width, int height);
  void (*moveCaret)(void* context, int x, int y);
  void (*destroyCaret)(void* context);
  // The mouse: capture, timer 1 (on with the period, or off), the mouse cursor's shape.
  void (*capture)(void* context, void* page, bool on);
  void (*timer)(void* context, void* page, bool on, int milliseconds);
  void (*mouseShape)(void* context, void* page, MouseShape shape);
  // The glyph sheet for a cell size and a font description (a logical font); deleting one.
  void* (*buildSheet)(void* context, int cellWidth, int cellHeight, const void* font);
  void (*deleteSheet)(void* context, void* sheet);
  // Text `number` of the language library into buffer (cap bytes, ended by a 0); its length.
  int (*text)(void* context, int number, char* buffer, size_t cap);
  // Shows a text in the workbench's message window.
  void (*message)(void* context, const char* text);
  // The editor's settings section (through the workbench's settings services).
  int (*getInt)(void* context, const char* key, int def);
  bool (*getBool)(void* context, const char* key, bool def);
  void (*getString)(void* context, const char* key, char* buffer, size_t cap);
  void (*writeBool)(void* context, const char* key, bool value);
  void (*writeInt)(void* context, const char* key, int value);
  void (*writeString)(void* context, const char* key, const char* value);
  // Writes a whole file (the state dump); false on failure.
  bool (*writeFile)(void* context, const char* path, const char* bytes, size_t size);
  // The text of the Windows clipboard, in the Windows character set with CR LF line ends:
  // writing it (false when the clipboard cannot be had), reading it (false when it holds no
  // text).
  bool (*writeClipboard)(void* context, void* page, const char* bytes, size_t size);
  bool (*readClipboard)(void* context, void* page, std::string* text);
  // The refinement overview of the active document, a modal dialog (with the print selection's
  // check boxes or without).
  void (*overview)(void* context, bool printSelection);
  // The go-to-line dialog: a line from 1 to lines, line offered first; 0 when cancelled.
  uint32_t (*goToLine)(void* context, uint32_t lines, uint32_t line);
  // Whether a print font of that face can be had (the printer's or the screen's faces); null:
  // every face is taken as it is.
  bool (*printFaceKnown)(void* context, const char* face);
};

// The settings of the editor that the views do not hold (ViewShared::settings has "Width",
// "views", "LineNumberVisible" and "SyntaxColoring").
struct EditorSettings {
  bool searchToken = true;
  bool considerSyntax = false;  // offer to restructure structure-commented files
  bool contractFunction = true;
  bool contractCase = true;
  bool emptyLineSplit = true;
  bool singleStatement = false;
  bool condCompile = true;
  int fadeHeight = 110;
  int fadeWidth = 100;
  bool filterFunctionName = false;
  // Language options that live for the process and are not stored.
  int lineLength = 132;
  int columnIndent = 2;
  int commentPosition = 0;
  char stateDump[256] = {};  // diagnosis: where the state is written, "" for nowhere
};

// Entries of the command table (commands.cpp) whose check mark the application holds.
constexpr size_t kMaxCommands = 64;

struct DocumentEditor;

struct EditorApp {
  EditorHost host{};
  EditorSettings settings;
  ViewShared view;          // the settings that shape a structogram, colours, token separators
  CharClass blankSeparators;  // the word separators without "SearchToken"
  StructureClipboard clipboard;

  // The modes, for the editor's process.
  bool shift = false, control = false;
  char typed = 0;           // the character command 7 inserts
  bool columnMode = false;  // command 41
  bool overwrite = false;   // command 46
  int insertCommand = 0;    // the Insert command (501..514) command 500 inserts

  // The command table the editor runs, and the check marks of its entries.
  std::span<const StructCommand> commands = EditorCommands();
  std::bitset<kMaxCommands> checked;

  // The window system has one caret for the thread: its kind now and when it last existed.
  CaretKind caret = CaretKind::None;
  CaretKind lastCaret = CaretKind::None;

  DocumentEditor* active = nullptr;  // the active document, null for none
  // A document is being read or written: the workbench may run a message loop meanwhile (the
  // restructuring question), whose activations and paints must wait.
  bool busy = false;
  uint32_t dumpSequence = 0;  // state dumps written
  uint32_t lineChosen = 1;    // the line chosen last in the go-to-line dialog
};

// A text selection: the anchor cell (absolute structogram cell) and the cursor, inside the
// text area of one element.
struct TextSelectionState {
  bool active = false;
  ElementLink element{};
  int anchorColumn = 0, anchorRow = 0;
};

// A structure selection: a run of siblings first..last of one list, and the element selected
// first (the anchor).
struct StructureSelectionState {
  bool active = false;
  ElementLink first{};
  ElementLink last{};
  ElementLink anchor{};
};

// The search the workbench drives in the document (search.cpp): the element and 1-based
// position it stands at, where it ends, and the last hit. The texts come with every message.
struct SearchState {
  bool running = false;
  ElementLink current{};
  ElementLink start{};
  ElementLink end{};
  ElementLink hit{};         // the last hit's element, null for none
  uint32_t offset = 0;       // forward: the last position looked at; backward: the next one
  uint32_t endOffset = 0;    // at the end element: forward below it, backward from it on
  uint32_t hitOffset = 0;    // the last hit's first position (1-based); 0 once replaced
  uint32_t hitEnd = 0;       // the byte behind the last hit, or behind its replacement
  uint32_t length = 0;       // of the search text
  int delta = 0;             // replacement length - search length in replace mode
  bool atEnd = false;        // the current element is the end element
  bool wrapped = false;      // gone on from the document's other end
  bool forward = true;
  bool shown = true;         // hits are shown (not: replace without confirming)
  char typed[256] = {};      // the search text, and with every letter's case changed
  char other[256] = {};
  bool regex = false;        // the search text is a regular expression
  rx::Pattern pattern;       // it, compiled
  rx::Match match;           // the last hit's match, its groups for the replacement
};

struct MouseState {
  bool buttonDown = false;
  uint8_t pressType = 0;  // cell type of the pressed cell
  bool textDrag = false, structureDrag = false;
  int startColumn = 0, startRow = 0;  // the pressed cell (absolute structogram cell)
  int lastColumn = 0, lastRow = 0;    // the last mouse cell (grid cell, may lie outside)
  bool lastOutside = false;           // the last mouse position lay outside the window
  int pendingRight = 0;               // the command a right button release runs
  MouseShape shape = MouseShape::Class;
};

// One open document. Its address is the document handle the workbench holds. The record keeps
// what the language module reads and writes (root, line count, format flag, language words and
// status) and the pool; all the rest of the document's state lives here beside it. It refers
// to itself (the hooks' contexts), so it stays where it was made.
struct DocumentEditor {
  StructDocument record{};
  EditorApp* app = nullptr;
  void* page = nullptr;  // the document's page window

  View view;
  ModelHooks modelHooks{};     // context: this document
  DocumentIoHooks ioHooks{};

  // The cursor (absolute structogram cell) and the element under it, found when needed and
  // forgotten when the cursor leaves its box.
  int cursorColumn = 1, cursorRow = 1;
  ElementLink current{};
  // The current element's text area and the cursor's text position in it (1-based; -1 when
  // the cursor is not in the area).
  CellRect area{};
  int textRow = -1, textColumn = -1;

  TextSelectionState text;
  StructureSelectionState structure;
  MouseState mouse;

  RefinementTable refinements;
  bool refinementsChanged = false;  // a refinement was made: the table is rebuilt
  // The last layout of the displayed list ran out of memory: its boxes are not to be trusted,
  // and the picture is the one before it (editor_documents.h).
  bool layoutFailed = false;

  UndoJournal undo;
  SearchState search;

  DocumentEditor() = default;
  ~DocumentEditor() { ClearUndo(undo); }
  DocumentEditor(const DocumentEditor&) = delete;
  DocumentEditor& operator=(const DocumentEditor&) = delete;

  StructElement* root() const { return record.root; }
};

// Every element link the document keeps, handed to f(address, handle) one by one: the root of
// the record, the view's displayed list, marked element and highlighted selection, the current
// element and both selections. The one list that ResolveLinks and the checker walk.
template <typename F>
void ForEachKeptLink(DocumentEditor& d, F f) {
  f(d.record.root, d.record.rootHandle);
  auto link = [&](ElementLink& l) { f(l.addr, l.handle); };
  link(d.view.displayed);
  link(d.view.marked);
  link(d.view.selection.first);
  link(d.view.selection.last);
  link(d.view.selection.element);
  link(d.current);
  link(d.text.element);
  link(d.structure.first);
  link(d.structure.last);
  link(d.structure.anchor);
  link(d.search.current);
  link(d.search.start);
  link(d.search.end);
  link(d.search.hit);
}

// Turns every kept link's handle back into an address (the document's pool must be the current
// one): the pool may have been written out and read back at other addresses.
void ResolveLinks(DocumentEditor& d);

// ---- The host's calls; each does nothing where the host has no such call ----

inline intptr_t SendToPage(const DocumentEditor& d, uint32_t message, uintptr_t w, intptr_t l) {
  const EditorHost& h = d.app->host;
  return h.send && d.page ? h.send(h.context, d.page, message, w, l) : 0;
}
inline void PostToPage(const DocumentEditor& d, uint32_t message, uintptr_t w, intptr_t l) {
  const EditorHost& h = d.app->host;
  if (h.post && d.page) h.post(h.context, d.page, message, w, l);
}
// The page-request wrappers (iface/page_requests.h) send through this.
struct PageSender {
  const DocumentEditor& d;
  intptr_t operator()(uint32_t message, uintptr_t w, intptr_t l) const {
    return SendToPage(d, message, w, l);
  }
};
inline void UpdatePage(const DocumentEditor& d) {
  const EditorHost& h = d.app->host;
  if (h.update) h.update(h.context, d.page);
}

// A transaction of the memory objects library for the length of a scope: every change of the
// document runs inside one, and it ends also when the change ends by an exception.
class Transaction {
 public:
  Transaction() { TRANSACTION_START(); }
  ~Transaction() { TRANSACTION_END(); }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
};

// Shows text `number` of the language library in the message window, formatted with one
// string argument where the text takes one (a held shift or control key is forgotten).
void ShowText(EditorApp& app, int number, const char* argument = nullptr);

// ---- Cursor (cursor.cpp) ----

// The element under the cursor.
StructElement* CurrentElement(DocumentEditor& d);
// Forgets the current element when the cursor has left its box.
void CheckCurrentElement(DocumentEditor& d);
// Computes the text position of the current element; false when the cursor is not in its
// text area.
bool ComputeTextPosition(DocumentEditor& d);
// The character offset of a text position of e (1-based row and column, pulled back into the
// text).
uint32_t OffsetOf(const StructElement* e, int row, int column);
// The cell of a character offset of e in its text area.
// The 0-based row of e's rows that holds offset: the last one that starts at or before it
// (0 without rows).
int RowOfOffset(const StructElement* e, uint32_t offset);
void CellOfOffset(const StructElement* e, uint32_t offset, int* column, int* row);
// The follow-up of every cursor change: clamping, extending a structure selection, scrolling
// the cursor into view, updating a text selection, the text position and the caret.
void CursorMoved(DocumentEditor& d);
// Moves the cursor to a cell and follows up.
void MoveCursorTo(DocumentEditor& d, int column, int row);
// The cursor's cell in the grid.
inline int CursorGridColumn(const DocumentEditor& d) { return d.cursorColumn - d.view.scrollColumn; }
inline int CursorGridRow(const DocumentEditor& d) { return d.cursorRow - d.view.scrollRow; }
// Creates, moves or destroys the caret for the cell under the cursor.
void PlaceCaret(DocumentEditor& d);
void RemoveCaret(EditorApp& app);

// ---- Selections (selection.cpp) ----

// Starts a text selection at the cursor (anchor = cursor) in the current element's text; false
// when the cursor is not in a text area.
bool StartTextSelection(DocumentEditor& d);
// Recomputes the selected cells of the text selection from anchor and cursor and shows them;
// a selection without extent ends.
void UpdateTextSelection(DocumentEditor& d);
// The selected bytes of a stream selection: [*from, *to) of its element's text; false without
// one.
bool StreamSelectionOffsets(const DocumentEditor& d, uint32_t* from, uint32_t* to);
// Selects e as a structure (the anchor), ending a text selection.
void SelectStructure(DocumentEditor& d, StructElement* e);
// Command 10: selects the current element, or enlarges the selection.
void EnlargeStructureSelection(DocumentEditor& d);
// Extends the structure selection to the element under the cursor (dragging, shift).
void ExtendStructureSelection(DocumentEditor& d);
// Ends either selection (and its highlight) and the drag modes.
void EndSelection(DocumentEditor& d);
// Shows the highlight of the selections as they stand in the model grids.
void ShowSelectionHighlight(DocumentEditor& d);
// The shift rule before a cursor movement and a left button press.
void ApplyShiftRule(DocumentEditor& d);

// ---- Scrolling (scrolling.cpp) ----

// Scrolls the view so that grid cell (0, 0) shows structogram cell (column, row): the grids are
// shifted and only the uncovered strips rasterised (all of it for a jump of a window or
// more); the scroll bars follow.
void ScrollTo(DocumentEditor& d, int column, int row);
// The scroll bar messages for the active document: bar 0 horizontal, 1 vertical; code as
// Windows sends it (line, page, thumb position and tracking; end-scroll ignored), thumb in
// percent.
void ScrollMessage(EditorApp& app, int bar, int code, int thumb);

// Checks the invariants of the editor's state (editor_check.cpp states them). 0 when all hold;
// otherwise a non-zero code and a description in text.
int CheckEditor(const EditorApp& app, char* text, size_t size);

}  // namespace sg
