// The start-up lists: recently used files, document kinds, file types and colours.
#include <cstring>
#include <vector>

#include "workbench/lists.h"
#include "workbench/tests/fixture.h"

namespace {

using Lists = wbtest::SettingsFile;

// Three of the six values survive. modul1 names an application that is not loaded, modul3 is empty
// and modul4 has no blank to separate a section from its path. The survivors close up, so a list
// index is not the number in the key: modul5 ends up at list[2].
TEST_F(Lists, RecentFilesOfApplicationsNotLoadedAreSkipped) {
  SetIni("[workbench]\r\nmodul0=C:\\a.c struct.dll\r\nmodul1=C:\\b.txt gone.dll\r\n"
         "modul2=C:\\c.c text.dll\r\nmodul3=\r\nmodul4=nosection\r\nmodul5=C:\\d.c struct.dll\r\n");
  LoadApps({"struct.dll", "text.dll"});
  wb::RecentList list = wb::read_recent();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].path, "C:\\a.c");
  EXPECT_EQ(list[1].path, "C:\\c.c");
  // The application is stored as its index in load order, so text.dll, given second to LoadApps,
  // is 1.
  EXPECT_EQ(list[1].application, 1);
  EXPECT_EQ(list[2].path, "C:\\d.c");
}

// Paths with blanks (and a section with one) come back whole, also after a round through the
// settings file.
TEST_F(Lists, RecentPathsMayHoldBlanks) {
  // No fixed blank can serve as the separator here. In modul1 the first blank would end the path
  // at "C:\Meine", and the last one would leave the section "app.dll", which is not loaded. Only
  // the split that yields "my app.dll" fits.
  SetIni("[workbench]\r\nmodul0=C:\\Program Files\\Velmarin\\a b.c struct.dll\r\n"
         "modul1=C:\\Meine Projekte\\x.c my app.dll\r\nmodul2=C:\\Meine Projekte\\y.c gone.dll\r\n");
  LoadApps({"struct.dll", "my app.dll"});
  wb::RecentList list = wb::read_recent();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].path, "C:\\Program Files\\Velmarin\\a b.c");
  EXPECT_EQ(list[0].application, 0);
  EXPECT_EQ(list[1].path, "C:\\Meine Projekte\\x.c");
  EXPECT_EQ(list[1].application, 1);
  wb::write_recent(list);
  wb::RecentList back = wb::read_recent();
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].path, list[0].path);
  EXPECT_EQ(back[1].path, list[1].path);
  EXPECT_EQ(back[1].application, 1);
}

TEST_F(Lists, RecentFilesMoveToTheTopAndTheEleventhPushesTheOldestOut) {
  LoadApps({"struct.dll", "text.dll"});
  wb::RecentList list;
  for (int i = 0; i < 10; ++i)
    EXPECT_TRUE(wb::add_recent(list, ("C:\\f" + std::to_string(i) + ".c").c_str(), 0));
  // Each call puts its file in front, so ten calls leave the list full and in reverse order of
  // adding.
  EXPECT_EQ(list.front().path, "C:\\f9.c");
  EXPECT_EQ(list.back().path, "C:\\f0.c");
  // Known again in another letter case: moves to the top, nothing falls out.
  EXPECT_TRUE(wb::add_recent(list, "c:\\F3.C", 1));
  EXPECT_EQ(list.size(), 10u);
  // The entry keeps the spelling it was first added with, while its application changes from 0 to
  // the 1 of the latest call.
  EXPECT_EQ(list[0].path, "C:\\f3.c");
  EXPECT_EQ(list[0].application, 1);
  EXPECT_EQ(list.back().path, "C:\\f0.c");
  EXPECT_TRUE(wb::add_recent(list, "C:\\new.c", 0));
  EXPECT_EQ(list.size(), 10u);
  EXPECT_EQ(list[0].path, "C:\\new.c");
  // f0 was still last after f3 moved up, so the new eleventh path drops f0 and leaves f1 at the
  // end.
  EXPECT_EQ(list.back().path, "C:\\f1.c");
  // A path with '~' as its fourth character is a file like any other.
  EXPECT_TRUE(wb::add_recent(list, "C:\\~w\\prog.c", 1));
  EXPECT_EQ(list[0].path, "C:\\~w\\prog.c");
  EXPECT_EQ(list[1].path, "C:\\new.c");

  wb::write_recent(list);
  wb::RecentList back = wb::read_recent();
  ASSERT_EQ(back.size(), 10u);
  for (size_t i = 0; i < back.size(); ++i) {
    EXPECT_EQ(back[i].path, list[i].path);
    EXPECT_EQ(back[i].application, list[i].application);
  }
  // Places without an entry are written as empty values.
  wb::write_recent({{"C:\\only.c", 1}});
  // The file still held ten paths from the write before. Without the empty values, the nine old
  // ones behind the first would come back at the next read.
  std::string ini = Ini();
  EXPECT_NE(ini.find("modul0=C:\\only.c text.dll\r\n"), std::string::npos);
  EXPECT_NE(ini.find("modul9=\r\n"), std::string::npos);
  EXPECT_EQ(wb::recent_menu_text(3, "C:\\x.c"), " &3   C:\\x.c");
}

// Builds a kind block in memory: a 16-bit count, then the entries directly behind it. The flags
// hold the entry's position counted from 1, so a test can see where an entry came from after
// reordering. The vector owns the memory and must outlive the pointer cast from it, and a name
// must fit its field because strcpy does not check.
std::vector<char> Block(std::initializer_list<std::pair<int, const char*>> kinds) {
  std::vector<char> mem(2 + kinds.size() * sizeof(wb::KindEntry));
  auto* b = reinterpret_cast<wb::KindBlock*>(mem.data());
  b->count = uint16_t(kinds.size());
  int i = 0;
  for (auto& k : kinds) {
    b->entries[i].kind = uint16_t(k.first);
    std::strcpy(b->entries[i].name, k.second);
    b->entries[i].flags = uint16_t(i + 1);
    ++i;
  }
  return mem;
}

TEST_F(Lists, KindsAreCollectedLastToFirstAndFileTypesStopAtABadValue) {
  LoadApps({"struct.dll", "text.dll"});
  wb::KindList kinds;
  auto a = Block({{0, "Struktogramm"}, {1, "Alt"}});
  auto b = Block({{0, "Text"}, {3, "INI"}});
  wb::append_kinds(kinds, 0, reinterpret_cast<wb::KindBlock*>(a.data()));
  wb::append_kinds(kinds, 1, reinterpret_cast<wb::KindBlock*>(b.data()));
  ASSERT_EQ(kinds.size(), 4u);
  // Each block is walked backwards, but the blocks stay in the order of the calls: Alt,
  // Struktogramm, then INI, Text.
  EXPECT_EQ(kinds[0].name, "Alt");
  EXPECT_EQ(kinds[0].flags, 2);
  EXPECT_EQ(kinds[1].name, "Struktogramm");
  EXPECT_EQ(kinds[2].name, "INI");
  // The lookup takes the application's index and its own kind number. Kind 3 of application 1 is
  // INI, at position 2.
  EXPECT_EQ(wb::kind_index(kinds, 1, 3), 2);
  EXPECT_EQ(wb::kind_index(kinds, 1, 7), 0);  // no such kind: index 0

  SetIni("[extension]\r\nc=struct.dll,0,bak,ivs\r\nini=text.dll,3,bkx,autosave\r\n"
         "txt=text.dll\r\nh=struct.dll,0,bak,ivs\r\nc.x=struct.dll,0,bak,ivs\r\n"
         "cpp=struct.dll,0,,\r\n");
  std::vector<wb::FileType> types = wb::read_file_types(kinds);
  // The value without commas and the extension with a dot are left out, no more.
  ASSERT_EQ(types.size(), 4u);
  // With txt and c.x left out, the order of the file remains: c, ini, h, cpp.
  EXPECT_STREQ(types[2].extension, "h");
  EXPECT_STREQ(types[3].extension, "cpp");
  EXPECT_STREQ(types[3].backup, "bak");  // empty: the defaults
  EXPECT_STREQ(types[3].autoSave, "ivs");
  EXPECT_STREQ(types[0].extension, "c");
  EXPECT_STREQ(types[0].backup, "bak");
  EXPECT_STREQ(types[0].autoSave, "ivs");
  // Kind 0 of struct.dll is Struktogramm, which the backward walk put at index 1.
  EXPECT_EQ(types[0].kindIndex, 1);
  EXPECT_STREQ(types[1].extension, "ini");
  EXPECT_STREQ(types[1].autoSave, "aut");  // cut to three characters
  EXPECT_EQ(types[1].kindIndex, 2);
  wb::FileType t;
  EXPECT_FALSE(wb::parse_file_type("x", "text.dll,0", kinds, t));  // no second comma
  // An unknown application does not make the value fail; the type is accepted and falls back to
  // kind index 0.
  EXPECT_TRUE(wb::parse_file_type("x", "unknown,5,b,a", kinds, t));
  EXPECT_EQ(t.kindIndex, 0);
}

TEST_F(Lists, ColoursAreLimitedToThePalette) {
  SetIni("[workbench]\r\nColorProgramText=20,-3\r\nColorString=4\r\nColorKeyword=9, 12\r\n");
  wb::ColourEntry table[wb::kColourCount];
  wb::read_colours(table, "Programmtext|Strukturlinie|Zeichenkette|Schl\xfcsselwort|");
  // Both numbers are limited separately to 0 ... 15: 20 becomes 15 and -3 becomes 0.
  EXPECT_EQ(table[0].foregroundNumber, 15);
  EXPECT_EQ(table[0].backgroundNumber, 0);
  EXPECT_EQ(table[0].foreground, 0x808000u);  // teal (0, 128, 128) as 0x00BBGGRR
  EXPECT_EQ(table[2].foregroundNumber, 0);    // no comma: the default (0, 7)
  EXPECT_EQ(table[2].backgroundNumber, 7);
  EXPECT_EQ(table[3].foregroundNumber, 9);
  // The blank after the comma in "9, 12" does no harm.
  EXPECT_EQ(table[3].backgroundNumber, 12);
  EXPECT_EQ(table[9].foregroundNumber, 7);    // protocol window default (7, 6)
  EXPECT_EQ(table[9].backgroundNumber, 6);
  EXPECT_STREQ(table[1].name, "Strukturlinie");
  EXPECT_STREQ(table[4].name, "");            // fewer names than colours
  EXPECT_STREQ(table[6].key, "ColorTextSeclection");
  EXPECT_EQ(table[6].index, 6);
  wb::write_colours(table);
  wb::ColourEntry again[wb::kColourCount];
  wb::read_colours(again, "");
  // Only the numbers are compared, since the names come from the second argument, which is empty
  // this time.
  for (int i = 0; i < wb::kColourCount; ++i) {
    EXPECT_EQ(again[i].foregroundNumber, table[i].foregroundNumber);
    EXPECT_EQ(again[i].backgroundNumber, table[i].backgroundNumber);
  }
  // The limited pair is what gets stored, replacing the 20,-3 of the file.
  EXPECT_NE(Ini().find("ColorProgramText=15,0\r\n"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(Lists, ApplicationsAreFoundByTheirExactSectionName) {
  LoadApps({"struct.dll", "text.dll"});
  EXPECT_EQ(wb::find_application("struct.dll"), 0);
  EXPECT_EQ(wb::find_application("text.dll"), 1);
  EXPECT_EQ(wb::find_application("STRUCT.DLL"), -1);  // case matters
  EXPECT_EQ(wb::find_application("struct"), -1);
  EXPECT_EQ(wb::find_application(nullptr), -1);
  wb::applications().loaded = 1;  // the second failed to load
  // The search covers only the loaded count, so with a count of 1 the entry at index 1 is no
  // longer found.
  EXPECT_EQ(wb::find_application("text.dll"), -1);
}

}  // namespace
