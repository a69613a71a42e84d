// Driving velmarin.exe from a test: a settings file and a log of its own, starting and ending
// the program, waiting for conditions, finding its windows and dialogs.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace e2e {

// The folder of the running test program: the build's bin folder, where velmarin.exe lies.
std::string bin_dir();
// Polls cond until it holds or timeoutMs passed; true when it held.
bool wait_for(const std::function<bool()>& cond, int timeoutMs = 20000);
std::vector<std::string> read_lines(const std::string& path);
void write_text_file(const std::string& path, const std::string& text);
std::string read_text_file(const std::string& path);
bool file_exists(const std::string& path);
std::string window_text(HWND w);
// Top-level windows of class cls that belong to process pid.
std::vector<HWND> process_windows(DWORD pid, const char* cls);
// A language text of corvolang.dll, as the workbench shows it.
std::string language_text(UINT id);
// printf-style formatting of a language text.
std::string format_language_text(UINT id, ...);
// Deletes a folder with everything in it (write-protected files too).
void remove_tree(const std::string& dir);
// A new empty folder for one test in the temporary folder, named after the prefix, this
// process and a running number (a folder left by an earlier process of that number goes first).
std::string fresh_folder(const std::string& prefix);
// The first visible control with that id anywhere inside dlg (also in its child dialogs).
HWND find_control(HWND dlg, int id);
// The texts of a list box's or a combination box's items.
std::vector<std::string> list_texts(HWND list);
std::vector<std::string> combo_texts(HWND box);
std::vector<std::string> item_texts(HWND w, UINT count, UINT get, UINT length);
// The text of a control of another process (its WM_GETTEXT).
std::string control_text(HWND w);
// The file name box of a file dialog takes text (the dialog's own edit inside it too).
void set_file_name(HWND fileDialog, const std::string& name);

class Workbench {
 public:
  ~Workbench();
  // Starts velmarin.exe with the settings file ini and the arguments; waits until its frame is
  // shown and start-up has ended. False when no frame came.
  bool start(const std::string& ini, const std::string& args = "");
  // Starts it and waits only for the process (start-up that fails ends it).
  bool launch(const std::string& ini, const std::string& args = "");
  // Ends it with WM_CLOSE; the exit code, or -1 when it did not end.
  int close();
  // Waits for the process to end by itself; its exit code, or -1.
  int wait_exit(int timeoutMs = 20000);
  bool running() const;
  // Sends WM_COMMAND synchronously (post: queued, for commands that open modal dialogs).
  LRESULT command(int id);
  void post_command(int id);
  HWND mdi_client() const;
  std::vector<HWND> documents() const;  // MDI children, top of the z-order first
  HWND active_document() const;
  HWND page_of(HWND doc) const { return GetDlgItem(doc, 100); }
  HWND message_window() const;            // the newest "CORVO#005", or null
  HWND dialog_with(int controlId) const;  // a dialog of the workbench with that control
  // Closes every message window with Return.
  void dismiss_messages();
  // A file dialog of the workbench (open or save as), or null.
  HWND file_dialog() const;
  // Ends it; a save-modified dialog that asks is answered with "save nothing". The exit code.
  int close_discarding();

  HWND frame = nullptr;
  DWORD pid = 0;
  DWORD thread = 0;
  HANDLE process = nullptr;
};

}  // namespace e2e
