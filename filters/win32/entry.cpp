// The entry of one filter library: CHECKLINE calls the recogniser that the build names with
// FILTER_RULE (one library per compiler family, built from this one file).
#include "filters/rules.h"

namespace {

#ifdef FILTER_GCC
filters::GccContext context;  // one build's state; the library is loaded afresh for each build
int rule(const char* line, filters::FilterResult* result) {
  return filters::check_msggcc(line, result, &context);
}
#else
int rule(const char* line, filters::FilterResult* result) { return filters::FILTER_RULE(line, result); }
#endif

}  // namespace

extern "C" uint16_t CHECKLINE(char* line, filters::FilterResult* result) {
  if (!line || !result) return 0;
  try {
    return rule(line, result) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}
