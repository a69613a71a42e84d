// The workbench's state that lives for the whole run, in records by owner: the frame's windows
// and resources (made by the start-up, main.cpp), the settings read at start-up, the documents
// (docwin.cpp) and the command state (commands.cpp); the loaded applications are in
// workbench/apps.h, the information bar keeps its own state (infobar.cpp). Besides, the
// procedures the window files share: texts of the language library, making documents current,
// commands, messages.
#pragma once

#include <windows.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "iface/appinterface.h"
#include "workbench/documents.h"
#include "workbench/lists.h"
#include "workbench/settings.h"

namespace wb {

// Extra bytes of a document window (the record is pointer-wide, so the layout is wider than
// the 14 bytes of 16-bit words): the record, the new-document number, the keep flag of the
// build window. (The save-modified dialog keeps its comment copies in its own state.)
constexpr int kDocRecord = 0;
constexpr int kDocNumber = 8;
constexpr int kDocKeep = 24;
constexpr int kDocExtraBytes = 32;

// The frame's windows and resources, made by the start-up in its fixed order and released by
// the shutdown.
struct Frame {
  HINSTANCE instance = nullptr;
  HMODULE language = nullptr;     // the language library
  HWND window = nullptr;          // the frame window "CORVO#001"
  HWND client = nullptr;          // its MDI client
  HMENU workbenchMenu = nullptr;  // menu 400
  HMENU windowMenu = nullptr;     // menu 401
  HMENU windowPopup = nullptr;    // first popup of menu 401, inserted into every menu
  HMENU currentMenu = nullptr;    // the menu the frame shows
  // The frame's place while it is neither maximised nor minimised.
  FrameRect rect{int(CW_USEDEFAULT), int(CW_USEDEFAULT), int(CW_USEDEFAULT), int(CW_USEDEFAULT)};
  HWND modeless = nullptr;        // the modeless dialog that gets keyboard navigation
  HWND messageWindow = nullptr;   // the latest message window
  unsigned messagesShown = 0;     // message windows shown so far
  HCURSOR arrow = nullptr;
  HCURSOR hourglass = nullptr;
  HCURSOR savedCursor = nullptr;  // the cursor before the wait cursor
  bool started = false;           // start-up has run to its end
  bool closing = false;           // the frame closes: no more automatic saves
};
Frame& frame();

// The workbench's settings, read at start-up; the bars' flags change with their commands.
struct Settings {
  bool symbolBarShown = true;
  bool infoBarShown = true;
  int symbolWidth = 29;
  int symbolHeight = 22;
  bool symbolDescription = false;
  bool maxApp = true;
  bool backup = true;
  bool openModule = false;
  bool intervalBackup = true;
  int intervalTime = 10;
  FontSpec font{};  // the workbench's document font
  ColourEntry colours[kColourCount]{};
  RecentList recent;
};
Settings& settings();

// The documents: the current one, through which every message about a document passes, the
// numbers of new documents, and the folder of the file last chosen in a file dialog.
struct Documents {
  HWND currentWindow = nullptr;
  DocumentRecord* current = nullptr;
  NewNumbers newNumbers;
  std::string lastDirectory;
};
Documents& documents();

// The command state: whether a command runs (one of the table, the check of changed files, or
// the question before the end; the program ends only between commands), and whether the symbol
// bar is being customised.
struct CommandState {
  bool running = false;
  bool customising = false;
};
CommandState& commands();

// Marks a command as running while it lives and gives the mark its value from before at its
// end, also when the command ends by an exception.
class CommandScope {
 public:
  CommandScope() : was_(commands().running) { commands().running = true; }
  ~CommandScope() { commands().running = was_; }
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;

 private:
  bool was_;
};

// Texts of the language library (empty when it lacks the string).
std::string text(UINT id);
// printf-style formatting of language text id (wsprintf forms: %s, %d, %u, %x): the text up to
// 255 characters, the result up to 511.
std::string format_text(UINT id, ...);
std::string format_text_v(UINT id, va_list args);

// Document windows (docwin.cpp).
DocumentRecord* record_of(HWND docWindow);
// Make current: flag 1 makes the window's document current and answers the window that was
// current before (or null); flag 0 releases the current document.
HWND make_current(HWND docWindow, int flag);
// Makes previous current again after make_current(w, 1), or releases when there was none.
void restore_current(HWND previous);
// Makes a document window (answers it), or answers null; when it is not made, a maximised
// window stays maximised and everything in the client is drawn anew.
HWND create_document_window(const char* fileName, int application, int kind, bool readOnly);
// Marks the whole client for drawing: the document windows, their frames and pages.
void redraw_documents();
HWND find_open_document(const char* fileName);
HWND open_file(const char* path, int application, int kind, bool readOnly);
void make_document_font(HWND docWindow);
std::vector<HWND> document_windows();
bool any_document_modified();
LRESULT CALLBACK DESKWNDPROC(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK PAGEWNDPROC(HWND, UINT, WPARAM, LPARAM);
LRESULT page_request(HWND page, UINT msg, WPARAM wParam, LPARAM lParam);

// Commands (commands.cpp). A command of the table without its procedure yet is never enabled.
void enable_command(int command, bool enabled);
// Greys the commands of the table without a procedure in every menu (at start-up, once the
// menus are there).
void grey_unbuilt_commands();
// True for a command of the table that does something.
bool command_available(int command);
// True for a command of the table.
bool command_known(int command);
void check_command(int command, bool checked);
bool run_command(int command);  // false: not in the table
uint16_t command_state(int command);

// Frame (frame.cpp).
// Whether a symbol bar stands at the frame's left edge (symbolbar.cpp): shown, and built.
bool symbol_bar_visible();
LRESULT CALLBACK MAINWNDPROC(HWND, UINT, WPARAM, LPARAM);
void apply_layout();
// "Velmarin", and the active document's title while it is maximised.
void update_frame_title();
void rebuild_recent_menu();
void open_command_line(const char* commandLine);
// Every file that comes from outside (the command line of this or a second start, a drop, a
// DDE request) is opened by this one function: as a document of the application (kind 0),
// activated when it is open already; application -1 (none takes it) gets the message.
void open_from_outside(const char* path, int application, bool readOnly);

// Information bar (infobar.cpp).
RECT info_bar_rect();
// The information bar's font, made at start-up and freed at shutdown.
void make_info_bar_font();
void free_info_bar_font();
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
// Whether d may simply be written back in place (message 1042), also when the application
// said no before an automatic save made it forget (the record's notInPlace).
bool may_save_in_place(DocumentRecord* d);
// The save-modified dialog over all documents; true: go on.
bool save_modified_dialog();
void close_document_window(HWND w);

// The build window (buildwin.cpp): a text document of the text editor (kind -2, read-only),
// made at its first showing and hidden, never destroyed, when closed. show_build_window makes
// or shows it and activates it (null when the text editor is not loaded or refuses it);
// append_build_output adds text behind its end through the text editor's APPEND_TEXT, the way
// a tool's output arrives; clear_build_window empties it (DELETE_TEXT). Both make the build
// window when it is not there yet (it becomes the active document window then), and leave it
// where it is otherwise, also hidden. build_window_lines counts its lines as an edit control
// does (one more than its line feeds), the answer of its page to EM_GETLINECOUNT.
HWND build_window();
HWND show_build_window();
bool append_build_output(const char* text);
void clear_build_window();
int32_t build_window_lines();
void update_save_commands();

// Builds (build.cpp): commands 1041, 1042, 1043, 1057, 1048 and 1049; the tick's reading of
// the output (COMPILE_AST); the completion check of frame message 1025; a double click on row
// `row` of the build window (request 1026 with 4 to its page); ending a running build when the
// workbench ends (the tool's tree ends, the temporary files go).
void command_compile();
void command_make();
void command_build();
void command_cancel_build();
void command_next_message();
void command_previous_message();
void build_check();
// The frame's read timer while a build runs (kBuildReadTimer): reads between the ticks.
constexpr UINT_PTR kBuildReadTimer = 0x4255;
void build_read_timer();
void build_line_chosen(HWND page, int32_t row);
void end_build_at_shutdown();
// Dialog 525 on d; shown is the name static 150 shows. markModified: OK is a change of d.
bool document_info_dialog(HWND owner, DocumentRecord& d, const std::string& shown, bool markModified);
void check_files_changed();
// The reason a save failed, shown as a message (SaveFailure of saving.h).
// The message of a failed save. A write the application refused after it told the user why (it
// showed a message window since the count was messagesBefore) gets no second, general one.
void show_save_failure(int failure, const std::string& file, const std::string& backup,
                       unsigned messagesBefore);
std::string window_title(HWND w);
// The owner of a dialog opened now: the frame's last active popup (a dialog over the frame).
HWND dialog_owner();
// The folder a file dialog starts in, for the active document (or none): its file's folder,
// else the folder last chosen, else the user's documents.
std::string file_dialog_folder(const DocumentRecord* active);

// Automatic saving (autosave.cpp): command 7002 in a document window.
void autosave_document(HWND w);
// Deletes the document's automatic-save file and forgets its name.
void delete_autosave_file(DocumentRecord& d);

// Printing (print.cpp): the commands Print and Page view, and the print job requests 1025
// with 6, 7, 8 and 11 of a page window.
void command_print();
void command_page_view();
LRESULT print_service(WPARAM what, LPARAM lParam);
// The printer test page (printer setup): a job of its own on the default printer, drawn by
// draw_test_page (printer.cpp). False when there is no printer or it refused the job.
bool print_test_page();
void draw_test_page(HDC printer);

// Find and replace in documents (find.cpp, finddlg.cpp).
void load_find_histories();
void save_find_histories();
void command_find();
void command_replace();
// Request 1026 with 1, 2 or 3 from the page window of a document.
void search_step_result(HWND page, int result);
// A document window was activated (or is about to go): the search follows it or ends.
void search_follow(HWND activated);
void search_window_gone(HWND w);
// A modify request while a search runs.
void search_note_change();
// A document read again after an outside change: a running replace cannot replace the hit it
// showed (its replace button is disabled; the next skip starts anew).
void search_note_reload();
bool search_running();

// Preferences. The options dialog (options.cpp): all owners' pages (command 1030), or only one
// application's page (request 1025/9; true when the user confirmed it).
void command_options();
bool open_options_at(HWND owner, int application, int page);
// Colours and font (colours.cpp): the table to every open document (1062), the colours dialog,
// the font dialog; whether the screen has a font of that face.
void apply_colours(const ColourEntry* table);
void command_colours();
void command_font();
bool font_face_exists(const char* face);
// File types (filetypes.cpp), named directories (paths.cpp), printer setup (printer.cpp).
void command_file_types();
void command_paths();
void command_printer_setup();
// The directory dialog: the chosen directory (no final backslash but on a drive root), or ""
// when cancelled. Starts in the last directory and makes the choice the last directory.
std::string choose_directory(HWND owner);
// Shows an out-of-range message for a number field: focus and selection on the edit first.
void field_out_of_range(HWND dlg, int edit, int value, int min, int max);

// New document (newdoc.cpp), logo (logo.cpp).
void show_logo();
void destroy_logo();
// Command 1038: the logo window with an OK button as the About box.
void command_about();
LRESULT CALLBACK LOGOWNDPROC(HWND, UINT, WPARAM, LPARAM);

// Start-up and shutdown (main.cpp).
void shutdown();

}  // namespace wb
