// The file seam: write_beside at every failure point (the target and its folder exactly as
// before), name changes that either happen or leave everything as it was, the fresh names,
// and what the questions answer, also when the system cannot tell.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/fault.h"
#include "platform/files.h"
#include "platform/tests/fault_walk.h"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

bool fresh_name(const std::string& name) {
  return std::regex_match(name, std::regex("~vl[0-9a-f]{5}\\.tmp"));
}

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    dir_ = fs::temp_directory_path() /
           ("plat-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            std::to_string(serial++) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    plat::fault_clear();
  }
  void TearDown() override {
    plat::fault_clear();
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir_, ec))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  // The folder's files and their contents.
  std::map<std::string, std::string> folder() const {
    std::map<std::string, std::string> out;
    for (auto& e : fs::directory_iterator(dir_)) out[e.path().filename().string()] = read(e.path());
    return out;
  }
  fs::path dir_;
};

// The two kinds of writers: one that writes the open fresh file in three pieces, one that opens
// the fresh file by name, as a writer of another library does.
struct Writer {
  const char* what;
  bool byName;
};
const Writer kWriters[] = {{"through the open file", false}, {"by name", true}};

bool write_pieces(plat::File f) {
  return plat::file_write(f, "new ", 4) && plat::file_write(f, "con", 3) &&
         plat::file_write(f, "tents", 5);
}

plat::WriteFailure write_new(const std::string& target, bool byName) {
  if (!byName) return plat::write_beside(target.c_str(), write_pieces);
  return plat::write_beside(target.c_str(), [](const char* fresh) {
    plat::OwnedFile f(plat::file_create(fresh));
    return f && write_pieces(f.get());
  });
}

TEST_F(Files, WriteBesideGivesTheTargetItsNewContentsAndLeavesNothingElse) {
  for (const Writer& w : kWriters) {
    for (bool existing : {true, false}) {
      SCOPED_TRACE(std::string(w.what) + (existing ? ", over an old file" : ", a new file"));
      fs::remove_all(dir_);
      fs::create_directories(dir_);
      write(dir_ / "other", "stays");
      if (existing) write(dir_ / "t.txt", "old");
      EXPECT_EQ(write_new(path("t.txt"), w.byName), plat::WriteFailure::None);
      EXPECT_EQ(folder(), (std::map<std::string, std::string>{{"other", "stays"}, {"t.txt", "new contents"}}));
    }
  }
}

// Every call of the file seam that a write_beside makes fails in turn, alone and together with
// every later call of its kind: the failure is told by its step, the target is as it was (or
// still missing) and the folder holds exactly what it held.
TEST_F(Files, EveryFailureOfWriteBesideLeavesTargetAndFolderAsTheyWere) {
  for (const Writer& w : kWriters) {
    for (bool existing : {true, false}) {
      std::map<std::string, std::string> before{{"other", "stays"}};
      if (existing) before["t.txt"] = "old";
      auto setUp = [&] {
        for (auto& [name, bytes] : folder())
          if (!before.count(name)) fs::remove(dir_ / name);
        for (auto& [name, bytes] : before) write(dir_ / name, bytes);
      };
      for (bool fromThenOn : {false, true}) {
        auto points = plat::walk::points([&] { setUp(), write_new(path("t.txt"), w.byName); }, fromThenOn);
        // The reservation, the writes (and the creation by name), the attributes and the
        // replacement.
        ASSERT_EQ(points.size(), w.byName ? 7u : 6u);
        for (const plat::walk::Point& p : points) {
          SCOPED_TRACE(std::string(w.what) + (existing ? ", over an old file, " : ", a new file, ") + p.name());
          setUp();
          p.plan();
          plat::WriteFailure r = write_new(path("t.txt"), w.byName);
          plat::fault_clear();
          plat::WriteFailure expected = p.op == plat::FaultOp::FileReserve   ? plat::WriteFailure::Reserve
                                        : p.op == plat::FaultOp::FileReplace ? plat::WriteFailure::Replace
                                                                             : plat::WriteFailure::Write;
          EXPECT_EQ(r, expected);
          EXPECT_EQ(folder(), before);
        }
      }
    }
  }
}

TEST_F(Files, AWriterThatFailsOrThrowsLeavesNothing) {
  write(dir_ / "t.txt", "old");
  const std::map<std::string, std::string> before = folder();
  auto halfAndFail = [](plat::File f) { return plat::file_write(f, "ne", 2) && false; };
  EXPECT_EQ(plat::write_beside(path("t.txt").c_str(), halfAndFail), plat::WriteFailure::Write);
  EXPECT_EQ(folder(), before);
  auto throws = [](plat::File f) -> bool {
    plat::file_write(f, "ne", 2);
    throw std::runtime_error("no more");
  };
  EXPECT_EQ(plat::write_beside(path("t.txt").c_str(), throws), plat::WriteFailure::Write);
  EXPECT_EQ(folder(), before);
}

// Where even the deleting of the fresh file fails, the target is still as it was; the one trace
// is a file of the fresh-name scheme.
TEST_F(Files, WhenTheCleanUpFailsTooOnlyAFreshFileRemains) {
  write(dir_ / "t.txt", "old");
  plat::fault_plan(plat::FaultOp::FileWrite, 1);
  plat::fault_plan(plat::FaultOp::FileDelete, 1);
  EXPECT_EQ(write_new(path("t.txt"), false), plat::WriteFailure::Write);
  plat::fault_clear();
  std::map<std::string, std::string> after = folder();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after["t.txt"], "old");
  after.erase("t.txt");
  EXPECT_TRUE(fresh_name(after.begin()->first)) << after.begin()->first;
}

// A write-protected target is refused before anything is made.
TEST_F(Files, AWriteProtectedTargetIsRefused) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.what);
    write(dir_ / "t.txt", "old");
    fs::permissions(dir_ / "t.txt", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(write_new(path("t.txt"), w.byName), plat::WriteFailure::ReadOnly);
    EXPECT_EQ(folder(), (std::map<std::string, std::string>{{"t.txt", "old"}}));
    fs::permissions(dir_ / "t.txt", fs::perms::owner_write, fs::perm_options::add);
  }
}

// A program that is ended while it writes removes the fresh file of the write under way (its
// signal handler calls remove_file_in_writing); once write_beside is done there is none.
TEST_F(Files, TheFileInWritingCanBeRemovedWhileItIsWritten) {
  write(dir_ / "t.txt", "old");
  size_t before = 0, after = 0;
  EXPECT_EQ(plat::write_beside(path("t.txt").c_str(),
                               [&](const char* fresh) {
                                 plat::OwnedFile f(plat::file_create(fresh));
                                 plat::file_write(f.get(), "ne", 2);
                                 f.close();
                                 before = folder().size();
                                 plat::remove_file_in_writing();
                                 after = folder().size();
                                 return false;
                               }),
            plat::WriteFailure::Write);
  EXPECT_EQ(before, 2u);
  EXPECT_EQ(after, 1u);
  EXPECT_EQ(folder(), (std::map<std::string, std::string>{{"t.txt", "old"}}));
  ASSERT_EQ(write_new(path("t.txt"), false), plat::WriteFailure::None);
  write(dir_ / "keep", "k");
  plat::remove_file_in_writing();
  EXPECT_EQ(folder(), (std::map<std::string, std::string>{{"keep", "k"}, {"t.txt", "new contents"}}));
}

#ifndef _WIN32
fs::perms mode_of(const fs::path& p) { return fs::status(p).permissions() & fs::perms::mask; }

// The new file keeps the old one's permissions, whatever they were.
TEST_F(Files, WriteBesideKeepsThePermissions) {
  for (fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                         fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
                         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write |
                             fs::perms::others_read}) {
    for (const Writer& w : kWriters) {
      SCOPED_TRACE(std::string(w.what) + " " + std::to_string(static_cast<int>(mode)));
      write(dir_ / "t.txt", "old");
      fs::permissions(dir_ / "t.txt", mode);
      ASSERT_EQ(write_new(path("t.txt"), w.byName), plat::WriteFailure::None);
      EXPECT_EQ(mode_of(dir_ / "t.txt"), mode);
      EXPECT_EQ(folder(), (std::map<std::string, std::string>{{"t.txt", "new contents"}}));
    }
  }
}

// A symbolic link is followed: the file it names gets the new contents beside itself, and the
// link stays a link; so is a chain of links, and a link to a file that is not there yet.
TEST_F(Files, WriteBesideWritesThroughSymbolicLinks) {
  fs::create_directories(dir_ / "real");
  write(dir_ / "real" / "t.txt", "old");
  fs::permissions(dir_ / "real" / "t.txt", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("real/t.txt", dir_ / "near");
  fs::create_symlink(dir_ / "real" / "t.txt", dir_ / "absolute");
  fs::create_symlink("near", dir_ / "chain");
  fs::create_symlink("real/new.txt", dir_ / "dangling");
  for (const char* link : {"near", "absolute", "chain"}) {
    for (const Writer& w : kWriters) {
      SCOPED_TRACE(std::string(link) + ", " + w.what);
      write(dir_ / "real" / "t.txt", "old");
      ASSERT_EQ(write_new(path(link), w.byName), plat::WriteFailure::None);
      EXPECT_TRUE(fs::is_symlink(dir_ / link));
      EXPECT_EQ(read(dir_ / "real" / "t.txt"), "new contents");
      EXPECT_EQ(mode_of(dir_ / "real" / "t.txt"), fs::perms::owner_read | fs::perms::owner_write);
      EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "real"), fs::directory_iterator()), 1);
    }
  }
  ASSERT_EQ(write_new(path("dangling"), false), plat::WriteFailure::None);
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling"));
  EXPECT_EQ(read(dir_ / "real" / "new.txt"), "new contents");
  EXPECT_EQ(folder().size(), 5u);  // the four links and the folder, nothing fresh
  // A write-protected file behind a link is refused too.
  fs::permissions(dir_ / "real" / "t.txt", fs::perms::owner_read);
  EXPECT_EQ(write_new(path("near"), false), plat::WriteFailure::ReadOnly);
  EXPECT_EQ(read(dir_ / "real" / "t.txt"), "new contents");
}

// A file with two names gets its new contents in place, once they are complete: both names
// still name one file. At every failure point either the target's name holds the new contents
// (written in place, or, where that failed on the way, by replacing the name) or the old file
// is untouched; no fresh file stays unless deleting it failed.
TEST_F(Files, WriteBesideDoesNotSplitAHardLink) {
  auto setUp = [&] {
    for (auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
    write(dir_ / "t.txt", "old");
    fs::create_hard_link(dir_ / "t.txt", dir_ / "other name");
  };
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.what);
    setUp();
    ASSERT_EQ(write_new(path("t.txt"), w.byName), plat::WriteFailure::None);
    EXPECT_TRUE(fs::equivalent(dir_ / "t.txt", dir_ / "other name"));
    EXPECT_EQ(fs::hard_link_count(dir_ / "t.txt"), 2u);
    EXPECT_EQ(folder(), (std::map<std::string, std::string>{{"other name", "new contents"},
                                                            {"t.txt", "new contents"}}));
    for (bool fromThenOn : {false, true}) {
      for (const plat::walk::Point& p :
           plat::walk::points([&] { setUp(), write_new(path("t.txt"), w.byName); }, fromThenOn)) {
        SCOPED_TRACE(p.name());
        setUp();
        p.plan();
        const plat::WriteFailure r = write_new(path("t.txt"), w.byName);
        plat::fault_clear();
        std::map<std::string, std::string> files = folder();
        if (p.op == plat::FaultOp::FileDelete) {
          for (auto it = files.begin(); it != files.end();)
            it = fresh_name(it->first) ? files.erase(it) : std::next(it);
        }
        EXPECT_EQ(files.size(), 2u);
        const std::string other = files["other name"];
        EXPECT_TRUE(other == "old" || other == "new contents") << other;
        if (r == plat::WriteFailure::None) {
          EXPECT_EQ(files["t.txt"], "new contents");
        } else {
          EXPECT_EQ(files["t.txt"], "old");
          EXPECT_EQ(other, "old");
          EXPECT_TRUE(fs::equivalent(dir_ / "t.txt", dir_ / "other name"));
        }
      }
    }
  }
}
#endif

TEST_F(Files, NoFreshFileInAMissingFolder) {
  EXPECT_EQ(write_new(path("missing/t.txt"), false), plat::WriteFailure::Reserve);
  EXPECT_TRUE(folder().empty());
}

#ifdef _WIN32
// Windows moves nothing over a file that another program holds open without sharing its
// deletion: the fresh file goes, the target stays.
TEST_F(Files, ATargetHeldOpenIsNotReplaced) {
  write(dir_ / "t.txt", "old");
  plat::OwnedFile reader(plat::file_open(path("t.txt").c_str(), false));
  ASSERT_TRUE(reader);
  EXPECT_EQ(write_new(path("t.txt"), false), plat::WriteFailure::Replace);
  reader.close();
  EXPECT_EQ(folder(), (std::map<std::string, std::string>{{"t.txt", "old"}}));
}
#endif

// Renaming refuses an existing target, replacing does not; a failure (injected or not) leaves
// both files as they were.
TEST_F(Files, RenameAndReplaceHappenCompletelyOrNotAtAll) {
  using Change = bool (*)(const char*, const char*);
  struct Case {
    const char* what;
    Change change;
    plat::FaultOp op;
    bool targetThere, done;
  } cases[] = {
      {"rename to a new name", plat::file_rename, plat::FaultOp::FileRename, false, true},
      {"rename onto a file", plat::file_rename, plat::FaultOp::FileRename, true, false},
      {"replace a file", plat::file_replace, plat::FaultOp::FileReplace, true, true},
      {"replace, no file there", plat::file_replace, plat::FaultOp::FileReplace, false, true},
  };
  for (const Case& c : cases) {
    for (bool fail : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (fail ? ", failing" : ""));
      for (auto& e : folder()) fs::remove(dir_ / e.first);
      write(dir_ / "a", "from");
      if (c.targetThere) write(dir_ / "b", "to");
      std::map<std::string, std::string> before = folder();
      if (fail) plat::fault_plan(c.op, 1);
      bool r = c.change(path("a").c_str(), path("b").c_str());
      plat::fault_clear();
      EXPECT_EQ(r, c.done && !fail);
      if (r) EXPECT_EQ(folder(), (std::map<std::string, std::string>{{"b", "from"}}));
      else EXPECT_EQ(folder(), before);
    }
  }
  write(dir_ / "a", "x");
  plat::fault_plan(plat::FaultOp::FileDelete, 1);
  EXPECT_FALSE(plat::file_delete(path("a").c_str()));
  plat::fault_clear();
  EXPECT_TRUE(fs::exists(dir_ / "a"));
  EXPECT_TRUE(plat::file_delete(path("a").c_str()));
  EXPECT_FALSE(fs::exists(dir_ / "a"));
}

// Fresh names follow the one scheme, lie beside the target and never take a file that is there.
TEST_F(Files, FreshNamesAreNewFilesBesideTheTarget) {
  std::string first;
  ASSERT_TRUE(plat::reserve_file_beside(path("t.txt").c_str(), first));
  EXPECT_EQ(plat::folder_of(first), dir_.string());
  ASSERT_TRUE(fresh_name(fs::path(first).filename().string())) << first;
  // The names that follow the first one are taken already.
  unsigned number = std::stoul(fs::path(first).filename().string().substr(3, 5), nullptr, 16);
  for (unsigned k = 1; k <= 5; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "~vl%05x.tmp", (number + k) & 0xFFFFFu);
    write(dir_ / name, "taken");
  }
  std::string second;
  ASSERT_TRUE(plat::reserve_file_beside(path("t.txt").c_str(), second));
  EXPECT_NE(second, first);
  std::map<std::string, std::string> files = folder();
  EXPECT_EQ(files.size(), 7u);
  for (auto& [name, bytes] : files) {
    EXPECT_TRUE(fresh_name(name)) << name;
    EXPECT_EQ(bytes, name == fs::path(first).filename().string() || name == fs::path(second).filename().string()
                         ? ""
                         : "taken");
  }
  std::string none;
  EXPECT_FALSE(plat::reserve_file_beside(path("missing/t.txt").c_str(), none));
  plat::fault_plan(plat::FaultOp::FileReserve, 1);
  EXPECT_FALSE(plat::reserve_file_beside(path("t.txt").c_str(), none));
  plat::fault_clear();
  EXPECT_EQ(folder().size(), 7u);
}

// Creating a file that is there starts it afresh, whether it held bytes or none.
TEST_F(Files, CreatingAFileThatIsThereEmptiesIt) {
  for (const char* old : {"old bytes", ""}) {
    SCOPED_TRACE(old);
    write(dir_ / "f", old);
    plat::OwnedFile f(plat::file_create(path("f").c_str()));
    ASSERT_TRUE(f);
    EXPECT_EQ(plat::file_size(f.get()), 0);
    ASSERT_TRUE(plat::file_write(f.get(), "new", 3));
    f.close();
    EXPECT_EQ(read(dir_ / "f"), "new");
  }
}

TEST(FolderOf, CutsAtTheLastSeparatorAndKeepsADriveRoot) {
  struct Case {
    const char* path;
    const char* folder;
  } cases[] = {
      {"C:\\a\\b.c", "C:\\a"}, {"C:\\b.c", "C:\\"}, {"C:b.c", "C:"}, {"b.c", ""},
      {"/b.c", "/"},           {"a/b/c.txt", "a/b"}, {"a\\b/c", "a\\b"},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::folder_of(c.path), c.folder) << c.path;
}

TEST_F(Files, MakeFolderMakesOneLevel) {
  EXPECT_TRUE(plat::make_folder(path("sub").c_str()));
  EXPECT_TRUE(fs::is_directory(dir_ / "sub"));
  EXPECT_TRUE(plat::make_folder(path("sub").c_str()));  // there already
  EXPECT_FALSE(plat::make_folder(path("no/sub").c_str()));
  plat::fault_plan(plat::FaultOp::MakeFolder, 1);
  EXPECT_FALSE(plat::make_folder(path("other").c_str()));
  plat::fault_clear();
  EXPECT_FALSE(fs::exists(dir_ / "other"));
}

// The questions about a file, and their answers when the system cannot tell: missing, not
// write-protected, no time, no size.
TEST_F(Files, QuestionsAndTheirAnswersWhenTheSystemCannotTell) {
  write(dir_ / "f", "12345");
  write(dir_ / "ro", "x");
  fs::permissions(dir_ / "ro", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  plat::OwnedFile f(plat::file_open(path("f").c_str(), false));
  ASSERT_TRUE(f);
  EXPECT_EQ(plat::file_size(f.get()), 5);
  EXPECT_TRUE(plat::file_exists(path("f").c_str()));
  EXPECT_FALSE(plat::file_exists(path("missing").c_str()));
  EXPECT_FALSE(plat::file_read_only(path("f").c_str()));
  EXPECT_TRUE(plat::file_read_only(path("ro").c_str()));
  EXPECT_FALSE(plat::file_read_only(path("missing").c_str()));
  EXPECT_NE(plat::file_time(path("f").c_str()), 0u);
  EXPECT_EQ(plat::file_time(path("missing").c_str()), 0u);

  plat::fault_plan(plat::FaultOp::FileSize, 1);
  EXPECT_EQ(plat::file_size(f.get()), -1);
  plat::fault_plan(plat::FaultOp::FileExists, 1);
  EXPECT_FALSE(plat::file_exists(path("f").c_str()));
  plat::fault_plan(plat::FaultOp::FileReadOnly, 1);
  EXPECT_FALSE(plat::file_read_only(path("ro").c_str()));
  plat::fault_plan(plat::FaultOp::FileTime, 1);
  EXPECT_EQ(plat::file_time(path("f").c_str()), 0u);
  plat::fault_clear();
  EXPECT_EQ(plat::file_size(f.get()), 5);
  EXPECT_TRUE(plat::file_read_only(path("ro").c_str()));
}

// A file whose path is as long as fresh names may be (as Windows allows) can be written
// beside: the fresh name is short enough for the limit, so that the application writing it
// gets a name its record holds, and a name longer than the limit beside it (its backup) works
// through the seam.
TEST_F(Files, AFileAtThePathLimitCanBeWrittenBeside) {
  const size_t limit = plat::kFreshPathLimit;
  std::string folderName = dir_.string() + std::string(1, fs::path::preferred_separator);
  ASSERT_LT(folderName.size() + 5, limit);
  const fs::path folder = folderName + std::string(limit - 4 - folderName.size(), 'd');
  fs::create_directory(folder);
  std::string target = (folder / "a.c").string();
  ASSERT_EQ(target.size(), limit);
  write(target, "alt");
  ASSERT_TRUE(plat::file_exists(target.c_str()));
  std::string fresh;
  plat::WriteFailure f = plat::write_beside(target.c_str(), [&](const char* name) {
    fresh = name;
    plat::OwnedFile out(plat::file_create(name));
    return out && plat::file_write(out.get(), "neu", 3);
  });
  EXPECT_EQ(f, plat::WriteFailure::None);
  EXPECT_LE(fresh.size(), limit);
  EXPECT_EQ(plat::folder_of(fresh), folder.string());
  EXPECT_EQ(fresh.substr(folder.string().size() + 1, 1), "~");
  EXPECT_EQ(read(target), "neu");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  std::string backup = target + ".BAK";
  EXPECT_TRUE(plat::file_rename(target.c_str(), backup.c_str()));
  EXPECT_TRUE(plat::file_exists(backup.c_str()));
  EXPECT_FALSE(plat::file_exists(target.c_str()));
  EXPECT_EQ(plat::file_stamp(backup.c_str()).size, 3);
  EXPECT_TRUE(plat::file_rename(backup.c_str(), target.c_str()));
  // In a folder that fills the limit itself no fresh name is made, although the system would
  // take a longer path.
  const fs::path full = folder / "eee";
  ASSERT_EQ(full.string().size(), limit);
  fs::create_directory(full);
  EXPECT_FALSE(plat::reserve_file_beside((full / "y.c").string().c_str(), fresh));
  EXPECT_TRUE(fs::is_empty(full));
}

// A file's stamp tells versions apart that its DOS time cannot: a change one second later
// (within the two-second step) and one of the size alone; a missing file has the empty stamp.
TEST_F(Files, TheStampTellsVersionsApartWithinTheDosTimesStep) {
  write(dir_ / "f", "alt");
  // An even second, so that it and the next one share one step of the DOS time.
  auto t = fs::file_time_type::clock::now() - std::chrono::hours(1);
  t = std::chrono::time_point_cast<std::chrono::seconds>(t);
  if (std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count() % 2)
    t -= std::chrono::seconds(1);
  fs::last_write_time(dir_ / "f", t);
  plat::FileStamp before = plat::file_stamp(path("f").c_str());
  uint32_t dosBefore = plat::file_time(path("f").c_str());
  write(dir_ / "f", "neu");
  fs::last_write_time(dir_ / "f", t + std::chrono::seconds(1));
  EXPECT_EQ(plat::file_time(path("f").c_str()), dosBefore) << "the DOS time cannot tell";
  plat::FileStamp later = plat::file_stamp(path("f").c_str());
  EXPECT_NE(later, before);
  EXPECT_EQ(later.size, 3);
  write(dir_ / "f", "neuer");
  fs::last_write_time(dir_ / "f", t + std::chrono::seconds(1));
  EXPECT_NE(plat::file_stamp(path("f").c_str()), later) << "only the size moved";
  EXPECT_EQ(plat::file_stamp(path("f").c_str()), plat::file_stamp(path("f").c_str()));
  EXPECT_EQ(plat::file_stamp(path("missing").c_str()), plat::kNoFileStamp);
  plat::fault_plan(plat::FaultOp::FileTime, 1);
  EXPECT_EQ(plat::file_stamp(path("f").c_str()), plat::kNoFileStamp);
}

#ifndef _WIN32
// The local time's offset moves the DOS time of a file, not its stamp (a daylight-saving
// change is no change of the file). The host can switch its time zone while it runs.
TEST_F(Files, TheStampDoesNotMoveWithTheLocalTimesOffset) {
  write(dir_ / "f", "x");
  const char* old = std::getenv("TZ");
  std::string saved = old ? old : "";
  auto zone = [&](const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
    return std::make_pair(plat::file_stamp(path("f").c_str()), plat::file_time(path("f").c_str()));
  };
  auto winter = zone("CET-1");
  auto summer = zone("CEST-2");
  if (old) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
  EXPECT_NE(winter.second, summer.second) << "the DOS time moved with the offset";
  EXPECT_EQ(winter.first, summer.first);
}
#endif

// An owned file is closed when its owner goes or takes another one: Windows then lets the file
// be replaced, which it refuses while the file is open.
TEST_F(Files, AnOwnedFileIsClosedWhenItsOwnerGoes) {
  write(dir_ / "a", "a");
  write(dir_ / "b", "b");
  write(dir_ / "c", "c");
  {
    plat::OwnedFile held(plat::file_open(path("a").c_str(), false));
    ASSERT_TRUE(held);
    plat::OwnedFile other(plat::file_open(path("b").c_str(), false));
    held = std::move(other);  // a is closed, b is held
    EXPECT_FALSE(other);
    EXPECT_TRUE(plat::file_replace(path("c").c_str(), path("a").c_str()));
  }
  write(dir_ / "c", "c");
  EXPECT_TRUE(plat::file_replace(path("c").c_str(), path("b").c_str()));
  EXPECT_EQ(folder(), (std::map<std::string, std::string>{{"a", "c"}, {"b", "c"}}));
}

}  // namespace
