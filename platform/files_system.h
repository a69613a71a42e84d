// What each system's half of the file seam (host/files.cpp, win32/files.cpp) gives the
// portable half (files.cpp). Not part of the seam itself.
#pragma once

#include "platform/files.h"

namespace plat::sys {

// Creates path only if no file has that name, open for reading and writing with the sharing
// of file_create. kNoFile on failure, with taken set when the name was somebody else's.
File create_new(const char* path, bool& taken);
// A number that differs between processes started close together: where fresh names start.
unsigned name_seed();
// What joins a folder and a name.
char separator();

}  // namespace plat::sys
