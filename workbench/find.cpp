// Escapes, frflags and the search and replace histories.
#include "workbench/find.h"

#include <cctype>

#include "workbench/keys.h"
#include "workbench/profile.h"
#include "workbench/settings.h"

namespace wb {

// Reads left to right, and each backslash takes the next character with it, so an escaped
// backslash can't start a second escape: the three characters \\n give a backslash and the letter
// n, not a line feed.
std::string resolve_escapes(const std::string& escaped) {
  std::string out;
  out.reserve(escaped.size());
  for (size_t i = 0; i < escaped.size(); ++i) {
    char c = escaped[i];
    // The length test sends a backslash at the very end down to the plain copy below.
    if (c == '\\' && i + 1 < escaped.size()) {
      c = escaped[++i];
      switch (c) {
        case 'n': c = '\n'; break;
        case 'r': c = '\r'; break;
        case 't': c = '\t'; break;
        case 'f': c = '\f'; break;
        default: break;  // the character itself, the backslash included
      }
    }
    out += c;
  }
  return out;
}

// Inverse of resolve_escapes: because the backslash is doubled too, resolving the result gives
// plain back exactly.
std::string escape_text(const std::string& plain) {
  std::string out;
  out.reserve(plain.size() + 8);
  for (char c : plain) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\f': out += "\\f"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out;
}

namespace {
constexpr int kFlagWords = 7;
// The words of frflags in their order. The fourth place held a word that meant nothing (written
// as 0, not read); the regular expression came later and is the seventh.
uint16_t* flag_word(SearchRequest& r, int i) {
  // The null keeps the fourth place counted, so callers have to test the pointer before using it;
  // i must lie in 0 to 6.
  uint16_t* const words[kFlagWords] = {&r.wholeWords, &r.matchCase, &r.wrapAround, nullptr,
                                       &r.forward, &r.confirm, &r.regularExpression};
  return words[i];
}
}  // namespace

std::string format_find_flags(const SearchRequest& r) {
  // flag_word hands out writable pointers, so it works on a copy of the const request.
  SearchRequest copy = r;
  std::string out;
  for (int i = 0; i < kFlagWords; ++i) {
    const uint16_t* w = flag_word(copy, i);
    // A place without a word still writes its 0, which keeps word i at character 2 * i as
    // parse_find_flags expects. With only whole words and forward set the result is "1 0 0 0 1 0 0
    // ".
    out += std::to_string(w ? int(*w) : 0);
    out += ' ';
  }
  return out;
}

void parse_find_flags(const char* value, SearchRequest& r) {
  r.regularExpression = 0;  // settings written before it existed: off
  if (!value) return;
  for (int i = 0; i < kFlagWords; ++i) {
    const char c = value[2 * i];
    if (!c) return;
    if (uint16_t* w = flag_word(r, i)) *w = c == '1' ? 1 : 0;
    // The separator is tested as well, so that the next round can't read beyond the terminator. "1
    // 0" sets wholeWords to 1 and matchCase to 0 and leaves the later words alone, apart from the
    // regular expression cleared above.
    if (!value[2 * i + 1]) return;
  }
}

void add_to_history(History& h, const std::string& text) {
  auto same = [&](const std::string& e) {
    if (e.size() != text.size()) return false;
    for (size_t i = 0; i < e.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(e[i])) !=
          std::tolower(static_cast<unsigned char>(text[i])))
        return false;
    return true;
  };
  // Removing the old entry before inserting makes a repeated text move to the front in its new
  // spelling, without pushing out another one.
  for (size_t i = 0; i < h.size(); ++i)
    if (same(h[i])) {
      h.erase(h.begin() + long(i));
      break;
    }
  h.insert(h.begin(), text);
  if (h.size() > kHistoryMax) h.resize(kHistoryMax);
}

namespace {
std::string history_key(bool replace, size_t n) {
  // One digit is enough, since n stays below kHistoryMax.
  return std::string(key_text(replace ? kKeyReplace : kKeyFind)) + char('0' + n);
}
}  // namespace

History read_history(bool replace) {
  History h;
  const std::string file = settings_file();
  for (size_t n = 0; n < kHistoryMax; ++n) {
    char buf[256];
    size_t len = file_get_string(file.c_str(), key_text(kSecWorkbench),
                                 history_key(replace, n).c_str(), "", buf, sizeof buf);
    // Skipped keys leave no gap: with only find0 and find2 filled, the history has two entries.
    if (len) h.emplace_back(buf, len);
  }
  return h;
}

void write_history(bool replace, const History& h) {
  const std::string file = settings_file();
  // Goes through every key and not just the entries in h, so that a history that became shorter
  // leaves no old text behind in the settings.
  for (size_t n = 0; n < kHistoryMax; ++n)
    file_write_string(file.c_str(), key_text(kSecWorkbench), history_key(replace, n).c_str(),
                      n < h.size() ? h[n].c_str() : "");
}

}  // namespace wb
