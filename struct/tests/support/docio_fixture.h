// Test support of reading and writing documents: generators of the two older formats from a
// compact description of their records, and a fixture with a document in its own pool whose
// hooks and progress bar record what they are asked, checking the tree and the pools after
// every test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "struct/docs/document_io.h"

namespace docio {

// The tests speak the editor's names unqualified.
using namespace sg;

// One element record: kind letter, text (OEM bytes) and child list. The markers after the kind
// letter change what format B writes: '!' the text has no chunks (its number names none),
// '*' both skipped extra lists follow the record, '<' the recorded length is one byte short,
// '>' five bytes long, '~' the last chunk claims a continuation.
struct Rec {
  char kind = 0;
  std::string text;
  std::vector<Rec> kids;
  bool missing = false, extra = false, shortLength = false, longLength = false, endless = false;
};

// Parses records written like the model's shapes: T"x;\n" S{T"a" T"b"} I"if (a)"{T"c"}.
std::vector<Rec> Parse(const std::string& shape);
// A list nested n deep: L{L{...{T"x"}...}}.
std::vector<Rec> Nested(int depth);

// The bytes of a format A file: 14 header lines with the signature at byte 169, the records.
std::string FormatA(const std::vector<Rec>& list);
// The bytes of a format B file: header lines, the data part with texts cut into chunks of at
// most chunk bytes, the records (A, K and V written as T with flags and as P). rawLinks writes
// the link byte as bits instead of an ASCII digit. Padded to 150 bytes when shorter.
std::string FormatB(const std::vector<Rec>& list, size_t chunk = 255, bool rawLinks = false);
// The offset of the data part in FormatB's files.
size_t FormatBDataStart();

std::string ReadBytes(const std::string& path);
bool WriteBytes(const std::string& path, const std::string& bytes);

// A tree's shape with the differences a round trip through C may make removed: an empty text
// reads back as one line feed, and every text ends with a line feed.
std::string CanonicalShape(const StructElement* first);

// Opens the bytes as the editor opens a file (an older format where its signature says so,
// otherwise C), saves the document as C, opens the saved file again and saves once more. Empty
// when both opens succeed with the same tree (canonically) and both saves give the same bytes
// (or when the bytes do not open at all); otherwise what went wrong. The pools it makes are
// deleted again.
std::string OldFormatRoundTripProblem(const std::string& bytes);

// A document (record, pool, root with one empty text) and temporary files.
class DocIoTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // A new temporary file holding bytes; removed after the test.
  std::string TempFile(const std::string& bytes);
  // A new empty folder; removed with what it holds after the test.
  std::string TempFolder();
  // Opens the file (or the bytes written to a temporary file).
  int OpenPath(const std::string& path);
  int Open(const std::string& bytes) { return OpenPath(TempFile(bytes)); }
  std::string Shape() const;
  // Empty when the tree and every pool are sound.
  std::string Soundness() const;
  // Another document in a pool of its own (a root with one empty text), for reading a saved
  // file back; its pool is current afterwards.
  void MakeDocument(StructDocument& d);

  StructDocument doc{};
  DocumentInfo info{};
  std::vector<std::string> temps;
  std::vector<std::string> folders;

  // What the hooks and the progress bar were asked: texts shown, modified notices, the handles
  // of the elements deleted.
  std::vector<std::pair<int, std::string>> shown;
  int modified = 0;
  std::vector<uint32_t> deleted;
  static int started, ended;
  static std::string caption;
  ModelHooks modelHooks{};
  DocumentIoHooks hooks{};
};

}  // namespace docio
