// The per-document record of the structogram editor: the fields the C language module reads and
// writes (root element, line count, format flag, language words and status) and the document's
// pool. The field order is fixed. The editor keeps the rest of a document's state in its own
// object beside the record and leaves the record's other fields as they are (zero).
#pragma once

#include <cstddef>
#include <cstdint>

#include "iface/element.h"

// Initial values of the language words; the editor sets them and never changes them.
constexpr uint16_t kDefaultIndentWidth = 3;
constexpr uint16_t kDefaultLanguageWord1 = 10;
constexpr uint16_t kDefaultLanguageWord2 = 0;
constexpr uint16_t kDefaultLineLength = 255;

// Indexes of the language words and status words.
enum : int { kLangIndentWidth = 0, kLangWord1 = 1, kLangWord2 = 2, kLangLineLength = 3 };
// Status words: the result of the last read or write; what the file looked like (kept from
// the read for the next write); why the last read failed, where the result alone does not say.
enum : int { kLangStatusResult = 0, kLangStatusFile = 1, kLangStatusReason = 2 };
// Bits of the file word.
enum : uint16_t { kLangFileByteOrderMark = 1 };  // the file begins with a UTF-8 byte-order mark
// Reasons of a failed read (the result is 1 or 2 as before).
enum : uint16_t {
  kLangReasonNone = 0,
  kLangReasonMemory = 1,       // out of memory
  kLangReasonLineTooLong = 2,  // a line (or text) that no element can hold and that cannot be cut
  kLangReasonTooDeep = 3,      // structures nested deeper than the reader follows
  kLangReasonNotText = 4,      // UTF-16 or binary bytes, not a C text in bytes
  kLangReasonNotFile = 5,      // not a regular file (a device, a pipe, a folder)
  kLangReasonPoolFull = 6,     // the document's pool holds as many pages as a pool can
};

struct StructDocument {
  void* window;                  // the page window (the editor keeps it beside the record)
  uint16_t formatFlag;           // 1: new, or last read or written as C; 0 after an import
  uint16_t pool;                 // the document's pool of the memory objects library
  uint32_t lineCount;            // lines of the C file as last read or written
  uint16_t languageWords[4];     // indentation width, two further words, line length
  uint16_t languageStatus[3];    // used by the language module while reading and writing
  void* grids[5];                // model glyphs, model classes, cell types, shown glyphs, shown classes
  int16_t scrollColumn;          // structogram cell in the grid's top left (negative when centred)
  int16_t scrollRow;
  int16_t visibleColumns;        // whole cells of the client area
  int16_t visibleRows;
  int16_t gridWidth;             // visible + 1
  int16_t gridHeight;
  int16_t cellWidth;             // pixels per cell
  int16_t cellHeight;
  StructElement* root;           // the root refinement (kind A, no text, no parent)
  uint32_t rootHandle;
  StructElement* displayed;      // first element of the displayed list
  uint32_t displayedHandle;
  uint32_t currentHandle;        // element under the cursor
  uint32_t markedLineHandle;     // element holding the marked source line
  uint32_t searchHandles[4];     // start, end, current and last-hit element of a search
  uint16_t searchOffset;         // character offset of the last hit
  uint32_t markedLine;           // the marked source line number
  int16_t totalWidth;            // size of the laid-out structogram in cells
  int16_t totalHeight;
  int16_t widthSetting;          // the structogram width setting at deactivation
  void* glyphSheet;              // bitmap of the glyph sheet
  int16_t cursorColumn;          // absolute structogram cell of the cursor; 1, 1 initially
  int16_t cursorRow;
  void* refinementTable;         // global memory block of the refinement table
  uint16_t refinementCount;
};

// The record crosses library boundaries: its offsets are the same in every build.
static_assert(offsetof(StructDocument, formatFlag) == 8);
static_assert(offsetof(StructDocument, lineCount) == 12);
static_assert(offsetof(StructDocument, languageWords) == 16);
static_assert(offsetof(StructDocument, languageStatus) == 24);
static_assert(offsetof(StructDocument, grids) == 32);
static_assert(offsetof(StructDocument, scrollColumn) == 72);
static_assert(offsetof(StructDocument, root) == 88);
static_assert(offsetof(StructDocument, rootHandle) == 96);
static_assert(offsetof(StructDocument, displayed) == 104);
static_assert(offsetof(StructDocument, displayedHandle) == 112);
static_assert(offsetof(StructDocument, currentHandle) == 116);
static_assert(offsetof(StructDocument, markedLineHandle) == 120);
static_assert(offsetof(StructDocument, searchHandles) == 124);
static_assert(offsetof(StructDocument, searchOffset) == 140);
static_assert(offsetof(StructDocument, markedLine) == 144);
static_assert(offsetof(StructDocument, totalWidth) == 148);
static_assert(offsetof(StructDocument, glyphSheet) == 160);
static_assert(offsetof(StructDocument, cursorColumn) == 168);
static_assert(offsetof(StructDocument, refinementTable) == 176);
static_assert(offsetof(StructDocument, refinementCount) == 184);
static_assert(sizeof(StructDocument) == 192);
