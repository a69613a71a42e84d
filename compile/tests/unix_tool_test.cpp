// The script that runs a Linux tool for compile.exe, run here by the real /bin/sh with a
// parent process standing in for compile.exe.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "compile/unix_tool.h"

namespace {

std::string slurp(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Running: not ended, also not ended and waiting to be collected.
bool alive(pid_t pid) {
  std::string stat = slurp("/proc/" + std::to_string(pid) + "/stat");
  size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z' &&
         stat[close + 2] != 'X';
}

template <typename F>
bool wait_for(F done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

class UnixTool : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vlunixtool-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    std::ofstream(dir_ + "/in") << "eingabe\n";
    std::ofstream(dir_ + "/out") << "vorher\n";
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  compile::UnixRun run(const std::string& program, const std::string& arguments) {
    return {program, arguments, dir_, dir_ + "/in", dir_ + "/out", dir_ + "/status"};
  }

  // Starts the stand-in for compile.exe: it runs the script and waits for it.
  pid_t start(const compile::UnixRun& r) {
    pid_t parent = fork();
    if (parent == 0) {
      std::vector<std::string> args = compile::unix_tool_argv(r);
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      pid_t script = fork();
      if (script == 0) {
        execv("/bin/sh", argv.data());
        _exit(127);
      }
      int st = 0;
      waitpid(script, &st, 0);
      _exit(0);
    }
    return parent;
  }
  void finish(pid_t parent) {
    int st = 0;
    waitpid(parent, &st, 0);
  }

  std::string dir_;
};

TEST_F(UnixTool, RunsTheCommandLineInTheFolderWithTheFiles) {
  // The folder's name would be code if it were ever read as a command.
  std::string odd = dir_ + "/a b;$(touch x)'\"";
  ASSERT_EQ(mkdir(odd.c_str(), 0700), 0);
  compile::UnixRun r = run("echo", "out; echo err >&2; cat; pwd; exit 5");
  r.dir = odd;
  finish(start(r));
  EXPECT_EQ(slurp(dir_ + "/out"), "vorher\nout\nerr\neingabe\n" + odd + "\n");
  EXPECT_EQ(compile::unix_tool_status(slurp(dir_ + "/status")), 5);
  EXPECT_NE(access((odd + "/x").c_str(), F_OK), 0);
  EXPECT_NE(access((dir_ + "/x").c_str(), F_OK), 0);
}

TEST_F(UnixTool, AToolThatIsNotThereIsToldApart) {
  finish(start(run("nichtda-vl", "-c x.c")));
  EXPECT_EQ(compile::unix_tool_status(slurp(dir_ + "/status")), -1);
  EXPECT_EQ(slurp(dir_ + "/out"), "vorher\n");
  EXPECT_EQ(compile::unix_tool_status(""), -2);
  EXPECT_EQ(compile::unix_tool_status("12\n"), 12);
  EXPECT_EQ(compile::unix_tool_status("x"), -2);
}

// When compile.exe is gone, the tool and what it started end, and no status is left behind;
// what a tool leaves running when it ends ends too.
TEST_F(UnixTool, TheToolsGroupEndsWithTheParentAndWithTheTool) {
  std::string ids = dir_ + "/ids";
  pid_t parent = start(run("sleep", "300 & echo $$ $! >'" + ids + "'; wait"));
  ASSERT_GT(parent, 0);
  ASSERT_TRUE(wait_for([&] { return slurp(ids).find('\n') != std::string::npos; }));
  std::istringstream in(slurp(ids));
  pid_t tool = 0, child = 0;
  in >> tool >> child;
  ASSERT_TRUE(alive(child));
  kill(parent, SIGKILL);
  finish(parent);
  EXPECT_TRUE(wait_for([&] { return !alive(tool) && !alive(child); }));
  if (tool > 1) kill(-tool, SIGKILL);  // nothing is left running when the test fails
  EXPECT_NE(access((dir_ + "/status").c_str(), F_OK), 0);

  std::remove(ids.c_str());
  finish(start(run("sh", "-c \"sleep 300 & echo \\$! >'" + ids + "'\"")));
  std::istringstream left(slurp(ids));
  left >> child;
  ASSERT_GT(child, 0);
  EXPECT_TRUE(wait_for([&] { return !alive(child); }));
  if (child > 1) kill(child, SIGKILL);
  EXPECT_EQ(compile::unix_tool_status(slurp(dir_ + "/status")), 0);
}

}  // namespace
