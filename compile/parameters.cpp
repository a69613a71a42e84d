// The parameter file, the tool search and the tool's command line (parameters.h).
#include "compile/parameters.h"

namespace compile {

namespace {

// Splits the text of a parameter file into five strings and joins them again, lists the paths
// where a tool may lie, and builds the command line that starts the one found. The functions share
// no state and open no file: program_candidates only composes names, so finding out which of them
// exists is left to the caller, who then gives that path to tool_command_line as found.
bool is_separator(char c) { return c == '\\' || c == '/'; }
bool is_alpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only text is lowered, so end must be given in lower case.
bool ends_with_ignoring_case(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (size_t i = 0; i < end.size(); ++i)
    if (lower(text[text.size() - end.size() + i]) != end[i]) return false;
  return true;
}

std::string join(std::string_view dir, std::string_view name) {
  std::string out(dir);
  if (!out.empty() && !is_separator(out.back()) && out.back() != ':') out += '\\';
  return out.append(name);
}

}  // namespace

bool parse_parameters(std::string_view text, Parameters* out) {
  std::string* fields[] = {&out->output, &out->input, &out->program, &out->arguments,
                           &out->workdir};
  // Parsing may stop before the fifth field, so clearing first keeps a reused Parameters from
  // holding old values. After a false return the fields before the bad line are already filled.
  for (std::string* f : fields) f->clear();
  size_t at = 0;
  for (std::string* f : fields) {
    if (at >= text.size()) break;
    size_t end = text.find('\n', at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? end : end - at);
    at = end == std::string_view::npos ? text.size() : end + 1;
    // One carriage return is dropped before the length is checked, so 32767 characters plus "\r\n"
    // still pass.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxLine || line.find('\0') != std::string_view::npos) return false;
    f->assign(line);
  }
  return true;
}

bool format_parameters(const Parameters& p, std::string* text) {
  std::string out;
  for (const std::string* f : {&p.output, &p.input, &p.program, &p.arguments, &p.workdir}) {
    // The explicit length 3 keeps the zero byte in the set; without it the literal would end after
    // "\r\n".
    if (f->size() > kMaxLine || f->find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
      return false;
    out.append(*f).append("\r\n");
  }
  *text = std::move(out);
  return true;
}

char workdir_drive(std::string_view workdir) {
  if (workdir.size() < 2 || workdir[1] != ':' || !is_alpha(workdir[0])) return 0;
  char c = workdir[0];
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::vector<std::string> program_candidates(std::string_view program, std::string_view dir,
                                            std::string_view path) {
  std::vector<std::string> out;
  if (program.empty()) return out;
  // The colon counts as a separator, so "C:tcc" has the base "tcc" and is not searched along path.
  size_t lastSep = program.find_last_of("\\/:");
  std::string_view base = lastSep == std::string_view::npos ? program : program.substr(lastSep + 1);
  if (base.empty()) return out;
  std::vector<std::string_view> extensions;
  // Looks at the base alone, so a dot in a folder name does not count as an extension.
  if (base.find('.') != std::string_view::npos)
    extensions = {""};
  else
    extensions = {".com", ".exe", ".bat", ".cmd"};

  std::vector<std::string> folders;
  if (lastSep != std::string_view::npos) {
    // An empty folder stands for "use the name unchanged" in the loop below.
    bool rooted = is_separator(program[0]) || workdir_drive(program) != 0;
    folders.push_back(rooted ? std::string() : std::string(dir));
  } else {
    folders.push_back(std::string(dir));
    for (size_t at = 0; at <= path.size();) {
      size_t end = path.find(';', at);
      if (end == std::string_view::npos) end = path.size();
      std::string_view folder = path.substr(at, end - at);
      if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"')
        folder = folder.substr(1, folder.size() - 2);
      // An empty entry, as in "a;;b", would otherwise yield the bare name through that same rule.
      if (!folder.empty()) folders.push_back(std::string(folder));
      at = end + 1;
    }
  }
  // Folders form the outer loop, so each extension is tried in one folder before the next folder's
  // turn.
  for (const std::string& folder : folders)
    for (std::string_view ext : extensions) {
      std::string name(program);
      name.append(ext);
      out.push_back(folder.empty() ? name : join(folder, name));
    }
  return out;
}

bool is_batch(std::string_view file) {
  return ends_with_ignoring_case(file, ".bat") || ends_with_ignoring_case(file, ".cmd");
}

std::string tool_command_line(std::string_view found, std::string_view arguments,
                              std::string_view comspec) {
  std::string tool = "\"";
  tool.append(found).append("\"");
  if (!arguments.empty()) tool.append(" ").append(arguments);
  // Tests the file found, so a tool named without extension but found as .bat also gets the
  // interpreter.
  if (!is_batch(found)) return tool;
  // /s: the interpreter takes everything between the first and the last quote as the command.
  std::string line = "\"";
  line.append(comspec).append("\" /d /s /c \"").append(tool).append("\"");
  return line;
}

std::string error_text(const char* message) {
  std::string text = kErrorPrefix;
  for (const char* c = message; *c; ++c) {
    if (*c == '\n') text += '\r';
    text += *c;
  }
  return text;
}

}  // namespace compile
