// Finding a library's entry by its exported name without regard to case, as the workbench
// binds the entries of its applications and message filters ("AppInterface" answers the export
// APPINTERFACE, "CheckLine" the export CHECKLINE).
#pragma once

#include <windows.h>

#include "platform/api.h"

namespace plat {

// GetProcAddress compares names exactly; when that finds nothing, the library's export
// directory is searched for the name in any case. Null when there is no such export.
PLATFORM_API FARPROC FindExportIgnoringCase(HMODULE library, const char* name);

}  // namespace plat
