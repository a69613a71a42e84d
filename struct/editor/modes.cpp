// The mode commands: column mode (41) and overwrite mode (46) with their check marks, laying
// out and redrawing (54), and the compact layout (58), which is written to the settings at once.
#include "struct/editor/command_handlers.h"
#include "struct/editor/commands.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"
#include "struct/editor/settings.h"

void CmdColumnMode() {
  EditorState& ed = g_editor;
  ed.columnMode = !ed.columnMode;
  if (ed.text.active) EndSelection();
  SetChecked(SCMD_COLUMN_MODE, ed.columnMode);
}

void CmdOverwrite() {
  EditorState& ed = g_editor;
  ed.overwrite = !ed.overwrite;
  RemoveCaret();
  PlaceCaret();
  SetChecked(SCMD_OVERWRITE, ed.overwrite);
}

void CmdRedraw() { Redraw(); }

void CmdCompactLayout() {
  ViewSettings& s = g_view.settings;
  s.views = !s.views;
  WriteBoolSetting(kKeyViews, s.views);
  Redraw();
}
