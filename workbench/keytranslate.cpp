// The keyboard translation of the message loop.
#include "workbench/keytranslate.h"

namespace wb {

KeyOutcome KeyTranslator::look_up(int base, KeyState held, const uint16_t* map) {
  KeyOutcome out;
  if (!map) return out;
  int n = key_number(base, held.shift, held.alt, held.control);
  if (!map[n]) {
    // Shift with an unbound combination runs the key without shift, shift still held: the
    // application extends its selection.
    n = key_number(base, false, held.alt, held.control);
  } else if (held.shift) {
    out.releaseShift = true;
  }
  if (!map[n]) return KeyOutcome{};
  altAlone_ = false;
  out.consumed = true;
  out.command = map[n];
  out.sendNow = held.alt;
  return out;
}

KeyOutcome KeyTranslator::translate(KeyMessage m, int vk, KeyState held, const uint16_t* map) {
  const bool modifier = vk == kVkShift || vk == kVkControl || vk == kVkAlt;
  KeyOutcome consumed;
  consumed.consumed = true;
  switch (m) {
    case KeyMessage::Down: {
      if (vk == kVkAlt) return consumed;  // alt with control held: no menu for it
      if (modifier) return {};
      int base = base_code(vk);
      return base < 0 ? KeyOutcome{} : look_up(base, held, map);
    }
    case KeyMessage::Up:
      return modifier || base_code(vk) < 0 ? KeyOutcome{} : consumed;
    case KeyMessage::SysDown: {
      if (vk == kVkAlt) {
        altAlone_ = true;
        return {};
      }
      if (modifier) return {};
      int base = base_code(vk);
      return base < 0 ? KeyOutcome{} : look_up(base, held, map);
    }
    case KeyMessage::SysUp:
      if (vk != kVkAlt) return consumed;
      if (altAlone_) {
        altAlone_ = false;
        return {};
      }
      return consumed;
  }
  return {};
}

}  // namespace wb
