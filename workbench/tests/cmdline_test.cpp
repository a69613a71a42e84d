// The command line: quoting, blanks, the read-only switch.
#include <gtest/gtest.h>

#include "workbench/cmdline.h"

namespace {

using Args = std::vector<std::string>;

// Quotes may open and close inside a word: they vanish and only protect the blanks between them. A
// quote left open reaches to the end of the line, and an empty pair still counts as one argument.
TEST(CommandLine, SplitsAtBlanksOutsideQuotes) {
  struct {
    const char* line;
    Args want;
  } cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"a.c", {"a.c"}},
      {"  a.c\tb.c  ", {"a.c", "b.c"}},
      {"\"C:\\Mit Blank\\x.c\" /r y.c", {"C:\\Mit Blank\\x.c", "/r", "y.c"}},
      {"pre\"fix mit\"post z", {"prefix mitpost", "z"}},
      {"\"offen bis zum Ende", {"offen bis zum Ende"}},
      {"\"\"", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(wb::split_arguments(c.line), c.want) << c.line;
  // A null line gives no arguments, like an empty one.
  EXPECT_TRUE(wb::split_arguments(nullptr).empty());
}

TEST(CommandLine, JoinedArgumentsSplitBackAndTheSwitchIsKnown) {
  Args args = {"C:\\A B\\c.c", "/r", "d.c"};
  // The first path holds a blank, so this succeeds only if join_arguments protects it.
  EXPECT_EQ(wb::split_arguments(wb::join_arguments(args).c_str()), args);
  EXPECT_TRUE(wb::is_read_only_switch("/r"));
  EXPECT_TRUE(wb::is_read_only_switch("-r"));
  EXPECT_FALSE(wb::is_read_only_switch("/x"));
  EXPECT_FALSE(wb::is_read_only_switch("r"));
}

}  // namespace
