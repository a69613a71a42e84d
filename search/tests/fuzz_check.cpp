// The check of one fuzz input of the regular expressions (the fuzz target and the replay of
// its regressions in search_tests). The input is a flags byte, a pattern and a subject
// (split at the first zero byte). Short inputs: whatever both compile must match as std::regex
// does, span and groups, unless the pattern holds what libstdc++ reads otherwise than
// ECMAScript (back-references, repeated groups). Every input: the pattern is also
// run over a long subject built from the subject, which must end (found, not found or stopped)
// without crashing.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "search/pattern.h"
#include "search/tests/fuzz_check.h"

namespace {

// Where libstdc++ departs from ECMAScript: back-references (to unset groups) and repeated
// groups (their groups are not unset at each turn, an empty turn does not end the repeat).
bool Departs(const std::string& p) {
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    if (p[i] == '\\') {
      if (p[i + 1] >= '1' && p[i + 1] <= '9') return true;
      ++i;
    } else if (p[i] == ')' && std::strchr("*+?{", p[i + 1])) {
      return true;
    }
  }
  return false;
}

}  // namespace

void CheckPatternInput(const uint8_t* data, size_t size) {
  if (size < 1) return;
  const bool matchCase = (data[0] & 1) == 0;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t zero = rest.find('\0');
  const std::string pattern = rest.substr(0, zero);
  const std::string subject = zero == std::string::npos ? std::string() : rest.substr(zero + 1);

  rx::Pattern p;
  std::string error;
  if (!p.Compile(pattern, matchCase, &error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return;
  }

  if (!Departs(pattern) && pattern.size() <= 24 && subject.size() <= 32) {
    bool standard = true;
    std::regex re;
    try {
      auto flags = std::regex::ECMAScript | std::regex::multiline;
      if (!matchCase) flags |= std::regex::icase;
      re.assign(pattern, flags);
    } catch (const std::regex_error&) {
      standard = false;
    }
    // Bytes above 127 fold by the code page here and by the C locale there; CR LF is one line
    // end here.
    bool plain = subject.find('\r') == std::string::npos;
    for (unsigned char c : pattern + subject) plain = plain && c < 128 && c != '\r';
    if (standard && plain) {
      std::smatch sm;
      bool found = false;
      try {
        found = std::regex_search(subject, sm, re);
      } catch (const std::regex_error&) {
        return;  // libstdc++ gave up (its own complexity bound)
      }
      rx::Match m;
      rx::Budget b;
      const rx::Outcome o = p.FindForward(subject, 0, &m, &b);
      if (o == rx::Outcome::kStopped) return;
      if (found != (o == rx::Outcome::kFound)) std::abort();
      if (found) {
        if (static_cast<size_t>(sm.position(0)) != m.begin ||
            static_cast<size_t>(sm.length(0)) != m.end - m.begin)
          std::abort();
        for (int g = 1; g <= m.groups && g < static_cast<int>(sm.size()); ++g) {
          const bool set = m.groupBegin[g] != std::string::npos;
          if (set != sm[g].matched) std::abort();
          if (set && (static_cast<size_t>(sm.position(g)) != m.groupBegin[g] ||
                      static_cast<size_t>(sm.length(g)) != m.groupEnd[g] - m.groupBegin[g]))
            std::abort();
        }
      }
    }
  }

  // A long subject: the short one repeated to some 64 KB. The search ends on its own.
  std::string longer;
  const std::string unit = subject.empty() ? std::string("a") : subject;
  while (longer.size() < (size_t{1} << 16)) longer += unit;
  rx::Match m;
  rx::Budget b;
  b.steps = 1'000'000;
  const rx::Outcome o = p.FindForward(longer, 0, &m, &b);
  if (o == rx::Outcome::kFound && (m.begin > m.end || m.end > longer.size())) std::abort();
  b.steps = 1'000'000;
  const rx::Outcome back = p.FindBackward(longer, longer.size(), &m, &b);
  if (back == rx::Outcome::kFound && (m.begin > m.end || m.end > longer.size())) std::abort();
  if (o == rx::Outcome::kFound) (void)p.Expand(longer, m, "$1$&$$");
}
