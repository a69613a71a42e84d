// The file seam of the portable core: files opened by name and addressed by offset, the
// questions and name changes that saving needs, and write_beside, the one way to give a file
// new contents so that a failure loses nothing. The portable part is files.cpp, one half per
// system in host/files.cpp and win32/files.cpp; every call asks the fault plan (fault.h)
// first, so that tests can make any of them fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/api.h"

namespace plat {

// An open file: binary, unbuffered, addressed by offset. A plain handle is borrowed;
// OwnedFile below owns one. On Windows a file open for writing lets others only read it, a
// file open for reading lets others read and write it.
using File = intptr_t;
constexpr File kNoFile = -1;

PLATFORM_API File file_create(const char* path);            // create or truncate, open read-write
PLATFORM_API File file_open(const char* path, bool write);  // existing file, read-only or read-write
PLATFORM_API bool file_seek(File f, uint64_t offset);
PLATFORM_API int64_t file_read(File f, void* buf, size_t n);      // bytes read (short at end of file), -1 on error
PLATFORM_API bool file_write(File f, const void* buf, size_t n);  // all bytes or false
PLATFORM_API int64_t file_size(File f);                           // bytes, -1 when it cannot be told
PLATFORM_API void file_close(File f);                             // kNoFile is ignored

// Questions by name. A file the system cannot tell about counts as missing and not
// write-protected.
PLATFORM_API bool file_exists(const char* path);
PLATFORM_API bool file_read_only(const char* path);  // exists and is write-protected
// Exists and holds bytes that end: not a folder, device, pipe or socket, which a reader could
// wait on or read for ever.
PLATFORM_API bool file_regular(const char* path);
// The last-change time as a DOS date (high 16 bits) and time (low 16 bits) of the local time;
// 0 when missing. For records that keep a DOS date; it cannot tell versions of a file apart
// (two seconds a step, and it moves when the local time's offset does).
PLATFORM_API uint32_t file_time(const char* path);

// What tells one version of a file from another: its last-change time in UTC at the system's
// full resolution (in the system's own units) and its size. The stamps of two versions differ
// whenever the time or the size moved; a change of the local time's offset (daylight saving)
// moves neither. A missing file has time 0 and size -1.
struct FileStamp {
  int64_t time;
  int64_t size;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
constexpr FileStamp kNoFileStamp{0, -1};
PLATFORM_API FileStamp file_stamp(const char* path);

// Name changes. Each either happens completely or leaves every file as it was.
PLATFORM_API bool file_rename(const char* from, const char* to);        // refuses an existing to
PLATFORM_API bool file_replace(const char* fresh, const char* target);  // the old target goes
PLATFORM_API bool file_delete(const char* path);
PLATFORM_API bool make_folder(const char* path);  // not its parents; true when it exists afterwards

// The one scheme of fresh names: "~vl", five hexadecimal digits and ".tmp" in the folder of
// target, created empty and only if nobody had the name, so that it is ours. Where that would
// make the path longer than kFreshPathLimit (a folder near the limit), "~" and as many
// hexadecimal digits as still fit: so every file whose path is within the limit can be written
// beside. Gives the path; false when no file could be created there.
PLATFORM_API bool reserve_file_beside(const char* target, std::string& path);
// The longest path of a fresh file: fresh names are handed on in records whose file names
// hold 259 characters, which is also the longest path the ANSI functions of Windows take.
// (Other names, such as a backup name beside a file at the limit, may be longer: the seam
// takes them.)
constexpr size_t kFreshPathLimit = 259;
// The folder part of a path, without its final separator ("" for a bare name); a drive root
// keeps its separator.
PLATFORM_API std::string folder_of(const std::string& path);

// Creates an empty file with a unique name in the temporary folder and writes its path into
// out (capacity cap). False when no name could be made or the file not be created.
PLATFORM_API bool temp_file_name(const char* prefix, char* out, size_t cap);

// Owns an open file and closes it on every way out.
class OwnedFile {
 public:
  OwnedFile() = default;
  explicit OwnedFile(File f) : f_(f) {}
  ~OwnedFile() { file_close(f_); }
  OwnedFile(OwnedFile&& o) noexcept : f_(o.release()) {}
  OwnedFile& operator=(OwnedFile&& o) noexcept {
    if (this != &o) {
      file_close(f_);
      f_ = o.release();
    }
    return *this;
  }
  OwnedFile(const OwnedFile&) = delete;
  OwnedFile& operator=(const OwnedFile&) = delete;

  File get() const { return f_; }
  explicit operator bool() const { return f_ != kNoFile; }
  void close() {
    file_close(f_);
    f_ = kNoFile;
  }
  File release() {
    File f = f_;
    f_ = kNoFile;
    return f;
  }

 private:
  File f_ = kNoFile;
};

// Giving target new contents: the writer writes them into a fresh file beside it (the scheme
// of reserve_file_beside), and only a writer that succeeded lets the fresh file take the
// target's place. On every failure the fresh file is deleted and the target stays as it was.
//
// The target is the file its name leads to: a symbolic link is followed, and the file it names
// gets the new contents (the link stays a link). A write-protected target is refused. The new
// file keeps the old one's permissions (and its owner where the system lets the writer give it)
// or, on Windows, its attributes. A file that has more than one name (hard links) gets its new
// contents copied in place once they are complete in the fresh file, so that all its names
// keep naming one file; where that cannot be done its name is replaced as any file's is (its
// other names keep the old file, or what a copy that failed on the way left of it). Only when
// the copy fails on the way (the device failing after the room was reserved) and the name
// cannot be replaced either does the fresh file stay: it then holds the only complete copy of
// the new contents.
enum class WriteFailure {
  None,
  Reserve,   // no fresh file could be made in the target's folder
  Write,     // the writer failed
  Replace,   // the fresh file could not take the target's place
  ReadOnly,  // the target is write-protected: nothing was done
};

// The writer gets the fresh file either open for writing (a writer taking a File; the file
// stays write_beside's, which closes it), or, for a writer that opens files by name (taking a
// const char*), only its name. A writer that throws has failed.
using FreshWriter = bool (*)(void* context, const char* fresh, File f);
PLATFORM_API WriteFailure write_beside(const char* target, bool byName, FreshWriter write,
                                       void* context);

// Removes the fresh file of the write_beside under way, if there is one: for a program that is
// ended while it writes (a signal handler may call it; it calls nothing else). The write_beside
// it interrupts must not go on.
PLATFORM_API void remove_file_in_writing();

template <class Writer>
WriteFailure write_beside(const char* target, Writer&& writer) {
  using W = std::remove_reference_t<Writer>;
  constexpr bool byFile = std::is_invocable_r_v<bool, W&, File>;
  static_assert(byFile || std::is_invocable_r_v<bool, W&, const char*>,
                "a writer takes the fresh file or its name and answers whether it succeeded");
  auto bound = [&writer](const char* fresh, File f) -> bool {
    if constexpr (byFile) return writer(f);
    else return writer(fresh);
  };
  // No exception passes the seam.
  FreshWriter call = [](void* context, const char* fresh, File f) -> bool {
    try {
      return (*static_cast<decltype(bound)*>(context))(fresh, f);
    } catch (...) {
      return false;
    }
  };
  return write_beside(target, !byFile, call, &bound);
}

}  // namespace plat
