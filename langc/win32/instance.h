// The instance of langc.dll, set when the library is loaded.
#pragma once

#include <windows.h>

namespace langc {
extern HINSTANCE g_instance;
}
