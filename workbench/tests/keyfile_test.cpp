// Key assignment files: the format written and read back, foreign and damaged files (which
// change no map), the shipped standard file, and the file seam's failures.
#include "workbench/keyfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "iface/struct_ids.h"
#include "iface/text_ids.h"
#include "iface/workbench_ids.h"
#include "platform/fault.h"
#include "workbench/tests/fixture.h"
#include "workbench/tests/keyfile_roundtrip.h"

namespace {

using wb::KeyFileError;
using wb::kKeyCount;
using wb::key_number;

struct Maps {
  uint16_t wb[kKeyCount] = {}, a[kKeyCount] = {}, b[kKeyCount] = {};
  wb::KeyFileTarget target() { return {wb, {{"struct.dll", a}, {"text.dll", b}}}; }
  bool operator==(const Maps& o) const {
    return std::memcmp(this, &o, sizeof *this) == 0;
  }
};

// A small file: the workbench's Save on control+S, struct.dll's cut on two keys, a section
// of an application that is not loaded, then text.dll.
std::vector<uint8_t> sample() {
  return wb::format_key_file(
      {{1003, {key_number('S', false, false, true), -1, -1, -1, -1}}},
      {{"struct.dll", {{38, {key_number(46, true, false, false), key_number('X', false, false, true), -1, -1, -1}}}},
       {"other.dll", {{5, {1, 2, 3, 4, 5}}}},
       {"text.dll", {{7, {9, -1, -1, -1, -1}}}}});
}

TEST(KeyFile, LayoutOfTheBytes) {
  auto bytes = sample();
  // magic, description, name, 1 record + end, 3 sections of name + records + end, end.
  EXPECT_EQ(bytes.size(), 12u + 100 + 12 + 24 + (12 + 24) * 3 + 12);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "VelmarinKey");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 112), "Velmarin");
  const uint8_t record[12] = {0xEB, 0x03, 0x9B, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(std::memcmp(bytes.data() + 124, record, 12), 0);  // 1003, 83 + 584 = 667
  for (size_t i = 12; i < 112; ++i) ASSERT_EQ(bytes[i], 0) << i;
}

TEST(KeyFile, ReadsSectionsAndCopiesWorkbenchKeysIntoEveryApplication) {
  auto bytes = sample();
  Maps m;
  m.a[1] = 99;  // an earlier binding of a section the file has goes
  ASSERT_EQ(wb::parse_key_file(bytes.data(), bytes.size(), m.target()), KeyFileError::None);
  const int ctrlS = key_number('S', false, false, true);
  EXPECT_EQ(m.wb[ctrlS], 1003);
  EXPECT_EQ(m.a[ctrlS], 1003);
  EXPECT_EQ(m.b[ctrlS], 1003);
  EXPECT_EQ(m.a[key_number(46, true, false, false)], 38);
  EXPECT_EQ(m.a[key_number('X', false, false, true)], 38);
  EXPECT_EQ(m.a[1], 0);
  EXPECT_EQ(m.b[9], 7);
  EXPECT_EQ(m.b[1], 0);  // the skipped section's keys went nowhere
  int bound = 0;
  for (int k = 0; k < kKeyCount; ++k) bound += (m.wb[k] != 0) + (m.a[k] != 0) + (m.b[k] != 0);
  EXPECT_EQ(bound, 6);
}

TEST(KeyFile, WritingTheMapsReadsBackTheSame) {
  Maps m;
  auto bytes = sample();
  ASSERT_EQ(wb::parse_key_file(bytes.data(), bytes.size(), m.target()), KeyFileError::None);
  // Seven keys of one command need two records; the workbench's keys stay out of the
  // applications' sections.
  for (int k : {100, 101, 102, 103, 104, 105, 106}) m.a[k] = 39;
  auto a = wb::records_of(m.a, m.wb);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].command, 38);
  EXPECT_EQ(a[1].command, 39);
  EXPECT_EQ(a[2].command, 39);
  EXPECT_EQ(a[1].keys[4], 104);
  EXPECT_EQ(a[2].keys[1], 106);
  EXPECT_EQ(a[2].keys[2], -1);
  auto again = wb::format_key_file(wb::records_of(m.wb), {{"struct.dll", a}, {"text.dll", wb::records_of(m.b, m.wb)}});
  EXPECT_EQ(again.size(), 12u + 100 + 12 + 24 + (12 + 48) + 12 + 12 + 12 + 12);
  Maps n;
  ASSERT_EQ(wb::parse_key_file(again.data(), again.size(), n.target()), KeyFileError::None);
  EXPECT_TRUE(n == m);
}

TEST(KeyFile, ForeignOrDamagedFilesChangeNoMap) {
  auto good = sample();
  auto with = [&](size_t at, std::initializer_list<uint8_t> bytes) {
    auto f = good;
    std::copy(bytes.begin(), bytes.end(), f.begin() + std::ptrdiff_t(at));
    return f;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    KeyFileError error;
  } cases[] = {
      {"other magic", with(0, {'v'}), KeyFileError::Foreign},
      {"longer magic", with(11, {'X'}), KeyFileError::Foreign},
      {"other workbench name", with(112, {'K', 'o', 'r', 'v', 'o'}), KeyFileError::Foreign},
      {"key 2336", with(126, {0x20, 0x09}), KeyFileError::BadKey},
      {"key out of range in a skipped section", with(124 + 24 + 36 + 12 + 2, {0x00, 0x80}),
       KeyFileError::BadKey},
      {"ends inside a record", {good.begin(), good.begin() + 130}, KeyFileError::Foreign},
      {"no end name", {good.begin(), good.end() - 12}, KeyFileError::Foreign},
      {"empty", {}, KeyFileError::Foreign},
  };
  for (const Case& c : cases) {
    Maps m;
    m.wb[1] = 1000;
    m.a[2] = 3;
    Maps before = m;
    EXPECT_EQ(wb::parse_key_file(c.bytes.data(), c.bytes.size(), m.target()), c.error) << c.what;
    EXPECT_TRUE(m == before) << c.what;
  }
  // The description is not read.
  Maps m;
  EXPECT_EQ(wb::parse_key_file(with(40, {'x', 'y'}).data(), good.size(), m.target()), KeyFileError::None);
}

// Every damage a file can suffer: cut at every length, every byte changed, random changes.
// Each read either succeeds with keys only of commands it names and key numbers in range, or
// fails and leaves the maps as they were; the sanitizers watch every byte read.
TEST(KeyFile, SurvivesEveryDamage) {
  const auto good = sample();
  auto check = [](const std::vector<uint8_t>& bytes, const char* what, size_t at) {
    Maps m, fresh;
    m.wb[3] = 1000;
    m.a[4] = 5;
    Maps before = m;
    KeyFileError e = wb::parse_key_file(bytes.data(), bytes.size(), m.target());
    ASSERT_EQ(wb::parse_key_file(bytes.data(), bytes.size(), fresh.target()), e) << what << " " << at;
    if (e != KeyFileError::None) {
      ASSERT_TRUE(m == before) << what << " " << at;
    } else {
      // A file read replaces the workbench map whatever it held.
      ASSERT_EQ(std::memcmp(m.wb, fresh.wb, sizeof m.wb), 0) << what << " " << at;
    }
  };
  for (size_t n = 0; n < good.size(); ++n) check({good.begin(), good.begin() + std::ptrdiff_t(n)}, "cut", n);
  for (size_t i = 0; i < good.size(); ++i)
    for (uint8_t v : {uint8_t(0), uint8_t(0xFF), uint8_t(good[i] ^ 0x80)}) {
      auto f = good;
      f[i] = v;
      check(f, "byte", i);
    }
  std::mt19937 random(14);
  for (int round = 0; round < 2000; ++round) {
    auto f = good;
    int changes = 1 + int(random() % 8);
    for (int c = 0; c < changes; ++c) f[random() % f.size()] = uint8_t(random());
    if (random() % 4 == 0) f.resize(random() % (f.size() + 1));
    if (random() % 4 == 0) f.insert(f.begin() + std::ptrdiff_t(random() % f.size()), 12, uint8_t(random()));
    check(f, "random", size_t(round));
    std::string problem = wbtest::KeyFileRoundTripProblem(f.data(), f.size());
    ASSERT_EQ(problem, "") << round;
  }
  EXPECT_EQ(wbtest::KeyFileRoundTripProblem(good.data(), good.size()), "");
}

// Inputs the fuzz target found (make fuzz copies them here) keep the property now.
TEST(KeyFile, FuzzRegressionsKeepTheRoundTrip) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(VELMARIN_KEY_FUZZ_REGRESSIONS, ec)) {
    std::string bytes = wbtest::read_file(entry.path().string());
    EXPECT_EQ(wbtest::KeyFileRoundTripProblem(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "")
        << entry.path();
  }
}

// The shipped STANDARD.KAS is the standard assignment of the table. When the table changes,
// the test writes the table's file into its working folder, to be copied over the shipped one.
TEST(StandardKeys, ShippedFileIsTheTable) {
  auto bytes = wb::standard_key_file();
  std::string shipped = wbtest::read_file(VELMARIN_STANDARD_KAS);
  if (shipped != std::string(bytes.begin(), bytes.end())) {
    wbtest::write_file("STANDARD.KAS.new", std::string(bytes.begin(), bytes.end()));
    FAIL() << VELMARIN_STANDARD_KAS << " differs from the table; the table's file was written as "
           << "STANDARD.KAS.new into the test's working folder";
  }
}

TEST(StandardKeys, TheKeysEveryoneExpects) {
  auto bytes = wb::standard_key_file();
  Maps m;
  ASSERT_EQ(wb::parse_key_file(bytes.data(), bytes.size(), m.target()), KeyFileError::None);
  auto plain = [](int k) { return key_number(k, false, false, false); };
  auto ctrl = [](int k) { return key_number(k, false, false, true); };
  auto shift = [](int k) { return key_number(k, true, false, false); };
  struct Case {
    int key;
    uint16_t command;
  } cases[] = {
      {plain(0x28), SCMD_DOWN}, {plain(0x26), SCMD_UP}, {plain(0x27), SCMD_RIGHT},
      {plain(0x25), SCMD_LEFT}, {plain(0x24), SCMD_ROW_START}, {plain(0x23), SCMD_ROW_END},
      {plain(0x21), SCMD_PAGE_UP}, {plain(0x22), SCMD_PAGE_DOWN}, {ctrl(0x27), SCMD_NEXT_WORD},
      {ctrl(0x25), SCMD_PREVIOUS_WORD}, {plain(0x2E), SCMD_DELETE}, {plain(0x08), SCMD_BACKSPACE},
      {plain(0x2D), SCMD_OVERWRITE}, {ctrl('X'), SCMD_CUT}, {ctrl('C'), SCMD_COPY},
      {ctrl('V'), SCMD_PASTE_TEXT}, {shift(0x2E), SCMD_CUT}, {shift(0x2D), SCMD_PASTE_TEXT},
      {ctrl('Z'), SCMD_UNDO}, {ctrl('Y'), SCMD_REDO}, {ctrl('S'), CMD_SAVE},
      {ctrl('O'), CMD_OPEN}, {ctrl('N'), CMD_NEW}, {ctrl(0x73), CMD_CLOSE}, {plain(0x70), CMD_HELP},
  };
  for (const Case& c : cases) EXPECT_EQ(m.a[c.key], c.command) << c.key;
  // The text editor's: the same keys for the same movements and edits.
  const Case text[] = {
      {plain(0x28), TCMD_DOWN}, {plain(0x26), TCMD_UP}, {plain(0x27), TCMD_RIGHT},
      {plain(0x25), TCMD_LEFT}, {plain(0x24), TCMD_ROW_START}, {plain(0x23), TCMD_ROW_END},
      {plain(0x21), TCMD_PAGE_UP}, {plain(0x22), TCMD_PAGE_DOWN}, {ctrl(0x27), TCMD_NEXT_WORD},
      {ctrl(0x25), TCMD_PREVIOUS_WORD}, {ctrl(0x24), TCMD_FILE_START}, {ctrl(0x23), TCMD_FILE_END},
      {plain(0x2E), TCMD_DELETE}, {plain(0x08), TCMD_BACKSPACE}, {plain(0x2D), TCMD_OVERWRITE},
      {ctrl('X'), TCMD_CUT}, {shift(0x2E), TCMD_CUT}, {ctrl('C'), TCMD_COPY},
      {ctrl(0x2D), TCMD_COPY}, {ctrl('V'), TCMD_PASTE}, {shift(0x2D), TCMD_PASTE},
      {ctrl('Z'), TCMD_UNDO}, {ctrl('Y'), TCMD_REDO}, {ctrl('G'), TCMD_GO_TO_LINE},
  };
  for (const Case& c : text) EXPECT_EQ(m.b[c.key], c.command) << c.key;
  // Return stays free: the editor takes it as a typed line end.
  EXPECT_EQ(m.b[plain(0x0D)], 0);
  // Shift with a movement key stays free, so that the movement selects.
  for (int k : {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28}) {
    EXPECT_EQ(m.a[shift(k)], 0) << k;
    EXPECT_EQ(m.a[key_number(k, true, false, true)], 0) << k;
    EXPECT_EQ(m.b[shift(k)], 0) << k;
    EXPECT_EQ(m.b[key_number(k, true, false, true)], 0) << k;
  }
  // The workbench's keys stand in its own map for the time without documents.
  EXPECT_EQ(m.wb[ctrl('O')], CMD_OPEN);
  EXPECT_EQ(m.wb[plain(0x28)], 0);
  // No key is given twice within one owner's table.
  for (const wb::StandardKey& k : wb::standard_keys())
    for (const wb::StandardKey& l : wb::standard_keys())
      if (&k != &l && std::string(k.section) == l.section) ASSERT_NE(k.key, l.key) << k.command;
}

class KeyFileOnDisk : public wbtest::SettingsFile {};

TEST_F(KeyFileOnDisk, WriteAndReadThroughTheFileSeam) {
  std::string path = Path("VELMARIN.KAS");
  Maps m;
  EXPECT_EQ(wb::read_key_file(path, m.target()), KeyFileError::Missing);
  auto bytes = sample();
  ASSERT_TRUE(wb::write_key_file(path, bytes));
  ASSERT_EQ(wb::read_key_file(path, m.target()), KeyFileError::None);
  EXPECT_EQ(m.b[9], 7);
  // A failed write leaves the old file.
  plat::fault_plan(plat::FaultOp::FileWrite, 1);
  EXPECT_FALSE(wb::write_key_file(path, wb::standard_key_file()));
  plat::fault_clear();
  EXPECT_EQ(wbtest::read_file(path), std::string(bytes.begin(), bytes.end()));
  // A read that fails or comes short is not taken for a file.
  Maps n;
  Maps before = n;
  plat::fault_plan(plat::FaultOp::FileRead, 1);
  EXPECT_NE(wb::read_key_file(path, n.target()), KeyFileError::None);
  plat::fault_clear();
  plat::fault_plan_short_read(1);
  EXPECT_NE(wb::read_key_file(path, n.target()), KeyFileError::None);
  plat::fault_clear();
  EXPECT_TRUE(n == before);
  // A folder by the name is no file.
  EXPECT_EQ(wb::read_key_file(dir_.string(), n.target()), KeyFileError::Missing);
}

}  // namespace
