// Tests of the keyword files and the keyword table (host build: the files are written into a
// folder of the test's own and the library is started anew with it).
#include <cstring>
#include <filesystem>
#include <fstream>

#include "langc/interface.h"
#include "langc/keywords.h"
#include "langc/module.h"
#include "langc/tests/interface_fixture.h"
#include "platform/fault.h"

namespace {

// Each test writes PLC.LKW, the language's words, and PLC.UKW, the user's words, into a folder
// named after the test, then restarts the library on that folder. Files written after a restart
// have no effect until the next one.
class KeywordTest : public InterfaceTest {
 public:
  void SetUp() override {
    InterfaceTest::SetUp();
    dir = (std::filesystem::temp_directory_path() /
           ("vlkeywords_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
              .string();
    // Removes what an aborted earlier run may have left, since a stale keyword file would add
    // words.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    // The planned fault must be gone before the restart, or reading the installed files could fail
    // and leave later tests without keywords. The base class comes last, as it takes down the
    // pool.
    plat::fault_clear();
    langc::RestartLibrary(langc::ModuleDirectory().c_str());  // the installed files again
    std::filesystem::remove_all(dir);
    InterfaceTest::TearDown();
  }
  void Write(const char* name, const std::string& bytes) {
    // Binary mode keeps the line ends exactly as the test gives them. The stream closes on return,
    // so the file is complete before the library reads it.
    std::ofstream out(std::filesystem::path(dir) / name, std::ios::binary);
    out << bytes;
  }
  std::string Colour(const std::string& text) {
    StructElement* e = Element(kKindText, text);
    langreq::ColourElement(PRGLANGINTERFACE, e);
    return ElementClasses(e);
  }
  std::string dir;
};

// Gives 1 for a word of the language file, 2 for one of the user file and 0 for an unknown word.
int Lookup(const char* word) { return langc::LookupKeyword(word, std::strlen(word)); }

}  // namespace

TEST_F(KeywordTest, WordsOfBothFilesAreFoundWithTheirClass) {
  Write("PLC.LKW", "language words\r\nif\r\n  while\r\n\r\nx\r\nfor\r\nint");  // no last line end
  Write("PLC.UKW", "user words\r\nMYTYPE\r\nfor\r\n");
  langc::RestartLibrary(dir.c_str());
  // Five words from the first file and two from the second: "for" is counted twice, while the
  // header lines and the empty line do not count. The blanks before "while" are not part of the
  // word.
  EXPECT_EQ(langc::KeywordCount(), 7u);
  struct Case {
    const char* word;
    int cls;
  } cases[] = {{"if", 1}, {"while", 1}, {"x", 1}, {"int", 1}, {"MYTYPE", 2},
               {"for", 1},  // in both files: the language's
               {"language", 0}, {"user", 0}, {"If", 0}, {"i", 0}, {"whilex", 0}, {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(Lookup(c.word), c.cls) << c.word;
  // A user word is class 9; a one-letter keyword is never coloured.
  EXPECT_EQ(Colour("MYTYPE x if"), "uuuuuu...kk");
}

TEST_F(KeywordTest, AFileWithoutLineFeedInItsFirst255BytesHasNoHeader) {
  Write("PLC.LKW", "if");
  langc::RestartLibrary(dir.c_str());
  EXPECT_EQ(Lookup("if"), 1);
  // The first line feed comes after 300 letters and a carriage return, too late for a header, so
  // the long line is itself a word. With 200 letters below, it comes early enough and the line is
  // skipped.
  Write("PLC.LKW", std::string(300, 'h') + "\r\nif\r\n");
  langc::RestartLibrary(dir.c_str());
  EXPECT_EQ(Lookup(std::string(300, 'h').c_str()), 1);
  EXPECT_EQ(Lookup("if"), 1);
  Write("PLC.LKW", std::string(200, 'h') + "\nif\n");  // line feeds alone end lines too
  langc::RestartLibrary(dir.c_str());
  EXPECT_EQ(Lookup(std::string(200, 'h').c_str()), 0);
  EXPECT_EQ(Lookup("if"), 1);
}

TEST_F(KeywordTest, ManyWordsAreSortedForTheBinarySearch) {
  std::string lkw = "header\r\n", ukw = "header\r\n";
  // 7919 has no common factor with 1000, so i * 7919 % 1000 takes each value from 0 to 999 once,
  // in scattered order. The first round, i = 999, gives "w81" and, as 999 is divisible by 3, puts
  // it into the user file.
  for (int i = 999; i >= 0; --i) {
    (i % 3 ? lkw : ukw) += "w" + std::to_string(i * 7919 % 1000) + "\r\n";
  }
  Write("PLC.LKW", lkw);
  Write("PLC.UKW", ukw);
  langc::RestartLibrary(dir.c_str());
  ASSERT_EQ(langc::KeywordCount(), 1000u);
  for (int i = 0; i < 1000; ++i) {
    int n = i * 7919 % 1000;
    EXPECT_EQ(Lookup(("w" + std::to_string(n)).c_str()), i % 3 ? 1 : 2) << n;
  }
  EXPECT_EQ(Lookup("w1000"), 0);
}

TEST_F(KeywordTest, TheTwoFilesShareOneBufferOf65533Bytes) {
  std::string lkw = "header\r\n";
  while (lkw.size() < langc::kKeywordBufferBytes + 100) lkw += "aaaaaaaaaa\r\n";
  Write("PLC.LKW", lkw);
  Write("PLC.UKW", "header\r\nMYTYPE\r\n");
  langc::RestartLibrary(dir.c_str());
  // The language file is read first and fills the buffer; the words that fit are still found.
  EXPECT_EQ(Lookup("aaaaaaaaaa"), 1);
  EXPECT_EQ(Lookup("MYTYPE"), 0);  // no room left
}

TEST_F(KeywordTest, WithoutKeywordFilesOnlyCommentsAndStringsAreColoured) {
  langc::RestartLibrary(dir.c_str());
  EXPECT_EQ(langc::KeywordCount(), 0u);
  // The keyword "if" stays plain here; the seven dots are "if (x) " with its blank, followed by
  // seven comment characters, a blank and the three characters of the string.
  EXPECT_EQ(Colour("if (x) /* a */ \"b\""), ".......ccccccc.sss");
}

TEST_F(KeywordTest, AKeywordFileThatCannotBeReadAddsNoWords) {
  Write("PLC.LKW", "header\r\nif\r\n");
  Write("PLC.UKW", "header\r\nMYTYPE\r\n");
  // The first read is that of the language file, so only its words are missing; the user file is
  // still read.
  plat::fault_plan(plat::FaultOp::FileRead, 1);
  langc::RestartLibrary(dir.c_str());
  plat::fault_clear();
  EXPECT_EQ(Lookup("if"), 0);
  EXPECT_EQ(Lookup("MYTYPE"), 2);
}

TEST_F(KeywordTest, TheInstalledFilesHoldTheCKeywords) {
  langc::RestartLibrary(langc::ModuleDirectory().c_str());
  for (const char* w : {"auto", "break", "case", "char", "const", "continue", "default", "do",
                        "double", "else", "enum", "extern", "float", "for", "goto", "if", "int",
                        "long", "register", "return", "short", "signed", "sizeof", "static",
                        "struct", "switch", "typedef", "union", "unsigned", "void", "volatile",
                        "while"})
    EXPECT_EQ(Lookup(w), 1) << w;
  // "main" is an ordinary identifier in C, not a keyword.
  EXPECT_EQ(Lookup("main"), 0);
}
