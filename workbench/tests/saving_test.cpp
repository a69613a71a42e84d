// Safe saving: a save that succeeds leaves the new file and the old one as its backup; a save
// that fails at any point leaves the file and its backup as they were and nothing beside them.
#include <filesystem>
#include <map>
#include <set>

#include "platform/tests/fault_walk.h"
#include "workbench/saving.h"
#include "workbench/tests/fixture.h"

namespace {

namespace fs = std::filesystem;

// The kinds of file calls that change names, where a save can fail.
const std::vector<plat::FaultOp> kChanges = {plat::FaultOp::FileRename, plat::FaultOp::FileReplace,
                                             plat::FaultOp::FileDelete, plat::FaultOp::FileReserve,
                                             plat::FaultOp::MakeFolder};

class Saving : public wbtest::SettingsFile {
 protected:
  // The folder's files and their contents, without the settings file.
  std::map<std::string, std::string> Folder() const {
    std::map<std::string, std::string> out;
    for (auto& e : fs::directory_iterator(dir_))
      if (e.path().filename() != "velmarin.ini")
        out[e.path().filename().string()] = wbtest::read_file(e.path().string());
    return out;
  }
  // The application: writes text to the path it is given; fails after half of it with fail.
  std::function<bool(const char*)> Writer(const std::string& text, bool fail = false) {
    return [this, text, fail](const char* path) {
      ++writes_;
      wbtest::write_file(path, fail ? text.substr(0, text.size() / 2) : text);
      return !fail;
    };
  }
  // Write protection as the system knows it (the read-only attribute on Windows).
  void Protect(const char* name, bool on) {
    fs::permissions(dir_ / name, on ? fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read
                                    : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                          fs::perms::others_read);
  }
  int writes_ = 0;
};

TEST_F(Saving, TheOldFileBecomesTheBackupOnlyWhenAskedFor) {
  struct Case {
    const char* name;
    bool target, oldBackup, backup;
    std::map<std::string, std::string> after;
  } cases[] = {
      {"first save", false, false, true, {{"p.c", "neu"}}},
      {"backup of the old file", true, false, true, {{"p.c", "neu"}, {"p.bak", "alt"}}},
      {"an older backup is replaced", true, true, true, {{"p.c", "neu"}, {"p.bak", "alt"}}},
      {"without backups", true, true, false, {{"p.c", "neu"}, {"p.bak", "uralt"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& e : Folder()) fs::remove(dir_ / e.first);
    if (c.target) wbtest::write_file(Path("p.c"), "alt");
    if (c.oldBackup) wbtest::write_file(Path("p.bak"), "uralt");
    EXPECT_EQ(wb::write_safely(Path("p.c"), c.backup ? Path("p.bak") : "", Writer("neu")),
              wb::SaveFailure::None);
    EXPECT_EQ(Folder(), c.after);
  }
}

// Every single failure of the file operations or of the application's write, at every point:
// the file and its backup stay as they were and nothing is left beside them. A failed delete
// of the older backup after success only leaves that older backup aside.
TEST_F(Saving, AnyFailureLeavesTheFileAndItsBackup) {
  const std::map<std::string, std::string> before{{"p.c", "alt"}, {"p.bak", "uralt"}};
  auto setUp = [&] {
    for (auto& e : Folder()) fs::remove(dir_ / e.first);
    for (auto& [name, text] : before) wbtest::write_file(Path(name.c_str()), text);
  };
  auto save = [&] { return wb::write_safely(Path("p.c"), Path("p.bak"), Writer("neu")); };
  int walked = 0;
  for (const plat::walk::Point& p : plat::walk::points([&] { setUp(), save(); }, false, kChanges)) {
    SCOPED_TRACE(p.name());
    setUp();
    p.plan();
    wb::SaveFailure r = save();
    plat::fault_clear();
    ++walked;
    if (p.op == plat::FaultOp::FileDelete) {
      EXPECT_EQ(r, wb::SaveFailure::None);
      std::map<std::string, std::string> after = Folder();
      EXPECT_EQ(after["p.c"], "neu");
      EXPECT_EQ(after["p.bak"], "alt");
      EXPECT_EQ(after.size(), 3u);
      continue;
    }
    EXPECT_NE(r, wb::SaveFailure::None);
    EXPECT_EQ(Folder(), before);
  }
  EXPECT_GE(walked, 6);  // reserve twice, replace, rename twice, delete
  setUp();
  EXPECT_EQ(wb::write_safely(Path("p.c"), Path("p.bak"), Writer("neu", true)),
            wb::SaveFailure::Write);
  EXPECT_EQ(Folder(), before);
}

// When every operation fails from some point on, also the putting back: no text is lost, each
// of the old file, the old backup and the new document is still in some file of the folder.
TEST_F(Saving, PersistentFailuresLoseNoText) {
  auto setUp = [&] {
    for (auto& e : Folder()) fs::remove(dir_ / e.first);
    wbtest::write_file(Path("p.c"), "alt");
    wbtest::write_file(Path("p.bak"), "uralt");
  };
  auto save = [&] { return wb::write_safely(Path("p.c"), Path("p.bak"), Writer("neu")); };
  for (const plat::walk::Point& p : plat::walk::points([&] { setUp(), save(); }, true, kChanges)) {
    SCOPED_TRACE(p.name());
    setUp();
    p.plan();
    wb::SaveFailure r = save();
    plat::fault_clear();
    std::set<std::string> texts;
    for (auto& e : Folder()) texts.insert(e.second);
    EXPECT_TRUE(texts.count("alt")) << int(r);
    EXPECT_TRUE(texts.count("neu") || r != wb::SaveFailure::None);
    // The older backup is gone only when the save succeeded.
    EXPECT_TRUE(texts.count("uralt") || r == wb::SaveFailure::None);
  }
}

// Questions the system cannot answer count as "missing" and "not write-protected"; a save that
// was told so either succeeds as it should or fails and leaves both files as they were. The old
// file never goes without becoming the backup.
TEST_F(Saving, UnansweredQuestionsLoseNothing) {
  const std::map<std::string, std::string> before{{"p.c", "alt"}, {"p.bak", "uralt"}};
  const std::map<std::string, std::string> saved{{"p.c", "neu"}, {"p.bak", "alt"}};
  auto setUp = [&] {
    for (auto& e : Folder()) fs::remove(dir_ / e.first);
    for (auto& [name, text] : before) wbtest::write_file(Path(name.c_str()), text);
  };
  auto save = [&] { return wb::write_safely(Path("p.c"), Path("p.bak"), Writer("neu")); };
  for (bool fromThenOn : {false, true}) {
    auto points = plat::walk::points([&] { setUp(), save(); }, fromThenOn,
                                     {plat::FaultOp::FileExists, plat::FaultOp::FileReadOnly});
    ASSERT_FALSE(points.empty());
    for (const plat::walk::Point& p : points) {
      SCOPED_TRACE(p.name());
      setUp();
      p.plan();
      wb::SaveFailure r = save();
      plat::fault_clear();
      EXPECT_EQ(Folder(), r == wb::SaveFailure::None ? saved : before) << int(r);
    }
  }
}

TEST_F(Saving, WriteProtectionIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    const char* protect;
    wb::SaveFailure failure;
  } cases[] = {{"the file", "p.c", wb::SaveFailure::ReadOnly},
               {"its backup", "p.bak", wb::SaveFailure::Backup}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& e : Folder()) {
      Protect(e.first.c_str(), false);
      fs::remove(dir_ / e.first);
    }
    wbtest::write_file(Path("p.c"), "alt");
    wbtest::write_file(Path("p.bak"), "uralt");
    Protect(c.protect, true);
    writes_ = 0;
    EXPECT_EQ(wb::write_safely(Path("p.c"), Path("p.bak"), Writer("neu")), c.failure);
    EXPECT_EQ(writes_, 0);
    EXPECT_EQ(Folder(), (std::map<std::string, std::string>{{"p.c", "alt"}, {"p.bak", "uralt"}}));
    Protect(c.protect, false);
  }
}

TEST_F(Saving, AFolderThatIsNotThereIsReported) {
  writes_ = 0;
  EXPECT_EQ(wb::write_safely(Path("fehlt/p.c"), Path("fehlt/p.bak"), Writer("neu")),
            wb::SaveFailure::Folder);
  EXPECT_EQ(writes_, 0);
  EXPECT_TRUE(Folder().empty());
}

}  // namespace
