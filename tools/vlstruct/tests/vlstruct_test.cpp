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

#include "platform/fault.h"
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
