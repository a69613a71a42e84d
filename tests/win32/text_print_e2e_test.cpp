// Printing texts end to end under Wine: the text editor prints a text file through Wine's
// PostScript driver into a file, which Ghostscript and the poppler tools read back (page count,
// A4, the rows on each page, header and footer); the page view, the margins dialog, and print
// runs that are cancelled, impossible or stopped.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "iface/corvolang_ids.h"
#include "iface/text_ids.h"
#include "iface/workbench_ids.h"
#include "tests/win32/support/driver.h"
#include "tests/win32/support/printer.h"

namespace {

// Line n of the sample text (from 1).
std::string Line(int n) { return "Zeile " + std::to_string(n) + " des Berichts"; }

// Each test starts its own program on its own folder. A printing test runs Start, PrintDialog and
// the OK button, then WaitPrinted, then Convert. The order matters: Convert needs the finished
// out.ps, PageCount reads the info.txt that Convert writes, and the row checks read its out.txt.
class TextPrintEndToEnd : public ::testing::Test {
 protected:
  // Runs once before the first test. The result is kept in a static member because gtest builds a
  // new fixture object for each test.
  static void SetUpTestSuite() { printerReady_ = e2e::install_printer(); }

  void SetUp() override {
    ASSERT_TRUE(printerReady_) << "the PostScript printer could not be installed";
    dir_ = e2e::fresh_folder("velmarin-textprint");
    ini_ = dir_ + "\\velmarin.ini";
    // The same folder under two names: dir_ for Windows calls and the workbench, unixDir_ for the
    // shell tools and the printer's output file.
    unixDir_ = e2e::unix_name(dir_);
    ASSERT_FALSE(unixDir_.empty());
    // The output goes into this test's fresh folder, so an out.ps found there can only come from
    // the test's own job.
    ASSERT_TRUE(e2e::print_into(unixDir_ + "/out.ps"));
  }
  void TearDown() override {
    // A test that failed before the workbench started has nothing to close. Otherwise open
    // messages go first, then the program, and the folder last, since Windows does not normally
    // delete files that are still open.
    if (wb_.running()) {
      wb_.dismiss_messages();
      EXPECT_EQ(wb_.close_discarding(), 0);
    }
    e2e::remove_tree(dir_);
  }
  // The workbench with the text editor and a text file of `lines` lines open in it.
  bool Start(const std::string& textKeys, int lines, const std::string& line = "") {
    // textKeys lands at the end of the [text.dll] section, so each key in it must end with \r\n;
    // without that, the [extension] header would run on into the last key.
    e2e::write_text_file(ini_, "[workbench]\r\nlanguage=deutsch\r\ndeutsch=" + e2e::bin_dir() +
                                   "\\corvolang.dll\r\nMaxApp=yes\r\nwindow=0 0 1000 700\r\n"
                                   "[components]\r\ntext.dll=\r\n[text.dll]\r\ndeutsch=lexide.dll\r\n" +
                                   textKeys + "[extension]\r\ntxt=text.dll,0,BAK,ivs\r\n");
    std::string text;
    // With no line given the rows are numbered from 1, so a row can be traced to its page: 2 lines
    // give "Zeile 1 des Berichts" and "Zeile 2 des Berichts". A given line is repeated unchanged.
    for (int i = 1; i <= lines; ++i) text += (line.empty() ? Line(i) : line) + "\r\n";
    const std::string file = dir_ + "\\bericht.txt";
    e2e::write_text_file(file, text);
    return wb_.start(ini_, "\"" + file + "\"") &&
           e2e::wait_for([&] { return wb_.active_document() != nullptr; });
  }
  // The command is posted, so the test is not held up while the dialog is open. The result is null
  // if the dialog does not appear in time, which the callers assert.
  HWND PrintDialog() {
    wb_.post_command(CMD_PRINT);
    HWND dlg = nullptr;
    e2e::wait_for([&] { return (dlg = wb_.dialog_with(LEX_PRINT_ALL_PAGES)) != nullptr; });
    return dlg;
  }
  bool WaitPrinted() {
    // The dialog being gone is not enough: "%%EOF" is the closing comment of a PostScript
    // document, and waiting for it keeps Convert from reading a half-written file.
    return e2e::wait_for([&] {
      return IsWindowEnabled(wb_.frame) && !wb_.dialog_with(LEX_PRINT_ALL_PAGES) &&
             e2e::read_text_file(dir_ + "\\out.ps").find("%%EOF") != std::string::npos;
    });
  }
  // The PostScript file as PDF, its description and its texts.
  bool Convert() {
    // The commands are chained with &&, so one failing tool makes the whole result false. -layout
    // keeps the text in its printed arrangement, which the checks for whole rows and for the page
    // number at the foot rely on.
    return e2e::run_shell("cd '" + unixDir_ + "' && ps2pdf out.ps out.pdf && pdfinfo out.pdf > info.txt"
                          " && pdftotext -layout out.pdf out.txt") == 0;
  }
  int PageCount() {
    std::smatch m;
    // The match holds iterators into this string, so it must be a named variable that lives as
    // long as m. Without a "Pages:" entry the result is -1, which no expected count equals.
    const std::string info = e2e::read_text_file(dir_ + "\\info.txt");
    return std::regex_search(info, m, std::regex("Pages: +([0-9]+)")) ? std::stoi(m[1]) : -1;
  }

  static bool printerReady_;
  std::string dir_, ini_, unixDir_;
  e2e::Workbench wb_;
};
bool TextPrintEndToEnd::printerReady_ = false;

TEST_F(TextPrintEndToEnd, ATextIsPrintedOnA4PageByPageWithHeaderAndFooter) {
  ASSERT_TRUE(Start("PrintHeight=100\r\nLeftMargin=20\r\n", 250));
  HWND dlg = PrintDialog();
  ASSERT_TRUE(dlg);
  EXPECT_NE(e2e::control_text(GetDlgItem(dlg, LEX_PRINT_PRINTER)).find(e2e::kPrinter), std::string::npos);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, LEX_PRINT_OPTIONS)));
  EXPECT_EQ(IsDlgButtonChecked(dlg, LEX_PRINT_ALL_PAGES), BST_CHECKED);
  SendMessageA(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitPrinted());
  ASSERT_TRUE(Convert());
  // Keeps a copy of the result outside the test folder, which TearDown removes. PRINT_RESULTS must
  // be a string literal, as it is joined to its neighbours at compile time. The exit code is not
  // checked, so a failed copy does not fail the test.
  e2e::run_shell("cd '" + unixDir_ + "' && cp out.pdf '" PRINT_RESULTS "/text.pdf' && cp out.txt '"
                 PRINT_RESULTS "/text.txt'");
  // A4 is 210 x 297 mm; at 72 points to 25.4 mm that is 595 x 842 when rounded.
  EXPECT_NE(e2e::read_text_file(dir_ + "\\info.txt").find("595 x 842 pts (A4)"), std::string::npos);
  // 250 rows of 100 a page: pages of rows 1 ... 100, 101 ... 200, 201 ... 250.
  ASSERT_EQ(PageCount(), 3);
  const std::vector<std::string> pages = e2e::pages_of(e2e::read_text_file(dir_ + "\\out.txt"));
  ASSERT_EQ(pages.size(), 3u);
  for (int line = 1; line <= 250; ++line) {
    const size_t page = size_t((line - 1) / 100);
    // The row has to stand alone on its line of the extracted text, with nothing but spaces beside
    // it.
    const std::regex whole("(^|\\n) *" + Line(line) + " *(\\n|$)");
    EXPECT_TRUE(std::regex_search(pages[page], whole)) << Line(line) << " on page " << page + 1;
    // Looking at the other pages too catches a row that is printed twice around a page break, such
    // as row 100 again at the top of page 2.
    for (size_t other = 0; other < pages.size(); ++other)
      if (other != page) {
        EXPECT_FALSE(std::regex_search(pages[other], whole)) << Line(line) << " on page " << other + 1;
      }
  }
  // Day and hour may have one digit or two, month and minute must have two.
  const std::regex date("[0-9]{1,2}\\.[0-9]{2}\\.[0-9]{4} +[0-9]{1,2}:[0-9]{2}");
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_NE(pages[i].find("bericht.txt"), std::string::npos) << "page " << i + 1;
    EXPECT_TRUE(std::regex_search(pages[i], date)) << "page " << i + 1 << "\n" << pages[i];
    // The footer is the page number between dashes, "- 2 -" on the second page, with the spaces
    // optional.
    EXPECT_TRUE(std::regex_search(pages[i], std::regex("- *" + std::to_string(i + 1) + " *-\\s*$")))
        << "page " << i + 1 << "\n" << pages[i];
  }
}

TEST_F(TextPrintEndToEnd, KeywordsAndCommentsArePrintedInTheirFonts) {
  // "Fett" and "Kursiv" are German for bold and italic. The sample line holds both a keyword and a
  // comment, so both fonts have to be used.
  ASSERT_TRUE(Start("PrintFontKeyword=Courier New,Fett,100%,2\r\nPrintFontComment=Courier New,Kursiv,100%,1\r\n",
                    5, "int zahl = 1; /* Anmerkung */"));
  HWND dlg = PrintDialog();
  ASSERT_TRUE(dlg);
  SendMessageA(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitPrinted());
  ASSERT_TRUE(Convert());
  // pdffonts lists the fonts of the finished PDF, so the styles are checked in what was printed
  // and not in the settings.
  ASSERT_EQ(e2e::run_shell("cd '" + unixDir_ + "' && pdffonts out.pdf > fonts.txt"), 0);
  const std::string fonts = e2e::read_text_file(dir_ + "\\fonts.txt");
  EXPECT_NE(fonts.find("Bold"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("Italic"), std::string::npos) << fonts;
  const std::vector<std::string> pages = e2e::pages_of(e2e::read_text_file(dir_ + "\\out.txt"));
  ASSERT_EQ(pages.size(), 1u);
  // The row changes font between its parts, yet must still read as one line with its spacing
  // intact.
  EXPECT_NE(pages[0].find("int zahl = 1; /* Anmerkung */"), std::string::npos) << pages[0];
}

TEST_F(TextPrintEndToEnd, APageRangePrintsOnlyThosePagesAndTheHeaderCanBeSwitchedOff) {
  // 180 rows at 50 a page make four pages, the third starting with row 101 and the fourth ending
  // with row 180. Printing from page 3 therefore gives two pages.
  ASSERT_TRUE(Start("PrintHeight=50\r\nPrintFilename=no\r\nPrintDate=no\r\n", 180));
  HWND dlg = PrintDialog();
  ASSERT_TRUE(dlg);
  // Setting the text of a single-line edit control notifies its dialog as typing does. The next
  // check shows that the dialog then switches to the page range by itself.
  SendMessageA(GetDlgItem(dlg, LEX_PRINT_FROM), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("3"));
  EXPECT_EQ(IsDlgButtonChecked(dlg, LEX_PRINT_SOME_PAGES), BST_CHECKED);
  SendMessageA(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);  // "bis" stays 999: to the last page
  ASSERT_TRUE(WaitPrinted());
  ASSERT_TRUE(Convert());
  ASSERT_EQ(PageCount(), 2);
  const std::vector<std::string> pages = e2e::pages_of(e2e::read_text_file(dir_ + "\\out.txt"));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find(Line(101)), std::string::npos);
  EXPECT_NE(pages[1].find(Line(180)), std::string::npos);
  EXPECT_EQ(pages[0].find(Line(100) + " "), std::string::npos);
  EXPECT_EQ(pages[0].find("bericht.txt"), std::string::npos);
  // The pages keep their numbers from the whole text: the second sheet printed is page 4.
  EXPECT_TRUE(std::regex_search(pages[1], std::regex("- *4 *-\\s*$"))) << pages[1];
}

// Margins of 100 mm on each side leave 10 mm of the 210 mm sheet for 255 columns. The dialog is
// opened three times: cancelled, confirmed with these margins, and given a bad page number. None
// of them may leave an out.ps.
TEST_F(TextPrintEndToEnd, CancelledOrImpossiblePrintsWriteNothing) {
  // Margins that leave no room for the columns: a message, no job.
  ASSERT_TRUE(Start("LeftMargin=100\r\nRightMargin=100\r\nPrintWidth=255\r\n", 20));
  HWND dlg = PrintDialog();
  ASSERT_TRUE(dlg);
  SendMessageA(GetDlgItem(dlg, IDCANCEL), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !wb_.dialog_with(LEX_PRINT_ALL_PAGES); }));
  // Cancelling must stay silent even though the margins are impossible; they are only complained
  // about after OK.
  EXPECT_FALSE(wb_.message_window());
  dlg = PrintDialog();
  ASSERT_TRUE(dlg);
  SendMessageA(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
  HWND shown = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (shown = wb_.message_window()) != nullptr; }));
  // \xE4 is the a-umlaut in the Windows code page. The escape ends at the "n" because that is no
  // hex digit; before a letter from a to f the literal would have to be split.
  EXPECT_NE(e2e::window_text(shown).find("Seitenr\xE4nder"), std::string::npos) << e2e::window_text(shown);
  wb_.dismiss_messages();
  EXPECT_TRUE(IsWindowEnabled(wb_.frame));
  // A page number outside 1 ... 999 is refused in the dialog, which stays open.
  dlg = PrintDialog();
  ASSERT_TRUE(dlg);
  SendMessageA(GetDlgItem(dlg, LEX_PRINT_TO), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("1000"));
  // Posted, because the refusal comes up while the dialog is still open; a sent click could hold
  // the test until the message was closed.
  PostMessageA(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return (shown = wb_.message_window()) != nullptr; }));
  EXPECT_NE(e2e::window_text(shown).find("1000"), std::string::npos) << e2e::window_text(shown);
  wb_.dismiss_messages();
  EXPECT_TRUE(wb_.dialog_with(LEX_PRINT_ALL_PAGES));
  SendMessageA(GetDlgItem(dlg, IDCANCEL), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !wb_.dialog_with(LEX_PRINT_ALL_PAGES); }));
  EXPECT_FALSE(e2e::file_exists(dir_ + "\\out.ps"));
}

// While the pages go to the printer, the print dialog names the page, the file, the printer and
// its port (text 126 of lexide) and the progress bar of the information bar grows page by page;
// when the job has ended the bar is gone.
TEST_F(TextPrintEndToEnd, ThePrintDialogNamesEachPageAndTheProgressBarGrows) {
  // 3000 rows at 10 a page make 300 pages, enough to watch the job while it runs.
  ASSERT_TRUE(Start("PrintHeight=10\r\n", 3000));
  // No bar before the job (reading the file may show one for a moment).
  ASSERT_TRUE(e2e::wait_for([&] { return e2e::progress_filled(wb_.frame) == 0; }));
  char format[512] = {};
  // Loaded as a data file, the DLL runs no code and only its resources can be read. Taking the
  // format from there lets the test compare the whole status text without repeating its wording.
  // LoadStringA copies it into the buffer, so the library can be freed before the format is used.
  HMODULE lexide = LoadLibraryExA((e2e::bin_dir() + "\\lexide.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_TRUE(lexide);
  ASSERT_GT(LoadStringA(lexide, LEX_TEXT_PRINT_STATUS, format, sizeof format), 0);
  FreeLibrary(lexide);
  HWND dlg = PrintDialog();
  ASSERT_TRUE(dlg);
  // Posted, so the test goes on at once and can watch the status and the bar during printing.
  PostMessageA(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
  HWND progress = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (progress = wb_.dialog_with(IDC_PRINT_STATUS)) != nullptr; }, 20000));
  const std::string file = dir_ + "\\bericht.txt";
  int page = 0;
  std::string status;
  ASSERT_TRUE(e2e::wait_for([&] {
    status = e2e::control_text(GetDlgItem(progress, IDC_PRINT_STATUS));
    // The status is rebuilt for each possible page until one equals the text shown. Starting at 2
    // proves that the text has moved past the first page; the limit of 400 covers all 300. Polling
    // may miss pages, so whichever one is caught will do.
    for (int k = 2; k < 400 && !page; ++k) {
      char want[1024];
      std::snprintf(want, sizeof want, format, k, file.c_str(), e2e::kPrinter, e2e::kPort);
      if (status == want) page = k;
    }
    return page != 0;
  })) << status;
  int filled = 0;
  ASSERT_TRUE(e2e::wait_for([&] { return (filled = e2e::progress_filled(wb_.frame)) > 0; })) << filled;
  const int first = filled;
  // The bar has to grow by at least 5 from the first filled value seen: from 3, say, to 8 or more.
  ASSERT_TRUE(e2e::wait_for([&] { return (filled = e2e::progress_filled(wb_.frame)) > first + 4; }, 60000))
      << first << " then " << filled;
  // Growth has been shown, so the job is stopped here and the remaining pages are not waited for.
  PostMessageA(GetDlgItem(progress, IDCANCEL), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return IsWindowEnabled(wb_.frame) && !wb_.dialog_with(IDC_PRINT_STATUS); }));
  EXPECT_TRUE(e2e::wait_for([&] { return e2e::progress_filled(wb_.frame) == 0; }));
}

TEST_F(TextPrintEndToEnd, StoppingTheJobSendsNothingToThePrinter) {
  ASSERT_TRUE(Start("PrintHeight=10\r\n", 3000));
  HWND dlg = PrintDialog();
  ASSERT_TRUE(dlg);
  PostMessageA(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
  HWND progress = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (progress = wb_.dialog_with(IDC_PRINT_STATUS)) != nullptr; }, 20000));
  // Once the status names the file the job is under way, so the stop hits a running job and not
  // one still being set up.
  ASSERT_TRUE(e2e::wait_for([&] {
    return e2e::control_text(GetDlgItem(progress, IDC_PRINT_STATUS)).find("bericht.txt") != std::string::npos;
  }));
  PostMessageA(GetDlgItem(progress, IDCANCEL), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return IsWindowEnabled(wb_.frame) && !wb_.dialog_with(IDC_PRINT_STATUS); }));
  // The check is for the end mark of a complete document, which a stopped job must not have
  // written.
  EXPECT_EQ(e2e::read_text_file(dir_ + "\\out.ps").find("%%EOF"), std::string::npos);
  EXPECT_FALSE(wb_.message_window());
}

TEST_F(TextPrintEndToEnd, ThePageViewShowsPairsOfPagesAndTurnsThem) {
  ASSERT_TRUE(Start("PrintHeight=20\r\n", 100));  // five pages
  wb_.post_command(CMD_PAGE_VIEW);
  HWND dlg = nullptr;
  // The page windows are shown once they are placed, the left one last.
  ASSERT_TRUE(e2e::wait_for([&] {
    return (dlg = wb_.dialog_with(LEX_PAGE_SCROLL)) != nullptr && IsWindowVisible(GetDlgItem(dlg, LEX_PAGE_LEFT));
  }));
  HWND left = GetDlgItem(dlg, LEX_PAGE_LEFT), right = GetDlgItem(dlg, LEX_PAGE_RIGHT);
  ASSERT_TRUE(left && right);
  char cls[32];
  GetClassNameA(left, cls, sizeof cls);
  EXPECT_STREQ(cls, "MY_PGVIEW");
  EXPECT_TRUE(IsWindowVisible(right));
  HWND scroll = GetDlgItem(dlg, LEX_PAGE_SCROLL);
  EXPECT_TRUE(IsWindowVisible(scroll));
  int low = 0, high = 0;
  GetScrollRange(scroll, SB_CTL, &low, &high);
  EXPECT_EQ(low, 1);
  // The position is the number of the left page and the right one shows the page after it, so with
  // five pages the last position is 4, showing 4 and 5.
  EXPECT_EQ(high, 4);
  RECT r;
  GetClientRect(left, &r);
  EXPECT_NEAR(double(r.bottom) / r.right, 297.0 / 210.0, 0.03);
  // Offset 0 of the page window's extra bytes holds the number of the page it shows, which lets
  // the test read it from outside the program.
  EXPECT_EQ(GetWindowLongPtrA(left, 0), 1);
  EXPECT_EQ(GetWindowLongPtrA(right, 0), 2);
  // Page Down turns a whole pair, from 1 to 3, and the scroll bar has to follow. End stops at 4 so
  // that the right window still has a page, while a line step of the scroll bar moves by one page.
  SendMessageA(left, WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(GetWindowLongPtrA(left, 0), 3);
  EXPECT_EQ(GetScrollPos(scroll, SB_CTL), 3);
  SendMessageA(left, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(GetWindowLongPtrA(left, 0), 4);
  EXPECT_EQ(GetWindowLongPtrA(right, 0), 5);
  SendMessageA(left, WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(GetWindowLongPtrA(left, 0), 1);
  SendMessageA(dlg, WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(scroll));
  EXPECT_EQ(GetWindowLongPtrA(left, 0), 2);
  // The page shows text: dark pixels in the left window, as the screen shows it.
  auto dark = [&] {
    HDC screen = GetWindowDC(left);
    HDC copy = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
    HGDIOBJ old = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
    int n = 0;
    for (int y = 0; y < r.bottom; y += 2)
      for (int x = 0; x < r.right; x += 2) {
        const COLORREF c = GetPixel(copy, x, y);
        if (GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100) ++n;
      }
    // The old bitmap goes back first, since a bitmap must not be deleted while it is selected into
    // a device context.
    SelectObject(copy, old);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(left, screen);
    return n;
  };
  // Painting may come after the window is shown, so the count is repeated until it passes 20.
  EXPECT_TRUE(e2e::wait_for([&] { return dark() > 20; }, 5000)) << dark();
  SendMessageA(GetDlgItem(dlg, IDCANCEL), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !wb_.dialog_with(LEX_PAGE_SCROLL); }));
  EXPECT_TRUE(IsWindowEnabled(wb_.frame));
}

TEST_F(TextPrintEndToEnd, ShortTextsShowOnePageAndMarginsAreCheckedAgainstThePrinter) {
  ASSERT_TRUE(Start("", 30));
  HWND print = PrintDialog();
  ASSERT_TRUE(print);
  // Posted, because the margins dialog opens on top of the print dialog and has to be operated
  // while that one is still open.
  PostMessageA(GetDlgItem(print, LEX_PRINT_MARGINS), BM_CLICK, 0, 0);
  HWND dlg = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.dialog_with(LEX_MARGIN_PAGE_NUMBER)) != nullptr; }));
  auto set = [&](int id, const char* v) { SendMessageA(GetDlgItem(dlg, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(v)); };
  // Wine's PostScript printer cannot print the outer 6.35 mm of the sheet.
  set(LEX_MARGIN_LEFT, "3");
  PostMessageA(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
  HWND ask = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (ask = wb_.dialog_with(IDC_YES_NO_TEXT)) != nullptr; }));
  const std::string question = e2e::control_text(GetDlgItem(ask, IDC_YES_NO_TEXT));
  EXPECT_NE(question.find("linke Rand"), std::string::npos) << question;
  // The 6.35 mm are rounded up to whole millimetres, as a margin of 6 would still reach into the
  // strip that cannot be printed.
  EXPECT_NE(question.find("7mm"), std::string::npos) << question;
  PostMessageA(GetDlgItem(ask, IDNO), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !wb_.dialog_with(IDC_YES_NO_TEXT); }));
  // Answering No returns to the margins dialog with its fields open for correction, so the same
  // handle is used again below.
  EXPECT_TRUE(wb_.dialog_with(LEX_MARGIN_PAGE_NUMBER));
  set(LEX_MARGIN_LEFT, "25");
  set(LEX_MARGIN_LEFT + 1, "10");
  set(LEX_MARGIN_LEFT + 2, "10");
  set(LEX_MARGIN_LEFT + 3, "12");
  // BM_SETCHECK changes the box without the notification a click sends, so the dialog has to read
  // its state when OK is pressed.
  SendMessageA(GetDlgItem(dlg, LEX_MARGIN_DATE), BM_SETCHECK, BST_UNCHECKED, 0);
  PostMessageA(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !wb_.dialog_with(LEX_MARGIN_PAGE_NUMBER); }));
  // The settings are read back while the workbench still runs and the print dialog is still open,
  // so OK in the margins dialog must have written them at once.
  const std::string ini = e2e::read_text_file(ini_);
  EXPECT_NE(ini.find("LeftMargin=25"), std::string::npos) << ini;
  EXPECT_NE(ini.find("BottomMargin=12"), std::string::npos) << ini;
  EXPECT_NE(ini.find("PrintDate=no"), std::string::npos) << ini;
  // The page view of the print dialog: one page, the right window and the scroll bar hidden.
  PostMessageA(GetDlgItem(print, LEX_PRINT_PAGE_VIEW), BM_CLICK, 0, 0);
  HWND view = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] {
    return (view = wb_.dialog_with(LEX_PAGE_SCROLL)) != nullptr && IsWindowVisible(GetDlgItem(view, LEX_PAGE_LEFT));
  }));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(view, LEX_PAGE_RIGHT)))
      << GetWindowLongPtrA(GetDlgItem(view, LEX_PAGE_LEFT), 0) << " " << GetWindowLongPtrA(GetDlgItem(view, LEX_PAGE_RIGHT), 0);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(view, LEX_PAGE_SCROLL)));
  SendMessageA(GetDlgItem(view, IDCANCEL), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !wb_.dialog_with(LEX_PAGE_SCROLL); }));
  // The print dialog has to be visible again after the page view closes; only then is it
  // cancelled.
  ASSERT_TRUE(e2e::wait_for([&] { return IsWindowVisible(print) != FALSE; }));
  SendMessageA(GetDlgItem(print, IDCANCEL), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !wb_.dialog_with(LEX_PRINT_ALL_PAGES); }));
  EXPECT_FALSE(e2e::file_exists(dir_ + "\\out.ps"));
}

}  // namespace
