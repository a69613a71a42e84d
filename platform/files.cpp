// The portable half of the file seam (files.h): paths, the one scheme of fresh names beside a
// file, and write_beside.
#include "platform/files.h"

#include <cstdio>
#include <utility>

#include "platform/fault.h"
#include "platform/files_system.h"

namespace plat {

namespace {

// Fresh names count up from the system's seed, so that one process never tries a name twice.
unsigned g_serial = 0;

// Makes a fresh file beside target. With open given the file stays open in it; otherwise it is
// closed at once.
bool reserve(const char* target, std::string& path, File* open) {
  if (fault_hit(FaultOp::FileReserve)) return false;
  std::string folder = folder_of(target);
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/' && folder.back() != ':')
    folder += sys::separator();
  size_t room = kFreshPathLimit > folder.size() ? kFreshPathLimit - folder.size() : 0;
  if (room == 0) return false;
  // "~vl12345.tmp", or in a folder too long for it "~" and the digits that fit (at most 5).
  int digits = room >= 12 ? 5 : int(room - 1 < 5 ? room - 1 : 5);
  unsigned mask = (1u << (4 * digits)) - 1;
  unsigned seed = sys::name_seed();
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    unsigned n = (seed + g_serial++) & mask;
    if (room >= 12) std::snprintf(name, sizeof name, "~vl%05x.tmp", n);
    else if (digits > 0) std::snprintf(name, sizeof name, "~%0*x", digits, n);
    else std::snprintf(name, sizeof name, "~");
    std::string candidate = folder + name;
    bool taken = false;
    File f = sys::create_new(candidate.c_str(), taken);
    if (f != kNoFile) {
      if (open) *open = f;
      else file_close(f);
      path = std::move(candidate);
      return true;
    }
    if (!taken) return false;
  }
  return false;
}

}  // namespace

bool reserve_file_beside(const char* target, std::string& path) {
  return reserve(target, path, nullptr);
}

std::string folder_of(const std::string& path) {
  size_t cut = path.find_last_of("\\/:");
  if (cut == std::string::npos) return "";
  // A drive root keeps its separator ("C:\"), a drive alone its colon.
  if (path[cut] == ':' || (cut == 2 && path[1] == ':')) return path.substr(0, cut + 1);
  if (cut == 0) return path.substr(0, 1);
  return path.substr(0, cut);
}

WriteFailure write_beside(const char* target, bool byName, FreshWriter write, void* context) {
  std::string fresh;
  File f = kNoFile;
  if (!reserve(target, fresh, byName ? nullptr : &f)) return WriteFailure::Reserve;
  bool written = write(context, fresh.c_str(), f);
  // Closed before the replacement: Windows does not move a file that is open.
  file_close(f);
  if (written && file_replace(fresh.c_str(), target)) return WriteFailure::None;
  file_delete(fresh.c_str());
  return written ? WriteFailure::Replace : WriteFailure::Write;
}

}  // namespace plat
