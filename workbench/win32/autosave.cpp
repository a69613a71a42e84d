// Automatic saving: INTERVAL (called by the memory objects library's tick every 10 seconds)
// posts command 7002 to every document window whose countdown ran out, and the window saves its
// document into its automatic-save file (message 1063), the same safe way as a normal save. A
// document that is itself an automatic-save file is saved into its own file instead, with its
// backup.
#include <cstring>

#include "iface/corvolang_ids.h"
#include "platform/files.h"
#include "workbench/autosave.h"
#include "workbench/exports.h"
#include "workbench/filenames.h"
#include "iface/workbench_ids.h"
#include "workbench/keys.h"
#include "workbench/saving.h"
#include "workbench/win32/appcalls.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

uint16_t g_intervalCalls = 0;  // calls of INTERVAL

// Where new documents are saved automatically: PathAutoSave, or without one a folder of the
// user's settings folder (the root of the current drive, where an empty setting would point,
// is no place to write into).
std::string autosave_folder() {
  std::string folder = read_text(kKeyPathAutoSave, "", 261);
  if (!folder.empty()) return folder;
  folder = user_settings_folder();
  if (folder.empty()) return folder;
  folder += "\\AutoSave";
  plat::make_folder(folder.c_str());
  return folder;
}

// The application writes the document to path through a copy of its record named so: as a save
// of the document's own file, or as an automatic save.
bool written(const DocumentRecord* d, bool ownFile, const char* path) {
  DocumentRecord copy = *d;
  lstrcpynA(copy.fileName, path, sizeof copy.fileName);
  return ownFile ? app::save(d, &copy) : app::autosave(d, &copy);
}

}  // namespace

void delete_autosave_file(DocumentRecord& d) {
  if (!d.autoSaveName[0]) return;
  plat::file_delete(d.autoSaveName);
  d.autoSaveName[0] = 0;
}

void autosave_document(HWND w) {
  DocumentRecord* d = record_of(w);
  if (!d || !d->document) return;
  HWND previous = make_current(w, 1);
  // Writing the automatic save may make the application forget that the document is not to be
  // written back in place; the workbench keeps it for the next save the user chooses.
  may_save_in_place(d);
  bool saved;
  if (d->hasFile && is_autosave_file(d->fileName)) {
    std::string file = d->fileName;
    std::string backup = settings().backup ? backup_name(file, applications().fileTypes) : "";
    const unsigned messages = frame().messagesShown;
    SaveFailure f = write_safely(file, backup, [&](const char* path) { return written(d, true, path); });
    saved = f == SaveFailure::None;
    if (saved) {
      delete_autosave_file(*d);
      note_file_version(*d);
    } else {
      show_save_failure(int(f), file, backup, messages);
    }
  } else {
    uint16_t number = uint16_t(GetWindowWord(w, kDocNumber));
    std::string name =
        autosave_name(*d, number, d->hasFile ? "" : autosave_folder(), applications().fileTypes);
    // A file open as another document (an automatic save opened to recover from it) is that
    // document's: it is neither written over nor, later, deleted as this one's. Nor is a file
    // whose name the record cannot keep (beside a file at the path limit): it could not be
    // deleted later.
    HWND holder = find_open_document(name.c_str());
    bool ours = (!holder || holder == w) && name.size() < sizeof d->autoSaveName;
    SaveFailure f = ours ? write_safely(name, "", [&](const char* path) { return written(d, false, path); })
                         : SaveFailure::Write;
    saved = f == SaveFailure::None;
    if (saved)
      lstrcpynA(d->autoSaveName, name.c_str(), sizeof d->autoSaveName);
    else
      show_alert(format_text(TXT_AUTOSAVE_FAILED, name.c_str()).c_str());
  }
  // A failed automatic save stays pending with its countdown at 0: it is not tried again
  // before the next change after a normal save.
  if (saved) d->autoSavePending = 0;
  restore_current(previous);
}

}  // namespace wb

extern "C" intptr_t INTERVAL(void) {
  using namespace wb;
  try {
    std::vector<HWND> windows = document_windows();
    std::vector<DocumentRecord*> records;
    for (HWND w : windows) records.push_back(record_of(w));
    for (size_t i : interval_call(g_intervalCalls, settings().intervalBackup, records))
      if (!frame().closing) PostMessageA(windows[i], WM_COMMAND, CMD_AUTOSAVE, 0);
    return g_intervalCalls;
  } catch (...) {
    return 0;
  }
}
