// Conversion between the OEM character set of the older structogram formats and the clipboard
// (code page 437) and the Windows character set of every text (code page 1252), in place.
// Win32 asks the system (OemToCharBuffA, CharToOemBuffA); the host uses the tables of
// charset_tables.cpp, which the Windows tests compare with the system's answers. Besides,
// UTF-8 sequences and the code points of code page 1252 (utf8.cpp, the same in both builds).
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

// One UTF-8 sequence at p (at most n bytes): its code point, with its byte count in *length;
// *length 0 when no well-formed sequence begins there (overlong, a surrogate, beyond U+10FFFF,
// a stray continuation byte, or cut off). *cutOff (may be null) tells the last case: the n
// bytes are the right beginning of a sequence that needs more.
PLATFORM_API uint32_t decode_utf8(const unsigned char* p, size_t n, size_t* length,
                                  bool* cutOff = nullptr);
// The code point of a code page 1252 byte; the byte of a code point (-1 when 1252 lacks it).
PLATFORM_API uint32_t cp1252_to_unicode(uint8_t b);
PLATFORM_API int unicode_to_cp1252(uint32_t c);

}  // namespace plat
