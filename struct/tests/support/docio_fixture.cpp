// The generators of the older formats and the document fixture.
#include "struct/tests/support/docio_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "memobj/memobj.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "struct/model/dump.h"
#include "struct/model/model.h"
#include "struct/tests/support/memory.h"

#include "platform/fault.h"

namespace docio {

namespace {

// A recursive-descent reader whose two methods share the index i: list() calls quoted() for a text
// and itself for a child list, and each advances i past what it consumed. The string is held by
// reference and must outlive the parser. Errors are not reported here; Parse() finds them by where
// i stopped.
struct Parser {
  const std::string& s;
  size_t i = 0;

  std::string quoted() {
    std::string t;
    ++i;
    while (i < s.size() && s[i] != '"') {
      char c = s[i++];
      if (c == '\\' && i < s.size()) {
        char d = s[i++];
        // After a backslash, n gives a line feed, x takes the next two characters as hex digits
        // (\x41 is 'A'), and any other character stands for itself, which is how a quote or a
        // backslash gets into a text.
        if (d == 'n') c = '\n';
        else if (d == 'x') c = static_cast<char>(std::strtol(s.substr(i, 2).c_str(), nullptr, 16)), i += 2;
        else c = d;
      }
      t += c;
    }
    // Steps over the closing quote. In an unterminated text this moves i beyond the end of the
    // string, so the comparison in Parse() fails.
    ++i;
    return t;
  }

  std::vector<Rec> list() {
    std::vector<Rec> out;
    for (;;) {
      while (i < s.size() && s[i] == ' ') ++i;
      // A '}' ends the list but is not consumed: the call that opened the brace steps over it. At
      // the top level a stray '}' therefore leaves i short of the end, which Parse() reports.
      if (i >= s.size() || s[i] == '}') return out;
      Rec r;
      r.kind = s[i++];
      // Markers may stand in any order, since each one only sets its own flag.
      for (; i < s.size() && std::strchr("!*<>~", s[i]); ++i) {
        r.missing |= s[i] == '!';
        r.extra |= s[i] == '*';
        r.shortLength |= s[i] == '<';
        r.longLength |= s[i] == '>';
        r.endless |= s[i] == '~';
      }
      if (i < s.size() && s[i] == '"') r.text = quoted();
      if (i < s.size() && s[i] == '{') {
        ++i;
        r.kids = list();
        // Steps over the '}' at which the inner call stopped. If the string ended first, i passes
        // the end and Parse() reports it.
        ++i;
      }
      out.push_back(std::move(r));
    }
  }
};

// Writes the low byte first, so 0x0102 becomes 02 01. Bits above the sixteenth are dropped.
void put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

// Writes depth first: a record, then its whole child list, then its next sibling.
void records_a(const std::vector<Rec>& list, std::string& out) {
  for (size_t k = 0; k < list.size(); ++k) {
    const Rec& r = list[k];
    out += r.kind;
    // Bit 0 says that children follow, bit 1 that a sibling comes after them: 3 for a record with
    // both, 0 for a childless last one.
    out += static_cast<char>((r.kids.empty() ? 0 : 1) | (k + 1 < list.size() ? 2 : 0));
    char length[8];
    // The length is decimal text, padded with blanks on the left to five places: 12 bytes give
    // three blanks and "12".
    std::snprintf(length, sizeof length, "%5u", static_cast<unsigned>(r.text.size()));
    out += length;
    out += r.text;
    records_a(r.kids, out);
  }
}

// Collects chunks and records separately, because the chunks come first in the file while the
// records refer to them by number. FormatB() joins the two after list() has run; count is the
// number of chunks written so far.
struct WriterB {
  size_t chunk;
  bool rawLinks;
  std::string chunks, records;
  uint32_t count = 0;

  void text(const Rec& r) {
    size_t n = r.text.size();
    // Only the recorded length is falsified: for a text of 10 bytes it becomes 9 or 15, while the
    // chunks still carry all 10.
    uint32_t length = static_cast<uint32_t>(r.shortLength ? n - 1 : r.longLength ? n + 5 : n);
    put16(records, length);
    // A recorded length of zero is not followed by a chunk number, and no chunk is written. This
    // also covers a one-byte text marked '<'.
    if (!length) return;
    // Chunks are numbered from 1, and the number is taken before the loop raises count: after
    // three chunks the next text starts at number 4.
    put16(records, r.missing ? 0xFFFF : count + 1);
    if (r.missing) return;
    for (size_t at = 0; at < n; at += chunk) {
      size_t k = std::min(chunk, n - at);
      // The leading word is 1 when another chunk of the text follows. With chunk 255, a text of
      // 600 bytes gives pieces of 255, 255 and 90 with the words 1, 1 and 0; '~' turns the last
      // one into 1.
      put16(chunks, at + k < n || r.endless ? 1 : 0);
      // The piece's size gets a single byte, so chunk must lie between 1 and 255.
      chunks += static_cast<char>(k);
      chunks += r.text.substr(at, k);
      ++count;
    }
  }

  void list(const std::vector<Rec>& l) {
    for (size_t k = 0; k < l.size(); ++k) {
      const Rec& r = l[k];
      char kind = r.kind;
      uint8_t flags = 0;
      // These branches assign flags, so they must run before the bits for the extra lists are
      // added below.
      if (kind == kKindRefinement) kind = kKindText, flags = 0x01;
      else if (kind == kKindComment) kind = kKindText, flags = 0x04;
      else if (kind == kKindBranchPair) kind = 'P';
      if (r.extra) flags |= 0x10 | 0x40;
      int links = (r.kids.empty() ? 0 : 1) | (k + 1 < l.size() ? 2 : 0);
      records += kind;
      records += static_cast<char>(flags);
      // For a record with children and a sibling this is the byte 3 when raw, otherwise the digit
      // '3'.
      records += static_cast<char>(rawLinks ? links : '0' + links);
      put16(records, 7);  // the old editor's count
      text(r);
      // The extra lists stand between the text and the children. A reader that skips them by the
      // wrong amount takes the following bytes for the wrong fields.
      if (r.extra) {
        put16(records, 2);
        records += "ab" "xy" "1";
        put16(records, 0);
        records += "xy" "0";
        records += "zz";
        put16(records, 49);
        records += "zz";
        put16(records, 0);
      }
      list(r.kids);
    }
  }
};

const char kHeaderB[] = "2                 structogram\nVelmarin test\nNx";

}  // namespace

std::vector<Rec> Parse(const std::string& shape) {
  Parser p{shape};
  std::vector<Rec> out = p.list();
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
  // After a failure the records read so far are still returned.
  EXPECT_EQ(p.i, shape.size()) << "malformed record shape: " << shape;
  return out;
}

// Builds from the innermost record outwards, without recursion: depth 0 gives T"x" alone, depth 2
// gives L{L{T"x"}}.
std::vector<Rec> Nested(int depth) {
  Rec r;
  r.kind = kKindText;
  r.text = "x";
  for (int k = 0; k < depth; ++k) {
    Rec outer;
    outer.kind = kKindLoop;
    outer.kids.push_back(std::move(r));
    r = std::move(outer);
  }
  return {r};
}

std::string FormatA(const std::vector<Rec>& list) {
  // The 168 dashes fill offsets 0 to 167 and the line feed takes 168, which puts the signature at
  // 169. Dashes and signature are the first two header lines, so the loop numbers from 3.
  std::string out(168, '-');
  out += "\nstructogram file\n";
  for (int k = 3; k <= 14; ++k) out += "header line " + std::to_string(k) + "\n";
  records_a(list, out);
  return out;
}

// The sizeof needs kHeaderB to be an array, and the 1 is its terminator. FormatB() copies the
// header up to the first zero byte, so the header must not contain one or the two would disagree.
size_t FormatBDataStart() { return sizeof kHeaderB - 1; }

std::string FormatB(const std::vector<Rec>& list, size_t chunk, bool rawLinks) {
  WriterB w{chunk, rawLinks};
  w.list(list);
  std::string out = kHeaderB;
  out += std::string(4, '\0');
  // One more than the number of chunks, known only because list() has already run.
  put16(out, w.count + 1);
  out += w.chunks + w.records;
  if (out.size() < 150) out.resize(150, '\0');
  return out;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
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

namespace {
void canonical(const StructElement* e, std::string& out) {
  for (bool first = true; e; e = e->next.addr, first = false) {
    if (!first) out += ' ';
    out += e->kind;
    std::string t = e->text ? std::string(e->text, e->textLength) : std::string();
    // Only a T element gets a line feed for an empty text; other kinds stay without one. T"" and
    // T"\n" thus compare equal, as do T"a" and T"a\n".
    if (e->kind == kKindText && t.empty()) t = "\n";
    if (!t.empty() && t.back() != '\n') t += '\n';
    if (!t.empty()) out += QuoteText(t.data(), t.size());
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

// Static because the progress handlers receive no context pointer. SetUp() resets them for each
// test.
int DocIoTest::started, DocIoTest::ended;
std::string DocIoTest::caption;

namespace {
DocIoTest& test(void* context) { return *static_cast<DocIoTest*>(context); }
void load_text(void*, int number, char* buffer, size_t cap) {
  std::snprintf(buffer, cap, "Text %d", number);
}
void show_text(void* t, int number, const char* argument) {
  test(t).shown.emplace_back(number, argument ? argument : "");
}
void mark_modified(void* t) { ++test(t).modified; }
void element_deleted(void* t, StructElement* e) { test(t).deleted.push_back(e->handle); }
int progress_start(const char* text) {
  ++DocIoTest::started;
  DocIoTest::caption = text;
  return 1;
}
int progress_end() {
  ++DocIoTest::ended;
  return 1;
}
}  // namespace

namespace {

std::string temp_name() {
  char name[512];
  return plat::temp_file_name("vlrt", name, sizeof name) ? name : "";
}

int open_file(StructDocument& d, const std::string& path) {
  DocumentInfo record{};
  std::snprintf(record.fileName, sizeof record.fileName, "%s", path.c_str());
  return OpenDocument(&d, &record, nullptr);
}

bool save_file(StructDocument& d, const std::string& path) {
  DocumentInfo record{};
  std::snprintf(record.fileName, sizeof record.fileName, "%s", path.c_str());
  return SaveDocument(&d, &record, 1) == 1;
}

// A document in a pool of its own, deleted with it.
struct OwnDocument {
  StructDocument d{};
  bool ok = false;
  // ok turns true only when the last step succeeds, so callers must test it before using d.
  OwnDocument() {
    d.pool = CREATE_MEM();
    if (!d.pool || LOCK_MEM(d.pool) != 1) return;
    d.languageWords[kLangIndentWidth] = kDefaultIndentWidth;
    d.languageWords[kLangWord1] = kDefaultLanguageWord1;
    d.languageWords[kLangWord2] = kDefaultLanguageWord2;
    // Lines are not broken (that would change the texts read back): the tree must come
    // back exactly.
    d.languageWords[kLangLineLength] = 0xFFFF;
    ok = NewDocument(&d, nullptr);
  }
  ~OwnDocument() {
    if (d.pool) {
      UNLOCK_MEM(d.pool);
      DEL_MEM(d.pool);
    }
  }
};

// Whether a code text of the tree leaves a block comment open at its end. Such a text (an
// import can hold one; C cannot) makes the rest of the saved file a comment for a compiler
// and for the reader alike, which takes markers only where a compiler sees them: a limit of a
// format whose markers are comments.
bool leaves_comment_open(const StructElement* e) {
  for (; e; e = e->next.addr) {
    if (e->kind != kKindComment && e->kind != kKindRefinement && e->text) {
      bool block = false;
      for (uint16_t i = 0; i + 1 < e->textLength; ++i) {
        if (!block && e->text[i] == '/' && e->text[i + 1] == '*') block = true, ++i;
        else if (block && e->text[i] == '*' && e->text[i + 1] == '/') block = false, ++i;
      }
      if (block) return true;
    }
    if (leaves_comment_open(e->child.addr)) return true;
  }
  return false;
}

}  // namespace

std::string OldFormatRoundTripProblem(const std::string& bytes) {
  std::string input = temp_name(), one = temp_name(), two = temp_name();
  // Declared before the documents, so it is destroyed after them and removes the files on every
  // way out.
  struct Remove {
    std::vector<std::string> names;
    ~Remove() {
      for (const std::string& n : names) std::remove(n.c_str());
    }
  } cleanup{{input, one, two}};
  if (!WriteBytes(input, bytes)) return "no temporary file";
  std::string shape;
  {
    // The inner block deletes the first document's pool before the second document is made. Only
    // the shape string survives for the comparison.
    OwnDocument first;
    if (!first.ok) return "no document";
    // Bytes that do not open are no round trip problem, so the result is empty.
    if (open_file(first.d, input) != kOpenOk) return "";
    if (leaves_comment_open(first.d.root->child.addr)) return "";
    if (!save_file(first.d, one)) return "the first save failed";
    LOCK_MEM(first.d.pool);
    shape = CanonicalShape(first.d.root->child.addr);
  }
  OwnDocument second;
  if (!second.ok) return "no second document";
  int r = open_file(second.d, one);
  if (r != kOpenOk) return "the saved file does not open again: result " + std::to_string(r);
  LOCK_MEM(second.d.pool);
  std::string again = CanonicalShape(second.d.root->child.addr);
  if (again != shape) return "the saved file opens into another tree:\n  " + shape + "\n  " + again;
  if (!save_file(second.d, two)) return "the second save failed";
  // Comparing bytes catches differences that the canonical shape hides, such as a line feed added
  // at the end of a text.
  if (ReadBytes(one) != ReadBytes(two)) return "saving again changes the file";
  return "";
}

void DocIoTest::MakeDocument(StructDocument& d) {
  d = StructDocument{};
  d.pool = CREATE_MEM();
  ASSERT_NE(d.pool, 0);
  ASSERT_EQ(LOCK_MEM(d.pool), 1);
  d.languageWords[kLangIndentWidth] = kDefaultIndentWidth;
  d.languageWords[kLangWord1] = kDefaultLanguageWord1;
  d.languageWords[kLangWord2] = kDefaultLanguageWord2;
  // Unlike OwnDocument, this keeps the default line length.
  d.languageWords[kLangLineLength] = kDefaultLineLength;
  ASSERT_TRUE(NewDocument(&d, &hooks));
}

void DocIoTest::SetUp() {
  StartMemoryAfresh();
  started = ended = 0;
  caption.clear();
  modelHooks = ModelHooks{this, nullptr, nullptr, element_deleted};
  // The hooks must be filled before MakeDocument() below, which passes their address to
  // NewDocument().
  hooks = DocumentIoHooks{this, load_text, show_text, mark_modified, &modelHooks};
  plat::UiHandlers ui{};
  ui.progressStart = progress_start;
  ui.progressEnd = progress_end;
  plat::ui_register(&ui);
  *LANGC_OPTION_BLOCK() = kDefaultLangOptions;
  MakeDocument(doc);
}

void DocIoTest::TearDown() {
  // Faults are cleared before the checks, and the checks run before ReleaseMemory() because they
  // read the tree and the pools.
  plat::fault_clear();
  EXPECT_EQ(Soundness(), "");
  EXPECT_EQ(started, ended) << "progress bar left running";
  for (const std::string& t : temps) std::remove(t.c_str());
  std::error_code ec;
  for (const std::string& f : folders) std::filesystem::remove_all(f, ec);
  plat::ui_register(nullptr);
  *LANGC_OPTION_BLOCK() = kDefaultLangOptions;
  ReleaseMemory();
}

std::string DocIoTest::TempFile(const std::string& bytes) {
  char name[512];
  if (!plat::temp_file_name("vlsd", name, sizeof name)) {
    ADD_FAILURE() << "no temporary file";
    return "";
  }
  // Registered before writing, so the file is removed even when the write fails.
  temps.push_back(name);
  EXPECT_TRUE(WriteBytes(name, bytes));
  return name;
}

std::string DocIoTest::TempFolder() {
  // The temporary file reserves a unique name and the folder adds ".d" to it. TearDown() removes
  // both.
  std::string name = TempFile("") + ".d";
  EXPECT_TRUE(std::filesystem::create_directory(name)) << name;
  folders.push_back(name);
  return name;
}

int DocIoTest::OpenPath(const std::string& path) {
  std::snprintf(info.fileName, sizeof info.fileName, "%s", path.c_str());
  return OpenDocument(&doc, &info, &hooks);
}

std::string DocIoTest::Shape() const { return TreeShape(doc.root->child.addr); }

std::string DocIoTest::Soundness() const {
  char text[256];
  LOCK_MEM(doc.pool);
  if (int rc = CheckTree(doc.root, text, sizeof text))
    return "tree check " + std::to_string(rc) + ": " + text;
  for (uint16_t p = 0; p < 512; ++p)
    if (int rc = MEMOBJ_CHECK_POOL(p, text, sizeof text))
      return "pool " + std::to_string(p) + " check " + std::to_string(rc) + ": " + text;
  return "";
}

}  // namespace docio
