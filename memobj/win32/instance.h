// The instance handle of memobj.dll.
#pragma once

#include <windows.h>

namespace mo {
extern HINSTANCE g_instance;
}
