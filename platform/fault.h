// Fault seam: every platform call of a kind below asks fault_hit() first, so that tests can make
// the first, the n-th, or every call from the n-th on fail, and walk an operation through all
// of its failure points. Without a plan nothing ever fails. The seam is one library per
// process, so one plan reaches every library that calls it.
#pragma once

#include "platform/api.h"

#include <cstddef>

namespace plat {

enum class FaultOp {
  Alloc,        // mem_alloc, mem_realloc
  FileCreate,   // file_create, temp_file_name
  FileOpen,     // file_open
  FileSeek,     // file_seek
  FileRead,     // file_read
  FileWrite,    // file_write
  FileSize,     // file_size
  FileExists,   // file_exists
  FileReadOnly, // file_read_only
  FileTime,     // file_time, file_stamp
  FileRename,   // file_rename
  FileReplace,  // file_replace
  FileDelete,   // file_delete
  FileReserve,  // reserve_file_beside, and the fresh file of write_beside
  MakeFolder,   // make_folder
  FileRegular,  // file_regular
  Count
};

// From now on the nth call (1-based) of op fails; with fromThenOn every later call fails too.
// nth = 0 removes the plan for op. Resets the op's call counter.
PLATFORM_API void fault_plan(FaultOp op, long nth, bool fromThenOn = false);
PLATFORM_API void fault_clear();                // removes every plan and resets all counters
PLATFORM_API long fault_calls(FaultOp op);      // calls of op since its plan was set (or the last clear)
PLATFORM_API bool fault_hit(FaultOp op);        // counts the call; true when it is to fail

// While a short read is planned, the nth read returns half of what was asked.
PLATFORM_API void fault_plan_short_read(long nth);

// For the platform implementations: how many bytes the current read may return.
PLATFORM_API size_t fault_read_limit(size_t wanted);

}  // namespace plat
