// Host (Linux) files and temporary names.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/fault.h"
#include "platform/platform.h"

namespace plat {

File file_create(const char* path) {
  if (fault_hit(FaultOp::FileCreate)) return kNoFile;
  int fd = ::open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  return fd < 0 ? kNoFile : fd;
}

File file_open(const char* path, bool write) {
  if (fault_hit(FaultOp::FileOpen)) return kNoFile;
  int fd = ::open(path, (write ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  return fd < 0 ? kNoFile : fd;
}

bool file_seek(File f, uint64_t offset) {
  if (fault_hit(FaultOp::FileSeek)) return false;
  return ::lseek(static_cast<int>(f), static_cast<off_t>(offset), SEEK_SET) >= 0;
}

int64_t file_read(File f, void* buf, size_t n) {
  if (fault_hit(FaultOp::FileRead)) return -1;
  n = fault_read_limit(n);
  size_t done = 0;
  while (done < n) {
    ssize_t r = ::read(static_cast<int>(f), static_cast<char*>(buf) + done, n - done);
    if (r < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (r == 0) break;
    done += static_cast<size_t>(r);
  }
  return static_cast<int64_t>(done);
}

bool file_write(File f, const void* buf, size_t n) {
  if (fault_hit(FaultOp::FileWrite)) return false;
  size_t done = 0;
  while (done < n) {
    ssize_t r = ::write(static_cast<int>(f), static_cast<const char*>(buf) + done, n - done);
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(r);
  }
  return true;
}

void file_close(File f) {
  if (f != kNoFile) ::close(static_cast<int>(f));
}

bool file_delete(const char* path) { return ::unlink(path) == 0; }

bool temp_file_name(const char* prefix, char* out, size_t cap) {
  if (fault_hit(FaultOp::FileCreate)) return false;
  const char* dir = std::getenv("TMPDIR");
  if (!dir || !*dir) dir = "/tmp";
  int n = std::snprintf(out, cap, "%s/%sXXXXXX", dir, prefix);
  if (n < 0 || static_cast<size_t>(n) >= cap) return false;
  int fd = ::mkstemp(out);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace plat
