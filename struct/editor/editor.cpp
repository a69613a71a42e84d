// The editor's state record, its reset, and showing the editor's numbered texts.
#include "struct/editor/editor.h"

#include <cstring>
#include <string>

EditorState g_editor{};
EditorHost g_host{};

void ResetEditor() { g_editor = EditorState{}; }

void ShowText(int number, const char* argument) {
  char text[512] = {};
  if (g_host.text) g_host.text(number, text, sizeof text);
  std::string shown = text;
  // The one "%s" of a text that takes an argument; the argument is never a format.
  size_t at = shown.find("%s");
  if (at != std::string::npos) shown.replace(at, 2, argument ? argument : "");
  // A message box takes the keyboard: a held shift or control key is not seen being let go.
  g_editor.shift = g_editor.control = false;
  if (g_host.message) g_host.message(shown.c_str());
}
