// The clipboard's text in its two forms, each in movable global memory the clipboard owns once
// it is set.
#include "platform/win32/clipboard.h"

#include <cstring>
#include <vector>

namespace plat {
namespace {

constexpr UINT kWindowsCodePage = 1252;

// Opens the clipboard; another program may hold it open for a moment (a clipboard viewer
// reading what was just put there), so a refusal is tried again for a short while.
bool openClipboard(HWND owner) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (OpenClipboard(owner)) return true;
    Sleep(10);
  }
  return false;
}

// The clipboard, open for the length of a scope.
class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner) : open_(openClipboard(owner)) {}
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  bool ok() const { return open_; }

 private:
  bool open_;
};

// A global block with the bytes and a terminating zero of the element size; null on failure.
HGLOBAL blockOf(const void* data, size_t bytes, size_t terminator) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes + terminator);
  if (!h) return nullptr;
  void* p = GlobalLock(h);
  if (!p) {
    GlobalFree(h);
    return nullptr;
  }
  if (bytes) std::memcpy(p, data, bytes);
  GlobalUnlock(h);
  return h;
}

bool put(UINT format, HGLOBAL h) {
  if (!h) return false;
  if (SetClipboardData(format, h)) return true;
  GlobalFree(h);
  return false;
}

}  // namespace

bool WriteClipboardText(HWND owner, const char* bytes, size_t size) {
  const int n = size ? MultiByteToWideChar(kWindowsCodePage, 0, bytes, int(size), nullptr, 0) : 0;
  std::vector<wchar_t> wide(size_t(n) + 1);
  if (n) MultiByteToWideChar(kWindowsCodePage, 0, bytes, int(size), wide.data(), n);
  OpenedClipboard clipboard(owner);
  if (!clipboard.ok() || !EmptyClipboard()) return false;
  const bool unicode = put(CF_UNICODETEXT, blockOf(wide.data(), size_t(n) * sizeof(wchar_t), sizeof(wchar_t)));
  const bool ansi = put(CF_TEXT, blockOf(bytes, size, 1));
  return unicode || ansi;
}

bool ReadClipboardText(HWND owner, std::string* text) {
  OpenedClipboard clipboard(owner);
  if (!clipboard.ok()) return false;
  text->clear();
  if (HANDLE h = IsClipboardFormatAvailable(CF_UNICODETEXT) ? GetClipboardData(CF_UNICODETEXT) : nullptr) {
    const auto* w = static_cast<const wchar_t*>(GlobalLock(h));
    if (!w) return false;
    const size_t cap = GlobalSize(h) / sizeof(wchar_t);
    size_t n = 0;
    while (n < cap && w[n]) ++n;
    const int bytes = n ? WideCharToMultiByte(kWindowsCodePage, 0, w, int(n), nullptr, 0, "?", nullptr) : 0;
    text->resize(size_t(bytes));
    if (bytes) WideCharToMultiByte(kWindowsCodePage, 0, w, int(n), text->data(), bytes, "?", nullptr);
    GlobalUnlock(h);
    return true;
  }
  const bool oem = !IsClipboardFormatAvailable(CF_TEXT) && IsClipboardFormatAvailable(CF_OEMTEXT);
  HANDLE h = GetClipboardData(oem ? CF_OEMTEXT : CF_TEXT);
  if (!h) return false;
  const auto* p = static_cast<const char*>(GlobalLock(h));
  if (!p) return false;
  const size_t cap = GlobalSize(h);
  size_t n = 0;
  while (n < cap && p[n]) ++n;
  text->assign(p, n);
  GlobalUnlock(h);
  if (oem && n) OemToCharBuffA(text->data(), text->data(), DWORD(n));
  return true;
}

}  // namespace plat
