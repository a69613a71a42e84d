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
#include "tests/win32/support/input.h"
#include "tests/win32/support/printer.h"

namespace {

using e2e::install_printer;
using e2e::kPrinter;
using e2e::pages_of;
using e2e::print_into;
using e2e::run_shell;
using e2e::unix_name;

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
  void WriteSettings(const std::string& editorKeys, const std::string& workbenchKeys = "") {
    e2e::write_text_file(ini_, "[workbench]\r\nlanguage=deutsch\r\ndeutsch=" + bin_ +
                                   "\\corvolang.dll\r\nMaxApp=yes\r\nwindow=0 0 1000 700\r\n" + workbenchKeys +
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

  // Datei -> Exportieren: the choice of refinements (answered with the radio button choice),
  // then the save dialog with the name. False when a dialog did not come.
  bool Export(int choice, const std::string& name) {
    wb_.post_command(SCMD_EXPORT);
    HWND ask = nullptr;
    if (!e2e::wait_for([&] { return (ask = wb_.dialog_with(FIG_EXPORT_CHOOSE)) != nullptr; })) return false;
    // The displayed refinement is the choice the dialog starts with.
    EXPECT_EQ(IsDlgButtonChecked(ask, FIG_EXPORT_SHOWN), BST_CHECKED);
    SendMessageA(GetDlgItem(ask, choice), BM_CLICK, 0, 0);
    PostMessageA(GetDlgItem(ask, IDOK), BM_CLICK, 0, 0);
    HWND dlg = nullptr;
    if (!e2e::wait_for([&] { return (dlg = wb_.file_dialog()) != nullptr; })) return false;
    e2e::set_file_name(dlg, dir_ + "\\" + name);
    PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    return true;
  }
  // The width and height of a PNG file (0, 0 when it is none).
  static std::pair<uint32_t, uint32_t> PngSize(const std::string& png) {
    if (png.size() < 24 || png.substr(0, 8) != std::string("\x89PNG\r\n\x1A\n", 8)) return {0, 0};
    auto be32 = [&](size_t at) {
      return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
             (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
    };
    return {be32(16), be32(20)};
  }
  bool ValidXml(const std::string& name) {
    return run_shell("python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' '" +
                     unixDir_ + "/" + name + "'") == 0;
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
    ASSERT_TRUE(Export(FIG_EXPORT_SHOWN, name)) << name;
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
  // Only the top level: the functions' bodies are refinements of their own.
  EXPECT_EQ(svg.find(">summe += feld[i];</text>"), std::string::npos);
  // The texts in the screen's font, the workbench's default document font.
  EXPECT_NE(svg.find("font-family=\"Courier New, monospace\""), std::string::npos);
  EXPECT_EQ(svg.find("font-weight="), std::string::npos);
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

namespace {

// All refinements, one below the other in one picture, each under its number and title; the
// texts in the document font chosen in the workbench's settings.
TEST_F(PrintEndToEnd, AllRefinementsAreExportedInOnePictureInTheScreensFont) {
  WriteSettings("", "font=Liberation Mono,Fett,14\r\n");
  ASSERT_TRUE(wb_.start(ini_, "\"" + Sample() + "\""));
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() != nullptr; }));
  const struct {
    int choice;
    const char* name;
  } exports[] = {{FIG_EXPORT_ALL, "alle.svg"}, {FIG_EXPORT_ALL, "alle.png"}, {FIG_EXPORT_SHOWN, "oben.png"}};
  for (const auto& e : exports) {
    ASSERT_TRUE(Export(e.choice, e.name)) << e.name;
    ASSERT_TRUE(e2e::wait_for([&] { return !wb_.file_dialog() && e2e::file_exists(dir_ + "\\" + e.name); })) << e.name;
  }
  ASSERT_TRUE(e2e::wait_for([&] { return !wb_.message_window(); }, 2000));
  ASSERT_TRUE(ValidXml("alle.svg"));
  const std::string svg = e2e::read_text_file(dir_ + "\\alle.svg");
  // Each function's title row and a statement of its body.
  for (const char* f : {">void sortieren(int *feld, int n)</text>", ">feld[j + 1] = wert;</text>",
                        ">int mittelwert(const int *feld, int n)</text>", ">summe += feld[i];</text>",
                        ">int main(void)</text>", ">m = mittelwert(werte, ANZAHL);</text>"})
    EXPECT_NE(svg.find(f), std::string::npos) << f;
  // The bodies stand below one another, in the order of the refinements.
  EXPECT_LT(svg.find(">feld[j + 1] = wert;</text>"), svg.find(">summe += feld[i];</text>"));
  EXPECT_LT(svg.find(">summe += feld[i];</text>"), svg.find(">m = mittelwert(werte, ANZAHL);</text>"));
  EXPECT_NE(svg.find("font-family=\"Liberation Mono, monospace\" font-size="), std::string::npos);
  EXPECT_NE(svg.find("font-weight=\"bold\""), std::string::npos);
  // The PNG of all refinements is as wide as the structogram and much taller than the top
  // level alone.
  const auto all = PngSize(e2e::read_text_file(dir_ + "\\alle.png"));
  const auto top = PngSize(e2e::read_text_file(dir_ + "\\oben.png"));
  ASSERT_GT(top.second, 0u);
  EXPECT_GT(all.second, 3 * top.second);
  EXPECT_GT(all.first, 300u);
}

// A target the picture cannot be written to (a write-protected file): the message names it,
// the old file keeps its contents, no fresh file stays behind.
TEST_F(PrintEndToEnd, AnExportThatCannotBeWrittenKeepsTheOldFile) {
  WriteSettings("");
  ASSERT_TRUE(wb_.start(ini_, "\"" + Sample() + "\""));
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() != nullptr; }));
  for (const char* name : {"fest.svg", "fest.png"}) {
    const std::string target = dir_ + "\\" + name;
    e2e::write_text_file(target, "alt");
    ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(Export(FIG_EXPORT_ALL, name)) << name;
    // The save dialog asks whether the existing file is to be replaced: yes.
    HWND shown = nullptr;
    ASSERT_TRUE(e2e::wait_for([&] {
      for (HWND d : e2e::process_windows(wb_.pid, "#32770"))
        if (IsWindowVisible(d) && GetDlgItem(d, IDYES)) PostMessageA(d, WM_COMMAND, IDYES, 0);
      return (shown = wb_.message_window()) != nullptr;
    })) << name;
    const std::string text = e2e::window_text(shown);
    EXPECT_NE(text.find(name), std::string::npos) << text;
    EXPECT_NE(text.find("nicht geschrieben"), std::string::npos) << text;
    wb_.dismiss_messages();
    EXPECT_EQ(e2e::read_text_file(target), "alt") << name;
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir_ + "\\~*").c_str(), &fd);
  EXPECT_EQ(h, INVALID_HANDLE_VALUE) << fd.cFileName;
  if (h != INVALID_HANDLE_VALUE) FindClose(h);
  EXPECT_TRUE(IsWindowEnabled(wb_.frame));
}

}  // namespace

namespace {

// While the pages go to the printer, the print dialog names the page, the file, the printer and
// its port (text 126 of the editor's language library), and the progress bar of the information
// bar grows page by page; when the job has ended the bar is gone.
TEST_F(PrintEndToEnd, ThePrintDialogNamesEachPageAndTheProgressBarGrows) {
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
  // No bar before the job (reading the file may show one for a moment).
  ASSERT_TRUE(e2e::wait_for([&] { return e2e::progress_filled(wb_.frame) == 0; }));
  char format[512] = {};
  HMODULE figide = LoadLibraryExA((bin_ + "\\figide.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_TRUE(figide);
  ASSERT_GT(LoadStringA(figide, FIG_TEXT_PRINT_STATUS, format, sizeof format), 0);
  FreeLibrary(figide);
  HWND dlg = PrintDialog();
  ASSERT_TRUE(dlg);
  PostMessageA(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
  HWND progress = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (progress = wb_.dialog_with(IDC_PRINT_STATUS)) != nullptr; }, 20000));
  // The status text of some page after the first, exactly as the text formats it.
  int page = 0;
  std::string status;
  ASSERT_TRUE(e2e::wait_for([&] {
    status = e2e::control_text(GetDlgItem(progress, IDC_PRINT_STATUS));
    for (int k = 2; k < 1000 && !page; ++k) {
      char want[1024];
      std::snprintf(want, sizeof want, format, k, file.c_str(), kPrinter, e2e::kPort);
      if (status == want) page = k;
    }
    return page != 0;
  })) << status;
  // The bar grows while the pages go on.
  int filled = 0;
  ASSERT_TRUE(e2e::wait_for([&] { return (filled = e2e::progress_filled(wb_.frame)) > 0; })) << filled;
  const int first = filled;
  ASSERT_TRUE(e2e::wait_for([&] { return (filled = e2e::progress_filled(wb_.frame)) > first + 4; }, 60000))
      << first << " then " << filled;
  PostMessageA(GetDlgItem(progress, IDCANCEL), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return IsWindowEnabled(wb_.frame) && !wb_.dialog_with(IDC_PRINT_STATUS); }));
  EXPECT_TRUE(e2e::wait_for([&] { return e2e::progress_filled(wb_.frame) == 0; }));
}

// The date in the header: the file's last change while the document is unchanged, the time of
// printing once it has been changed.
TEST_F(PrintEndToEnd, TheHeaderDatesAnUnchangedDocumentByItsFileAndAChangedOneByNow) {
  WriteSettings("PrintHeight=100\r\n");
  const std::string sample = Sample();
  SYSTEMTIME then{2001, 3, 4, 15, 10, 20, 0, 0};
  FILETIME local, utc;
  ASSERT_TRUE(SystemTimeToFileTime(&then, &local));
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &utc));
  HANDLE h = CreateFileA(sample.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(SetFileTime(h, nullptr, nullptr, &utc));
  CloseHandle(h);
  ASSERT_TRUE(wb_.start(ini_, "\"" + sample + "\""));
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() != nullptr; }));
  auto printFirstPage = [&]() -> std::string {
    DeleteFileA((dir_ + "\\out.ps").c_str());
    HWND dlg = PrintDialog();
    if (!dlg) return "no print dialog";
    SendMessageA(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
    if (!WaitPrinted()) return "not printed";
    if (run_shell("cd '" + unixDir_ + "' && ps2pdf out.ps out.pdf && pdftotext -layout out.pdf out.txt") != 0)
      return "not converted";
    std::vector<std::string> pages = pages_of(e2e::read_text_file(dir_ + "\\out.txt"));
    return pages.empty() ? "no page" : pages[0];
  };
  std::string page = printFirstPage();
  EXPECT_NE(page.find("15.03.2001 10:20"), std::string::npos) << page;
  // A character typed into the structogram changes the document.
  DWORD_PTR r;
  SendMessageTimeoutA(wb_.active_document(), WM_CHAR, 'x', 0, SMTO_NORMAL, 20000, &r);
  SYSTEMTIME before;
  GetLocalTime(&before);
  page = printFirstPage();
  SYSTEMTIME after;
  GetLocalTime(&after);
  EXPECT_EQ(page.find("15.03.2001"), std::string::npos) << page;
  bool now = false;
  for (const SYSTEMTIME& t : {before, after}) {
    // The text tool gives the blank that fills a one-place day or hour as it likes.
    char date[80];
    std::snprintf(date, sizeof date, "(^|[^0-9])%d\\.%02d\\.%04d +%d:%02d", t.wDay, t.wMonth, t.wYear, t.wHour,
                  t.wMinute);
    if (std::regex_search(page, std::regex(date))) now = true;
  }
  EXPECT_TRUE(now) << page;
}

}  // namespace

namespace {

// Auswählen... opens the refinement overview with its check boxes over the export's dialog,
// the displayed refinement ticked; confirmed, the ticked refinements make the picture, each
// under its number and title (here the top level alone, under the document's title).
TEST_F(PrintEndToEnd, TheRefinementsTickedInTheOverviewAreExported) {
  WriteSettings("");
  ASSERT_TRUE(wb_.start(ini_, "\"" + Sample() + "\""));
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() != nullptr; }));
  wb_.post_command(SCMD_EXPORT);
  HWND ask = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (ask = wb_.dialog_with(FIG_EXPORT_CHOOSE)) != nullptr; }));
  PostMessageA(GetDlgItem(ask, FIG_EXPORT_CHOOSE), BM_CLICK, 0, 0);
  HWND overview = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (overview = wb_.dialog_with(FIG_OVERVIEW_LIST)) != nullptr; }));
  PostMessageA(GetDlgItem(overview, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !wb_.dialog_with(FIG_OVERVIEW_LIST) && IsWindowVisible(ask); }));
  EXPECT_EQ(IsDlgButtonChecked(ask, FIG_EXPORT_CHOSEN), BST_CHECKED);
  PostMessageA(GetDlgItem(ask, IDOK), BM_CLICK, 0, 0);
  HWND dlg = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.file_dialog()) != nullptr; }));
  e2e::set_file_name(dlg, dir_ + "\\auswahl.svg");
  PostMessageA(dlg, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !wb_.file_dialog() && e2e::file_exists(dir_ + "\\auswahl.svg"); }));
  ASSERT_TRUE(ValidXml("auswahl.svg"));
  const std::string svg = e2e::read_text_file(dir_ + "\\auswahl.svg");
  // The title row: the number 1 in its circle and the document's title, then the top level.
  EXPECT_NE(svg.find("<ellipse "), std::string::npos);
  EXPECT_NE(svg.find(">1</text>"), std::string::npos);
  EXPECT_NE(svg.find(">beispiel.c</text>"), std::string::npos);
  EXPECT_NE(svg.find("#include &lt;stdio.h&gt;"), std::string::npos);
  EXPECT_EQ(svg.find(">summe += feld[i];</text>"), std::string::npos);  // no function's body
}

}  // namespace

namespace {

// The print dialog's Auswählen... opens the overview with its check boxes over the dialog;
// confirmed, the choice is the ticked refinements (all of them, ticked as the dialog starts),
// and printing prints them.
TEST_F(PrintEndToEnd, ThePrintDialogsChoiceOpensTheOverview) {
  WriteSettings("PrintHeight=100\r\n");
  ASSERT_TRUE(wb_.start(ini_, "\"" + Sample() + "\""));
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() != nullptr; }));
  HWND print = PrintDialog();
  ASSERT_TRUE(print);
  PostMessageA(GetDlgItem(print, FIG_PRINT_CHOOSE), BM_CLICK, 0, 0);
  HWND overview = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (overview = wb_.dialog_with(FIG_OVERVIEW_LIST)) != nullptr; }));
  EXPECT_GT(SendMessageA(GetDlgItem(overview, FIG_OVERVIEW_LIST), LB_GETCOUNT, 0, 0), 4);
  PostMessageA(GetDlgItem(overview, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !wb_.dialog_with(FIG_OVERVIEW_LIST) && IsWindowVisible(print); }));
  EXPECT_EQ(IsDlgButtonChecked(print, FIG_PRINT_CHOSEN), BST_CHECKED);
  SendMessageA(GetDlgItem(print, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitPrinted());
  ASSERT_EQ(run_shell("cd '" + unixDir_ + "' && ps2pdf out.ps out.pdf && pdftotext -layout out.pdf out.txt"), 0);
  const std::string text = e2e::read_text_file(dir_ + "\\out.txt");
  EXPECT_NE(text.find("int mittelwert(const int *feld, int n)"), std::string::npos);
  EXPECT_NE(text.find("int main(void)"), std::string::npos);
}

}  // namespace

namespace {

// The boxes of the overview clicked with the mouse, the dialog at the size it first opens
// with (its list shows the lines): a function's box (one level down) ticks it; the top level's box, ticked as the dialog opens, clicked three times in a row (quick
// clicks, a double click among them) ends unticked and the dialog stays open. The export of
// the choice then holds the function alone.
TEST_F(PrintEndToEnd, TheOverviewsBoxesTickWhatIsClicked) {
  WriteSettings("");  // the overview at its first size
  ASSERT_TRUE(wb_.start(ini_, "\"" + Sample() + "\""));
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() != nullptr; }));
  wb_.post_command(SCMD_EXPORT);
  HWND ask = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (ask = wb_.dialog_with(FIG_EXPORT_CHOOSE)) != nullptr; }));
  PostMessageA(GetDlgItem(ask, FIG_EXPORT_CHOOSE), BM_CLICK, 0, 0);
  HWND overview = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (overview = wb_.dialog_with(FIG_OVERVIEW_LIST)) != nullptr; }));
  HWND list = GetDlgItem(overview, FIG_OVERVIEW_LIST);
  ASSERT_GT(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);
  ASSERT_TRUE(e2e::bring_to_front(overview));
  // An item's check box: behind the tree mark, which is indented by 18 pixels a level.
  auto box = [&](int item, int depth) {
    RECT r{};
    SendMessageA(list, LB_GETITEMRECT, WPARAM(item), LPARAM(&r));
    return POINT{r.left + 18 * depth + 2 + 18 + 10, (r.top + r.bottom) / 2};
  };
  auto selected = [&](int item) {
    return e2e::wait_for([&] { return SendMessageA(list, LB_GETCURSEL, 0, 0) == item; });
  };
  e2e::click(list, box(1, 1));
  ASSERT_TRUE(selected(1));
  for (int i = 0; i < 3; ++i) e2e::click(list, box(0, 0));
  // Clicked on its text, item 2 only becomes the selection: the clicks before it are taken.
  RECT third{};
  SendMessageA(list, LB_GETITEMRECT, 2, LPARAM(&third));
  e2e::click(list, POINT{third.right - 20, (third.top + third.bottom) / 2});
  ASSERT_TRUE(selected(2));
  ASSERT_TRUE(IsWindow(overview));
  PostMessageA(GetDlgItem(overview, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !wb_.dialog_with(FIG_OVERVIEW_LIST) && IsWindowVisible(ask); }));
  EXPECT_EQ(IsDlgButtonChecked(ask, FIG_EXPORT_CHOSEN), BST_CHECKED);
  PostMessageA(GetDlgItem(ask, IDOK), BM_CLICK, 0, 0);
  HWND dlg = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.file_dialog()) != nullptr; }));
  e2e::set_file_name(dlg, dir_ + "\\ticked.svg");
  PostMessageA(dlg, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !wb_.file_dialog() && e2e::file_exists(dir_ + "\\ticked.svg"); }));
  ASSERT_TRUE(ValidXml("ticked.svg"));
  const std::string svg = e2e::read_text_file(dir_ + "\\ticked.svg");
  EXPECT_NE(svg.find("void sortieren(int *feld, int n)"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">feld[j + 1] = wert;</text>"), std::string::npos);
  EXPECT_EQ(svg.find("#include &lt;stdio.h&gt;"), std::string::npos);  // the top level unticked
  EXPECT_EQ(svg.find(">summe += feld[i];</text>"), std::string::npos);  // nor another function
}

}  // namespace

namespace {

// Closing the workbench or ending the session while an editor's dialog is open (the export's
// choice, the print dialog) is refused: the program ends only between commands. The dialog
// stays usable, and after it the workbench closes cleanly.
TEST_F(PrintEndToEnd, TheWorkbenchDoesNotCloseUnderAnEditorsDialog) {
  struct Case {
    int command, control;
  };
  const Case cases[] = {{SCMD_EXPORT, FIG_EXPORT_CHOOSE}, {CMD_PRINT, FIG_PRINT_INDEX}};
  for (const Case& c : cases) {
    WriteSettings("");
    ASSERT_TRUE(wb_.start(ini_, "\"" + Sample() + "\"")) << c.command;
    ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() != nullptr; }));
    wb_.post_command(c.command);
    HWND dlg = nullptr;
    ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.dialog_with(c.control)) != nullptr; })) << c.command;
    DWORD_PTR answer = 99;
    ASSERT_TRUE(SendMessageTimeoutA(wb_.frame, WM_CLOSE, 0, 0, SMTO_NORMAL, 20000, &answer)) << c.command;
    ASSERT_TRUE(SendMessageTimeoutA(wb_.frame, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 20000, &answer));
    EXPECT_EQ(answer, 0u) << c.command;  // the session may not end now
    EXPECT_TRUE(wb_.running()) << c.command;
    EXPECT_TRUE(IsWindow(wb_.frame) && IsWindow(dlg)) << c.command;
    PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(dlg); })) << c.command;
    EXPECT_EQ(wb_.active_document() != nullptr, true) << c.command;
    EXPECT_EQ(wb_.close(), 0) << c.command;
  }
}

}  // namespace
