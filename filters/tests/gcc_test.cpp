// msggcc against the output of GCC, Clang, make and Microsoft's compilers: single lines, and
// whole runs in which context lines and make's directories shape the messages that follow.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "filters/rules.h"

namespace {

// The defaults let a row for a line that is no message be written as {false}, and a message
// without context lines leave out its offset of 0.
struct Expect {
  bool found;
  const char* file = "";
  const char* position = "";
  const char* message = "";
  unsigned offset = 0;
};

struct Answer {
  int found;
  filters::FilterResult r;
};

// Gives one line to msggcc with a zeroed record, as offer_line does for the loaded filters. The
// context belongs to the caller, so what one line teaches it is still there for the next call with
// the same context.
Answer run(const std::string& line, filters::GccContext* context) {
  Answer a;
  std::memset(&a.r, 0, sizeof a.r);
  a.found = filters::check_msggcc(line.c_str(), &a.r, context);
  return a;
}

// Runs one line and compares the whole answer. For a line that is no message only the return value
// counts, but the call still matters: it may change the context that the following lines are read
// in.
void expect(const std::string& line, const Expect& e, filters::GccContext* context) {
  // The trace shows at most 200 characters of the line, which keeps a failure report readable;
  // substr accepts shorter lines as they are.
  SCOPED_TRACE(line.substr(0, 200));
  Answer a = run(line, context);
  // A failed ASSERT leaves only this helper, not the test that called it, so the later lines of a
  // run are still offered.
  ASSERT_EQ(a.found, e.found ? 1 : 0);
  if (!e.found) return;
  EXPECT_STREQ(a.r.file, e.file);
  EXPECT_STREQ(a.r.position, e.position);
  EXPECT_STREQ(a.r.message, e.message);
  EXPECT_STREQ(a.r.application, "struct.dll");
  // The braces make an unsigned copy of the 16-bit field. EXPECT_EQ takes its arguments by
  // reference, and a reference must not be bound to a member of a packed record.
  EXPECT_EQ(unsigned{a.r.line_offset}, e.offset);
}

TEST(Msggcc, SingleLines) {
  struct Case {
    const char* line;
    Expect e;
  } cases[] = {
      {"main.c:12:5: error: 'x' undeclared (first use in this function)",
       {true, "main.c", "12,5", "error: 'x' undeclared (first use in this function)"}},
      {"src/io.c:7: warning: implicit declaration of function 'f'",
       {true, "src/io.c", "7", "warning: implicit declaration of function 'f'"}},
      {"main.c:3:10: fatal error: nothere.h: No such file or directory",
       {true, "main.c", "3,10", "fatal error: nothere.h: No such file or directory"}},
      {"main.c:4:6: note: previous definition of 'g' with type 'int(void)'",
       {true, "main.c", "4,6", "note: previous definition of 'g' with type 'int(void)'"}},
      {"C:\\x\\y.c:12:5: error: expected ';' before '}' token",
       {true, "C:\\x\\y.c", "12,5", "error: expected ';' before '}' token"}},
      {"C:/Program Files/proj/a b.c:1:1: warning: empty file [-Wempty-translation-unit]",
       {true, "C:/Program Files/proj/a b.c", "1,1",
        "warning: empty file [-Wempty-translation-unit]"}},
      {"/home/u/\xC3\xBC" "ber.c:9:2: Fehler: \xE2\x80\x9ex\xE2\x80\x9c nicht deklariert",
       {true, "/home/u/\xC3\xBC" "ber.c", "9,2",
        "Fehler: \xE2\x80\x9ex\xE2\x80\x9c nicht deklariert"}},
      {"a.c:5:1: Warnung: Kontrollfluss erreicht Ende",
       {true, "a.c", "5,1", "Warnung: Kontrollfluss erreicht Ende"}},
      {"Makefile:12: *** missing separator.  Stop.",
       {true, "Makefile", "12", "*** missing separator.  Stop."}},
      {"make: *** [Makefile:5: main.o] Error 1",
       {true, "Makefile", "5", "*** [Makefile:5: main.o] Error 1"}},
      {"make[2]: *** [sub/Makefile:30: all] Error 2",
       {true, "sub/Makefile", "30", "*** [sub/Makefile:30: all] Error 2"}},
      {"main.c(12,5): error C2065: 'x': undeclared identifier",
       {true, "main.c", "12,5", "error C2065: 'x': undeclared identifier"}},
      {"main.c(12): warning C4996: 'strcpy': This function may be unsafe.",
       {true, "main.c", "12", "warning C4996: 'strcpy': This function may be unsafe."}},
      {"C:\\Program Files (x86)\\src\\m.c(40) : fatal error C1083: Cannot open include file",
       {true, "C:\\Program Files (x86)\\src\\m.c", "40",
        "fatal error C1083: Cannot open include file"}},
      {"D:\\w\\a.c(3,1): error: use of undeclared identifier 'y'",
       {true, "D:\\w\\a.c", "3,1", "error: use of undeclared identifier 'y'"}},
      // Lines that are no messages.
      {"gcc -c -Wall main.c", {false}},
      {"main.c: In function 'main':", {false}},
      {"    5 |   x = 1;", {false}},
      {"      |   ^", {false}},
      {"1 error generated.", {false}},
      {"collect2: error: ld returned 1 exit status", {false}},
      {"main.o:main.c:(.text+0x1e): undefined reference to `foo'", {false}},
      {"main.c:12:5: something: else", {false}},
      {"main.c:12:5:error: no blank", {false}},
      {"main.c:0:1: error: line 0", {false}},
      {"main.c:99999999999:1: error: overflowing line", {false}},
      {":12:5: error: no file", {false}},
      {"make: *** [all] Error 1", {false}},
      {"make: Nothing to be done for 'all'.", {false}},
      {"automake: error: x", {false}},
      {"main.c(12): error without a colon", {false}},
      {"printf(\"%d\", 3) : error C1: x", {false}},
      {"LINK : fatal error LNK1104: cannot open file 'x.exe'", {false}},
      {"", {false}},
  };
  for (const Case& c : cases) {
    // A fresh context for each row, so that a context line such as "main.c: In function 'main':"
    // cannot add to the offset of a later row, and the order of the rows does not matter.
    filters::GccContext context;
    expect(c.line, c.e, &context);
  }
}

// A run of GCC's output: the include chain and the function line before an error belong to it
// (the line offset counts them); the caret lines after it reset the count.
TEST(Msggcc, ContextLinesBecomeTheLineOffset) {
  // One context serves the whole run, so the order of the calls below is part of the test.
  filters::GccContext context;
  expect("In file included from main.c:3:", {false}, &context);
  expect("                 from inc/b.h:5,", {false}, &context);
  expect("inc/a.h: In function 'f':", {false}, &context);
  // Two lines of the include chain and one function line stand before this error, hence the offset
  // 3.
  expect("inc/a.h:7:3: error: 'q' undeclared", {true, "inc/a.h", "7,3", "error: 'q' undeclared", 3},
         &context);
  expect("    7 |   q = 2;", {false}, &context);
  expect("      |   ^", {false}, &context);
  // The same place as the error above, but now with offset 0: the three context lines counted for
  // the error and are not counted again for the note.
  expect("inc/a.h:7:3: note: each undeclared identifier is reported only once",
         {true, "inc/a.h", "7,3", "note: each undeclared identifier is reported only once", 0},
         &context);
  // "At top level:" counts as a context line just as "In function" does, so the warning after it
  // has offset 1.
  expect("main.c: At top level:", {false}, &context);
  expect("main.c:20:1: warning: no newline", {true, "main.c", "20,1", "warning: no newline", 1},
         &context);
}

// make announces the folder it works in; file names printed there are read against it, and
// leaving it goes back to the folder before.
TEST(Msggcc, FileNamesAreReadInTheFolderMakeEntered) {
  filters::GccContext context;
  expect("make: Entering directory '/home/u/proj'", {false}, &context);
  // The folder opens with a backquote here and with an apostrophe in the line before; both
  // spellings have to be understood. This folder is now the innermost, and relative names are read
  // against it.
  expect("make[1]: Entering directory `/home/u/proj/lib'", {false}, &context);
  expect("util.c:4:1: error: x", {true, "/home/u/proj/lib/util.c", "4,1", "error: x"}, &context);
  // A name that begins with a slash is already complete and gets no folder in front.
  expect("/abs/other.c:2:1: warning: y", {true, "/abs/other.c", "2,1", "warning: y"}, &context);
  // In make's own message the file is the name inside the brackets, and it is read in the entered
  // folder like a compiler's file name.
  expect("make[1]: *** [Makefile:9: util.o] Error 1",
         {true, "/home/u/proj/lib/Makefile", "9", "*** [Makefile:9: util.o] Error 1"}, &context);
  // Leaving lib makes /home/u/proj current again, which the next line shows by its file name.
  expect("make[1]: Leaving directory '/home/u/proj/lib'", {false}, &context);
  expect("main.c:1:1: error: z", {true, "/home/u/proj/main.c", "1,1", "error: z"}, &context);
  // make may carry a prefix and ".exe" in its name. The folder is written with backslashes, and
  // the file name is expected to be joined to it with a backslash too.
  expect("mingw32-make.exe[1]: Entering directory 'C:\\w\\sub'", {false}, &context);
  expect("a.c(3): error C2143: syntax error",
         {true, "C:\\w\\sub\\a.c", "3", "error C2143: syntax error"}, &context);
  // A drive letter makes the name complete, so the folder entered above is not put before it.
  expect("C:\\x\\b.c:2:2: error: q", {true, "C:\\x\\b.c", "2,2", "error: q"}, &context);
}

// The limits of msggcc under very long lines and very long runs. The same context goes through all
// steps, so the count of context lines and the list of folders are checked on one object that
// keeps growing.
TEST(Msggcc, HostileLines) {
  filters::GccContext context;
  // A megabyte of colons and digits, of parentheses, and a message of a megabyte.
  std::string colons;
  while (colons.size() < (1u << 20)) colons += "a:1";
  EXPECT_EQ(run(colons, &context).found, 0);
  EXPECT_EQ(run(std::string(1 << 20, '('), &context).found, 0);
  std::string name(3000, 'n');
  // The file name has 3002 characters and the message more than a megabyte. Both are cut to 511,
  // yet the position behind the long name is still read whole.
  Answer a = run(name + ".c:8:2: error: " + std::string(1 << 20, 'm'), &context);
  ASSERT_EQ(a.found, 1);
  EXPECT_EQ(std::strlen(a.r.file), 511u);
  EXPECT_EQ(std::strlen(a.r.message), 511u);
  EXPECT_STREQ(a.r.position, "8,2");
  // Endless context lines: the offset stops at its 16 bits.
  for (int i = 0; i < 70000; ++i) run("In file included from x.h:1,", &context);
  // 70000 context lines are more than 16 bits can hold. A count that wrapped would give 70000 -
  // 65536 = 4464; the expected value is the largest one, 65535.
  EXPECT_EQ(unsigned{run("x.h:1:1: error: e", &context).r.line_offset}, 0xFFFFu);
  // Entering folders without leaving them keeps a bounded list.
  for (int i = 0; i < 1000; ++i) run("make[1]: Entering directory '/d" + std::to_string(i) + "'", &context);
  EXPECT_LE(context.directories.size(), 64u);
}

}  // namespace
