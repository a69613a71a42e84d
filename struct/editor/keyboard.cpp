// Keys and typed characters: Enter and printable characters insert (command 7); shift and
// control are remembered for the shift rule and for Enter.
#include "struct/editor/commands.h"
#include "struct/editor/editor.h"
#include "struct/editor/input.h"

namespace sg {

void KeyDown(EditorApp& app, int key) {
  switch (key) {
    case kKeyReturn:
      if (!app.control) {
        app.typed = '\n';
        RunCommand(app, SCMD_INSERT_CHAR);
      }
      break;
    case kKeyShift: app.shift = true; break;
    case kKeyControl: app.control = true; break;
    default: break;
  }
}

void KeyUp(EditorApp& app, int key) {
  if (key == kKeyShift) app.shift = false;
  if (key == kKeyControl) app.control = false;
}

void CharTyped(EditorApp& app, int character) {
  if (character < 32 || character > 255) return;
  app.typed = static_cast<char>(character);
  RunCommand(app, SCMD_INSERT_CHAR);
}

}  // namespace sg
