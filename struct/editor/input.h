// The keyboard and the mouse as the workbench forwards them: keys down and up (Enter, shift and
// control; all other keys come as commands through the workbench's key assignment), typed
// characters, and the mouse buttons, moves, the drag timer and the loss of the focus.
// Mouse positions are pixels of the page window.
#pragma once

#include <cstdint>

// Virtual keys the editor looks at.
constexpr int kKeyReturn = 0x0D;
constexpr int kKeyShift = 0x10;
constexpr int kKeyControl = 0x11;

void KeyDown(int key);
void KeyUp(int key);
void CharTyped(int character);

void MouseMove(int x, int y);
void LeftButtonDown(int x, int y);
void LeftButtonUp(int x, int y);
void LeftDoubleClick(int x, int y);
void RightButtonDown(int x, int y, bool leftHeld);
void RightButtonUp();
void MouseTimer();
// Focus lost: the caret goes, a running drag ends as on a release.
void FocusLost();
void FocusGained();
