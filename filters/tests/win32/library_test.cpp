// The six filter libraries as binaries: each loads with LoadLibrary, exports CHECKLINE at
// ordinal 2 under the module name FILTER, and answers through that entry with the record laid
// out as the workbench reads it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "filters/checkline.h"
#include "filters/loader.h"

namespace {

struct Library {
  const char* name;
  const char* message;  // a line of its family
  const char* file;
  const char* position;
  const char* other;    // a line of another family, which it does not take
};

const Library kLibraries[] = {
    {"msglint.dll", "main.c 12 undefined x", "main.c", "12", "x.c:1:2: error: y"},
    {"msgintel.dll", "*** ERROR C202 IN LINE 12 OF MAIN.C: 'x': undefined", "MAIN.C", "12",
     "main.c(12) : error C2065: x"},
    {"msgturbo.dll", "Warning a.c 7: Possible use of x", "a.c", "7", "main.c 12 undefined x"},
    {"filter.dll", "main.c(12) : error C2065: x", "main.c", "12", "main.c 12 undefined x"},
    {"msgiar.dll", "\"main.c\",12  Error[Pe020]: x", "main.c", "12", "Warning a.c 7: y"},
    {"msggcc.dll", "C:\\x\\y.c:12:5: error: expected ';'", "C:\\x\\y.c", "12,5",
     "main.c 12 undefined x"},
};

// The name in the library's export directory.
std::string module_name(HMODULE lib) {
  auto* base = reinterpret_cast<const BYTE*>(lib);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(
      base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  auto* exp = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
  return reinterpret_cast<const char*>(base + exp->Name);
}

TEST(FilterLibraries, ExportCheckLineAtOrdinalTwo) {
  for (const Library& l : kLibraries) {
    SCOPED_TRACE(l.name);
    HMODULE lib = LoadLibraryA(l.name);
    ASSERT_NE(lib, nullptr);
    FARPROC byOrdinal = GetProcAddress(lib, MAKEINTRESOURCEA(2));
    ASSERT_NE(byOrdinal, nullptr);
    EXPECT_EQ(byOrdinal, GetProcAddress(lib, "CHECKLINE"));
    EXPECT_STREQ(module_name(lib).c_str(), "FILTER.dll");
    auto check = reinterpret_cast<CheckLineFn>(reinterpret_cast<void*>(byOrdinal));

    filters::FilterResult r;
    std::memset(&r, 0, sizeof r);
    std::string line = l.message;
    ASSERT_EQ(check(line.data(), &r), 1);
    EXPECT_STREQ(r.file, l.file);
    EXPECT_STREQ(r.position, l.position);
    EXPECT_STREQ(r.application, "struct.dll");
    EXPECT_EQ(unsigned{r.line_offset}, 0u);

    std::memset(&r, 0, sizeof r);
    line = l.other;
    EXPECT_EQ(check(line.data(), &r), 0);
    EXPECT_EQ(check(nullptr, &r), 0);
    FreeLibrary(lib);
  }
}

// The loader of the build pipeline binds the same entry, and refuses what is not a filter.
TEST(FilterLibraries, TheLoaderBindsThemAndRefusesOthers) {
  for (const Library& l : kLibraries) {
    filters::LoadedFilter f;
    ASSERT_EQ(filters::load_filter(l.name, &f), filters::LoadResult::ok) << l.name;
    filters::FilterResult r;
    EXPECT_EQ(filters::offer_line(&f, 1, l.message, &r), 0);
    EXPECT_STREQ(r.file, l.file);
    filters::free_filter(&f);
  }
  filters::LoadedFilter f;
  EXPECT_EQ(filters::load_filter("nothere.dll", &f), filters::LoadResult::not_loadable);
  EXPECT_EQ(filters::load_filter("kernel32.dll", &f), filters::LoadResult::no_entry);
}

}  // namespace
