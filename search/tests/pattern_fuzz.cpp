// The libFuzzer target of the regular expressions (fuzz_check.cpp says what is checked).
#include "search/tests/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckPatternInput(data, size);
  return 0;
}
