// The file dialogs' filter table: one entry per kind with its file types' patterns, always one
// with *.*, for one application or all.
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

TEST(Filters, KindsWithTheirFileTypesAndAlwaysAllFiles) {
  wb::KindList kinds = {{0, 1, "C-Struktur", 0x6}, {0, 0, "C-Quelltext", 0}, {1, 0, "Text", 0}};
  std::vector<wb::FileType> types = {Type("c", 1), Type("h", 1), Type("txt", 2)};
  std::vector<wb::FilterEntry> all = wb::build_filters(kinds, types, -1);
  std::vector<std::string> texts;
  for (auto& f : all) texts.push_back(f.text + "=" + f.patterns);
  EXPECT_EQ(texts, (std::vector<std::string>{"C-Struktur(*.*)=*.*", "C-Quelltext(*.c;*.h)=*.c;*.h",
                                             "C-Quelltext(*.*)=*.*", "Text(*.txt)=*.txt",
                                             "Text(*.*)=*.*"}));
  EXPECT_EQ(all[0].kind, 1);
  EXPECT_EQ(all[0].flags, 0x6);
  EXPECT_EQ(all[3].application, 1);
  std::vector<wb::FilterEntry> second = wb::build_filters(kinds, types, 1);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].text, "Text(*.txt)");
  EXPECT_EQ(wb::filter_string(second), std::string("Text(*.txt)\0*.txt\0Text(*.*)\0*.*\0\0", 33));
  EXPECT_TRUE(wb::build_filters(kinds, types, 2).empty());
}

}  // namespace
