// The workbench's settings: truth values, numbers, frame position, document font, the six
// application services and the project scope of the build settings.
#include <cstring>

#include "workbench/exports.h"
#include "workbench/keys.h"
#include "workbench/profile.h"
#include "workbench/tests/fixture.h"

namespace {

using Settings = wbtest::SettingsFile;

TEST_F(Settings, TheFileIsNamedByTheEnvironmentForTests) {
  EXPECT_EQ(wb::settings_file(), ini_);
  // With the variable emptied, settings_file has to answer the program's own path instead of the
  // fixture's file.
  wbtest::set_env("VELMARIN_INI", "");
  std::string own = wb::settings_file();
  EXPECT_NE(own, ini_);
  // 12 is the length of "velmarin.ini". A path shorter than that would wrap the unsigned
  // subtraction, and substr would throw instead of failing the comparison.
  EXPECT_EQ(own.substr(own.size() - 12), "velmarin.ini");
  EXPECT_TRUE(std::filesystem::is_directory(wb::user_settings_folder()));
}

TEST_F(Settings, TruthValuesAreTheExactWords) {
  SetIni("[workbench]\r\nsymbolbar=yes\r\ninformationbar=no\r\nMaxApp=Yes\r\nBackup=\r\n"
         "OpenModule= yes \r\n");
  // Where a word should be recognised, the default is its opposite, so falling back by mistake
  // shows. MaxApp=Yes runs with both defaults, which proves it is ignored and not read as 0.
  // Backup is present but empty and MaxVelmarin is absent; both keep the default.
  struct {
    int key, def, want;
  } cases[] = {{wb::kKeySymbolbar, 0, 1},      {wb::kKeyInformationbar, 1, 0},
               {wb::kKeyMaxApp, 0, 0},         {wb::kKeyMaxApp, 1, 1},  // case differs
               {wb::kKeyBackup, 1, 1},         {wb::kKeyMaxVelmarin, 1, 1},
               {wb::kKeyOpenModule, 0, 1}};                              // blanks are no part
  for (const auto& c : cases)
    EXPECT_EQ(wb::read_truth(c.key, c.def), c.want) << wb::key_text(c.key) << " " << c.def;
  // Only 1 is stored as "yes": 2 becomes "no", so a caller with some other nonzero truth value
  // must reduce it to 1 first.
  EXPECT_TRUE(wb::write_truth(wb::kKeyBackup, 2));
  EXPECT_EQ(wb::read_text(wb::kKeyBackup), "no");
  EXPECT_TRUE(wb::write_truth(wb::kKeyBackup, 1));
  EXPECT_EQ(wb::read_text(wb::kKeyBackup), "yes");
}

TEST_F(Settings, NumbersAreWrittenInDecimal) {
  EXPECT_EQ(wb::read_number(wb::kKeyIntervalTime, 10), 10);
  EXPECT_TRUE(wb::write_number(wb::kKeyIntervalTime, -25));
  EXPECT_EQ(wb::read_text(wb::kKeyIntervalTime), "-25");
  // The default is still 10, so -25 can only come from the file.
  EXPECT_EQ(wb::read_number(wb::kKeyIntervalTime, 10), -25);
}

TEST(FramePosition, MissingNumbersKeepTheDefault) {
  struct {
    const char* value;
    wb::FrameRect want;
  } cases[] = {
      {"10 20", {10, 20, -1, -2}},
      {"1 2 3 4", {1, 2, 3, 4}},
      {"  -5   7\t 300 200 99", {-5, 7, 300, 200}},
      {"", {-9, -9, -1, -2}},
      {"x 5", {0, 5, -1, -2}},
  };
  for (const auto& c : cases) {
    // The starting values mark fields that parse_window leaves alone: "10 20" sets x and y and
    // keeps -1 and -2. A word that is no number still uses up its place and gives 0, so "x 5"
    // yields 0 and 5, not -9 and 5. A fifth number is ignored.
    wb::FrameRect r{-9, -9, -1, -2};
    wb::parse_window(c.value, r);
    EXPECT_EQ(r.x, c.want.x) << c.value;
    EXPECT_EQ(r.y, c.want.y) << c.value;
    EXPECT_EQ(r.width, c.want.width) << c.value;
    EXPECT_EQ(r.height, c.want.height) << c.value;
  }
  EXPECT_EQ(wb::format_window({12, -3, 640, 480}), "12 -3 640 480");
}

TEST(DocumentFont, InvalidValuesFallBackToTheDefault) {
  struct {
    const char* value;
    const char* face;
    const char* style;
    int weight, italic, size;
  } cases[] = {
      {"Arial,Fett,12", "Arial", "Fett", 800, 0, 12},
      {"Arial,Fett Kursiv,9", "Arial", "Fett Kursiv", 800, 1, 9},
      {"Times New Roman,Kursiv,14", "Times New Roman", "Kursiv", 400, 1, 14},
      {"Arial,Fett,0", "Courier New", "Standard", 400, 0, 10},   // size 0
      {"Arial,Fett,100000", "Courier New", "Standard", 400, 0, 10},  // beyond 70 points
      {"Arial,Fett,-12", "Courier New", "Standard", 400, 0, 10},
      {"Arial,Fett,3", "Courier New", "Standard", 400, 0, 10},
      {"Arial,Fett,70", "Arial", "Fett", 800, 0, 70},
      {"Arial,Fett,71", "Courier New", "Standard", 400, 0, 10},
      {"Arial,Fett,4", "Arial", "Fett", 800, 0, 4},
      {"Arial,fett,12", "Courier New", "Standard", 400, 0, 10},  // unknown style
      {"Arial Fett 12", "Courier New", "Standard", 400, 0, 10},  // no comma
      {"Arial,Fett", "Courier New", "Standard", 400, 0, 10},     // no second comma
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,Standard,8", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234",
       "Standard", 400, 0, 8},                                   // face cut to 31
  };
  for (const auto& c : cases) {
    // One invalid part discards the whole value: "Arial,Fett,71" gives Courier New, Standard, 10
    // and not Arial at a limited size. Sizes 4 to 70 are accepted, both ends included. An overlong
    // face is no error, only cut: 26 letters and "01234" make 31 characters.
    wb::FontSpec f = wb::font_or_default(c.value);
    EXPECT_STREQ(f.face, c.face) << c.value;
    EXPECT_STREQ(f.style, c.style) << c.value;
    EXPECT_EQ(f.weight, c.weight) << c.value;
    EXPECT_EQ(f.italic, c.italic) << c.value;
    EXPECT_EQ(f.size, c.size) << c.value;
  }
  EXPECT_EQ(wb::format_font(wb::font_or_default("Arial,Kursiv,11")), "Arial,Kursiv,11");
}

TEST_F(Settings, ApplicationServicesUseTheRecordsSectionName) {
  // Both sections hold size, with 12 and 7, so the number read tells which section was used.
  SetIni("[struct.dll]\r\nflag=Yes\r\nyes=yes\r\nsize=12\r\n[Structogram]\r\nsize=7\r\n");
  LoadApps({"struct.dll", "text.dll"});
  // The default comes back as given, 5 and not reduced to 1.
  EXPECT_EQ(INIAPP_GET_BOOL(0, "flag", 5), 5);  // differs from "yes" only in case
  EXPECT_EQ(INIAPP_GET_BOOL(0, "yes", 5), 1);
  EXPECT_EQ(INIAPP_GET_BOOL(0, "missing", 5), 5);
  EXPECT_EQ(INIAPP_GET_INT(0, "size", 3), 12);
  EXPECT_EQ(INIAPP_WRITE_BOOL(1, "b", 2), 1);
  EXPECT_EQ(INIAPP_WRITE_INT(1, "n", -7), 1);
  EXPECT_EQ(INIAPP_WRITE_STRING(1, "s", "text"), 1);
  char buf[256];
  // The answer is the length of the text, 2 for "no", which is also how the value 2 was stored
  // above.
  EXPECT_EQ(INIAPP_GET_STRING(1, "b", buf), 2);
  EXPECT_STREQ(buf, "no");
  EXPECT_EQ(INIAPP_GET_INT(1, "n", 0), -7);
  // An application that renamed its section during its start finds its settings there.
  std::strcpy(wb::applications().records[0].shared.section, "Structogram");
  // The section name is looked up in the record at each call, so the change takes effect without
  // loading again.
  EXPECT_EQ(INIAPP_GET_INT(0, "size", 3), 7);
}

TEST_F(Settings, ApplicationServicesRefuseAnIndexNotLoaded) {
  SetIni("[a]\r\nk=v\r\n");
  // One application is loaded, so index 1 is the first one out of range.
  LoadApps({"a"});
  char buf[256];
  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(INIAPP_GET_STRING(1, "k", buf), 0);
  EXPECT_EQ(buf[0], 'x');  // untouched
  // A refused index answers 0, not the caller's default 9; a missing key under a loaded index does
  // give the default.
  EXPECT_EQ(INIAPP_GET_INT(1, "k", 9), 0);
  EXPECT_EQ(INIAPP_GET_BOOL(1, "k", 9), 0);
  EXPECT_EQ(INIAPP_WRITE_STRING(1, "k", "w"), 0);
  EXPECT_EQ(INIAPP_WRITE_INT(1, "k", 1), 0);
  EXPECT_EQ(INIAPP_WRITE_BOOL(1, "k", 1), 0);
  EXPECT_EQ(Ini(), "[a]\r\nk=v\r\n");
  // Records allocated but not loaded (after a failed load) count as not loaded.
  wb::applications().loaded = 0;
  // Record 0 still exists here; the loaded count alone decides.
  EXPECT_EQ(INIAPP_GET_STRING(0, "k", buf), 0);
}

TEST_F(Settings, ApplicationStringsAreCutAt255) {
  LoadApps({"a"});
  std::string longValue(400, 'v');
  // The write reports success for 400 characters, so its answer does not promise that the whole
  // value can be read back.
  EXPECT_EQ(INIAPP_WRITE_STRING(0, "k", longValue.c_str()), 1);
  // The buffer is larger than the 256 bytes the service may fill, so a write past them lands in
  // the array and is seen: 255 characters and the terminator take indexes 0 to 255, and index 256
  // must keep its 'x'.
  char buf[300];
  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(INIAPP_GET_STRING(0, "k", buf), 255);
  EXPECT_EQ(std::strlen(buf), 255u);
  EXPECT_EQ(buf[256], 'x');
}

TEST_F(Settings, AnOpenProjectTakesTheFiveBuildSettings) {
  SetIni("[workbench]\r\ncompile=cc old\r\nuser=me\r\n");
  std::string project = Path("demo.vlp");
  wbtest::write_file(project, "[project]\r\nmake=make -f demo.mak\r\n[files]\r\n");
  wb::set_project_file(project.c_str());
  EXPECT_EQ(wb::read_build_setting(wb::kKeyMake), "make -f demo.mak");
  // The project has no compile entry, and the answer is empty although the workbench section has
  // "cc old": an open project hides the general value and does not fall back to it.
  EXPECT_EQ(wb::read_build_setting(wb::kKeyCompile), "");
  EXPECT_TRUE(wb::write_build_setting(wb::kKeyCompile, "cc new"));
  EXPECT_EQ(Ini(), "[workbench]\r\ncompile=cc old\r\nuser=me\r\n");
  // The new key goes to the end of the project section, before [files], and the rest of the file
  // stays as it was.
  EXPECT_EQ(wbtest::read_file(project),
            "[project]\r\nmake=make -f demo.mak\r\ncompile=cc new\r\n[files]\r\n");
  EXPECT_FALSE(wb::write_build_setting(wb::kKeyUser, "x"));  // not a build setting
  // Null closes the project scope, and build settings are read from and written to the settings
  // file again.
  wb::set_project_file(nullptr);
  EXPECT_EQ(wb::read_build_setting(wb::kKeyCompile), "cc old");
  EXPECT_TRUE(wb::write_build_setting(wb::kKeyWorkdir, "C:\\work"));
  EXPECT_EQ(wb::read_text(wb::kKeyWorkdir), "C:\\work");
}

}  // namespace
