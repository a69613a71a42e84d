// libFuzzer target of the older formats: any bytes opened as the editor opens them (format A
// or B where the signature says so, otherwise C), saved as C and opened again must give the
// same tree, and saving that again the same bytes. Whatever the editor holds after an import,
// it saves to a file that reopens into the same tree.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "langc/langc.h"

#include "struct/tests/support/docio_fixture.h"
#include "struct/tests/support/memory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StartMemoryAfresh();
  *LANGC_OPTION_BLOCK() = kDefaultLangOptions;
  std::string problem = docio::OldFormatRoundTripProblem(std::string(reinterpret_cast<const char*>(data), size));
  ReleaseMemory();
  if (!problem.empty()) {
    std::fprintf(stderr, "old formats round trip: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
