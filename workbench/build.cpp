// The portable part of a build (build.h).
#include "workbench/build.h"

#include <cstring>

#include "compile/parameters.h"

namespace wb {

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
    if (arguments[i] == '%' && i + 1 < arguments.size() && arguments[i + 1] == '%') ++i;
  }
  p.workdir = parameter_workdir(workdir);
  return compile::format_parameters(p, text);
}

std::string OutputSplitter::take(const char* bytes, size_t n) {
  std::string shown;
  shown.reserve(n + 1);
  auto add_line_byte = [&](char c) {
    if (skipping_) return;
    if (line_.size() < kMaxLine) line_ += c;
    else skipping_ = true;
  };
  for (size_t i = 0; i < n; ++i) {
    char c = bytes[i] ? bytes[i] : '.';
    if (heldCr_) {
      heldCr_ = false;
      if (c != '\n') {
        shown += '\r';
        add_line_byte('\r');
      }
    }
    if (c == '\r') {
      heldCr_ = true;
      continue;
    }
    shown += c;
    if (c == '\n') {
      onLine_(line_.c_str(), number_++);
      line_.clear();
      skipping_ = false;
    } else {
      add_line_byte(c);
    }
  }
  return shown;
}

std::string OutputSplitter::finish() {
  std::string shown = heldCr_ ? "\r" : "";
  heldCr_ = false;
  line_.clear();
  skipping_ = false;
  return shown;
}

}  // namespace wb
