// The editor's documents as the workbench sees them: creating one (a pool, a record, a root,
// the file read, the grids), closing it, making it the active one and back (its state moves
// between its record and the editor's globals), size and font changes, redrawing, the title in
// the information bar, the displayed list, saving and reloading.
#pragma once

#include <cstdint>

#include "langc/langc.h"
#include "iface/struct_document.h"

// Wires the model's, the view's and the document reader's hooks to the editor.
void InstallEditorHooks();

// Message 1027: a new document for the page window, read from record->fileName (or new for an
// empty name). Null when anything cannot be made or the file cannot be read; then nothing of
// it is left. The active document stays active.
StructDocument* CreateDocument(void* page, DocumentInfo* record);
// Message 1028: frees everything of the document.
void CloseDocument(StructDocument* doc);
// Message 1029: makes the document the active one (nothing when it is already), or makes no
// document active.
void ActivateDocument(StructDocument* doc);
void DeactivateDocument();

// Message 1035 (client size in pixels) and 1036 (the new document font, a logical font).
void SizeChanged(int width, int height);
void FontChanged(const void* font);

// Lays the displayed list out and draws it anew: the grids, the caret, the title and the whole
// window. start: the element the layout keeps in view when it makes refinements (null: the
// element under the cursor once there is a layout). The layout's result code.
int Redraw();
int RedrawFrom(StructElement* start);

// Makes list the displayed list (ending the selections, scroll position (0, 0)) and redraws;
// when it cannot be laid out, the previous list stays displayed (false).
bool ShowList(StructElement* list);

// The title of the displayed list in field 4 of the information bar.
void ShowTitle();

// Messages 1040 and 1063: writes the document as C. 1 success, 0 failure.
int SaveEditorDocument(StructDocument* doc, DocumentInfo* record, bool updateLines);
// Message 1064: reads the document anew after an outside change.
void ReloadEditorDocument(StructDocument* doc, DocumentInfo* record);

// The cell size of the page window's font (request 1025 with 1); false when there is none.
bool PageCellSize(void* page, int* width, int* height);
