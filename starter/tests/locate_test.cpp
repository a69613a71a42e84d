// The starter's way from the settings file to the workbench's program and its arguments.
#include "starter/locate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "workbench/keys.h"
#include "workbench/settings.h"
#include "workbench/tests/fixture.h"

namespace {

using StarterSettings = wbtest::SettingsFile;

// Follows the starter's route with real files and tables of cases: the directory from the
// settings, the program path, the arguments and the message. The settings tests share a fixture
// whose ini_ names the settings file, and several of them depend on that file not existing when
// they begin. Expected file contents are compared byte for byte, so line ends and the order of
// entries matter too.
TEST(StarterProgram, IsInTheInstallationDirectoryWithOneBackslashBetween) {
  struct Case {
    const char* dir;
    const char* program;
  } cases[] = {
      {"C:\\VL", "C:\\VL\\velmarin.exe"},
      {"C:\\VL\\", "C:\\VL\\velmarin.exe"},
      {"C:\\Program Files\\Velmarin", "C:\\Program Files\\Velmarin\\velmarin.exe"},
      {"Z:/tmp/vl/", "Z:/tmp/vl/velmarin.exe"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(starter::workbench_in(c.dir), c.program) << c.dir;
}

// The starter reads what the workbench's own settings functions write, in the same file.
TEST_F(StarterSettings, FindsTheInstallationDirectoryTheWorkbenchReads) {
  ASSERT_TRUE(wb::write_text(wb::kKeyInstallDir, "C:\\Users\\a b\\Velmarin"));
  EXPECT_EQ(starter::install_dir(wb::settings_file()), "C:\\Users\\a b\\Velmarin");
  // Shows that the path the workbench writes to is the fixture's own file, so the two sides really
  // meet there.
  EXPECT_EQ(wb::settings_file(), ini_);
}

TEST_F(StarterSettings, ReadsSectionAndKeyWithoutRegardToCase) {
  // The wrong directory stands first, under another section, so a search that looked at the key
  // alone would return it.
  SetIni("[components]\r\nInstallDir=D:\\falsch\r\n[WORKBENCH]\r\ninstalldir=D:\\VL\r\n");
  EXPECT_EQ(starter::install_dir(ini_), "D:\\VL");
}

TEST_F(StarterSettings, GivesNothingWithoutFileOrKey) {
  // Two ways to find nothing: here no file exists yet, below the section exists without the key.
  EXPECT_EQ(starter::install_dir(ini_), "");
  SetIni("[workbench]\r\nlanguage=deutsch\r\n");
  EXPECT_EQ(starter::install_dir(ini_), "");
}

TEST_F(StarterSettings, TakesAtMost255CharactersOfTheDirectory) {
  // The whole text has 303 characters; the first 255 are "C:\" and 252 times the letter v.
  std::string dir = "C:\\" + std::string(300, 'v');
  SetIni("[workbench]\r\nInstallDir=" + dir + "\r\n");
  EXPECT_EQ(starter::install_dir(ini_), dir.substr(0, 255));
}

// A user of a machine-wide installation without settings of their own gets the
// installation's initial settings; what a user has stays.
TEST_F(StarterSettings, TakesTheInitialSettingsOnlyWhereTheUsersLackThem) {
  std::string defaults = Path("default.ini");
  wbtest::write_file(defaults,
                     "[workbench]\r\nInstallDir=C:\\VL\r\nlanguage=deutsch\r\n"
                     "[components]\r\nstruct.dll=\r\n[struct.dll]\r\ndeutsch=figide.dll\r\n"
                     "PrintFontKeyword=Courier New,Fett,100%\r\n");
  // There is no settings file yet, so every entry is missing and the result equals the defaults
  // exactly, including the empty struct.dll entry.
  ASSERT_TRUE(starter::adopt_defaults(defaults, ini_));
  EXPECT_EQ(starter::install_dir(ini_), "C:\\VL");
  EXPECT_EQ(Ini(), wbtest::read_file(defaults));

  SetIni("; meine\r\n[struct.dll]\r\nPrintFontKeyword=Arial,Standard,90%\r\n"
         "[components]\r\nstruct.dll=\r\n");
  ASSERT_TRUE(starter::adopt_defaults(defaults, ini_));
  // The comment and the user's own font stay. The missing deutsch joins the end of its existing
  // section, and the section workbench, missing altogether, is added at the end of the file.
  EXPECT_EQ(Ini(),
            "; meine\r\n[struct.dll]\r\nPrintFontKeyword=Arial,Standard,90%\r\n"
            "deutsch=figide.dll\r\n[components]\r\nstruct.dll=\r\n"
            "[workbench]\r\nInstallDir=C:\\VL\r\nlanguage=deutsch\r\n");
}

TEST_F(StarterSettings, TakesNothingWithoutInitialSettings) {
  EXPECT_FALSE(starter::adopt_defaults(Path("fehlt.ini"), ini_));
  // A failed call must not leave an empty settings file behind.
  EXPECT_FALSE(std::filesystem::exists(ini_));
  // A section heading and a comment are no entries, so this file counts as empty.
  wbtest::write_file(Path("leer.ini"), "; nichts\r\n[workbench]\r\n");
  EXPECT_FALSE(starter::adopt_defaults(Path("leer.ini"), ini_));
  EXPECT_FALSE(std::filesystem::exists(ini_));
}

TEST(StarterArguments, AreWhatFollowsTheProgramName) {
  // The less obvious cases: text directly after the closing quote already belongs to the
  // arguments, and a quote that is never closed takes the whole line as the program name.
  struct Case {
    const char* line;
    const char* arguments;
  } cases[] = {
      {"\"C:\\a b\\starter.exe\" C:\\x.c", "C:\\x.c"},
      {"starter.exe   \"C:\\a b\\x.c\" /r y.c", "\"C:\\a b\\x.c\" /r y.c"},
      {"starter.exe\tx.c", "x.c"},
      {"\"C:\\a b\\starter.exe\"x.c", "x.c"},
      {"starter.exe", ""},
      {"\"C:\\starter.exe\"  ", ""},
      {"\"C:\\ohne Ende", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(starter::arguments_of(c.line), c.arguments) << c.line;
  EXPECT_STREQ(starter::arguments_of(nullptr), "");
}

TEST(StarterMessage, NamesWhatIsMissingAndWhereItWasLookedUp) {
  // The empty directory selects the first wording; the phrase looked for spans two joined
  // literals, so it also checks the blank between them.
  std::string none = starter::missing_message("C:\\s\\velmarin.ini", "", "");
  EXPECT_NE(none.find("kein Installationsverzeichnis"), std::string::npos) << none;
  EXPECT_NE(none.find("C:\\s\\velmarin.ini"), std::string::npos) << none;
  std::string gone =
      starter::missing_message("C:\\s\\velmarin.ini", "C:\\VL", "C:\\VL\\velmarin.exe");
  EXPECT_NE(gone.find("C:\\VL\\velmarin.exe"), std::string::npos) << gone;
  EXPECT_NE(gone.find("C:\\s\\velmarin.ini"), std::string::npos) << gone;
  // This word comes from the closing request to install again, which both wordings share.
  EXPECT_NE(gone.find("neu"), std::string::npos) << gone;
}

}  // namespace
