// The editor's documents as the workbench sees them: creating one (a pool, a document editor
// with its record, a root, the file read, the grids), closing it, making it the active one and
// back (its pool locked and its element links resolved anew, or its pool unlocked), size and
// font changes, redrawing, the title in the information bar, the displayed list, saving and
// reloading.
#pragma once

#include <cstdint>

#include "iface/struct_document.h"
#include "langc/langc.h"
#include "struct/editor/editor.h"

namespace sg {

// Message 1027: a new document for the page window, read from record->fileName (or new for an
// empty name). Null when anything cannot be made or the file cannot be read; then nothing of
// it is left. The active document stays active.
DocumentEditor* CreateDocument(EditorApp& app, void* page, DocumentInfo* record);
// Message 1028: frees everything of the document.
void CloseDocument(EditorApp& app, DocumentEditor* d);
// Message 1029: makes the document the active one (nothing when it is already), or makes no
// document active. Activation locks the document's pool and resolves every element link it
// keeps; deactivation ends the selections and the mouse's doings and unlocks the pool.
void ActivateDocument(EditorApp& app, DocumentEditor* d);
void DeactivateDocument(EditorApp& app);

// Message 1035 (client size in pixels) and 1036 (the new document font, a logical font), for
// the active document.
void SizeChanged(EditorApp& app, int width, int height);
void FontChanged(EditorApp& app, const void* font);

// Lays the displayed list out and draws it anew: the grids, the caret, the title and the whole
// window. start: the element the layout keeps in view when it makes refinements (null: the
// element under the cursor once there is a layout). The layout's result code.
// A layout that runs out of memory (kLayoutError) is tried once more; when that fails too the
// message says so, and the picture stays the one of before, with no element under the cursor
// and no caret: the boxes are half of the new layout. The document then counts as not laid out
// (DocumentEditor::layoutFailed) until a layout succeeds.
int Redraw(DocumentEditor& d);
int RedrawFrom(DocumentEditor& d, StructElement* start);
// Lays the displayed list out again when its last layout failed, before anything goes by the
// boxes (a command, a mouse button); false while it still fails.
bool LaidOut(DocumentEditor& d);

// Makes list the displayed list (ending the selections, scroll position (0, 0)) and redraws;
// when it cannot be laid out, the previous list stays displayed (false).
bool ShowList(DocumentEditor& d, StructElement* list);

// Shows the refinement whose picture draws e, unless e is drawn already; false when it
// cannot be shown.
bool ShowElement(DocumentEditor& d, StructElement* e);

// The title of the displayed list in field 4 of the information bar.
void ShowTitle(DocumentEditor& d);

// Messages 1040 and 1063: writes the document as C. 1 success, 0 failure.
int SaveEditorDocument(EditorApp& app, DocumentEditor* d, DocumentInfo* record, bool updateLines);
// Message 1064: reads the document anew after an outside change.
void ReloadEditorDocument(EditorApp& app, DocumentEditor* d, DocumentInfo* record);

}  // namespace sg
