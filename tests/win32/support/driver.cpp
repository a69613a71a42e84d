// Driving velmarin.exe from a test (driver.h).
#include "tests/win32/support/driver.h"

#include <dlgs.h>

#include <cstdarg>
#include <fstream>
#include <sstream>

#include "iface/corvolang_ids.h"

namespace e2e {

// Runs the workbench as a separate process and steers it from outside with window messages.
// Workbench::launch stores the process handle and id, and start goes on to find the frame window;
// commands, document lookups and closing work on that frame, so start has to succeed before them.
// Windows are looked up again by process id and class whenever they are needed, and wait_for polls
// for states that arrive late. The free functions supply the files, folders and texts a test works
// with.
std::string bin_dir() {
  char self[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
  std::string p(self, n);
  return p.substr(0, p.find_last_of("\\/"));
}

bool wait_for(const std::function<bool()>& cond, int timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    if (cond()) return true;
    // Unsigned subtraction survives the wrap of the tick counter: from 0xFFFFFFF0 to 0x10 gives 32
    // ms. The condition is tested before the time, so even a timeout of 0 tests it once.
    if (int(GetTickCount() - start) > timeoutMs) return false;
    Sleep(10);
  }
}

std::vector<std::string> read_lines(const std::string& path) {
  std::vector<std::string> out;
  std::istringstream f(read_text_file(path));
  std::string line;
  while (std::getline(f, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

void write_text_file(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
}

// Opened with every sharing right: a test that watches a file must not keep the program from
// renaming or replacing it (a save turns the old file into the backup by renaming it).
std::string read_text_file(const std::string& path) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "";
  std::string text;
  char buf[65536];
  DWORD got = 0;
  while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) text.append(buf, got);
  CloseHandle(h);
  return text;
}

bool file_exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// For a window of another process this yields the caption the system keeps, without asking the
// window; the contents of a control there need control_text.
std::string window_text(HWND w) {
  char buf[1024] = {};
  GetWindowTextA(w, buf, sizeof buf);
  return buf;
}

std::vector<HWND> process_windows(DWORD pid, const char* cls) {
  struct Search {
    DWORD pid;
    const char* cls;
    std::vector<HWND> found;
  } s{pid, cls, {}};
  EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        char c[64] = {};
        GetClassNameA(w, c, sizeof c);
        // A null cls accepts every class; otherwise case is ignored. Hits keep the order of
        // EnumWindows, topmost first, on which message_window relies.
        if (owner == s->pid && (!s->cls || lstrcmpiA(c, s->cls) == 0)) s->found.push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

std::string language_text(UINT id) {
  // Loaded on the first call and kept for the life of the test process; as a data file it yields
  // its resources without running any code of the library.
  static HMODULE lib = LoadLibraryExA((bin_dir() + "\\corvolang.dll").c_str(), nullptr,
                                      LOAD_LIBRARY_AS_DATAFILE);
  char buf[1024] = {};
  int n = lib ? LoadStringA(lib, id, buf, sizeof buf) : 0;
  return std::string(buf, n > 0 ? size_t(n) : 0);
}

std::string format_language_text(UINT id, ...) {
  std::string format = language_text(id);
  char out[1024];
  va_list args;
  va_start(args, id);
  std::vsnprintf(out, sizeof out, format.c_str(), args);
  va_end(args);
  return out;
}

void remove_tree(const std::string& dir) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string name = fd.cFileName, path = dir + "\\" + name;
      // In a do-while loop, continue goes on to the condition, so FindNextFileA still advances
      // past the two dot entries.
      if (name == "." || name == "..") continue;
      // DeleteFileA refuses read-only files, so the attribute has to go first.
      SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        remove_tree(path);
      else
        DeleteFileA(path.c_str());
    } while (FindNextFileA(h, &fd));
    // The search handle keeps the folder in use, so it is closed before RemoveDirectoryA.
    FindClose(h);
  }
  RemoveDirectoryA(dir.c_str());
}

std::string fresh_folder(const std::string& prefix) {
  char tmp[MAX_PATH];
  GetTempPathA(sizeof tmp, tmp);
  static int serial = 0;
  // GetTempPathA ends its result with a backslash, so none is added. In process 1234 the prefix
  // "x" gives x-1234-0, then x-1234-1.
  std::string dir = std::string(tmp) + prefix + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                    std::to_string(serial++);
  remove_tree(dir);
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir;
}

HWND find_control(HWND dlg, int id) {
  struct Search {
    int id;
    HWND found;
  } s{id, nullptr};
  // EnumChildWindows also descends into children of children, which GetDlgItem does not; returning
  // FALSE ends the search at the first hit.
  EnumChildWindows(
      dlg,
      [](HWND w, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        if (GetDlgCtrlID(w) != s->id || !IsWindowVisible(w)) return TRUE;
        s->found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

namespace {
// Text across processes asked for in UTF-16 (the ANSI forms of the list messages come back cut
// under Wine), handed back in the ANSI code page.
std::string narrow(const wchar_t* w) {
  char out[2048] = {};
  WideCharToMultiByte(CP_ACP, 0, w, -1, out, sizeof out - 1, nullptr, nullptr);
  return out;
}
}  // namespace

std::vector<std::string> list_texts(HWND list) { return item_texts(list, LB_GETCOUNT, LB_GETTEXT, LB_GETTEXTLEN); }

std::vector<std::string> combo_texts(HWND box) {
  return item_texts(box, CB_GETCOUNT, CB_GETLBTEXT, CB_GETLBTEXTLEN);
}

std::vector<std::string> item_texts(HWND w, UINT count, UINT get, UINT length) {
  std::vector<std::string> out;
  int n = int(SendMessageW(w, count, 0, 0));
  for (int i = 0; i < n; ++i) {
    wchar_t t[1024] = {};
    // The length is asked first because the get message carries no buffer size. A text of 1024
    // characters or more is not fetched and becomes an empty entry, so indexes still match the
    // items.
    if (SendMessageW(w, length, WPARAM(i), 0) < LRESULT(std::size(t)))
      SendMessageW(w, get, WPARAM(i), reinterpret_cast<LPARAM>(t));
    out.push_back(narrow(t));
  }
  return out;
}

std::string control_text(HWND w) {
  wchar_t t[1024] = {};
  DWORD_PTR r = 0;
  SendMessageTimeoutW(w, WM_GETTEXT, std::size(t), reinterpret_cast<LPARAM>(t), SMTO_NORMAL, 20000, &r);
  return narrow(t);
}

void set_file_name(HWND fileDialog, const std::string& name) {
  HWND box = GetDlgItem(fileDialog, cmb13);
  if (!box) box = GetDlgItem(fileDialog, edt1);
  SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
  if (HWND edit = FindWindowExA(box, nullptr, "Edit", nullptr))
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

Workbench::~Workbench() {
  if (process) {
    // A program still running here is killed with exit code 99; TerminateProcess returns before
    // the process is gone, hence the wait.
    if (running()) {
      TerminateProcess(process, 99);
      WaitForSingleObject(process, 5000);
    }
    CloseHandle(process);
  }
}

bool Workbench::launch(const std::string& ini, const std::string& args) {
  // Set in the test's own environment, which the child inherits because CreateProcessA gets a null
  // environment block; it must therefore come before that call.
  SetEnvironmentVariableA("VELMARIN_INI", ini.c_str());
  std::string exe = bin_dir() + "\\velmarin.exe";
  std::string line = "\"" + exe + "\" " + args;
  STARTUPINFOA si{sizeof si};
  PROCESS_INFORMATION pi{};
  std::vector<char> buf(line.begin(), line.end());
  buf.push_back(0);
  if (!CreateProcessA(exe.c_str(), buf.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      bin_dir().c_str(), &si, &pi))
    return false;
  // The process handle stays open instead: running and wait_exit need it, the latter even after
  // the program has ended.
  CloseHandle(pi.hThread);
  process = pi.hProcess;
  pid = pi.dwProcessId;
  return true;
}

bool Workbench::start(const std::string& ini, const std::string& args) {
  if (!launch(ini, args)) return false;
  // The frame shows at step 14, after the logo; the logo goes at the end of start-up.
  bool up = wait_for([&] {
    // A program that has already ended also stops the polling, so a failed start does not use up
    // the whole timeout; the check after the wait tells the two outcomes apart.
    if (!running()) return true;
    std::vector<HWND> f = process_windows(pid, "CORVO#001");
    if (f.empty() || !IsWindowVisible(f[0])) return false;
    frame = f[0];
    return process_windows(pid, "corvo#logo").empty();
  });
  if (!up || !frame || !running()) return false;
  thread = GetWindowThreadProcessId(frame, nullptr);
  DWORD_PTR r;
  // WM_NULL does nothing, but its answer comes only once the frame's thread handles messages
  // again, so callers begin with a responsive frame.
  SendMessageTimeoutA(frame, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &r);
  return true;
}

bool Workbench::running() const {
  // A wait of 0 ms returns at once; a process handle becomes signalled when the process ends, so a
  // timeout means it is still alive.
  return process && WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
}

int Workbench::wait_exit(int timeoutMs) {
  if (!process || WaitForSingleObject(process, DWORD(timeoutMs)) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  return int(code);
}

int Workbench::close() {
  if (!running()) return wait_exit(0);
  // Posted, not sent: a question the program asks while closing would otherwise hold up the test
  // inside the call.
  PostMessageA(frame, WM_CLOSE, 0, 0);
  return wait_exit();
}

LRESULT Workbench::command(int id) {
  DWORD_PTR r = 0;
  // The result stays 0 when the frame gives no answer within 20 seconds, which looks the same as a
  // command that returned 0.
  SendMessageTimeoutA(frame, WM_COMMAND, WPARAM(id), 0, SMTO_NORMAL, 20000, &r);
  return LRESULT(r);
}

void Workbench::post_command(int id) { PostMessageA(frame, WM_COMMAND, WPARAM(id), 0); }

HWND Workbench::mdi_client() const { return FindWindowExA(frame, nullptr, "MDICLIENT", nullptr); }

std::vector<HWND> Workbench::documents() const {
  std::vector<HWND> out;
  for (HWND c = GetWindow(mdi_client(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[16] = {};
    GetClassNameA(c, cls, sizeof cls);
    // The MDI client can have other children, such as the titles of minimized windows, so only
    // classes beginning with "APP#" count.
    if (std::string(cls).rfind("APP#", 0) == 0) out.push_back(c);
  }
  return out;
}

HWND Workbench::active_document() const {
  DWORD_PTR r = 0;
  SendMessageTimeoutA(mdi_client(), WM_MDIGETACTIVE, 0, 0, SMTO_NORMAL, 20000, &r);
  return reinterpret_cast<HWND>(r);
}

HWND Workbench::message_window() const {
  std::vector<HWND> w = process_windows(pid, "CORVO#005");
  return w.empty() ? nullptr : w.front();
}

HWND Workbench::dialog_with(int controlId) const {
  // "#32770" is the system's class for dialogs, shared by all of them, so a control id tells them
  // apart. GetDlgItem sees direct children only.
  for (HWND d : process_windows(pid, "#32770"))
    if (IsWindowVisible(d) && GetDlgItem(d, controlId)) return d;
  return nullptr;
}

HWND Workbench::file_dialog() const {
  for (HWND d : process_windows(pid, "#32770"))
    if (IsWindowVisible(d) && (GetDlgItem(d, cmb13) || GetDlgItem(d, edt1)) && GetDlgItem(d, cmb1))
      return d;
  return nullptr;
}

int Workbench::close_discarding() {
  if (!running()) return wait_exit(0);
  PostMessageA(frame, WM_CLOSE, 0, 0);
  HWND asks = nullptr;
  // Ends at whichever comes first, the end of the program or the question; with nothing modified
  // no dialog appears and asks stays null.
  wait_for([&] { return !running() || (asks = dialog_with(IDC_SAVE_LIST)) != nullptr; });
  if (asks) {
    // Posted messages to one window keep their order, so everything is set to "no save" before OK
    // closes the dialog.
    PostMessageA(asks, WM_COMMAND, IDC_ALL_TO_NOSAVE, 0);
    PostMessageA(asks, WM_COMMAND, IDOK, 0);
  }
  return wait_exit();
}

void Workbench::dismiss_messages() {
  for (HWND m : process_windows(pid, "CORVO#005")) {
    PostMessageA(m, WM_KEYDOWN, VK_RETURN, 1);
    // The top two bits mark a key that was down and is now released, as in a real key-up; the low
    // 1 is the repeat count.
    PostMessageA(m, WM_KEYUP, VK_RETURN, 0xC0000001);
  }
  wait_for([&] { return process_windows(pid, "CORVO#005").empty(); }, 5000);
}

}  // namespace e2e
