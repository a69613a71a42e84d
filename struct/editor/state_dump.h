// A readable picture of the editor's state for diagnosis: the active document, the cursor and
// the element under it, the selections, the modes, the scroll position, the displayed list with
// the boxes of its elements, the model grids and the whole tree. Written into the file the "StateDump"
// setting names after every message that may change it (the end-to-end tests read it).
#pragma once

#include <string>

namespace sg {

struct EditorApp;

// The state as text.
std::string StateText(const EditorApp& app);
// Writes StateText() with a running number into the "StateDump" file, when one is named.
void DumpState(EditorApp& app);

}  // namespace sg
