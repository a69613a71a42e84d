// The symbol bars' settings and the symbol library: the lists a bar is built from, libraries
// that are complete, cut short or damaged, symbol assignment files, and the library and the
// applications' assignment files that ship with the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "workbench/symbols.h"
#include "workbench/tests/fixture.h"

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

std::string Pairs(std::initializer_list<std::pair<int, int>> pairs) {
  std::string b;
  for (auto [command, symbol] : pairs)
    for (int v : {command, symbol}) b += char(v & 0xFF), b += char(v >> 8);
  return b;
}

std::vector<wb::SymbolCell> Cells(std::initializer_list<int> commands) {
  std::vector<wb::SymbolCell> cells;
  for (int c : commands) cells.push_back({c, 0});
  return cells;
}

TEST(SymbolAssignment, APairCountsForACommandOfTheTableAndASymbolOfTheLibrary) {
  struct {
    const char* what;
    std::string file;
    size_t taken;
    std::vector<int> symbols;  // of the commands 7, 505, 1000 afterwards
  } cases[] = {
      {"two pairs", Pairs({{505, 44}, {7, 3}}), 2, {3, 44, 0}},
      {"a command not in the table", Pairs({{8, 5}, {1000, 2}}), 1, {0, 0, 2}},
      {"a symbol beyond the library", Pairs({{7, 50}, {505, 49}}), 1, {0, 49, 0}},
      {"the later pair wins", Pairs({{7, 1}, {7, 2}}), 2, {2, 0, 0}},
      {"a pair cut short", Pairs({{7, 1}}) + "\x05\x00\x02", 1, {1, 0, 0}},
      {"the bytes of a number low first", std::string("\x01\x02\x03\x00", 4), 0, {0, 0, 0}},
      {"empty", "", 0, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    std::vector<wb::SymbolCell> cells = Cells({7, 505, 1000});
    EXPECT_EQ(wb::apply_symbol_assignment(reinterpret_cast<const uint8_t*>(c.file.data()), c.file.size(), 50, cells),
              c.taken)
        << c.what;
    std::vector<int> got;
    for (const auto& cell : cells) got.push_back(cell.symbol);
    EXPECT_EQ(got, c.symbols) << c.what;
  }
}

// What ships beside the program: the library (a picture and a name for every symbol; the first
// 43 belong to the workbench's commands, one each in the order of its command table) and an
// assignment file per application that gives its commands the applications' pictures. The
// structogram editor's table is checked against the editor itself in its own tests; the text
// editor's commands are its command table's numbers that it offers to the user.
TEST(ShippedSymbols, EveryApplicationCommandNamedGetsAPictureOfItsOwn) {
  constexpr size_t kWorkbenchSymbols = 43;
  std::string bytes = wbtest::read_file(std::string(VELMARIN_SHIPPED) + "/COMMAND.SC");
  std::vector<wb::Symbol> library;
  ASSERT_EQ(wb::parse_symbol_library(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), library),
            wb::SymbolLibraryError::None);
  ASSERT_GT(library.size(), kWorkbenchSymbols);
  for (size_t i = 0; i < library.size(); ++i) {
    EXPECT_FALSE(library[i].metafile.empty()) << i;
    EXPECT_FALSE(library[i].name.empty()) << i;
    EXPECT_EQ(library[i].width, library[i].height) << i;
  }
  const std::vector<int> structCommands = {
      501, 503, 504, 505, 506, 507, 508, 509, 510, 511, 512, 513, 514,  // Insert
      1,  2,  3,  4,  5,  6,  8,  10, 12, 13, 14, 15, 19, 22, 23, 24, 26, 27, 28, 29, 31, 32, 33,
      34, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 51, 53, 54, 55, 57, 58, 60, 61};
  const std::vector<int> textCommands = {1,  2,  3,  4,  5,  6,  7,  25, 8,  40, 37, 9,  17, 18, 19, 34,
                                         38, 26, 33, 23, 30, 22, 29, 31, 32, 39, 27, 28, 60, 61};
  struct {
    const char* file;
    const std::vector<int>& commands;
    std::vector<int> mustHave;  // the commands of the application's default bar
  } apps[] = {
      {"struct.SCA", structCommands, {60, 61, 38, 39, 26, 32, 505, 509, 508, 507, 506, 501, 513, 514, 12, 13, 14, 53}},
      {"text.SCA", textCommands, {60, 61, 25, 26, 40, 27, 38, 28, 33, 22, 29, 39}},
  };
  for (const auto& app : apps) {
    std::string pairs = wbtest::read_file(std::string(VELMARIN_SHIPPED) + "/" + app.file);
    ASSERT_FALSE(pairs.empty()) << app.file;
    EXPECT_EQ(pairs.size() % 4, 0u) << app.file;
    std::vector<wb::SymbolCell> cells;
    for (int c : app.commands) cells.push_back({c, 0});
    EXPECT_EQ(wb::apply_symbol_assignment(reinterpret_cast<const uint8_t*>(pairs.data()), pairs.size(), library.size(),
                                          cells),
              pairs.size() / 4)
        << app.file << ": a pair for a command the application does not have, or a symbol beyond the library";
    std::vector<int> seen;
    for (const auto& cell : cells) {
      if (cell.symbol == 0) continue;
      EXPECT_GE(size_t(cell.symbol), kWorkbenchSymbols) << app.file << " " << cell.command;
      seen.push_back(cell.command);
    }
    EXPECT_EQ(seen.size(), pairs.size() / 4) << app.file << ": a command named twice";
    for (int c : app.mustHave)
      EXPECT_NE(std::find(seen.begin(), seen.end(), c), seen.end()) << app.file << " gives " << c << " no symbol";
  }
}

}  // namespace
