// The portable part of builds: command expansion, the program and its arguments, the working
// directory and the parameter file, the output split into shown text and lines, and the
// message list with its navigation, fed by the real filters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compile/parameters.h"
#include "workbench/build.h"
#include "workbench/buildmsg.h"

namespace {

// Follows a build from its command text to the selected message. The command tests compare table
// rows with the expanded text, the split program and the parameter file. The output tests feed
// bytes to an OutputSplitter in chosen pieces and check two results apart: the text returned for
// display and the complete lines handed to the callback. The message tests push output lines
// through two filter libraries, which must be loadable where the tests run, and then walk the
// resulting list.
TEST(BuildCommand, Expansion) {
  struct Case {
    const char* text;
    const char* document;
    bool ok;
    const char* expanded;
  } cases[] = {
      {"cl -c %f", "C:\\SRC\\PROG.C", true, "cl -c PROG.C"},
      {"link %n.obj", "C:\\SRC\\PROG.C", true, "link PROG.obj"},
      {"cc %n", "C:\\SRC\\a.b.c", true, "cc a.b"},
      {"cc %n", "C:\\SRC\\makefile", true, "cc makefile"},
      {"%p", "C:\\SRC\\PROG.C", true, "C:\\SRC"},
      {"%p", "C:\\PROG.C", true, "C:\\"},
      {"make %% %x %", "C:\\A.C", true, "make %% %x %"},
      {"make %% %x", nullptr, true, "make %% %x"},
      {"cc %f", nullptr, false, ""},
      {"cc %n", nullptr, false, ""},
      {"%p", nullptr, false, ""},
      {"cc %%f", nullptr, true, "cc %%f"},  // %% is taken first: no file name wanted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string out;
    // out is compared even when the expansion fails, so the rows with false also require that it
    // stays empty.
    EXPECT_EQ(wb::expand_build_text(c.text, c.document, &out), c.ok);
    EXPECT_EQ(out, c.expanded);
  }
}

// Leading blanks are skipped and the quotes around a program are dropped. Without a closing quote,
// all the remaining text is the program, blanks included.
TEST(BuildCommand, ProgramArgumentsAndWorkingDirectory) {
  struct Split {
    const char* command;
    const char* program;
    const char* arguments;
  } splits[] = {
      {"  gcc -c a.c", "gcc", "-c a.c"},
      {"make", "make", ""},
      {"make ", "make", ""},
      {"\"C:\\Program Files\\cc.exe\" -c a.c", "C:\\Program Files\\cc.exe", "-c a.c"},
      {"\"C:\\x y\\cc.exe", "C:\\x y\\cc.exe", ""},
      {"", "", ""},
  };
  for (const Split& s : splits) {
    SCOPED_TRACE(s.command);
    std::string program, arguments;
    wb::split_command(s.command, &program, &arguments);
    EXPECT_EQ(program, s.program);
    EXPECT_EQ(arguments, s.arguments);
  }
  // A bare drive letter grows into its root directory. A trailing backslash is dropped, except
  // after a drive's colon, where it is what makes the path the root.
  const char* workdirs[][2] = {{"C", "C:\\"},       {"C:", "C:\\"},     {"C:\\", "C:\\"},
                               {"D:\\SRC\\", "D:\\SRC"}, {"D:\\SRC", "D:\\SRC"}, {"", ""},
                               {"\\\\host\\share\\", "\\\\host\\share"}};
  for (auto& w : workdirs) EXPECT_EQ(wb::parameter_workdir(w[0]), w[1]) << w[0];
}

// The text is checked literally and then read back with the compile side's own parser, so a change
// of format on one side alone fails here.
TEST(BuildCommand, ParameterFileAsCompileReadsIt) {
  std::string text;
  ASSERT_TRUE(wb::build_parameters("C:\\T\\cmp1.tmp", "C:\\T\\inp1.tmp",
                                   " cc -DP=%%d -c %x a.c", "C", &text));
  // The leading blank of the command is gone, the program has a line of its own, %%d has become %d
  // while the unknown %x is kept, and the directory "C" has become C:\.
  EXPECT_EQ(text, "C:\\T\\cmp1.tmp\r\nC:\\T\\inp1.tmp\r\ncc\r\n-DP=%d -c %x a.c\r\nC:\\\r\n");
  compile::Parameters p;
  ASSERT_TRUE(compile::parse_parameters(text, &p));
  EXPECT_EQ(p.program, "cc");
  EXPECT_EQ(p.workdir, "C:\\");
  // The file is read line by line, so a line feed inside the command would shift all that follows
  // it; such a command is refused.
  EXPECT_FALSE(wb::build_parameters("o", "i", "cc\nx", "", &text));
}

struct Collected {
  std::vector<std::pair<std::string, int32_t>> lines;
  // The callback holds this object's address. A copied Collected would still append to the lines
  // of the original, so the tests create it in place and never copy it.
  wb::OutputSplitter splitter{[this](const char* l, int32_t n) { lines.push_back({l, n}); }};
};

TEST(BuildOutput, PiecesAreSplitIntoShownTextAndCompleteLines) {
  // shown is everything returned by take and finish together. lines holds only what ended in a
  // line feed. partial tells whether text after the last line feed is waiting when the pieces run
  // out.
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    std::string shown;
    std::vector<std::string> lines;
    bool partial;
  } cases[] = {
      {"lines split across pieces", {"ab", "c\nde", "f\r\n"}, "abc\ndef\n", {"abc", "def"}, false},
      {"CR LF split between pieces", {"a\r", "\nb\r", "\n"}, "a\nb\n", {"a", "b"}, false},
      {"a lone CR ends no line", {"a\rb\n"}, "a\rb\n", {"a\rb"}, false},
      {"a CR at the end stays a CR", {"a\r", "b\n"}, "a\rb\n", {"a\rb"}, false},
      {"no final line end", {"a\nb"}, "a\nb", {"a"}, true},
      {"zero bytes", {std::string("a\0b\n", 4)}, "a.b\n", {"a.b"}, false},
      {"empty lines", {"\n\r\n"}, "\n\n", {"", ""}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Collected k;
    std::string shown;
    for (const std::string& p : c.pieces) shown += k.splitter.take(p.data(), p.size());
    // This must be asked before finish, which closes the output.
    EXPECT_EQ(k.splitter.partial(), c.partial);
    shown += k.splitter.finish();
    EXPECT_EQ(shown, c.shown);
    ASSERT_EQ(k.lines.size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(k.lines[i].first, c.lines[i]);
      // Lines are numbered from 1 in the order they end.
      EXPECT_EQ(k.lines[i].second, int32_t(i + 1));
    }
    // An unfinished last line is not counted: "a\nb" has one line, although both letters are
    // shown.
    EXPECT_EQ(k.splitter.lines(), int32_t(c.lines.size()));
  }
}

TEST(BuildOutput, AnOverlongLineIsOfferedWithItsStartAndTheCountStaysRight) {
  Collected k;
  // Three times the limit makes sure that the line passes it in the middle of the input, whatever
  // kMaxLine is.
  const std::string big(3 * wb::OutputSplitter::kMaxLine, 'x');
  std::string shown;
  for (size_t at = 0; at < big.size(); at += 4000)
    shown += k.splitter.take(big.data() + at, std::min<size_t>(4000, big.size() - at));
  shown += k.splitter.take("\nnext\n", 6);
  // Nothing is cut from the display: the six extra characters are "next" and its two line feeds.
  // Only the line offered to the callback is shortened.
  EXPECT_EQ(shown.size(), big.size() + 6);
  ASSERT_EQ(k.lines.size(), 2u);
  EXPECT_EQ(k.lines[0].first.size(), wb::OutputSplitter::kMaxLine);
  EXPECT_EQ(k.lines[1].first, "next");
  // The overlong line counts once, so the next one is number 2 and message positions in the build
  // window stay right.
  EXPECT_EQ(k.lines[1].second, 2);
}

// A line that is well-formed UTF-8 is shown and offered in code page 1252; any other line as
// its bytes. The bytes come one piece per string, so sequences are split across reads.
TEST(BuildOutput, Utf8LinesAreShownInTheWindowsCharacterSet) {
  // Some literals are split after an escape because a hex escape takes in all hex digits that
  // follow: in "\xbcfung" the f would become part of the number.
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    std::string shown;               // the build window's text
    std::vector<std::string> lines;  // what the filters are offered
  } cases[] = {
      {"ASCII stays", {"a.c:1:2: error: x\n"}, "a.c:1:2: error: x\n", {"a.c:1:2: error: x"}},
      {"two-byte sequences", {"pr\xc3\xbc" "fung.c:3:1: Fehler\n"}, "pr\xfc" "fung.c:3:1: Fehler\n",
       {"pr\xfc" "fung.c:3:1: Fehler"}},
      {"three-byte sequences in 1252", {"\xe2\x80\x98x\xe2\x80\x99 \xe2\x82\xac\n"}, "\x91x\x92 \x80\n",
       {"\x91x\x92 \x80"}},
      {"three-byte sequence outside 1252", {"a \xe2\x86\x92 b\n"}, "a ? b\n", {"a ? b"}},
      {"four-byte sequence", {"\xf0\x9f\x98\x80!\n"}, "?!\n", {"?!"}},
      {"split across reads", {"\xc3", "\xa4\xe2\x80", "\x9e\n"}, "\xe4\x84\n", {"\xe4\x84"}},
      {"1252 text stays bytes", {"l\xe4uft\n"}, "l\xe4uft\n", {"l\xe4uft"}},
      {"one bad sequence keeps the whole line", {"\xc3\xa4 \xff\n"}, "\xc3\xa4 \xff\n", {"\xc3\xa4 \xff"}},
      {"overlong forms", {"\xc0\xaf \xe0\x80\xaf\n"}, "\xc0\xaf \xe0\x80\xaf\n", {"\xc0\xaf \xe0\x80\xaf"}},
      {"a surrogate", {"\xed\xa0\x80\n"}, "\xed\xa0\x80\n", {"\xed\xa0\x80"}},
      {"beyond U+10FFFF", {"\xf4\x90\x80\x80\n"}, "\xf4\x90\x80\x80\n", {"\xf4\x90\x80\x80"}},
      {"a stray continuation byte", {"\x80\n"}, "\x80\n", {"\x80"}},
      {"a sequence cut off by the line end", {"a\xe2\x82\n"}, "a\xe2\x82\n", {"a\xe2\x82"}},
      {"each line decides for itself", {"\xc3\xa4\n\xe4\n\xc3\xb6\n"}, "\xe4\n\xe4\n\xf6\n",
       {"\xe4", "\xe4", "\xf6"}},
      {"CR LF after UTF-8", {"\xc3\xa4\r", "\n"}, "\xe4\n", {"\xe4"}},
      {"the last line without a line end", {"ok\n\xc3\xa4"}, "ok\n\xe4", {"ok"}},
      {"cut off at the end of the output", {"ok\n\xc3"}, "ok\n\xc3", {"ok"}},
  };
  // In the row split across reads, C3 and A4 join into one character, and E2 80 waits for 9E,
  // giving the 1252 bytes E4 and 84. A well-formed character without a place in 1252 becomes a
  // single question mark, however many bytes it had.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Collected k;
    std::string shown;
    for (const std::string& p : c.pieces) shown += k.splitter.take(p.data(), p.size());
    // Held bytes come out here: a complete sequence is converted, while a lone C3 at the end is
    // shown as it is.
    shown += k.splitter.finish();
    EXPECT_EQ(shown, c.shown);
    ASSERT_EQ(k.lines.size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(k.lines[i].first, c.lines[i]);
  }
}

// ASCII before the first byte beyond it shows at once; the rest of such a line waits for its
// end, or shows as bytes as soon as the line proves not to be UTF-8.
TEST(BuildOutput, TextBeyondAsciiWaitsOnlyUntilTheLineShowsWhatItIs) {
  Collected k;
  auto take = [&](const std::string& bytes) { return k.splitter.take(bytes.data(), bytes.size()); };
  // The two bytes of the last character are held back, and everything typed after them is held too
  // until the line is decided.
  EXPECT_EQ(take("Datei pr\xc3\xbc"), "Datei pr");
  EXPECT_EQ(take("fung"), "");
  EXPECT_EQ(take(".c\n"), "\xfc" "fung.c\n");
  // The length is given explicitly because the zero byte would end a C string. FF cannot occur in
  // UTF-8, so the line is settled at once, and the zero byte shows as a dot.
  EXPECT_EQ(take(std::string("bin \xff\0", 6)), "bin \xff.");
  EXPECT_EQ(take("\xc3\xa4"), "\xc3\xa4");  // the line is bytes now
}

// A long line beyond ASCII is not held back whole: with kMaxLine bytes held, what is well-formed
// shows converted; a sequence cut there waits for its rest.
TEST(BuildOutput, ALongUtf8LineShowsBeforeItsEnd) {
  Collected k;
  const size_t n = wb::OutputSplitter::kMaxLine;  // characters of two bytes each
  std::string utf8;
  for (size_t i = 0; i < n; ++i) utf8 += "\xc3\xa4";
  // Leaving out the last byte cuts the final character in half, so the call ends with a sequence
  // that cannot be converted yet.
  std::string shown = k.splitter.take(utf8.data(), utf8.size() - 1);
  // At least half the characters must be visible before the line has ended.
  EXPECT_GE(shown.size(), n / 2);
  // Each byte shown so far must be a converted character; a raw C3 or A4 from a badly placed cut
  // would fail here.
  EXPECT_EQ(shown, std::string(shown.size(), '\xe4'));
  shown += k.splitter.take(utf8.data() + utf8.size() - 1, 1);
  shown += k.splitter.take("\n", 1);
  EXPECT_EQ(shown, std::string(n, '\xe4') + "\n");
  ASSERT_EQ(k.lines.size(), 1u);
  EXPECT_EQ(k.lines[0].first, std::string(n / 2, '\xe4'));  // the filters get the first kMaxLine bytes
}

TEST(BuildMessages, FileNamesAreResolvedAgainstTheWorkingDirectory) {
  // Each row gives the name in the message, the working directory and the expected path. A name
  // that starts with a backslash takes only the drive from the directory, a name with a drive
  // stays as it is, and an empty directory adds nothing.
  const char* cases[][3] = {
      {"\\SRC\\A.C", "D:\\WORK", "D:\\SRC\\A.C"},
      {"A.C", "D:\\WORK", "D:\\WORK\\A.C"},
      {"A.C", "C:\\", "C:\\A.C"},
      {"C:\\A.C", "D:\\WORK", "C:\\A.C"},
      {"A.C", "", "A.C"},
      {"src\\A.C", "D:\\WORK", "D:\\WORK\\src\\A.C"},
  };
  for (auto& c : cases) EXPECT_EQ(wb::resolve_message_file(c[0], c[1]), c[2]) << c[0];
}

// Gives each test freshly loaded filters and an empty list. The filters stay loaded until
// TearDown, since process_line uses them for each line.
class MessageListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"msgturbo.dll", "msggcc.dll"}) {
      filters::LoadedFilter f;
      // A failed load ends SetUp and skips the test body, but TearDown still runs. It frees just
      // the filters pushed so far, which is why the push comes after this check.
      ASSERT_EQ(filters::load_filter(name, &f), filters::LoadResult::ok) << name;
      filters_.push_back(f);
    }
  }
  void TearDown() override {
    for (filters::LoadedFilter& f : filters_) filters::free_filter(&f);
  }
  // The output lines, numbered from 1, through the list; the lines that became messages.
  std::vector<int32_t> Feed(const std::vector<std::string>& lines) {
    std::vector<int32_t> found;
    // Numbering starts at 1 in each call, so a test that feeds twice clears the list in between.
    int32_t n = 0;
    for (const std::string& l : lines)
      if (list_.process_line(filters_.data(), filters_.size(), l.c_str(), ++n, "D:\\WORK", nullptr))
        found.push_back(n);
    return found;
  }
  std::vector<filters::LoadedFilter> filters_;
  wb::MessageList list_;
};

TEST_F(MessageListTest, RecognisedLinesBecomeMessagesInOrder) {
  EXPECT_EQ(Feed({"gcc -c prog.c", "prog.c:3:10: error: 'x' undeclared", "make: nothing",
                  "Warning b.c 7: Possible use of x before definition", "\\inc\\d.h:2:1: note: here"}),
            (std::vector<int32_t>{2, 4, 5}));
  ASSERT_EQ(list_.size(), 3u);
  EXPECT_EQ(list_[0].file, "D:\\WORK\\prog.c");
  // The gcc style line gives line and column, while the other style has just a line number, so its
  // position is "7" with no comma.
  EXPECT_EQ(list_[0].position, "3,10");
  EXPECT_EQ(list_[0].application, "struct.dll");
  EXPECT_EQ(list_[1].file, "D:\\WORK\\b.c");
  EXPECT_EQ(list_[1].position, "7");
  EXPECT_EQ(list_[2].file, "D:\\inc\\d.h");
  EXPECT_EQ(list_.selected(), &list_[0]);  // the first one is selected when it arrives
  list_.clear();
  EXPECT_EQ(list_.size(), 0u);
  EXPECT_EQ(list_.selected(), nullptr);
  EXPECT_EQ(list_.next(), nullptr);
  EXPECT_EQ(list_.previous(), nullptr);
}

TEST_F(MessageListTest, NextAndPreviousWrapAndTheFirstNextSelectsTheSecond) {
  Feed({"a.c:1:1: error: e1", "a.c:2:1: error: e2", "a.c:3:1: error: e3"});
  std::vector<int32_t> steps;
  // The first message is already selected on arrival, so next goes to 2 and 3, wraps to 1 and ends
  // on 2.
  for (int i = 0; i < 4; ++i) steps.push_back(list_.next()->firstLine);
  EXPECT_EQ(steps, (std::vector<int32_t>{2, 3, 1, 2}));
  EXPECT_EQ(list_.previous()->firstLine, 1);
  EXPECT_EQ(list_.previous()->firstLine, 3);  // from the first to the last
  list_.clear();
  Feed({"a.c:1:1: error: e1", "a.c:2:1: error: e2", "a.c:3:1: error: e3"});
  // Clearing also forgets the selection: the refilled list starts at its first message again, and
  // one step back wraps to the last.
  EXPECT_EQ(list_.previous()->firstLine, 3);
}

TEST_F(MessageListTest, ADoubleClickChoosesTheMessageOfItsLine) {
  Feed({"header", "a.c:1:1: error: e1", "plain", "a.c:2:1: error: e2"});
  struct Case {
    int32_t line;
    int32_t chosen;  // 0: none
  } cases[] = {{2, 2}, {4, 4}, {3, 0}, {1, 0}, {5, 0}, {0, 0}, {-13, 0}};
  // Lines without a message, a line past the end, and zero or negative numbers all give null.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const wb::BuildMessage* m = list_.choose_line(c.line);
    EXPECT_EQ(m ? m->firstLine : 0, c.chosen);
  }
  list_.choose_line(4);
  EXPECT_EQ(list_.next()->firstLine, 2);  // the choice is the selection
}

}  // namespace
