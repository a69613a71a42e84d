// Test support of the round trip.
#include "langc/tests/roundtrip_support.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "langc/langc.h"
#include "langc/request.h"
#include "memobj/memobj.h"
#include "platform/files.h"
#include "struct/model/dump.h"
#include "struct/model/model.h"

namespace rt {

namespace {
// State shared by the scripted answer and the tests: the reply to give, the number of questions
// since the last SetAnswer, and the default answer the latest one offered.
int g_answer = plat::kNo;
int g_asked = 0;
int g_default = 0;
}  // namespace

// Also clears the count and the recorded default, so both describe only the questions asked after
// this call.
void SetAnswer(int answer) {
  g_answer = answer;
  g_asked = 0;
  g_default = 0;
}
int QuestionsAsked() { return g_asked; }
int LastDefaultAnswer() { return g_default; }

// Counts the question and records its default before looking at the text, so an unexpected
// question still shows in QuestionsAsked. Only the module's restructuring question gets the
// scripted answer; other text gets -1.
int AnswerQuestion(const char* text, int defaultAnswer) {
  ++g_asked;
  g_default = defaultAnswer;
  char question[256];
  langreq::ModuleText(PRGLANGINTERFACE, LANGC_TEXT_RESTRUCTURE, question);
  return std::strcmp(text, question) == 0 ? g_answer : -1;
}

// If no name can be made, path stays empty and the destructor removes nothing.
TempFile::TempFile() {
  char buf[512];
  if (plat::temp_file_name("vlrt", buf, sizeof buf)) path = buf;
}
TempFile::TempFile(const std::string& bytes) : TempFile() { WriteBytes(path, bytes); }
TempFile::~TempFile() {
  if (!path.empty()) std::remove(path.c_str());
}

// Binary mode keeps CR LF pairs and byte-order marks as they are on disk. A file that cannot be
// opened gives an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// The pool is made and locked before the root element is created. The root is a refinement that
// only holds the document: its children are the top-level list.
Doc::Doc() {
  doc_.pool = CREATE_MEM();
  LOCK_MEM(doc_.pool);
  doc_.root = sg::CreateElement(kKindRefinement);
  doc_.rootHandle = doc_.root ? doc_.root->handle : 0;
  doc_.formatFlag = 1;
  doc_.languageWords[kLangIndentWidth] = kDefaultIndentWidth;
  doc_.languageWords[kLangWord1] = kDefaultLanguageWord1;
  doc_.languageWords[kLangWord2] = kDefaultLanguageWord2;
  doc_.languageWords[kLangLineLength] = kDefaultLineLength;
}

Doc::~Doc() {
  UNLOCK_MEM(doc_.pool);
  DEL_MEM(doc_.pool);
}

// Called before reading, writing and checking, because several Docs, each with its own pool, can
// be alive in one test.
void Doc::Use() { LOCK_MEM(doc_.pool); }

int Doc::Read(const std::string& path, const LangOptions& options, int16_t flag) {
  Use();
  std::snprintf(info.fileName, sizeof info.fileName, "%s", path.c_str());
  // PL_OPEN is not handed the options, so they go through the module's shared block, which is put
  // back afterwards to keep one read from affecting the next.
  LangOptions saved = *LANGC_OPTION_BLOCK();
  *LANGC_OPTION_BLOCK() = options;
  int r = PL_OPEN(&info, &doc_, flag);
  *LANGC_OPTION_BLOCK() = saved;
  return r;
}

int Doc::ReadText(const std::string& bytes, const LangOptions& options) {
  TempFile f(bytes);
  return Read(f.path, options);
}

// A lineLength of 0 keeps the document's own value; another value holds for this write only.
int Doc::Write(const std::string& path, int16_t updateLines, uint16_t lineLength) {
  Use();
  std::snprintf(info.fileName, sizeof info.fileName, "%s", path.c_str());
  uint16_t saved = doc_.languageWords[kLangLineLength];
  if (lineLength) doc_.languageWords[kLangLineLength] = lineLength;
  int s = SC(&info, &doc_, updateLines);
  doc_.languageWords[kLangLineLength] = saved;
  return s;
}

std::string Doc::WriteText(uint16_t lineLength) {
  TempFile f;
  if (Write(f.path, 1, lineLength) != SC_OK) return "<SC failed>";
  return ReadBytes(f.path);
}

// An empty string means that both the tree and its pool passed.
std::string Doc::Check() {
  Use();
  char text[256];
  if (int rc = sg::CheckTree(doc_.root, text, sizeof text))
    return "tree check " + std::to_string(rc) + ": " + text;
  if (int rc = MEMOBJ_CHECK_POOL(doc_.pool, text, sizeof text))
    return "pool check " + std::to_string(rc) + ": " + text;
  return "";
}

std::string Doc::Shape() const { return sg::TreeShape(doc_.root->child.addr); }
std::string Doc::Outline() const { return sg::TreeOutline(doc_.root->child.addr, true); }

std::string Text(const StructElement* e) {
  return e && e->text ? std::string(e->text, e->textLength) : std::string();
}

namespace {
// Evens out what a write and a read may change: an empty text element counts as a single line
// feed, and a missing last line feed is added, so "aaa" and "aaa\n" print alike. Siblings are
// walked in a loop; only children recurse.
void canonical(const StructElement* e, std::string& out) {
  for (bool first = true; e; e = e->next.addr, first = false) {
    if (!first) out += ' ';
    out += e->kind;
    std::string t = Text(e);
    if (e->kind == kKindText && t.empty()) t = "\n";
    if (!t.empty() && t.back() != '\n') t += '\n';
    if (e->textFragment || e->kind == kKindText) out += sg::QuoteText(t.data(), t.size());
    if (e->child.addr) {
      out += '{';
      canonical(e->child.addr, out);
      out += '}';
    }
  }
}

}  // namespace

std::string CanonicalShape(const StructElement* first) {
  std::string out;
  canonical(first, out);
  return out;
}

// Returns an empty string on success, otherwise a description of the first step that failed. The
// caller gets the first output through written even when a later step fails.
std::string RoundTripProblem(const std::string& input, const LangOptions& options,
                             uint16_t lineLength, std::string* written) {
  Doc one;
  int r = one.ReadText(input, options);
  // A text in UTF-16 is refused, with its reason: nothing to go round.
  if (r == PL_CANNOT_OPEN && one.record().languageStatus[kLangStatusReason] == kLangReasonNotText) return "";
  if (r != PL_OK) return "reading the input: result " + std::to_string(r);
  std::string bad = one.Check();
  if (!bad.empty()) return "input tree: " + bad;
  std::string out1 = one.WriteText(lineLength);
  if (written) *written = out1;
  bad = one.Check();
  if (!bad.empty()) return "input tree after writing: " + bad;
  std::string shape1 = CanonicalShape(one.First());

  Doc two;
  // The output carries markers, so it is read with the default options, whatever options shaped
  // the input tree.
  LangOptions again = kDefaultLangOptions;
  r = two.ReadText(out1, again);
  if (r != PL_OK) return "reading the output: result " + std::to_string(r);
  bad = two.Check();
  if (!bad.empty()) return "output tree: " + bad;
  std::string shape2 = CanonicalShape(two.First());
  // Trees are compared only at line length 0xFFFF; at other lengths only the second output must
  // equal the first, byte for byte.
  if (lineLength == 0xFFFF && shape1 != shape2)
    return "the output reads back into another tree:\n  " + shape1 + "\n  " + shape2;
  std::string out2 = two.WriteText(lineLength);
  if (out2 != out1) return "writing the output again changes it";
  return "";
}

// The first byte holds the settings, the rest is the file. For example 0x41 sets contractFunction,
// clears the other five options and answers Yes; bit 7 is ignored. Empty input clears all six,
// answers No and gives an empty file.
void DecodeFuzzInput(const std::string& bytes, LangOptions& o, std::string& file) {
  o = kDefaultLangOptions;
  uint8_t bits = bytes.empty() ? 0 : static_cast<uint8_t>(bytes[0]);
  o.contractFunction = bits & 1;
  o.contractCase = (bits >> 1) & 1;
  o.emptyLineSplit = (bits >> 2) & 1;
  o.singleStatement = (bits >> 3) & 1;
  o.condCompile = (bits >> 4) & 1;
  o.considerSyntax = (bits >> 5) & 1;
  SetAnswer((bits >> 6) & 1 ? plat::kYes : plat::kNo);
  file = bytes.empty() ? std::string() : bytes.substr(1);
}

}  // namespace rt
