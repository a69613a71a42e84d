// The file dialogs' filter table: one entry per kind, with its file types' patterns or *.*, for
// one application or all; the entry and the folder a dialog starts with.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "workbench/filters.h"

namespace {

wb::FileType Type(const char* ext, uint16_t kindIndex) {
  wb::FileType t{};
  std::snprintf(t.extension, sizeof t.extension, "%s", ext);
  t.kindIndex = kindIndex;
  return t;
}

TEST(Filters, EachKindOnceWithItsFileTypesOrAllFiles) {
  wb::KindList kinds = {{0, 1, "C-Struktur", 0x6}, {0, 0, "C-Quelltext", 0}, {1, 0, "Text", 0}};
  std::vector<wb::FileType> types = {Type("c", 1), Type("h", 1), Type("txt", 2)};
  std::vector<wb::FilterEntry> all = wb::build_filters(kinds, types, -1);
  std::vector<std::string> texts;
  for (auto& f : all) texts.push_back(f.text + "=" + f.patterns);
  EXPECT_EQ(texts, (std::vector<std::string>{"C-Struktur (*.*)=*.*", "C-Quelltext (*.c;*.h)=*.c;*.h",
                                             "Text (*.txt)=*.txt"}));
  EXPECT_EQ(all[0].kind, 1);
  EXPECT_EQ(all[0].flags, 0x6);
  EXPECT_EQ(all[1].kind, 0);
  EXPECT_EQ(all[2].application, 1);
  // The dialog starts on the C files, not on all files.
  EXPECT_EQ(wb::first_filter(all), 1u);
  std::vector<wb::FilterEntry> second = wb::build_filters(kinds, types, 1);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(wb::filter_string(second), std::string("Text (*.txt)\0*.txt\0\0", 20));
  EXPECT_EQ(wb::first_filter(second), 0u);
  EXPECT_TRUE(wb::build_filters(kinds, types, 2).empty());
  // Without file types every kind offers all files, and the first is where the dialog starts.
  std::vector<wb::FilterEntry> plain = wb::build_filters(kinds, {}, 0);
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(plain[1].text, "C-Quelltext (*.*)");
  EXPECT_EQ(wb::first_filter(plain), 0u);
}

TEST(Filters, ADialogStartsAtTheActiveDocumentThenTheLastFolderThenTheDocuments) {
  struct {
    const char* active;
    const char* last;
    const char* start;
  } cases[] = {
      {"C:\\src\\prog.c", "C:\\old", "C:\\src"},
      {"", "C:\\old", "C:\\old"},
      {"", "", "C:\\Users\\Erika\\Documents"},
      {"C:\\prog.c", "", "C:\\"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(wb::start_folder(c.active, c.last, "C:\\Users\\Erika\\Documents"), c.start) << c.active;
}

}  // namespace
