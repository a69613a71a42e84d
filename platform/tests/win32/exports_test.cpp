// A library's entries found by name without regard to case, on a system library whose export
// names are known: the same entry as GetProcAddress with the exact name, and none for a name
// the library does not export or for a prefix of one.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/win32/exports.h"

namespace {

TEST(FindExportIgnoringCase, FindsTheEntryInAnyCaseAndNothingElse) {
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  ASSERT_NE(kernel, nullptr);
  const FARPROC exact = GetProcAddress(kernel, "GetTickCount");
  ASSERT_NE(exact, nullptr);
  for (const char* name : {"GetTickCount", "gettickcount", "GETTICKCOUNT", "gETtICKcOUNT"})
    EXPECT_EQ(plat::FindExportIgnoringCase(kernel, name), exact) << name;
  for (const char* name : {"GetTickCoun", "GetTickCountX", "", "KeineSolcheFunktion"})
    EXPECT_EQ(plat::FindExportIgnoringCase(kernel, name), nullptr) << name;
  EXPECT_EQ(plat::FindExportIgnoringCase(nullptr, "GetTickCount"), nullptr);
}

}  // namespace
