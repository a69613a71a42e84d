// The converter: its command line (exit codes, messages, help), convert and tree on a real
// file, and that a failed write never replaces a good target.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/fault.h"
#include "platform/files.h"
#include "platform/tests/fault_walk.h"
#include "tools/vlstruct/convert.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out, err;
};

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class VlstructTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vlstruct-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  Outcome Vlstruct(const std::string& args) {
    std::string out = (dir / "stdout").string(), err = (dir / "stderr").string();
    std::string cmd = std::string("'") + VLSTRUCT_EXE + "' " + args + " >'" + out + "' 2>'" + err + "'";
    int rc = std::system(cmd.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, Slurp(out), Slurp(err)};
  }
  std::string Fixture(const char* name) { return std::string(VLSTRUCT_FIXTURES) + "/" + name; }
  // The names in the test's folder, sorted.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir;
};

TEST_F(VlstructTest, ConvertWritesAFileThatConvertsToItself) {
  std::string out = (dir / "out.c").string(), again = (dir / "again.c").string();
  Outcome r = Vlstruct("convert --user tester '" + Fixture("chains.c") + "' '" + out + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string written = Slurp(out);
  EXPECT_EQ(written.rfind("/*~~*/\r\n/*\r\ntester\r\n", 0), 0u);
  ASSERT_EQ(Vlstruct("convert --user tester '" + out + "' '" + again + "'").status, 0);
  EXPECT_EQ(Slurp(again), written);
  // No fresh file is left beside the target.
  EXPECT_EQ(Listing(), (std::vector<std::string>{"again.c", "out.c", "stderr", "stdout"}));
}

TEST_F(VlstructTest, TreePrintsKindLineAndText) {
  Outcome r = Vlstruct("tree --option ContractFunction=0 '" + Fixture("nofinal.c") + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            // The comment in front of the function belongs to its head.
            "F 1 \"/* No line feed at the end of the file. */\\nint last(int v)\\n\"\n"
            "  L 4 \"while (v > 3)\\n\"\n"
            "    T 4 \"v--;\\n\"\n"
            "  T 5 \"return v;\\n\"\n");
}

TEST_F(VlstructTest, BadCallsAndBadFilesGiveMessagesAndExitCodes) {
  struct Case {
    std::string args;
    int status;
    const char* message;  // part of the message on standard error
  } cases[] = {
      {"", 1, "es fehlt ein Befehl"},
      {"frobnicate x", 1, "unbekannter Befehl"},
      {"convert onlyone.c", 1, "convert braucht EIN und AUS"},
      {"tree --option Nonsense=1 x.c", 1, "unbekannte Option"},
      {"tree --option CondCompile=x x.c", 1, "NAME=ZAHL"},
      {"tree --bogus x.c", 1, "unbekannter Schalter"},
      {"tree '" + (dir / "missing.c").string() + "'", 2, "kann nicht gelesen werden"},
      {"convert '" + Fixture("knr.c") + "' '" + (dir / "no-such-folder" / "x.c").string() + "'", 3,
       "kann nicht geschrieben werden"},
  };
  for (const Case& c : cases) {
    Outcome r = Vlstruct(c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
  }
  Outcome help = Vlstruct("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("vlstruct convert"), std::string::npos);
  EXPECT_NE(help.out.find("ContractFunction"), std::string::npos);
}

TEST_F(VlstructTest, AFailedWriteLeavesTheOldTargetInPlace) {
  fs::path target = dir / "keep.c";
  std::ofstream(target) << "good old content\n";
  vlstruct::InstallServices();
  // Large enough for several writes of the writer's buffer: the first or a later one fails.
  fs::path source = dir / "big.c";
  {
    std::ofstream big(source);
    for (int i = 0; i < 2000; ++i) big << "int v" << i << " = " << i << ";\n";
  }
  vlstruct::Document d;
  ASSERT_TRUE(d.ok());
  ASSERT_EQ(vlstruct::Read(d, source.string()), PL_OK);
  auto reset = [&] { std::ofstream(target, std::ios::binary | std::ios::trunc) << "good old content\n"; };
  auto write = [&] { return vlstruct::Write(d, target.string()); };
  // Every file call fails in turn, once or from then on; the fresh file that cannot take the
  // target's place is told apart.
  for (bool fromThenOn : {false, true}) {
    for (const plat::walk::Point& p : plat::walk::points([&] { reset(), write(); }, fromThenOn)) {
      SCOPED_TRACE(p.name());
      reset();
      p.plan();
      int status = write();
      plat::fault_clear();
      EXPECT_EQ(status, p.op == plat::FaultOp::FileReplace ? -1 : SC_WRITE_FAILED);
      EXPECT_EQ(Slurp(target), "good old content\n");
      EXPECT_EQ(Listing(), (std::vector<std::string>{"big.c", "keep.c"}));
    }
  }
  EXPECT_EQ(vlstruct::Write(d, target.string()), SC_OK);
  EXPECT_EQ(Slurp(target).rfind("/*~~*/", 0), 0u);
}

}  // namespace

namespace {

// The older structogram formats are read as the editor reads them, not as C text.
TEST_F(VlstructTest, TheOlderFormatsAreReadAsTheEditorReadsThem) {
  Outcome b = Vlstruct(std::string("tree '") + VLSTRUCT_OLD_FORMATS + "/sample_b.stg'");
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(b.out.rfind("F 0 \"void f(void)\"\n  K 0 \"Kommentar \xE4\"\n  I 0 \"if (a)\"\n    V 0\n", 0), 0u)
      << b.out;
  std::string out = (dir / "a.c").string();
  Outcome a = Vlstruct(std::string("convert '") + VLSTRUCT_OLD_FORMATS + "/sample_a.stg' '" + out + "'");
  ASSERT_EQ(a.status, 0) << a.err;
  Outcome back = Vlstruct("tree '" + out + "'");
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.out.rfind("F ", 0), 0u) << back.out;
  EXPECT_NE(back.out.find("\"int main(void)\\n\""), std::string::npos) << back.out;
  EXPECT_NE(back.out.find("# "), std::string::npos) << back.out;  // the #ifdef of the file
}

// A file of the older format A whose first text ends inside a block comment that it opens: the
// structure after it would lie inside the comment in C. convert writes nothing, says why, and
// leaves a target that is there as it was.
TEST_F(VlstructTest, ATextThatEndsInsideACommentIsNotWritten) {
  // Format A: 14 header lines (the second says what the file is), then the records: kind, link
  // byte (1 children, 2 a next element), the text's length in five digits, the text.
  std::string head = std::string(168, ' ') + "\nstructogram file\n";
  for (int k = 3; k <= 14; ++k) head += "header line " + std::to_string(k) + "\n";
  auto record = [](char kind, int link, const std::string& text) {
    char length[6];
    std::snprintf(length, sizeof length, "%5d", int(text.size()));
    return std::string(1, kind) + char(link) + length + text;
  };
  const fs::path source = dir / "open.stg", target = dir / "open.c";
  std::ofstream(source, std::ios::binary)
      << head + record('F', 1, "void f(void)") + record('T', 2, "x = 1; /* open") + record('T', 0, "y();");
  Outcome tree = Vlstruct("tree '" + source.string() + "'");
  ASSERT_EQ(tree.status, 0) << tree.err;
  ASSERT_NE(tree.out.find("T 0 \"x = 1; /* open\"\n  T 0 \"y();\""), std::string::npos) << tree.out;
  for (bool present : {false, true}) {
    SCOPED_TRACE(present ? "over an existing target" : "without a target");
    if (present) std::ofstream(target, std::ios::binary) << "old\n";
    Outcome r = Vlstruct("convert '" + source.string() + "' '" + target.string() + "'");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "vlstruct: " + vlstruct::WriteMessage(SC_OPEN_COMMENT, target.string()) + "\n");
    EXPECT_NE(r.err.find("endet in einem Kommentar"), std::string::npos) << r.err;
    if (present)
      EXPECT_EQ(Slurp(target), "old\n");
    else
      EXPECT_FALSE(fs::exists(target));
    std::vector<std::string> files{"open.stg", "stderr", "stdout"};
    if (present) files.insert(files.begin(), "open.c");
    EXPECT_EQ(Listing(), files);
  }
}

// convert writes through a link to the file it names, keeps the target's permissions and its
// other names, refuses a write-protected target, and touches no file of its own choosing.
TEST_F(VlstructTest, ConvertKeepsTheTargetsFileAndRefusesAWriteProtectedOne) {
  const std::string source = Fixture("chains.c");
  auto convert = [&](const fs::path& to) { return Vlstruct("convert '" + source + "' '" + to.string() + "'"); };
  fs::path real = dir / "real.c", link = dir / "link.c", second = dir / "second.c";
  std::ofstream(real) << "old\n";
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("real.c", link);
  fs::create_hard_link(real, second);
  // A name an earlier converter used for its temporary file is somebody else's.
  std::ofstream(dir / "link.c.vlstruct-neu") << "theirs\n";
  Outcome r = convert(link);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Slurp(real).rfind("/*~~*/", 0), 0u);
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::mask, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(fs::equivalent(real, second));
  EXPECT_EQ(Slurp(dir / "link.c.vlstruct-neu"), "theirs\n");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"link.c", "link.c.vlstruct-neu", "real.c", "second.c",
                                                 "stderr", "stdout"}));
  const std::string converted = Slurp(real);
  fs::permissions(real, fs::perms::owner_read);
  Outcome refused = convert(real);
  EXPECT_EQ(refused.status, 3);
  EXPECT_NE(refused.err.find("schreibgesch\xC3\xBCtzt"), std::string::npos) << refused.err;
  EXPECT_EQ(Slurp(real), converted);
  fs::permissions(real, fs::perms::owner_write, fs::perm_options::add);
}

// Interrupted or terminated while it writes, the converter leaves no fresh file behind and ends
// as the signal says; the target is as it was.
TEST_F(VlstructTest, ASignalDuringTheWriteRemovesTheFreshFile) {
  const fs::path target = dir / "t.c";
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    std::ofstream(target, std::ios::trunc) << "old\n";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      vlstruct::RemoveFreshFileOnSignals();
      plat::write_beside(target.c_str(), [&](plat::File f) {
        plat::file_write(f, "half", 4);
        ::raise(signal);
        return true;
      });
      ::_exit(0);  // not reached: the signal ends the program
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_EQ(Slurp(target), "old\n");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"t.c"}));
  }
}

}  // namespace
