// Keys and typed characters: Enter and printable characters insert (command 7); shift and
// control are remembered for the shift rule and for Enter.
#include "struct/editor/commands.h"
#include "struct/editor/editor.h"
#include "struct/editor/input.h"

void KeyDown(int key) {
  EditorState& ed = g_editor;
  switch (key) {
    case kKeyReturn:
      if (!ed.control) {
        ed.typed = '\n';
        RunCommand(SCMD_INSERT_CHAR);
      }
      break;
    case kKeyShift: ed.shift = true; break;
    case kKeyControl: ed.control = true; break;
    default: break;
  }
}

void KeyUp(int key) {
  if (key == kKeyShift) g_editor.shift = false;
  if (key == kKeyControl) g_editor.control = false;
}

void CharTyped(int character) {
  if (character < 32 || character > 255) return;
  g_editor.typed = static_cast<char>(character);
  RunCommand(SCMD_INSERT_CHAR);
}
