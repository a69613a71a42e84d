// The symbol bars' settings and the symbol library: the lists a bar is built from, and
// libraries that are complete, cut short or damaged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workbench/symbols.h"

namespace {

using Entries = std::vector<int>;

TEST(SymbolSetting, ParsesCountAndEntriesAndRefusesTheRest) {
  struct {
    std::string text;
    bool ok;
    Entries want;
  } cases[] = {
      {"3,1000,1001,1003", true, {1000, 1001, 1003}},
      {"3,1000,-,1003", true, {1000, -1, 1003}},
      {"1,7", true, {7}},
      {"2,5,6,7", true, {5, 6}},  // more entries than counted: the count decides
      {"0", false, {}},
      {"0,1000", false, {}},
      {"", false, {}},
      {"3,1000,1001", false, {}},  // one missing
      {"2,1000,x", false, {}},
      {"2,1000, 1001", false, {}},
      {"2,1000,1001 ", false, {}},
      {"-1,1000", false, {}},
      {"2,1000,99999", false, {}},  // no command number
      {"a,1000", false, {}},
  };
  for (const auto& c : cases) {
    Entries got{42};
    EXPECT_EQ(wb::parse_symbol_setting(c.text, got), c.ok) << c.text;
    EXPECT_EQ(got, c.want) << c.text;
  }
  std::string sixty = "60";
  for (int i = 0; i < 60; ++i) sixty += "," + std::to_string(1000 + i);
  Entries got;
  ASSERT_TRUE(wb::parse_symbol_setting(sixty, got));
  EXPECT_EQ(got.size(), 50u);
  EXPECT_EQ(got.back(), 1049);
  Entries bar{1000, -1, 1003, 5};
  ASSERT_TRUE(wb::parse_symbol_setting(wb::format_symbol_setting(bar), got));
  EXPECT_EQ(got, bar);
  EXPECT_EQ(wb::format_symbol_setting(bar), "4,1000,-,1003,5");
}

// A library: header, count record, table, pictures, end.
std::vector<uint8_t> Library(int count, int pictures, bool end = true) {
  std::vector<uint8_t> b = {'I', 'F', 'G', '0', '1', '#', '0', '1', 0};
  auto record = [&](int type, const std::vector<uint8_t>& data) {
    b.push_back(uint8_t(type));
    b.push_back(uint8_t(type >> 8));
    b.push_back(uint8_t(data.size()));
    b.push_back(uint8_t(data.size() >> 8));
    b.insert(b.end(), data.begin(), data.end());
  };
  record(2, {uint8_t(count), 0, 0, 0, 0, 0});
  std::vector<uint8_t> table(size_t(count) * 93);
  for (int i = 0; i < count; ++i) {
    table[size_t(i) * 93 + 2] = uint8_t(30 + i);
    table[size_t(i) * 93 + 4] = 20;
    std::string name = "Symbol " + std::to_string(i);
    std::copy(name.begin(), name.end(), table.begin() + long(i) * 93 + 48);
  }
  record(3, table);
  record(4, {1, 2, 3});
  for (int i = 0; i < pictures; ++i) record(5, {uint8_t(i), 9, 9});
  if (end) record(0, {});
  return b;
}

TEST(SymbolLibrary, ReadsNamesProportionsAndPictures) {
  std::vector<wb::Symbol> s;
  std::vector<uint8_t> lib = Library(3, 3, false);  // ends with the last picture
  ASSERT_EQ(wb::parse_symbol_library(lib.data(), lib.size(), s), wb::SymbolLibraryError::None);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[2].name, "Symbol 2");
  EXPECT_EQ(s[2].width, 32);
  EXPECT_EQ(s[2].height, 20);
  EXPECT_EQ(s[1].metafile, (std::vector<uint8_t>{1, 9, 9}));
  lib = Library(3, 1);  // fewer pictures, then the end
  ASSERT_EQ(wb::parse_symbol_library(lib.data(), lib.size(), s), wb::SymbolLibraryError::None);
  EXPECT_TRUE(s[2].metafile.empty());
}

TEST(SymbolLibrary, DamagedLibrariesGiveNoSymbols) {
  std::vector<wb::Symbol> s;
  std::vector<uint8_t> good = Library(2, 2);
  auto bad = [&](std::vector<uint8_t> b, wb::SymbolLibraryError want, const char* what) {
    EXPECT_EQ(wb::parse_symbol_library(b.data(), b.size(), s), want) << what;
    EXPECT_TRUE(s.empty()) << what;
  };
  std::vector<uint8_t> b = good;
  b[3] = 'X';
  bad(b, wb::SymbolLibraryError::Format, "header");
  bad(std::vector<uint8_t>(good.begin(), good.begin() + 5), wb::SymbolLibraryError::Read, "short header");
  for (size_t cut : {size_t(12), size_t(20), good.size() - 6})
    bad(std::vector<uint8_t>(good.begin(), good.begin() + long(cut)), wb::SymbolLibraryError::Read, "cut");
  b = good;
  b[9] = 7;  // the first record's type
  bad(b, wb::SymbolLibraryError::Format, "unknown type");
  // Reading stops once every counted picture is there; a picture with no count is beyond it.
  bad(Library(0, 1), wb::SymbolLibraryError::Format, "beyond the count");
}

}  // namespace
