// Find and replace in text documents end to end under Wine: velmarin.exe with the structogram
// editor and the text editor, structograms and text files open together, the find and replace
// dialogs driven by their controls (the search text typed with real keys), finding from hit to
// hit through all of them, every hit replaced unseen
// across all four documents and back again with the saved files compared byte for byte, one
// hit replaced with confirming, the undo of replacements, a text file read anew after an
// outside change while its hit is shown, and a regular expression replaced with its groups.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "iface/corvolang_ids.h"
#include "iface/text_ids.h"
#include "iface/workbench_ids.h"
#include "tests/win32/support/driver.h"
#include "tests/win32/support/input.h"

namespace {

const char kFirstC[] =
    "int counter;\n"
    "\n"
    "void count(void)\n"
    "{\n"
    "    counter = counter + 1;\n"
    "}\n";

const char kSecondC[] =
    "extern int counter;\n"
    "\n"
    "int twice(void)\n"
    "{\n"
    "    return 2 * counter;\n"
    "}\n";

// Line ends of both kinds: each file keeps its own.
const char kFirstText[] = "counter one\r\ncounter two\r\nthe counter's end\r\n";
const char kSecondText[] = "no hit here\nbut a counter\nand\tcounter\n";

std::string Replaced(const std::string& text, const std::string& what, const std::string& by) {
  std::string out;
  size_t from = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, from)) {
    out.append(text, from, p - from);
    out += by;
    from = p + what.size();
  }
  return out.append(text, from, std::string::npos);
}

size_t Occurrences(const std::string& text, const std::string& word) {
  size_t n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

class TextFindEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = e2e::fresh_folder("velmarin-textfind");
    ini_ = dir_ + "\\velmarin.ini";
    bin_ = e2e::bin_dir();
    e2e::write_text_file(ini_, "[workbench]\r\nlanguage=deutsch\r\ndeutsch=" + bin_ +
                                   "\\corvolang.dll\r\nMaxApp=no\r\nwindow=0 0 1000 700\r\n"
                                   "[components]\r\nstruct.dll=\r\ntext.dll=\r\n"
                                   "[struct.dll]\r\ndeutsch=figide.dll\r\nStateDump=" + dir_ +
                                   "\\state.txt\r\n"
                                   "[text.dll]\r\ndeutsch=lexide.dll\r\n"
                                   "[extension]\r\nc=struct.dll,0,BAK,ivs\r\ntxt=text.dll,0,BAK,ivs\r\n");
  }
  void TearDown() override {
    if (wb_.running()) {
      wb_.dismiss_messages();
      EXPECT_EQ(wb_.close_discarding(), 0);
    }
    e2e::remove_tree(dir_);
  }
  std::string File(const std::string& name, const std::string& bytes) {
    std::string p = dir_ + "\\" + name;
    e2e::write_text_file(p, bytes);
    return p;
  }
  // Starts the workbench with the files; the one named last is the active document.
  bool Start(const std::vector<std::string>& files) {
    std::string args;
    for (const std::string& f : files) args += "\"" + f + "\" ";
    return wb_.start(ini_, args) &&
           e2e::wait_for([&] { return wb_.documents().size() == files.size(); });
  }
  // The replace dialog with the search text typed in and the replacement set, wrapping (each
  // document is searched whole from its cursor).
  // A text with characters that are not on every keyboard is put into the combo box, which
  // then tells its dialog as after typing.
  HWND ReplaceDialog(const std::string& find, const std::string& by, bool confirm, bool all,
                     bool typed = true) {
    wb_.post_command(CMD_REPLACE_DOCS);
    HWND dlg = nullptr;
    if (!e2e::wait_for([&] { return (dlg = wb_.dialog_with(IDC_FIND_DOCUMENTS)) != nullptr; }))
      return nullptr;
    HWND combo = GetDlgItem(dlg, IDC_FIND_TEXT);
    if (typed) {
      e2e::bring_to_front(dlg);
      e2e::type(find);  // the combo box has the focus with its text selected
    } else {
      SetWindowTextA(combo, find.c_str());
      SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_FIND_TEXT, CBN_EDITCHANGE), LPARAM(combo));
    }
    if (!e2e::wait_for([&] { return e2e::control_text(combo) == find; }, 5000)) return nullptr;
    SetDlgItemTextA(dlg, IDC_FIND_REPLACEMENT, by.c_str());
    CheckDlgButton(dlg, IDC_FIND_CONFIRM, confirm ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dlg, IDC_FIND_WRAP, BST_CHECKED);
    CheckDlgButton(dlg, IDC_FIND_CASE, BST_CHECKED);
    CheckDlgButton(dlg, IDC_FIND_WHOLE, BST_UNCHECKED);
    if (all) {
      Click(dlg, IDC_FIND_MORE);
      Click(dlg, IDC_FIND_ALL);
    }
    return dlg;
  }
  static void Click(HWND dlg, int id) { SendMessageA(GetDlgItem(dlg, id), BM_CLICK, 0, 0); }
  static bool Enabled(HWND dlg, int id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != FALSE; }
  bool SearchEnded() { return !wb_.dialog_with(IDC_SEARCH_NEXT_DOC) && IsWindowEnabled(wb_.frame); }
  // The structogram editor was told the end of a search (1053 with 0) `times` times: the last
  // chosen document is a structogram, so the search is over.
  bool StructToldTheEnd(size_t times) {
    return e2e::wait_for([&] {
      size_t n = 0;
      for (const std::string& l : e2e::read_lines(dir_ + "\\state.txt.log"))
        if (l == "1053 doc=0 w=0") ++n;
      return n >= times;
    }) && e2e::wait_for([&] { return SearchEnded(); });
  }
  bool Activate(HWND doc) {
    SendMessageA(wb_.mdi_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(doc), 0);
    return e2e::wait_for([&] { return wb_.active_document() == doc; });
  }
  HWND DocumentOf(const std::string& name) {
    for (HWND d : wb_.documents())
      if (e2e::window_text(d).find(name) != std::string::npos) return d;
    return nullptr;
  }
  void SaveAll() {
    for (HWND doc : wb_.documents()) {
      ASSERT_TRUE(Activate(doc));
      wb_.command(CMD_SAVE);
    }
  }
  // The replace progress dialog with its Replace button enabled (a hit is shown).
  HWND HitShown() {
    HWND progress = nullptr;
    e2e::wait_for([&] {
      progress = wb_.dialog_with(IDC_SEARCH_REPLACE);
      return progress && Enabled(progress, IDC_SEARCH_REPLACE);
    });
    return progress && Enabled(progress, IDC_SEARCH_REPLACE) ? progress : nullptr;
  }

  e2e::Workbench wb_;
  std::string dir_, ini_, bin_;
};

// Find next from hit to hit through all four documents, the texts first (the active one heads
// the list): each hit in a text document is its selection, as copying it shows.
TEST_F(TextFindEndToEnd, FindsFromHitToHitThroughTextsAndStructograms) {
  const std::string c1 = File("eins.c", kFirstC), c2 = File("zwei.c", kSecondC);
  const std::string t1 = File("drei.txt", kFirstText), t2 = File("vier.txt", kSecondText);
  ASSERT_TRUE(Start({c1, c2, t1, t2}));
  wb_.post_command(CMD_FIND_DOCS);
  HWND dlg = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.dialog_with(IDC_FIND_DOCUMENTS)) != nullptr; }));
  e2e::bring_to_front(dlg);
  e2e::type("counter");
  ASSERT_TRUE(e2e::wait_for([&] { return e2e::control_text(GetDlgItem(dlg, IDC_FIND_TEXT)) == "counter"; }, 5000));
  CheckDlgButton(dlg, IDC_FIND_WRAP, BST_CHECKED);
  CheckDlgButton(dlg, IDC_FIND_CASE, BST_CHECKED);
  Click(dlg, IDC_FIND_MORE);
  Click(dlg, IDC_FIND_ALL);
  ASSERT_EQ(SendDlgItemMessageA(dlg, IDC_FIND_DOCUMENTS, LB_GETSELCOUNT, 0, 0), 4);
  Click(dlg, IDOK);
  // The first hit brings the progress dialog.
  ASSERT_TRUE(e2e::wait_for([&] {
    HWND p = wb_.dialog_with(IDC_SEARCH_FIND_NEXT);
    return p && Enabled(p, IDC_SEARCH_FIND_NEXT);
  }));
  std::string seen;
  for (int i = 0; i < 20; ++i) {
    HWND p = nullptr;
    ASSERT_TRUE(e2e::wait_for([&] {
      p = wb_.dialog_with(IDC_SEARCH_FIND_NEXT);
      return SearchEnded() || (p && Enabled(p, IDC_SEARCH_FIND_NEXT));
    }));
    if (SearchEnded()) break;
    const std::string title = e2e::window_text(wb_.active_document());
    const char* names[] = {"eins", "zwei", "drei", "vier"};
    for (int k = 0; k < 4; ++k)
      if (title.find(names[k]) != std::string::npos) seen += char('1' + k);
    if (title.find(".txt") != std::string::npos) {
      // The hit is the text document's selection.
      if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
      }
      wb_.command(TCMD_COPY);
      std::string copied;
      e2e::wait_for([&] {
        if (!OpenClipboard(nullptr)) return false;
        if (HANDLE h = GetClipboardData(CF_TEXT))
          if (const char* t = static_cast<const char*>(GlobalLock(h))) {
            copied = t;
            GlobalUnlock(h);
          }
        CloseClipboard();
        return !copied.empty();
      }, 5000);
      EXPECT_EQ(copied, "counter") << title;
    }
    Click(p, IDC_SEARCH_FIND_NEXT);
  }
  ASSERT_TRUE(e2e::wait_for([&] { return SearchEnded(); }));
  EXPECT_EQ(seen, "4433322111");
  EXPECT_EQ(wb_.message_window(), nullptr);
}

TEST_F(TextFindEndToEnd, ReplacesAllAcrossStructogramsAndTextsAndBackAgain) {
  const std::string c1 = File("eins.c", kFirstC), c2 = File("zwei.c", kSecondC);
  const std::string t1 = File("drei.txt", kFirstText), t2 = File("vier.txt", kSecondText);
  // The text files last: the active one heads the dialog's list, a structogram ends it.
  ASSERT_TRUE(Start({c1, c2, t1, t2}));
  HWND dlg = ReplaceDialog("counter", "zaehler", false, true);
  ASSERT_NE(dlg, nullptr);
  ASSERT_EQ(SendDlgItemMessageA(dlg, IDC_FIND_DOCUMENTS, LB_GETSELCOUNT, 0, 0), 4);
  Click(dlg, IDOK);
  ASSERT_TRUE(StructToldTheEnd(1));
  EXPECT_EQ(wb_.message_window(), nullptr);
  SaveAll();
  EXPECT_EQ(e2e::read_text_file(t1), Replaced(kFirstText, "counter", "zaehler"));
  EXPECT_EQ(e2e::read_text_file(t2), Replaced(kSecondText, "counter", "zaehler"));
  const std::string one = e2e::read_text_file(c1), two = e2e::read_text_file(c2);
  EXPECT_EQ(Occurrences(one, "counter"), 0u) << one;
  EXPECT_EQ(Occurrences(one, "zaehler"), 3u) << one;
  EXPECT_EQ(Occurrences(two, "zaehler"), 2u) << two;

  // And back: the texts are the files as they were, the structograms as saved before with the
  // word changed back, byte for byte. (The word keeps its length, so nothing else may move.)
  // Saving made eins.c the active document; the others activated after it leave it last.
  for (const char* name : {"zwei.c", "drei.txt", "vier.txt"}) ASSERT_TRUE(Activate(DocumentOf(name)));
  dlg = ReplaceDialog("zaehler", "counter", false, true);
  ASSERT_NE(dlg, nullptr);
  ASSERT_EQ(SendDlgItemMessageA(dlg, IDC_FIND_DOCUMENTS, LB_GETSELCOUNT, 0, 0), 4);
  Click(dlg, IDOK);
  ASSERT_TRUE(StructToldTheEnd(2));
  SaveAll();
  EXPECT_EQ(e2e::read_text_file(t1), kFirstText);
  EXPECT_EQ(e2e::read_text_file(t2), kSecondText);
  EXPECT_EQ(e2e::read_text_file(c1), Replaced(one, "zaehler", "counter"));
  EXPECT_EQ(e2e::read_text_file(c2), Replaced(two, "zaehler", "counter"));
}

// With confirming in a text document: Replace replaces the shown hit and shows the next, Close
// ends the search; Undo takes the replacement back.
TEST_F(TextFindEndToEnd, ReplacesOneHitWithConfirmingAndUndoesIt) {
  const std::string t1 = File("drei.txt", kFirstText);
  ASSERT_TRUE(Start({t1}));
  HWND dlg = ReplaceDialog("counter", "n", true, false);
  ASSERT_NE(dlg, nullptr);
  Click(dlg, IDOK);
  HWND progress = HitShown();
  ASSERT_NE(progress, nullptr);
  Click(progress, IDC_SEARCH_REPLACE);
  progress = HitShown();  // the next hit
  ASSERT_NE(progress, nullptr);
  Click(progress, IDCANCEL);
  ASSERT_TRUE(e2e::wait_for([&] { return SearchEnded(); }));
  wb_.command(CMD_SAVE);
  EXPECT_EQ(e2e::read_text_file(t1), "n one\r\ncounter two\r\nthe counter's end\r\n");
  wb_.command(TCMD_UNDO);
  wb_.command(CMD_SAVE);
  EXPECT_EQ(e2e::read_text_file(t1), kFirstText);
}

// Every hit of a text document replaced unseen is one change: one Undo brings the file back.
TEST_F(TextFindEndToEnd, OneUndoTakesBackAReplaceOfEveryHit) {
  const std::string c1 = File("eins.c", kFirstC), t1 = File("drei.txt", kFirstText);
  ASSERT_TRUE(Start({c1, t1}));
  HWND dlg = ReplaceDialog("counter", "Zaehlwerk", false, true);
  ASSERT_NE(dlg, nullptr);
  Click(dlg, IDOK);
  ASSERT_TRUE(StructToldTheEnd(1));
  HWND text = DocumentOf("drei.txt");
  ASSERT_TRUE(Activate(text));
  wb_.command(CMD_SAVE);
  EXPECT_EQ(e2e::read_text_file(t1), Replaced(kFirstText, "counter", "Zaehlwerk"));
  wb_.command(TCMD_UNDO);
  wb_.command(CMD_SAVE);
  EXPECT_EQ(e2e::read_text_file(t1), kFirstText);
  wb_.command(TCMD_REDO);
  wb_.command(CMD_SAVE);
  EXPECT_EQ(e2e::read_text_file(t1), Replaced(kFirstText, "counter", "Zaehlwerk"));
}

// A text file read anew while its hit is shown: Replace is disabled (the hit may be gone);
// Skip starts the search anew in the new text and Replace comes back with its hit.
TEST_F(TextFindEndToEnd, AReloadDisablesReplaceUntilTheNextHit) {
  const std::string t1 = File("drei.txt", kFirstText);
  ASSERT_TRUE(Start({t1}));
  HWND dlg = ReplaceDialog("counter", "X", true, false);
  ASSERT_NE(dlg, nullptr);
  Click(dlg, IDOK);
  HWND progress = HitShown();
  ASSERT_NE(progress, nullptr);
  e2e::write_text_file(t1, "new text\r\nwith a counter\r\n");
  wb_.post_command(CMD_CHECK_FILES);
  HWND q = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (q = wb_.dialog_with(IDC_YES_NO_TEXT)) != nullptr; }));
  PostMessageA(q, WM_COMMAND, IDYES, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(q); }));
  ASSERT_TRUE(e2e::wait_for([&] { return !Enabled(progress, IDC_SEARCH_REPLACE); }));
  Click(progress, IDC_SEARCH_SKIP);
  progress = HitShown();
  ASSERT_NE(progress, nullptr);
  Click(progress, IDC_SEARCH_REPLACE);
  ASSERT_TRUE(e2e::wait_for([&] { return SearchEnded(); }));
  wb_.command(CMD_SAVE);
  EXPECT_EQ(e2e::read_text_file(t1), "new text\r\nwith a X\r\n");
}

// A regular expression through the dialog's check box: the groups of each hit swapped in a
// text file, its line ends kept; the structogram beside it has no hit.
TEST_F(TextFindEndToEnd, ARegularExpressionReplacesWithItsGroups) {
  const std::string c1 = File("eins.c", kFirstC);
  const std::string t1 = File("paare.txt", "f(a, b);\r\ng(c, d);\r\n");
  ASSERT_TRUE(Start({c1, t1}));
  HWND dlg = ReplaceDialog("(\\w+), (\\w+)", "$2, $1", false, true, false);
  ASSERT_NE(dlg, nullptr);
  CheckDlgButton(dlg, IDC_FIND_REGEX, BST_CHECKED);
  ASSERT_TRUE(Enabled(dlg, IDOK));
  Click(dlg, IDOK);
  ASSERT_TRUE(StructToldTheEnd(1));
  EXPECT_EQ(wb_.message_window(), nullptr);
  ASSERT_TRUE(Activate(DocumentOf("paare.txt")));
  wb_.command(CMD_SAVE);
  EXPECT_EQ(e2e::read_text_file(t1), "f(b, a);\r\ng(d, c);\r\n");
}

// A large text file (16 MB, 262,144 hits) beside a structogram: every hit replaced unseen
// through the real program, the time from OK to the end of the search printed, the saved file
// compared, and one Undo taking it all back.
TEST_F(TextFindEndToEnd, ReplacesEveryHitOfALargeFile) {
  std::string big;
  const std::string line = "    checksum += sum(a[i]);  /* a line of sixty-four bytes.. */\r\n";
  ASSERT_EQ(line.size(), 64u);
  while (big.size() < (16u << 20)) big += line;
  const std::string c1 = File("eins.c", kFirstC), t1 = File("gross.txt", big);
  ASSERT_TRUE(Start({c1, t1}));
  HWND dlg = ReplaceDialog("sum", "total", false, true);
  ASSERT_NE(dlg, nullptr);
  const DWORD started = GetTickCount();
  Click(dlg, IDOK);
  ASSERT_TRUE(StructToldTheEnd(1));
  const DWORD took = GetTickCount() - started;
  std::printf("replace all of %zu hits in a 16 MB text file under Wine: %lu ms\n",
              Occurrences(big, "sum"), static_cast<unsigned long>(took));
  ASSERT_TRUE(Activate(DocumentOf("gross.txt")));
  wb_.command(CMD_SAVE);
  EXPECT_TRUE(e2e::read_text_file(t1) == Replaced(big, "sum", "total"));
  wb_.command(TCMD_UNDO);
  wb_.command(CMD_SAVE);
  EXPECT_TRUE(e2e::read_text_file(t1) == big);
}

}  // namespace
