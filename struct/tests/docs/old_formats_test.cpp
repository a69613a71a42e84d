// Importing the two older structogram formats: their signatures, the conversion of their trees
// into the model's shape, their texts, and malformed, truncated and over-deep files.
#include <gtest/gtest.h>

#include <filesystem>

#include "langc/format.h"
#include "memobj/memobj.h"
#include "struct/tests/support/docio_fixture.h"

namespace docio {
namespace {

struct SignatureCase {
  const char* what;
  std::string bytes;
  bool a, b;
  uint32_t dataStart;
};

std::string pad(std::string s, size_t n, char with = ' ') {
  s.resize(n, with);
  return s;
}

// "3", blanks up to byte 18, the signature, then the header lines.
std::string header_b(char lines, const std::string& rest) {
  return pad(std::string(1, lines), 18) + "structogram" + rest;
}

TEST_F(DocIoTest, SignaturesDecideTheFormat) {
  const SignatureCase cases[] = {
      {"format A", FormatA(Parse("T\"x\"")), true, false, 0},
      {"A's signature one byte early", pad(pad("", 168, '-') + "structogram file", 300), false, false, 0},
      {"A's signature cut short", pad("", 169, '-') + "structogram fil", false, false, 0},
      {"format B", header_b('2', "\nline\nNx" + std::string(120, '\0')), false, true, 37},
      {"B with 150 bytes, N at the last byte", header_b('2', "\n" + pad("", 118, '-') + "\nN"), false, true, 151},
      {"B's lines end behind the first 150 bytes", header_b('2', "\n" + pad("", 130, '-') + "\nNx" + pad("", 50)), false, false, 0},
      {"B shorter than 150 bytes", header_b('1', "\nNx"), false, false, 0},
      {"B with '0' header lines", header_b('0', "\nNx" + pad("", 150)), false, false, 0},
      {"B with a letter for the lines", header_b('x', "\nNx" + pad("", 150)), false, false, 0},
      {"B without N after the lines", header_b('1', "\nMx" + pad("", 150)), false, false, 0},
      {"B's signature misspelt", pad("1", 18) + "structogran\nNx" + pad("", 150), false, false, 0},
      // Three header lines announced, two present within the first 150 bytes.
      {"B with too few line feeds", pad(header_b('3', "\nline\n"), 150, '-'), false, false, 0},
  };
  for (const SignatureCase& c : cases) {
    std::string path = TempFile(c.bytes);
    uint32_t start = 0;
    EXPECT_EQ(IsFormatA(path.c_str()), c.a) << c.what;
    EXPECT_EQ(IsFormatB(path.c_str(), &start), c.b) << c.what;
    if (c.b) {
      EXPECT_EQ(start, c.dataStart) << c.what;
    }
  }
  EXPECT_FALSE(IsFormatA("/no/such/file"));
  EXPECT_FALSE(IsFormatB("/no/such/file", nullptr));
}

// A file that looks almost like format B is read as C.
TEST_F(DocIoTest, NearlyFormatBIsReadAsC) {
  std::string bytes = pad(header_b('3', "\nint x;\n"), 150, ' ');
  ASSERT_EQ(Open(bytes), kOpenOk);
  EXPECT_EQ(doc.formatFlag, 1);
  EXPECT_EQ(modified, 0);
}

struct ConversionCase {
  const char* records;
  const char* shape;
};

// Format A: branch pairs made or taken from a leading sequence, sequences dissolved everywhere
// else (with the elements behind them kept), conditional compilation recognised, empty lists
// completed, texts converted to the Windows character set.
TEST_F(DocIoTest, FormatATreesTakeTheModelsShape) {
  const ConversionCase cases[] = {
      {R"~(I"if (a)"{T"a" T"b" T"c"})~", R"~(I"if (a)"{V{T"a"} T"b" T"c"})~"},
      {R"~(I"if (a)"{S{T"a" T"b"} T"c"})~", R"~(I"if (a)"{V{T"a" T"b"} T"c"})~"},
      {R"~(I"if (a)"{S"seq"{T"a"} T"b"})~", R"~(I"if (a)"{V{T"a"} T"b"})~"},
      {R"~(T"a" S"seq"{T"b"})~", R"~(T"a" T"b")~"},
      {R"~(I"if (a)"{T"a"})~", R"~(I"if (a)"{V{T"a"} T})~"},
      {R"~(I"if (a)")~", R"~(I"if (a)"{V{T} T})~"},
      {R"~(I"if (a)"{S})~", R"~(I"if (a)"{V{T} T})~"},
      {R"~(I"if (a)"{T"a" S{T"b" T"c"}})~", R"~(I"if (a)"{V{T"a"} T"b" T"c"})~"},
      {R"~(I"if (a)"{S{S{T"a"} T"b"} T"c"})~", R"~(I"if (a)"{V{T"a" T"b"} T"c"})~"},
      {R"~(C"switch (k)"{S{F"case 1:"{T"a;"}} T"d;"})~", R"~(C"switch (k)"{V{F"case 1:"{T"a;"}} T"d;"})~"},
      {R"~(C"switch (k)"{F"case 1:"{T"a;"} T"d;"})~", R"~(C"switch (k)"{V{F"case 1:"{T"a;"}} T"d;"})~"},
      // A dissolved sequence: its list takes its place, and what followed it still follows.
      {R"~(T"a" S{T"b" T"c"} T"d" T"e")~", R"~(T"a" T"b" T"c" T"d" T"e")~"},
      {R"~(S{T"b"} T"c")~", R"~(T"b" T"c")~"},
      {R"~(T"a" S T"b")~", R"~(T"a" T"b")~"},
      {R"~(T"a" S)~", R"~(T"a")~"},
      {R"~(S)~", R"~(T)~"},
      {R"~(S{S{T"x"} T"y"} T"z")~", R"~(T"x" T"y" T"z")~"},
      {R"~(L"while (1)"{S{T"a"} T"b"} T"c")~", R"~(L"while (1)"{T"a" T"b"} T"c")~"},
      {R"~(L"for (;;)" U"while (x);" F"()" A"title")~", R"~(L"for (;;)"{T} U"while (x);"{T} F"()"{T} A"title"{T})~"},
      // Conditional compilation: "#if" counts outside comments, strings and characters.
      {R"~(I"#ifdef X"{T"a" T"b"})~", R"~(#"#ifdef X"{V{T"a"} T"b"})~"},
      {R"~(I"  #if X"{T"a"})~", R"~(#"  #if X"{V{T"a"} T})~"},
      {R"~(I"x // y\n#ifndef Z"{T"a"})~", R"~(#"x // y\n#ifndef Z"{V{T"a"} T})~"},
      {R"~(I"if (a) /* #ifdef X */"{T"a"})~", R"~(I"if (a) /* #ifdef X */"{V{T"a"} T})~"},
      {R"~(I"if (a) // #if X"{T"a"})~", R"~(I"if (a) // #if X"{V{T"a"} T})~"},
      {R"~(I"if (s == \"#if\")"{T"a"})~", R"~(I"if (s == \"#if\")"{V{T"a"} T})~"},
      {R"~(I"if (c == '#if')"{T"a"})~", R"~(I"if (c == '#if')"{V{T"a"} T})~"},
      {R"~(I"if (a) #i"{T"a"})~", R"~(I"if (a) #i"{V{T"a"} T})~"},
      {R"~(I"#IF"{T"a"})~", R"~(I"#IF"{V{T"a"} T})~"},
      {"T\"\x84\x94\x81\xE1 \x8E\x99\x9A\"", "T\"\xE4\xF6\xFC\xDF \xC4\xD6\xDC\""},
  };
  for (const ConversionCase& c : cases) {
    int r = Open(FormatA(Parse(c.records)));
    EXPECT_EQ(r, kOpenOk) << c.records;
    EXPECT_EQ(Shape(), c.shape) << c.records;
    EXPECT_EQ(Soundness(), "") << c.records;
  }
}

// Format B: P is the branch pair, text elements with flags are titles and comments, texts come
// from their chunks (however they are cut), the extra lists are read over, and an if's text
// decides about conditional compilation.
TEST_F(DocIoTest, FormatBTreesAndTexts) {
  const ConversionCase cases[] = {
      {R"~(F"void f()"{K"note" A"title"{T"x;"} I"if (a)"{V{T"y;"} T"n;"}})~",
       R"~(F"void f()"{K"note" A"title"{T"x;"} I"if (a)"{V{T"y;"} T"n;"}})~"},
      {R"~(I"#if X"{V{T"a"} T})~", R"~(#"#if X"{V{T"a"} T})~"},
      {R"~(I"/* #if */ a"{V{T"a"} T})~", R"~(I"/* #if */ a"{V{T"a"} T})~"},
      {R"~(T*"a" L*"for (;;)"{T*"b"} T"c")~", R"~(T"a" L"for (;;)"{T"b"} T"c")~"},
      {R"~(L"while (x)")~", R"~(L"while (x)"{T})~"},
      {R"~(I"if (a)"{V{T"a"}})~", R"~(I"if (a)"{V{T"a"} T})~"},
      {"K\"\x84rger\"", "K\"\xE4rger\""},
      // A text whose number names no chunk is dropped; the element keeps kind and links.
      {R"~(T"a" T!"b" L!"while (c)"{T"d"})~", R"~(T"a" T L{T"d"})~"},
      // A text whose chunks hold fewer bytes than recorded keeps what they hold.
      {R"~(T>"abc" T"d")~", R"~(T"abc" T"d")~"},
      // Letters the model knows are taken as they are; one it has no rules for keeps its text
      // as a text, or its text and list as a block.
      {R"~(R"r" U"while (x);"{T"u"})~", R"~(R"r" U"while (x);"{T"u"})~"},
      {R"~(S"x" Z"z")~", R"~(T"x" T"z")~"},
      {R"~(S"s"{T"a" T"b"} T"c")~", R"~(F"s"{T"a" T"b"} T"c")~"},
      {R"~(I"if (a)"{V{Q{T"a"}} ?"b"})~", R"~(I"if (a)"{V{F{T"a"}} T"b"})~"},
  };
  for (size_t chunk : {size_t{255}, size_t{2}, size_t{1}}) {
    for (const ConversionCase& c : cases) {
      int r = Open(FormatB(Parse(c.records), chunk, chunk == 2));
      EXPECT_EQ(r, kOpenOk) << c.records << " in chunks of " << chunk;
      EXPECT_EQ(Shape(), c.shape) << c.records << " in chunks of " << chunk;
      EXPECT_EQ(Soundness(), "") << c.records;
    }
  }
}

TEST_F(DocIoTest, LongTextsInManyChunks) {
  std::string text;
  for (int k = 0; k < 300; ++k) text += "line " + std::to_string(k) + ";\n";
  Rec r;
  r.kind = kKindText;
  r.text = text;
  ASSERT_EQ(Open(FormatB({r})), kOpenOk);
  ASSERT_NE(doc.root->child.addr->text, nullptr);
  EXPECT_EQ(std::string(doc.root->child.addr->text, doc.root->child.addr->textLength), text);
}

struct MalformedCase {
  const char* what;
  std::string bytes;
};

// Files with format A's signature whose header and records are not format A to the file's
// end are C (a C file can put the signature at its place; so can a file Velmarin saved): they
// are read exactly as the C reader reads them, as C with its format flag, and not modified.
TEST_F(DocIoTest, WithTheSignatureButNotFormatAAFileIsReadAsC) {
  std::string program = "/* " + pad("", 162, '-') + "\n" + "/* structogram file */\n";
  for (int k = 0; k < 14; ++k) program += "int v" + std::to_string(k) + ";\n";
  program += "int main(void) { return 0; }\n";
  ASSERT_EQ(program.compare(169, 16, "structogram file"), 0);
  std::string sound = FormatA(Parse(R"~(T"x")~"));
  std::string tooLong = "T\"" + std::string(70000, 'x') + "\"";
  const MalformedCase cases[] = {
      {"a C program", program},
      // Its first bytes read as one record of a text without next element; C follows.
      {"a record and more", sound + "\nint after;\n"},
      {"a comment kind", FormatA(Parse(R"~(K"x")~"))},
      {"a branch pair kind", FormatA(Parse(R"~(V{T"x"})~"))},
      {"a text with a list", FormatA(Parse(R"~(T"x"{T"y"})~"))},
      {"a text longer than an element holds", FormatA(Parse(tooLong))},
      {"lists nested too deep", FormatA(Nested(static_cast<int>(1001)))},
      {"a zero byte as kind", FormatA(Parse("T\"a\"")).replace(FormatA({}).size(), 1, 1, '\0')},
      {"cut in its last text", sound.substr(0, sound.size() - 1)},
  };
  for (const MalformedCase& c : cases) {
    std::string path = TempFile(c.bytes);
    ASSERT_TRUE(IsFormatA(path.c_str())) << c.what;
    shown.clear();
    modified = 0;
    const int result = OpenPath(path);
    const std::string shape = Shape();
    EXPECT_EQ(Soundness(), "") << c.what;
    EXPECT_EQ(doc.formatFlag, 1) << c.what;
    EXPECT_EQ(modified, 0) << c.what;
    EXPECT_EQ(result, PL_OPEN(&info, &doc, 1)) << c.what;
    EXPECT_EQ(shape, Shape()) << c.what;
  }
  ASSERT_EQ(OpenPath(TempFile(program)), kOpenOk);
  EXPECT_NE(Shape().find("int main(void)"), std::string::npos) << Shape();
  // What may stand behind the last record of format A.
  ASSERT_EQ(Open(sound + "\r\n \t\x1A"), kOpenOk);
  EXPECT_EQ(Shape(), R"~(T"x")~");
  EXPECT_EQ(doc.formatFlag, 0);
}

// Format B files that cannot be a structogram: result 2, text 121 with the file name, and the
// root holds one empty text.
TEST_F(DocIoTest, MalformedFilesAreRefused) {
  std::string countZero = FormatB(Parse(R"~(T"a")~"));
  countZero[FormatBDataStart() + 4] = 0;
  const MalformedCase cases[] = {
      {"B: an R with a list", FormatB(Parse(R"~(R"x"{T"y"})~"))},
      {"B: an if without branch pair", FormatB(Parse(R"~(I"if (a)"{T"a" T"b"})~"))},
      {"B: a branch pair with text", FormatB(Parse(R"~(I"if (a)"{V"v"{T"a"} T"b"})~"))},
      {"B: a branch pair out of place", FormatB(Parse(R"~(T"a" V{T"b"})~"))},
      {"B: a chunk longer than its text", FormatB(Parse(R"~(T<"abc")~"))},
      {"B: chunks that never end", FormatB(Parse(R"~(T~"abc")~"))},
      {"B: count zero", countZero},
      {"B: lists nested too deep", FormatB(Nested(1001))},
  };
  for (const MalformedCase& c : cases) {
    shown.clear();
    std::string path = TempFile(c.bytes);
    EXPECT_EQ(OpenPath(path), kOpenFileError) << c.what;
    EXPECT_EQ(Shape(), "T") << c.what;
    EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{{kTextCannotRead, path}})) << c.what;
    EXPECT_EQ(Soundness(), "") << c.what;
  }
  EXPECT_EQ(modified, 0);
}

TEST_F(DocIoTest, DeepButAllowedNestingOpens) {
  ASSERT_EQ(Open(FormatA(Nested(static_cast<int>(1000)))), kOpenOk);
  int depth = 0;
  for (StructElement* e = doc.root->child.addr; e->child.addr; e = e->child.addr) ++depth;
  EXPECT_EQ(depth, 1000);
}

// Every cut of a format B file behind its signature is a truncated file: result 2 and a sound
// tree. A cut format A file is no format A file: it reads as C.
TEST_F(DocIoTest, TruncatedFilesAreRefusedAtEveryByte) {
  std::string a =
      FormatA(Parse(R"~(F"int main()"{I"if (a)"{S{T"b;\n"} T"c;"} A"t"{T"x"} L"for (;;)"} T"z")~"));
  std::string b =
      FormatB(Parse(R"~(F"int main()"{I"if (a)"{V{T*"b;\n"} T"c;"} A"t"{T"x"} L"for (;;)"} T"z")~"), 3);
  ASSERT_GT(b.size(), 150u);  // not padded: every byte belongs to the data
  for (const std::string* full : {&a, &b}) {
    size_t from = full == &a ? 185 : 150;
    for (size_t n = from; n < full->size(); ++n) {
      const int result = Open(full->substr(0, n));
      ASSERT_EQ(Soundness(), "") << "cut at " << n;
      if (full == &a) {
        ASSERT_EQ(result, PL_OPEN(&info, &doc, 1)) << "A cut at " << n;
        ASSERT_EQ(doc.formatFlag, 1) << "A cut at " << n;
      } else {
        ASSERT_EQ(result, kOpenFileError) << "B cut at " << n;
      }
    }
    EXPECT_EQ(Open(*full), kOpenOk);
  }
}

// Whatever an import gives, saving it as C and opening that again gives the same tree and the
// same bytes: the fixture files, deep trees, a text as long as an element holds, marker-shaped
// and long lines, and the inputs the fuzz target once found faults with.
TEST_F(DocIoTest, ImportedDocumentsSaveAndReopenTheSame) {
  std::vector<std::string> inputs = {ReadBytes(std::string(STRUCTDOCS_FORMATS) + "/sample_a.stg"),
                                     ReadBytes(std::string(STRUCTDOCS_FORMATS) + "/sample_b.stg")};
  inputs.push_back(FormatA(Nested(600)));
  std::vector<Rec> switches = Parse("T\"y;\"");
  for (int i = 0; i < 600; ++i) {
    Rec c;
    c.kind = 'C';
    c.text = "switch (x)";
    Rec v;
    v.kind = 'S';
    v.kids = Parse("T\"\"");
    c.kids.push_back(v);
    for (Rec& r : switches) c.kids.push_back(r);
    switches = {c};
  }
  inputs.push_back(FormatA(switches));
  Rec full;
  full.kind = 'T';
  full.text = std::string(langc::kMaxText, 'a');
  inputs.push_back(FormatA({full}));
  Rec quoted;
  quoted.kind = 'T';
  quoted.text = "puts(\"\\\n/*~2*/\");\n#define M(x) \\\n/*~2*/ x\n";
  Rec after = quoted;
  after.text = "after();";
  inputs.push_back(FormatA({quoted, after}));
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(STRUCTDOCS_FUZZ_REGRESSIONS, ec))
    if (e.is_regular_file() && e.path().filename().string()[0] != '.')
      inputs.push_back(ReadBytes(e.path().string()));
  for (size_t i = 0; i < inputs.size(); ++i)
    EXPECT_EQ(OldFormatRoundTripProblem(inputs[i]), "") << "input " << i;
}

}  // namespace
}  // namespace docio
