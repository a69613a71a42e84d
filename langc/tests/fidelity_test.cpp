// Fidelity: a plain C file, restructured and written, compiles to the same code. Each fixture
// is converted under every option set and both files are compiled with the system's C
// compiler to assembly; the two must be the same (__LINE__ and __FILE__ neutralised, the
// lines naming the file dropped).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "langc/tests/roundtrip_support.h"

namespace {

std::string Assembly(const std::string& source, const std::string& dir, std::string* errors,
                     bool trigraphs) {
  std::string out = source + ".s";
  std::string err = source + ".err";
  std::string cmd = "gcc -std=gnu11 -w -Wno-builtin-macro-redefined -D__LINE__=0 "
                    "-D'__FILE__=\"f\"' -S -O1 -g0 -fno-asynchronous-unwind-tables -I'" + dir +
                    "' -o '" + out + "' -x c '" + source + "' 2>'" + err + "'" + (trigraphs ? " -trigraphs" : "");
  int rc = std::system(cmd.c_str());
  *errors = rt::ReadBytes(err);
  std::filesystem::remove(err);
  if (rc != 0) return "";
  std::string text = rt::ReadBytes(out);
  std::filesystem::remove(out);
  std::string kept;
  size_t at = 0;
  while (at < text.size()) {
    size_t eol = text.find('\n', at);
    if (eol == std::string::npos) eol = text.size();
    std::string line = text.substr(at, eol - at);
    if (line.find(".file") == std::string::npos && line.find(".ident") == std::string::npos)
      kept += line + "\n";
    at = eol + 1;
  }
  return kept;
}

TEST(FidelityTest, ConvertedFixturesCompileToTheSameCode) {
  rt::InstallAnswers();
  std::vector<LangOptions> sets(5, kDefaultLangOptions);
  sets[1].contractFunction = sets[1].contractCase = 0;
  sets[2].singleStatement = 1;
  sets[2].emptyLineSplit = 0;
  sets[3].condCompile = 0;
  sets[4].condCompile = 0;
  sets[4].singleStatement = 1;
  sets[4].contractCase = 0;
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(LANGC_FIXTURES)) {
    std::string path = entry.path().string();
    std::string errors;
    // A fixture named for trigraphs is compiled with them on.
    bool trigraphs = path.find("trigraphs") != std::string::npos;
    std::string original = Assembly(path, LANGC_FIXTURES, &errors, trigraphs);
    ASSERT_FALSE(original.empty()) << path << " does not compile:\n" << errors;
    for (size_t i = 0; i < sets.size(); ++i) {
      rt::Doc d;
      ASSERT_EQ(d.Read(path, sets[i]), PL_OK) << path;
      rt::TempFile out;
      ASSERT_EQ(d.Write(out.path), SC_OK) << path;
      std::string converted = Assembly(out.path, LANGC_FIXTURES, &errors, trigraphs);
      ASSERT_FALSE(converted.empty()) << path << " (options " << i << ") converted does not compile:\n"
                                      << errors << "\n" << rt::ReadBytes(out.path);
      EXPECT_EQ(converted, original) << path << " (options " << i << ")";
      ++compared;
    }
  }
  EXPECT_GE(compared, 32);
}

}  // namespace
