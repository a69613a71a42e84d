// The execute requests of the DDE service (dde_request.h).
#include "workbench/dde_request.h"

#include <cstring>

namespace wb {

namespace {

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool section_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '.' || c == '_' || c == '-';
}

// Characters that no file name holds (the separators and wildcards of the file system, the
// second colon of a stream name), and those a command interpreter acts on: the path is never
// given to one, and a request that carries them is not what a file manager sends.
bool refused_in_path(char c) { return std::strchr("<>\"|?*:/&^%", c) != nullptr; }

char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, also with an extension ("NUL.c"): the
// system opens the device, not a file, under such a name in every folder.
bool names_device(const std::string& component) {
  std::string base = component.substr(0, component.find('.'));
  for (char& c : base) c = upper(c);
  for (const char* d : {"CON", "PRN", "AUX", "NUL"})
    if (base == d) return true;
  return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
         base[3] >= '1' && base[3] <= '9';
}

DdeRefusal check_path(const std::string& p) {
  if (p.size() > kDdePathLimit) return DdeRefusal::PathTooLong;
  if (p.size() >= 2 && (p[0] == '\\' || p[0] == '/') && (p[1] == '\\' || p[1] == '/'))
    return DdeRefusal::Share;
  char drive = upper(p[0]);
  if (p.size() < 4 || drive < 'A' || drive > 'Z' || p[1] != ':' || p[2] != '\\')
    return DdeRefusal::NotAbsolute;
  for (size_t i = 2; i < p.size(); ++i)
    if (refused_in_path(p[i])) return DdeRefusal::Character;
  // The components after the drive's backslash: each one a name.
  size_t at = 3;
  while (true) {
    size_t end = p.find('\\', at);
    std::string c = p.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (c.empty() || c == "." || c == ".." || c.back() == ' ' || c.back() == '.')
      return DdeRefusal::Component;
    if (names_device(c)) return DdeRefusal::Device;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return DdeRefusal::None;
}

}  // namespace

DdeRequest parse_dde_request(const char* data, size_t size) {
  DdeRequest r;
  if (!data) size = 0;
  size_t n = 0;
  while (n < size && data[n]) ++n;
  for (size_t i = n; i < size; ++i)
    if (data[i]) {
      r.refusal = DdeRefusal::TooLong;
      return r;
    }
  if (n > kDdeRequestLimit) {
    r.refusal = DdeRefusal::TooLong;
    return r;
  }
  std::string text(data ? data : "", n);
  for (char c : text)
    if (is_control(static_cast<unsigned char>(c))) {
      r.refusal = DdeRefusal::Control;
      return r;
    }
  if (text.compare(0, 5, "open ") != 0) {
    r.refusal = DdeRefusal::Command;
    return r;
  }
  size_t blank = text.find(' ', 5);
  std::string section = text.substr(5, blank == std::string::npos ? std::string::npos : blank - 5);
  bool sectionOk = !section.empty() && section.size() <= kDdeSectionLimit;
  for (char c : section) sectionOk = sectionOk && section_character(c);
  if (!sectionOk) {
    r.refusal = DdeRefusal::Section;
    return r;
  }
  std::string path = blank == std::string::npos ? "" : text.substr(blank + 1);
  if (path.empty()) {
    r.refusal = DdeRefusal::NoPath;
    return r;
  }
  if (path[0] == '"') {
    if (path.size() < 2 || path.back() != '"' || path.find('"', 1) != path.size() - 1) {
      r.refusal = DdeRefusal::Quotes;
      return r;
    }
    path = path.substr(1, path.size() - 2);
    if (path.empty()) {
      r.refusal = DdeRefusal::NoPath;
      return r;
    }
  } else if (path.find('"') != std::string::npos) {
    r.refusal = DdeRefusal::Quotes;
    return r;
  }
  r.refusal = check_path(path);
  if (r.refusal != DdeRefusal::None) return r;
  r.section = section;
  r.path = path;
  return r;
}

}  // namespace wb
