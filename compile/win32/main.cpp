// compile.exe: runs one tool as the parameter file names it (parameters.h), its standard
// input from the input file and its standard output and error into the output file, waits
// for it and deletes the parameter file. The tool and all it starts run in a job that ends
// with this program.
#include <windows.h>

#include <string>

#include "compile/parameters.h"
#include "compile/unix_tool.h"
#include "compile/win32/unix_side.h"

namespace {

using namespace compile;

// A handle closed when it goes out of scope.
struct Handle {
  HANDLE h = nullptr;
  Handle() = default;
  explicit Handle(HANDLE v) : h(v == INVALID_HANDLE_VALUE ? nullptr : v) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (h) CloseHandle(h);
  }
  explicit operator bool() const { return h != nullptr; }
  void reset(HANDLE v) {
    if (h) CloseHandle(h);
    h = v == INVALID_HANDLE_VALUE ? nullptr : v;
  }
};

bool read_file(const char* name, std::string* text) {
  Handle f(CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f) return false;
  // Five full lines with their ends, and one byte more to see that there is more.
  const size_t limit = 5 * (kMaxLine + 2) + 1;
  text->clear();
  char buf[65536];
  DWORD got = 0;
  while (text->size() < limit && ReadFile(f.h, buf, sizeof buf, &got, nullptr) && got > 0)
    text->append(buf, got);
  return true;
}

bool is_folder(const std::string& name) {
  DWORD a = GetFileAttributesA(name.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool is_file(const std::string& name) {
  DWORD a = GetFileAttributesA(name.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::string environment(const char* name) {
  char small[1];
  DWORD n = GetEnvironmentVariableA(name, small, 0);
  if (n == 0) return std::string();
  std::string value(n, '\0');
  n = GetEnvironmentVariableA(name, value.data(), n);
  value.resize(n);
  return value;
}

std::string full_path(const std::string& name) {
  DWORD n = GetFullPathNameA(name.c_str(), 0, nullptr, nullptr);
  if (n == 0) return name;
  std::string out(n, '\0');
  n = GetFullPathNameA(name.c_str(), n, out.data(), nullptr);
  out.resize(n);
  return out;
}

class Run {
 public:
  explicit Run(const Parameters& p) : p_(p) {}

  uint32_t go() {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    // Others may read the output while it grows, not write it.
    out_.reset(CreateFileA(p_.output.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                           &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out_) return kStatusNoOutputFile;

    std::string dir;  // empty: where this program runs
    if (char drive = workdir_drive(p_.workdir)) {
      char root[] = {drive, ':', '\\', 0};
      if (GetDriveTypeA(root) == DRIVE_NO_ROOT_DIR) report(kErrorDrive);
      if (is_folder(p_.workdir))
        dir = full_path(p_.workdir);
      else
        report(kErrorDirectory);
    }

    Handle in(CreateFileA(p_.input.c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!in) {
      report(kErrorInput);
      return kStatusNoInputFile;
    }

    std::string found;
    for (const std::string& c : program_candidates(p_.program, dir, environment("PATH")))
      if (is_file(c)) {
        found = full_path(c);
        break;
      }
    if (!found.empty()) return start_and_wait(found, dir, in.h);
    // Under Wine the machine's own tools (gcc, make) are Linux programs.
    UnixSide unix;
    if (unix.available()) return run_on_unix_side(unix, dir);
    report(kErrorNotFound);
    return kStatusNotFound;
  }

 private:
  void report(const char* message) {
    std::string text = error_text(message);
    DWORD written = 0;
    WriteFile(out_.h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }

  uint32_t run_on_unix_side(const UnixSide& unix, std::string dir) {
    if (dir.empty()) {
      char here[MAX_PATH];
      DWORD n = GetCurrentDirectoryA(MAX_PATH, here);
      dir.assign(here, n < MAX_PATH ? n : 0);
    }
    std::string statusFile = p_.output + ".rc";
    UnixRun run{utf8_from_ansi(p_.program), utf8_from_ansi(p_.arguments), unix.name(dir),
                unix.name(p_.input), unix.name(p_.output), unix.name(statusFile)};
    if (run.dir.empty() || run.input.empty() || run.output.empty() || run.status.empty() ||
        !unix.run(unix_tool_argv(run))) {
      report(kErrorNotStarted);
      return kStatusNotStarted;
    }
    std::string text;
    read_file(statusFile.c_str(), &text);
    DeleteFileA(statusFile.c_str());
    int status = unix_tool_status(text);
    if (status == -1) {
      report(kErrorNotFound);
      return kStatusNotFound;
    }
    if (status < 0) {
      report(kErrorNotStarted);
      return kStatusNotStarted;
    }
    return static_cast<uint32_t>(status);
  }

  uint32_t start_and_wait(const std::string& found, const std::string& dir, HANDLE in) {
    std::string comspec = environment("ComSpec");
    if (comspec.empty()) comspec = "cmd.exe";
    std::string line = tool_command_line(found, p_.arguments, comspec);

    // Every process of the tree belongs to the job, which ends them all when its last
    // handle closes: when the tool has ended, or when this program is ended.
    Handle job(CreateJobObjectA(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!job || !SetInformationJobObject(job.h, JobObjectExtendedLimitInformation, &limits,
                                         sizeof limits)) {
      report(kErrorNotStarted);
      return kStatusNotStarted;
    }

    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in;
    si.hStdOutput = out_.h;
    si.hStdError = out_.h;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr,
                        dir.empty() ? nullptr : dir.c_str(), &si, &pi)) {
      report(kErrorNotStarted);
      return kStatusNotStarted;
    }
    Handle process(pi.hProcess);
    Handle thread(pi.hThread);
    if (!AssignProcessToJobObject(job.h, pi.hProcess)) {
      TerminateProcess(pi.hProcess, kStatusNotStarted);
      report(kErrorNotStarted);
      return kStatusNotStarted;
    }
    ResumeThread(pi.hThread);
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD status = kStatusNotStarted;
    GetExitCodeProcess(pi.hProcess, &status);
    return status;
  }

  const Parameters& p_;
  Handle out_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return static_cast<int>(kStatusUsage);
  std::string text;
  if (!read_file(argv[1], &text)) return static_cast<int>(kStatusNoParameterFile);
  Parameters p;
  uint32_t status = parse_parameters(text, &p) ? Run(p).go() : kStatusBadParameterFile;
  // The very last action: the workbench takes the missing file for the end of the run.
  DeleteFileA(argv[1]);
  return static_cast<int>(status);
}
