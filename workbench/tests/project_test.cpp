// Project files: the file list read back as written (paths with blanks, applications not
// loaded left out), damaged files refused without a list, writes that fail leaving the old
// file, names that would not make a file name of the project's folder, known projects.
#include <gtest/gtest.h>

#include <string>

#include "platform/tests/fault_walk.h"
#include "workbench/profile.h"
#include "workbench/project.h"
#include "workbench/tests/fixture.h"

namespace {

using wb::ProjectError;
using wbtest::read_file;
using wbtest::write_file;

// Plays a workbench with two loaded applications, struct.dll as number 0 and text.dll as number 1.
// Reading turns the section name behind each path into a number through AppOf, and writing turns
// the number back into a name through SectionOf, so the two must stay inverse to each other for a
// list to survive the round trip.
class Project : public wbtest::SettingsFile {
 protected:
  // -1 means that no loaded application has this section; read_project keeps such an entry and
  // stores the -1 with it.
  static int AppOf(const std::string& section) {
    if (section == "struct.dll") return 0;
    if (section == "text.dll") return 1;
    return -1;
  }
  // Every number but 0 gives text.dll, -1 included. The mixed list below expects pascal.dll to be
  // written back, so it fails if the writer asks here for an entry that is not loaded.
  static std::string SectionOf(int app) { return app == 0 ? "struct.dll" : "text.dll"; }
  ProjectError Read(const std::string& path, wb::ProjectFiles& files) {
    return wb::read_project(path.c_str(), AppOf, files);
  }
};

TEST_F(Project, TheFileListReadsBackAsWritten) {
  std::string p = Path("demo.VLP");
  ASSERT_TRUE(wb::create_project_file(p.c_str(), "demo"));
  wb::ProjectFiles files;
  // A project just created must already read without error: it has its name and simply no entries.
  ASSERT_EQ(Read(p, files), ProjectError::None);
  EXPECT_TRUE(files.entries().empty());
  EXPECT_TRUE(files.add("C:\\SRC\\prog.c", 0));
  EXPECT_TRUE(files.add("C:\\Mit Blank\\liesmich.txt", 1));
  // The path alone decides what is a duplicate: another application number does not make it a new
  // entry.
  EXPECT_FALSE(files.add("C:\\SRC\\prog.c", 1));  // once only
  EXPECT_FALSE(files.add("", 0));
  EXPECT_TRUE(files.add("C:\\SRC\\PROG.C", 0));   // compared exactly
  ASSERT_TRUE(wb::write_project_files(p.c_str(), files, SectionOf));
  std::string text = read_file(p);
  EXPECT_NE(text.find("[Velmarin]\r\nproject=demo\r\n"), std::string::npos) << text;
  // Keys count up from 0 in the order of adding. The section follows the last blank of the line,
  // so the blank inside "Mit Blank" stays part of the path.
  EXPECT_NE(text.find("[files]\r\n0=C:\\SRC\\prog.c struct.dll\r\n1=C:\\Mit Blank\\liesmich.txt text.dll\r\n"
                      "2=C:\\SRC\\PROG.C struct.dll\r\n"),
            std::string::npos)
      << text;
  wb::ProjectFiles back;
  ASSERT_EQ(Read(p, back), ProjectError::None);
  ASSERT_EQ(back.entries().size(), 3u);
  EXPECT_EQ(back.entries()[1].path, "C:\\Mit Blank\\liesmich.txt");
  EXPECT_EQ(back.entries()[1].application, 1);

  // Removing every file leaves an empty section; the build settings stay.
  ASSERT_TRUE(wb::file_write_string(p.c_str(), "project", "compile", "cc -c %f"));
  // The cleared list is written over a file that still has the keys 0 to 2, so the old keys must
  // be removed and not merely left unwritten.
  files.clear();
  ASSERT_TRUE(wb::write_project_files(p.c_str(), files, SectionOf));
  text = read_file(p);
  EXPECT_NE(text.find("[files]"), std::string::npos) << text;
  EXPECT_EQ(text.find("0="), std::string::npos) << text;
  EXPECT_NE(text.find("compile=cc -c %f"), std::string::npos) << text;
}

// Files of an application that is not loaded now stay in the project for a later run.
TEST_F(Project, EntriesOfApplicationsNotLoadedAreKeptAndAfterAGapLeftOut) {
  std::string p = Path("mix.VLP");
  // Keys are read from 0 until one is missing. Key 5 is, so key 6 is never reached; key 2 has no
  // section and key 3 repeats the path of key 0, which leaves keys 0, 1 and 4 as the three
  // entries.
  write_file(p,
             "[Velmarin]\r\nproject=mix\r\n[files]\r\n"
             "0=C:\\a.c struct.dll\r\n"
             "1=C:\\b.pas pascal.dll\r\n"  // not loaded
             "2=ohne-Anwendung\r\n"        // no section at all
             "3=C:\\a.c struct.dll\r\n"    // twice
             "4=C:\\d e f.txt text.dll\r\n"
             "6=C:\\after-gap.c struct.dll\r\n");
  wb::ProjectFiles files;
  ASSERT_EQ(Read(p, files), ProjectError::None);
  ASSERT_EQ(files.entries().size(), 3u);
  EXPECT_EQ(files.entries()[0].path, "C:\\a.c");
  EXPECT_EQ(files.entries()[1].path, "C:\\b.pas");
  EXPECT_EQ(files.entries()[1].application, -1);
  EXPECT_EQ(files.entries()[2].path, "C:\\d e f.txt");
  EXPECT_EQ(files.entries()[2].application, 1);
  ASSERT_TRUE(wb::write_project_files(p.c_str(), files, SectionOf));
  std::string text = read_file(p);
  // Writing numbers the entries afresh: the file that was key 4 becomes key 2, which closes the
  // gaps left by the dropped lines.
  EXPECT_NE(text.find("[files]\r\n0=C:\\a.c struct.dll\r\n1=C:\\b.pas pascal.dll\r\n2=C:\\d e f.txt text.dll\r\n"),
            std::string::npos)
      << text;
}

TEST_F(Project, DamagedOrMissingFilesGiveNoList) {
  struct {
    const char* name;
    // A std::string and not a char pointer, because the content of binaer.VLP holds a zero byte
    // that must reach the file. In riesig.VLP the filler alone is as long as the limit, so the 24
    // bytes before it push the file over.
    std::string content;
    ProjectError want;
  } cases[] = {
      {"leer.VLP", "", ProjectError::Damaged},
      {"fremd.VLP", "[files]\r\n0=C:\\a.c struct.dll\r\n", ProjectError::Damaged},
      {"ohnename.VLP", "[Velmarin]\r\nproject=\r\n[files]\r\n0=C:\\a.c struct.dll\r\n", ProjectError::Damaged},
      {"binaer.VLP", std::string("[Velmarin]\r\nproject=x\r\n[files]\r\n0=C:\\a.c struct.dll\0\xff\xfe", 52),
       ProjectError::Damaged},
      {"riesig.VLP", "[Velmarin]\r\nproject=x\r\n;" + std::string(size_t(wb::kProjectFileLimit), 'x'),
       ProjectError::Damaged},
  };
  for (const auto& c : cases) {
    std::string p = Path(c.name);
    write_file(p, c.content);
    wb::ProjectFiles files;
    // The list starts with an entry, so the check for emptiness shows that a refused read also
    // clears what the caller had before.
    files.add("C:\\alt.c", 0);
    EXPECT_EQ(Read(p, files), c.want) << c.name;
    EXPECT_TRUE(files.entries().empty()) << c.name;
  }
  wb::ProjectFiles files;
  EXPECT_EQ(Read(Path("fehlt.VLP"), files), ProjectError::Missing);
  EXPECT_EQ(wb::read_project("", AppOf, files), ProjectError::Missing);
  // The path exists but cannot be read as a file, which must be told apart from Missing.
  EXPECT_EQ(Read(dir_.string(), files), ProjectError::Unreadable);  // a folder
  std::string p = Path("ok.VLP");
  ASSERT_TRUE(wb::create_project_file(p.c_str(), "ok"));
  // The file is valid, so the failing first read alone accounts for the answer: Unreadable, not
  // Damaged.
  plat::fault_plan(plat::FaultOp::FileRead, 1);
  EXPECT_EQ(Read(p, files), ProjectError::Unreadable);
}

// Whichever file call fails while the list is written, the project file is either the old one
// or the new one, and no other file is left beside it.
TEST_F(Project, AFailedWriteKeepsTheOldFile) {
  std::string p = Path("safe.VLP");
  ASSERT_TRUE(wb::create_project_file(p.c_str(), "safe"));
  wb::ProjectFiles old;
  old.add("C:\\alt.c", 0);
  ASSERT_TRUE(wb::write_project_files(p.c_str(), old, SectionOf));
  const std::string before = read_file(p);
  wb::ProjectFiles fresh;
  fresh.add("C:\\neu.c", 0);
  fresh.add("C:\\neu.txt", 1);
  auto write = [&] { return wb::write_project_files(p.c_str(), fresh, SectionOf); };
  for (const auto& point : plat::walk::points([&] { write(); })) {
    // An earlier round may have succeeded and left the new list, so each round puts the old
    // contents back first.
    write_file(p, before);
    point.plan();
    bool ok = write();
    // The plan ends before the file is looked at, so that it concerns the write alone.
    plat::fault_clear();
    std::string now = read_file(p);
    // A write may still succeed when the failed call is one it can do without; then the last entry
    // of the new list must be there, otherwise the old bytes unchanged.
    if (ok) {
      EXPECT_NE(now.find("1=C:\\neu.txt text.dll"), std::string::npos) << point.name();
    } else {
      EXPECT_EQ(now, before) << point.name();
    }
    size_t others = 0;
    // The project and the settings file may be in the folder; anything else is a leftover of the
    // write.
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      if (e.path().filename() != "safe.VLP" && e.path().filename() != "velmarin.ini") ++others;
    EXPECT_EQ(others, 0u) << point.name();
  }
}

// Eight bytes are the longest name: "12345678" passes and "123456789" does not. The umlaut is
// given as the single byte C4, which makes that name exactly eight bytes long.
TEST(ProjectName, OnlyNamesThatMakeAFileOfTheFolder) {
  for (const char* good : {"demo", "a", "PROG_1", "x-y", "\xc4nderung", "12345678"})
    EXPECT_TRUE(wb::valid_project_name(good)) << good;
  // Device names such as CON are refused in any case of letters, since Windows takes them for
  // devices even with an extension behind them.
  for (const char* bad : {"", "123456789", "..", "a\\b", "a/b", "C:x", "a b", "a.b", "CON", "nul",
                          "Com1", "lpt9", "a*", "a?", "a\"", "\t"})
    EXPECT_FALSE(wb::valid_project_name(bad)) << bad;
  // The backslash is added only where the folder does not end in one. An empty folder gives an
  // empty path, not a bare file name that would land in the current folder.
  EXPECT_EQ(wb::project_path_of("C:\\PROJ", "demo"), "C:\\PROJ\\demo.VLP");
  EXPECT_EQ(wb::project_path_of("C:\\PROJ\\", "demo"), "C:\\PROJ\\demo.VLP");
  EXPECT_EQ(wb::project_path_of("", "demo"), "");
}

// The caller passes the word that marks a local project. Entries come in the order of the file,
// and x from the next section is not among them.
TEST_F(Project, KnownProjectsTellLocalFromGlobalByTheWord) {
  SetIni("[projects]\r\nalpha=lokal\r\nbeta=global\r\ngamma=Lokal\r\n[workbench]\r\nx=1\r\n");
  std::vector<wb::KnownProject> known = wb::known_projects(ini_.c_str(), "lokal");
  ASSERT_EQ(known.size(), 3u);
  EXPECT_EQ(known[0].name, "alpha");
  EXPECT_TRUE(known[0].local);
  EXPECT_FALSE(known[1].local);
  EXPECT_FALSE(known[2].local);  // only the exact word means local
}

}  // namespace
