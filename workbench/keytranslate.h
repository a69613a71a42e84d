// The message loop's keyboard translation: a key message either passes on to its window or
// is consumed, and a key bound in the active key map becomes a command for the frame. The
// modifiers are those the keyboard reported with the message itself, so that a key released
// while a dialog ran its own message loop does not stay held; only "alt alone" is kept here,
// so that the menu bar opens on releasing alt only when no bound key came in between.
#pragma once

#include <cstdint>

#include "workbench/keymap.h"

namespace wb {

enum class KeyMessage { Down, Up, SysDown, SysUp };

struct KeyState {
  bool shift, alt, control;
};

struct KeyOutcome {
  bool consumed = false;
  uint16_t command = 0;       // non-zero: deliver WM_COMMAND with it to the frame
  bool sendNow = false;       // sent at once (alt is down), else posted
  bool releaseShift = false;  // tell the current document that shift is up (1039 with 16)
};

class KeyTranslator {
 public:
  // vk is the message's virtual-key code; map the active key map or null for none.
  KeyOutcome translate(KeyMessage m, int vk, KeyState held, const uint16_t* map);
  // Forgets "alt alone" (the message window or the yes/no dialog opened).
  void forget() { altAlone_ = false; }

 private:
  KeyOutcome look_up(int base, KeyState held, const uint16_t* map);
  bool altAlone_ = false;
};

}  // namespace wb
