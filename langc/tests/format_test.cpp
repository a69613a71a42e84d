// The structure-comment format: the example file, the header, and the layout the writer
// gives each kind (markers, braces, indentation, line breaks, update-lines).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "langc/tests/roundtrip_support.h"
#include "struct/model/dump.h"

namespace {

// Part of a marker file: header with indentation width 3, then the body lines given.
std::string MarkerFile(const std::string& body, const std::string& comment = "") {
  std::string h = "/*~~*/\r\n/*\r\n(user)\r\nTitel\r\nAutor\r\nDatum\r\n3\r\n";
  if (!comment.empty()) h += comment + "\r\n";
  h += "*/\r\n";
  std::string out = h;
  for (char c : body) {
    if (c == '\n') out += "\r\n";
    else out += c;
  }
  return out;
}

// The lines of a written file (CR LF removed).
std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < file.size()) {
    size_t eol = file.find("\r\n", at);
    if (eol == std::string::npos) {
      lines.push_back(file.substr(at));
      break;
    }
    lines.push_back(file.substr(at, eol - at));
    at = eol + 2;
  }
  return lines;
}

// The body of a written file: the lines after the header's "*/".
std::string Body(const std::string& file) {
  size_t end = file.find("\r\n*/\r\n");
  std::string b = end == std::string::npos ? file : file.substr(end + 6);
  std::string out;
  for (size_t i = 0; i < b.size(); ++i)
    if (!(b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n')) out += b[i];
  return out;
}

class FormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::InstallAnswers();
    rt::SetAnswer(plat::kNo);
  }
  LangOptions opt = kDefaultLangOptions;
};

const char kExample[] =
    "/*~4*/\n"
    "int main(void)\n"
    "/*~1*/{\n"
    "   int a = 0;\n"
    "/*~C*/\n"
    "   if (a)\n"
    "/*~D*/{\n"
    "      a = 1;\n"
    "/*~E*/}else{\n"
    "      a = 2;\n"
    "/*~2*/}\n"
    "   return a;\n"
    "/*~2*/}\n";

TEST_F(FormatTest, TheExampleReadsIntoTheTreeItDescribesAndWritesBackUnchanged) {
  rt::Doc d;
  std::string file = MarkerFile(kExample);
  ASSERT_EQ(d.ReadText(file, opt), PL_OK);
  EXPECT_EQ(d.Check(), "");
  EXPECT_EQ(d.Shape(),
            "F\"int main(void)\\n\"{T\"int a = 0;\\n\" I\"if (a)\\n\"{V{T\"a = 1;\\n\"} "
            "T\"a = 2;\\n\"} T\"return a;\\n\"}");
  EXPECT_STREQ(d.info.title, "Titel");
  EXPECT_STREQ(d.info.author, "Autor");
  EXPECT_STREQ(d.info.date, "Datum");
  EXPECT_EQ(d.record().lineCount, 21u);
  // Written by a user named as in the file, it is the same file.
  std::string out = d.WriteText();
  EXPECT_EQ(Body(out), Body(file));
  EXPECT_EQ(Lines(out)[6], "3");
}

TEST_F(FormatTest, HeaderFieldsAndCommentRoundTrip) {
  rt::Doc d;
  ASSERT_EQ(d.ReadText(MarkerFile("x;\n", "erste Zeile\nzweite Zeile"), opt), PL_OK);
  EXPECT_STREQ(d.info.comment, "erste Zeile\nzweite Zeile");
  std::vector<std::string> lines = Lines(d.WriteText());
  ASSERT_GE(lines.size(), 11u);
  EXPECT_EQ(lines[0], "/*~~*/");
  EXPECT_EQ(lines[1], "/*");
  EXPECT_EQ(lines[2], "tester");
  EXPECT_EQ(lines[7], "erste Zeile");
  EXPECT_EQ(lines[8], "zweite Zeile");
  EXPECT_EQ(lines[9], "*/");

  // An empty comment: seven lines before "*/". Fields that would close the header comment
  // are defused; a title stays one line.
  rt::Doc e;
  ASSERT_EQ(e.ReadText(MarkerFile("x;\n"), opt), PL_OK);
  std::snprintf(e.info.title, sizeof e.info.title, "a */ b\nc");
  std::snprintf(e.info.comment, sizeof e.info.comment, "%s", "");
  lines = Lines(e.WriteText());
  EXPECT_EQ(lines[3], "a *# b c");
  EXPECT_EQ(lines[7], "*/");
}

TEST_F(FormatTest, HeaderOnlyReadFillsTheInformationAndNothingElse) {
  rt::TempFile f(MarkerFile("x;\n", "Kommentar"));
  rt::Doc d;
  EXPECT_EQ(d.Read(f.path, opt, 0), PL_OK);
  EXPECT_STREQ(d.info.title, "Titel");
  EXPECT_STREQ(d.info.comment, "Kommentar");
  EXPECT_EQ(d.First(), nullptr);  // the tree is not touched

  rt::TempFile plain("int x;\n");
  rt::Doc p;
  std::snprintf(p.info.title, sizeof p.info.title, "vorher");
  EXPECT_EQ(p.Read(plain.path, opt, 0), PL_CANNOT_OPEN);
  EXPECT_STREQ(p.info.title, "vorher");
}

// Layout of single kinds: the marker text of a tree, written and compared as body lines.
struct LayoutCase {
  const char* name;
  const char* markers;  // body of a marker file
  const char* written;  // body as written (LF for CR LF)
};

TEST_F(FormatTest, EachKindIsWrittenInItsLayout) {
  const LayoutCase cases[] = {
      {"empty document", "", "\n"},
      {"texts in a row are separated", "a;\n/*~0*/\nb;\n", "a;\n/*~0*/\nb;\n"},
      {"a text after an if is not",
       "/*~C*/\nif (a)\n/*~D*/{\n   b;\n/*~2*/}\nc;\n",
       "/*~C*/\nif (a)\n/*~D*/{\n   b;\n/*~2*/}\nc;\n"},
      {"an else of one empty line is no empty else",
       "/*~C*/\nif (a)\n/*~D*/{\n   b;\n/*~E*/}else{\n\n/*~2*/}\n",
       "/*~C*/\nif (a)\n/*~D*/{\n   b;\n/*~E*/}else{\n\n/*~2*/}\n"},
      {"switch without default ends with one closing line",
       "/*~5*/\nswitch (x)\n/*~1*/{\n/*~4*/\n   case 1:\n/*~1*/{\n      a;\n/*~2*/}\n/*~2*/}\n",
       "/*~5*/\nswitch (x)\n/*~1*/{\n/*~4*/\n   case 1:\n/*~1*/{\n      a;\n/*~2*/}\n/*~2*/}\n"},
      {"switch with default ends with two",
       "/*~5*/\nswitch (x)\n/*~1*/{\n/*~4*/\n   case 1:\n/*~1*/{\n      a;\n/*~2*/}\n"
       "/*~7*/default:{\n      b;\n/*~2*/}\n/*~2*/}\n",
       "/*~5*/\nswitch (x)\n/*~1*/{\n/*~4*/\n   case 1:\n/*~1*/{\n      a;\n/*~2*/}\n"
       "/*~7*/default:{\n      b;\n/*~2*/}\n/*~2*/}\n"},
      {"conditional with an empty second branch",
       "/*~#*/\n#ifdef X\n/*~D*/\nx;\n/*~2*/\n#endif\n",
       "/*~#*/\n#ifdef X\n/*~D*/\nx;\n/*~2*/\n#endif\n"},
      {"conditional with both branches at its own level",
       "/*~#*/\n#ifdef X\n/*~D*/\nx;\n/*~E*/\n#else\ny;\n/*~2*/\n#endif\n",
       "/*~#*/\n#ifdef X\n/*~D*/\nx;\n/*~E*/\n#else\ny;\n/*~2*/\n#endif\n"},
      {"loop with the test last",
       "/*~A*/do{\n   a;\n/*~B*/}\nwhile (b);\n/*~2*/\n",
       "/*~A*/do{\n   a;\n/*~B*/}\nwhile (b);\n/*~2*/\n"},
      {"comment and refinement",
       "/*~8*/\n/*\nNotiz\n*/\n/*~9*/\n/*\nTitel\n*/\n   x;\n/*~2*/\n",
       "/*~8*/\n/*\nNotiz\n*/\n/*~9*/\n/*\nTitel\n*/\n   x;\n/*~2*/\n"},
      {"element of kind R", "/*~F*/\nr;\n/*~2*/\n", "/*~F*/\nr;\n/*~2*/\n"},
      {"comment delimiters inside a comment are defused",
       "/*~8*/\n/*\na /* b\n*/\n", "/*~8*/\n/*\na #* b\n*/\n"},
  };
  for (const LayoutCase& c : cases) {
    rt::Doc d;
    ASSERT_EQ(d.ReadText(MarkerFile(c.markers), opt), PL_OK) << c.name;
    EXPECT_EQ(d.Check(), "") << c.name;
    EXPECT_EQ(Body(d.WriteText()), c.written) << c.name;
  }
}

TEST_F(FormatTest, ACommentsDefusedTextStaysInTheDocument) {
  // Comment texts with delimiters, as the editor may hold them: the slash of each "/*" and
  // "*/" becomes "#", also where two of them share a star or a slash.
  const struct {
    const char* text;
    const char* defused;
  } cases[] = {
      {"a*/b/*\n", "a*#b#*\n"}, {"/*/*//\n", "#*#*#/\n"}, {"**/x/y\n", "**#x/y\n"},
      {"*//**/\n", "*##**#\n"}, {"/x/y/z\n", "/x/y/z\n"}, {"x/*\n/y\n", "x#*\n/y\n"},
  };
  for (const auto& c : cases) {
    rt::Doc g;
    const std::string text = c.text;
    ASSERT_EQ(g.ReadText(MarkerFile("/*~8*/\n/*\n" + std::string(text.size() - 1, 'b') + "\n*/\n"), opt),
              PL_OK);
    StructElement* e = g.First();
    ASSERT_EQ(rt::Text(e).size(), text.size());
    std::memcpy(e->text, text.data(), text.size());
    std::string body = Body(g.WriteText());
    EXPECT_EQ(body, "/*~8*/\n/*\n" + std::string(c.defused) + "*/\n") << c.text;
    EXPECT_EQ(rt::Text(e), c.defused) << c.text;
    EXPECT_EQ(g.Check(), "");
  }
}

TEST_F(FormatTest, UpdateLinesNumbersTheElementsAndTheDocument) {
  rt::Doc d;
  ASSERT_EQ(d.ReadText(MarkerFile("a;\n/*~0*/\nb;\n/*~C*/\nif (c)\n/*~D*/{\n   d;\n/*~2*/}\n"), opt),
            PL_OK);
  rt::TempFile f;
  // Without update-lines nothing changes.
  StructElement* a = d.First();
  a->sourceLine = 77;
  ASSERT_EQ(d.Write(f.path, 0), SC_OK);
  EXPECT_EQ(a->sourceLine, 77u);
  ASSERT_EQ(d.Write(f.path, 1), SC_OK);
  // Header of eight lines: the first element starts on line 9.
  EXPECT_EQ(a->sourceLine, 9u);
  EXPECT_EQ(a->next.addr->sourceLine, 11u);                       // behind "/*~0*/"
  EXPECT_EQ(a->next.addr->next.addr->sourceLine, 13u);            // the if's condition
  EXPECT_EQ(d.record().lineCount, 16u);                           // lines in the file
  EXPECT_EQ(Lines(rt::ReadBytes(f.path)).size(), 16u);
  // The empty else branch gets the line of the closing marker.
  EXPECT_EQ(a->next.addr->next.addr->child.addr->next.addr->sourceLine, 16u);
}

TEST_F(FormatTest, LongLinesBreakBeforeTheWordThatReachesTheLineLength) {
  std::string line;
  for (int i = 0; line.size() < 300; ++i) line += "w" + std::to_string(i % 10) + "xyz ";
  line.pop_back();
  rt::Doc d;
  ASSERT_EQ(d.ReadText(MarkerFile("/*~4*/\nf()\n/*~1*/{\n   " + line + "\n/*~2*/}\n"), opt), PL_OK);
  std::string body = Body(d.WriteText());
  size_t first = body.find("   w0");
  ASSERT_NE(first, std::string::npos);
  std::string l1 = body.substr(first, body.find('\n', first) - first);
  EXPECT_LT(l1.size(), 255u);
  EXPECT_GT(l1.size(), 240u);
  size_t second = first + l1.size() + 1;
  std::string l2 = body.substr(second, body.find('\n', second) - second);
  EXPECT_EQ(l2.substr(0, 3), "   ");  // the continuation is indented
  EXPECT_NE(l2.find('w'), std::string::npos);
  // A long line comment continues as a comment.
  std::string comment = "// " + line;
  rt::Doc c;
  ASSERT_EQ(c.ReadText(MarkerFile(comment + "\n"), opt), PL_OK);
  std::string cb = Body(c.WriteText());
  size_t nl = cb.find('\n');
  ASSERT_LT(nl + 2, cb.size());
  EXPECT_EQ(cb.substr(nl + 1, 2), "//");
}

TEST_F(FormatTest, DirectivesAreNeverBrokenAndContinuationLinesNeverIndented) {
  std::string longDefine = "#define LONG_NAME_FOR_A_MACRO(x) ";
  while (longDefine.size() < 300) longDefine += "(x) + ";
  longDefine += "0";
  rt::Doc d;
  ASSERT_EQ(d.ReadText(MarkerFile("/*~4*/\nf()\n/*~1*/{\n   " + longDefine +
                                  "\n   s = \"ab\\\n  cd\";\n   y = a\\\nb;\n/*~2*/}\n"),
                       opt),
            PL_OK);
  std::string body = Body(d.WriteText());
  EXPECT_NE(body.find(longDefine + "\n"), std::string::npos) << body;
  EXPECT_NE(body.find("   s = \"ab\\\n  cd\";\n"), std::string::npos) << body;
  EXPECT_NE(body.find("   y = a\\\nb;\n"), std::string::npos) << body;
}

TEST_F(FormatTest, IndentationStopsAtFortyBlanksAndReadsBackTheSame) {
  std::string open, close;
  for (int i = 0; i < 20; ++i) {
    open += "/*~4*/\n\n/*~1*/{\n";
    close += "/*~2*/}\n";
  }
  rt::Doc d;
  ASSERT_EQ(d.ReadText(MarkerFile(open + "  deep;\n" + close), opt), PL_OK);
  std::string body = Body(d.WriteText());
  size_t at = body.find("deep;");
  ASSERT_NE(at, std::string::npos);
  size_t start = body.rfind('\n', at) + 1;
  EXPECT_EQ(at - start, 40u);
  // Read back, the text is "deep;" (the reader strips no more than the writer indents).
  rt::Doc e;
  std::string again = d.WriteText();
  ASSERT_EQ(e.ReadText(again, opt), PL_OK);
  EXPECT_EQ(e.WriteText(), again);
}

TEST_F(FormatTest, WriterFailures) {
  rt::Doc d;
  ASSERT_EQ(d.ReadText(MarkerFile("x;\n"), opt), PL_OK);
  EXPECT_EQ(d.Write("/nonexistent-folder/x.c"), SC_WRITE_FAILED);
  EXPECT_EQ(d.record().languageStatus[kLangStatusResult], SC_WRITE_FAILED);
  EXPECT_EQ(SC(&d.info, nullptr, 1), SC_NO_DOCUMENT);
}

}  // namespace
