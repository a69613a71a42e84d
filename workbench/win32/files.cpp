// Win32 side of the file seam (files.h).
#include <windows.h>

#include <cstdio>

#include "workbench/files.h"

namespace wb {

// Directories count as existing too, and a path whose attributes can't be read for another reason,
// such as denied access, counts as absent.
bool file_exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

bool file_read_only(const char* path) {
  DWORD a = GetFileAttributesA(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY);
}

// Packs the last write time as DOS date and time, local and in two-second steps: noon on 1 January
// 2024 gives 0x5821 and 0x6000, so 0x58216000. The date sits in the high half, so a later time is
// a larger number; 0 means failure.
uint32_t file_time(const char* path) {
  WIN32_FILE_ATTRIBUTE_DATA a;
  if (!GetFileAttributesExA(path, GetFileExInfoStandard, &a)) return 0;
  FILETIME local;
  WORD date = 0, time = 0;
  if (!FileTimeToLocalFileTime(&a.ftLastWriteTime, &local) ||
      !FileTimeToDosDateTime(&local, &date, &time))
    return 0;
  return uint32_t(date) << 16 | time;
}

// Without the replace flag the move fails when the new name is taken.
bool rename_file(const char* from, const char* to) {
  if (file_fault_hit(FileFault::Rename)) return false;
  return MoveFileExA(from, to, MOVEFILE_WRITE_THROUGH) != 0;
}

// No copying is allowed, so a file can't move to another volume; a name from reserve_file_beside
// is in the target's own folder.
bool replace_file(const char* fresh, const char* target) {
  if (file_fault_hit(FileFault::Replace)) return false;
  return MoveFileExA(fresh, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool delete_file(const char* path) {
  if (file_fault_hit(FileFault::Delete)) return false;
  return DeleteFileA(path) != 0;
}

bool reserve_file_beside(const char* target, std::string& path) {
  if (file_fault_hit(FileFault::Reserve)) return false;
  std::string folder = folder_of(target);
  // "C:" stays as it is, since a backslash would turn the drive's current folder into its root.
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/' && folder.back() != ':')
    folder += '\\';
  static unsigned serial = 0;
  unsigned seed = unsigned(GetCurrentProcessId()) * 31 + GetTickCount();
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "~vl%05x.tmp", (seed + serial++) & 0xFFFFF);
    std::string candidate = folder + name;
    // CREATE_NEW: the name is ours only if nobody had it.
    HANDLE h = CreateFileA(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      // The empty file stays on disk and holds the name for the caller.
      CloseHandle(h);
      path = candidate;
      return true;
    }
    DWORD e = GetLastError();
    // Only a taken name is worth another try.
    if (e != ERROR_FILE_EXISTS && e != ERROR_ALREADY_EXISTS) return false;
  }
  return false;
}

bool make_folder(const char* path) {
  if (file_fault_hit(FileFault::MakeFolder)) return false;
  if (CreateDirectoryA(path, nullptr)) return true;
  // A folder already there counts as success, a plain file of that name does not.
  DWORD a = GetFileAttributesA(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace wb
