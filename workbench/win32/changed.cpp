// Files changed outside (frame command 7003, posted when the workbench becomes active again):
// every document whose file changed since it was opened or saved may be read again (message
// 1064), at the user's word. A file that is gone has nothing to read: its document is kept as
// it is, so that it can be saved again.
#include "iface/corvolang_ids.h"
#include "platform/files.h"
#include "workbench/exports.h"
#include "workbench/win32/appcalls.h"
#include "workbench/win32/state.h"

namespace wb {

void check_files_changed() {
  for (HWND w : document_windows()) {
    DocumentRecord* d = record_of(w);
    if (!d || !d->hasFile || !plat::file_exists(d->fileName)) continue;
    // The file's UTC time at full resolution and its size: a daylight-saving change is no
    // change, a change within the DOS time's two seconds is one.
    if (plat::file_stamp(d->fileName) == d->fileStamp) continue;
    bool reload = YES_NO_DLG(format_text(TXT_CHANGED_OUTSIDE, d->fileName).c_str()) == IDYES;
    // The question's message loop may have closed the window meanwhile.
    if (!IsWindow(w) || record_of(w) != d) continue;
    if (reload) {
      search_note_reload();
      HWND previous = make_current(w, 1);
      d->modified = 0;
      app::reload(d);
      restore_current(previous);
    }
    note_file_version(*d);
  }
  update_save_commands();
}

}  // namespace wb
