// search/pattern.h
// Regular expressions for find and replace: ECMAScript syntax as the C++ standard library
// knows it, over the bytes of a text (code page 1252). A backtracking matcher with its own
// stack, so that no subject is too long for it, and a step budget with a cancel flag, so that
// no pattern runs for ever. ^ and $ match at line starts and ends inside the subject.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rx {
namespace detail {
// One instruction of a compiled pattern (search/program.h lists the operations).
struct Inst {
  uint8_t op = 0;
  uint8_t greedy = 0;
  uint32_t x = 0, y = 0;
  uint32_t min = 0, max = 0;
};
}  // namespace detail

// A match [begin, end) of the subject; groupBegin[g], groupEnd[g] for group g (0: the match
// itself), up to groups (at most 9). A match may be empty: a caller going on after it starts
// one byte further.
struct Match { size_t begin = 0, end = 0; size_t groupBegin[10]; size_t groupEnd[10]; int groups = 0; };  // npos for unset groups
// kStopped: the budget was used up or the cancel flag set (or the subject is 4 GiB or longer).
enum class Outcome { kFound, kNotFound, kStopped };
// The steps a search may take (every instruction and every step back is one); a search takes
// what it used off steps, so one budget handed to several searches bounds them together. The
// cancel flag is looked at every few thousand steps.
struct Budget { uint64_t steps = 50'000'000; const volatile bool* cancel = nullptr; };
class Pattern {
 public:
  // false and a German message for the user in *error (e.g. "Unerwartete ')' an Stelle 5.")
  bool Compile(std::string_view pattern, bool matchCase, std::string* error);
  // The first match starting at or after from (text is the whole subject: ^ $ \b look at it).
  Outcome FindForward(std::string_view text, size_t from, Match* m, Budget* b) const;
  // The last match starting before `before`.
  Outcome FindBackward(std::string_view text, size_t before, Match* m, Budget* b) const;
  // The replacement with $1..$9, $&, $$ (a $ before anything else stays).
  std::string Expand(std::string_view text, const Match& m, std::string_view replacement) const;

  // The number of capturing groups (0 before a successful Compile).
  int Groups() const { return groups_; }

 private:
  using Inst = detail::Inst;
  struct Context;
  bool Run(Context& c, uint32_t pc, size_t pos, size_t* end) const;
  Outcome MatchAt(Context& c, size_t at, Match* m) const;
  bool Starts(unsigned char byte) const { return (first_[byte >> 6] >> (byte & 63)) & 1; }

  std::vector<Inst> code_;
  std::vector<uint64_t> classes_;  // four words of 64 bits per byte class
  uint64_t first_[4] = {};         // the bytes a match can start with, when !nullable_
  int firstByte_ = -1;             // the only byte a match can start with, or -1
  int requiredByte_ = -1;          // a byte every match holds, or -1
  bool nullable_ = true;           // a match can be empty (every position is a candidate)
  bool compiled_ = false;
  bool matchCase_ = true;
  int groups_ = 0;
  uint32_t registers_ = 0;         // two per group (0 included), then one per checked loop
};
}  // namespace rx
