// Conversion between the OEM character set of the older structogram formats and the clipboard
// (code page 437) and the Windows character set of every text (code page 1252), in place.
// Win32 asks the system (OemToCharBuffA, CharToOemBuffA); the host uses the tables of
// charset_tables.cpp, which the Windows tests compare with the system's answers.
#pragma once

#include "platform/api.h"

#include <cstddef>
#include <cstdint>

namespace plat {

PLATFORM_API void oem_to_ansi(char* text, size_t n);
PLATFORM_API void ansi_to_oem(char* text, size_t n);

// The host's tables: byte b of one set becomes table[b] of the other.
extern PLATFORM_API const uint8_t kOemToAnsi[256];
extern PLATFORM_API const uint8_t kAnsiToOem[256];

}  // namespace plat
