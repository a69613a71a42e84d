// The portable part of a build: expanding a build command for the current document, the
// program and its arguments, the working directory as compile.exe gets it, the parameter file's
// text, and the splitting of the tool's output into what the build window shows and the
// complete lines the message filters are offered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace wb {

// %f becomes the document's file name without its folder, %n the same without the part from
// its last period on, %p the document's folder (without a backslash at its end); every other
// % and the character after it stay as they are (%% too: the parameter file makes it one %).
// document is the current document's path, or null without one. False (out unchanged) when
// the text uses %f, %n or %p and there is no document.
bool expand_build_text(std::string_view text, const char* document, std::string* out);

// The program (up to the first blank, or in double quotes) and its arguments (the rest after
// that blank), leading blanks skipped.
void split_command(std::string_view command, std::string* program, std::string* arguments);

// The working directory as the parameter file carries it: a trailing backslash removed, a
// drive alone as drive, colon and backslash ("C" and "C:" give "C:\").
std::string parameter_workdir(std::string_view workdir);

// The parameter file's text for one build (five lines ended by CR LF); every %% of the
// arguments becomes %. False when a field holds a line end or is too long.
bool build_parameters(const std::string& output, const std::string& input,
                      std::string_view command, const std::string& workdir, std::string* text);

// The tool's output as it arrives in pieces: the text for the build window (each CR LF made
// LF, zero bytes made '.', a CR at the end of a piece kept back until the next one shows
// whether a LF follows) and every complete line (ended by LF, a CR before it removed), each
// with its number, the first line being 1. A line longer than kMaxLine is offered with its
// first kMaxLine bytes; the rest is shown but not filtered.
//
// Tools print in the user's locale, today mostly UTF-8; the build window and the filters work
// in code page 1252. So each line is looked at on its own: a line that is well-formed UTF-8 is
// shown and offered converted (a character that 1252 lacks becomes '?'), any other line (1252
// text, binary output) as its bytes. Text of a line from its first byte beyond ASCII is held
// back until the line shows which it is: until its end, an ill-formed sequence, or kMaxLine
// bytes held (then what is well-formed so far is shown converted and the line goes on as
// UTF-8 until it proves otherwise).
class OutputSplitter {
 public:
  static constexpr size_t kMaxLine = 65536;
  using LineFn = std::function<void(const char* line, int32_t number)>;
  explicit OutputSplitter(LineFn onLine) : onLine_(std::move(onLine)) {}

  // Takes bytes; answers the text to append to the build window.
  std::string take(const char* bytes, size_t n);
  // The end of the output: the text still to show (what was held back, a kept CR). An
  // incomplete last line is shown but not offered to the filters.
  std::string finish();
  int32_t lines() const { return number_ - 1; }  // complete lines so far
  bool partial() const { return !line_.empty() || skipping_; }

 private:
  enum class Kind { open, utf8, bytes };  // what the current line has shown itself to be
  void add(char c, std::string& shown);
  void settle(std::string& shown, bool lineEnds);

  LineFn onLine_;
  std::string line_;
  bool skipping_ = false;  // the current line is longer than kMaxLine
  bool heldCr_ = false;
  std::string held_;       // shown text of the current line not shown yet
  size_t checked_ = 0;     // bytes at the start of held_ known to be well-formed UTF-8
  Kind kind_ = Kind::open;
  int32_t number_ = 1;
};

// Well-formed UTF-8 in code page 1252: each character 1252 has becomes its byte, any other
// '?'; bytes that are not well-formed UTF-8 stay as they are.
std::string utf8_to_1252(std::string_view text);

}  // namespace wb
