// The workbench's command line: file names (quoted where they hold blanks) and the switch /r,
// which opens the files after it read-only.
#pragma once

#include <string>
#include <vector>

namespace wb {

// Splits at blanks and tabs outside double quotes; the quotes themselves are dropped.
std::vector<std::string> split_arguments(const char* commandLine);
// "/r", "/R" or "-r".
bool is_read_only_switch(const std::string& argument);
// Joins arguments again, each quoted, so that split_arguments gives them back.
std::string join_arguments(const std::vector<std::string>& arguments);

}  // namespace wb
