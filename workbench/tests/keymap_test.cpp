// Key numbers, base codes, key names, the command lists' key fields and the dialog's changes
// to the working maps.
#include "workbench/keymap.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using wb::kKeyCount;
using wb::key_number;

TEST(KeyNumbers, BaseCodesOfTheKeyboard) {
  struct Case {
    int vk, base;
  } cases[] = {
      {0x08, 0x08}, {0x70, 0x70}, {0x91, 0x91},  // below 146: the code itself
      {0x92, -1},   {0xB9, -1},                  // unused codes stay unmapped
      {0xBA, 0x3A}, {0xC0, 0x40},                // Ü ... Ö of a German keyboard
      {0xC1, -1},   {0xDB, 0x88}, {0xDF, 0x8C}, {0xE2, 0x8D}, {0xE3, -1},
      {0, -1},      {-5, -1},     {0x1000, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(wb::base_code(c.vk), c.base) << c.vk;
  // The borrowed codes are free below 146: no real key takes them.
  for (int b : {0x3A, 0x40, 0x88, 0x8D}) EXPECT_LT(b, wb::kBaseKeys);
}

TEST(KeyNumbers, ModifiersWeighOneFortySix) {
  EXPECT_EQ(key_number(118, false, false, true), 702);  // control+F7
  EXPECT_EQ(key_number(145, true, true, true), 145 + 146 * 7);
  EXPECT_EQ(key_number(65, true, false, false), 65 + 146);
  EXPECT_EQ(key_number(65, false, true, false), 65 + 292);
  EXPECT_EQ(wb::base_of(702), 118);
  EXPECT_EQ(wb::modifiers_of(702), wb::kControlBit);
}

// A key-name resource of the given entries, ended by code 0.
std::vector<uint8_t> resource(std::initializer_list<std::pair<int, const char*>> entries) {
  std::vector<uint8_t> out;
  for (auto [code, name] : entries) {
    uint8_t e[wb::kKeyNameEntry] = {};
    e[0] = uint8_t(code), e[1] = uint8_t(code >> 8);
    std::memcpy(e + 2, name, std::min(std::strlen(name), wb::kKeyNameEntry - 2));
    out.insert(out.end(), e, e + sizeof e);
  }
  out.insert(out.end(), wb::kKeyNameEntry, 0);
  return out;
}

TEST(KeyNames, NameIsModifiersInFixedOrderThenBase) {
  auto bytes = resource({{0x2E, "Entf"}, {'V', "V"}, {0x76, "F7"}});
  auto names = wb::parse_key_names(bytes.data(), bytes.size());
  ASSERT_EQ(names.size(), 3u);
  wb::ModifierTexts mods{"Umschalt+", "Alt+", "Strg+"};
  struct Case {
    int key;
    const char* name;
  } cases[] = {
      {0x2E, "Entf"},
      {key_number('V', true, false, true), "Umschalt+Strg+V"},
      {key_number(0x76, true, true, true), "Umschalt+Alt+Strg+F7"},
      {key_number(0x76, false, true, false), "Alt+F7"},
      {'W', ""},          // no name for the base key
      {-1, ""},
      {kKeyCount, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(wb::key_name(names, mods, c.key), c.name) << c.key;
  // Each modifier text is cut to 14 characters.
  wb::ModifierTexts longer{"Umschalttaste und+", "", ""};
  EXPECT_EQ(wb::key_name(names, longer, key_number('V', true, false, false)), "Umschalttaste V");
}

TEST(KeyNames, ResourceEndsAtCodeZeroOrItsLastWholeEntry) {
  auto bytes = resource({{8, "R\xFC" "ck"}, {9, "Tab"}});
  // A name that fills its field without terminator is cut at the field's end.
  std::memset(bytes.data() + wb::kKeyNameEntry + 2, 'x', wb::kKeyNameEntry - 2);
  auto names = wb::parse_key_names(bytes.data(), bytes.size());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].name, "R\xFC" "ck");
  EXPECT_EQ(names[1].name, std::string(wb::kKeyNameEntry - 2, 'x'));
  // Without its end entry, and with half an entry after the last whole one.
  EXPECT_EQ(wb::parse_key_names(bytes.data(), wb::kKeyNameEntry + 20).size(), 1u);
  EXPECT_TRUE(wb::parse_key_names(nullptr, 100).empty());
}

struct Maps {
  uint16_t wb[kKeyCount] = {}, a[kKeyCount] = {}, b[kKeyCount] = {};
};

TEST(KeyLists, FirstFiveKeysAndTheShownOne) {
  Maps m;
  for (int k : {900, 5, 77, 1200, 300, 2000, 10}) m.wb[k] = 42;
  m.wb[6] = 43;
  EXPECT_EQ(wb::keys_of(m.wb, 42), (std::vector<int>{5, 10, 77, 300, 900}));
  EXPECT_EQ(wb::keys_of(m.wb, 43), std::vector<int>{6});
  EXPECT_TRUE(wb::keys_of(m.wb, 44).empty());
  EXPECT_TRUE(wb::keys_of(m.wb, 0).empty());  // 0 is "no command", never a command
  EXPECT_EQ(wb::shown_key(m.wb, 42), 2000);
  EXPECT_EQ(wb::shown_key(m.wb, 44), -1);
}

TEST(KeyLists, CommandNameTableEndsAtZeroOrItsLimit) {
  wb::CommandNameEntry t[3] = {};
  t[0].command = 7;
  std::memcpy(t[0].name, "Einfuegen", 9);
  t[1].command = 8;
  std::memset(t[1].name, 'n', sizeof t[1].name);  // no terminator
  auto list = wb::parse_command_names(t, 3);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "Einfuegen");
  EXPECT_EQ(list[1].name.size(), sizeof t[1].name);
  EXPECT_EQ(wb::parse_command_names(t, 1).size(), 1u);
}

class Assignment : public ::testing::Test {
 protected:
  Maps m;
  std::vector<wb::KeyOwner> owners{
      {"", "Werkbank", m.wb, {{1003, "Sichern"}}},
      {"struct.dll", "Struktogramm", m.a, {{38, "Ausschneiden"}, {39, "Kopieren"}}},
      {"text.dll", "Text", m.b, {{12, "Ausschneiden"}, {13, "Anderes"}}},
  };
  wb::KeyAssignment keys{owners};
};

TEST_F(Assignment, WorkbenchCommandGoesIntoEveryMap) {
  keys.assign(0, 1003, 700);
  EXPECT_EQ(m.wb[700], 1003);
  EXPECT_EQ(m.a[700], 1003);
  EXPECT_EQ(m.b[700], 1003);
  EXPECT_EQ(keys.holder(700).owner, 0);
  // An application command taking that key takes it out of every map.
  keys.assign(1, 39, 700);
  EXPECT_EQ(m.wb[700], 0);
  EXPECT_EQ(m.a[700], 39);
  EXPECT_EQ(m.b[700], 0);
  EXPECT_EQ(keys.holder(700).owner, 1);
  EXPECT_EQ(keys.holder(700).command, 39);
}

TEST_F(Assignment, SameNamedCommandOfOtherApplicationsGetsTheKey) {
  keys.assign(1, 38, 672);
  EXPECT_EQ(m.a[672], 38);
  EXPECT_EQ(m.b[672], 12);  // "Ausschneiden" there
  EXPECT_EQ(m.wb[672], 0);
  keys.assign(1, 39, 651);
  EXPECT_EQ(m.b[651], 0);   // text.dll has no "Kopieren"
}

TEST_F(Assignment, NewKeyLeavesItsFormerCommand) {
  keys.assign(1, 38, 100);
  keys.assign(1, 39, 100);
  EXPECT_EQ(m.a[100], 39);
  EXPECT_TRUE(wb::keys_of(m.a, 38).empty());
}

TEST_F(Assignment, SixthKeyReplacesTheFifth) {
  for (int k : {10, 20, 30, 40, 50}) keys.assign(1, 38, k);
  ASSERT_EQ(wb::keys_of(m.a, 38).size(), 5u);
  keys.assign(1, 38, 60);
  EXPECT_EQ(wb::keys_of(m.a, 38, 10), (std::vector<int>{10, 20, 30, 40, 60}));
  EXPECT_EQ(m.b[50], 0);  // the fifth key left every owner, also the same-named command
}

TEST_F(Assignment, RemoveClearsEveryOwner) {
  keys.assign(0, 1003, 5);
  keys.remove(5);
  EXPECT_EQ(m.wb[5], 0);
  EXPECT_EQ(m.a[5], 0);
  EXPECT_EQ(m.b[5], 0);
  EXPECT_EQ(keys.holder(5).owner, -1);
  // Out-of-range keys and owners change nothing.
  keys.assign(0, 1003, kKeyCount);
  keys.assign(3, 1, 1);
  keys.remove(-1);
  for (int k = 0; k < kKeyCount; ++k) ASSERT_EQ(m.wb[k] | m.a[k] | m.b[k], 0) << k;
}

}  // namespace
