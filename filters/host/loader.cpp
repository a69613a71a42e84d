// The host build's filter loading (loader.h): the six delivered library names answer with the
// recognisers built in; any other name cannot be loaded.
#include <cctype>
#include <string>

#include "filters/loader.h"
#include "filters/rules.h"

namespace filters {

namespace {

GccContext gccContext;

uint16_t msglint(char* line, FilterResult* r) { return check_msglint(line, r); }
uint16_t msgintel(char* line, FilterResult* r) { return check_msgintel(line, r); }
uint16_t msgturbo(char* line, FilterResult* r) { return check_msgturbo(line, r); }
uint16_t filter(char* line, FilterResult* r) { return check_filter(line, r); }
uint16_t msgiar(char* line, FilterResult* r) { return check_msgiar(line, r); }
uint16_t msggcc(char* line, FilterResult* r) { return check_msggcc(line, r, &gccContext); }

struct BuiltIn {
  const char* name;
  CheckLineFn check;
};
const BuiltIn kBuiltIn[] = {{"msglint.dll", msglint}, {"msgintel.dll", msgintel},
                            {"msgturbo.dll", msgturbo}, {"filter.dll", filter},
                            {"msgiar.dll", msgiar},     {"msggcc.dll", msggcc}};

// The file name without its folder, lower case, with ".dll" when it has no extension.
std::string library_key(const char* file_name) {
  std::string name(file_name);
  size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name.find('.') == std::string::npos) name += ".dll";
  return name;
}

}  // namespace

LoadResult load_filter(const char* file_name, LoadedFilter* out) {
  std::string key = library_key(file_name);
  for (const BuiltIn& b : kBuiltIn) {
    if (key != b.name) continue;
    if (b.check == msggcc) gccContext = GccContext();  // a library loads with fresh state
    out->library = const_cast<BuiltIn*>(&b);
    out->check = b.check;
    return LoadResult::ok;
  }
  return LoadResult::not_loadable;
}

void free_filter(LoadedFilter* filter) { *filter = LoadedFilter(); }

}  // namespace filters
