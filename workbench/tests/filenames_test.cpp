// Backup and automatic-save names, with and without file types, and never the file itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "workbench/documents.h"
#include "workbench/filenames.h"

namespace {

wb::FileType Type(const char* ext, const char* backup, const char* autoSave) {
  wb::FileType t{};
  std::snprintf(t.extension, sizeof t.extension, "%s", ext);
  std::snprintf(t.backup, sizeof t.backup, "%s", backup);
  std::snprintf(t.autoSave, sizeof t.autoSave, "%s", autoSave);
  return t;
}

const std::vector<wb::FileType> kTypes = {Type("C", "BKC", "ivs"), Type("h", "", ""),
                                          Type("BAK", "BAK", "BAK"), Type("txt", "bkt", "txt")};

// Each name is the whole file name with an extension appended: distinct files never share a
// backup or an automatic-save file (foo.c and foo.h), and neither is ever the file itself.
TEST(BackupName, TheFileTypesExtensionOrBAKIsAppendedToTheWholeName) {
  struct {
    const char* file;
    const char* backup;
  } cases[] = {
      {"C:\\src\\PROG.C", "C:\\src\\PROG.C.BKC"},
      {"C:\\src\\prog.c", "C:\\src\\prog.c.BKC"},        // extensions compare without case
      {"C:\\src\\prog.h", "C:\\src\\prog.h.BAK"},        // a type without a backup extension
      {"C:\\src\\PROG.PAS", "C:\\src\\PROG.PAS.BAK"},    // no file type
      {"C:\\src\\MAKEFILE", "C:\\src\\MAKEFILE.BAK"},    // no period
      {"C:\\my.dir\\MAKEFILE", "C:\\my.dir\\MAKEFILE.BAK"},  // periods of folders do not count
      {"C:\\src\\a.b.txt", "C:\\src\\a.b.txt.bkt"},      // the type of the last extension
      {"C:\\src\\old.BAK", "C:\\src\\old.BAK.BAK"},      // a type whose extension is its own
      {"/home/u/p.c", "/home/u/p.c.BKC"},
  };
  for (const auto& c : cases) EXPECT_EQ(wb::backup_name(c.file, kTypes), c.backup) << c.file;
}

TEST(AutosaveName, NewDocumentsGoToTheFolderAndFilesBesideThemselves) {
  wb::FontSpec font = wb::font_or_default(nullptr);
  wb::DocumentRecord d;
  wb::init_document(d, nullptr, 0, 0, false, font);
  EXPECT_EQ(wb::autosave_name(d, 7, "C:\\velmarin\\AUTOSAVE", kTypes),
            "C:\\velmarin\\AUTOSAVE\\_new0007.ivs");
  EXPECT_EQ(wb::autosave_name(d, 12, "C:\\AUTOSAVE\\", kTypes), "C:\\AUTOSAVE\\_new0012.ivs");
  struct {
    const char* file;
    const char* autoSave;
  } cases[] = {
      {"C:\\src\\PROG.C", "C:\\src\\PROG.C.ivs"},
      {"C:\\src\\prog.h", "C:\\src\\prog.h.ivs"},        // a type without one: the fixed extension
      {"C:\\src\\PROG.PAS", "C:\\src\\PROG.PAS.ivs"},    // no file type: the same
      {"C:\\src\\MAKEFILE", "C:\\src\\MAKEFILE.ivs"},    // no period
      {"C:\\my.dir\\MAKEFILE", "C:\\my.dir\\MAKEFILE.ivs"},
      {"C:\\src\\a.txt", "C:\\src\\a.txt.txt"},          // a type whose extension is its own
      {"C:\\src\\a.b.c", "C:\\src\\a.b.c.ivs"},          // the type of the last extension
  };
  for (const auto& c : cases) {
    wb::init_document(d, c.file, 0, 0, false, font);
    EXPECT_EQ(wb::autosave_name(d, 1, "C:\\AUTOSAVE", kTypes), c.autoSave) << c.file;
  }
  // An earlier automatic-save name stays.
  std::strcpy(d.autoSaveName, "C:\\src\\früher.ivs");
  EXPECT_EQ(wb::autosave_name(d, 1, "C:\\AUTOSAVE", kTypes), "C:\\src\\früher.ivs");
}

TEST(AutosaveName, AnIvsDocumentIsItselfAnAutomaticSave) {
  EXPECT_TRUE(wb::is_autosave_file("C:\\AUTOSAVE\\_new0003.ivs"));
  EXPECT_TRUE(wb::is_autosave_file("C:\\src\\PROG.IVS"));
  EXPECT_TRUE(wb::is_autosave_file("C:\\src\\PROG.C.ivs"));  // as the workbench names them
  EXPECT_FALSE(wb::is_autosave_file("C:\\src.ivs\\PROG.C"));
  EXPECT_FALSE(wb::is_autosave_file("C:\\src\\PROG.ivs.c"));
  EXPECT_FALSE(wb::is_autosave_file("C:\\src\\IVS"));
}

}  // namespace

// Files from outside go to the structogram editor (0), but to the text editor (1) when their
// file type names it or their extension has none; another application's type (2) does not take
// them from the structogram editor.
TEST(ApplicationForFile, TheTextEditorTakesItsFilesAndThoseWithoutAType) {
  const wb::KindList kinds = {{0, 0, "C-Quelltext", 0}, {1, 0, "C-Quelltext", 0}, {2, 0, "B", 0}};
  auto typed = [](const char* ext, uint16_t kindIndex) {
    wb::FileType t = Type(ext, "BAK", "ivs");
    t.kindIndex = kindIndex;
    return t;
  };
  const std::vector<wb::FileType> types = {typed("c", 0), typed("h", 1), typed("txt", 1),
                                           typed("bad", 7), typed("doc", 2)};
  const struct {
    const char* file;
    int application;
  } cases[] = {
      {"C:\\src\\main.c", 0},      {"C:\\src\\MAIN.C", 0},       {"C:\\src\\main.h", 1},
      {"C:\\src\\notes.txt", 1},   {"C:\\src\\makefile", 1},     {"C:\\src.c\\makefile", 1},
      {"C:\\src\\setup.ini", 1},   {"C:\\src\\x.bad", 0},        {"C:\\src\\main.cpp", 1},
      {"C:\\src\\brief.doc", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(wb::application_for_file(c.file, types, kinds, 0, 1), c.application) << c.file;
  // Without the text editor everything goes to the structogram editor; without that, to the
  // text editor; without both, nowhere.
  EXPECT_EQ(wb::application_for_file("C:\\src\\makefile", types, kinds, 0, -1), 0);
  EXPECT_EQ(wb::application_for_file("C:\\src\\main.c", types, kinds, -1, 1), 1);
  EXPECT_EQ(wb::application_for_file("C:\\src\\main.c", types, kinds, -1, -1), -1);
}
