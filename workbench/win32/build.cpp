// Builds: Compile, Make and Build (1041 to 1043) run their command through compile.exe,
// hidden, with the tool's output in temporary files; the 500 ms tick (COMPILE_AST), and a
// 200 ms timer of the frame between the ticks while a build runs, append what arrived to the
// build window and offer every complete line to the message filters; the end of compile.exe
// is noticed through a wait on its process, which posts the frame the completion check
// (message 1025). Cancel (1057) ends compile.exe, and with it the job that holds the tool's
// whole process tree. Next and previous message (1048, 1049) and a double click in the build
// window show a message's line and its source file.
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "compile/parameters.h"
#include "filters/loader.h"
#include "iface/corvolang_ids.h"
#include "iface/workbench_ids.h"
#include "text/win32/exports.h"
#include "workbench/apps.h"
#include "workbench/build.h"
#include "workbench/buildmsg.h"
#include "workbench/dates.h"
#include "workbench/filenames.h"
#include "workbench/exports.h"
#include "workbench/keys.h"
#include "workbench/settings.h"
#include "workbench/win32/appcalls.h"
#include "workbench/win32/project.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

constexpr size_t kMaxFilters = 19;
constexpr size_t kReadPiece = 65536;
constexpr size_t kReadPerTick = 8u << 20;  // what one tick reads at most: the frame stays responsive
constexpr UINT kBuildReadPeriodMs = 200;   // the frame's reading between the ticks
constexpr size_t kShownLimit = 32u << 20;  // the build window shows this much of one build

struct Build {
  HANDLE process = nullptr;  // compile.exe while a build runs
  HANDLE wait = nullptr;     // the wait that posts the completion check
  HANDLE output = INVALID_HANDLE_VALUE;
  std::string parameterFile, outputFile, inputFile;
  std::string workdir;  // as the parameter file carries it
  std::vector<filters::LoadedFilter> filters;
  std::unique_ptr<OutputSplitter> splitter;
  size_t shown = 0;      // bytes appended to the build window for this build
  bool truncated = false;
  bool polling = false;
  bool cancelled = false;
  // The start is not through yet (a message about a filter may be on the screen): the end of
  // a quick tool waits for it, so that clearing the build window cannot take its output.
  bool starting = false;
};
Build g;
MessageList g_messages;
int32_t g_headerLines = 14;  // lines of the header before the tool's first line

std::string temp_file(const char* prefix) {
  char dir[MAX_PATH], name[MAX_PATH];
  DWORD n = GetTempPathA(MAX_PATH, dir);
  if (n == 0 || n >= MAX_PATH) return "";
  if (!GetTempFileNameA(dir, prefix, 0, name)) return "";
  return name;
}

std::string full_path(const std::string& name) {
  char out[MAX_PATH];
  DWORD n = GetFullPathNameA(name.c_str(), MAX_PATH, out, nullptr);
  return n && n < MAX_PATH ? std::string(out, n) : name;
}

std::string program_folder() {
  char self[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string s(self, n < MAX_PATH ? n : 0);
  return s.substr(0, s.find_last_of('\\') + 1);
}

// printf formatting of a language text without the message window's length limits.
std::string format_long(UINT id, ...) {
  std::string format = text(id);
  va_list args, again;
  va_start(args, id);
  va_copy(again, args);
  int n = std::vsnprintf(nullptr, 0, format.c_str(), args);
  va_end(args);
  std::string out;
  if (n > 0) {
    out.resize(size_t(n) + 1);
    std::vsnprintf(out.data(), out.size(), format.c_str(), again);
    out.resize(size_t(n));
  }
  va_end(again);
  return out;
}

// The document a build is about: the active document window, or the one behind the build
// window when that is active.
DocumentRecord* build_document(HWND* window) {
  for (HWND w : document_windows()) {
    DocumentRecord* d = record_of(w);
    if (!d || is_build_window(*d) || !IsWindowVisible(w)) continue;
    *window = w;
    return d;
  }
  *window = nullptr;
  return nullptr;
}

void set_build_commands(bool enabled) {
  for (int c : {CMD_COMPILE, CMD_MAKE, CMD_BUILD}) enable_command(c, enabled);
}

void append(const std::string& text) {
  if (!text.empty()) append_build_output(text.c_str());
}

void on_line(const char* line, int32_t number) {
  if (g_messages.process_line(g.filters.data(), g.filters.size(), line, number, g.workdir,
                              full_path) &&
      g_messages.size() == 1) {
    enable_command(CMD_NEXT_MESSAGE, true);
    enable_command(CMD_PREV_MESSAGE, true);
  }
}

// Reads what the tool wrote since the last read (at most limit bytes), appends it to the build
// window and offers its lines to the filters. True when it read up to the end of the output so
// far, false when the limit stopped it.
bool read_output(size_t limit) {
  if (g.output == INVALID_HANDLE_VALUE || !g.splitter) return true;
  std::string shown;
  std::vector<char> piece(kReadPiece);
  bool atEnd = false;
  for (size_t total = 0; total < limit;) {
    DWORD got = 0;
    if (!ReadFile(g.output, piece.data(), DWORD(piece.size()), &got, nullptr) || got == 0) {
      atEnd = true;
      break;
    }
    total += got;
    std::string s = g.splitter->take(piece.data(), got);
    if (g.truncated) continue;
    if (g.shown + shown.size() + s.size() > kShownLimit) {
      g.truncated = true;
      shown += "\n" + format_long(TXT_BUILD_TRUNCATED, unsigned(kShownLimit >> 20)) + "\n";
      continue;
    }
    shown += s;
  }
  g.shown += shown.size();
  append(shown);
  return atEnd;
}

VOID CALLBACK process_ended(PVOID, BOOLEAN) {
  PostMessageA(frame().window, WBM_BUILD_CHECK, 4, WBM_BUILD_CHECK);
}

void delete_files() {
  for (const std::string& f : {g.outputFile, g.inputFile, g.parameterFile, g.outputFile + ".rc"})
    if (!f.empty() && f != ".rc") DeleteFileA(f.c_str());
  g.outputFile.clear();
  g.inputFile.clear();
  g.parameterFile.clear();
}

void free_filters() {
  for (filters::LoadedFilter& f : g.filters) filters::free_filter(&f);
  g.filters.clear();
}

void close_output() {
  if (g.output != INVALID_HANDLE_VALUE) CloseHandle(g.output);
  g.output = INVALID_HANDLE_VALUE;
}

void load_filters() {
  std::istringstream words(read_build_setting(kKeyFilter));
  std::string name;
  while (g.filters.size() < kMaxFilters && words >> name) {
    filters::LoadedFilter f;
    filters::LoadResult r = filters::load_filter(name.c_str(), &f);
    if (r != filters::LoadResult::ok) {
      show_message(r == filters::LoadResult::not_loadable ? TXT_FILTER_NOT_LOADED : TXT_FILTER_NO_ENTRY,
                   name.c_str());
      return;
    }
    g.filters.push_back(f);
  }
}

std::string header(const std::string& command) {
  SYSTEMTIME t;
  GetLocalTime(&t);
  std::string date = header_date(t.wYear, t.wMonth - 1, t.wDay, t.wHour, t.wMinute,
                                 text(TXT_MONTHS).c_str());
  std::string user = read_text(kKeyUser).substr(0, 40);
  std::string h = format_long(TXT_BUILD_HEADER, date.c_str(), user.c_str(), project_path().c_str(),
                              g.workdir.c_str(), command.c_str());
  if (h.empty() || h.back() != '\n') h += '\n';
  return h;
}

bool start_build(const std::string& command, const std::string& workdir) {
  g_messages.clear();
  for (int c : {CMD_NEXT_MESSAGE, CMD_PREV_MESSAGE}) enable_command(c, false);
  set_build_commands(false);
  g.cancelled = false;
  g.truncated = false;
  g.shown = 0;
  g.workdir = parameter_workdir(workdir);
  g.parameterFile = temp_file("par");
  g.outputFile = temp_file("cmp");
  g.inputFile = temp_file("inp");
  std::string parameters;
  bool made = !g.parameterFile.empty() && !g.outputFile.empty() && !g.inputFile.empty() &&
              build_parameters(g.outputFile, g.inputFile, command, workdir, &parameters);
  if (made) {
    HANDLE f = CreateFileA(g.parameterFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    made = f != INVALID_HANDLE_VALUE &&
           WriteFile(f, parameters.data(), DWORD(parameters.size()), &written, nullptr) &&
           written == parameters.size();
    if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
  }
  // Read while compile.exe writes; it replaces the file's contents when it starts.
  if (made)
    g.output = CreateFileA(g.outputFile.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  const std::string program = program_folder() + "compile.exe";
  std::string line = "\"" + program + "\" \"" + g.parameterFile + "\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION pi{};
  if (!made || !CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE,
                               CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi)) {
    close_output();
    delete_files();
    show_message(TXT_BUILD_NOT_STARTED, program.c_str());
    set_build_commands(true);
    return false;
  }
  CloseHandle(pi.hThread);
  g.process = pi.hProcess;
  if (!RegisterWaitForSingleObject(&g.wait, g.process, process_ended, nullptr, INFINITE,
                                   WT_EXECUTEONLYONCE))
    g.wait = nullptr;  // the tick notices the end instead
  enable_command(CMD_CANCEL_BUILD, true);
  g.starting = true;
  g.splitter = std::make_unique<OutputSplitter>(on_line);
  load_filters();
  show_build_window();
  clear_build_window();
  g.polling = true;
  // The tick reads every 500 ms; a line written just after one would wait a whole tick, so the
  // frame reads between the ticks as well while the build runs.
  SetTimer(frame().window, kBuildReadTimer, kBuildReadPeriodMs, nullptr);
  const std::string h = header(command);
  g_headerLines = 0;
  for (char c : h) g_headerLines += c == '\n';
  append(h);
  g.starting = false;
  if (WaitForSingleObject(g.process, 0) == WAIT_OBJECT_0)
    PostMessageA(frame().window, WBM_BUILD_CHECK, 4, WBM_BUILD_CHECK);
  return true;
}

void run_build(int key, UINT emptyText, bool compile) {
  if (g.process) return;
  const std::string command = read_build_setting(key);
  if (command.find_first_not_of(' ') == std::string::npos) {
    show_message(emptyText);
    return;
  }
  HWND docWindow = nullptr;
  DocumentRecord* d = build_document(&docWindow);
  if (compile) {
    if (d && d->modified) {
      HWND previous = make_current(docWindow, 1);
      const bool go = ask_to_save();
      restore_current(previous);
      if (!go) return;
    }
  } else if (!save_modified_dialog()) {
    return;
  }
  d = build_document(&docWindow);
  const char* path = d && d->hasFile ? d->fileName : nullptr;
  std::string expanded, workdir;
  if (!expand_build_text(command, path, &expanded)) {
    show_message(TXT_BUILD_NEEDS_DOCUMENT, command.c_str());
    return;
  }
  const std::string w = read_build_setting(kKeyWorkdir);
  if (!expand_build_text(w, path, &workdir)) {
    show_message(TXT_BUILD_NEEDS_DOCUMENT, w.c_str());
    return;
  }
  start_build(expanded, workdir);
}

// Shows message m: its line in the build window, its file in its application at its position,
// its text in the information bar.
void show_build_message(const BuildMessage* m) {
  if (!m) return;
  HWND bw = build_window();
  if (bw && IsWindowVisible(bw) && !IsIconic(bw)) {
    HWND previous = make_current(bw, 1);
    const std::string line = std::to_string(m->lastLine + g_headerLines);
    app::go_to(documents().current, line.c_str());
    restore_current(previous);
  }
  int application = find_application(m->application.c_str());
  // Without the application the filter names, the file goes where its file type says.
  if (application < 0)
    application = application_for_file(m->file.c_str(), applications().fileTypes, applications().kinds,
                                       find_application("struct.dll"), find_application("text.dll"));
  if (application >= 0 && open_file(m->file.c_str(), application, 0, false)) {
    HWND active = reinterpret_cast<HWND>(SendMessageA(frame().client, WM_MDIGETACTIVE, 0, 0));
    if (active && IsIconic(active)) SendMessageA(frame().client, WM_MDIRESTORE, WPARAM(active), 0);
    if (active && record_of(active)) {
      HWND previous = make_current(active, 1);
      app::go_to(documents().current, m->position.c_str());
      restore_current(previous);
    }
  } else if (application < 0) {
    show_message(TXT_NO_APPLICATION, m->file.c_str());
  }
  UpdateWindow(frame().window);
  show_alert(m->text.c_str());
}

}  // namespace

void command_compile() { run_build(kKeyCompile, TXT_NO_COMPILE_COMMAND, true); }
void command_make() { run_build(kKeyMake, TXT_NO_MAKE_COMMAND, false); }
void command_build() { run_build(kKeyBuild, TXT_NO_BUILD_COMMAND, false); }
void command_next_message() { show_build_message(g_messages.next()); }
void command_previous_message() { show_build_message(g_messages.previous()); }

void build_line_chosen(HWND page, int32_t row) {
  HWND bw = build_window();
  if (!bw || GetParent(page) != bw) return;
  show_build_message(g_messages.choose_line(row - g_headerLines));
}

void command_cancel_build() {
  if (!g.process || g.cancelled) return;
  g.cancelled = true;
  enable_command(CMD_CANCEL_BUILD, false);
  // compile.exe's job ends every process the tool started.
  TerminateProcess(g.process, compile::kStatusCancelled);
}

void build_check() {
  // Not while a read is in progress (a message box of the text editor may have let this in).
  if (!g.process || g.starting || !g.polling || WaitForSingleObject(g.process, 0) != WAIT_OBJECT_0)
    return;
  // What is left of the output is read a tick's share at a time, so that the frame answers
  // meanwhile: the tick reads on and asks here again.
  g.polling = false;
  const bool all = read_output(kReadPerTick);
  g.polling = true;
  if (!all) return;
  if (g.wait) UnregisterWait(g.wait);
  g.wait = nullptr;
  enable_command(CMD_CANCEL_BUILD, false);
  DWORD status = 0;
  GetExitCodeProcess(g.process, &status);
  CloseHandle(g.process);
  g.process = nullptr;
  g.polling = false;
  // An unended last line is ended, so that what follows stands below it.
  const bool unended = g.splitter && g.splitter->partial();
  std::string tail = g.splitter ? g.splitter->finish() : "";
  if (unended) tail += "\n";
  close_output();
  if (g.cancelled) {
    tail += text(TXT_BUILD_CANCELLED) + "\n";
  } else if (compile::is_compile_status(status)) {
    tail += format_long(TXT_BUILD_COMPILE_FAILED, int(status - compile::kStatusBase)) + "\n";
  } else if (status != 0) {
    tail += format_long(TXT_BUILD_STATUS, int(status)) + "\n";
  }
  std::string summary = g_messages.size() ? format_long(TXT_BUILD_MESSAGES, int(g_messages.size()))
                                          : text(TXT_BUILD_NO_MESSAGES);
  append(tail + summary);
  g.splitter.reset();
  UpdateWindow(frame().window);
  show_alert(summary.size() > 2 ? summary.substr(1, summary.size() - 2).c_str() : summary.c_str());
  free_filters();
  delete_files();
  set_build_commands(true);
}

void build_tick() {
  if (!g.polling) return;
  g.polling = false;
  read_output(kReadPerTick);
  g.polling = g.process != nullptr;
  if (g.process && WaitForSingleObject(g.process, 0) == WAIT_OBJECT_0)
    PostMessageA(frame().window, WBM_BUILD_CHECK, 4, WBM_BUILD_CHECK);
}

void build_read_timer() {
  build_tick();
  if (!g.process) KillTimer(frame().window, kBuildReadTimer);
}

void end_build_at_shutdown() {
  if (!g.process) return;
  if (g.wait) UnregisterWaitEx(g.wait, INVALID_HANDLE_VALUE);
  g.wait = nullptr;
  TerminateProcess(g.process, compile::kStatusCancelled);
  WaitForSingleObject(g.process, 5000);
  CloseHandle(g.process);
  g.process = nullptr;
  g.polling = false;
  close_output();
  g.splitter.reset();
  free_filters();
  delete_files();
}

}  // namespace wb

extern "C" intptr_t COMPILE_AST(void) {
  try {
    wb::build_tick();
  } catch (...) {
  }
  return 0;
}
