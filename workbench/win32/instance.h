// The single-instance check of the workbench's start (instance.cpp).
#pragma once

#include <windows.h>

namespace wb {

// True when another workbench runs: the command line's files went to it and this start ends.
bool hand_to_running_instance(const char* commandLine);

}  // namespace wb
