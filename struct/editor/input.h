// The keyboard and the mouse as the workbench forwards them: keys down and up (Enter, shift and
// control; all other keys come as commands through the workbench's key assignment), typed
// characters, and the mouse buttons, moves, the drag timer and the loss of the focus. The mouse
// acts on the active document (nothing without one). Mouse positions are pixels of the page
// window.
#pragma once

#include <cstdint>

namespace sg {

struct EditorApp;

// Virtual keys the editor looks at.
constexpr int kKeyReturn = 0x0D;
constexpr int kKeyShift = 0x10;
constexpr int kKeyControl = 0x11;

void KeyDown(EditorApp& app, int key);
void KeyUp(EditorApp& app, int key);
void CharTyped(EditorApp& app, int character);

void MouseMove(EditorApp& app, int x, int y);
void LeftButtonDown(EditorApp& app, int x, int y);
void LeftButtonUp(EditorApp& app, int x, int y);
void LeftDoubleClick(EditorApp& app, int x, int y);
void RightButtonDown(EditorApp& app, int x, int y, bool leftHeld);
void RightButtonUp(EditorApp& app);
void MouseTimer(EditorApp& app);
// Focus lost: the caret goes, a running drag ends as on a release.
void FocusLost(EditorApp& app);
void FocusGained(EditorApp& app);

}  // namespace sg
