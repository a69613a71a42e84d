// compile.exe as the workbench runs it: a parameter file, the probe tool (probe.cpp) or a
// batch file, and what lands in the output file, the exit status, the parameter file deleted
// at the end, and the tool's process tree ended with compile.exe.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "compile/parameters.h"
#include "filters/loader.h"

namespace {

std::string program_folder() {
  char self[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string s(self, n);
  return s.substr(0, s.find_last_of('\\'));
}

void remove_tree(const std::string& dir) {
  WIN32_FIND_DATAA d;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &d);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string name = d.cFileName;
      if (name == "." || name == "..") continue;
      std::string path = dir + "\\" + name;
      if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        remove_tree(path);
      else
        DeleteFileA(path.c_str());
    } while (FindNextFileA(h, &d));
    FindClose(h);
  }
  RemoveDirectoryA(dir.c_str());
}

// Waits until done() holds, at most timeoutMs; true when it did.
template <typename F>
bool wait_for(F done, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(10);
  }
  return true;
}

// True when the process with this id ends within timeoutMs (or is gone already). One that
// does not is ended here, so that a failing test leaves nothing running.
bool process_ends(DWORD id, DWORD timeoutMs) {
  HANDLE p = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id);
  if (!p) return true;
  bool ended = WaitForSingleObject(p, timeoutMs) == WAIT_OBJECT_0;
  if (!ended) TerminateProcess(p, 1);
  CloseHandle(p);
  return ended;
}

// Wine's Linux side as the tests see it: names of files and whether a process still runs.
class Linux {
 public:
  Linux() {
    spawn_ = reinterpret_cast<Spawn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll"), "__wine_unix_spawnvp")));
    unixName_ = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
  }
  bool available() const { return spawn_ && unixName_; }
  std::string name(const std::string& windowsName) const {
    std::wstring w(windowsName.begin(), windowsName.end());
    char* u = unixName_(w.c_str());
    std::string out = u ? u : "";
    if (u) HeapFree(GetProcessHeap(), 0, u);
    return out;
  }
  // Running and not ended (a process that has ended but is not yet collected counts as ended).
  bool alive(unsigned long pid) const {
    std::string id = std::to_string(pid);
    char sh[] = "/bin/sh", c[] = "-c", name[] = "sh";
    char script[] = "kill -0 \"$1\" 2>/dev/null && ! grep -q ') [ZX] ' /proc/$1/stat";
    char* argv[] = {sh, c, script, name, id.data(), nullptr};
    return spawn_(argv, 1) == 0;
  }

 private:
  using Spawn = long(__cdecl*)(char* const argv[], int wait);
  using UnixName = char*(__cdecl*)(const wchar_t* name);
  Spawn spawn_ = nullptr;
  UnixName unixName_ = nullptr;
};

class CompileRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static int counter = 0;
    folder_ = std::string(temp) + "vlcompile-" + std::to_string(GetCurrentProcessId()) + "-" +
              std::to_string(++counter);
    remove_tree(folder_);  // process ids come again: a folder of an earlier run goes
    ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
    bin_ = program_folder();
    write("inp.tmp", "");
  }
  void TearDown() override { remove_tree(folder_); }

  std::string file(const std::string& name) const { return folder_ + "\\" + name; }
  std::string probe() const { return bin_ + "\\compile_probe.exe"; }

  void write(const std::string& name, const std::string& text) {
    HANDLE f = CreateFileA(file(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(f);
  }
  std::string read(const std::string& name) {
    HANDLE f = CreateFileA(file(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return "(missing)";
    std::string text;
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(f, buf, sizeof buf, &got, nullptr) && got > 0) text.append(buf, got);
    CloseHandle(f);
    return text;
  }
  bool exists(const std::string& name) {
    return GetFileAttributesA(file(name).c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  // The parameter file for this tool, output cmp.tmp and input inp.tmp in the folder.
  void parameters(const std::string& program, const std::string& arguments,
                  const std::string& workdir) {
    compile::Parameters p{file("cmp.tmp"), file("inp.tmp"), program, arguments, workdir};
    std::string text;
    ASSERT_TRUE(compile::format_parameters(p, &text));
    write("par.tmp", text);
  }

  // Starts compile.exe with the command tail (the parameter file by default) in the folder.
  HANDLE start(const std::string& tail) {
    std::string line = "\"" + bin_ + "\\compile.exe\"" + tail;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        folder_.c_str(), &si, &pi))
      return nullptr;
    CloseHandle(pi.hThread);
    return pi.hProcess;
  }
  HANDLE start() { return start(" \"" + file("par.tmp") + "\""); }

  // Runs compile.exe to its end; its exit status.
  DWORD run(const std::string& tail) {
    HANDLE p = start(tail);
    EXPECT_NE(p, nullptr);
    if (!p) return 0xFFFFFFFF;
    EXPECT_EQ(WaitForSingleObject(p, 60000), WAIT_OBJECT_0);
    DWORD status = 0xFFFFFFFF;
    GetExitCodeProcess(p, &status);
    CloseHandle(p);
    return status;
  }
  DWORD run() { return run(" \"" + file("par.tmp") + "\""); }

  std::string folder_;
  std::string bin_;
};

TEST_F(CompileRun, RunsTheToolWithItsInputAndBothOutputsInTheOrderWritten) {
  write("inp.tmp", "hello\r\n");
  parameters(probe(), "lines 3 7", "");
  EXPECT_EQ(run(), 7u);
  EXPECT_EQ(read("cmp.tmp"), "out 1\nerr 1\nout 2\nerr 2\nout 3\nerr 3\nin: hello\r\n");
  EXPECT_FALSE(exists("par.tmp"));
  EXPECT_TRUE(exists("inp.tmp"));  // the workbench deletes the output and input files
}

TEST_F(CompileRun, TheToolRunsInTheWorkingDirectoryAndIsFoundThere) {
  // No working directory: where compile.exe was started.
  parameters(probe(), "where", "");
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(read("cmp.tmp").substr(0, 5 + folder_.size() + 1), "dir: " + folder_ + "\n");

  // A working directory with a blank; the tool named without extension is found in it, and
  // its command tail arrives as written.
  std::string sub = file("mein src");
  ASSERT_TRUE(CreateDirectoryA(sub.c_str(), nullptr));
  ASSERT_TRUE(CopyFileA(probe().c_str(), (sub + "\\werkzeug.exe").c_str(), FALSE));
  parameters("werkzeug", "where \"a b\" c", sub + "\\");
  EXPECT_EQ(run(), 0u);
  std::string out = read("cmp.tmp");
  EXPECT_EQ(out.substr(0, out.find('\n')), "dir: " + sub);
  EXPECT_NE(out.find("\\werkzeug.exe\" where \"a b\" c\n"), std::string::npos) << out;
}

TEST_F(CompileRun, AWorkingDirectoryOnAMissingDriveIsReportedAndTheToolStillRuns) {
  DWORD drives = GetLogicalDrives();
  char letter = 0;
  for (char c = 'Q'; c >= 'D' && !letter; --c)
    if (!(drives & (1u << (c - 'A')))) letter = c;
  ASSERT_NE(letter, 0);
  parameters(probe(), "where", std::string(1, letter) + ":\\SRC");
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(read("cmp.tmp").substr(0, 200).rfind(
                compile::error_text(compile::kErrorDrive) +
                    compile::error_text(compile::kErrorDirectory) + "dir: " + folder_ + "\n",
                0),
            0u)
      << read("cmp.tmp");
}

TEST_F(CompileRun, FailuresAreWrittenIntoTheOutputAndTheParameterFileIsDeleted) {
  struct Case {
    const char* name;
    std::string program;
    bool input;
    DWORD status;
    std::string output;
  } cases[] = {
      {"no such tool", "nichtda", true, compile::kStatusNotFound,
       compile::error_text(compile::kErrorNotFound)},
      {"no such tool with a folder", file("nichtda.exe"), true, compile::kStatusNotFound,
       compile::error_text(compile::kErrorNotFound)},
      {"a tool that is no program", file("inp.tmp"), true, compile::kStatusNotStarted,
       compile::error_text(compile::kErrorNotStarted)},
      {"no input file", probe(), false, compile::kStatusNoInputFile,
       compile::error_text(compile::kErrorInput)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.input) write("inp.tmp", "");
    else DeleteFileA(file("inp.tmp").c_str());
    parameters(c.program, "lines 1 0", "");
    EXPECT_EQ(run(), c.status);
    EXPECT_EQ(read("cmp.tmp"), c.output);
    EXPECT_FALSE(exists("par.tmp"));
  }

  // An output file that cannot be made: nothing to write into, the end still shows.
  compile::Parameters p{file("nofolder\\cmp.tmp"), file("inp.tmp"), probe(), "lines 1 0", ""};
  std::string text;
  ASSERT_TRUE(compile::format_parameters(p, &text));
  write("par.tmp", text);
  EXPECT_EQ(run(), compile::kStatusNoOutputFile);
  EXPECT_FALSE(exists("par.tmp"));

  // A parameter file with an overlong line is deleted unread.
  write("par.tmp", "a\nb\nc\n" + std::string(compile::kMaxLine + 1, 'x') + "\n\n");
  EXPECT_EQ(run(), compile::kStatusBadParameterFile);
  EXPECT_FALSE(exists("par.tmp"));
}

TEST_F(CompileRun, AnyOtherNumberOfArgumentsDoesNothing) {
  parameters(probe(), "lines 1 0", "");
  EXPECT_EQ(run(""), compile::kStatusUsage);
  EXPECT_EQ(run(" \"" + file("par.tmp") + "\" zwei"), compile::kStatusUsage);
  EXPECT_TRUE(exists("par.tmp"));
  EXPECT_FALSE(exists("cmp.tmp"));
  EXPECT_EQ(run(" \"" + file("nichtda.tmp") + "\""), compile::kStatusNoParameterFile);
}

TEST_F(CompileRun, ABatchFileRunsThroughTheCommandInterpreter) {
  write("bau.bat", "@echo gebaut %1\r\n@exit /b 3\r\n");
  parameters("bau", "alles", folder_);
  EXPECT_EQ(run(), 3u);
  EXPECT_EQ(read("cmp.tmp"), "gebaut alles\r\n");
}

// Ending compile.exe, as the workbench cancels a build, ends the tool and what it started.
TEST_F(CompileRun, EndingCompileEndsTheToolsWholeTree) {
  parameters(probe(), "tree \"" + file("ids.txt") + "\"", "");
  HANDLE p = start();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(wait_for([&] { return exists("ids.txt"); }, 30000));
  std::string ids = read("ids.txt");
  DWORD tool = std::stoul(ids), child = std::stoul(ids.substr(ids.find(' ') + 1));
  HANDLE childHandle = OpenProcess(SYNCHRONIZE, FALSE, child);
  ASSERT_NE(childHandle, nullptr);
  EXPECT_EQ(WaitForSingleObject(childHandle, 0), static_cast<DWORD>(WAIT_TIMEOUT));  // it hangs
  CloseHandle(childHandle);
  ASSERT_TRUE(TerminateProcess(p, compile::kStatusCancelled));
  EXPECT_EQ(WaitForSingleObject(p, 30000), WAIT_OBJECT_0);
  EXPECT_TRUE(process_ends(tool, 30000));
  EXPECT_TRUE(process_ends(child, 30000));
  CloseHandle(p);
}

// A process the tool leaves behind does not outlive the run.
TEST_F(CompileRun, WhatTheToolLeavesRunningEndsWithIt) {
  parameters(probe(), "leave \"" + file("ids.txt") + "\"", "");
  EXPECT_EQ(run(), 0u);
  std::string ids = read("ids.txt");
  ASSERT_NE(ids.find(' '), std::string::npos);
  EXPECT_TRUE(process_ends(std::stoul(ids.substr(ids.find(' ') + 1)), 30000));
}

// Under Wine a tool that is no Windows program is looked for among the Linux programs (the
// machine's gcc and make): it runs with the same files and folder, its status comes back.
TEST_F(CompileRun, UnderWineALinuxToolRunsWithTheFilesAndTheFolder) {
  Linux linux;
  if (!linux.available()) GTEST_SKIP() << "not under Wine";
  write("inp.tmp", "eingabe\n");
  std::string sub = file("mein src");
  ASSERT_TRUE(CreateDirectoryA(sub.c_str(), nullptr));
  parameters("sh", "-c 'echo out; echo err >&2; cat; pwd; exit 5'", sub);
  EXPECT_EQ(run(), 5u);
  EXPECT_EQ(read("cmp.tmp"), "out\nerr\neingabe\n" + linux.name(sub) + "\n");
  EXPECT_FALSE(exists("par.tmp"));
  EXPECT_FALSE(exists("cmp.tmp.rc"));

  // After a failure of its own, the tool's output follows compile.exe's message.
  parameters("sh", "-c 'echo da'", "C:\\NICHTDA-VL");
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(read("cmp.tmp"), compile::error_text(compile::kErrorDirectory) + "da\n");
}

TEST_F(CompileRun, UnderWineEndingCompileEndsTheLinuxToolsTree) {
  Linux linux;
  if (!linux.available()) GTEST_SKIP() << "not under Wine";
  parameters("sleep", "300 & echo $$ $! >'" + linux.name(file("ids.txt")) + "'; wait", "");
  HANDLE p = start();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(wait_for([&] { return read("ids.txt").find('\n') != std::string::npos; }, 30000));
  std::string ids = read("ids.txt");
  unsigned long tool = std::stoul(ids), child = std::stoul(ids.substr(ids.find(' ') + 1));
  EXPECT_TRUE(linux.alive(child));
  ASSERT_TRUE(TerminateProcess(p, compile::kStatusCancelled));
  EXPECT_EQ(WaitForSingleObject(p, 30000), WAIT_OBJECT_0);
  CloseHandle(p);
  EXPECT_TRUE(wait_for([&] { return !linux.alive(tool) && !linux.alive(child); }, 30000));
  EXPECT_FALSE(exists("cmp.tmp.rc"));
}

// The machine's gcc on a file with an error, as a Compile of the workbench runs it: the object
// is not made, gcc's status and its message come back, and msggcc reads the message.
TEST_F(CompileRun, UnderWineTheRealGccReportsAnErrorThatMsggccReads) {
  Linux linux;
  if (!linux.available()) GTEST_SKIP() << "not under Wine";
  write("fehler.c", "int main(void)\n{\n  return x;\n}\n");
  parameters("gcc", "-c fehler.c", folder_);
  DWORD status = run();
  std::string out = read("cmp.tmp");
  // gcc is one of the packages scripts/deps.sh installs: not finding it is a fault of the search.
  ASSERT_NE(status, compile::kStatusNotFound);
  EXPECT_EQ(status, 1u) << out;
  EXPECT_FALSE(exists("fehler.o"));

  filters::LoadedFilter gcc;
  ASSERT_EQ(filters::load_filter("msggcc.dll", &gcc), filters::LoadResult::ok);
  int messages = 0;
  size_t at = 0;
  for (size_t end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
    filters::FilterResult r;
    if (filters::offer_line(&gcc, 1, out.substr(at, end - at).c_str(), &r) != 0) continue;
    if (++messages > 1) continue;
    EXPECT_STREQ(r.file, "fehler.c");
    EXPECT_STREQ(r.position, "3,10");
  }
  filters::free_filter(&gcc);
  EXPECT_GE(messages, 1) << out;

  write("fehler.c", "int main(void)\n{\n  return 0;\n}\n");
  parameters("gcc", "-c fehler.c", folder_);
  EXPECT_EQ(run(), 0u) << read("cmp.tmp");
  EXPECT_TRUE(exists("fehler.o"));
}

}  // namespace
