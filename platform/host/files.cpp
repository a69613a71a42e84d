// Host (Linux) half of the file seam: POSIX calls. A file is write-protected when its owner may
// not write it; a rename that refuses an existing target is a link and an unlink.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/fault.h"
#include "platform/files.h"
#include "platform/files_system.h"

namespace plat {

File file_create(const char* path) {
  if (fault_hit(FaultOp::FileCreate)) return kNoFile;
  // An empty file (the fresh file of write_beside that a writer opens by name) is not
  // truncated: ext4 flushes a file truncated to nothing when it is closed, which would cost
  // every such save milliseconds.
  int fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return kNoFile;
  struct stat st;
  if (::fstat(fd, &st) != 0 || (st.st_size > 0 && ::ftruncate(fd, 0) != 0)) {
    ::close(fd);
    return kNoFile;
  }
  return fd;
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

int64_t file_size(File f) {
  if (fault_hit(FaultOp::FileSize)) return -1;
  struct stat st;
  if (::fstat(static_cast<int>(f), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

void file_close(File f) {
  if (f != kNoFile) ::close(static_cast<int>(f));
}

bool file_exists(const char* path) {
  if (fault_hit(FaultOp::FileExists)) return false;
  struct stat st;
  return ::stat(path, &st) == 0;
}

bool file_read_only(const char* path) {
  if (fault_hit(FaultOp::FileReadOnly)) return false;
  return sys::write_protected(path);
}

bool file_regular(const char* path) {
  if (fault_hit(FaultOp::FileRegular)) return false;
  struct stat st;
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

uint32_t file_time(const char* path) {
  if (fault_hit(FaultOp::FileTime)) return 0;
  struct stat st;
  if (::stat(path, &st) != 0) return 0;
  std::tm t{};
  localtime_r(&st.st_mtime, &t);
  uint32_t date = uint32_t((t.tm_year - 80) << 9 | (t.tm_mon + 1) << 5 | t.tm_mday);
  uint32_t time = uint32_t(t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec / 2);
  return date << 16 | time;
}

FileStamp file_stamp(const char* path) {
  if (fault_hit(FaultOp::FileTime)) return kNoFileStamp;
  struct stat st;
  if (::stat(path, &st) != 0) return kNoFileStamp;
  // Nanoseconds since 1970, UTC.
  return {int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, int64_t(st.st_size)};
}

bool file_rename(const char* from, const char* to) {
  if (fault_hit(FaultOp::FileRename)) return false;
  if (::link(from, to) != 0) return false;
  if (::unlink(from) != 0) {
    ::unlink(to);
    return false;
  }
  return true;
}

bool file_replace(const char* fresh, const char* target) {
  if (fault_hit(FaultOp::FileReplace)) return false;
  return std::rename(fresh, target) == 0;
}

bool file_delete(const char* path) {
  if (fault_hit(FaultOp::FileDelete)) return false;
  return ::unlink(path) == 0;
}

bool make_folder(const char* path) {
  if (fault_hit(FaultOp::MakeFolder)) return false;
  if (::mkdir(path, 0755) == 0) return true;
  struct stat st;
  return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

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

namespace sys {

File create_new(const char* path, bool& taken) {
  int fd = ::open(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  taken = fd < 0 && errno == EEXIST;
  return fd < 0 ? kNoFile : fd;
}

unsigned name_seed() { return unsigned(::getpid()) * 31; }

char separator() { return '/'; }

bool write_protected(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 && !(st.st_mode & S_IWUSR);
}

std::string real_target(const char* target) {
  std::string path = target;
  // A chain of links is followed link by link; a loop ends at the system's own limit.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char to[4096];
    const ssize_t n = ::readlink(path.c_str(), to, sizeof to - 1);
    if (n <= 0) return path;
    to[n] = 0;
    if (to[0] == '/') {
      path = to;
    } else {
      std::string folder = folder_of(path);
      path = folder.empty() ? std::string(to) : folder + (folder.back() == '/' ? "" : "/") + to;
    }
  }
  return path;
}

bool keep_attributes(const char* target, const char* fresh) {
  if (fault_hit(FaultOp::FileReplace)) return false;
  struct stat st;
  if (::stat(target, &st) != 0) return true;  // a new file: the fresh file's own
  // The owner first (giving it clears set-id bits); only a privileged writer may give it, and
  // otherwise the writer stays the owner.
  if (::chown(fresh, st.st_uid, st.st_gid) != 0 && errno != EPERM) return false;
  return ::chmod(fresh, st.st_mode & 07777) == 0;
}

int link_count(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 && st.st_nlink > 1 ? static_cast<int>(st.st_nlink) : 1;
}

bool reserve_size(File f, uint64_t size) {
  if (fault_hit(FaultOp::FileWrite)) return false;
#ifdef FALLOC_FL_KEEP_SIZE
  // The blocks only: the file keeps its size and bytes until they are written.
  if (size == 0 || ::fallocate(static_cast<int>(f), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0)
    return true;
  // A file system that cannot reserve is written all the same; one that has no room is not.
  return errno != ENOSPC && errno != EFBIG && errno != EIO && errno != EBADF;
#else
  (void)f;
  (void)size;
  return true;
#endif
}

bool set_size(File f, uint64_t size) {
  if (fault_hit(FaultOp::FileWrite)) return false;
  return ::ftruncate(static_cast<int>(f), static_cast<off_t>(size)) == 0;
}

bool flush(File f) {
  if (fault_hit(FaultOp::FileWrite)) return false;
  return ::fsync(static_cast<int>(f)) == 0;
}

void remove_now(const char* path) { ::unlink(path); }

namespace {
constexpr int kEnding[] = {SIGINT, SIGTERM, SIGHUP};
}  // namespace

SignalsHeld::SignalsHeld() {
  sigset_t add, old;
  sigemptyset(&add);
  for (int s : kEnding) sigaddset(&add, s);
  if (pthread_sigmask(SIG_BLOCK, &add, &old) != 0) return;
  for (unsigned i = 0; i < sizeof kEnding / sizeof kEnding[0]; ++i)
    if (!sigismember(&old, kEnding[i])) held_ |= 1u << i;
}

SignalsHeld::~SignalsHeld() {
  sigset_t give;
  sigemptyset(&give);
  for (unsigned i = 0; i < sizeof kEnding / sizeof kEnding[0]; ++i)
    if (held_ & (1u << i)) sigaddset(&give, kEnding[i]);
  pthread_sigmask(SIG_UNBLOCK, &give, nullptr);
}

}  // namespace sys

}  // namespace plat
