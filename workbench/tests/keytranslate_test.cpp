// The message loop's keyboard translation over sequences of key messages.
#include "workbench/keytranslate.h"

#include <gtest/gtest.h>

namespace {

using wb::KeyMessage;
using wb::key_number;

constexpr int kF7 = 0x76, kDelete = 0x2E, kRight = 0x27, kAlt = 18, kShift = 16, kControl = 17;

// One key message and the outcome expected for it. held is the modifier state after the message:
// pressing control comes with kC, releasing it with kNone.
struct Step {
  KeyMessage message;
  int vk;
  wb::KeyState held;
  bool consumed;
  uint16_t command;
  bool sendNow;
  bool releaseShift;
};

constexpr wb::KeyState kNone{false, false, false}, kS{true, false, false}, kA{false, true, false},
    kC{false, false, true}, kCA{false, true, true}, kSC{true, false, true};

class Translation : public ::testing::Test {
 protected:
  // The gaps matter as much as the bindings: F7 is bound plain and with control but not with
  // shift, Delete only with shift. Entries not set here are 0, which means no command.
  void SetUp() override {
    map[key_number(kF7, false, false, true)] = 1041;  // control+F7
    map[key_number(kF7, false, false, false)] = 1043;
    map[key_number(kDelete, true, false, false)] = 38;  // shift+Entf
    map[key_number(kRight, false, false, false)] = 3;
    map[key_number(kRight, false, true, false)] = 12;   // alt+right
    // 0xBF lies 5 above 0xBA, so its base code is 0x3A + 5 = 0x3F, or 63; control adds 4 * 146,
    // which gives key 647.
    map[key_number(0xBF - 0xBA + 0x3A, false, false, true)] = 500;  // control+# (German)
  }
  // The translator is a member, so its state carries over from step to step and from one Run to
  // the next within a test; each sequence starts with what the last one left.
  void Run(const char* what, std::initializer_list<Step> steps, const uint16_t* active) {
    int i = 0;
    for (const Step& s : steps) {
      wb::KeyOutcome o = t.translate(s.message, s.vk, s.held, active);
      EXPECT_EQ(o.consumed, s.consumed) << what << " step " << i;
      EXPECT_EQ(o.command, s.command) << what << " step " << i;
      EXPECT_EQ(o.sendNow, s.sendNow) << what << " step " << i;
      EXPECT_EQ(o.releaseShift, s.releaseShift) << what << " step " << i;
      ++i;
    }
  }
  uint16_t map[wb::kKeyCount] = {};
  wb::KeyTranslator t;
};

TEST_F(Translation, BoundKeysBecomeCommands) {
  Run("control+F7 posts its command",
      {{KeyMessage::Down, kControl, kC, false, 0, false, false},
       {KeyMessage::Down, kF7, kC, true, 1041, false, false},
       {KeyMessage::Up, kF7, kC, true, 0, false, false},
       {KeyMessage::Up, kControl, kNone, false, 0, false, false}},
      map);
  // Shift+F7 is key 118 + 146 = 264, which is unbound, so key 118 gives 1043. Shift is no part of
  // that binding, hence releaseShift stays false.
  Run("shift+F7 with only F7 bound runs F7 and keeps shift held",
      {{KeyMessage::Down, kShift, kS, false, 0, false, false},
       {KeyMessage::Down, kF7, kS, true, 1043, false, false}},
      map);
  // Key 46 + 146 = 192 is bound itself, so shift belongs to the binding and releaseShift is
  // expected.
  Run("shift+Entf bound: the document forgets shift",
      {{KeyMessage::Down, kDelete, kS, true, 38, false, true}}, map);
  Run("shift+control+right falls back to right, not to control+right",
      {{KeyMessage::Down, kRight, kSC, false, 0, false, false}}, map);
  Run("an unbound key passes, its key-up is consumed",
      {{KeyMessage::Down, 'A', kNone, false, 0, false, false},
       {KeyMessage::Up, 'A', kNone, true, 0, false, false}},
      map);
  Run("the German # key by its borrowed base code",
      {{KeyMessage::Down, 0xBF, kC, true, 500, false, false}}, map);
  Run("a code without base key passes both ways",
      {{KeyMessage::Down, 0xE5, kNone, false, 0, false, false},
       {KeyMessage::Up, 0xE5, kNone, false, 0, false, false}},
      map);
}

// Both keys are bound in map, to 1041 and 12; with a null map they pass unconsumed and give no
// command.
TEST_F(Translation, WithoutActiveMapNothingIsLookedUp) {
  Run("no map", {{KeyMessage::Down, kF7, kC, false, 0, false, false},
                 {KeyMessage::SysDown, kRight, kA, false, 0, false, false}},
      nullptr);
}

TEST_F(Translation, AltAloneOpensTheMenuAltWithABoundKeyDoesNot) {
  Run("alt alone",
      {{KeyMessage::SysDown, kAlt, kA, false, 0, false, false},
       {KeyMessage::SysDown, kAlt, kA, false, 0, false, false},  // repeated while held
       {KeyMessage::SysUp, kAlt, kNone, false, 0, false, false}},
      map);
  // The bound key in between makes the difference to the run above: the same release of alt is now
  // consumed.
  Run("alt with a bound key: sent at once, the release of alt is kept from the menu",
      {{KeyMessage::SysDown, kAlt, kA, false, 0, false, false},
       {KeyMessage::SysDown, kRight, kA, true, 12, true, false},
       {KeyMessage::SysUp, kRight, kA, true, 0, false, false},
       {KeyMessage::SysUp, kAlt, kNone, true, 0, false, false}},
      map);
  Run("alt with an unbound key passes it (a menu mnemonic), and alt's release too",
      {{KeyMessage::SysDown, kAlt, kA, false, 0, false, false},
       {KeyMessage::SysDown, 'D', kA, false, 0, false, false},
       {KeyMessage::SysUp, 'D', kA, true, 0, false, false},
       {KeyMessage::SysUp, kAlt, kNone, false, 0, false, false}},
      map);
  // With control held, alt arrives here as Down and Up instead of SysDown and SysUp; only the
  // press is consumed.
  Run("alt pressed with control held is consumed",
      {{KeyMessage::Down, kAlt, kCA, true, 0, false, false},
       {KeyMessage::Up, kAlt, kC, false, 0, false, false}},
      map);
}

TEST_F(Translation, ForgettingDropsAltAlone) {
  t.translate(KeyMessage::SysDown, kAlt, kA, map);
  t.forget();
  // Without forget() this release would pass, as in the run with alt alone.
  wb::KeyOutcome o = t.translate(KeyMessage::SysUp, kAlt, kNone, map);
  EXPECT_TRUE(o.consumed);
}

}  // namespace
