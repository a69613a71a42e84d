// The structogram editor's own state, one instance for the process: the active document, the
// cursor and its text position, the text and structure selections, the modes, the mouse and the
// settings; and EditorHost, the calls through which the editor reaches its page window and the
// workbench. While a document is active its record's fields live here, in the view (g_view)
// and in the model (g_model); the other documents wait in their records (StructDocument).
// The invariants of this state are stated and checked in editor_check.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "langc/langc.h"
#include "iface/struct_document.h"
#include "iface/element.h"
#include "struct/view/geometry.h"
#include "struct/view/view.h"

enum class CaretKind : uint8_t { None = 0, Text = 1, Structure = 2 };
enum class MouseShape : uint8_t { Class, Text, Structure, Refinement };

// What the editor needs of the window system and the workbench. Every member may be null; the
// editor then does without (the host tests fill in only what they watch).
struct EditorHost {
  // Requests to a page window: sent (answered) or posted.
  intptr_t (*send)(void* page, uint32_t message, uintptr_t wParam, intptr_t lParam);
  void (*post)(void* page, uint32_t message, uintptr_t wParam, intptr_t lParam);
  // The page window's client area in pixels; false when there is none.
  bool (*clientSize)(void* page, int* width, int* height);
  // Pixels of the page window: mark for repainting (without erasing), all of it; move the
  // contents by (dx, dy) pixels (the uncovered part becomes invalid); paint what is invalid.
  void (*invalidate)(void* page, int left, int top, int right, int bottom);
  void (*invalidateAll)(void* page);
  void (*scroll)(void* page, int dx, int dy);
  void (*update)(void* page);
  // A scroll bar of the document window (the page window's parent): bar 0 horizontal, 1
  // vertical; position in percent.
  void (*scrollBar)(void* page, int bar, bool shown, int percent);
  // The caret of the page window: made anew with a size, moved (pixels), destroyed.
  void (*createCaret)(void* page, int width, int height);
  void (*moveCaret)(int x, int y);
  void (*destroyCaret)();
  // The mouse: capture, timer 1 (on with the period, or off), the mouse cursor's shape.
  void (*capture)(void* page, bool on);
  void (*timer)(void* page, bool on, int milliseconds);
  void (*mouseShape)(void* page, MouseShape shape);
  // The glyph sheet for a cell size and a font description (a logical font); deleting one.
  void* (*buildSheet)(int cellWidth, int cellHeight, const void* font);
  void (*deleteSheet)(void* sheet);
  // Text `number` of the language library into buffer (cap bytes, ended by a 0); its length.
  int (*text)(int number, char* buffer, size_t cap);
  // Shows a text in the workbench's message window.
  void (*message)(const char* text);
  // The editor's settings section (through the workbench's settings services).
  int (*getInt)(const char* key, int def);
  bool (*getBool)(const char* key, bool def);
  void (*getString)(const char* key, char* buffer, size_t cap);
  void (*writeBool)(const char* key, bool value);
  // Writes a whole file (the state dump); false on failure.
  bool (*writeFile)(const char* path, const char* bytes, size_t size);
};
extern EditorHost g_host;

// The settings of the editor that the view does not hold (g_view.settings has "Width",
// "views", "LineNumberVisible" and "SyntaxColoring").
struct EditorSettings {
  bool searchToken = true;
  bool considerSyntax = true;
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

// A text selection: the anchor cell (absolute structogram cell) and the cursor, inside the
// text area of one element.
struct TextSelectionState {
  bool active = false;
  StructElement* element = nullptr;
  int anchorColumn = 0, anchorRow = 0;
};

// A structure selection: a run of siblings first..last of one list, and the element selected
// first (the anchor).
struct StructureSelectionState {
  bool active = false;
  StructElement* first = nullptr;
  StructElement* last = nullptr;
  StructElement* anchor = nullptr;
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

struct EditorState {
  StructDocument* active = nullptr;  // the active document, null for none
  void* page = nullptr;              // its page window
  StructElement* root = nullptr;     // its root

  // The cursor (absolute structogram cell) and the element under it, found when needed and
  // forgotten when the cursor leaves its box.
  int cursorColumn = 1, cursorRow = 1;
  StructElement* current = nullptr;
  // The current element's text area and the cursor's text position in it (1-based; -1 when
  // the cursor is not in the area).
  CellRect area{};
  int textRow = -1, textColumn = -1;

  TextSelectionState text;
  StructureSelectionState structure;

  bool columnMode = false;  // command 41
  bool overwrite = false;   // command 46
  bool shift = false, control = false;
  char typed = 0;           // the character command 7 inserts
  int insertCommand = 0;    // the Insert command (501..514) command 500 inserts

  CaretKind caret = CaretKind::None;
  CaretKind lastCaret = CaretKind::None;
  MouseState mouse;

  EditorSettings settings;
  bool blankSeparators[256] = {};  // the word separators without "SearchToken"

  bool refinementsChanged = false;  // a refinement was made: the table is rebuilt
  // A document is being read or written: the workbench may run a message loop meanwhile (the
  // restructuring question), whose activations and paints must wait.
  bool busy = false;
  uint32_t dumpSequence = 0;        // state dumps written
};
extern EditorState g_editor;

// Puts the editor state back to its start (no document, default modes and settings); the
// host calls are kept.
void ResetEditor();

// Shows text `number` of the language library in the message window, formatted with one
// string argument where the text takes one (a held shift or control key is forgotten).
void ShowText(int number, const char* argument = nullptr);

// ---- Cursor (cursor.cpp) ----

// The element under the cursor (the remembered one while the cursor lies in its box).
StructElement* CurrentElement();
// Forgets the current element when the cursor has left its box.
void CheckCurrentElement();
// Computes the text position of the current element; false when the cursor is not in its
// text area.
bool ComputeTextPosition();
// The character offset of a text position of e (1-based row and column, pulled back into the
// text).
uint32_t OffsetOf(const StructElement* e, int row, int column);
// The cell of a character offset of e in its text area.
void CellOfOffset(const StructElement* e, uint32_t offset, int* column, int* row);
// The follow-up of every cursor change: clamping, extending a structure selection, scrolling
// the cursor into view, updating a text selection, the text position and the caret.
void CursorMoved();
// Moves the cursor to a cell and follows up.
void MoveCursorTo(int column, int row);
// The cursor's cell in the grid.
inline int CursorGridColumn() { return g_editor.cursorColumn - g_view.scrollColumn; }
inline int CursorGridRow() { return g_editor.cursorRow - g_view.scrollRow; }
// Creates, moves or destroys the caret for the cell under the cursor.
void PlaceCaret();
void RemoveCaret();
// The cell type of the grid cell that shows a structogram cell; kCellOutside when the cell
// is not in the grid.
uint8_t CellTypeAt(int column, int row);

// ---- Selections (selection.cpp) ----

bool TextSelectionActive();
bool StructureSelectionActive();
// Starts a text selection at the cursor (anchor = cursor) in the current element's text; false
// when the cursor is not in a text area.
bool StartTextSelection();
// Recomputes the selected cells of the text selection from anchor and cursor and shows them;
// a selection without extent ends.
void UpdateTextSelection();
// The selected bytes of a stream selection: [*from, *to) of the current element's text;
// false without one.
bool StreamSelectionOffsets(uint32_t* from, uint32_t* to);
// Selects e as a structure (the anchor), ending a text selection.
void SelectStructure(StructElement* e);
// Command 10: selects the current element, or enlarges the selection.
void EnlargeStructureSelection();
// Extends the structure selection to the element under the cursor (dragging, shift).
void ExtendStructureSelection();
// Ends either selection (and its highlight) and the drag modes.
void EndSelection();
// Shows the highlight of the selections as they stand in the model grids.
void ShowSelectionHighlight();
// The shift rule before a cursor movement and a left button press.
void ApplyShiftRule();

// ---- Scrolling (scrolling.cpp) ----

// Scrolls the view so that grid cell (0, 0) shows structogram cell (column, row): the grids are
// shifted and only the uncovered strips rasterised (all of it for a jump of a window or
// more); the scroll bars follow.
void ScrollTo(int column, int row);
// The scroll bar messages: bar 0 horizontal, 1 vertical; code as Windows sends it (line,
// page, thumb position and tracking; end-scroll ignored), thumb in percent.
void ScrollMessage(int bar, int code, int thumb);
// Sets both scroll bars from the scroll position.
void UpdateScrollBars();

// Checks the invariants of the editor's state (editor_check.cpp states them). 0 when all hold;
// otherwise a non-zero code and a description in text.
int CheckEditor(char* text, size_t size);
