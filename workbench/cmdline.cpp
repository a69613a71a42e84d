// The workbench's command line (cmdline.h).
#include "workbench/cmdline.h"

namespace wb {

std::vector<std::string> split_arguments(const char* s) {
  std::vector<std::string> out;
  if (!s) return out;
  while (*s) {
    while (*s == ' ' || *s == '\t') ++s;
    // Blanks at the end of the line must not yield an empty argument.
    if (!*s) break;
    std::string arg;
    bool quoted = false;
    // Quotes may open and close inside an argument: a"b c"d gives ab cd, and "" gives an empty
    // argument. An unclosed quote runs to the end of the text.
    for (; *s && (quoted || (*s != ' ' && *s != '\t')); ++s) {
      if (*s == '"')
        quoted = !quoted;
      else
        arg += *s;
    }
    out.push_back(arg);
  }
  return out;
}

bool is_read_only_switch(const std::string& a) { return a == "/r" || a == "/R" || a == "-r"; }

std::string join_arguments(const std::vector<std::string>& arguments) {
  std::string out;
  for (const std::string& a : arguments) {
    if (!out.empty()) out += ' ';
    out += '"' + a + '"';
  }
  return out;
}

}  // namespace wb
