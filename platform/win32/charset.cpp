// Win32: the OEM/ANSI conversion as the system does it. The calls take a 32-bit length, so a
// longer text goes in pieces.
#include <windows.h>

#include "platform/charset.h"

namespace plat {
namespace {
constexpr size_t kPiece = 1u << 30;
}

void oem_to_ansi(char* text, size_t n) {
  for (size_t done = 0; done < n; done += kPiece) {
    DWORD k = static_cast<DWORD>(n - done < kPiece ? n - done : kPiece);
    OemToCharBuffA(text + done, text + done, k);
  }
}

void ansi_to_oem(char* text, size_t n) {
  for (size_t done = 0; done < n; done += kPiece) {
    DWORD k = static_cast<DWORD>(n - done < kPiece ? n - done : kPiece);
    CharToOemBuffA(text + done, text + done, k);
  }
}

}  // namespace plat
