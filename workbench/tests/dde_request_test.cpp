// The DDE service's execute requests: what a file manager sends is taken, and every request
// that is malformed, oversized or aims elsewhere than at a document on a local drive is
// refused with its reason.
#include <gtest/gtest.h>

#include <string>

#include "workbench/dde_request.h"

namespace {

using wb::DdeRefusal;

// The length goes along with the pointer, so zero bytes inside or after the text reach the parser
// instead of ending the request early.
wb::DdeRequest Parse(const std::string& s) { return wb::parse_dde_request(s.data(), s.size()); }

// Without quotes, everything after the blank behind the section name belongs to the path, so a
// name with blanks is taken whole; quotes are accepted around it but are not needed. A leading
// period in a folder or file name is no obstacle, and neither are parentheses or bytes above 0x7F.
TEST(DdeRequest, TakesTheOpenRequestsOfAFileManager) {
  struct {
    // A std::string built with an explicit count, because a plain literal would stop at its first
    // zero. The text up to a.c has 22 characters, so 23 takes in one closing zero and 25 takes in
    // three.
    std::string data;
    const char* section;
    const char* path;
  } cases[] = {
      {"open struct.dll C:\\SRC\\PROG.C", "struct.dll", "C:\\SRC\\PROG.C"},
      {"open text.dll d:\\a.txt", "text.dll", "d:\\a.txt"},
      {"open struct.dll \"C:\\Mit Blank\\prog.c\"", "struct.dll", "C:\\Mit Blank\\prog.c"},
      {"open struct.dll C:\\Mit Blank\\prog.c", "struct.dll", "C:\\Mit Blank\\prog.c"},
      {"open struct.dll C:\\Entw\xfc" "rfe\\Kopie (2).c", "struct.dll", "C:\\Entw\xfc" "rfe\\Kopie (2).c"},
      {"open my_app-2.dll C:\\.profile\\x.c", "my_app-2.dll", "C:\\.profile\\x.c"},
      {"open struct.dll C:\\..alt\\a.c", "struct.dll", "C:\\..alt\\a.c"},  // a name, not ".."
      // As DDE data usually comes: with its closing zero, or a few.
      {std::string("open struct.dll C:\\a.c\0", 23), "struct.dll", "C:\\a.c"},
      {std::string("open struct.dll C:\\a.c\0\0\0", 25), "struct.dll", "C:\\a.c"},
  };
  for (const auto& c : cases) {
    wb::DdeRequest r = Parse(c.data);
    EXPECT_EQ(r.refusal, DdeRefusal::None) << c.data;
    EXPECT_EQ(r.section, c.section) << c.data;
    // The path comes back without its quotes but otherwise byte for byte: d: stays lower case and
    // the byte 0xFC is not converted.
    EXPECT_EQ(r.path, c.path) << c.data;
  }
}

// Many requests break several rules, so the expected reason also fixes which check wins. 100 KB of
// A is TooLong and not Command, a tab right after open is Control and not Command, and
// C:\SRC/../a.c is Character and not Component. Reordering the checks in the parser changes these
// results even if the same requests are refused.
TEST(DdeRequest, RefusesMalformedAndHostileRequests) {
  // 3 + 257 = 260, one more than the longest path taken. With the 16 characters before it the
  // request has 276, still under the request limit, so the path length alone decides.
  std::string longPath = "C:\\" + std::string(257, 'x');  // 260 characters
  // The text before the filler has 19 characters, so the request is exactly 299 long. It passes
  // the request limit and then fails on its 283 character path; one more y makes it TooLong.
  std::string atLimit = "open struct.dll C:\\" + std::string(299 - 19, 'y');
  struct {
    // The last case counts 30: 22 characters, a zero, 6 more characters and the literal's own
    // closing zero. Text after the first zero is refused, while zeros alone at the end are taken.
    std::string data;
    DdeRefusal want;
  } cases[] = {
      // The command: exactly "open" and one blank.
      {"", DdeRefusal::Command},
      {"OPEN struct.dll C:\\a.c", DdeRefusal::Command},
      {"Open struct.dll C:\\a.c", DdeRefusal::Command},
      {" open struct.dll C:\\a.c", DdeRefusal::Command},
      {"openstruct.dll C:\\a.c", DdeRefusal::Command},
      {"run struct.dll C:\\a.c", DdeRefusal::Command},
      {"[open(\"C:\\a.c\")]", DdeRefusal::Command},
      // The section name.
      {"open  C:\\a.c", DdeRefusal::Section},
      {"open struct.dll", DdeRefusal::NoPath},
      {"open struct.dll ", DdeRefusal::NoPath},
      {"open ..\\..\\evil.dll C:\\a.c", DdeRefusal::Section},
      {"open C:\\x\\struct.dll C:\\a.c", DdeRefusal::Section},
      {"open averyverylongname.dll C:\\a.c", DdeRefusal::Section},
      // Quotes enclose the whole name or are not there.
      {"open struct.dll \"C:\\a.c", DdeRefusal::Quotes},
      {"open struct.dll \"C:\\a.c\" C:\\b.c", DdeRefusal::Quotes},
      {"open struct.dll \"C:\\a\".c\"", DdeRefusal::Quotes},
      {"open struct.dll C:\\a\"b.c", DdeRefusal::Quotes},
      {"open struct.dll \"\"", DdeRefusal::NoPath},
      {"open struct.dll \"", DdeRefusal::Quotes},
      // Full paths on a local drive only.
      {"open struct.dll prog.c", DdeRefusal::NotAbsolute},
      {"open struct.dll C:prog.c", DdeRefusal::NotAbsolute},
      {"open struct.dll \\SRC\\prog.c", DdeRefusal::NotAbsolute},
      {"open struct.dll  C:\\a.c", DdeRefusal::NotAbsolute},
      {"open struct.dll 1:\\a.c", DdeRefusal::NotAbsolute},
      {"open struct.dll C:\\", DdeRefusal::NotAbsolute},
      {"open struct.dll \\\\server\\share\\prog.c", DdeRefusal::Share},
      {"open struct.dll //server/share/prog.c", DdeRefusal::Share},
      {"open struct.dll \\\\?\\C:\\prog.c", DdeRefusal::Share},
      {"open struct.dll \\\\.\\PhysicalDrive0", DdeRefusal::Share},
      {"open struct.dll \"\\\\server\\share\\a b.c\"", DdeRefusal::Share},
      // Climbing out, aliases and devices.
      {"open struct.dll C:\\SRC\\..\\..\\Windows\\win.ini", DdeRefusal::Component},
      {"open struct.dll C:\\..", DdeRefusal::Component},
      {"open struct.dll C:\\SRC\\.\\a.c", DdeRefusal::Component},
      {"open struct.dll C:\\SRC\\\\a.c", DdeRefusal::Component},
      {"open struct.dll C:\\SRC\\", DdeRefusal::Component},
      {"open struct.dll C:\\a.c.", DdeRefusal::Component},
      {"open struct.dll C:\\a.c ", DdeRefusal::Component},
      {"open struct.dll C:\\NUL", DdeRefusal::Device},
      {"open struct.dll C:\\SRC\\con.c", DdeRefusal::Device},
      {"open struct.dll C:\\com1", DdeRefusal::Device},
      {"open struct.dll C:\\LPT9.txt\\a.c", DdeRefusal::Device},
      // Command separators and what a shell would act on.
      {"open struct.dll C:\\a.c & calc.exe", DdeRefusal::Character},
      {"open struct.dll C:\\a.c && del C:\\b", DdeRefusal::Character},
      {"open struct.dll C:\\a.c | calc", DdeRefusal::Character},
      {"open struct.dll C:\\a.c > C:\\b", DdeRefusal::Character},
      {"open struct.dll C:\\%COMSPEC%", DdeRefusal::Character},
      {"open struct.dll C:\\a^b.c", DdeRefusal::Character},
      {"open struct.dll C:\\a.c:stream", DdeRefusal::Character},
      {"open struct.dll C:\\*.c", DdeRefusal::Character},
      {"open struct.dll C:\\a?.c", DdeRefusal::Character},
      {"open struct.dll C:/SRC/../a.c", DdeRefusal::NotAbsolute},
      {"open struct.dll C:\\SRC/../a.c", DdeRefusal::Character},
      {"open struct.dll C:\\a.c\r\nopen struct.dll C:\\b.c", DdeRefusal::Control},
      {"open struct.dll C:\\a.c\tx", DdeRefusal::Control},
      {"open\tstruct.dll C:\\a.c", DdeRefusal::Control},
      {"open struct.dll C:\\a\x7f.c", DdeRefusal::Control},
      // Lengths, and bytes hidden behind the end of the text.
      {"open struct.dll " + longPath, DdeRefusal::PathTooLong},
      {atLimit + "y", DdeRefusal::TooLong},
      {std::string(100 * 1024, 'A'), DdeRefusal::TooLong},
      {"open struct.dll C:\\" + std::string(100 * 1024, 'a'), DdeRefusal::TooLong},
      {std::string("open struct.dll C:\\a.c\0C:\\b.c", 30), DdeRefusal::TooLong},
  };
  for (const auto& c : cases) {
    wb::DdeRequest r = Parse(c.data);
    // Compared as numbers so that a mismatch prints both values; the request is cut to 80
    // characters because some cases run to 100 KB.
    EXPECT_EQ(int(r.refusal), int(c.want)) << c.data.substr(0, 80);
    if (r.refusal != DdeRefusal::None) {
      // A refusal hands back neither section nor path, so a caller that overlooks the reason finds
      // nothing to open.
      EXPECT_TRUE(r.section.empty() && r.path.empty()) << c.data.substr(0, 80);
    }
  }
  // The longest request that is taken; the longest path.
  EXPECT_EQ(Parse(atLimit).refusal, DdeRefusal::PathTooLong);
  // 3 + 256 = 259 characters, the counterpart of longPath: together they pin the limit from both
  // sides.
  EXPECT_EQ(Parse("open struct.dll C:\\" + std::string(256, 'x')).refusal, DdeRefusal::None);
  // A null pointer counts as an empty request, whatever size comes with it, and gives the same
  // reason as "".
  EXPECT_EQ(wb::parse_dde_request(nullptr, 10).refusal, DdeRefusal::Command);
}

}  // namespace
