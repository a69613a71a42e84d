// The workbench's file operations beyond the platform seam: asking whether a file exists or is
// write-protected and when it last changed, renaming, replacing and deleting files, reserving a
// fresh name beside a file, making a folder. Every changing operation asks the fault plan
// first, so that tests can make the first, the n-th or every call from the n-th on fail.
#pragma once

#include <cstdint>
#include <string>

namespace wb {

bool file_exists(const char* path);
// True when the file exists and is write-protected.
bool file_read_only(const char* path);
// The last-change time as a DOS date (high 16 bits) and time (low 16 bits); 0 when missing.
uint32_t file_time(const char* path);

// Renames from to to; fails when to exists. False leaves both as they were.
bool rename_file(const char* from, const char* to);
// Replaces target by fresh (the old target goes away); false leaves both as they were.
bool replace_file(const char* fresh, const char* target);
bool delete_file(const char* path);
// Creates an empty file with a name of its own ("~vl" and digits, ".tmp") in the folder of
// target and gives its path; false when no file could be created there.
bool reserve_file_beside(const char* target, std::string& path);
// Makes the folder (not its parents); true when it exists afterwards.
bool make_folder(const char* path);

// The folder part of a path, without its final separator ("" for a bare name).
std::string folder_of(const std::string& path);

enum class FileFault { Rename, Replace, Delete, Reserve, MakeFolder, Count };
// From now on the nth call (1-based) of op fails; with fromThenOn every later one too; nth 0
// removes the plan. Resets the op's call counter.
void file_fault_plan(FileFault op, long nth, bool fromThenOn = false);
void file_fault_clear();
long file_fault_calls(FileFault op);
// For the implementations: counts the call; true when it is to fail.
bool file_fault_hit(FileFault op);

}  // namespace wb
