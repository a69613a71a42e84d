// The mode commands: column mode (41) and overwrite mode (46) with their check marks, laying
// out and redrawing (54), and the compact layout (58), which is written to the settings at once.
#include "struct/editor/command_handlers.h"
#include "struct/editor/commands.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"
#include "struct/editor/settings.h"

namespace sg {

void CmdColumnMode(DocumentEditor& d) {
  EditorApp& app = *d.app;
  app.columnMode = !app.columnMode;
  if (d.text.active) EndSelection(d);
  SetChecked(d, SCMD_COLUMN_MODE, app.columnMode);
}

void CmdOverwrite(DocumentEditor& d) {
  EditorApp& app = *d.app;
  app.overwrite = !app.overwrite;
  RemoveCaret(app);
  PlaceCaret(d);
  SetChecked(d, SCMD_OVERWRITE, app.overwrite);
}

void CmdRedraw(DocumentEditor& d) { Redraw(d); }

void CmdCompactLayout(DocumentEditor& d) {
  ViewSettings& s = d.app->view.settings;
  s.views = !s.views;
  WriteBoolSetting(*d.app, kKeyViews, s.views);
  Redraw(d);
}

}  // namespace sg
