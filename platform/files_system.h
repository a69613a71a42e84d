// What each system's half of the file seam (host/files.cpp, win32/files.cpp) gives the
// portable half (files.cpp). Not part of the seam itself.
#pragma once

#include <string>

#include "platform/files.h"

namespace plat::sys {

// Creates path only if no file has that name, open for reading and writing with the sharing
// of file_create. kNoFile on failure, with taken set when the name was somebody else's.
File create_new(const char* path, bool& taken);
// A number that differs between processes started close together: where fresh names start.
unsigned name_seed();
// What joins a folder and a name.
char separator();

// Whether the file exists and is write-protected, as file_read_only tells, without the fault
// plan: a question that cannot be answered is a no, never a failure of the save that asks it.
bool write_protected(const char* path);
// The file whose contents a save of target replaces: symbolic links followed (also to a file
// that is not there yet); target itself elsewhere.
std::string real_target(const char* target);
// Gives fresh the permissions (and where allowed the owner) or attributes of target, when
// target exists; false when that cannot be done. Counts as a replacement for the fault plan.
bool keep_attributes(const char* target, const char* fresh);
// How many names the file has (1 where it cannot be told, and on systems where the seam does
// not write in place).
int link_count(const char* path);
// For writing a file in place: room for size bytes reserved before the first byte changes
// (false when the disk has none), the size set, the data on the disk. Each counts as a write
// for the fault plan.
bool reserve_size(File f, uint64_t size);
bool set_size(File f, uint64_t size);
bool flush(File f);
// Deletes a file; may run in a signal handler.
void remove_now(const char* path);

// Keeps the signals that end a program (interrupt, terminate, hang-up) waiting for the length
// of a scope: what is done inside is done whole.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  unsigned held_ = 0;  // the signals this scope held (one bit each), given back at its end
};

}  // namespace plat::sys
