// Linux programs run from compile.exe under Wine, through Wine's own entries (absent on
// Windows, where nothing here is available).
#pragma once

#include <string>
#include <vector>

namespace compile {

class UnixSide {
 public:
  UnixSide();
  bool available() const { return spawn_ && unixName_; }
  // The Linux name of a Windows file name (which need not exist yet); empty when it has none.
  std::string name(const std::string& windowsName) const;
  // Runs argv (UTF-8) and waits for its end; false when it could not be started.
  bool run(std::vector<std::string> argv) const;

 private:
  using Spawn = long(__cdecl*)(char* const argv[], int wait);
  using UnixName = char*(__cdecl*)(const wchar_t* name);
  Spawn spawn_ = nullptr;
  UnixName unixName_ = nullptr;
};

// Text of the code page of the parameter file (ANSI) as UTF-8, for the Linux side.
std::string utf8_from_ansi(const std::string& text);

}  // namespace compile
