// Win32 half of the file seam. Paths arrive as ANSI text in the program's code page and go to
// the wide file functions, as long paths ("\\?\C:\...") where they pass MAX_PATH, so that a name
// derived from a file at the limit (its backup) still works. Replacing moves the fresh file
// over the target with the data on the disk before it returns; renaming refuses an existing
// target. A symbolic link is a reparse point, hard links are counted by the file's information.
#include <windows.h>

#include <string>

#include "platform/fault.h"
#include "platform/files.h"
#include "platform/files_system.h"

namespace plat {

namespace {

File from_handle(HANDLE h) { return h == INVALID_HANDLE_VALUE ? kNoFile : reinterpret_cast<File>(h); }
HANDLE to_handle(File f) { return reinterpret_cast<HANDLE>(f); }

// The wide form of path; beyond MAX_PATH the long form of its full path (which takes no "."
// or ".." and no forward slashes, hence made full first). False when it cannot be made.
bool wide(const char* path, std::wstring& out) noexcept {
  try {
    int n = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    if (n <= 0) return false;
    out.assign(size_t(n - 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path, -1, out.data(), n);
    if (out.size() < MAX_PATH || out.rfind(L"\\\\?\\", 0) == 0) return true;
    DWORD need = GetFullPathNameW(out.c_str(), 0, nullptr, nullptr);
    if (need == 0) return false;
    std::wstring full(need, L'\0');
    DWORD got = GetFullPathNameW(out.c_str(), need, full.data(), nullptr);
    if (got == 0 || got >= need) return false;
    full.resize(got);
    out = full.rfind(L"\\\\", 0) == 0 ? L"\\\\?\\UNC\\" + full.substr(2) : L"\\\\?\\" + full;
    return true;
  } catch (...) {
    return false;
  }
}

// A file being written may be read by others, not written. It may be deleted meanwhile (it
// goes when the last handle closes): a program ended while it writes removes its fresh file so.
HANDLE create(const char* path, DWORD disposition) {
  std::wstring w;
  if (!wide(path, w)) {
    SetLastError(ERROR_INVALID_NAME);
    return INVALID_HANDLE_VALUE;
  }
  return CreateFileW(w.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                     nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

DWORD attributes(const char* path) {
  std::wstring w;
  return wide(path, w) ? GetFileAttributesW(w.c_str()) : INVALID_FILE_ATTRIBUTES;
}

bool attribute_data(const char* path, WIN32_FILE_ATTRIBUTE_DATA& a) {
  std::wstring w;
  return wide(path, w) && GetFileAttributesExW(w.c_str(), GetFileExInfoStandard, &a);
}

bool move(const char* from, const char* to, DWORD flags) {
  std::wstring f, t;
  return wide(from, f) && wide(to, t) && MoveFileExW(f.c_str(), t.c_str(), flags) != 0;
}

}  // namespace

File file_create(const char* path) {
  if (fault_hit(FaultOp::FileCreate)) return kNoFile;
  return from_handle(create(path, CREATE_ALWAYS));
}

File file_open(const char* path, bool write) {
  if (fault_hit(FaultOp::FileOpen)) return kNoFile;
  std::wstring w;
  if (!wide(path, w)) return kNoFile;
  DWORD access = write ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
  // Writers deny other writers, as the swap files always did.
  DWORD share = write ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
  return from_handle(
      CreateFileW(w.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool file_seek(File f, uint64_t offset) {
  if (fault_hit(FaultOp::FileSeek)) return false;
  LARGE_INTEGER li;
  li.QuadPart = static_cast<LONGLONG>(offset);
  return SetFilePointerEx(to_handle(f), li, nullptr, FILE_BEGIN) != 0;
}

int64_t file_read(File f, void* buf, size_t n) {
  if (fault_hit(FaultOp::FileRead)) return -1;
  n = fault_read_limit(n);
  size_t done = 0;
  while (done < n) {
    DWORD chunk = n - done > 0x40000000 ? 0x40000000 : static_cast<DWORD>(n - done);
    DWORD got = 0;
    if (!ReadFile(to_handle(f), static_cast<char*>(buf) + done, chunk, &got, nullptr)) return -1;
    if (got == 0) break;
    done += got;
  }
  return static_cast<int64_t>(done);
}

bool file_write(File f, const void* buf, size_t n) {
  if (fault_hit(FaultOp::FileWrite)) return false;
  size_t done = 0;
  while (done < n) {
    DWORD chunk = n - done > 0x40000000 ? 0x40000000 : static_cast<DWORD>(n - done);
    DWORD put = 0;
    if (!WriteFile(to_handle(f), static_cast<const char*>(buf) + done, chunk, &put, nullptr) ||
        put == 0)
      return false;
    done += put;
  }
  return true;
}

int64_t file_size(File f) {
  if (fault_hit(FaultOp::FileSize)) return -1;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(to_handle(f), &size)) return -1;
  return static_cast<int64_t>(size.QuadPart);
}

void file_close(File f) {
  if (f != kNoFile) CloseHandle(to_handle(f));
}

bool file_exists(const char* path) {
  if (fault_hit(FaultOp::FileExists)) return false;
  return attributes(path) != INVALID_FILE_ATTRIBUTES;
}

bool file_read_only(const char* path) {
  if (fault_hit(FaultOp::FileReadOnly)) return false;
  return sys::write_protected(path);
}

bool file_regular(const char* path) {
  if (fault_hit(FaultOp::FileRegular)) return false;
  DWORD a = GetFileAttributesA(path);
  if (a == INVALID_FILE_ATTRIBUTES || (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
    return false;
  // Devices and pipes may pass the attributes; what the system reads from is a disk file.
  HANDLE h = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool disk = GetFileType(h) == FILE_TYPE_DISK;
  CloseHandle(h);
  return disk;
}

uint32_t file_time(const char* path) {
  if (fault_hit(FaultOp::FileTime)) return 0;
  WIN32_FILE_ATTRIBUTE_DATA a;
  if (!attribute_data(path, a)) return 0;
  FILETIME local;
  WORD date = 0, time = 0;
  if (!FileTimeToLocalFileTime(&a.ftLastWriteTime, &local) ||
      !FileTimeToDosDateTime(&local, &date, &time))
    return 0;
  return uint32_t(date) << 16 | time;
}

FileStamp file_stamp(const char* path) {
  if (fault_hit(FaultOp::FileTime)) return kNoFileStamp;
  WIN32_FILE_ATTRIBUTE_DATA a;
  if (!attribute_data(path, a)) return kNoFileStamp;
  // 100-nanosecond steps since 1601, UTC.
  uint64_t t = uint64_t(a.ftLastWriteTime.dwHighDateTime) << 32 | a.ftLastWriteTime.dwLowDateTime;
  uint64_t size = uint64_t(a.nFileSizeHigh) << 32 | a.nFileSizeLow;
  return {int64_t(t), int64_t(size)};
}

bool file_rename(const char* from, const char* to) {
  if (fault_hit(FaultOp::FileRename)) return false;
  return move(from, to, MOVEFILE_WRITE_THROUGH);
}

bool file_replace(const char* fresh, const char* target) {
  if (fault_hit(FaultOp::FileReplace)) return false;
  return move(fresh, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool file_delete(const char* path) {
  if (fault_hit(FaultOp::FileDelete)) return false;
  std::wstring w;
  return wide(path, w) && DeleteFileW(w.c_str()) != 0;
}

bool make_folder(const char* path) {
  if (fault_hit(FaultOp::MakeFolder)) return false;
  std::wstring w;
  if (!wide(path, w)) return false;
  if (CreateDirectoryW(w.c_str(), nullptr)) return true;
  DWORD a = GetFileAttributesW(w.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool temp_file_name(const char* prefix, char* out, size_t cap) {
  if (fault_hit(FaultOp::FileCreate)) return false;
  char dir[MAX_PATH];
  DWORD n = GetTempPathA(sizeof dir, dir);
  if (n == 0 || n >= sizeof dir || cap < MAX_PATH) return false;
  // Unique number 0: the system picks a free name and creates the file empty.
  return GetTempFileNameA(dir, prefix, 0, out) != 0;
}

namespace sys {

File create_new(const char* path, bool& taken) {
  HANDLE h = create(path, CREATE_NEW);
  DWORD e = h == INVALID_HANDLE_VALUE ? GetLastError() : 0;
  taken = e == ERROR_FILE_EXISTS || e == ERROR_ALREADY_EXISTS;
  return from_handle(h);
}

unsigned name_seed() { return unsigned(GetCurrentProcessId()) * 31 + GetTickCount(); }

char separator() { return '\\'; }

bool write_protected(const char* path) {
  DWORD a = attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY);
}

// A symbolic link (a reparse point) leads to the file the system opens through it; a link
// whose file is missing, and every other name, is the target itself, as given (a short 8.3
// name stays short).
std::string real_target(const char* target) {
  const DWORD a = GetFileAttributesA(target);
  if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_REPARSE_POINT)) return target;
  HANDLE h = CreateFileA(target, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return target;
  char path[32768];
  const DWORD n = GetFinalPathNameByHandleA(h, path, sizeof path, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  CloseHandle(h);
  if (n == 0 || n >= sizeof path) return target;
  // "\\?\C:\..." and "\\?\UNC\server\..." as the ANSI functions take them.
  std::string real(path, n);
  if (real.rfind("\\\\?\\UNC\\", 0) == 0) return "\\\\" + real.substr(8);
  if (real.rfind("\\\\?\\", 0) == 0) return real.substr(4);
  return real;
}

bool keep_attributes(const char* target, const char* fresh) {
  if (fault_hit(FaultOp::FileReplace)) return false;
  const DWORD a = GetFileAttributesA(target);
  if (a == INVALID_FILE_ATTRIBUTES) return true;  // a new file: the fresh file's own
  const DWORD kept = a & (FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
  return SetFileAttributesA(fresh, kept ? kept : FILE_ATTRIBUTE_NORMAL) != 0;
}

int link_count(const char* path) {
  HANDLE h = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 1;
  BY_HANDLE_FILE_INFORMATION info;
  const bool told = GetFileInformationByHandle(h, &info) != 0;
  CloseHandle(h);
  return told && info.nNumberOfLinks > 1 ? static_cast<int>(info.nNumberOfLinks) : 1;
}

bool reserve_size(File f, uint64_t size) {
  if (fault_hit(FaultOp::FileWrite)) return false;
  // The clusters only: the file keeps its size and bytes until they are written.
  FILE_ALLOCATION_INFO room;
  room.AllocationSize.QuadPart = static_cast<LONGLONG>(size);
  if (SetFileInformationByHandle(to_handle(f), FileAllocationInfo, &room, sizeof room)) return true;
  // A file system that cannot reserve is written all the same; one that has no room is not.
  const DWORD e = GetLastError();
  return e != ERROR_DISK_FULL && e != ERROR_HANDLE_DISK_FULL;
}

bool set_size(File f, uint64_t size) {
  if (fault_hit(FaultOp::FileWrite)) return false;
  LARGE_INTEGER li;
  li.QuadPart = static_cast<LONGLONG>(size);
  return SetFilePointerEx(to_handle(f), li, nullptr, FILE_BEGIN) && SetEndOfFile(to_handle(f));
}

bool flush(File f) {
  if (fault_hit(FaultOp::FileWrite)) return false;
  return FlushFileBuffers(to_handle(f)) != 0;
}

void remove_now(const char* path) { DeleteFileA(path); }

// A console program's interruption arrives on a thread of its own: nothing to hold here.
SignalsHeld::SignalsHeld() {}
SignalsHeld::~SignalsHeld() {}

}  // namespace sys

}  // namespace plat
