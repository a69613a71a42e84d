// A library that exports APPINTERFACE by name but another entry as ordinal 2: not an
// application of the workbench.
#include <cstdint>

extern "C" __declspec(dllexport) intptr_t APPINTERFACE(uintptr_t, uint32_t, uintptr_t, intptr_t) {
  return 1;
}
extern "C" __declspec(dllexport) intptr_t OTHER(uintptr_t, uint32_t, uintptr_t, intptr_t) {
  return 2;
}
