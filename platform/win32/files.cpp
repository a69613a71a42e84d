// Win32 files and temporary names.
#include <windows.h>

#include "platform/fault.h"
#include "platform/platform.h"

namespace plat {

static File from_handle(HANDLE h) {
  return h == INVALID_HANDLE_VALUE ? kNoFile : reinterpret_cast<File>(h);
}
static HANDLE to_handle(File f) { return reinterpret_cast<HANDLE>(f); }

File file_create(const char* path) {
  if (fault_hit(FaultOp::FileCreate)) return kNoFile;
  return from_handle(CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

File file_open(const char* path, bool write) {
  if (fault_hit(FaultOp::FileOpen)) return kNoFile;
  DWORD access = write ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
  // Writers deny other writers, as the swap files always did.
  DWORD share = write ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
  return from_handle(
      CreateFileA(path, access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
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

void file_close(File f) {
  if (f != kNoFile) CloseHandle(to_handle(f));
}

bool file_delete(const char* path) { return DeleteFileA(path) != 0; }

bool temp_file_name(const char* prefix, char* out, size_t cap) {
  if (fault_hit(FaultOp::FileCreate)) return false;
  char dir[MAX_PATH];
  DWORD n = GetTempPathA(sizeof dir, dir);
  if (n == 0 || n >= sizeof dir || cap < MAX_PATH) return false;
  // Unique number 0: the system picks a free name and creates the file empty.
  return GetTempFileNameA(dir, prefix, 0, out) != 0;
}

}  // namespace plat
