// Find and replace across documents end to end under Wine: velmarin.exe with the structogram
// editor, two C files open, the find and replace dialogs driven by their controls and typed
// into with real keys, the search progress dialog's buttons, replace all without confirming,
// saving, and the files compared afterwards; regular expressions (groups in the replacement, a
// pattern refused, a pattern stopped by its bound); the structogram editor's go-to-line dialog.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "iface/corvolang_ids.h"
#include "iface/struct_ids.h"
#include "iface/workbench_ids.h"
#include "tests/win32/support/driver.h"
#include "tests/win32/support/input.h"

namespace {

const char kFirst[] =
    "int counter;\n"
    "\n"
    "void count(void)\n"
    "{\n"
    "    counter = counter + 1;\n"
    "}\n";

const char kSecond[] =
    "extern int counter;\n"
    "\n"
    "int twice(void)\n"
    "{\n"
    "    return 2 * counter;\n"
    "}\n";

size_t occurrences(const std::string& text, const std::string& word) {
  size_t n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

class FindEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = e2e::fresh_folder("velmarin-find");
    ini_ = dir_ + "\\velmarin.ini";
    bin_ = e2e::bin_dir();
    e2e::write_text_file(ini_, "[workbench]\r\nlanguage=deutsch\r\ndeutsch=" + bin_ +
                                   "\\corvolang.dll\r\nMaxApp=no\r\nwindow=0 0 1000 700\r\n"
                                   "[components]\r\nstruct.dll=\r\n[struct.dll]\r\ndeutsch=figide.dll\r\n"
                                   "StateDump=" + dir_ + "\\state.txt\r\n");
    first_ = dir_ + "\\eins.c";
    second_ = dir_ + "\\zwei.c";
    e2e::write_text_file(first_, kFirst);
    e2e::write_text_file(second_, kSecond);
    ASSERT_TRUE(wb_.start(ini_, "\"" + first_ + "\" \"" + second_ + "\""));
    ASSERT_TRUE(e2e::wait_for([&] { return wb_.documents().size() == 2; }));
  }
  void TearDown() override {
    if (wb_.running()) {
      wb_.dismiss_messages();
      EXPECT_EQ(wb_.close_discarding(), 0);
    }
    e2e::remove_tree(dir_);
  }

  // Opens the find (or replace) dialog and types the search text into its combo box.
  HWND OpenDialog(int command, const std::string& text) {
    wb_.post_command(command);
    HWND dlg = nullptr;
    if (!e2e::wait_for([&] { return (dlg = wb_.dialog_with(IDC_FIND_DOCUMENTS)) != nullptr; }))
      return nullptr;
    if (text.empty()) return dlg;
    e2e::bring_to_front(dlg);
    e2e::type(text);  // the combo box has the focus with its text selected
    HWND combo = GetDlgItem(dlg, IDC_FIND_TEXT);
    e2e::wait_for([&] { return e2e::control_text(combo) == text; }, 5000);
    return dlg;
  }
  // Opens the dialog with a text typed, then puts a pattern into the combo box (the keyboard of
  // the test's display does not give every character a key).
  HWND OpenDialogWithPattern(int command, const std::string& pattern) {
    HWND dlg = OpenDialog(command, "x");
    if (!dlg) return nullptr;
    HWND combo = GetDlgItem(dlg, IDC_FIND_TEXT);
    SetWindowTextA(combo, pattern.c_str());
    return e2e::wait_for([&] { return e2e::control_text(combo) == pattern; }, 5000) ? dlg : nullptr;
  }
  static void Click(HWND dlg, int id) { SendMessageA(GetDlgItem(dlg, id), BM_CLICK, 0, 0); }
  bool Enabled(HWND dlg, int id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != FALSE; }
  // The search is over: no progress dialog, the frame takes input.
  bool SearchEnded() {
    return !wb_.dialog_with(IDC_SEARCH_NEXT_DOC) && IsWindowEnabled(wb_.frame);
  }
  std::string ActiveTitle() { return e2e::window_text(wb_.active_document()); }

  e2e::Workbench wb_;
  std::string dir_, ini_, bin_, first_, second_;
};

TEST_F(FindEndToEnd, FindsAcrossBothDocumentsAndSaysWhenNothingIsThere) {
  HWND dlg = OpenDialog(CMD_FIND_DOCS, "counter");
  ASSERT_NE(dlg, nullptr);
  ASSERT_EQ(e2e::control_text(GetDlgItem(dlg, IDC_FIND_TEXT)), "counter");
  ASSERT_TRUE(Enabled(dlg, IDOK));
  Click(dlg, IDC_FIND_MORE);
  Click(dlg, IDC_FIND_ALL);
  EXPECT_EQ(SendDlgItemMessageA(dlg, IDC_FIND_DOCUMENTS, LB_GETSELCOUNT, 0, 0), 2);
  CheckDlgButton(dlg, IDC_FIND_WRAP, BST_UNCHECKED);
  CheckDlgButton(dlg, IDC_FIND_WHOLE, BST_CHECKED);
  CheckRadioButton(dlg, IDC_FIND_FORWARD, IDC_FIND_BACKWARD, IDC_FIND_FORWARD);
  Click(dlg, IDOK);
  // The first hit brings the progress dialog; Find next goes from hit to hit and on into the
  // other document, whose title the dialog then names.
  HWND progress = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] {
    progress = wb_.dialog_with(IDC_SEARCH_FIND_NEXT);
    return progress && Enabled(progress, IDC_SEARCH_FIND_NEXT);
  }));
  const std::string firstTitle = ActiveTitle();
  std::string seen;
  for (int i = 0; i < 10 && !SearchEnded(); ++i) {
    HWND p = wb_.dialog_with(IDC_SEARCH_FIND_NEXT);
    if (!p) break;
    ASSERT_TRUE(e2e::wait_for([&] { return SearchEnded() || Enabled(p, IDC_SEARCH_FIND_NEXT); }));
    if (SearchEnded()) break;
    EXPECT_NE(e2e::window_text(p).find(ActiveTitle()), std::string::npos) << e2e::window_text(p);
    seen += ActiveTitle() == firstTitle ? "1" : "2";
    Click(p, IDC_SEARCH_FIND_NEXT);
  }
  ASSERT_TRUE(e2e::wait_for([&] { return SearchEnded(); }));
  // Three hits in the first file opened, two in the second; whichever came first in the list.
  EXPECT_TRUE(seen == "11122" || seen == "11222") << seen;
  EXPECT_EQ(wb_.message_window(), nullptr);

  // A text found nowhere: the message, no progress dialog.
  dlg = OpenDialog(CMD_FIND_DOCS, "nirgends");
  ASSERT_NE(dlg, nullptr);
  Click(dlg, IDC_FIND_ALL);
  EXPECT_EQ(SendDlgItemMessageA(dlg, IDC_FIND_DOCUMENTS, LB_GETSELCOUNT, 0, 0), 2);
  Click(dlg, IDOK);
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.message_window() != nullptr; }));
  EXPECT_NE(e2e::window_text(wb_.message_window()).find("nirgends"), std::string::npos);
  EXPECT_EQ(wb_.dialog_with(IDC_SEARCH_NEXT_DOC), nullptr);
  wb_.dismiss_messages();
  // The history keeps both texts, the newest first.
  dlg = OpenDialog(CMD_FIND_DOCS, "");
  ASSERT_NE(dlg, nullptr);
  auto items = e2e::combo_texts(GetDlgItem(dlg, IDC_FIND_TEXT));
  ASSERT_GE(items.size(), 2u);
  EXPECT_EQ(items[0], "nirgends");
  EXPECT_EQ(items[1], "counter");
  Click(dlg, IDCANCEL);
}

TEST_F(FindEndToEnd, ReplacesAllUnseenInBothDocumentsAndTheFilesKeepIt) {
  HWND dlg = OpenDialog(CMD_REPLACE_DOCS, "counter");
  ASSERT_NE(dlg, nullptr);
  HWND replacement = GetDlgItem(dlg, IDC_FIND_REPLACEMENT);
  e2e::click(replacement, POINT{10, 8});
  e2e::type("zaehler");
  ASSERT_TRUE(e2e::wait_for([&] { return e2e::control_text(replacement) == "zaehler"; }, 5000))
      << e2e::control_text(replacement);
  CheckDlgButton(dlg, IDC_FIND_CONFIRM, BST_UNCHECKED);
  CheckDlgButton(dlg, IDC_FIND_WRAP, BST_CHECKED);
  CheckDlgButton(dlg, IDC_FIND_CASE, BST_CHECKED);
  Click(dlg, IDC_FIND_MORE);
  Click(dlg, IDC_FIND_ALL);
  ASSERT_EQ(SendDlgItemMessageA(dlg, IDC_FIND_DOCUMENTS, LB_GETSELCOUNT, 0, 0), 2);
  Click(dlg, IDOK);
  // The end of the search: the editor is told (1053 with 0), the progress dialog goes.
  ASSERT_TRUE(e2e::wait_for([&] {
    for (const std::string& l : e2e::read_lines(dir_ + "\\state.txt.log"))
      if (l == "1053 doc=0 w=0") return true;
    return false;
  }));
  ASSERT_TRUE(e2e::wait_for([&] { return SearchEnded(); }));
  EXPECT_EQ(wb_.message_window(), nullptr);
  for (HWND doc : wb_.documents()) {
    SendMessageA(wb_.mdi_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(doc), 0);
    ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() == doc; }));
    wb_.command(CMD_SAVE);
  }
  const std::string one = e2e::read_text_file(first_), two = e2e::read_text_file(second_);
  EXPECT_EQ(occurrences(one, "counter"), 0u) << one;
  EXPECT_EQ(occurrences(one, "zaehler"), 3u) << one;
  EXPECT_EQ(occurrences(two, "counter"), 0u) << two;
  EXPECT_EQ(occurrences(two, "zaehler"), 2u) << two;
  EXPECT_NE(two.find("return 2 * zaehler;"), std::string::npos) << two;
}

// With confirming: the first hit brings the replace progress dialog; Replace replaces it and
// shows the next, Skip passes one over, Close ends the search. Only the replaced hit changes.
TEST_F(FindEndToEnd, ReplacesOneHitAndSkipsTheNext) {
  HWND dlg = OpenDialog(CMD_REPLACE_DOCS, "counter");
  ASSERT_NE(dlg, nullptr);
  HWND replacement = GetDlgItem(dlg, IDC_FIND_REPLACEMENT);
  e2e::click(replacement, POINT{10, 8});
  e2e::type("n");
  ASSERT_TRUE(e2e::wait_for([&] { return e2e::control_text(replacement) == "n"; }, 5000));
  CheckDlgButton(dlg, IDC_FIND_CONFIRM, BST_CHECKED);
  CheckDlgButton(dlg, IDC_FIND_WRAP, BST_UNCHECKED);
  CheckRadioButton(dlg, IDC_FIND_FORWARD, IDC_FIND_BACKWARD, IDC_FIND_FORWARD);
  Click(dlg, IDOK);  // only the active document is chosen
  HWND progress = nullptr;
  auto ready = [&] {
    progress = wb_.dialog_with(IDC_SEARCH_REPLACE);
    return progress && Enabled(progress, IDC_SEARCH_REPLACE);
  };
  ASSERT_TRUE(e2e::wait_for(ready));
  HWND doc = wb_.active_document();
  const std::string path = e2e::window_text(doc).find("zwei") != std::string::npos ? second_ : first_;
  Click(progress, IDC_SEARCH_REPLACE);
  ASSERT_TRUE(e2e::wait_for(ready));  // the next hit
  Click(progress, IDC_SEARCH_SKIP);
  ASSERT_TRUE(e2e::wait_for([&] { return SearchEnded() || ready(); }));
  if (!SearchEnded()) Click(progress, IDCANCEL);
  ASSERT_TRUE(e2e::wait_for([&] { return SearchEnded(); }));
  wb_.command(CMD_SAVE);
  const std::string saved = e2e::read_text_file(path);
  EXPECT_EQ(occurrences(saved, "int n;"), 1u) << saved;
  EXPECT_EQ(occurrences(saved, "counter"), path == first_ ? 2u : 1u) << saved;
}

// A regular expression with groups replaced in both documents without confirming: the check
// box chosen by its id, $1 in the replacement, both files saved and compared.
TEST_F(FindEndToEnd, RegexReplaceAllTakesGroupsInBothDocuments) {
  HWND dlg = OpenDialogWithPattern(CMD_REPLACE_DOCS, "int (\\w+)");
  ASSERT_NE(dlg, nullptr);
  HWND replacement = GetDlgItem(dlg, IDC_FIND_REPLACEMENT);
  SetWindowTextA(replacement, "long $1");
  ASSERT_TRUE(e2e::wait_for([&] { return e2e::control_text(replacement) == "long $1"; }, 5000))
      << e2e::control_text(replacement);
  CheckDlgButton(dlg, IDC_FIND_REGEX, BST_CHECKED);
  CheckDlgButton(dlg, IDC_FIND_CONFIRM, BST_UNCHECKED);
  CheckDlgButton(dlg, IDC_FIND_WRAP, BST_CHECKED);
  CheckDlgButton(dlg, IDC_FIND_CASE, BST_CHECKED);
  Click(dlg, IDC_FIND_MORE);
  Click(dlg, IDC_FIND_ALL);
  ASSERT_EQ(SendDlgItemMessageA(dlg, IDC_FIND_DOCUMENTS, LB_GETSELCOUNT, 0, 0), 2);
  Click(dlg, IDOK);
  ASSERT_TRUE(e2e::wait_for([&] {
    for (const std::string& l : e2e::read_lines(dir_ + "\\state.txt.log"))
      if (l == "1053 doc=0 w=0") return true;
    return false;
  }));
  ASSERT_TRUE(e2e::wait_for([&] { return SearchEnded(); }));
  EXPECT_EQ(wb_.message_window(), nullptr);
  for (HWND doc : wb_.documents()) {
    SendMessageA(wb_.mdi_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(doc), 0);
    ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() == doc; }));
    wb_.command(CMD_SAVE);
  }
  const std::string one = e2e::read_text_file(first_), two = e2e::read_text_file(second_);
  EXPECT_EQ(occurrences(one, "int "), 0u) << one;
  EXPECT_EQ(occurrences(one, "long counter;"), 1u) << one;
  EXPECT_EQ(occurrences(one, "counter = counter + 1;"), 1u) << one;
  EXPECT_EQ(occurrences(two, "int "), 0u) << two;
  EXPECT_EQ(occurrences(two, "extern long counter;"), 1u) << two;
  EXPECT_EQ(occurrences(two, "long twice(void)"), 2u) << two;  // the structure comment repeats it
  // The choice is kept for the next dialog.
  dlg = OpenDialog(CMD_FIND_DOCS, "");
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_FIND_REGEX), BST_CHECKED);
  Click(dlg, IDCANCEL);
}

// A pattern that does not compile: the engine's message, the dialog stays open, no document is
// asked to search.
TEST_F(FindEndToEnd, RegexThatDoesNotCompileSearchesNothing) {
  HWND dlg = OpenDialogWithPattern(CMD_FIND_DOCS, "(count");
  ASSERT_NE(dlg, nullptr);
  CheckDlgButton(dlg, IDC_FIND_REGEX, BST_CHECKED);
  Click(dlg, IDC_FIND_ALL);
  Click(dlg, IDOK);
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.message_window() != nullptr; }));
  EXPECT_NE(e2e::window_text(wb_.message_window()).find("nicht geschlossen"), std::string::npos)
      << e2e::window_text(wb_.message_window());
  wb_.dismiss_messages();
  EXPECT_TRUE(IsWindow(dlg));
  EXPECT_EQ(wb_.dialog_with(IDC_FIND_DOCUMENTS), dlg);
  for (const std::string& l : e2e::read_lines(dir_ + "\\state.txt.log"))
    EXPECT_NE(l.rfind("1050", 0), 0u) << l;
  // Without the choice the same text is an ordinary text: found nowhere.
  CheckDlgButton(dlg, IDC_FIND_REGEX, BST_UNCHECKED);
  Click(dlg, IDOK);
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.message_window() != nullptr; }));
  EXPECT_NE(e2e::window_text(wb_.message_window()).find("(count"), std::string::npos);
  wb_.dismiss_messages();
  EXPECT_EQ(wb_.dialog_with(IDC_FIND_DOCUMENTS), nullptr);
}

// A pattern that backtracks without end: the search stops with the message and the workbench
// goes on taking commands.
TEST_F(FindEndToEnd, RegexThatBacktracksWithoutEndIsStopped) {
  HWND dlg = OpenDialogWithPattern(CMD_FIND_DOCS, "(.|.|.|.)*;;");
  ASSERT_NE(dlg, nullptr);
  CheckDlgButton(dlg, IDC_FIND_REGEX, BST_CHECKED);
  CheckDlgButton(dlg, IDC_FIND_WRAP, BST_UNCHECKED);
  CheckRadioButton(dlg, IDC_FIND_FORWARD, IDC_FIND_BACKWARD, IDC_FIND_FORWARD);
  Click(dlg, IDC_FIND_ALL);
  Click(dlg, IDOK);
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.message_window() != nullptr; }, 60000));
  EXPECT_NE(e2e::window_text(wb_.message_window()).find("zu aufwendig"), std::string::npos)
      << e2e::window_text(wb_.message_window());
  wb_.dismiss_messages();
  ASSERT_TRUE(e2e::wait_for([&] { return SearchEnded(); }));
  dlg = OpenDialog(CMD_FIND_DOCS, "twice");
  ASSERT_NE(dlg, nullptr);
  CheckDlgButton(dlg, IDC_FIND_REGEX, BST_UNCHECKED);
  CheckRadioButton(dlg, IDC_FIND_FORWARD, IDC_FIND_BACKWARD, IDC_FIND_FORWARD);
  Click(dlg, IDC_FIND_ALL);
  Click(dlg, IDOK);
  ASSERT_TRUE(e2e::wait_for([&] {
    HWND p = wb_.dialog_with(IDC_SEARCH_FIND_NEXT);
    return p && IsWindowEnabled(GetDlgItem(p, IDC_SEARCH_FIND_NEXT));
  }));
  Click(wb_.dialog_with(IDC_SEARCH_FIND_NEXT), IDCANCEL);
  ASSERT_TRUE(e2e::wait_for([&] { return SearchEnded(); }));
}

// The structogram editor's go-to-line dialog (command 52): a line out of range is refused with
// the message, a good one puts the cursor at that line's start, where a typed character lands.
TEST_F(FindEndToEnd, GoToLineDialogLeadsToTheLine) {
  HWND doc = nullptr;
  for (HWND d : wb_.documents())
    if (e2e::window_text(d).find("eins") != std::string::npos) doc = d;
  ASSERT_NE(doc, nullptr);
  SendMessageA(wb_.mdi_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(doc), 0);
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.active_document() == doc; }));
  wb_.post_command(SCMD_GO_TO_LINE);
  HWND dlg = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.dialog_with(FIG_GOTO_COUNT)) != nullptr; }));
  EXPECT_NE(e2e::control_text(GetDlgItem(dlg, FIG_GOTO_COUNT)).find("6"), std::string::npos)
      << e2e::control_text(GetDlgItem(dlg, FIG_GOTO_COUNT));
  HWND edit = GetDlgItem(dlg, FIG_GOTO_LINE);
  EXPECT_EQ(e2e::control_text(edit), "1");
  e2e::bring_to_front(dlg);
  e2e::type("99");  // the edit has the focus with its text selected
  ASSERT_TRUE(e2e::wait_for([&] { return e2e::control_text(edit) == "99"; }, 5000));
  Click(dlg, IDOK);
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.message_window() != nullptr; }));
  EXPECT_NE(e2e::window_text(wb_.message_window()).find("99"), std::string::npos);
  wb_.dismiss_messages();
  ASSERT_TRUE(IsWindow(dlg));
  SetWindowTextA(edit, "5");
  Click(dlg, IDOK);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(dlg); }));
  // A character as the workbench forwards it from the document window.
  DWORD_PTR answer;
  SendMessageTimeoutA(doc, WM_CHAR, 'q', 0, SMTO_NORMAL, 20000, &answer);
  wb_.command(CMD_SAVE);
  const std::string saved = e2e::read_text_file(first_);
  EXPECT_NE(saved.find("qcounter = counter + 1;"), std::string::npos) << saved;
  EXPECT_EQ(occurrences(saved, "q"), 1u) << saved;
  // The dialog offers the line chosen last.
  wb_.post_command(SCMD_GO_TO_LINE);
  ASSERT_TRUE(e2e::wait_for([&] { return (dlg = wb_.dialog_with(FIG_GOTO_COUNT)) != nullptr; }));
  EXPECT_EQ(e2e::control_text(GetDlgItem(dlg, FIG_GOTO_LINE)), "5");
  Click(dlg, IDCANCEL);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(dlg); }));
}

}  // namespace
