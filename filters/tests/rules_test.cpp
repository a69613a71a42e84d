// The five classic filters against lines as their compilers print them, and lines that look
// alike but are no messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "filters/rules.h"

namespace {

using Rule = int (*)(const char*, filters::FilterResult*);

// One row of the tables below. The rule is a function pointer, so a single check serves the five
// recognisers, which share one signature. The last three members are left out in rows for lines
// that are refused.
struct Case {
  const char* name;
  Rule rule;
  std::string line;
  bool found;
  const char* file = "";
  const char* position = "";
  const char* message = "";
};

// Runs one row and compares the record field by field. The ASSERT leaves only this function, so
// the remaining rows of the table are still checked after a failure.
void check(const Case& c) {
  SCOPED_TRACE(c.name);
  filters::FilterResult r;
  // The zeros are what makes the check for a refused line work: file[0] can only still be 0 there
  // if the rule wrote no name.
  std::memset(&r, 0, sizeof r);
  // A copy to compare with afterwards, because the rule gets a pointer into c.line itself.
  std::string before = c.line;
  ASSERT_EQ(c.rule(c.line.c_str(), &r), c.found ? 1 : 0) << c.line;
  EXPECT_EQ(c.line, before);  // the line is left as it was
  if (!c.found) {
    EXPECT_EQ(r.file[0], 0);  // nothing stored
    return;
  }
  EXPECT_STREQ(r.file, c.file);
  EXPECT_STREQ(r.position, c.position);
  EXPECT_STREQ(r.message, c.message);
  EXPECT_STREQ(r.application, "struct.dll");
  // The classic rules take no context from earlier lines, so their offset stays 0.
  EXPECT_EQ(unsigned{r.line_offset}, 0u);
}

using filters::check_filter;
using filters::check_msgiar;
using filters::check_msgintel;
using filters::check_msglint;
using filters::check_msgturbo;

TEST(ClassicFilters, RecogniseTheirFamilysLines) {
  // Some expected fields show where a rule cuts. The IAR row has two blanks after 12: the first
  // ends the position and the second stays at the start of the message. The Keil style row with
  // "(PROC OF X)" keeps "9 (PROC OF X" as position, because the text is copied whole although only
  // the leading 9 is the line number. The last row holds 2147483647, the largest line number
  // accepted; the next test refuses 2147483648.
  const Case cases[] = {
      {"filter: Microsoft C", check_filter, "main.c(12) : error C2065: 'x' : undefined", true,
       "main.c", "12", "error C2065: 'x' : undefined"},
      {"filter: path with blanks and drive", check_filter,
       "C:\\MY SRC\\main.c(7) : warning C4101: 'i' : unreferenced local variable", true,
       "C:\\MY SRC\\main.c", "7", "warning C4101: 'i' : unreferenced local variable"},
      {"filter: position copied whole", check_filter, "a.c(3,9) : x", true, "a.c", "3,9", "x"},
      {"filter: empty message", check_filter, "a.c(3) : ", true, "a.c", "3", ""},
      {"msglint: parenthesis form", check_msglint, "main.c(40) : Warning 522: Expected void type",
       true, "main.c", "40", "Warning 522: Expected void type"},
      {"msglint: blank form", check_msglint, "main.c 12 undefined x", true, "main.c", "12",
       "undefined x"},
      {"msglint: non-ASCII in names", check_msglint, "m\xFC" "ller.c 5 Fehler in \xC4nderung",
       true, "m\xFC" "ller.c", "5", "Fehler in \xC4nderung"},
      {"msgintel: Keil", check_msgintel,
       "*** ERROR C202 IN LINE 12 OF MAIN.C: 'x': undefined identifier", true, "MAIN.C", "12",
       "'x': undefined identifier"},
      {"msgintel: ')  OF' before a plain OF", check_msgintel,
       "*** WARNING 16 IN LINE 9 (PROC OF X)  OF SRC\\UART.C: unused", true, "SRC\\UART.C",
       "9 (PROC OF X", "unused"},
      {"msgturbo: warning", check_msgturbo, "Warning a.c 7: Possible use of x before definition",
       true, "a.c", "7", "Possible use of x before definition"},
      {"msgturbo: error", check_msgturbo, "Error B:\\SRC\\X.C 120: Undefined symbol 'y'", true,
       "B:\\SRC\\X.C", "120", "Undefined symbol 'y'"},
      {"msgiar: IAR", check_msgiar, "\"main.c\",12  Error[Pe020]: identifier \"x\" is undefined",
       true, "main.c", "12", " Error[Pe020]: identifier \"x\" is undefined"},
      {"msgiar: quotes and blanks in the name", check_msgiar,
       "\"C:\\a \"b\" c.c\",31 Warning[23]: x", true, "C:\\a \"b\" c.c", "31", "Warning[23]: x"},
      {"position: largest line number", check_filter, "a.c(2147483647) : x", true, "a.c",
       "2147483647", "x"},
  };
  for (const Case& c : cases) check(c);
}

TEST(ClassicFilters, RejectLinesThatAreNoMessages) {
  // Most rows miss a single condition of their rule. In "Error E2451 a.c 7: Undefined symbol" the
  // first word after "Error " is taken as the file, so the position would be "a.c 7", which does
  // not begin with a number. In "main.c",  Error the blank follows the comma at once, so the
  // position is empty.
  const Case cases[] = {
      {"filter: no blank before the colon", check_filter, "main.c(12): error", false},
      {"filter: position 0", check_filter, "main.c(0) : x", false},
      {"filter: no parenthesis", check_filter, "Compiling main.c", false},
      {"filter: no closing parenthesis", check_filter, "main.c(12 : x", false},
      {"filter: position not a number", check_filter, "printf(\"%d\") : x", false},
      {"filter: number that overflows", check_filter, "a.c(2147483648) : x", false},
      {"filter: 16-bit wrap is no line 1", check_filter, "a.c(65537000000000000000) : x", false},
      {"filter: no file name", check_filter, "(12) : x", false},
      {"filter: empty line", check_filter, "", false},
      {"msglint: parenthesis without ' : '", check_msglint, "call f(1) twice", false},
      {"msglint: one blank only", check_msglint, "main.c 12", false},
      {"msglint: second word no number", check_msglint, "Compiling main.c now", false},
      {"msglint: no blank at all", check_msglint, "done", false},
      {"msglint: leading blank, no file", check_msglint, " 12 x", false},
      {"msgintel: not at the start", check_msgintel, " *** ERROR IN LINE 3 OF A.C: x", false},
      {"msgintel: no LINE", check_msgintel, "*** ERROR C202 OF MAIN.C: x", false},
      {"msgintel: no OF", check_msgintel, "*** ERROR IN LINE 3 MAIN.C: x", false},
      {"msgintel: no ': ' after the file", check_msgintel, "*** ERROR IN LINE 3 OF MAIN.C", false},
      {"msgintel: position not a number", check_msgintel, "*** ERROR IN LINE X OF A.C: y", false},
      {"msgturbo: Fatal", check_msgturbo, "Fatal a.c 7: Unable to open include file", false},
      {"msgturbo: no blank after the file", check_msgturbo, "Error a.c", false},
      {"msgturbo: no colon", check_msgturbo, "Error a.c 7 Undefined", false},
      {"msgturbo: colon without blank", check_msgturbo, "Error a.c 7:x", false},
      {"msgturbo: newer form with a number first", check_msgturbo,
       "Error E2451 a.c 7: Undefined symbol", false},
      {"msgturbo: position 0", check_msgturbo, "Warning a.c 0: x", false},
      {"msgiar: no double quote first", check_msgiar, "main.c\",12 Error", false},
      {"msgiar: no quote-comma", check_msgiar, "\"main.c\" 12 Error", false},
      {"msgiar: no blank after the position", check_msgiar, "\"main.c\",12", false},
      {"msgiar: position empty", check_msgiar, "\"main.c\", Error", false},
  };
  for (const Case& c : cases) check(c);
}

// Fields are cut to 511 characters; a megabyte line is read once, whatever it holds.
TEST(ClassicFilters, LongLinesAreCutToTheFields) {
  // Both texts are far longer than their fields: 2000 characters for the file and 1048576 for the
  // message.
  std::string file(2000, 'f');
  std::string message(1 << 20, 'm');
  std::string line = file + "(12) : " + message;
  filters::FilterResult r;
  std::memset(&r, 0, sizeof r);
  ASSERT_EQ(check_filter(line.c_str(), &r), 1);
  EXPECT_EQ(std::strlen(r.file), 511u);
  EXPECT_EQ(std::strlen(r.message), 511u);
  // The byte after the 511 characters that were kept is the closing zero.
  EXPECT_EQ(r.file[511], 0);

  std::string digits = "a.c(" + std::string(600, '7') + ") : x";
  // The record still holds the answer of the call before, so only the return value is checked
  // here.
  EXPECT_EQ(check_filter(digits.c_str(), &r), 0);  // a number of 600 digits is no line

  // A megabyte of '(' is refused by each rule on its own ground: filter and msglint find an
  // opening parenthesis but no closing one, and the other three miss the text their lines must
  // begin with.
  for (Rule rule : {check_filter, check_msglint, check_msgintel, check_msgturbo, check_msgiar}) {
    std::string noise(1 << 20, '(');
    std::memset(&r, 0, sizeof r);
    EXPECT_EQ(rule(noise.c_str(), &r), 0);
  }
}

TEST(Position, LineAndColumn) {
  // Both start at -1, a value no accepted position gives, so the checks below show that the call
  // wrote them.
  long line = -1, column = -1;
  EXPECT_TRUE(filters::parse_position("12", &line, &column));
  EXPECT_EQ(line, 12);
  // A position without a column gives column 0, not the value left in the variable.
  EXPECT_EQ(column, 0);
  EXPECT_TRUE(filters::parse_position("12,5", &line, &column));
  EXPECT_EQ(column, 5);
  // Reading stops after the leading number, which msgintel relies on for positions such as "9
  // (PROC OF X". The column goes back from 5 to 0.
  EXPECT_TRUE(filters::parse_position("9 (PROC", &line, &column));
  EXPECT_EQ(line, 9);
  EXPECT_EQ(column, 0);
  // Lines count from 1, so 0 is refused, and so is a position with no line number before the
  // comma.
  EXPECT_FALSE(filters::parse_position("0", &line, &column));
  EXPECT_FALSE(filters::parse_position("", &line, &column));
  EXPECT_FALSE(filters::parse_position(",5", &line, &column));
  // This number would fit a 64-bit long; it is refused all the same, so the limit does not depend
  // on the width of long.
  EXPECT_FALSE(filters::parse_position("99999999999", &line, &column));
}

}  // namespace
