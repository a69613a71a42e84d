// libFuzzer target of the DDE service's requests and of the symbol library: any bytes are
// read without fault; a request that is taken names a full path on a local drive without a
// share, "..", a device or a character a command interpreter acts on, within the bounds, and
// is taken again, unchanged, when sent once more in the quoted form.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "workbench/dde_request.h"
#include "workbench/symbols.h"

namespace {

void fail(const char* what, const std::string& path) {
  std::fprintf(stderr, "dde request: %s: %s\n", what, path.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<wb::Symbol> symbols;
  wb::parse_symbol_library(data, size, symbols);

  wb::DdeRequest r = wb::parse_dde_request(reinterpret_cast<const char*>(data), size);
  if (r.refusal != wb::DdeRefusal::None) return 0;
  const std::string& p = r.path;
  if (p.size() > wb::kDdePathLimit || p.size() < 4) fail("length", p);
  if (!((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) || p[1] != ':' || p[2] != '\\')
    fail("not a drive path", p);
  for (size_t at = 3;;) {
    size_t end = p.find('\\', at);
    std::string c = p.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (c.empty() || c == "." || c == "..") fail("component", p);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  for (size_t i = 2; i < p.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    if (c < 0x20 || c == 0x7F || std::strchr("<>\"|?*:/&^%", char(c))) fail("character", p);
  }
  if (r.section.empty() || r.section.size() > wb::kDdeSectionLimit) fail("section", r.section);
  std::string again = "open " + r.section + " \"" + p + "\"";
  if (again.size() <= wb::kDdeRequestLimit) {
    wb::DdeRequest r2 = wb::parse_dde_request(again.data(), again.size());
    if (r2.refusal != wb::DdeRefusal::None || r2.path != p || r2.section != r.section)
      fail("not taken again", p);
  }
  return 0;
}
