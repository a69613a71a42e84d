// Windows: a file given new contents through write_beside keeps its attributes (hidden,
// archive), as a file saved in place would, and keeps its other names (hard links).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/files.h"

namespace {

class WriteBeside : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[MAX_PATH];
    ASSERT_NE(GetTempPathA(sizeof folder, folder), 0u);
    dir_ = std::string(folder) + "plat-write-beside-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(dir_.c_str(), nullptr);
  }
  void TearDown() override {
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA((dir_ + "\\*").c_str(), &d);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        const std::string p = dir_ + "\\" + d.cFileName;
        SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(p.c_str());
      } while (FindNextFileA(h, &d));
      FindClose(h);
    }
    RemoveDirectoryA(dir_.c_str());
  }

  std::string path(const char* name) const { return dir_ + "\\" + name; }

  static void put(const std::string& p, const std::string& bytes, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    HANDLE h = CreateFileA(p.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD put = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
    CloseHandle(h);
  }
  static std::string get(const std::string& p) {
    HANDLE h = CreateFileA(p.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "(missing)";
    char buffer[256];
    DWORD got = 0;
    ReadFile(h, buffer, sizeof buffer, &got, nullptr);
    CloseHandle(h);
    return std::string(buffer, got);
  }
  // The names in the folder.
  int count() const {
    int n = 0;
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA((dir_ + "\\*").c_str(), &d);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do {
      if (std::string(d.cFileName) != "." && std::string(d.cFileName) != "..") ++n;
    } while (FindNextFileA(h, &d));
    FindClose(h);
    return n;
  }

  static plat::WriteFailure write_new(const std::string& target, bool byName) {
    return byName ? plat::write_beside(target.c_str(),
                                       [](const char* fresh) {
                                         plat::OwnedFile f(plat::file_create(fresh));
                                         return f && plat::file_write(f.get(), "new", 3);
                                       })
                  : plat::write_beside(target.c_str(), [](plat::File f) { return plat::file_write(f, "new", 3); });
  }

  std::string dir_;
};

TEST_F(WriteBeside, KeepsTheTargetsAttributes) {
  const std::string target = path("t.txt");
  const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
  for (bool byName : {false, true}) {
    SCOPED_TRACE(byName ? "by name" : "through the open file");
    put(target, "old", kept);
    ASSERT_EQ(GetFileAttributesA(target.c_str()) & kept, kept);
    ASSERT_EQ(write_new(target, byName), plat::WriteFailure::None);
    EXPECT_EQ(GetFileAttributesA(target.c_str()) & kept, kept);
    EXPECT_EQ(get(target), "new");
    EXPECT_EQ(count(), 1);
  }
}

// Both names of a file with two keep naming one file, which has the new contents.
TEST_F(WriteBeside, KeepsAHardLink) {
  for (bool byName : {false, true}) {
    SCOPED_TRACE(byName ? "by name" : "through the open file");
    DeleteFileA(path("other").c_str());
    put(path("t.txt"), "old contents");
    ASSERT_TRUE(CreateHardLinkA(path("other").c_str(), path("t.txt").c_str(), nullptr));
    ASSERT_EQ(write_new(path("t.txt"), byName), plat::WriteFailure::None);
    EXPECT_EQ(get(path("t.txt")), "new");
    EXPECT_EQ(get(path("other")), "new");
    EXPECT_EQ(count(), 2);
  }
}

// A program ended while it writes (Ctrl+C in a console runs its handler on a thread of its own)
// removes the fresh file, which the writer still has open; the target stays as it was.
TEST_F(WriteBeside, TheFileInWritingGoesEvenWhileItIsOpen) {
  for (bool byName : {false, true}) {
    SCOPED_TRACE(byName ? "by name" : "through the open file");
    put(path("t.txt"), "old");
    auto removeWhileOpen = [](plat::File f) {
      const bool wrote = plat::file_write(f, "half", 4);
      plat::remove_file_in_writing();
      return wrote;
    };
    const plat::WriteFailure r =
        byName ? plat::write_beside(path("t.txt").c_str(),
                                    [&](const char* fresh) {
                                      plat::OwnedFile f(plat::file_create(fresh));
                                      return f && removeWhileOpen(f.get());
                                    })
               : plat::write_beside(path("t.txt").c_str(), removeWhileOpen);
    EXPECT_NE(r, plat::WriteFailure::None);
    EXPECT_EQ(get(path("t.txt")), "old");
    EXPECT_EQ(count(), 1);
  }
}

// A write-protected file is refused and stays as it was.
TEST_F(WriteBeside, RefusesAWriteProtectedTarget) {
  put(path("t.txt"), "old", FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(write_new(path("t.txt"), false), plat::WriteFailure::ReadOnly);
  EXPECT_EQ(get(path("t.txt")), "old");
  EXPECT_EQ(count(), 1);
}

}  // namespace
