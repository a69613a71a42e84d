// The preferences of the workbench's dialogs: every option read with its limits from a settings
// file changed by hand, the value used, and the value written back; file types and named
// directories checked and written.
#include <cstring>
#include <vector>

#include "workbench/lists.h"
#include "workbench/options.h"
#include "workbench/profile.h"
#include "workbench/tests/fixture.h"

namespace {

using Options = wbtest::SettingsFile;

std::string value_in(const std::string& file, const char* section, const char* key) {
  char buf[300];
  wb::file_get_string(file.c_str(), section, key, "<none>", buf, sizeof buf);
  return buf;
}

// Value in the file -> value used -> value written, for every key of the workbench page, the
// printing margins and the document font.
TEST_F(Options, HandEditedValuesOutsideTheirLimitsTakeTheirDefaults) {
  struct Case {
    const char* key;
    const char* stored;  // nullptr: the key is missing
    std::string used;
    const char* written;
  } cases[] = {
      {"IntervalTime", "25", "25", "25"},
      {"IntervalTime", "1", "1", "1"},
      {"IntervalTime", "32000", "32000", "32000"},
      {"IntervalTime", "0", "10", "10"},
      {"IntervalTime", "100000", "10", "10"},
      {"IntervalTime", "-5", "10", "10"},
      {"IntervalTime", "zehn", "10", "10"},
      {"IntervalTime", "12abc", "10", "10"},
      {"IntervalTime", "99999999999999", "10", "10"},
      {"IntervalTime", nullptr, "10", "10"},
      {"LeftDistance", "20", "20", "20"},
      {"LeftDistance", "101", "0", "0"},
      {"LeftDistance", "-1", "0", "0"},
      {"TopDistance", "100", "100", "100"},
      {"TopDistance", "x", "0", "0"},
      {"TopDistance", "101", "0", "0"},
      {"TopDistance", "-1", "0", "0"},
      {"LeftDistance", "100", "100", "100"},
      {"OpenModule", "yes", "1", "yes"},
      {"OpenModule", "Yes", "0", "no"},
      {"MaxVelmarin", "yes", "1", "yes"},
      {"MaxVelmarin", "ja", "0", "no"},
      {"MaxApp", "no", "0", "no"},
      {"MaxApp", "nein", "1", "yes"},
      {"Backup", "maybe", "1", "yes"},
      {"IntervalBackup", "no", "0", "no"},
      {"IntervalBackup", "nein", "1", "yes"},
      {"Backup", "no", "0", "no"},
      {"user", "Anna Beispiel", "Anna Beispiel", "Anna Beispiel"},
      {"user", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghij",
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd"},
  };
  for (const Case& c : cases) {
    std::string ini = "[workbench]\r\n";
    if (c.stored) ini += std::string(c.key) + "=" + c.stored + "\r\n";
    SetIni(ini);
    wb::WorkbenchOptions o = wb::read_workbench_options();
    wb::PrinterMargins m = wb::read_printer_margins();
    std::string used;
    std::string k = c.key;
    if (k == "IntervalTime") used = std::to_string(o.intervalTime);
    else if (k == "LeftDistance") used = std::to_string(m.left);
    else if (k == "TopDistance") used = std::to_string(m.top);
    else if (k == "OpenModule") used = std::to_string(o.openModule);
    else if (k == "MaxVelmarin") used = std::to_string(o.maxVelmarin);
    else if (k == "MaxApp") used = std::to_string(o.maxApp);
    else if (k == "Backup") used = std::to_string(o.backup);
    else if (k == "IntervalBackup") used = std::to_string(o.intervalBackup);
    else if (k == "user") used = o.user;
    EXPECT_EQ(used, c.used) << c.key << "=" << (c.stored ? c.stored : "(missing)");
    wb::write_workbench_options(o);
    wb::write_printer_margins(m);
    EXPECT_EQ(value_in(ini_, "workbench", c.key), c.written)
        << c.key << "=" << (c.stored ? c.stored : "(missing)");
  }
}

// Writing never stores a value that the next start would throw away.
TEST_F(Options, ValuesOutOfRangeAreNeverWritten) {
  SetIni("[workbench]\r\n");
  wb::WorkbenchOptions o;
  o.intervalTime = 0;
  wb::write_workbench_options(o);
  wb::write_printer_margins({100000, -4});
  EXPECT_EQ(value_in(ini_, "workbench", "IntervalTime"), "10");
  EXPECT_EQ(value_in(ini_, "workbench", "LeftDistance"), "0");
  EXPECT_EQ(value_in(ini_, "workbench", "TopDistance"), "0");
}

TEST(FieldNumber, OnlyWholeNumbersAreAccepted) {
  struct {
    const char* text;
    bool ok;
    int value;
  } cases[] = {{"42", true, 42},    {" 7 ", true, 7}, {"-3", true, -3}, {"+5", true, 5},
               {"", false, 0},      {" ", false, 0},  {"4a", false, 0}, {"a4", false, 0},
               {"2147483648", false, 0}, {"2147483647", true, 2147483647}, {"1 2", false, 0}};
  for (const auto& c : cases) {
    int v = 0;
    EXPECT_EQ(wb::parse_field_number(c.text, v), c.ok) << "'" << c.text << "'";
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(FileTypes, ExtensionsAreOneToThreePlainCharacters) {
  struct {
    const char* ext;
    bool ok;
  } cases[] = {{"c", true},   {"cpp", true}, {"TXT", true}, {"h_", true},  {"", false},
               {"cppx", false}, {"c p", false}, {".c", false}, {"a,b", false}, {"a=b", false},
               {"*", false},  {"a\\", false}, {"[a", false}, {"\t", false}};
  for (const auto& c : cases) EXPECT_EQ(wb::valid_extension(c.ext), c.ok) << "'" << c.ext << "'";
  EXPECT_FALSE(wb::valid_extension(nullptr));
}

// The dialog's table goes into section extension whole: read back, it is the same table;
// entries the next start could not use are left out.
TEST_F(Options, FileTypesAreWrittenAsTheNextStartReadsThem) {
  SetIni("[workbench]\r\nuser=x\r\n[extension]\r\nold=struct.dll,1,bak,ivs\r\n[path]\r\nA=C:\\\r\n");
  LoadApps({"struct.dll", "text.dll"});
  wb::KindList& kinds = wb::applications().kinds;
  kinds = {{0, 1, "Struktogramm", 0}, {1, 1, "Text", 0}, {1, 2, "C-Quelltext", 0}};
  std::vector<wb::FileType> types = {
      {"c", "bak", "ivs", 0}, {"txt", "old", "sav", 1}, {"h", "bak", "ivs", 2},
      {"", "bak", "ivs", 1},     // empty extension
      {"x", "bak", "ivs", 7}};  // no such kind
  wb::write_file_types(types, wb::applications());
  EXPECT_EQ(value_in(ini_, "extension", "old"), "<none>");
  EXPECT_EQ(value_in(ini_, "extension", "txt"), "text.dll,1,old,sav");
  EXPECT_EQ(value_in(ini_, "extension", "x"), "<none>");
  EXPECT_EQ(value_in(ini_, "workbench", "user"), "x");
  EXPECT_EQ(value_in(ini_, "path", "A"), "C:\\");
  std::vector<wb::FileType> back = wb::read_file_types(kinds);
  ASSERT_EQ(back.size(), 3u);
  for (size_t i = 0; i < back.size(); ++i) {
    EXPECT_STREQ(back[i].extension, types[i].extension);
    EXPECT_STREQ(back[i].backup, types[i].backup);
    EXPECT_STREQ(back[i].autoSave, types[i].autoSave);
    EXPECT_EQ(back[i].kindIndex, types[i].kindIndex);
  }
  wb::Profile p;
  ASSERT_TRUE(wb::profile_load(ini_.c_str(), p));
  EXPECT_EQ(wb::check_profile(p), "");
}

// A line of section extension changed by hand: an extension the dialogs would refuse leaves the
// line out; a backup or auto-save extension that is empty or could not end a file name is the
// default for exactly that field.
TEST_F(Options, HandEditedFileTypesAreCheckedFieldByField) {
  LoadApps({"struct.dll", "text.dll"});
  struct Case {
    const char *key, *value;
    bool kept;
    const char *backup, *autoSave;
  } cases[] = {
      {"c", "struct.dll,0,old,sav", true, "old", "sav"},
      {"c", "struct.dll,0,,", true, "bak", "ivs"},
      {"c", "struct.dll,0,..\\x,sav", true, "bak", "sav"},  // cut to "..\\"
      {"c", "struct.dll,0,a\\b,sav", true, "bak", "sav"},
      {"c", "struct.dll,0,old,a/b", true, "old", "ivs"},
      {"c", "struct.dll,0,o d,s*v", true, "bak", "ivs"},
      {"c", "struct.dll,0,:,?", true, "bak", "ivs"},
      {"cppx", "struct.dll,0,bak,ivs", false, "", ""},  // not its first three characters
      {"c p", "struct.dll,0,bak,ivs", false, "", ""},
      {"c", "struct.dll", false, "", ""},
  };
  for (const Case& c : cases) {
    SetIni(std::string("[extension]\r\n") + c.key + "=" + c.value + "\r\nh=text.dll,0,hb,hs\r\n");
    std::vector<wb::FileType> types = wb::read_file_types(wb::applications().kinds);
    ASSERT_EQ(types.size(), c.kept ? 2u : 1u) << c.key << "=" << c.value;
    EXPECT_STREQ(types.back().extension, "h") << c.key << "=" << c.value;  // the next line still counts
    EXPECT_STREQ(types.back().backup, "hb");
    if (!c.kept) continue;
    EXPECT_STREQ(types[0].extension, c.key);
    EXPECT_STREQ(types[0].backup, c.backup) << c.value;
    EXPECT_STREQ(types[0].autoSave, c.autoSave) << c.value;
  }
}

TEST_F(Options, NamedPathsReplaceTheSectionAndMayEmptyIt) {
  SetIni("[path]\r\nAlt=C:\\alt\r\n[workbench]\r\nuser=y\r\n");
  std::vector<wb::NamedPath> paths = wb::read_named_paths();
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(wb::put_named_path(paths, {"Quellen", "C:\\src"}), 1u);
  EXPECT_EQ(wb::put_named_path(paths, {"ALT", "D:\\neu"}), 0u);  // same name, other case
  paths.push_back({"bad=name", "C:\\x"});
  paths.push_back({"[sec", "C:\\x"});
  paths.push_back({"leer", ""});
  wb::write_named_paths(paths);
  std::vector<wb::NamedPath> back = wb::read_named_paths();
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].name, "ALT");
  EXPECT_EQ(back[0].directory, "D:\\neu");
  EXPECT_EQ(back[1].name, "Quellen");
  wb::write_named_paths({});
  EXPECT_TRUE(wb::read_named_paths().empty());
  EXPECT_NE(Ini().find("[path]"), std::string::npos);
  EXPECT_EQ(value_in(ini_, "workbench", "user"), "y");
}

// Lines of section path changed by hand: an entry the dialog would refuse is left out whole
// (neither cut nor kept), the others stay.
TEST_F(Options, HandEditedNamedPathsTheDialogWouldRefuseAreLeftOut) {
  struct Case {
    std::string name, directory;
    bool kept;
  } cases[] = {
      {"Quellen", "C:\\src", true},
      {std::string(100, 'n'), "C:\\src", true},
      {std::string(101, 'n'), "C:\\src", false},
      {"Lang", "C:\\" + std::string(257, 'd'), true},  // 260 characters
      {"Lang", "C:\\" + std::string(258, 'd'), false},
      {"Leer", "", false},
  };
  for (const Case& c : cases) {
    SetIni("[path]\r\n" + c.name + "=" + c.directory + "\r\nNachher=D:\\x\r\n");
    std::vector<wb::NamedPath> paths = wb::read_named_paths();
    ASSERT_EQ(paths.size(), c.kept ? 2u : 1u) << c.name.size() << " " << c.directory.size();
    EXPECT_EQ(paths.back().name, "Nachher");
    EXPECT_EQ(paths.back().directory, "D:\\x");
    if (c.kept) {
      EXPECT_EQ(paths[0].name, c.name);
      EXPECT_EQ(paths[0].directory, c.directory);
    }
  }
}

TEST(NamedPaths, NamesTheSettingsFileCanHold) {
  EXPECT_TRUE(wb::valid_path_name("Quellen"));
  EXPECT_FALSE(wb::valid_path_name(""));
  EXPECT_FALSE(wb::valid_path_name("a=b"));
  EXPECT_FALSE(wb::valid_path_name(";x"));
  EXPECT_FALSE(wb::valid_path_name(std::string(101, 'n').c_str()));
  EXPECT_TRUE(wb::valid_path_name(std::string(100, 'n').c_str()));
}

// Colours changed by hand: each number limited to 0 ... 15, a value without a comma the
// default; written back as the next start reads them.
TEST_F(Options, ColoursChangedByHandAreLimited) {
  SetIni("[workbench]\r\nColorProgramText=20,-3\r\nColorStructureLine=rot\r\n"
         "ColorString=2,9\r\n");
  wb::ColourEntry t[wb::kColourCount];
  wb::read_colours(t, "");
  EXPECT_EQ(t[0].foregroundNumber, 15);
  EXPECT_EQ(t[0].backgroundNumber, 0);
  EXPECT_EQ(t[1].foregroundNumber, 6);  // default
  EXPECT_EQ(t[1].backgroundNumber, 3);
  EXPECT_EQ(t[2].foregroundNumber, 2);
  EXPECT_EQ(t[2].background, wb::palette_rgb(9));
  wb::write_colours(t);
  EXPECT_EQ(value_in(ini_, "workbench", "ColorProgramText"), "15,0");
  EXPECT_EQ(value_in(ini_, "workbench", "ColorStructureLine"), "6,3");
}

}  // namespace
