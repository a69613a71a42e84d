// The open and save-as dialogs of the platform with the workbench's extension (template 1536 of
// the language library): the named directories of section path in box 1138, and the options
// button 111 for the application of the chosen filter entry.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "workbench/filters.h"

namespace wb {

struct FileDialog {
  bool save = false;
  std::vector<FilterEntry> filters;
  std::string title;
  std::string defaultExtension = "C";  // Open and Save as both propose C files
  std::string initialDirectory;
  std::string initialName;     // the name box's text to begin with (Save as: the current name)
  bool optionsButton = false;  // shown, for the page of Open (1) or Save as (2)
  bool hideReadOnly = false;   // the open dialog without its read-only box
  // Save as: the document saved. The name of another open document is refused at once (the
  // dialog stays); an existing file that is not the document's own is replaced only after a
  // question.
  HWND saving = nullptr;
  // The answer.
  std::string path;
  int filter = 0;              // the chosen entry, from 0 (it starts at first_filter)
  bool readOnly = false;       // the open dialog's read-only box was ticked
};

// False when the user cancelled (or the dialog could not be shown).
bool run_file_dialog(HWND owner, FileDialog& d);

}  // namespace wb
