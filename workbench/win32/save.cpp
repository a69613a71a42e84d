// Saving a document: asking before Close, the name and information dialogs of a first save or
// Save as, and the write itself. The application writes a fresh file beside the document's file
// (message 1040 with a copy of the record that names the fresh file); it takes the file's place,
// the old file becoming the backup, only when the application reported success (saving.h). A
// document gets its new name, loses its automatic-save file and counts as unchanged only then.
#include <cstring>

#include "iface/corvolang_ids.h"
#include "platform/files.h"
#include "workbench/apps.h"
#include "workbench/exports.h"
#include "workbench/filenames.h"
#include "iface/workbench_ids.h"
#include "workbench/saving.h"
#include "workbench/win32/appcalls.h"
#include "workbench/win32/filedlg.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

void copy_text(char* dst, size_t cap, const char* src) { lstrcpynA(dst, src ? src : "", int(cap)); }

// The name for Save as, starting with the document's current one; false when cancelled or when
// the name is another open document's.
bool choose_save_name(HWND w, const DocumentRecord& d, std::string& name) {
  FileDialog dlg;
  dlg.save = true;
  dlg.saving = w;
  dlg.filters = build_filters(applications().kinds, applications().fileTypes, d.application);
  dlg.title = text(TXT_SAVE_AS_TITLE);
  dlg.initialDirectory = file_dialog_folder(&d);
  if (d.hasFile) dlg.initialName = d.fileName;
  dlg.optionsButton = true;
  if (!run_file_dialog(dialog_owner(), dlg)) return false;
  HWND other = find_open_document(dlg.path.c_str());
  if (other && other != w) {
    show_message(TXT_ALREADY_OPEN, dlg.path.c_str());
    return false;
  }
  documents().lastDirectory = plat::folder_of(dlg.path);
  name = dlg.path;
  return true;
}

// What the user typed into the information dialog of a Save as stays with the document even
// when the file could not be written.
void take_information(DocumentRecord& d, const DocumentRecord& from) {
  std::memcpy(d.comment, from.comment, sizeof d.comment);
  std::memcpy(d.author, from.author, sizeof d.author);
  std::memcpy(d.title, from.title, sizeof d.title);
  std::memcpy(d.date, from.date, sizeof d.date);
}

// The application writes the document to path; D itself keeps its own name meanwhile.
bool application_writes(const DocumentRecord* d, const DocumentRecord& saved, const char* path) {
  DocumentRecord copy = saved;
  copy_text(copy.fileName, sizeof copy.fileName, path);
  return app::save(d, &copy);
}

}  // namespace

void show_save_failure(int failure, const std::string& file, const std::string& backup,
                       unsigned messagesBefore) {
  if (SaveFailure(failure) == SaveFailure::Write && frame().messagesShown != messagesBefore) return;
  switch (SaveFailure(failure)) {
    case SaveFailure::None:
      return;
    case SaveFailure::ReadOnly:
      show_message(TXT_SAVE_READ_ONLY, file.c_str());
      return;
    case SaveFailure::Backup:
      show_message(TXT_NO_BACKUP, file.c_str(), backup.c_str());
      return;
    case SaveFailure::Folder:
      show_message(TXT_SAVE_NO_FOLDER, file.c_str());
      return;
    case SaveFailure::Write:
      show_message(TXT_SAVE_NOT_WRITTEN, file.c_str());
      return;
    case SaveFailure::Replace:
      show_message(TXT_SAVE_NOT_REPLACED, file.c_str());
      return;
  }
}

bool may_save_in_place(DocumentRecord* d) {
  if (!app::may_save_in_place(d)) d->notInPlace = 1;
  return !d->notInPlace;
}

bool ask_to_save() {
  DocumentRecord* d = documents().current;
  HWND w = documents().currentWindow;
  if (!d || !d->modified) return true;
  std::string question = d->hasFile ? format_text(TXT_ASK_SAVE, d->fileName)
                                    : format_text(TXT_ASK_SAVE_NEW, window_title(w).c_str());
  int answer = YES_NO_DLG(question.c_str());
  if (answer == IDYES) return save_document(w, d, false);
  return answer == IDNO;
}

bool save_document(HWND w, DocumentRecord* d, bool saveAs) {
  if (!d) return false;
  bool hadFile = d->hasFile != 0;
  if (!hadFile) saveAs = true;
  if (!saveAs && !may_save_in_place(d)) {
    const AppList& apps = applications();
    const char* app = d->application < apps.loaded ? apps.records[d->application].shared.displayName : "";
    int answer = YES_NO_DLG(format_text(TXT_NOT_IN_PLACE, d->fileName, app).c_str());
    if (answer == IDCANCEL) return false;
    if (answer == IDNO) saveAs = true;
  }
  // What is written: the document itself, or for Save as a copy with the new name and the
  // information given for it.
  DocumentRecord saved = *d;
  if (saveAs) {
    std::string name;
    if (!choose_save_name(w, *d, name)) return false;
    copy_text(saved.fileName, sizeof saved.fileName, name.c_str());
    saved.comment[0] = 0;
    if (!document_info_dialog(dialog_owner(), saved, name, false)) return false;
  }
  WAITING(1);
  const unsigned messages = frame().messagesShown;
  std::string file = saved.fileName;
  std::string backup = settings().backup ? backup_name(file, applications().fileTypes) : "";
  SaveFailure failure = write_safely(file, backup, [&](const char* path) {
    return application_writes(d, saved, path);
  });
  bool build = is_build_window(*d);
  if (failure == SaveFailure::None) {
    if (saveAs) {
      copy_text(d->fileName, sizeof d->fileName, saved.fileName);
      take_information(*d, saved);
      if (!build) {
        SetWindowTextA(w, d->fileName);
        update_frame_title();
      }
      if (!build && add_recent(settings().recent, d->fileName, d->application)) rebuild_recent_menu();
      if (!hadFile) {
        d->hasFile = 1;
        give_back_new_number(documents().newNumbers, uint16_t(GetWindowWord(w, kDocNumber)));
        SetWindowWord(w, kDocNumber, 0);
      }
    }
    note_file_version(*d);
    d->notInPlace = 0;  // the user chose this save
    delete_autosave_file(*d);
    d->autoSavePending = 0;
    d->modified = 0;
  } else if (saveAs) {
    take_information(*d, saved);
  }
  if (build) copy_text(d->fileName, sizeof d->fileName, window_title(w).c_str());
  WAITING(0);
  if (failure != SaveFailure::None) show_save_failure(int(failure), file, backup, messages);
  return failure == SaveFailure::None;
}

void command_save() {
  Documents& docs = documents();
  if (docs.current) save_document(docs.currentWindow, docs.current, false);
  update_save_commands();
}

void command_save_as() {
  Documents& docs = documents();
  if (docs.current) save_document(docs.currentWindow, docs.current, true);
  update_save_commands();
}

}  // namespace wb
