// libFuzzer target of the key assignment files: any bytes read as a key file keep the
// round-trip property of keyfile_roundtrip.h.
#include <cstdio>
#include <cstdlib>

#include "workbench/tests/keyfile_roundtrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem = wbtest::KeyFileRoundTripProblem(data, size);
  if (!problem.empty()) {
    std::fprintf(stderr, "key file round trip: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
