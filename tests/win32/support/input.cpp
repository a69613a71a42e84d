// Real keys and mouse buttons through SendInput (input.h).
#include "tests/win32/support/input.h"

#include <vector>

#include "tests/win32/support/driver.h"

namespace e2e {
namespace {

// These keys share their scan codes with the numeric keypad; the extended flag is what tells the
// two apart.
bool extended(WORD vk) {
  switch (vk) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
    case VK_PRIOR: case VK_NEXT: case VK_INSERT: case VK_DELETE:
      return true;
    default:
      return false;
  }
}

INPUT key_input(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = WORD(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
  return in;
}

void send(std::vector<INPUT> in) { SendInput(UINT(in.size()), in.data(), sizeof(INPUT)); }

}  // namespace

bool bring_to_front(HWND window) {
  return wait_for([&] {
    // The system may refuse the foreground change, so each poll asks again until the window has it
    // or five seconds are over.
    if (GetForegroundWindow() != window) SetForegroundWindow(window);
    return GetForegroundWindow() == window;
  }, 5000);
}

void press(std::initializer_list<WORD> keys) {
  std::vector<INPUT> in;
  for (WORD k : keys) in.push_back(key_input(k, false));
  for (auto k = std::rbegin(keys); k != std::rend(keys); ++k) in.push_back(key_input(*k, true));
  // One SendInput call for the whole chord keeps other input from slipping in between its events.
  send(in);
}

void type(const std::string& text) {
  for (char c : text) {
    if (c == '\n') {
      press({VK_RETURN});
      continue;
    }
    const SHORT scan = VkKeyScanA(c);
    // Characters without a key are skipped; this must come before the split, since -1 would pass
    // for key 0xFF with shift.
    if (scan == -1) continue;
    const WORD vk = LOBYTE(scan);
    if (HIBYTE(scan) & 1)
      press({VK_SHIFT, vk});
    else
      press({vk});
  }
}

void mouse_to(HWND window, POINT client) {
  POINT p = client;
  ClientToScreen(window, &p);
  // The move as input, so that the window under the pointer hears of it.
  INPUT in{};
  in.type = INPUT_MOUSE;
  // Adding 65535 rounds the division up, so that scaling back does not land one pixel short: x =
  // 100 on a 1920 wide screen gives 3447, which maps back to 100.98, while plain truncation gives
  // 3413 and 99.99.
  in.mi.dx = LONG((p.x * 65536LL + 65535) / GetSystemMetrics(SM_CXSCREEN));
  in.mi.dy = LONG((p.y * 65536LL + 65535) / GetSystemMetrics(SM_CYSCREEN));
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  send({in});
  auto there = [&] {
    POINT now{};
    GetCursorPos(&now);
    return now.x == p.x && now.y == p.y;
  };
  if (!wait_for(there, 2000)) SetCursorPos(p.x, p.y);
}

void left_button(bool down) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  send({in});
}

void click(HWND window, POINT client, bool shift) {
  mouse_to(window, client);
  if (shift) send({key_input(VK_SHIFT, false)});
  left_button(true);
  left_button(false);
  if (shift) send({key_input(VK_SHIFT, true)});
}

void drag(HWND window, POINT from, POINT to) {
  mouse_to(window, from);
  left_button(true);
  // Returns after the pointer has arrived or was set directly, so the release below comes after
  // the move.
  mouse_to(window, to);
  left_button(false);
}

}  // namespace e2e
