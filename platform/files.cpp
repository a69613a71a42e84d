// The portable half of the file seam (files.h): paths, the one scheme of fresh names beside a
// file, and write_beside.
#include "platform/files.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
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

// The fresh file of the write_beside under way, for remove_file_in_writing, which may run in a
// signal handler: the name is complete before it is published and withdrawn before the file
// goes (the signals wait meanwhile).
char g_inWriting[4096];
volatile std::sig_atomic_t g_published = 0;

void publish(const std::string& fresh) {
  if (fresh.size() >= sizeof g_inWriting) return;
  std::memcpy(g_inWriting, fresh.c_str(), fresh.size() + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  g_published = 1;
}

void withdraw() { g_published = 0; }

// Writing a complete fresh file's contents into target, keeping target's file (and so every
// name it has). Untouched: target is as it was; Touched: it may hold part of the new contents.
enum class InPlace { Done, Untouched, Touched };

InPlace write_in_place(const char* fresh, const char* target) {
  OwnedFile in(file_open(fresh, false));
  if (!in) return InPlace::Untouched;
  const int64_t size = file_size(in.get());
  OwnedFile out(size < 0 ? kNoFile : file_open(target, true));
  // With the room reserved, what can still fail on the way is the device itself.
  if (!out || !sys::reserve_size(out.get(), static_cast<uint64_t>(size))) return InPlace::Untouched;
  bool touched = false;
  char buffer[65536];
  for (int64_t done = 0; done < size;) {
    const int64_t n = file_read(in.get(), buffer, sizeof buffer);
    if (n <= 0) return touched ? InPlace::Touched : InPlace::Untouched;
    touched = true;
    if (!file_write(out.get(), buffer, static_cast<size_t>(n))) return InPlace::Touched;
    done += n;
  }
  if (!sys::set_size(out.get(), static_cast<uint64_t>(size)) || !sys::flush(out.get()))
    return InPlace::Touched;
  return InPlace::Done;
}

// Gives target the contents of the complete fresh file. The fresh file is gone afterwards,
// unless it holds the only complete copy of the new contents.
WriteFailure put_in_place(const char* fresh, const char* target) {
  if (!sys::keep_attributes(target, fresh)) {
    file_delete(fresh);
    return WriteFailure::Replace;
  }
  InPlace inPlace = InPlace::Untouched;
  if (sys::link_count(target) > 1) {
    inPlace = write_in_place(fresh, target);
    if (inPlace == InPlace::Done) {
      file_delete(fresh);
      return WriteFailure::None;
    }
  }
  // Replacing the name: the file's other names, where it had any, keep the old file.
  if (file_replace(fresh, target)) return WriteFailure::None;
  if (inPlace != InPlace::Touched) file_delete(fresh);
  return WriteFailure::Replace;
}

}  // namespace

void remove_file_in_writing() {
  if (g_published) sys::remove_now(g_inWriting);
}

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

WriteFailure write_beside(const char* name, bool byName, FreshWriter write, void* context) {
  const std::string real = sys::real_target(name);
  const char* target = real.c_str();
  if (sys::write_protected(target)) return WriteFailure::ReadOnly;
  std::string fresh;
  File f = kNoFile;
  {
    sys::SignalsHeld held;
    if (!reserve(target, fresh, byName ? nullptr : &f)) return WriteFailure::Reserve;
    publish(fresh);
  }
  const bool written = write(context, fresh.c_str(), f);
  // Closed before the replacement: Windows does not move a file that is open.
  file_close(f);
  // From here on the target is never left half done.
  sys::SignalsHeld held;
  WriteFailure result = WriteFailure::Write;
  if (written) {
    result = put_in_place(fresh.c_str(), target);
  } else {
    file_delete(fresh.c_str());
  }
  withdraw();
  return result;
}

}  // namespace plat
