// Driving velmarin.exe from a test (driver.h).
#include "tests/driver.h"

#include <fstream>
#include <sstream>

namespace e2e {

// Cuts the running test's own path at its last slash of either kind, so programs and DLLs are
// found beside the test whatever the current directory is.
std::string bin_dir() {
  char self[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
  std::string p(self, n);
  return p.substr(0, p.find_last_of("\\/"));
}

// The condition is tested before the deadline, so it runs at least once even with a timeout of 0.
// The unsigned subtraction survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 gives 32 ms.
bool wait_for(const std::function<bool()>& cond, int timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    if (cond()) return true;
    if (int(GetTickCount() - start) > timeoutMs) return false;
    Sleep(10);
  }
}

// A file that cannot be opened gives an empty list, the same as an empty file.
std::vector<std::string> read_lines(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream f(path, std::ios::binary);
  std::string line;
  while (std::getline(f, line)) {
    // Binary mode leaves the CR of a CRLF ending in place, so it is taken off here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

void write_text_file(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
}

std::string read_text_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string window_text(HWND w) {
  char buf[1024] = {};
  GetWindowTextA(w, buf, sizeof buf);
  return buf;
}

// Finds top-level windows only. A null cls accepts every class, and class names compare without
// regard to case.
std::vector<HWND> process_windows(DWORD pid, const char* cls) {
  struct Search {
    DWORD pid;
    const char* cls;
    std::vector<HWND> found;
  } s{pid, cls, {}};
  // EnumWindows returns only after the last callback, so handing it the address of a local is
  // sound.
  EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        char c[64] = {};
        GetClassNameA(w, c, sizeof c);
        if (owner == s->pid && (!s->cls || lstrcmpiA(c, s->cls) == 0)) s->found.push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

std::string language_text(UINT id) {
  // Loaded on the first call and kept for the life of the test process; as a data file, none of
  // its code runs.
  static HMODULE lib = LoadLibraryExA((bin_dir() + "\\corvolang.dll").c_str(), nullptr,
                                      LOAD_LIBRARY_AS_DATAFILE);
  char buf[1024] = {};
  int n = lib ? LoadStringA(lib, id, buf, sizeof buf) : 0;
  return std::string(buf, n > 0 ? size_t(n) : 0);
}

Workbench::~Workbench() {
  if (process) {
    if (running()) {
      TerminateProcess(process, 99);
      WaitForSingleObject(process, 5000);
    }
    CloseHandle(process);
  }
}

bool Workbench::launch(const std::string& ini, const std::string& args) {
  // Set in the test's own environment, which the child inherits because CreateProcessA gets a null
  // environment block.
  SetEnvironmentVariableA("VELMARIN_INI", ini.c_str());
  std::string exe = bin_dir() + "\\velmarin.exe";
  std::string line = "\"" + exe + "\" " + args;
  STARTUPINFOA si{sizeof si};
  PROCESS_INFORMATION pi{};
  // The command line parameter is not const, so it gets a writable, null-terminated copy.
  std::vector<char> buf(line.begin(), line.end());
  buf.push_back(0);
  if (!CreateProcessA(exe.c_str(), buf.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      bin_dir().c_str(), &si, &pi))
    return false;
  CloseHandle(pi.hThread);
  process = pi.hProcess;
  pid = pi.dwProcessId;
  return true;
}

bool Workbench::start(const std::string& ini, const std::string& args) {
  if (!launch(ini, args)) return false;
  // The frame shows at step 14, after the logo; the logo goes at the end of start-up.
  bool up = wait_for([&] {
    // An early exit ends the wait at once instead of using up the timeout; the check after the
    // wait then turns it into a failure.
    if (!running()) return true;
    std::vector<HWND> f = process_windows(pid, "CORVO#001");
    if (f.empty() || !IsWindowVisible(f[0])) return false;
    frame = f[0];
    return process_windows(pid, "corvo#logo").empty();
  });
  if (!up || !frame || !running()) return false;
  thread = GetWindowThreadProcessId(frame, nullptr);
  DWORD_PTR r;
  // Comes back once the frame's thread handles messages again, or after 20 seconds; the outcome is
  // not checked.
  SendMessageTimeoutA(frame, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &r);
  return true;
}

bool Workbench::running() const {
  return process && WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
}

// -1 stands for no process or one still running when the time is up.
int Workbench::wait_exit(int timeoutMs) {
  if (!process || WaitForSingleObject(process, DWORD(timeoutMs)) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  return int(code);
}

int Workbench::close() {
  if (!running()) return wait_exit(0);
  PostMessageA(frame, WM_CLOSE, 0, 0);
  return wait_exit();
}

// Waits for the handler, so a command that opens a modal dialog would hold the test here;
// post_command returns at once.
LRESULT Workbench::command(int id) {
  DWORD_PTR r = 0;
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
    // A prefix test: rfind from position 0 can match only at the start.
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
  for (HWND d : process_windows(pid, "#32770"))
    if (IsWindowVisible(d) && GetDlgItem(d, controlId)) return d;
  return nullptr;
}

void Workbench::dismiss_messages() {
  for (HWND m : process_windows(pid, "CORVO#005")) {
    PostMessageA(m, WM_KEYDOWN, VK_RETURN, 1);
    // The top two bits mark a key that was down and is being released; the low 1 is the repeat
    // count.
    PostMessageA(m, WM_KEYUP, VK_RETURN, 0xC0000001);
  }
  wait_for([&] { return process_windows(pid, "CORVO#005").empty(); }, 5000);
}

}  // namespace e2e
