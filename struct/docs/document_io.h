// Reading and writing structogram documents: a new document, opening a file (structure-commented
// or plain C through the language module, and the two older structogram formats A and B, which
// are read and never written), reloading after an outside change, and saving as C.
#pragma once

#include <cstddef>
#include <cstdint>

#include "langc/langc.h"
#include "iface/struct_document.h"
#include "struct/model/model.h"

namespace sg {

// Texts of the editor's language library used here (kTextOutOfMemory, 112, is in model.h).
constexpr int kTextReading = 117;      // caption of the progress bar while a file is read
constexpr int kTextCannotRead = 121;   // the file cannot be read; takes the file name
// Why a C file could not be read where memory was not what ran out; each takes the file name.
constexpr int kTextLineTooLong = 122;  // a line or text longer than an element holds, not cut
constexpr int kTextTooDeep = 123;      // structures nested deeper than the reader follows
constexpr int kTextPoolFull = 124;     // more elements than one document can hold
// A text ends inside a block comment and the document is not saved; takes the text's first line.
constexpr int kTextOpenComment = 125;

// Results of OpenDocument and ReloadDocument; other values are the language module's
// (PL_CANCELLED: the user cancelled the restructuring question).
constexpr int kOpenOk = 0;
constexpr int kOpenNoMemory = 1;
constexpr int kOpenFileError = 2;   // cannot be opened, truncated or malformed

// What reading needs from the editor, for one document. The operations take a pointer to
// these, which may be null, and every member may be null; context is handed back with every
// call.
struct DocumentIoHooks {
  void* context;
  // Text `number` of the editor's language library into buffer (cap bytes, ended by a 0).
  void (*loadText)(void* context, int number, char* buffer, size_t cap);
  // Shows text `number` in the workbench's message window; argument is the file name (the
  // text's first line for kTextOpenComment), null for kTextOutOfMemory.
  void (*showText)(void* context, int number, const char* argument);
  // Request 1032 to the document's page window: the document counts as modified.
  void (*markModified)(void* context);
  // Told of every element of the document's old tree as it is deleted.
  const ModelHooks* model;
};

// The operations work on the record's tree: each makes the document's pool current first
// (LOCK_MEM) and refreshes doc->root from doc->rootHandle; when doc is not the active document,
// the caller makes the active document's pool current again afterwards. The editor keeps
// everything else of the document (the displayed list, the cursor, the refinement table): after
// a successful read the displayed list is the root's list, after a failed one there is none.

// Gives the document's root (created when doc->root is null) one empty text as its list. The
// format flag becomes 1. False when memory runs out (the root keeps no list then; the caller
// discards the document).
bool NewDocument(StructDocument* doc, const DocumentIoHooks* hooks);

// Reads the file named by record->fileName into the existing root's list: format A when
// IsFormatA says so and its records read as format A to the file's end, format B when
// IsFormatB says so, otherwise C through PL_OPEN. Shows the progress bar with
// text 117, tells the workbench the document is modified after an import (never after a C
// read: the user has changed nothing), shows text 112 or 121 on results 1 and 2 (for result 1
// of a C read, text 122, 123 or 124 where the language module names a reason other than
// memory). Failure: the root holds one empty text (a tree the model's checker accepts).
int OpenDocument(StructDocument* doc, DocumentInfo* record, const DocumentIoHooks* hooks);

// Reloads the document from record->fileName after an outside change (nothing happens, result
// kOpenOk, for an empty name): the tree is emptied, then read as OpenDocument without telling
// the workbench. The caller resets its cursor, scroll position and refinement table, and lays
// out and redraws.
int ReloadDocument(StructDocument* doc, DocumentInfo* record, const DocumentIoHooks* hooks);

// Writes the tree as structure-commented C to record->fileName through SC; with updateLines
// every element records the line at which its text starts. The file is written under a
// temporary name beside the target and put in its place only when complete, so a failed save
// leaves the old file as it was. 1 success, 0 failure. The caller redraws when line numbers
// are shown.
//
// A code text that ends inside a block comment would pull the markers behind it into that
// comment: such a document is not saved at all (nothing is written, the old file stays) and
// hooks->showText gets kTextOpenComment with the first line of the first such text. Texts that
// leave a literal open lose nothing (a literal ends with its line), and a text that ends with a
// backslash gets the empty line that keeps the next marker apart (see langc's EndsJoined).
int SaveDocument(StructDocument* doc, DocumentInfo* record, bool updateLines,
                 const DocumentIoHooks* hooks = nullptr);

// Whether the file carries the signature of format A ("structogram file" at byte 169) and does
// not begin with the header marker of structure-commented C; whether it is format A its records
// decide (OpenDocument).
bool IsFormatA(const char* name);
// Whether the file carries the signature of format B; then *dataStart (when not null) is the
// offset at which its data part begins.
bool IsFormatB(const char* name, uint32_t* dataStart);

}  // namespace sg
