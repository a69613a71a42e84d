// The settings file format: lookups with the private-profile semantics, changes that keep
// everything else, and writing that never loses the old file.
#include <cstring>

#include "platform/tests/fault_walk.h"
#include "workbench/profile.h"
#include "workbench/tests/fixture.h"

namespace {

using wb::Profile;

const char* kSample =
    "; settings written by hand\r\n"
    "[Workbench]\r\n"
    "Language=deutsch\r\n"
    "quoted = \"  spaced  \"\r\n"
    "  padded  =  value with blanks   \r\n"
    "empty=\r\n"
    "number= -42x\r\n"
    "strange line without equals\r\n"
    "\r\n"
    "[other]\r\n"
    "a=1\r\n";

std::string Get(const Profile& p, const char* s, const char* k, const char* def = "DEF",
                size_t size = 64) {
  char buf[64];
  std::memset(buf, '#', sizeof buf);
  size_t n = wb::profile_get_string(p, s, k, def, buf, size);
  EXPECT_EQ(std::strlen(buf), n);
  return buf;
}

TEST(Profile, LookupsFollowThePrivateProfileRules) {
  Profile p = wb::profile_parse(kSample);
  ASSERT_EQ(wb::check_profile(p), "");
  struct {
    const char *section, *key, *want;
  } cases[] = {
      {"workbench", "language", "deutsch"},     // case of both names does not matter
      {"WORKBENCH", "LANGUAGE", "deutsch"},
      {"workbench", "quoted", "  spaced  "},    // one pair of quotes removed, inside kept
      {"workbench", "padded", "value with blanks"},
      {"workbench", "empty", ""},               // present but empty: not the default
      {"workbench", "missing", "DEF"},
      {"nosuch", "language", "DEF"},
      {"other", "language", "DEF"},             // keys belong to their section
  };
  for (const auto& c : cases)
    EXPECT_EQ(Get(p, c.section, c.key), c.want) << c.section << "/" << c.key;
  EXPECT_EQ(Get(p, "workbench", "language", "", 4), "deu");  // cut to size - 1
}

TEST(Profile, NumbersTakeTheLeadingDigits) {
  Profile p = wb::profile_parse("[s]\r\na=12abc\r\nb= -5\r\nc=\r\nd=abc\r\ne=+7\r\n"
                                "f=99999999999\r\n");
  struct {
    const char* key;
    int want;
  } cases[] = {{"a", 12}, {"b", -5}, {"c", 77}, {"d", 0}, {"e", 7}, {"missing", 77},
               {"f", 2147483647}};
  for (const auto& c : cases) EXPECT_EQ(wb::profile_get_int(p, "s", c.key, 77), c.want) << c.key;
}

TEST(Profile, ListsKeysAndSectionsWithZeroes) {
  Profile p = wb::profile_parse(kSample);
  char buf[64];
  size_t n = wb::profile_get_string(p, "other", nullptr, "", buf, sizeof buf);
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(std::memcmp(buf, "a\0\0", 3), 0);
  n = wb::profile_get_string(p, nullptr, nullptr, "", buf, sizeof buf);
  EXPECT_EQ(std::string(buf, n), std::string("Workbench\0other\0", 16));
  // A list that does not fit answers size - 2 and stays doubly terminated.
  n = wb::profile_get_string(p, nullptr, nullptr, "", buf, 6);
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(std::memcmp(buf, "Work\0\0", 6), 0);
}

TEST(Profile, WritingChangesOnlyWhatIsWritten) {
  Profile p = wb::profile_parse(kSample);
  wb::profile_write_string(p, "WORKBENCH", "Language", "english");
  wb::profile_write_string(p, "workbench", "fresh", "new");
  wb::profile_write_string(p, "third", "k", "v");
  ASSERT_EQ(wb::check_profile(p), "");
  std::string text = wb::profile_text(p);
  // The original spelling of names, comments and unknown lines survive; the new key goes after
  // the last entry of its section, before the blank line; a new section goes at the end.
  EXPECT_EQ(text,
            "; settings written by hand\r\n"
            "[Workbench]\r\n"
            "Language=english\r\n"
            "quoted=\"  spaced  \"\r\n"
            "padded=value with blanks\r\n"
            "empty=\r\n"
            "number=-42x\r\n"
            "fresh=new\r\n"
            "strange line without equals\r\n"
            "\r\n"
            "[other]\r\n"
            "a=1\r\n"
            "[third]\r\n"
            "k=v\r\n");
}

TEST(Profile, NullValueRemovesAKeyAndNullKeyASection) {
  Profile p = wb::profile_parse(kSample);
  wb::profile_write_string(p, "workbench", "language", nullptr);
  EXPECT_EQ(Get(p, "workbench", "language"), "DEF");
  wb::profile_write_string(p, "other", nullptr, nullptr);
  EXPECT_EQ(Get(p, "other", "a"), "DEF");
  EXPECT_EQ(wb::profile_text(p).find("[other]"), std::string::npos);
  // Removing what is not there creates nothing.
  wb::profile_write_string(p, "ghost", "k", nullptr);
  EXPECT_EQ(wb::profile_text(p).find("ghost"), std::string::npos);
  EXPECT_EQ(wb::check_profile(p), "");
}

TEST(Profile, RepeatedHeadersAndKeysKeepTheFirst) {
  Profile p = wb::profile_parse("[a]\nk=1\nk=2\n[b]\nx=1\n[A]\nm=3\n");
  ASSERT_EQ(wb::check_profile(p), "");
  EXPECT_EQ(Get(p, "a", "k"), "1");
  EXPECT_EQ(Get(p, "a", "m"), "3");  // the repeated header continues the first section
  wb::profile_write_string(p, "a", "k", "9");
  EXPECT_EQ(Get(p, "a", "k"), "9");
  EXPECT_EQ(wb::check_profile(p), "");
}

TEST(Profile, ValuesStayOnOneLine) {
  Profile p = wb::profile_parse("");
  wb::profile_write_string(p, "s", "k", "one\r\n[evil]\r\nx=1");
  ASSERT_EQ(wb::check_profile(p), "");
  EXPECT_EQ(Get(p, "evil", "x"), "DEF");
  EXPECT_EQ(Get(p, "s", "k"), "one  [evil]  x=1");
}

using ProfileFile = wbtest::SettingsFile;

TEST_F(ProfileFile, AMissingFileReadsAsEmptyAndIsCreatedOnWrite) {
  char buf[16];
  EXPECT_EQ(wb::file_get_string(ini_.c_str(), "s", "k", "d", buf, sizeof buf), 1u);
  EXPECT_TRUE(wb::file_write_string(ini_.c_str(), "s", "k", "v"));
  EXPECT_EQ(Ini(), "[s]\r\nk=v\r\n");
}

// Every failure of a file call while a key is written, once or from then on: the file keeps
// its old contents and nothing is left beside it.
TEST_F(ProfileFile, AFailedWriteLeavesTheOldFile) {
  const std::string before = "[s]\r\nk=old\r\n";
  auto write = [&] { return wb::file_write_string(ini_.c_str(), "s", "k", "new"); };
  for (bool fromThenOn : {false, true}) {
    for (const plat::walk::Point& p : plat::walk::points([&] { SetIni(before), write(); }, fromThenOn)) {
      SCOPED_TRACE(p.name());
      SetIni(before);
      p.plan();
      EXPECT_FALSE(write());
      plat::fault_clear();
      EXPECT_EQ(Ini(), before);
      int files = 0;
      for (auto& e : std::filesystem::directory_iterator(dir_)) (void)e, ++files;
      EXPECT_EQ(files, 1);
    }
  }
}

TEST_F(ProfileFile, AnUnreadableFileIsNotOverwritten) {
  SetIni("[s]\r\nk=old\r\nother=keep\r\n");
  plat::fault_plan(plat::FaultOp::FileRead, 1);
  EXPECT_FALSE(wb::file_write_string(ini_.c_str(), "s", "k", "new"));
  plat::fault_clear();
  EXPECT_EQ(Ini(), "[s]\r\nk=old\r\nother=keep\r\n");
}

}  // namespace
