// The parameter file, the tool search and the tool's command line.
#include <gtest/gtest.h>

#include <string>

#include "compile/parameters.h"

namespace {

using compile::Parameters;

// Pins the exact strings and return values of the parameter functions with literal input, so no
// file, process or real search path is involved. The tests do not depend on each other, but within
// the parameter file tests one Parameters or text object is reused from call to call, so the
// results also depend on what a call clears or leaves alone. Expected paths are compared in order,
// because that order decides which tool wins.
TEST(ParameterFile, ReadsFiveLinesWithEitherLineEnd) {
  Parameters p;
  ASSERT_TRUE(compile::parse_parameters(
      "C:\\T\\cmp1.tmp\r\nC:\\T\\inp1.tmp\ngcc\r\n-c -Wall \"a b.c\"\r\nD:\\SRC\r\n", &p));
  EXPECT_EQ(p.output, "C:\\T\\cmp1.tmp");
  EXPECT_EQ(p.input, "C:\\T\\inp1.tmp");
  EXPECT_EQ(p.program, "gcc");
  EXPECT_EQ(p.arguments, "-c -Wall \"a b.c\"");
  EXPECT_EQ(p.workdir, "D:\\SRC");

  // An empty fifth line, no final line end, and a carriage return alone stays in the field.
  ASSERT_TRUE(compile::parse_parameters("o\ni\nmake\n\n", &p));
  EXPECT_EQ(p.arguments, "");
  EXPECT_EQ(p.workdir, "");
  ASSERT_TRUE(compile::parse_parameters("o\ni\np\na\rb\nC:\\", &p));
  EXPECT_EQ(p.arguments, "a\rb");
  EXPECT_EQ(p.workdir, "C:\\");
  // Missing lines are empty; lines after the fifth are ignored.
  ASSERT_TRUE(compile::parse_parameters("o\ni", &p));
  EXPECT_EQ(p.input, "i");
  // The parse before this one left "p" here, so the field is empty only because parse_parameters
  // clears its target first.
  EXPECT_EQ(p.program, "");
  ASSERT_TRUE(compile::parse_parameters("o\ni\np\na\nw\nextra\n", &p));
  EXPECT_EQ(p.workdir, "w");
}

TEST(ParameterFile, RefusesOverlongLinesAndZeroBytes) {
  Parameters p;
  std::string longest(compile::kMaxLine, 'a');
  // The line is exactly kMaxLine long once its carriage return is gone, and the "w" read below
  // shows that parsing went on after it.
  EXPECT_TRUE(compile::parse_parameters("o\ni\np\n" + longest + "\r\nw\n", &p));
  EXPECT_EQ(p.arguments.size(), compile::kMaxLine);
  EXPECT_EQ(p.workdir, "w");
  // One more character, 32768 in all, is over the limit.
  EXPECT_FALSE(compile::parse_parameters("o\ni\np\n" + longest + "a\nw\n", &p));
  // The length is passed because a string built from the literal alone would stop at the zero byte
  // and leave "o\ni", which parses without complaint.
  EXPECT_FALSE(compile::parse_parameters(std::string("o\ni\0x\np\n", 9), &p));
}

TEST(ParameterFile, WhatIsWrittenReadsBack) {
  Parameters p{"C:\\T\\cmp.tmp", "C:\\T\\inp.tmp", "cl", "/c x.c", "C:\\"};
  std::string text;
  ASSERT_TRUE(compile::format_parameters(p, &text));
  // The workdir's own backslash stands directly before the final carriage return and line feed; it
  // is plain text and escapes nothing.
  EXPECT_EQ(text, "C:\\T\\cmp.tmp\r\nC:\\T\\inp.tmp\r\ncl\r\n/c x.c\r\nC:\\\r\n");
  Parameters back;
  ASSERT_TRUE(compile::parse_parameters(text, &back));
  EXPECT_EQ(back.arguments, p.arguments);
  EXPECT_EQ(back.workdir, p.workdir);
  // A field that would break the lines is refused.
  p.arguments = "a\nb";
  EXPECT_FALSE(compile::format_parameters(p, &text));
  // Replaces the field with the line feed, so that only the length can cause this refusal.
  p.arguments = std::string(compile::kMaxLine + 1, 'x');
  EXPECT_FALSE(compile::format_parameters(p, &text));
}

TEST(WorkingDirectory, NamesADriveOnlyWithALetterAndColon) {
  EXPECT_EQ(compile::workdir_drive("d:\\src"), 'D');
  EXPECT_EQ(compile::workdir_drive("C:\\"), 'C');
  // Two characters are the shortest text that names a drive; no backslash has to follow.
  EXPECT_EQ(compile::workdir_drive("C:"), 'C');
  EXPECT_EQ(compile::workdir_drive(""), 0);
  EXPECT_EQ(compile::workdir_drive("\\src"), 0);
  EXPECT_EQ(compile::workdir_drive("1:\\x"), 0);
  // A share has a backslash where the colon would be, so it names no drive.
  EXPECT_EQ(compile::workdir_drive("\\\\server\\share"), 0);
}

TEST(ToolSearch, TriesTheFolderThenThePathWithEachExtension) {
  using V = std::vector<std::string>;
  // The path holds an empty entry, a quoted one and one with a trailing backslash. The first is
  // skipped, the second loses its quotes and the third gets no second backslash, which leaves
  // three folders plus dir, times four extensions: sixteen names.
  EXPECT_EQ(compile::program_candidates("cc", "D:\\SRC", "C:\\BIN;;\"C:\\My Tools\";C:\\X\\"),
            (V{"D:\\SRC\\cc.com", "D:\\SRC\\cc.exe", "D:\\SRC\\cc.bat", "D:\\SRC\\cc.cmd",
               "C:\\BIN\\cc.com", "C:\\BIN\\cc.exe", "C:\\BIN\\cc.bat", "C:\\BIN\\cc.cmd",
               "C:\\My Tools\\cc.com", "C:\\My Tools\\cc.exe", "C:\\My Tools\\cc.bat",
               "C:\\My Tools\\cc.cmd", "C:\\X\\cc.com", "C:\\X\\cc.exe", "C:\\X\\cc.bat",
               "C:\\X\\cc.cmd"}));
  // With an extension only that name; without a folder to run in, the name as it is first.
  EXPECT_EQ(compile::program_candidates("make.exe", "", "C:\\BIN"), (V{"make.exe", "C:\\BIN\\make.exe"}));
  // A name with a folder is not searched along the path; a relative folder is below dir.
  EXPECT_EQ(compile::program_candidates("C:\\TC\\tcc.exe", "D:\\SRC", "C:\\BIN"), (V{"C:\\TC\\tcc.exe"}));
  EXPECT_EQ(compile::program_candidates("tools\\gen.bat", "D:\\SRC", "C:\\BIN"),
            (V{"D:\\SRC\\tools\\gen.bat"}));
  EXPECT_EQ(compile::program_candidates("\\TC\\tcc", "", "C:\\BIN").front(), "\\TC\\tcc.com");
  EXPECT_TRUE(compile::program_candidates("", "D:\\", "C:\\BIN").empty());
  // Nothing follows the last separator, so there is no file name to try, although the text is not
  // empty.
  EXPECT_TRUE(compile::program_candidates("C:\\TC\\", "D:\\", "C:\\BIN").empty());
  // A drive root as dir gets no second backslash.
  EXPECT_EQ(compile::program_candidates("x.exe", "C:\\", "").front(), "C:\\x.exe");
}

TEST(ToolCommandLine, QuotesTheToolAndHandsBatchFilesToTheInterpreter) {
  EXPECT_EQ(compile::tool_command_line("C:\\My Tools\\cc.exe", "-c \"a b.c\"", "C:\\W\\cmd.exe"),
            "\"C:\\My Tools\\cc.exe\" -c \"a b.c\"");
  // Empty arguments add no trailing blank after the closing quote.
  EXPECT_EQ(compile::tool_command_line("C:\\B\\make.exe", "", "cmd.exe"), "\"C:\\B\\make.exe\"");
  // The ending is matched in either case. With the outer quotes taken off by /s, the interpreter
  // is left with "C:\S\build.BAT" all, the tool still quoted.
  EXPECT_EQ(compile::tool_command_line("C:\\S\\build.BAT", "all", "C:\\W\\cmd.exe"),
            "\"C:\\W\\cmd.exe\" /d /s /c \"\"C:\\S\\build.BAT\" all\"");
  EXPECT_TRUE(compile::is_batch("x.cmd"));
  // Only the last ending counts.
  EXPECT_FALSE(compile::is_batch("x.bat.exe"));
}

TEST(ErrorText, PrefixAndWindowsLineEnd) {
  EXPECT_EQ(compile::error_text(compile::kErrorNotFound),
            "Velmarin Compiler-Schnittstellen-Fehler: kann Compiler nicht finden\r\n");
  // The literal is split after \xF6 because the letters "ff" are hex digits and would be read as
  // part of the escape.
  EXPECT_EQ(compile::error_text(compile::kErrorInput),
            "Velmarin Compiler-Schnittstellen-Fehler: kann stdin nicht \xF6" "ffnen\r\n");
  EXPECT_TRUE(compile::is_compile_status(compile::kStatusCancelled));
  EXPECT_FALSE(compile::is_compile_status(0));
  // The base itself lies outside the range, while kStatusCancelled, the highest value, lies
  // inside.
  EXPECT_FALSE(compile::is_compile_status(compile::kStatusBase));
}

}  // namespace
