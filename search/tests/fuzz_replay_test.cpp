// The inputs that made the fuzz target of the regular expressions fail, replayed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "search/tests/fuzz_check.h"

// Feeds the bytes of every regular file in the SEARCH_FUZZ_REGRESSIONS folder through
// CheckPatternInput, which aborts the process when the matcher misbehaves, so reaching the end is
// the pass.
TEST(PatternFuzzRegressions, EveryKeptInputPasses) {
  const std::filesystem::path folder = SEARCH_FUZZ_REGRESSIONS;
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Names starting with a dot, such as .gitkeep, are no inputs.
    if (!entry.is_regular_file() || entry.path().filename().string()[0] == '.') continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().string());
    CheckPatternInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
}
