// Putting a freshly written file in place of another, and asking whether a file exists: the
// two file operations the settings writer needs beyond the platform seam.
#pragma once

namespace wb {

bool file_exists(const char* path);
// Replaces target by fresh (the old target goes away); false leaves both as they were.
bool replace_file(const char* fresh, const char* target);

}  // namespace wb
