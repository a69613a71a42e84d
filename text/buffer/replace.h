// Replacing a file by another one of the same folder, as the last step of a safe save.
#pragma once

namespace textbuf {

// Moves the file `from` to the name `to`, replacing a file of that name. False (both files as
// they were) when it cannot be done.
bool MoveOver(const char* from, const char* to);

}  // namespace textbuf
