// The source reader: reading with markers, restructuring (a table of small inputs and the
// trees they give), the options, the question, the results of PL_OPEN, large files and
// injected failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "langc/tests/roundtrip_support.h"
#include "struct/model/dump.h"

#include "langc/c_lexer.h"
#include "langc/format.h"
#include "langc/scan.h"
#include "langc/source_input.h"
#include "memobj/memobj.h"
#include "platform/fault.h"

#include <cstring>

namespace {

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::InstallAnswers();
    rt::SetAnswer(plat::kNo);
  }
  // The shape of a restructured input.
  std::string Restructured(const std::string& input, LangOptions o) {
    rt::Doc d;
    int r = d.ReadText(input, o);
    if (r != PL_OK) return "result " + std::to_string(r);
    std::string bad = d.Check();
    return bad.empty() ? d.Shape() : bad;
  }
  LangOptions opt = kDefaultLangOptions;
};

constexpr uint32_t kMaxTextForTest = langc::kMaxText;

const char kHeader[] = "/*~~*/\n/*\nu\nT\nA\nD\n3\n*/\n";

TEST_F(ReaderTest, MarkerEdgeCases) {
  struct Case {
    const char* name;
    std::string body;
    const char* shape;
  } cases[] = {
      {"header alone", "", "T"},
      {"indented body line", "/*~4*/\nf()\n/*~1*/{\n   x;\n/*~2*/}\n", R"(F"f()\n"{T"x;\n"})"},
      {"tabs count as one blank", "/*~4*/\nf()\n/*~1*/{\n\t  x;\n/*~2*/}\n", R"(F"f()\n"{T"x;\n"})"},
      {"blanks beyond the indentation stay", "/*~4*/\nf()\n/*~1*/{\n     x;\n/*~2*/}\n",
       R"(F"f()\n"{T"  x;\n"})"},
      {"an empty list gets an empty text", "/*~4*/\nf()\n/*~1*/{\n/*~2*/}\n", R"(F"f()\n"{T})"},
      {"marker 6 and a stray then-marker are text", "/*~6*/\n/*~D*/\n",
       R"(T"/*~6*/\n/*~D*/\n")"},
      {"an ordinary comment is text", "/*~ not a marker */\nx;\n", R"(T"/*~ not a marker */\nx;\n")"},
      {"a marker inside a line is text", "x; /*~2*/\n", R"(T"x; /*~2*/\n")"},
      {"the end of the file closes every list", "/*~4*/\nf()\n/*~1*/{\n/*~C*/\nif (a)\n",
       R"(F"f()\n"{I"if (a)\n"{V{T} T}})"},
      {"separator without text before", "/*~0*/\nx;\n", R"(T"x;\n")"},
      {"empty texts around a separator", "\n/*~0*/\n\n", R"(T"\n" T"\n")"},
      {"refinement", "/*~9*/\n/*\nTitel\n*/\n   x;\n/*~2*/\n", R"(A"Titel\n"{T"x;\n"})"},
      {"comment with indented close", "/*~8*/\n/*\nNotiz\nzwei\n   */\n", R"(K"Notiz\nzwei\n")"},
      {"switch cases and default",
       "/*~5*/\nswitch (x)\n/*~1*/{\n/*~4*/\n   case 1:\n/*~1*/{\n      a;\n/*~2*/}\n"
       "/*~7*/default:{\n      b;\n/*~2*/}\n/*~2*/}\n",
       R"(C"switch (x)\n"{V{F"case 1:\n"{T"a;\n"}} T"b;\n"})"},
      {"loop with the test last", "/*~A*/do{\n   a;\n/*~B*/}\nwhile (b);\n/*~2*/\n",
       R"(U"while (b);\n"{T"a;\n"})"},
      {"conditional", "/*~#*/\n#if X\n/*~D*/\nx;\n/*~E*/\n#else\ny;\n/*~2*/\n#endif\nz;\n",
       R"(#"#if X\n"{V{T"x;\n"} T"y;\n"} T"z;\n")"},
      {"R element", "/*~F*/\nr;\n/*~2*/\n", R"(R"r;\n")"},
  };
  for (const Case& c : cases) {
    rt::Doc d;
    ASSERT_EQ(d.ReadText(kHeader + c.body, opt), PL_OK) << c.name;
    EXPECT_EQ(d.Check(), "") << c.name;
    EXPECT_EQ(d.Shape(), c.shape) << c.name;
  }
}

// A marker counts only where a compiler sees a comment at the start of a line (behind blanks);
// what a hand edit leaves around markers is kept, never dropped.
TEST_F(ReaderTest, MarkersCountWhereACompilerSeesACommentAtALineStart) {
  struct Case {
    const char* name;
    std::string body;
    const char* shape;
  } cases[] = {
      {"indented markers", "   /*~4*/\nf()\n\t/*~1*/{\n   x;\n  /*~2*/}\n", R"(F"f()\n"{T"x;\n"})"},
      {"inside a string continued by a backslash", "puts(\"\\\n/*~2*/\");\n",
       R"(T"puts(\"\\\n/*~2*/\");\n")"},
      {"inside a continued macro", "#define M(x) \\\n/*~2*/ x\n", R"(T"#define M(x) \\\n/*~2*/ x\n")"},
      {"inside a line comment continued", "// c \\\n/*~2*/\n", R"(T"// c \\\n/*~2*/\n")"},
      {"ending a block comment", "/* a\n/*~2*/ x;\n", R"(T"/* a\n/*~2*/ x;\n")"},
      {"code behind a closing marker", "/*~4*/\nf()\n/*~1*/{\n   x;\n/*~2*/} int lost = 1;\n",
       R"(F"f()\n"{T"x;\n"} T" int lost = 1;\n")"},
      {"code behind an opening marker", "/*~C*/ if (a)\n/*~D*/{ b;\n/*~2*/}\n",
       R"(I" if (a)\n"{V{T"b;\n"} T})"},
      {"two markers on a line", "/*~4*/\nf()\n/*~1*/{\n/*~C*/\nif (a)\n/*~D*/{\nb;\n/*~2*/}/*~2*/}\nc;\n",
       R"(F"f()\n"{I"if (a)\n"{V{T"b;\n"} T}} T"c;\n")"},
      {"stray closing markers at the top", "a;\n/*~2*/}\nb;\n/*~7*/\n/*~B*/\n/*~E*/\nc;\n",
       R"(T"a;\n/*~2*/}\nb;\n/*~7*/\n/*~B*/\n/*~E*/\nc;\n")"},
  };
  for (const Case& c : cases) {
    rt::Doc d;
    ASSERT_EQ(d.ReadText(kHeader + c.body, opt), PL_OK) << c.name;
    EXPECT_EQ(d.Check(), "") << c.name;
    EXPECT_EQ(d.Shape(), c.shape) << c.name;
    // The file written from it reads back into the same tree.
    std::string again = d.WriteText();
    rt::Doc e;
    ASSERT_EQ(e.ReadText(again, opt), PL_OK) << c.name;
    EXPECT_EQ(rt::CanonicalShape(e.First()), rt::CanonicalShape(d.First())) << c.name << "\n" << again;
  }
}

TEST_F(ReaderTest, OnlyAFileThatBeginsWithTheHeaderMarkerIsReadWithMarkers) {
  // (Restructured, the old header goes with its marker.)
  EXPECT_EQ(Restructured(std::string(" ") + kHeader + "if (a) b;\n", opt), R"(I"if (a)\n"{V{T"b;\n"} T})");
  EXPECT_EQ(Restructured(std::string("\n") + kHeader + "if (a) b;\n", opt), R"(I"if (a)\n"{V{T"b;\n"} T})");
}

TEST_F(ReaderTest, RestructuringBuildsTheTreeOfEachConstruct) {
  LangOptions plain = opt;
  plain.contractFunction = 0;
  plain.contractCase = 0;
  struct Case {
    const char* name;
    const char* input;
    const char* shape;
  } cases[] = {
      {"if with else", "if (a) b; else c;", R"(I"if (a)\n"{V{T"b;\n"} T"c;\n"})"},
      {"if without else", "if (a) b;", R"(I"if (a)\n"{V{T"b;\n"} T})"},
      {"else if nests", "if (a) b; else if (c) d; else e;",
       R"(I"if (a)\n"{V{T"b;\n"} I"if (c)\n"{V{T"d;\n"} T"e;\n"}})"},
      {"switch without contraction",
       "switch (x) { case 1: a; break; default: b; }",
       R"(C"switch (x)\n"{V{F"case 1:\n"{T"a;\n" T"break;\n"}} T"b;\n"})"},
      {"labels in a row form one head", "switch (x) { case 1: case 2: a; }",
       R"(C"switch (x)\n"{V{F"case 1: case 2:\n"{T"a;\n"}} T})"},
      {"a default that is not alone stays a case",
       "switch (x) { case 1: a; default: case 3: b; }",
       R"(C"switch (x)\n"{V{F"case 1:\n"{T"a;\n"} F"default: case 3:\n"{T"b;\n"}} T})"},
      {"a default alone stays a case", "switch (x) { default: b; }",
       R"(C"switch (x)\n"{V{F"default:\n"{T"b;\n"}} T})"},
      {"statement and return", "x = 1; return x;", R"(T"x = 1;\n" T"return x;\n")"},
      {"loops", "while (a) b; for (;;) { c; } do d; while (e);",
       R"(L"while (a)\n"{T"b;\n"} L"for (;;)\n"{T"c;\n"} U"while (e);\n"{T"d;\n"})"},
      {"function and inner block", "int f(void)\n{\n  a;\n  { b; }\n}\n",
       R"(F"int f(void)\n"{T"a;\n" F{T"b;\n"}})"},
      {"old-style parameters belong to the head", "int f(a)\nint a;\n{\n  return a;\n}\n",
       R"(F"int f(a)\nint a;\n"{T"return a;\n"})"},
      {"a prototype is no head", "int g(int);\nint f(void) { return 1; }\n",
       R"(T"int g(int);\n" F"int f(void)\n"{T"return 1;\n"})"},
      {"struct and initialiser braces are text",
       "struct s { int a; };\nint t[] = { 1, 2 };\n",
       R"(T"struct s { int a; };\nint t[] = { 1, 2 };\n")"},
      {"conditional section", "#ifdef X\na;\n#else\nb;\n#endif\n",
       R"(#"#ifdef X\n"{V{T"a;\n"} T"b;\n"})"},
      {"#elif stays text", "#if X\na;\n#elif Y\nb;\n#endif\n", R"(#"#if X\n"{V{T"a;\n#elif Y\nb;\n"} T})"},
      {"comment behind #endif goes on", "#if X\na;\n#endif /* X */\nb;\n",
       R"(#"#if X\n"{V{T"a;\n"} T} T"/* X */\nb;\n")"},
      {"comments between } and else", "if (a) { b; } /* c */ else { d; }",
       R"(I"if (a)\n"{V{T"b;\n"} T"/* c */   d;\n"})"},
      {"a comment after the statement stays with it", "if (a) b; // c\nd;",
       R"(I"if (a)\n"{V{T"b; // c\n"} T} T"d;\n")"},
      {"empty lines split texts", "a;\n\nb;\n", R"(T"a;\n" T"b;\n")"},
      {"an empty line inside a comment splits nothing, one behind it does",
       "a; /* x\n\ny */ b;\nc;\n\nd;\n", R"(T"a; /* x\n\ny */ b;\nc;\n" T"d;\n")"},
      {"old markers are dropped", "a;\n/*~0*/\nb;\n", R"(T"a;\n" T"b;\n")"},
      {"a macro call of one statement without semicolon ends the body",
       "#define F(p) { g(p); }\nvoid f(void) {\n if (p) F(p)\n x = 1;\n}\n",
       R"(T"#define F(p) { g(p); }\n" F"void f(void)\n"{I"if (p)\n"{V{T"F(p)\n"} T} T"x = 1;\n"})"},
      {"conditionals inside a head that balance in every branch",
       "while (a\n#if X\n && b\n#endif\n) c;\n", R"(L"while (a\n#if X\n && b\n#endif\n)\n"{T"c;\n"})"},
      {"a conditional section that holds cases", "switch (x) { case 1: a;\n#if X\ncase 2: b;\n#endif\n}",
       R"(C"switch (x)\n"{V{F"case 1:\n"{T"a;\n"} #"#if X\n"{V{F"case 2:\n"{T"b;\n"}} T}} T})"},
      {"a head given by a macro", "if likely(a) b;\n", R"(I"if likely(a)\n"{V{T"b;\n"} T})"},
      {"a return type naming a struct", "struct s *f(void) { return 0; }\nint g(void) { return 1; }\n",
       R"(F"struct s *f(void)\n"{T"return 0;\n"} F"int g(void)\n"{T"return 1;\n"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(Restructured(c.input, plain), c.shape) << c.name;
}

TEST_F(ReaderTest, OptionsChangeTheRestructuredTree) {
  const char* fn = "int /* x */ f(void) { switch (x) { case 1: a; case 2: b; default: c; } }";
  EXPECT_EQ(Restructured(fn, opt),
            R"(A"int    x    f(void)\n"{F"int /* x */ f(void)\n"{C"switch (x)\n"{V{A"case 1\n"{F"case 1:\n"{T"a;\n"}} )"
            R"(A"case 2\n"{F"case 2:\n"{T"b;\n"}}} A"default\n"{T"c;\n"}}}})");
  LangOptions single = opt;
  single.singleStatement = 1;
  single.contractFunction = 0;
  EXPECT_EQ(Restructured("f() { a; b; // c\n}", single), R"(F"f()\n"{T"a;\n" T"b; // c\n"})");
  LangOptions noSplit = opt;
  noSplit.emptyLineSplit = 0;
  EXPECT_EQ(Restructured("a;\n\nb;\n", noSplit), R"(T"a;\n\nb;\n")");
  LangOptions noCond = opt;
  noCond.condCompile = 0;
  EXPECT_EQ(Restructured("#ifdef X\na;\n#endif\n", noCond), R"(T"#ifdef X\na;\n#endif\n")");
}

// Where a construct cannot be represented, its source stays text: these inputs must keep
// exactly these texts (and compile as before, see the fidelity test).
TEST_F(ReaderTest, UnrepresentableConstructsStayText) {
  LangOptions o = opt;
  o.contractFunction = 0;
  struct Case {
    const char* name;
    const char* input;
    const char* shape;
  } cases[] = {
      {"a conditional that opens a brace in each branch",
       "f() {\n#if A\n if (x) {\n#else\n if (y) {\n#endif\n  z;\n }\n}\n",
       R"(F"f()\n"{T"#if A\n if (x) {\n#else\n if (y) {\n#endif\n  z;\n }\n"})"},
      {"a conditional as a single statement",
       "f() {\n if (a)\n#ifdef X\n  b;\n#else\n  c;\n#endif\n d;\n}\n",
       R"(F"f()\n"{T"if (a)\n#ifdef X\n b;\n#else\n c;\n#endif\nd;\n"})"},
      {"a list that ends with the file", "f() {\n if (a) {\n  b;\n",
       R"(T"f() {\n if (a) {\n  b;\n")"},
      {"a brace closing inside a branch",
       "f() {\n#ifdef X\n }\n#endif\n",
       R"(T"f() {\n#ifdef X\n }\n#endif\n")"},
      {"extern C around the file",
       "#ifdef __cplusplus\nextern \"C\" {\n#endif\nint f(void) { return 1; }\n#ifdef __cplusplus\n}\n#endif\n",
       R"(#"#ifdef __cplusplus\n"{V{T"extern \"C\"\n" T"{\n"} T} F"int f(void)\n"{T"return 1;\n"} )"
       R"(#"#ifdef __cplusplus\n"{V{T"}\n"} T})"},
      {"text behind #else", "#if A\na;\n#else B\nb;\n#endif\n", R"(T"#if A\na;\n#else B\nb;\n#endif\n")"},
      {"a conditional inside a head that ends in one branch only",
       "f() {\n if (z\n#if X\n ) a;\n#else\n && b) c;\n#endif\n}\n",
       R"(F"f()\n"{T"if (z\n#if X\n) a;\n#else\n&& b) c;\n#endif\n"})"},
      {"a body that is a macro of several statements",
       "#define R(p) p[0] = 0; p[1] = 0\nf() {\n if (a) R(p);\n}\n",
       R"(T"#define R(p) p[0] = 0; p[1] = 0\n" F"f()\n"{T"if (a) R(p);\n"})"},
      {"a body that is a macro holding an if", "#define C(x) if (!(x)) return\nf() {\n if (a) C(b); else g();\n}\n",
       R"(T"#define C(x) if (!(x)) return\n" F"f()\n"{T"if (a) C(b); else g();\n"})"},
      {"a call without semicolon of a macro not seen", "f() {\n if (a) FREE(p)\n x = 1;\n}\n",
       R"(F"f()\n"{T"if (a) FREE(p)\nx = 1;\n"})"},
      {"an else behind a conditional", "f() {\n if (a) x; else if (b) y;\n#if Z\n else z;\n#endif\n}\n",
       R"(F"f()\n"{T"if (a) x; else if (b) y;\n#if Z\nelse z;\n#endif\n"})"},
      {"a declaration at the top of a case", "f() {\n switch (k) {\n case 1: g(); int x = 1;\n case 2: return x;\n }\n}\n",
       R"(F"f()\n"{C"switch (k)\n"{V{T"case 1: g(); int x = 1;\n" A"case 2\n"{F"case 2:\n"{T"return x;\n"}}} T}})"},
  };
  for (const Case& c : cases) EXPECT_EQ(Restructured(c.input, o), c.shape) << c.name;
}

TEST_F(ReaderTest, TheQuestionDecidesHowAStructureCommentedFileIsRead) {
  LangOptions ask = opt;
  ask.considerSyntax = 1;
  std::string file = std::string(kHeader) + "/*~C*/\nif (a)\n/*~D*/{\n   b;\n/*~2*/}\n";
  struct Case {
    int answer;
    int result;
    const char* shape;
  } cases[] = {
      {plat::kNo, PL_OK, R"(I"if (a)\n"{V{T"b;\n"} T})"},
      {plat::kYes, PL_OK, R"(I"if (a)\n"{V{T"b;\n"} T})"},
      {plat::kCancel, PL_CANCELLED, nullptr},
  };
  for (const Case& c : cases) {
    rt::SetAnswer(c.answer);
    rt::Doc d;
    EXPECT_EQ(d.ReadText(file, ask), c.result);
    EXPECT_EQ(rt::QuestionsAsked(), 1);
    // Return answers No: the file opens as it was saved, nothing is lost.
    EXPECT_EQ(rt::LastDefaultAnswer(), plat::kNo);
    if (c.shape) {
      EXPECT_EQ(d.Shape(), c.shape);
    }
  }
  // Without ConsiderSyntax nobody is asked.
  rt::SetAnswer(plat::kYes);
  rt::Doc d;
  EXPECT_EQ(d.ReadText(file, opt), PL_OK);
  EXPECT_EQ(rt::QuestionsAsked(), 0);
  // The module's option block is unchanged by a read.
  EXPECT_EQ(LANGC_OPTION_BLOCK()->considerSyntax, 0);
}

// Restructuring a structure-commented file drops its header and the titles of its
// refinements with the markers; comment elements stay comments.
TEST_F(ReaderTest, RestructuringDropsTheOldHeaderAndTitles) {
  LangOptions ask = opt;
  ask.considerSyntax = 1;
  rt::SetAnswer(plat::kYes);
  std::string file = std::string(kHeader) +
                     "/*~8*/\n/*\nNotiz\n*/\n/*~9*/\n/*\nint f(void)\n*/\n/*~4*/\nint f(void)\n/*~1*/{\n"
                     "   return 1;\n/*~2*/}\n/*~2*/\n";
  rt::Doc d;
  ASSERT_EQ(d.ReadText(file, ask), PL_OK);
  // (A comment in front of a function belongs to its head.)
  EXPECT_EQ(d.Shape(), R"(A"int f(void)\n"{F"/*\nNotiz\n*/\n\n\n\nint f(void)\n"{T"return 1;\n"}})");
}

TEST_F(ReaderTest, ResultsAndTheDocumentRecord) {
  rt::Doc d;
  EXPECT_EQ(d.Read("/nonexistent-folder/none.c", opt), PL_CANNOT_OPEN);
  EXPECT_EQ(d.record().languageStatus[kLangStatusResult], PL_CANNOT_OPEN);
  EXPECT_EQ(PL_OPEN(nullptr, nullptr, 1), PL_CANNOT_OPEN);
  rt::Doc e;
  e.record().formatFlag = 0;
  ASSERT_EQ(e.ReadText("a;\nb;\nc;\n", opt), PL_OK);
  EXPECT_EQ(e.record().formatFlag, 1);
  EXPECT_EQ(e.record().lineCount, 3u);
}

// Files that are no C text in bytes are refused with their reason, and a byte-order mark is
// kept in front of the header when the file is saved.
TEST_F(ReaderTest, WhatTheFileIsDecidesHowItIsRead) {
  struct Case {
    const char* name;
    std::string bytes;
    int result;
    uint16_t reason;
  } cases[] = {
      {"UTF-16 with its mark", std::string("\xFF\xFEi\0n\0t\0", 8), PL_CANNOT_OPEN, kLangReasonNotText},
      {"UTF-16 big-endian without a mark", std::string("\0i\0n\0t", 6), PL_CANNOT_OPEN, kLangReasonNotText},
      {"too deep", std::string(kHeader) + [] {
         std::string n;
         for (int i = 0; i < 2100; ++i) n += "/*~4*/\nf()\n/*~1*/{\n";
         return n;
       }(), PL_NO_MEMORY, kLangReasonTooDeep},
      {"a head longer than an element holds", "int f(void) { if (" + std::string(70000, 'a') + ") g(); }\n",
       PL_NO_MEMORY, kLangReasonLineTooLong},
      {"a plain text", "int x;\n", PL_OK, kLangReasonNone},
  };
  for (const Case& c : cases) {
    rt::Doc d;
    EXPECT_EQ(d.ReadText(c.bytes, opt), c.result) << c.name;
    EXPECT_EQ(d.record().languageStatus[kLangStatusReason], c.reason) << c.name;
  }
#ifndef _WIN32
  rt::Doc dev;
  EXPECT_EQ(dev.Read("/dev/zero", opt), PL_CANNOT_OPEN);
  EXPECT_EQ(dev.record().languageStatus[kLangStatusReason], kLangReasonNotFile);
#endif

  const std::string bom = "\xEF\xBB\xBF";
  rt::Doc plain;
  ASSERT_EQ(plain.ReadText(bom + "int f(void) { return 1; }\n", opt), PL_OK);
  EXPECT_EQ(plain.Shape(), R"(A"int f(void)\n"{F"int f(void)\n"{T"return 1;\n"}})");
  std::string saved = plain.WriteText();
  EXPECT_EQ(saved.substr(0, 9), bom + "/*~~*/");
  rt::Doc again;
  ASSERT_EQ(again.ReadText(saved, opt), PL_OK);
  EXPECT_EQ(again.Shape(), plain.Shape());
  EXPECT_EQ(again.WriteText(), saved);
  // Without the mark the file is written without one.
  rt::Doc none;
  ASSERT_EQ(none.ReadText("int x;\n", opt), PL_OK);
  EXPECT_EQ(none.WriteText().substr(0, 6), "/*~~*/");
}

// What the writer writes, the reader reads: deep trees (the default part of a switch is
// written two levels deeper) and texts at an element's limit.
TEST_F(ReaderTest, WhatTheWriterWritesReadsBackIntoTheSameTree) {
  std::string nested = kHeader;
  const int kLevels = 600;
  for (int i = 0; i < kLevels; ++i) nested += "/*~5*/\nswitch (x)\n/*~1*/{\n/*~7*/default:{\n";
  nested += "y;\n";
  for (int i = 0; i < kLevels; ++i) nested += "/*~2*/}\n/*~2*/}\n";
  rt::Doc d;
  ASSERT_EQ(d.ReadText(nested, opt), PL_OK);
  std::string written = d.WriteText();
  rt::Doc e;
  ASSERT_EQ(e.ReadText(written, opt), PL_OK);
  EXPECT_TRUE(rt::CanonicalShape(e.First()) == rt::CanonicalShape(d.First()));
  EXPECT_TRUE(e.WriteText() == written);

  // A text as long as an element holds, without a line feed at its end, gains one when it is
  // written; it reads back as it was.
  rt::Doc f;
  ASSERT_EQ(f.ReadText("x;\n", opt), PL_OK);
  StructElement* t = f.First();
  ASSERT_EQ(t->kind, kKindText);
  std::string full(kMaxTextForTest, 'a');
  uint32_t handle = 0;
  char* data = static_cast<char*>(CREATE_FRAGMENT(&handle, static_cast<uint32_t>(full.size())));
  ASSERT_NE(data, nullptr);
  std::memcpy(data, full.data(), full.size());
  t->text = data;
  t->textFragment = handle;
  t->textLength = static_cast<uint16_t>(full.size());
  std::string saved = f.WriteText();
  rt::Doc g;
  ASSERT_EQ(g.ReadText(saved, opt), PL_OK);
  EXPECT_EQ(rt::CanonicalShape(g.First()), rt::CanonicalShape(f.First()));
}

TEST_F(ReaderTest, LineEndsAreNormalised) {
  EXPECT_EQ(Restructured("a;\r\nb;\r\n", opt), R"(T"a;\nb;\n")");
  // A lone CR ends a line as the compiler sees it: the comment must not swallow b.
  EXPECT_EQ(Restructured("a; // c\rb;\r", opt), R"(T"a; // c\nb;\n")");
}

TEST_F(ReaderTest, LargeFilesKeepTheirLineNumbers) {
  std::string big;
  const int kLines = 260000;
  for (int i = 1; i < kLines; ++i) big += "x;\n";
  big += "if (a) last;\n";
  rt::Doc d;
  ASSERT_EQ(d.ReadText(big, opt), PL_OK);
  EXPECT_EQ(d.record().lineCount, static_cast<uint32_t>(kLines));
  StructElement* e = d.First();
  while (e->next.addr) e = e->next.addr;
  ASSERT_EQ(e->kind, kKindIf);
  EXPECT_EQ(e->sourceLine, static_cast<uint32_t>(kLines));
  // The long run of statements is split into texts that fit an element, at line ends.
  StructElement* t = d.First();
  ASSERT_EQ(t->kind, kKindText);
  EXPECT_NE(t->next.addr->kind, kKindIf);
  EXPECT_EQ(rt::Text(t).back(), '\n');
  std::string first = rt::Text(t);
  EXPECT_EQ(t->next.addr->sourceLine, 1 + std::count(first.begin(), first.end(), '\n'));
  EXPECT_EQ(d.Check(), "");
  size_t total = 0;
  for (StructElement* x = d.First(); x->kind == kKindText; x = x->next.addr) total += x->textLength;
  EXPECT_EQ(total, 3u * (kLines - 1));
}

// Every allocation of a read may fail: the result is 1 and what was built is a sound tree.
TEST_F(ReaderTest, OutOfMemoryAtEveryPointLeavesASoundTree) {
  std::string input = "int f(int a) { if (a) { while (a--) g(); } else h(); switch (a) { case 1: x; } return a; }\n";
  for (int i = 0; i < 60; ++i) input += "int v" + std::to_string(i) + " = " + std::to_string(i) + ";\n\n";
  rt::TempFile f(input);
  bool succeeded = false;
  int failures = 0;
  for (long n = 1; n < 400 && !succeeded; ++n) {
    rt::Doc d;
    plat::fault_plan(plat::FaultOp::Alloc, n, true);
    int r = d.Read(f.path, opt);
    plat::fault_clear();
    ASSERT_TRUE(r == PL_OK || r == PL_NO_MEMORY) << n;
    succeeded = r == PL_OK;
    failures += r == PL_NO_MEMORY;
    if (r == PL_NO_MEMORY) {
      ASSERT_EQ(d.record().languageStatus[kLangStatusReason], kLangReasonMemory) << n;
    }
    ASSERT_EQ(d.Check(), "") << "after failure " << n;
  }
  EXPECT_TRUE(succeeded);
  EXPECT_GT(failures, 0);
}

// A document whose pool holds as many pages as a pool can is full, not out of memory: the
// reason says which, for the message.
TEST_F(ReaderTest, AFullPoolIsNotReportedAsExhaustedMemory) {
  rt::Doc d;
  d.Use();
  MEMOBJ_SET_PAGE_LIMIT(3000);  // a full pool without filling memory
  uint32_t h = 0;
  while (CREATE_FRAGMENT(&h, 2000)) {
  }
  if (h) DELETE_FRAGMENT(h);
  GET_ERROR_CODE();
  EXPECT_EQ(d.ReadText("int f(void)\n{\n    return 1;\n}\n", opt), PL_NO_MEMORY);
  MEMOBJ_SET_PAGE_LIMIT(0);
  EXPECT_EQ(d.record().languageStatus[kLangStatusReason], kLangReasonPoolFull);
  EXPECT_EQ(d.Check(), "");
}

// The search for the bytes that change the lexical state finds the first of them wherever it
// lies: in a block of sixteen, in the last bytes of a range that is not a multiple of sixteen
// long, or not at all (then the range's end), and never before the range or behind it.
TEST_F(ReaderTest, TheSearchForStateBytesFindsTheFirstOne) {
  for (size_t length = 0; length <= 50; ++length) {
    for (size_t at = 0; at <= length; ++at) {
      // A needle at `at` (none when at == length), needles just outside the range.
      std::string bytes = "\"" + std::string(length, 'x') + "/";
      if (at < length) bytes[1 + at] = '\'';
      const char* p = bytes.data() + 1;
      const char* found = langc::FindAny(p, p + length, '/', '"', '\'', '\'');
      EXPECT_EQ(found - p, static_cast<std::ptrdiff_t>(at)) << length << " " << at;
    }
  }
}

// A word (and a line's indentation) ends at the first byte that is not one of its bytes,
// whichever byte that is and wherever it stands: in the first sixteen, further on, in a short
// tail, or not at all (then at the range's end, even when such a byte follows the range).
TEST_F(ReaderTest, WordsAndIndentationEndAtTheirFirstOtherByte) {
  for (int b = 0; b < 256; ++b) {
    const bool inWord = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_' ||
                        b == '$' || b >= 0x80;
    for (size_t length : {1u, 15u, 16u, 17u, 40u}) {
      for (size_t at = 0; at < length; at += (length > 20 ? 7 : 1)) {
        std::string bytes = std::string(length, 'k') + "z";
        bytes[at] = static_cast<char>(b);
        const char* p = bytes.data();
        const size_t found = static_cast<size_t>(langc::WordEnd(p, p + length) - p);
        EXPECT_EQ(found, inWord ? length : at) << "byte " << b << " length " << length << " at " << at;
        // The same for a line's indentation, blanks and tabs mixed.
        std::string indent;
        for (size_t i = 0; i < length; ++i) indent += i % 3 ? ' ' : '\t';
        indent += ' ';
        indent[at] = static_cast<char>(b);
        const char* q = indent.data();
        const size_t blanks = static_cast<size_t>(langc::BlanksEnd(q, q + length) - q);
        EXPECT_EQ(blanks, b == ' ' || b == '\t' ? length : at)
            << "byte " << b << " length " << length << " at " << at;
      }
    }
  }
}

// The reader takes plain code in runs straight from its window of the file, and a run ends
// where the window does: a construct read across the window's end gives the same elements,
// on the same lines, as read in one piece, wherever the end falls inside it.
TEST_F(ReaderTest, AConstructReadsTheSameWhereverTheWindowEndsInIt) {
  // Each element of the list: kind, line counted from the construct's first, text.
  auto outline = [](const StructElement* e, uint32_t firstLine) {
    std::string out;
    std::function<void(const StructElement*)> walk = [&](const StructElement* x) {
      for (; x; x = x->next.addr) {
        out += x->kind;
        out += x->kind == kKindBranchPair ? std::string("-") : std::to_string(x->sourceLine - firstLine);
        out += "\"" + rt::Text(x) + "\"(";
        walk(x->child.addr);
        out += ") ";
      }
    };
    walk(e);
    return out;
  };
  const char* const kConstructs[] = {
      "if (a) b; else c;\n",
      "x = 1;\nwhile (i < n) i++;\n",
      "struct item { int key; } first = { 1 };\nint g(void) { return 0; }\n",
      "int __attribute__((unused)) f(void) {\n  return 0;\n}\n",
      "int old(a, b)\nint a; int b;\n{ return a + b; }\n",
      "void h(void) {\n  if (p) FREE_IT(p)\n  q = 1;\n}\n",
      "void k(void) {\n  y = y /* c */ + (z = \"a;b\");\n  switch (y) { case 1: y++; break; default: y--; }\n}\n",
      "t = sizeof(struct item) * count_of_items;\n",
      "a = 1; // note \\\n  still the note\nb = 2; /* two\n lines */ c = 3;\nif (c) d;\n",
      "s = \"what??\"; t = '\\''; u = \"\\\"\";\nif (s) d;\n",
      "if (a) b;  /* after */\n  // between\nelse c;\nd;\n",
      "if (a) { b; } // after\nc = d / e;\n",
  };
  LangOptions single = opt;
  single.singleStatement = 1;
  for (const LangOptions& o : {opt, single}) {
    for (const char* construct : kConstructs) {
      const std::string c = construct;
      rt::Doc alone;
      ASSERT_EQ(alone.ReadText(c, o), PL_OK);
      const std::string expected = outline(alone.First(), 1);
      // The construct starts at `at`, behind lines of filler and an empty line that splits the
      // filler's text from the construct's.
      const size_t end = langc::kReadBlock;
      for (size_t at = end - c.size(); at <= end; ++at) {
        std::string file;
        const size_t fill = at - 1;  // the filler with its last line feed; then the empty line
        uint32_t lines = 0;
        const std::string line = std::string(98, 'x') + ";\n";
        while (file.size() + line.size() + 6 <= fill) file += line, ++lines;
        file += std::string(fill - file.size() - 2, 'y') + ";\n\n";
        lines += 2;
        file += c;
        ASSERT_EQ(file.size() - c.size(), at);
        rt::Doc d;
        ASSERT_EQ(d.ReadText(file, o), PL_OK);
        const StructElement* e = d.First();
        while (e && e->sourceLine <= lines) e = e->next.addr;
        EXPECT_EQ(outline(e, lines + 1), expected) << construct << " at " << at;
        EXPECT_EQ(d.Check(), "");
      }
    }
  }
}

TEST_F(ReaderTest, AFailedReadOfTheFileIsReported) {
  rt::TempFile f("a;\nb;\n");
  rt::Doc d;
  plat::fault_plan(plat::FaultOp::FileRead, 2);
  EXPECT_EQ(d.Read(f.path, opt), PL_CANNOT_OPEN);
  plat::fault_clear();
  EXPECT_EQ(d.Check(), "");
}

}  // namespace
