// libFuzzer target of the reader: any bytes, read as the editor reads them (with markers when
// they begin with the header marker, else restructured), must give a sound tree whose written
// file reads back into the same tree and writes the same bytes again. The first byte chooses
// the options (rt::DecodeFuzzInput), so that every option combination is explored.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "langc/tests/roundtrip_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool installed = (rt::InstallAnswers(), true);
  (void)installed;
  if (size == 0) return 0;
  LangOptions o;
  std::string input;
  rt::DecodeFuzzInput(std::string(reinterpret_cast<const char*>(data), size), o, input);
  std::string problem = rt::RoundTripProblem(input, o, 0xFFFF);
  if (!problem.empty()) {
    std::fprintf(stderr, "round trip: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
