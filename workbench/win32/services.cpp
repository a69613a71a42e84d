// The wait cursor service. Calls do not nest: a second switch-on remembers the hourglass.
#include "workbench/exports.h"
#include "workbench/win32/state.h"

extern "C" void WAITING(int flag) {
  using namespace wb;
  if (flag) {
    W().savedCursor = SetCursor(W().hourglass ? W().hourglass : LoadCursor(nullptr, IDC_WAIT));
  } else {
    SetCursor(W().savedCursor ? W().savedCursor : W().arrow);
  }
}
