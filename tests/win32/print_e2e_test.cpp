// Printing structograms end to end under Wine: a PostScript printer of Wine's own driver is
// installed in the prefix as the default printer, its port written into a file; the workbench
// prints the sample structogram through it, and Ghostscript and the poppler tools read the
// result back (page count, page size, the texts of every page, a page's picture).
#include <gtest/gtest.h>
#include <windows.h>
#include <dlgs.h>
#include <winspool.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "iface/corvolang_ids.h"
#include "iface/struct_ids.h"
#include "iface/workbench_ids.h"
#include "tests/win32/support/driver.h"

namespace {

constexpr char kPrinter[] = "Velmarin PostScript";
constexpr char kPort[] = "LPT1:";

// Wine's own calls: the Linux name of a file, and running a Linux program to its end.
std::string unix_name(const std::string& windowsPath) {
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

int run_shell(const std::string& command) {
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
bool install_printer() {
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
  e2e::write_text_file(std::string(dir) + "\\velmarin.ppd",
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
bool print_into(const std::string& unixFile) {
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
std::vector<std::string> pages_of(std::string text) {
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

// A binary PPM picture (pdftoppm's output).
struct Picture {
  int width = 0, height = 0;
  std::string pixels;
  bool white(int x, int y) const {
    size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
    return uint8_t(pixels[i]) > 200 && uint8_t(pixels[i + 1]) > 200 && uint8_t(pixels[i + 2]) > 200;
  }
};
Picture read_ppm(const std::string& path) {
  Picture p;
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  in >> magic >> p.width >> p.height >> maxval;
  in.get();
  if (magic != "P6" || p.width <= 0 || p.height <= 0) return Picture{};
  p.pixels.resize(size_t(p.width) * size_t(p.height) * 3);
  in.read(p.pixels.data(), std::streamsize(p.pixels.size()));
  return p;
}

// A binary PBM picture (1 bit a pixel, set for black), as pdftoppm -mono writes it.
struct Bitmap {
  int width = 0, height = 0;
  std::string bits;
  bool black(int x, int y) const {
    const size_t row = size_t(width + 7) / 8;
    return (uint8_t(bits[size_t(y) * row + size_t(x) / 8]) >> (7 - x % 8)) & 1;
  }
};
Bitmap read_pbm(const std::string& path) {
  Bitmap b;
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  in >> magic >> b.width >> b.height;
  in.get();
  if (magic != "P4" || b.width <= 0 || b.height <= 0) return Bitmap{};
  b.bits.resize(size_t(b.width + 7) / 8 * size_t(b.height));
  in.read(b.bits.data(), std::streamsize(b.bits.size()));
  return b;
}

class PrintEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { printerReady_ = install_printer(); }

  void SetUp() override {
    ASSERT_TRUE(printerReady_) << "the PostScript printer could not be installed";
    dir_ = e2e::fresh_folder("velmarin-print");
    ini_ = dir_ + "\\velmarin.ini";
    bin_ = e2e::bin_dir();
    unixDir_ = unix_name(dir_);
    ASSERT_FALSE(unixDir_.empty());
    ASSERT_TRUE(print_into(unixDir_ + "/out.ps"));
  }
  void TearDown() override {
    if (wb_.running()) {
      wb_.dismiss_messages();
      EXPECT_EQ(wb_.close_discarding(), 0);
    }
    e2e::remove_tree(dir_);
  }
  void WriteSettings(const std::string& editorKeys) {
    e2e::write_text_file(ini_, "[workbench]\r\nlanguage=deutsch\r\ndeutsch=" + bin_ +
                                   "\\corvolang.dll\r\nMaxApp=yes\r\nwindow=0 0 1000 700\r\n"
                                   "[components]\r\nstruct.dll=\r\n[struct.dll]\r\ndeutsch=figide.dll\r\n" +
                                   editorKeys);
  }
  std::string Sample() {
    std::string p = dir_ + "\\beispiel.c";
    e2e::write_text_file(p, e2e::read_text_file(STRUCT_SAMPLE));
    return p;
  }
  // Opens the print dialog and answers it with button.
  HWND PrintDialog() {
    wb_.post_command(CMD_PRINT);
    HWND dlg = nullptr;
    e2e::wait_for([&] { return (dlg = wb_.dialog_with(FIG_PRINT_INDEX)) != nullptr; });
    return dlg;
  }
  // Waits for the job to end: the frame takes input again and the file is written whole.
  bool WaitPrinted() {
    return e2e::wait_for([&] {
      return IsWindowEnabled(wb_.frame) && !wb_.dialog_with(FIG_PRINT_INDEX) &&
             e2e::read_text_file(dir_ + "\\out.ps").find("%%EOF") != std::string::npos;
    });
  }
  // The PostScript file as PDF, its description, its texts and page 2 as a picture.
  bool Convert() {
    return run_shell("cd '" + unixDir_ + "' && ps2pdf out.ps out.pdf && pdfinfo out.pdf > info.txt"
                     " && pdftotext -layout out.pdf out.txt && pdftoppm -r 40 -f 2 -l 2 out.pdf page"
                     " && mv page*.ppm page2.ppm && pdftoppm -mono -r 40 -f 2 -l 2 out.pdf mono"
                     " && mv mono*.pbm page2.pbm") == 0;
  }

  static bool printerReady_;
  std::string dir_, ini_, bin_, unixDir_;
  e2e::Workbench wb_;
};
bool PrintEndToEnd::printerReady_ = false;

TEST_F(PrintEndToEnd, TheSampleIsPrintedOnA4WithIndexAndNumberedPages) {
  WriteSettings("LeftMargin=20\r\nPrintHeight=60\r\n");
  ASSERT_TRUE(wb_.start(ini_, "\"" + Sample() + "\""));
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() != nullptr; }));
  HWND dlg = PrintDialog();
  ASSERT_TRUE(dlg);
  EXPECT_NE(e2e::control_text(GetDlgItem(dlg, FIG_PRINT_PRINTER)).find(kPrinter), std::string::npos);
  SendMessageA(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitPrinted());
  ASSERT_TRUE(Convert());
  // The printed file and its texts stay in the build tree for a person to look at.
  run_shell("cd '" + unixDir_ + "' && cp out.pdf '" PRINT_RESULTS "/structogram.pdf' && cp out.txt '"
            PRINT_RESULTS "/structogram.txt' && cp page2.pbm '" PRINT_RESULTS "/structogram-page2.pbm'");
  const std::string info = e2e::read_text_file(dir_ + "\\info.txt");
  EXPECT_NE(info.find("Page size:       595 x 842 pts (A4)"), std::string::npos) << info;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(info, m, std::regex("Pages: +([0-9]+)"))) << info;
  const int count = std::stoi(m[1]);
  std::vector<std::string> pages = pages_of(e2e::read_text_file(dir_ + "\\out.txt"));
  ASSERT_EQ(int(pages.size()), count);
  ASSERT_GE(count, 2);
  // Page 1 is the index: every function with the page where it is printed; that page shows
  // its title, and every page carries its number at the foot and the file name at the head.
  const char* functions[] = {"void sortieren(int *feld, int n)", "int mittelwert(const int *feld, int n)",
                             "const char *klasse(int wert)", "int main(void)"};
  for (const char* f : functions) {
    std::smatch line;
    std::string escaped = std::regex_replace(std::string(f), std::regex(R"([()*])"), R"(\$&)");
    ASSERT_TRUE(std::regex_search(pages[0], line, std::regex(escaped + " +([0-9]+)"))) << f << "\n" << pages[0];
    const int page = std::stoi(line[1]);
    ASSERT_GE(page, 2) << f;
    ASSERT_LE(page, count) << f;
    EXPECT_NE(pages[size_t(page - 1)].find(f), std::string::npos) << f << " on page " << page;
  }
  for (int i = 0; i < count; ++i) {
    // The text tool reads the footer "- n -" without its blanks.
    EXPECT_TRUE(std::regex_search(pages[size_t(i)], std::regex("- *" + std::to_string(i + 1) + " *-\\s*$")))
        << "page " << i + 1 << "\n" << pages[size_t(i)];
    EXPECT_NE(pages[size_t(i)].find("beispiel.c"), std::string::npos) << "page " << i + 1;
  }
  // Page 2 as the reference picture shows it, within a tolerance for the font's rendering;
  // the header (with the folder's and the time's changing digits) is left out.
  Bitmap page = read_pbm(dir_ + "\\page2.pbm"), reference = read_pbm(PRINT_REFERENCE);
  ASSERT_EQ(page.width, reference.width);
  ASSERT_EQ(page.height, reference.height);
  int differing = 0, compared = 0;
  for (int y = 20; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x, ++compared)
      if (page.black(x, y) != reference.black(x, y)) ++differing;
  EXPECT_LT(differing, compared / 100) << differing << " of " << compared << " pixels differ";
  // Nothing is drawn in the left margin of 20 mm (a sheet of 40 pixels per inch: 31 pixels).
  Picture p = read_ppm(dir_ + "\\page2.ppm");
  ASSERT_GT(p.width, 300);
  int inked = 0, marginInk = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (!p.white(x, y)) (x < 29 ? marginInk : inked)++;
  EXPECT_GT(inked, 500);
  EXPECT_EQ(marginInk, 0);
}

TEST_F(PrintEndToEnd, CancelledOrImpossiblePrintsWriteNothing) {
  // Margins that leave no room for the columns: a message, no job.
  WriteSettings("LeftMargin=100\r\nRightMargin=100\r\nPrintWidth=500\r\n");
  ASSERT_TRUE(wb_.start(ini_, "\"" + Sample() + "\""));
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() != nullptr; }));
  HWND dlg = PrintDialog();
  ASSERT_TRUE(dlg);
  SendMessageA(GetDlgItem(dlg, IDCANCEL), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !wb_.dialog_with(FIG_PRINT_INDEX); }));
  dlg = PrintDialog();
  ASSERT_TRUE(dlg);
  SendMessageA(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
  HWND shown = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (shown = wb_.message_window()) != nullptr; }));
  EXPECT_NE(e2e::window_text(shown).find("Seitenr\xE4nder"), std::string::npos) << e2e::window_text(shown);
  wb_.dismiss_messages();
  EXPECT_TRUE(IsWindowEnabled(wb_.frame));
  EXPECT_FALSE(e2e::file_exists(dir_ + "\\out.ps"));
  // A page range outside 1 ... 999 is refused in the dialog.
  dlg = PrintDialog();
  ASSERT_TRUE(dlg);
  SendMessageA(GetDlgItem(dlg, FIG_PRINT_FROM), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("0"));
  EXPECT_EQ(IsDlgButtonChecked(dlg, FIG_PRINT_SOME_PAGES), BST_CHECKED);
  PostMessageA(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return (shown = wb_.message_window()) != nullptr; }));
  EXPECT_NE(e2e::window_text(shown).find("0"), std::string::npos);
  wb_.dismiss_messages();
  EXPECT_TRUE(wb_.dialog_with(FIG_PRINT_INDEX));
  SendMessageA(GetDlgItem(dlg, IDCANCEL), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !wb_.dialog_with(FIG_PRINT_INDEX); }));
  EXPECT_FALSE(e2e::file_exists(dir_ + "\\out.ps"));
}

}  // namespace

namespace {

// The page view from the workbench's command: two page windows side by side showing pages 1
// and 2, turned by the keys of a page window; the scroll bar follows.
TEST_F(PrintEndToEnd, ThePageViewShowsPairsOfPagesAndTurnsThem) {
  WriteSettings("PrintHeight=60\r\n");
  ASSERT_TRUE(wb_.start(ini_, "\"" + Sample() + "\""));
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() != nullptr; }));
  wb_.post_command(CMD_PAGE_VIEW);
  HWND dlg = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.dialog_with(FIG_PAGE_SCROLL)) != nullptr; }));
  HWND left = GetDlgItem(dlg, FIG_PAGE_LEFT), right = GetDlgItem(dlg, FIG_PAGE_RIGHT);
  ASSERT_TRUE(left && right);
  char cls[32];
  GetClassNameA(left, cls, sizeof cls);
  EXPECT_STREQ(cls, "MY_PGVIEW");
  EXPECT_TRUE(IsWindowVisible(right));
  auto label = [&] { return e2e::control_text(GetDlgItem(dlg, FIG_PAGE_LABEL)); };
  ASSERT_TRUE(e2e::wait_for([&] { return label() == "Seiten 1 und 2"; })) << label();
  // The pages have the sheet's proportions and show something drawn.
  RECT r;
  GetClientRect(left, &r);
  EXPECT_NEAR(double(r.bottom) / r.right, 297.0 / 210.0, 0.03);
  // Copied from the window as the screen shows it: the index page's lines and texts.
  HDC screen = GetWindowDC(left);
  HDC copy = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
  HGDIOBJ old = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
  int dark = 0;
  for (int y = 0; y < r.bottom; y += 2)
    for (int x = 0; x < r.right; x += 2) {
      COLORREF c = GetPixel(copy, x, y) & 0xFFFFFF;
      if (c == 0) ++dark;
    }
  SelectObject(copy, old);
  DeleteObject(bitmap);
  DeleteDC(copy);
  ReleaseDC(left, screen);
  EXPECT_GT(dark, 20);
  SendMessageA(left, WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(label(), "Seiten 3 und 4");
  SendMessageA(left, WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(label(), "Seiten 1 und 2");
  SendMessageA(left, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(label(), "Seiten 2 und 3");
  EXPECT_EQ(GetScrollPos(GetDlgItem(dlg, FIG_PAGE_SCROLL), SB_CTL), 2);
  SendMessageA(GetDlgItem(dlg, IDCANCEL), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !wb_.dialog_with(FIG_PAGE_SCROLL); }));
  EXPECT_TRUE(IsWindowEnabled(wb_.frame));
}

}  // namespace

namespace {

// Datei -> Exportieren writes the displayed structogram as SVG (XML with real, searchable
// text) and as PNG, through the save dialog.
TEST_F(PrintEndToEnd, TheStructogramIsExportedAsSvgAndPng) {
  WriteSettings("");
  ASSERT_TRUE(wb_.start(ini_, "\"" + Sample() + "\""));
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() != nullptr; }));
  for (const char* name : {"bild.svg", "bild.png"}) {
    wb_.post_command(SCMD_EXPORT);
    HWND dlg = nullptr;
    ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.file_dialog()) != nullptr; })) << name;
    e2e::set_file_name(dlg, dir_ + "\\" + name);
    PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(e2e::wait_for([&] { return !wb_.file_dialog() && e2e::file_exists(dir_ + "\\" + name); })) << name;
  }
  ASSERT_TRUE(e2e::wait_for([&] { return !wb_.message_window(); }, 2000));
  const std::string svg = e2e::read_text_file(dir_ + "\\bild.svg");
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_EQ(run_shell("python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' '" +
                      unixDir_ + "/bild.svg'"), 0);
  // The top level of the sample: its functions as refinements, with their titles as text.
  for (const char* f : {"void sortieren(int *feld, int n)", "int main(void)", "#include &lt;stdio.h&gt;"})
    EXPECT_NE(svg.find(std::string(">") + f + "</text>"), std::string::npos) << f;
  const std::string png = e2e::read_text_file(dir_ + "\\bild.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
  };
  EXPECT_GT(be32(16), 300u);  // width
  EXPECT_GT(be32(20), 200u);  // height
  // No fresh file stays behind.
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir_ + "\\~*").c_str(), &fd);
  EXPECT_EQ(h, INVALID_HANDLE_VALUE);
  if (h != INVALID_HANDLE_VALUE) FindClose(h);
}

}  // namespace

namespace {

// The print dialog's button stops a running job: the frame takes input again, the printer
// gets no document, the editor shows its structogram as before.
TEST_F(PrintEndToEnd, StoppingTheJobSendsNothingToThePrinter) {
  std::string source;
  for (int f = 0; f < 400; ++f) {
    source += "int f" + std::to_string(f) + "(int a)\n{\n";
    for (int s = 0; s < 20; ++s) source += "    a = a * " + std::to_string(s + 2) + " + 1;\n";
    source += "    return a;\n}\n\n";
  }
  const std::string file = dir_ + "\\lang.c";
  e2e::write_text_file(file, source);
  WriteSettings("PrintHeight=40\r\n");
  ASSERT_TRUE(wb_.start(ini_, "\"" + file + "\""));
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() != nullptr; }));
  HWND dlg = PrintDialog();
  ASSERT_TRUE(dlg);
  PostMessageA(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
  HWND progress = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (progress = wb_.dialog_with(IDC_PRINT_STATUS)) != nullptr; }, 20000));
  ASSERT_TRUE(e2e::wait_for([&] {
    return e2e::control_text(GetDlgItem(progress, IDC_PRINT_STATUS)).find("Seite") != std::string::npos;
  }));
  PostMessageA(GetDlgItem(progress, IDCANCEL), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return IsWindowEnabled(wb_.frame) && !wb_.dialog_with(IDC_PRINT_STATUS); }));
  EXPECT_EQ(e2e::read_text_file(dir_ + "\\out.ps").find("%%EOF"), std::string::npos);
  EXPECT_FALSE(wb_.message_window());
}

}  // namespace

namespace {

// The margins dialog of the print dialog: a margin the printer cannot print is asked about
// (No keeps the dialog open), valid values are stored in the editor's section.
TEST_F(PrintEndToEnd, MarginsAreCheckedAgainstThePrinterAndStored) {
  WriteSettings("");
  ASSERT_TRUE(wb_.start(ini_, "\"" + Sample() + "\""));
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() != nullptr; }));
  HWND print = PrintDialog();
  ASSERT_TRUE(print);
  PostMessageA(GetDlgItem(print, FIG_PRINT_MARGINS), BM_CLICK, 0, 0);
  HWND dlg = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.dialog_with(FIG_MARGIN_PAGE_NUMBER)) != nullptr; }));
  auto set = [&](int id, const char* v) { SendMessageA(GetDlgItem(dlg, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(v)); };
  // Wine's PostScript printer cannot print the outer 6.35 mm of the sheet.
  set(FIG_MARGIN_LEFT, "3");
  PostMessageA(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
  HWND ask = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (ask = wb_.dialog_with(IDC_YES_NO_TEXT)) != nullptr; }));
  const std::string question = e2e::control_text(GetDlgItem(ask, IDC_YES_NO_TEXT));
  EXPECT_NE(question.find("linke Rand"), std::string::npos) << question;
  EXPECT_NE(question.find("7 mm"), std::string::npos) << question;
  PostMessageA(GetDlgItem(ask, IDNO), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !wb_.dialog_with(IDC_YES_NO_TEXT); }));
  EXPECT_TRUE(wb_.dialog_with(FIG_MARGIN_PAGE_NUMBER));
  set(FIG_MARGIN_LEFT, "25");
  set(FIG_MARGIN_RIGHT, "10");
  set(FIG_MARGIN_TOP, "10");
  set(FIG_MARGIN_BOTTOM, "12");
  SendMessageA(GetDlgItem(dlg, FIG_MARGIN_DATE), BM_SETCHECK, BST_UNCHECKED, 0);
  PostMessageA(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !wb_.dialog_with(FIG_MARGIN_PAGE_NUMBER); }));
  const std::string ini = e2e::read_text_file(ini_);
  EXPECT_NE(ini.find("LeftMargin=25"), std::string::npos) << ini;
  EXPECT_NE(ini.find("BottomMargin=12"), std::string::npos) << ini;
  EXPECT_NE(ini.find("PrintDate=no"), std::string::npos) << ini;
  SendMessageA(GetDlgItem(print, IDCANCEL), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !wb_.dialog_with(FIG_PRINT_INDEX); }));
}

}  // namespace

namespace {

// A default printer that is gone: the workbench says so, nothing is printed, the frame stays
// usable.
TEST_F(PrintEndToEnd, APrinterThatIsGoneIsReported) {
  WriteProfileStringA("windows", "device", "Verschwunden,wineps.drv,LPT1:");
  WriteSettings("");
  ASSERT_TRUE(wb_.start(ini_, "\"" + Sample() + "\""));
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() != nullptr; }));
  wb_.post_command(CMD_PRINT);
  HWND shown = nullptr;
  const bool reported = e2e::wait_for([&] { return (shown = wb_.message_window()) != nullptr; });
  SetDefaultPrinterA(kPrinter);  // the printer of the other tests again
  ASSERT_TRUE(reported);
  EXPECT_EQ(e2e::window_text(shown), e2e::language_text(TXT_NO_PRINTER));
  wb_.dismiss_messages();
  EXPECT_FALSE(wb_.dialog_with(FIG_PRINT_INDEX));
  EXPECT_TRUE(IsWindowEnabled(wb_.frame));
  EXPECT_FALSE(e2e::file_exists(dir_ + "\\out.ps"));
}

}  // namespace

namespace {

// Another printer through the system's print dialog: the dialog names the one chosen there, and
// the pages go to it.
TEST_F(PrintEndToEnd, ThePrinterChosenInTheSystemsDialogPrints) {
  WriteSettings("PrintHeight=100\r\n");
  ASSERT_TRUE(wb_.start(ini_, "\"" + Sample() + "\""));
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() != nullptr; }));
  HWND print = PrintDialog();
  ASSERT_TRUE(print);
  SetDlgItemTextA(print, FIG_PRINT_PRINTER, "");
  PostMessageA(GetDlgItem(print, FIG_PRINT_CHOOSE_PRINTER), BM_CLICK, 0, 0);
  HWND setup = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] {
    for (HWND d : e2e::process_windows(wb_.pid, "#32770"))
      if (IsWindowVisible(d) && d != print) setup = d;
    return setup != nullptr;
  })) << [&] {
    std::string t;
    for (HWND d : e2e::process_windows(wb_.pid, nullptr)) {
      char c[64];
      GetClassNameA(d, c, sizeof c);
      t += std::string(c) + " '" + e2e::window_text(d) + "'" + (IsWindowVisible(d) ? " visible\n" : "\n");
    }
    return t;
  }();
  PostMessageA(setup, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(e2e::wait_for([&] {
    return e2e::control_text(GetDlgItem(print, FIG_PRINT_PRINTER)).find(kPrinter) != std::string::npos;
  }));
  SendMessageA(GetDlgItem(print, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitPrinted());
  ASSERT_TRUE(Convert());
  EXPECT_NE(e2e::read_text_file(dir_ + "\\info.txt").find("(A4)"), std::string::npos);
  EXPECT_NE(e2e::read_text_file(dir_ + "\\out.txt").find("int main(void)"), std::string::npos);
}

}  // namespace
