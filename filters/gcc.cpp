// msggcc: the messages of GCC and Clang (file:line:column: error: text), of make, and of
// Microsoft's compilers (file(line,column): error C1234: text), with the lines around them
// that say where the message came from (rules.h).
#include <string_view>

#include "filters/fields.h"
#include "filters/rules.h"

namespace filters {

namespace {

using sv = std::string_view;
constexpr size_t npos = sv::npos;

bool starts_with(sv text, sv prefix) { return text.substr(0, prefix.size()) == prefix; }
bool is_alpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_separator(char c) { return c == '\\' || c == '/'; }

// The words that open the message after the position, English and as GCC says them in German.
constexpr sv kKinds[] = {"fatal error", "error",  "warning", "note", "remark",
                         "schwerwiegender Fehler", "Fehler", "Warnung", "Anmerkung"};

// The length of the kind word at the start of text when it is followed by what ends it
// (a colon, or for Microsoft's compilers a blank and the message number); 0 otherwise.
size_t kind_at(sv text, bool numbered) {
  for (sv kind : kKinds) {
    if (!starts_with(text, kind) || text.size() == kind.size()) continue;
    char next = text[kind.size()];
    if (next == ':') return kind.size();
    if (!numbered || next != ' ') continue;
    // The message number: letters, then digits, then the colon ("error C2065:", "LNK1104:").
    size_t at = kind.size() + 1;
    while (at < text.size() && is_alpha(text[at])) ++at;
    size_t digits = digit_run(text.substr(at));
    if (at > kind.size() + 1 && digits > 0 && at + digits < text.size() && text[at + digits] == ':')
      return kind.size();
  }
  return 0;
}

// Where the file name ends in file:line[:column]: ...: the first colon followed by digits and
// another colon, after a drive letter (C:\ or C:/). Also gives the end of the position.
struct Located {
  size_t file_end = npos;   // the colon after the file name
  size_t position_end = 0;  // the colon after the line or column
  bool column = false;
};

Located locate_colon_form(sv line) {
  Located at;
  size_t from = 0;
  if (line.size() > 2 && is_alpha(line[0]) && line[1] == ':' && is_separator(line[2])) from = 2;
  for (size_t colon = line.find(':', from); colon != npos; colon = line.find(':', colon + 1)) {
    size_t digits = digit_run(line.substr(colon + 1));
    size_t end = colon + 1 + digits;
    if (digits == 0 || end >= line.size() || line[end] != ':') continue;
    at.file_end = colon;
    at.position_end = end;
    size_t more = digit_run(line.substr(end + 1));
    if (more > 0 && end + 1 + more < line.size() && line[end + 1 + more] == ':') {
      at.position_end = end + 1 + more;
      at.column = true;
    }
    return at;
  }
  return at;
}

// The position text: "line" or "line,column".
std::string position_text(sv line, sv column) {
  std::string p(line);
  if (!column.empty()) p.append(",").append(column);
  return p;
}

// A file name read against the directory make is in, unless it names its own root.
std::string in_directory(sv file, const GccContext& context) {
  bool absolute = (!file.empty() && is_separator(file[0])) ||
                  (file.size() > 1 && is_alpha(file[0]) && file[1] == ':');
  if (absolute || context.directories.empty()) return std::string(file);
  const std::string& dir = context.directories.back();
  std::string out = dir;
  char sep = dir.find('/') == std::string::npos && dir.find('\\') != std::string::npos ? '\\' : '/';
  if (!out.empty() && !is_separator(out.back())) out += sep;
  return out.append(file);
}

// file:line[:column]: kind: text, also file:line: *** text (make's own errors in a makefile).
int colon_form(sv line, FilterResult* result, const GccContext& context) {
  Located at = locate_colon_form(line);
  if (at.file_end == npos || at.position_end + 1 >= line.size() || line[at.position_end + 1] != ' ')
    return 0;
  sv message = line.substr(at.position_end + 2);
  if (!kind_at(message, false) && !starts_with(message, "*** ")) return 0;
  sv numbers = line.substr(at.file_end + 1, at.position_end - at.file_end - 1);
  size_t comma = numbers.find(':');
  sv lineNo = numbers.substr(0, comma);
  sv column = comma == npos ? sv() : numbers.substr(comma + 1);
  return store(result, in_directory(line.substr(0, at.file_end), context),
               position_text(lineNo, column), message, context.context_lines);
}

// file(line[,column])[ ]: kind [code]: text, the form of Microsoft's compilers and clang-cl.
// The first parenthesis that holds a position is taken, so that folders such as
// "Program Files (x86)" stay part of the name.
int parenthesis_form(sv line, FilterResult* result, const GccContext& context) {
  for (size_t open = line.find('('); open != npos; open = line.find('(', open + 1)) {
    size_t digits = digit_run(line.substr(open + 1));
    if (digits == 0) continue;
    size_t at = open + 1 + digits;
    sv column;
    if (at < line.size() && line[at] == ',') {
      size_t more = digit_run(line.substr(at + 1));
      if (more == 0) continue;
      column = line.substr(at + 1, more);
      at += 1 + more;
    }
    if (at >= line.size() || line[at] != ')') continue;
    size_t after = at + 1;
    if (after < line.size() && line[after] == ' ') ++after;
    if (!starts_with(line.substr(after), ": ")) continue;
    sv message = line.substr(after + 2);
    if (!kind_at(message, true)) continue;
    return store(result, in_directory(line.substr(0, open), context),
                 position_text(line.substr(open + 1, digits), column), message,
                 context.context_lines);
  }
  return 0;
}

// The name of a make program ("make", "gmake", "mingw32-make", "make.exe") and its level
// ("make[2]") before ": "; npos when the line is not make's.
size_t after_make_prefix(sv line) {
  size_t end = 0;
  while (end < line.size() && line[end] != ':' && line[end] != '[' && line[end] != ' ') ++end;
  sv name = line.substr(0, end);
  if (name.size() > 4 && name.substr(name.size() - 4) == ".exe") name.remove_suffix(4);
  if (name.size() < 4 || name.substr(name.size() - 4) != "make") return npos;
  if (end < line.size() && line[end] == '[') {
    size_t digits = digit_run(line.substr(end + 1));
    if (digits == 0 || end + 1 + digits >= line.size() || line[end + 1 + digits] != ']')
      return npos;
    end += digits + 2;
  }
  if (!starts_with(line.substr(end), ": ")) return npos;
  return end + 2;
}

// The directory of "Entering directory 'D'" (GNU make quotes with ' or `...').
bool quoted_directory(sv text, sv lead, std::string* dir) {
  if (!starts_with(text, lead) || text.size() < lead.size() + 2) return false;
  sv rest = text.substr(lead.size());
  if (rest[0] != '\'' && rest[0] != '`') return false;
  size_t close = rest.rfind('\'');
  if (close == 0 || close == npos) return false;
  *dir = std::string(rest.substr(1, close - 1));
  return true;
}

// A line of make: directories entered and left; "*** [Makefile:12: target] Error 2" names the
// rule that failed. Answers 1 or 0, or -1 when the line is no line of make.
int make_line(sv line, FilterResult* result, GccContext* context) {
  size_t start = after_make_prefix(line);
  if (start == npos) return -1;
  sv text = line.substr(start);
  std::string dir;
  if (quoted_directory(text, "Entering directory ", &dir)) {
    if (context->directories.size() < 64) context->directories.push_back(dir);
    return 0;
  }
  if (quoted_directory(text, "Leaving directory ", &dir)) {
    if (!context->directories.empty()) context->directories.pop_back();
    return 0;
  }
  if (!starts_with(text, "*** [")) return 0;
  sv rule = text.substr(5);
  Located at = locate_colon_form(rule);
  if (at.file_end == npos || at.column) return 0;
  return store(result, in_directory(rule.substr(0, at.file_end), *context),
               rule.substr(at.file_end + 1, at.position_end - at.file_end - 1), text, 0);
}

// The lines that tell where the next message comes from: "In file included from a.h:3,",
// "                 from b.c:5:", "a.c: In function 'main':", "a.c: At top level:".
bool context_line(sv line) {
  if (starts_with(line, "In file included from ") || starts_with(line, "In Datei, eingebunden von "))
    return true;
  size_t blanks = line.find_first_not_of(' ');
  if (blanks != npos && blanks > 0 &&
      (starts_with(line.substr(blanks), "from ") || starts_with(line.substr(blanks), "von ")))
    return true;
  if (line.empty() || line.back() != ':') return false;
  Located at = locate_colon_form(line);
  if (at.file_end != npos) return false;
  size_t from = (line.size() > 2 && is_alpha(line[0]) && line[1] == ':') ? 2 : 0;
  size_t colon = line.find(": ", from);
  if (colon == npos) return false;
  sv what = line.substr(colon + 2);
  return starts_with(what, "In ") || starts_with(what, "At top level") ||
         starts_with(what, "At global scope") || starts_with(what, "Im ") ||
         starts_with(what, "Auf h\xF6" "chster Ebene");
}

}  // namespace

int check_msggcc(const char* text, FilterResult* result, GccContext* context) {
  sv line(text);
  int made = make_line(line, result, context);
  if (made >= 0) {
    context->context_lines = 0;
    return made;
  }
  if (context_line(line)) {
    ++context->context_lines;
    return 0;
  }
  int found = colon_form(line, result, *context);
  if (!found) found = parenthesis_form(line, result, *context);
  context->context_lines = 0;
  return found;
}

}  // namespace filters
