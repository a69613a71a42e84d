// libFuzzer target of the reader: any bytes, read as the editor reads them (with markers when
// they begin with the header marker, else restructured), must give a sound tree whose written
// file reads back into the same tree and writes the same bytes again. The first byte chooses
// the options, so that every option combination is explored.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "langc/tests/roundtrip_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool installed = (rt::InstallAnswers(), true);
  (void)installed;
  if (size == 0) return 0;
  LangOptions o = kDefaultLangOptions;
  uint8_t bits = data[0];
  o.contractFunction = bits & 1;
  o.contractCase = (bits >> 1) & 1;
  o.emptyLineSplit = (bits >> 2) & 1;
  o.singleStatement = (bits >> 3) & 1;
  o.condCompile = (bits >> 4) & 1;
  o.considerSyntax = (bits >> 5) & 1;
  rt::SetAnswer((bits >> 6) & 1 ? VELMARIN_YES : VELMARIN_NO);
  std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string problem = rt::RoundTripProblem(input, o, 0xFFFF);
  if (!problem.empty()) {
    std::fprintf(stderr, "round trip: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
