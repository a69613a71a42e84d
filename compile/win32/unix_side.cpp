// Linux programs under Wine (unix_side.h).
#include "compile/win32/unix_side.h"

#include <windows.h>

namespace compile {

namespace {

std::wstring wide(const std::string& text) {
  // The explicit length keeps the terminating zero out of n, so w holds exactly the text; empty
  // text gives n = 0 and an empty result.
  int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring w(n, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), w.data(), n);
  return w;
}

}  // namespace

UnixSide::UnixSide() {
  // On Windows both lookups give null, which makes available() false, name() empty and run()
  // false.
  spawn_ = reinterpret_cast<Spawn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll"), "__wine_unix_spawnvp")));
  unixName_ = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
}

std::string UnixSide::name(const std::string& windowsName) const {
  if (!unixName_ || windowsName.empty()) return std::string();
  std::wstring w = wide(windowsName);
  char* u = unixName_(w.c_str());
  if (!u) return std::string();
  std::string out = u;
  // The name comes from the process heap and is the caller's to free, so it is copied into out
  // first.
  HeapFree(GetProcessHeap(), 0, u);
  return out;
}

bool UnixSide::run(std::vector<std::string> argv) const {
  if (!spawn_) return false;
  std::vector<char*> args;
  // The pointers refer to the strings of this call's own copy of argv, which must stay unchanged
  // until spawn_ returns.
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  return spawn_(args.data(), 1) == 0;
}

// Goes through UTF-16 and measures before converting, since the length can grow: an ä of one byte
// in code page 1252 takes two in UTF-8.
std::string utf8_from_ansi(const std::string& text) {
  std::wstring w = wide(text);
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

}  // namespace compile
