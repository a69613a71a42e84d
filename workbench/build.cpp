// The portable part of a build (build.h).
#include "workbench/build.h"

#include <cstring>

#include "compile/parameters.h"
#include "platform/charset.h"

namespace wb {

// The result grows in r and reaches out only at the end, which is what leaves out untouched on a
// false return. For C:\src\a.tar.c, %f gives a.tar.c, %n gives a.tar and %p gives C:\src.
bool expand_build_text(std::string_view text, const char* document, std::string* out) {
  std::string path = document ? document : "";
  const size_t slash = path.find_last_of("\\/");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
  std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
  if (folder.size() == 2 && folder[1] == ':') folder += '\\';  // a drive's root keeps its slash
  std::string r;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '%' || i + 1 >= text.size()) {
      r += c;
      continue;
    }
    // Taking k consumes both characters, so the second % of %% does not start a placeholder: %%f
    // stays %%f, even without a document.
    const char k = text[++i];
    if ((k == 'f' || k == 'n' || k == 'p') && !document) return false;
    if (k == 'f') r += name;
    else if (k == 'n') r += base;
    else if (k == 'p') r += folder;
    else r += {'%', k};
  }
  *out = r;
  return true;
}

void split_command(std::string_view command, std::string* program, std::string* arguments) {
  size_t i = command.find_first_not_of(' ');
  if (i == std::string_view::npos) i = command.size();
  command.remove_prefix(i);
  program->clear();
  arguments->clear();
  if (!command.empty() && command[0] == '"') {
    const size_t close = command.find('"', 1);
    *program = std::string(command.substr(1, close == std::string_view::npos ? close : close - 1));
    if (close == std::string_view::npos) return;
    command.remove_prefix(close + 1);
    if (!command.empty() && command[0] == ' ') *arguments = std::string(command.substr(1));
    else *arguments = std::string(command);
    return;
  }
  const size_t blank = command.find(' ');
  *program = std::string(command.substr(0, blank));
  if (blank != std::string_view::npos) *arguments = std::string(command.substr(blank + 1));
}

std::string parameter_workdir(std::string_view w) {
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (w.size() == 1 && letter(w[0])) return std::string(w) + ":\\";
  if (w.size() == 2 && letter(w[0]) && w[1] == ':') return std::string(w) + "\\";
  if (w.size() == 3 && letter(w[0]) && w[1] == ':' && w[2] == '\\') return std::string(w);
  if (!w.empty() && w.back() == '\\') w.remove_suffix(1);
  return std::string(w);
}

bool build_parameters(const std::string& output, const std::string& input,
                      std::string_view command, const std::string& workdir, std::string* text) {
  compile::Parameters p;
  p.output = output;
  p.input = input;
  std::string arguments;
  split_command(command, &p.program, &arguments);
  for (size_t i = 0; i < arguments.size(); ++i) {
    p.arguments += arguments[i];
    // Stepping over the second % keeps it from pairing with the one after it: %%%% becomes %%, and
    // %%% becomes %% too.
    if (arguments[i] == '%' && i + 1 < arguments.size() && arguments[i + 1] == '%') ++i;
  }
  p.workdir = parameter_workdir(workdir);
  return compile::format_parameters(p, text);
}

std::string utf8_to_1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t i = 0; i < text.size();) {
    size_t k;
    const uint32_t c = plat::decode_utf8(p + i, text.size() - i, &k);
    // No well-formed sequence starts here: one byte is copied and decoding resumes at the next, so
    // the loop still advances when k is 0.
    if (k == 0) {
      out += text[i++];
      continue;
    }
    const int b = plat::unicode_to_cp1252(c);
    out += b < 0 ? '?' : char(b);
    i += k;
  }
  return out;
}

// One byte of the current line (not a line feed): into the filters' copy, and shown at once
// unless the line's text is being held back.
void OutputSplitter::add(char c, std::string& shown) {
  if (!skipping_) {
    if (line_.size() < kMaxLine) line_ += c;
    else skipping_ = true;
  }
  // Once something is held, ASCII must queue behind it too, or it would overtake the held text in
  // the window.
  if (kind_ == Kind::bytes || (held_.empty() && static_cast<unsigned char>(c) < 0x80))
    shown += c;
  else
    held_ += c;
}

// Decides about the held text when the line has shown what it is: an ill-formed sequence shows
// the held bytes as they are; at the line's end, or with kMaxLine bytes held, the well-formed
// text is shown converted (at the end a sequence cut off is ill-formed).
void OutputSplitter::settle(std::string& shown, bool lineEnds) {
  const auto* p = reinterpret_cast<const unsigned char*>(held_.data());
  bool cut = false;
  while (checked_ < held_.size()) {
    size_t k;
    plat::decode_utf8(p + checked_, held_.size() - checked_, &k, &cut);
    if (k == 0) break;
    checked_ += k;
  }
  // C3 at the end of one piece may be followed by A4 in the next, so a cut sequence waits and
  // counts as ill-formed only when the line ends.
  const bool illFormed = checked_ < held_.size() && (!cut || lineEnds);
  if (illFormed) {
    kind_ = Kind::bytes;
    shown += held_;
    held_.clear();
    checked_ = 0;
  } else if (lineEnds || held_.size() >= kMaxLine) {
    // With nothing held the kind stays as it is: a plain ASCII line remains open, and a line
    // already shown as bytes is not turned into UTF-8.
    if (!held_.empty()) kind_ = Kind::utf8;
    shown += utf8_to_1252(std::string_view(held_).substr(0, checked_));
    held_.erase(0, checked_);
    checked_ = 0;
  }
}

std::string OutputSplitter::take(const char* bytes, size_t n) {
  std::string shown;
  shown.reserve(n + 1);
  for (size_t i = 0; i < n; ++i) {
    // The filters get the line as a C string, which a zero byte would end early.
    char c = bytes[i] ? bytes[i] : '.';
    // In CR CR LF the second CR releases the first as text, and the LF then drops the second.
    if (heldCr_) {
      heldCr_ = false;
      if (c != '\n') add('\r', shown);
    }
    if (c == '\r') {
      heldCr_ = true;
      continue;
    }
    if (c != '\n') {
      add(c, shown);
      continue;
    }
    // This has to come before the line feed and the callback: it puts out the held text first and
    // fixes kind_, which decides the form the filters get.
    settle(shown, true);
    shown += c;
    // The pointer is good only during the call: a converted string is a temporary, and line_ is
    // cleared next.
    onLine_(kind_ == Kind::utf8 ? utf8_to_1252(line_).c_str() : line_.c_str(), number_++);
    line_.clear();
    skipping_ = false;
    kind_ = Kind::open;
  }
  if (!held_.empty()) settle(shown, false);
  return shown;
}

std::string OutputSplitter::finish() {
  std::string shown;
  settle(shown, true);
  if (heldCr_) shown += '\r';
  heldCr_ = false;
  line_.clear();
  skipping_ = false;
  kind_ = Kind::open;
  return shown;
}

}  // namespace wb
