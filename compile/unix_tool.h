// Running a Linux tool from compile.exe under Wine, where the machine's own gcc and make are
// Linux programs: /bin/sh runs the tool's command line (program and arguments, as a user
// would type them: that is the job) with the files and the folder handed over as arguments,
// never as part of a command. The script runs the tool in a process group of its own, ends
// that group when compile.exe goes away (a cancelled build) and when the tool has ended, and
// leaves the tool's status in the status file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace compile {

struct UnixRun {
  std::string program;    // the tool, looked up along the Linux path
  std::string arguments;  // its command tail
  std::string dir;        // Linux names of the folder and the files
  std::string input;
  std::string output;     // appended to: compile.exe may have written into it first
  std::string status;     // receives the tool's status, or "notfound"
};

// The argument vector for /bin/sh.
std::vector<std::string> unix_tool_argv(const UnixRun& run);

// The status written into the status file: the tool's exit status, or -1 when the tool was not
// found, or -2 when the file holds neither (the run was ended before).
int unix_tool_status(std::string_view text);

}  // namespace compile
