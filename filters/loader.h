// Loading the filter libraries named in the build settings and offering them an output line.
// In the Windows build a filter is a library with CHECKLINE at ordinal 2; in the host build the
// names of the six delivered libraries answer with their recognisers, so that the build
// pipeline's portable part is tested with the real rules.
#pragma once

#include <cstddef>

#include "filters/checkline.h"

namespace filters {

struct LoadedFilter {
  void* library = nullptr;  // the library handle (Windows) or the built-in entry (host)
  CheckLineFn check = nullptr;
};

enum class LoadResult {
  ok,
  not_loadable,  // the library cannot be loaded
  no_entry,      // it has no CHECKLINE, or its ordinal 2 is another entry
};

// Loads file_name (as written in the settings, for example "msggcc.dll") and binds its
// CHECKLINE: the entry named "CheckLine" without regard to case and the entry at ordinal 2
// must be the same. Only on ok is *out filled (and free_filter owes it).
LoadResult load_filter(const char* file_name, LoadedFilter* out);
void free_filter(LoadedFilter* filter);

// Offers line to the filters in order, each with a copy of its own (a filter may cut its
// copy), result zero-filled before each call. The index of the first filter that recognises
// the line, its answer in *result; -1 when none does.
int offer_line(const LoadedFilter* list, size_t count, const char* line, FilterResult* result);

}  // namespace filters
