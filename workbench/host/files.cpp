// Host side of the file seam (files.h): POSIX calls; a file is write-protected when its owner
// may not write it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "workbench/files.h"

namespace wb {

// Asks about, renames, replaces, creates and deletes files through POSIX calls and reports failure
// by the result alone. The changing operations first count themselves in the fault plan and stop
// there when told to fail, before anything on disk is touched; the queries bypass it.
bool file_exists(const char* path) {
  struct stat st;
  return stat(path, &st) == 0;
}

bool file_read_only(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && !(st.st_mode & S_IWUSR);
}

uint32_t file_time(const char* path) {
  struct stat st;
  if (stat(path, &st) != 0) return 0;
  std::tm t{};
  localtime_r(&st.st_mtime, &t);
  // Years count from 1980 and months from 1, while tm counts from 1900 and 0: 5 March 2024 gives
  // 44 << 9 | 3 << 5 | 5 = 22629.
  uint32_t date = uint32_t((t.tm_year - 80) << 9 | (t.tm_mon + 1) << 5 | t.tm_mday);
  // Seconds are stored halved, so times one second apart can compare equal: 13:45:30 and 13:45:31
  // both give 28079.
  uint32_t time = uint32_t(t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec / 2);
  return date << 16 | time;
}

bool rename_file(const char* from, const char* to) {
  if (file_fault_hit(FileFault::Rename)) return false;
  // link + unlink: a rename that refuses an existing target.
  if (link(from, to) != 0) return false;
  // If the old name cannot be removed, the new link is taken back, so that the file does not stay
  // under two names.
  if (unlink(from) != 0) {
    unlink(to);
    return false;
  }
  return true;
}

bool replace_file(const char* fresh, const char* target) {
  if (file_fault_hit(FileFault::Replace)) return false;
  return std::rename(fresh, target) == 0;
}

bool delete_file(const char* path) {
  if (file_fault_hit(FileFault::Delete)) return false;
  return unlink(path) == 0;
}

bool reserve_file_beside(const char* target, std::string& path) {
  if (file_fault_hit(FileFault::Reserve)) return false;
  std::string folder = folder_of(target);
  // folder_of keeps the separator of the root, and a bare name has no folder: the file then goes
  // to the current directory.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  static unsigned serial = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "~vl%05x.tmp", (unsigned(getpid()) * 31 + serial++) & 0xFFFFF);
    std::string candidate = folder + name;
    // O_EXCL makes the call fail for an existing name, so a success means that this call created
    // the file.
    int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      close(fd);
      path = candidate;
      return true;
    }
    // Only a taken name is worth another try with the next serial; other errors end the search.
    if (errno != EEXIST) return false;
  }
  return false;
}

bool make_folder(const char* path) {
  if (file_fault_hit(FileFault::MakeFolder)) return false;
  if (mkdir(path, 0755) == 0) return true;
  struct stat st;
  // mkdir also fails when the path exists, which counts as success only for a folder.
  return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace wb
