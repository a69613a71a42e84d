// Tests of the file formats: every file read and written unchanged is byte-identical; the text
// the editor edits (code page 1252 with line feeds) for each kind of file; edited lines get the
// file's line ends and encoding; files that open read-only.
#include <random>

#include "text/editor/encoding.h"
#include "text/tests/editor_fixture.h"

namespace {

// Puts file bytes through the fixture's Open, compares what the editor then holds, and reads the
// file back through SaveAndRead. The rows of the first table fix the text, the encoding, the line
// ends and the read-only state for one kind of file, and the saved bytes must equal those opened.
// A seeded random test does the same for mixtures no table lists, and the code page mapping is
// checked byte by byte. The remaining tests type into the opened document, to see either the
// file's convention in the saved bytes or the refusal of a read-only file.
struct RoundTrip {
  const char* name;
  std::string bytes;
  std::string text;  // what the editor holds
  te::Encoding encoding;
  te::LineEnds lineEnds;
  te::ReadOnlyReason readOnly;
};

// Takes the length because the const char* constructor of std::string would stop at the first NUL.
// The lengths 7 and 6 in the table count the literal's own terminator, so those strings end in two
// NULs.
std::string S(const char* p, size_t n) { return std::string(p, n); }

// One lone line feed makes the whole file Lf, and its carriage returns stay in the text, as
// otherwise saving could not tell which lines had them. With every line feed behind a carriage
// return the file is CrLf and only the return directly before the feed goes: "c\r\r\n" is held as
// "c\r\n". UTF-8 with a character 1252 lacks is held as raw bytes, marked Ansi and read-only.
// Literals are split after a hex escape where the next letter would be read as another hex digit.
const RoundTrip kRoundTrips[] = {
    {"empty", "", "", te::Encoding::Ansi, te::LineEnds::CrLf, te::ReadOnlyReason::None},
    {"crlf", "ab\r\ncd\r\n", "ab\ncd\n", te::Encoding::Ansi, te::LineEnds::CrLf, te::ReadOnlyReason::None},
    {"crlf without final end", "ab\r\ncd", "ab\ncd", te::Encoding::Ansi, te::LineEnds::CrLf, te::ReadOnlyReason::None},
    {"lone lf", "ab\ncd\n", "ab\ncd\n", te::Encoding::Ansi, te::LineEnds::Lf, te::ReadOnlyReason::None},
    {"lone cr", "ab\rcd\r", "ab\ncd\n", te::Encoding::Ansi, te::LineEnds::Cr, te::ReadOnlyReason::None},
    {"mixed keeps its carriage returns", "a\r\nb\nc\r\n", "a\r\nb\nc\r\n", te::Encoding::Ansi, te::LineEnds::Lf, te::ReadOnlyReason::None},
    {"lone cr inside crlf", "a\rb\r\nc\r\r\n", "a\rb\nc\r\n", te::Encoding::Ansi, te::LineEnds::CrLf, te::ReadOnlyReason::None},
    {"no line end", "abc", "abc", te::Encoding::Ansi, te::LineEnds::CrLf, te::ReadOnlyReason::None},
    {"only line ends", "\r\n\r\n", "\n\n", te::Encoding::Ansi, te::LineEnds::CrLf, te::ReadOnlyReason::None},
    {"nul bytes", S("a\0b\r\n\0", 7), S("a\0b\n\0", 6), te::Encoding::Ansi, te::LineEnds::CrLf, te::ReadOnlyReason::Binary},
    {"code page 1252", "gr\xFC\xDF \x80\r\n", "gr\xFC\xDF \x80\n", te::Encoding::Ansi, te::LineEnds::CrLf, te::ReadOnlyReason::None},
    {"undefined 1252 bytes", "\x81\x8D\x8F\x90\x9D", "\x81\x8D\x8F\x90\x9D", te::Encoding::Ansi, te::LineEnds::CrLf, te::ReadOnlyReason::None},
    {"utf-8", "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC\n", "gr\xFC\xDF \x80\n", te::Encoding::Utf8, te::LineEnds::Lf, te::ReadOnlyReason::None},
    {"utf-8 with mark", "\xEF\xBB\xBF" "a\xC3\xA4\r\n", "a\xE4\n", te::Encoding::Utf8, te::LineEnds::CrLf, te::ReadOnlyReason::None},
    {"utf-8 mark, ascii", "\xEF\xBB\xBF" "abc", "abc", te::Encoding::Utf8, te::LineEnds::CrLf, te::ReadOnlyReason::None},
    {"utf-8 of the undefined bytes", "\xC2\x81\xC2\x9D", "\x81\x9D", te::Encoding::Utf8, te::LineEnds::CrLf, te::ReadOnlyReason::None},
    {"utf-8 beyond 1252", "a\xE2\x86\x92" "b\n", "a\xE2\x86\x92" "b\n", te::Encoding::Ansi, te::LineEnds::Lf, te::ReadOnlyReason::ForeignUtf8},
    {"utf-8 of a C1 control 1252 lacks", "\xC2\x80", "\xC2\x80", te::Encoding::Ansi, te::LineEnds::CrLf, te::ReadOnlyReason::ForeignUtf8},
    {"overlong utf-8 is 1252", "\xC0\xAF", "\xC0\xAF", te::Encoding::Ansi, te::LineEnds::CrLf, te::ReadOnlyReason::None},
    {"cut-off utf-8 is 1252", "a\xC3", "a\xC3", te::Encoding::Ansi, te::LineEnds::CrLf, te::ReadOnlyReason::None},
    {"surrogate in utf-8 is 1252", "\xED\xA0\x80", "\xED\xA0\x80", te::Encoding::Ansi, te::LineEnds::CrLf, te::ReadOnlyReason::None},
    {"1252 looking like a mark", "\xEF\xBB\xBF\xFF", "\xEF\xBB\xBF\xFF", te::Encoding::Ansi, te::LineEnds::CrLf, te::ReadOnlyReason::None},
};

class RoundTripTest : public EditorTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(RoundTripTest, AFileReadAndWrittenUnchangedKeepsItsBytes) {
  const RoundTrip& c = GetParam();
  ASSERT_TRUE(Open(c.bytes));
  EXPECT_EQ(Text(), c.text);
  EXPECT_EQ(doc->format.encoding, c.encoding);
  EXPECT_EQ(doc->format.lineEnds, c.lineEnds);
  EXPECT_EQ(doc->readOnlyReason, c.readOnly);
  EXPECT_EQ(doc->readOnly, c.readOnly != te::ReadOnlyReason::None);
  // Read-only rows are saved as well, so binary and foreign bytes must come through unaltered too.
  EXPECT_EQ(SaveAndRead(), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, RoundTripTest, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) {
                           std::string n;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and needs them distinct, so two rows must not differ in
                           // punctuation alone. The cast keeps bytes above 0x7F from reaching
                           // isalnum as negative values, which is undefined.
                           for (char ch : std::string(info.param.name)) n += isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

TEST(Cp1252, EveryByteMapsToItsCodePointAndBack) {
  // Coming back to the same byte for all 256 values also proves that no two bytes share a code
  // point, the undefined ones included.
  for (int b = 0; b < 256; ++b) {
    uint32_t cp = te::Cp1252ToUnicode(static_cast<uint8_t>(b));
    EXPECT_EQ(te::UnicodeToCp1252(cp), b) << b;
  }
  EXPECT_EQ(te::Cp1252ToUnicode(0x80), 0x20ACu);
  EXPECT_EQ(te::Cp1252ToUnicode(0x9F), 0x178u);
  EXPECT_EQ(te::UnicodeToCp1252(0x80), -1);    // a C1 control that 1252 puts the euro sign on
  EXPECT_EQ(te::UnicodeToCp1252(0x2192), -1);  // an arrow
}

TEST_F(EditorTest, RandomFilesKeepTheirBytes) {
  // The fixed seed gives the same files on every run, so a reported round number can be replayed.
  std::mt19937 random(15);
  // Chosen to collide: \xC3\xA4 is valid UTF-8 while \xE4 or a stray \x80 breaks it, and the two
  // line end characters meet in every order. The array has no terminator, so sizeof is exactly the
  // number of choices.
  const char alphabet[] = {'a', ' ', '\r', '\n', '\0', '\xE4', '\xC3', '\xA4', '\x80'};
  for (int round = 0; round < 40; ++round) {
    std::string bytes;
    // Lengths run from 0 to 8999, so an empty file is possible.
    size_t n = random() % 9000;
    for (size_t i = 0; i < n; ++i) bytes += alphabet[random() % sizeof alphabet];
    ASSERT_TRUE(Open(bytes)) << round;
    ASSERT_EQ(SaveAndRead(), bytes) << round;
  }
}

// A line typed into a file gets the file's line end and encoding.
struct EditedLine {
  const char* name;
  std::string bytes;
  std::string saved;  // after typing "x" and Enter at the start
};

// A file without a line end gets CrLf for the new line, and its last line still gets none. In the
// utf-8 row the untouched letter is one byte in the editor and must be written as two again.
const EditedLine kEditedLines[] = {
    {"crlf", "a\r\n", "x\r\na\r\n"},
    {"lf", "a\n", "x\na\n"},
    {"cr", "a\r", "x\ra\r"},
    {"no line end", "a", "x\r\na"},
    {"utf-8", "\xC3\xA4\n", "x\n\xC3\xA4\n"},
};

class EditedLineTest : public EditorTest, public ::testing::WithParamInterface<EditedLine> {};

TEST_P(EditedLineTest, GetsTheFilesConvention) {
  ASSERT_TRUE(Open(GetParam().bytes));
  Type("x\n");
  EXPECT_EQ(SaveAndRead(), GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(Files, EditedLineTest, ::testing::ValuesIn(kEditedLines),
                         [](const auto& info) {
                           std::string n;
                           for (char ch : std::string(info.param.name)) n += isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

TEST_F(EditorTest, AUtf8FileTypedInKeepsBeingUtf8) {
  ASSERT_TRUE(Open("\xEF\xBB\xBF" "a\r\n"));
  te::CharTyped(app, 0x80);  // the euro sign of code page 1252
  te::CharTyped(app, 0xFC);
  // The typed bytes are saved as three and two bytes of UTF-8, behind the mark, which is not part
  // of the edited text.
  EXPECT_EQ(SaveAndRead(), "\xEF\xBB\xBF\xE2\x82\xAC\xC3\xBC" "a\r\n");
}

TEST_F(EditorTest, ReadOnlyFilesSayWhyAndRefuseChanges) {
  struct Case {
    std::string bytes;
    int text;
  } cases[] = {{"a\xE2\x86\x92" "b", TEXT_STR_UTF8_FOREIGN}, {std::string("a\0b", 3), TEXT_STR_BINARY}};
  for (const Case& c : cases) {
    // The host collects messages across cases; left in place, those of the first would fail the
    // exact comparison in the second.
    host.texts.clear();
    ASSERT_TRUE(Open(c.bytes));
    ASSERT_EQ(host.texts, std::vector<int>{c.text});
    std::string before = Text();
    // Two keys and a delete make three refused changes, yet just one further message is expected
    // below.
    Type("zz");
    Run(TCMD_DELETE);
    EXPECT_EQ(Text(), before);
    // Told once, not for every key.
    EXPECT_EQ(host.texts, (std::vector<int>{c.text, TEXT_STR_READ_ONLY}));
    EXPECT_EQ(host.arguments.back(), path);  // the message names the file
    // The refusal comes before the host is asked for permission. The counter is not reset between
    // cases, so zero here covers the earlier ones too.
    EXPECT_EQ(host.mayChangeAsked, 0);
    EXPECT_EQ(SaveAndRead(), c.bytes);
  }
}

}  // namespace
