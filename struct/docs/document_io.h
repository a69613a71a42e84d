// Reading and writing structogram documents: a new document, opening a file (structure-commented
// or plain C through the language module, and the two older structogram formats A and B, which
// are read and never written), reloading after an outside change, and saving as C.
#pragma once

#include <cstddef>
#include <cstdint>

#include "langc/langc.h"
#include "iface/struct_document.h"
#include "struct/model/model.h"

// Texts of the editor's language library used here (kTextOutOfMemory, 112, is in model.h).
constexpr int kTextReading = 117;      // caption of the progress bar while a file is read
constexpr int kTextCannotRead = 121;   // the file cannot be read; takes the file name

// Results of OpenDocument and ReloadDocument; other values are the language module's
// (PL_CANCELLED: the user cancelled the restructuring question).
constexpr int kOpenOk = 0;
constexpr int kOpenNoMemory = 1;
constexpr int kOpenFileError = 2;   // cannot be opened, truncated or malformed

// What reading and writing need from the editor. Every member may be left null.
struct DocumentIoHooks {
  // Text `number` of the editor's language library into buffer (cap bytes, ended by a 0).
  void (*loadText)(int number, char* buffer, size_t cap);
  // Shows text `number` in the workbench's message window; argument is the file name for
  // kTextCannotRead and null for kTextOutOfMemory.
  void (*showText)(int number, const char* argument);
  // Request 1032 to the document's page window: the document counts as modified.
  void (*markModified)(StructDocument* doc);
  // The refinement table: reset to its one entry for the root (before a reload), or rebuilt
  // from the tree (after every successful open and reload).
  void (*resetRefinements)(StructDocument* doc);
  void (*buildRefinements)(StructDocument* doc);
};
extern DocumentIoHooks g_documentIo;

// All operations work on the record: the displayed list, the current element, the scroll
// position and the cursor they set are the record's fields (the editor takes them into its own
// state when the document is the active one). Each makes the document's pool current first
// (LOCK_MEM) and refreshes doc->root from doc->rootHandle; when doc is not the active
// document, the caller makes the active document's pool current again afterwards.

// Gives the document's root (created when doc->root is null) one empty text as its list. The
// format flag becomes 1 and the displayed list is the text. False when memory runs out (the
// root keeps no list then; the caller discards the document).
bool NewDocument(StructDocument* doc);

// Reads the file named by record->fileName into the existing root's list: format A or B when
// IsFormatA or IsFormatB says so, otherwise C through PL_OPEN. Shows the progress bar with
// text 117, tells the workbench the document is modified after an import and after a C read
// with ConsiderSyntax on, shows text 112 or 121 on results 1 and 2. Success: the displayed
// list is the root's list and the refinement table is built. Failure: the root holds one empty
// text (a tree the model's checker accepts) and there is no displayed list.
int OpenDocument(StructDocument* doc, DocumentInfo* record);

// Reloads the document from record->fileName after an outside change (nothing happens, result
// kOpenOk, for an empty name): the tree is emptied, scroll position (0, 0), cursor (1, 1), the
// refinement table reset; then read as OpenDocument without telling the workbench. Success:
// the displayed list and the current element are the root's first element. The caller lays
// out and redraws.
int ReloadDocument(StructDocument* doc, DocumentInfo* record);

// Writes the tree as structure-commented C to record->fileName through SC; with updateLines
// every element records the line at which its text starts. The file is written under a
// temporary name beside the target and put in its place only when complete, so a failed save
// leaves the old file as it was. 1 success, 0 failure. The caller redraws when line numbers
// are shown.
int SaveDocument(StructDocument* doc, DocumentInfo* record, bool updateLines);

// Whether the file carries the signature of format A ("structogram file" at byte 169).
bool IsFormatA(const char* name);
// Whether the file carries the signature of format B; then *dataStart (when not null) is the
// offset at which its data part begins.
bool IsFormatB(const char* name, uint32_t* dataStart);
