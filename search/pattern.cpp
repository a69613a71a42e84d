// The matcher of search/pattern.h (first form: nothing compiles yet).
#include "search/pattern.h"

namespace rx {

bool Pattern::Compile(std::string_view, bool, std::string* error) {
  if (error) *error = "Reguläre Ausdrücke sind noch nicht verfügbar.";
  compiled_ = false;
  return false;
}

Outcome Pattern::FindForward(std::string_view, size_t, Match*, Budget*) const {
  return Outcome::kNotFound;
}

Outcome Pattern::FindBackward(std::string_view, size_t, Match*, Budget*) const {
  return Outcome::kNotFound;
}

std::string Pattern::Expand(std::string_view, const Match&, std::string_view replacement) const {
  return std::string(replacement);
}

}  // namespace rx
