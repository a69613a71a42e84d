// The workbench's global state, alive for the whole run, and the small helpers every window
// file uses: texts of the language library, the application call, making documents current.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "iface/appinterface.h"
#include "workbench/documents.h"
#include "workbench/lists.h"
#include "workbench/progress.h"
#include "workbench/settings.h"

namespace wb {

// Extra bytes of a document window (the record is pointer-wide, so the layout is wider than
// the 14 bytes of 16-bit words): the record, the new-document number, the keep flag of the
// build window. (The save-modified dialog keeps its comment copies in its own state.)
constexpr int kDocRecord = 0;
constexpr int kDocNumber = 8;
constexpr int kDocKeep = 24;
constexpr int kDocExtraBytes = 32;

enum class BarMode { Fields, Alert, Progress };

struct Workbench {
  HINSTANCE instance = nullptr;
  HMODULE language = nullptr;
  HWND frame = nullptr;
  HWND mdiClient = nullptr;
  HMENU workbenchMenu = nullptr;  // menu 400
  HMENU menu401 = nullptr;
  HMENU windowPopup = nullptr;    // first popup of menu 401
  HMENU currentMenu = nullptr;
  FrameRect frameRect{int(CW_USEDEFAULT), int(CW_USEDEFAULT), int(CW_USEDEFAULT),
                      int(CW_USEDEFAULT)};
  HWND currentWindow = nullptr;   // the current document's window
  DocumentRecord* current = nullptr;
  HWND modeless = nullptr;        // the modeless dialog that gets keyboard navigation
  HWND messageWindow = nullptr;   // the latest message window
  HWND logo = nullptr;
  bool symbolBarShown = true;
  bool infoBarShown = true;
  bool closing = false;
  bool inCommand = false;
  bool customising = false;
  bool checkOnActivation = false;
  bool started = false;           // start-up has run to its end
  HFONT infoFont = nullptr;
  HCURSOR arrow = nullptr;
  HCURSOR hourglass = nullptr;
  HCURSOR savedCursor = nullptr;
  // Settings read at start-up.
  int symbolWidth = 29;
  int symbolHeight = 22;
  bool symbolDescription = false;
  bool maxApp = true;
  bool backup = true;
  bool openModule = false;
  bool intervalBackup = true;
  int intervalTime = 10;
  FontSpec font{};               // the workbench's document font
  ColourEntry colours[kColourCount]{};
  KindList kinds;
  std::vector<FileType> fileTypes;
  RecentList recent;
  NewNumbers newNumbers;
  std::string lastDirectory;     // of the file last chosen in a file dialog
  uint16_t intervalCalls = 0;    // calls of INTERVAL
  // Information bar.
  BarMode barMode = BarMode::Fields;
  std::string field0, field4, alert;
  Progress progress;
  HBITMAP progressEmpty = nullptr, progressHead = nullptr;
};

Workbench& W();

// Texts of the language library (empty when it lacks the string).
std::string text(UINT id);
// printf-style formatting of language text id (wsprintf forms: %s, %d, %u, %x).
std::string format_text(UINT id, ...);

// Sends a message to an application's APPINTERFACE; 0 for an application not loaded.
intptr_t app_send(int application, uintptr_t handle, uint32_t message, uintptr_t wParam = 0,
                  intptr_t lParam = 0);
// The same about a document: to its application with its handle.
intptr_t doc_send(const DocumentRecord* d, uint32_t message, uintptr_t wParam = 0,
                  intptr_t lParam = 0);

// Document windows (docwin.cpp).
DocumentRecord* record_of(HWND docWindow);
// Make current: flag 1 makes the window's document current and answers the window that was
// current before (or null); flag 0 releases the current document.
HWND make_current(HWND docWindow, int flag);
// Makes previous current again after make_current(w, 1), or releases when there was none.
void restore_current(HWND previous);
HWND create_document_window(const char* fileName, int application, int kind, bool readOnly);
HWND find_open_document(const char* fileName);
HWND open_file(const char* path, int application, int kind, bool readOnly);
void make_document_font(HWND docWindow);
std::vector<HWND> document_windows();
bool any_document_modified();
LRESULT CALLBACK DESKWNDPROC(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK PAGEWNDPROC(HWND, UINT, WPARAM, LPARAM);
LRESULT page_request(HWND page, UINT msg, WPARAM wParam, LPARAM lParam);

// Commands (commands.cpp).
void enable_command(int command, bool enabled);
void check_command(int command, bool checked);
bool run_command(int command);  // false: not in the table
uint16_t command_state(int command);

// Frame (frame.cpp).
LRESULT CALLBACK MAINWNDPROC(HWND, UINT, WPARAM, LPARAM);
void apply_layout();
void rebuild_recent_menu();
void open_command_line(const char* commandLine);

// Information bar (infobar.cpp).
RECT info_bar_rect();
void paint_info_bar(HDC dc);
void set_field(int field, const char* text);
void show_message_text(const char* text);
void clear_info_bar();
void show_alert(const char* text);
void show_command_help(UINT item, UINT flags, HMENU menu);
void toggle_info_bar();

// Messages (message.cpp, yesno.cpp, help.cpp).
void show_message(UINT id, ...);
void show_fatal_message(UINT id, ...);
void show_message_window(const char* text);
LRESULT CALLBACK MESSAGEWNDPROC(HWND, UINT, WPARAM, LPARAM);
void forget_modifier_keys();
int help_contents(HWND owner);

// Applications (apphost.cpp).
bool load_applications();
void unload_applications();
void collect_document_kinds();

// Document commands (doccmds.cpp, save.cpp, savemod.cpp, docinfo.cpp, changed.cpp).
void command_new();
void command_open();
void command_save();
void command_save_as();
void command_save_all();
void command_doc_info();
void command_close();
void open_recent(int n);
// Yes/no about the current document if it is modified; true: go on (saved or not wanted).
bool ask_to_save();
// Saves d (of window w), under a new name when saveAs or when it has no file; true: saved.
bool save_document(HWND w, DocumentRecord* d, bool saveAs);
// The save-modified dialog over all documents; true: go on.
bool save_modified_dialog();
void close_document_window(HWND w);
void update_save_commands();
// Dialog 525 on d; shown is the name static 150 shows. markModified: OK is a change of d.
bool document_info_dialog(HWND owner, DocumentRecord& d, const std::string& shown, bool markModified);
void check_files_changed();
// The reason a save failed, shown as a message (SaveFailure of saving.h).
void show_save_failure(int failure, const std::string& file, const std::string& backup);
std::string window_title(HWND w);
// The owner of a dialog opened now: the frame's last active popup (a dialog over the frame).
HWND dialog_owner();

// Automatic saving (autosave.cpp): command 7002 in a document window.
void autosave_document(HWND w);
// Deletes the document's automatic-save file and forgets its name.
void delete_autosave_file(DocumentRecord& d);

// Options (options.cpp): the options dialog with only one application's page.
void open_options_at(HWND owner, int application, int page);

// New document (newdoc.cpp), logo (logo.cpp).
void show_logo();
void destroy_logo();
LRESULT CALLBACK LOGOWNDPROC(HWND, UINT, WPARAM, LPARAM);

// Start-up and shutdown (main.cpp).
void shutdown();

}  // namespace wb
