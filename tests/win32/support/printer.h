// Printing in the end-to-end tests: a PostScript printer of Wine's own driver installed in the
// prefix as the default printer, its port written into a file, and the Linux tools that read
// the result back (through Wine's own calls for Linux file names and programs).
#pragma once

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/win32/support/driver.h"

namespace e2e {

inline constexpr char kPrinter[] = "Velmarin PostScript";
inline constexpr char kPort[] = "LPT1:";

// Wine's own calls: the Linux name of a file, and running a Linux program to its end.
inline std::string unix_name(const std::string& windowsPath) {
  using Fn = char*(CDECL*)(const WCHAR*);
  auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!fn) return "";
  WCHAR wide[MAX_PATH];
  MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH);
  char* name = fn(wide);
  std::string out = name ? name : "";
  if (name) HeapFree(GetProcessHeap(), 0, name);
  return out;
}

inline int run_shell(const std::string& command) {
  using Fn = long(CDECL*)(char* const*, int);
  auto spawn = reinterpret_cast<Fn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "__wine_unix_spawnvp")));
  if (!spawn) return -1;
  std::string c = command;
  char* argv[] = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), c.data(), nullptr};
  return int(spawn(argv, 1));
}

// The PostScript printer of Wine's driver, with the description its print spooler carries,
// made the default printer; what it prints goes to the file the spooler's port entry names.
inline bool install_printer() {
  HANDLE old = nullptr;
  PRINTER_DEFAULTSA all{nullptr, nullptr, PRINTER_ALL_ACCESS};
  if (OpenPrinterA(const_cast<char*>(kPrinter), &old, &all)) {
    ClosePrinter(old);
    return SetDefaultPrinterA(kPrinter) != 0;
  }
  HMODULE spooler = LoadLibraryExA("winspool.drv", nullptr, LOAD_LIBRARY_AS_DATAFILE);
  HRSRC r = spooler ? FindResourceA(spooler, MAKEINTRESOURCEA(1), "PPDFILE") : nullptr;
  if (!r) return false;
  const DWORD size = SizeofResource(spooler, r);
  const void* ppd = LockResource(LoadResource(spooler, r));
  char dir[MAX_PATH];
  DWORD needed = 0;
  if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(dir), sizeof dir, &needed))
    return false;
  write_text_file(std::string(dir) + "\\velmarin.ppd",
                       std::string(static_cast<const char*>(ppd), size));
  DRIVER_INFO_3A driver{};
  driver.cVersion = 3;
  driver.pName = const_cast<char*>(kPrinter);
  driver.pDriverPath = const_cast<char*>("wineps.drv");
  driver.pDataFile = const_cast<char*>("velmarin.ppd");
  driver.pConfigFile = const_cast<char*>("wineps.drv");
  if (!AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&driver))) return false;
  PRINTER_INFO_2A printer{};
  printer.pPrinterName = const_cast<char*>(kPrinter);
  printer.pPortName = const_cast<char*>(kPort);
  printer.pDriverName = const_cast<char*>(kPrinter);
  printer.pPrintProcessor = const_cast<char*>("winprint");
  printer.pDatatype = const_cast<char*>("RAW");
  HANDLE h = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
  if (!h) return false;
  ClosePrinter(h);
  return SetDefaultPrinterA(kPrinter) != 0;
}

// Where the printer's port writes (Wine's spooler entry of the port).
inline bool print_into(const std::string& unixFile) {
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Printing\\Spooler", 0, nullptr, 0,
                      KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  LONG rc = RegSetValueExA(key, kPort, 0, REG_SZ, reinterpret_cast<const BYTE*>(unixFile.c_str()),
                           DWORD(unixFile.size() + 1));
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

// The pages' texts (pdftotext separates pages by form feeds). The driver's hyphen comes back
// as a soft hyphen; it is a minus again.
inline std::vector<std::string> pages_of(std::string text) {
  for (size_t at; (at = text.find("\xC2\xAD")) != std::string::npos;) text.replace(at, 2, "-");
  for (size_t at; (at = text.find("\xCD\xBE")) != std::string::npos;) text.replace(at, 2, ";");
  std::vector<std::string> out;
  std::string page;
  for (char c : text) {
    if (c == '\f') {
      out.push_back(page);
      page.clear();
    } else {
      page += c;
    }
  }
  if (!page.empty() && page.find_first_not_of(" \n") != std::string::npos) out.push_back(page);
  return out;
}

// The cyan of the information bar's progress bar in the frame's bottom strip: how many pixels
// of one row through the bar are filled (0 when no bar runs).
inline int progress_filled(HWND frame) {
  RECT r;
  GetClientRect(frame, &r);
  const int height = 24, width = r.right;
  HDC screen = GetDC(frame);
  HDC copy = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, width, height, screen, 0, r.bottom - height, SRCCOPY);
  int best = 0;
  for (int y = 0; y < height; ++y) {
    int n = 0;
    for (int x = 0; x < width; ++x)
      if ((GetPixel(copy, x, y) & 0xFFFFFF) == RGB(0, 255, 255)) ++n;
    best = std::max(best, n);
  }
  SelectObject(copy, old);
  DeleteObject(bitmap);
  DeleteDC(copy);
  ReleaseDC(frame, screen);
  return best;
}

}  // namespace e2e
