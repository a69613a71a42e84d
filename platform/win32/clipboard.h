// The Windows clipboard's text for the editors: written as CF_UNICODETEXT (converted from code
// page 1252) and as CF_TEXT, so that other programs read every character of code page 1252
// (the euro sign and the typographic quotes included, which the OEM set does not have); read as
// CF_UNICODETEXT first (converted to code page 1252; characters it lacks become '?'), else
// CF_TEXT, else CF_OEMTEXT converted from the OEM set.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "platform/api.h"

namespace plat {

// bytes: code page 1252 with CR LF line ends. False when the clipboard cannot be had.
PLATFORM_API bool WriteClipboardText(HWND owner, const char* bytes, size_t size);
// False when the clipboard holds no text.
PLATFORM_API bool ReadClipboardText(HWND owner, std::string* text);

}  // namespace plat
