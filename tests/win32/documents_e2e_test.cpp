// The document commands end to end under Wine: opening through the open dialog, first saves
// through the save-as and information dialogs, backups, saves that fail (the application, a
// write-protected file or backup, a file open elsewhere, a folder that takes no files) and lose
// nothing, automatic saving driven by calling INTERVAL, the save-modified dialog, closing,
// files changed outside and the recently used files. The platform's file dialogs are driven by
// their controls.
#include <gtest/gtest.h>
#include <windows.h>
#include <dlgs.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "iface/corvolang_ids.h"
#include "tests/win32/support/driver.h"
#include "tests/win32/support/e2e_fixture.h"
#include "iface/workbench_ids.h"

namespace {

using namespace e2etest;

// Linux programs run from under Wine (Wine's own __wine_unix_spawnvp), to make a folder that
// takes no files: as root nothing else stops a write.
class UnixSide {
 public:
  UnixSide() {
    spawn_ = reinterpret_cast<Spawn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll"), "__wine_unix_spawnvp")));
    unixName_ = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
  }
  bool available() const { return spawn_ && unixName_; }
  bool run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return spawn_(argv.data(), 1) == 0;
  }
  std::string path(const std::string& windowsPath) {
    std::wstring w(windowsPath.begin(), windowsPath.end());
    char* u = unixName_(w.c_str());
    std::string out = u ? u : "";
    if (u) HeapFree(GetProcessHeap(), 0, u);
    return out;
  }

 private:
  using Spawn = long(__cdecl*)(char* const*, int);
  using UnixName = char*(__cdecl*)(const wchar_t*);
  Spawn spawn_ = nullptr;
  UnixName unixName_ = nullptr;
};

// A folder in which no file can be made or renamed while the guard lives (chattr +i).
class SealedFolder {
 public:
  SealedFolder(UnixSide& unix, const std::string& dir) : unix_(unix), dir_(unix.path(dir)) {
    sealed_ = !dir_.empty() && unix_.run({"/usr/bin/chattr", "+i", dir_});
  }
  ~SealedFolder() {
    if (sealed_) unix_.run({"/usr/bin/chattr", "-i", dir_});
  }
  bool sealed() const { return sealed_; }

 private:
  UnixSide& unix_;
  std::string dir_;
  bool sealed_ = false;
};

class DocumentsTest : public WorkbenchTest {
 protected:
  // A takes the files from outside (section "struct.dll", kinds with options before opening),
  // B has its own section "testapp_b.dll".
  std::string Settings(const std::string& workbenchExtra = "", const std::string& aExtra = "",
                       const std::string& bExtra = "", const std::string& sections = "") {
    return Workbench("user=Erika Muster\r\n" + workbenchExtra) +
           "[components]\r\ntestapp_a.dll=\r\ntestapp_b.dll=\r\n" +
           App("testapp_a.dll", "A", "rename=struct.dll\r\nkindflags=2\r\n" + aExtra) +
           App("testapp_b.dll", "B", bExtra) + sections;
  }
  bool Start(const std::string& settings, const std::vector<std::string>& files = {}) {
    e2e::write_text_file(ini_, settings);
    std::string args;
    for (const std::string& f : files) args += "\"" + f + "\" ";
    if (!wb_.start(ini_, args)) return false;
    size_t documents = size_t(std::count_if(files.begin(), files.end(), [](auto& f) { return f[0] != '/'; }));
    if (documents == 0) return true;
    if (!WaitLog("A 1036 doc=" + std::to_string(documents))) return false;
    Sync();  // the activation's own posts (the menu switch that enables the document's commands)
    return true;
  }
  // Waits until everything posted to the workbench before has been handled (or is showing a
  // dialog): a request posted after it has come back from the current document's application.
  void Sync() {
    size_t mark = Log().size();
    wb_.post_command(905);
    e2e::wait_for([&] {
      for (const std::string& l : Lines("", mark))
        if (l.find(" records ") != std::string::npos) return true;
      return false;
    });
  }
  HWND Wait(const std::function<HWND()>& find) {
    HWND w = nullptr;
    e2e::wait_for([&] { return (w = find()) != nullptr; });
    return w;
  }
  HWND FileDialog() { return Wait([&] { return wb_.file_dialog(); }); }
  HWND Dialog(int control) { return Wait([&] { return wb_.dialog_with(control); }); }
  // Answers an open or save-as dialog: the filter entry (from 0; -1 leaves it), the read-only
  // box, the name, OK.
  void Answer(HWND d, const std::string& name, int filter = -1, bool readOnly = false) {
    if (!d) {
      ADD_FAILURE() << "no file dialog for " << name;
      return;
    }
    if (filter >= 0) ChooseFilter(d, filter);
    if (readOnly) SendDlgItemMessageA(d, chx1, BM_SETCHECK, BST_CHECKED, 0);
    e2e::set_file_name(d, name);
    PostMessageA(d, WM_COMMAND, IDOK, 0);
    e2e::wait_for([&] { return !IsWindow(d) || !IsWindowVisible(d); });
  }
  // As a user's choice ends: the dialogs react to the end of the choice or to its change.
  void ChooseFilter(HWND d, int filter) {
    HWND types = GetDlgItem(d, cmb1);
    SendMessageA(types, CB_SETCURSEL, WPARAM(filter), 0);
    for (WORD code : {WORD(CBN_SELCHANGE), WORD(CBN_SELENDOK)})
      SendMessageA(d, WM_COMMAND, MAKEWPARAM(cmb1, code), reinterpret_cast<LPARAM>(types));
  }
  // The newest message window's text; the window is closed.
  std::string Message() {
    HWND m = Wait([&] { return wb_.message_window(); });
    std::string t = m ? e2e::window_text(m) : "(no message)";
    wb_.dismiss_messages();
    return t;
  }
  // The question of the yes/no dialog, answered with answer (6, 7 or 2).
  std::string Question(int answer) {
    HWND q = Dialog(IDC_YES_NO_TEXT);
    if (!q) return "(no question)";
    std::string t = e2e::control_text(GetDlgItem(q, IDC_YES_NO_TEXT));
    PostMessageA(q, WM_COMMAND, WPARAM(answer), 0);
    e2e::wait_for([&] { return !IsWindow(q); });
    return t;
  }
  // The files of a folder and their contents, without the test's own two.
  std::map<std::string, std::string> Files(const std::string& folder) {
    std::map<std::string, std::string> out;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    do {
      std::string n = fd.cFileName;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY || n == "velmarin.ini" || n == "messages.log")
        continue;
      out[n] = e2e::read_text_file(folder + "\\" + n);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return out;
  }
  bool SaveEnabled() { return Menu().find("save=on") != std::string::npos; }
  HWND Window(const std::string& title) {
    for (HWND d : wb_.documents())
      if (e2e::window_text(d) == title) return d;
    return nullptr;
  }
  void Activate(HWND w) {
    SendMessageA(wb_.mdi_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(w), 0);
    Sync();  // the activation's own posts (the menu switch) are done
  }
  // The protocol lines from mark on that start with prefix.
  std::vector<std::string> Lines(const std::string& prefix, size_t mark) {
    std::vector<std::string> out;
    std::vector<std::string> l = Log();
    for (size_t i = mark; i < l.size(); ++i)
      if (l[i].rfind(prefix, 0) == 0) out.push_back(l[i]);
    return out;
  }
  // A new document of application app (0 A, 1 B) through the New dialog.
  HWND NewDocument(int app = 0) {
    size_t mark = Log().size();
    wb_.post_command(CMD_NEW);
    HWND dlg = Dialog(IDC_LIST);
    if (!dlg) return nullptr;
    SendDlgItemMessageA(dlg, IDC_LIST, LB_SETCURSEL, WPARAM(app), 0);
    PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    if (!WaitLog(std::string(app ? "B" : "A") + " 1036", mark)) return nullptr;
    Sync();
    return wb_.active_document();
  }
  std::string NewTitle(int n) { return e2e::format_language_text(TXT_NEW_TITLE, n); }
  // The tick no longer calls INTERVAL (the test calls it with 915), and INTERVAL has been
  // called until a minute has just passed.
  bool TakeTheTick() {
    wb_.command(914);
    if (!WaitLog("A tick taken 1")) return false;
    for (int i = 0; i < 6; ++i) {
      size_t mark = Log().size();
      wb_.command(915);
      int calls = -1;
      std::sscanf(Find("A interval", mark).c_str(), "A interval %d", &calls);
      if (calls % 6 == 0) return true;
    }
    return false;
  }
  // The name the application was given to write: a fresh file beside target.
  bool FreshBeside(const std::string& line, const std::string& folder) {
    size_t at = line.find("name=" + folder + "\\~vl");
    return at != std::string::npos && line.find(".tmp ", at) != std::string::npos;
  }
};

// Open: the filter entries of all kinds and file types, the named directories in box 1138 and
// the last directory, the chosen entry's application and kind, the read-only box; a file that is
// open already, in any letter case, is only activated; the options button is greyed.
TEST_F(DocumentsTest, OpenUsesTheDialogsChoicesAndActivatesAnOpenFile) {
  CreateDirectoryA((dir_ + "\\sub").c_str(), nullptr);
  std::string eins = File("eins.txt"), zwei = File("zwei.txt"), drei = File("sub\\drei.txt");
  ASSERT_TRUE(Start(Settings("", "", "", "[extension]\r\ntxt=struct.dll,0,bak,ivs\r\n[path]\r\nHier=" +
                                         dir_ + "\r\nAnderswo=" + dir_ + "\\sub\r\n"),
                    {eins}));
  HWND first = wb_.active_document();

  size_t mark = Log().size();
  wb_.post_command(CMD_OPEN);
  HWND d = FileDialog();
  ASSERT_TRUE(d);
  EXPECT_EQ(e2e::window_text(d), e2e::language_text(TXT_OPEN_TITLE));
  EXPECT_EQ(e2e::combo_texts(GetDlgItem(d, cmb1)),
            (std::vector<std::string>{"Testtext A (*.txt)", "Testtext B (*.*)"}));
  HWND box = e2e::find_control(d, IDC_PATH_BOX);
  ASSERT_TRUE(box);
  EXPECT_EQ(e2e::combo_texts(box), (std::vector<std::string>{"Hier", "Anderswo"}));
  std::string upper = eins;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  Answer(d, upper);
  Sync();
  EXPECT_EQ(wb_.documents().size(), 1u);
  EXPECT_EQ(wb_.active_document(), first);
  EXPECT_TRUE(Lines("A 1027", mark).empty());

  // The dialog starts in the last directory, whose name the box shows; the options button is
  // offered for A's kind, which has options, and greyed for B's. B's entry, read-only, a name
  // without a folder.
  wb_.post_command(CMD_OPEN);
  d = FileDialog();
  ASSERT_TRUE(d);
  box = e2e::find_control(d, IDC_PATH_BOX);
  EXPECT_EQ(SendMessageA(box, CB_GETCURSEL, 0, 0), 0);
  HWND options = e2e::find_control(d, IDC_FILE_OPTIONS);
  ASSERT_TRUE(options);
  EXPECT_TRUE(IsWindowEnabled(options));
  ChooseFilter(d, 1);
  EXPECT_FALSE(IsWindowEnabled(options));
  Answer(d, "zwei.txt", -1, true);
  EXPECT_NE(Find("B 1027 doc=1", mark).find("name=" + zwei + " readonly=1"), std::string::npos);

  // Choosing a name in the box takes the dialog to its directory.
  mark = Log().size();
  wb_.post_command(CMD_OPEN);
  d = FileDialog();
  ASSERT_TRUE(d);
  box = e2e::find_control(d, IDC_PATH_BOX);
  SendMessageA(box, CB_SETCURSEL, 1, 0);
  SendMessageA(GetParent(box), WM_COMMAND, MAKEWPARAM(IDC_PATH_BOX, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(box));
  EXPECT_EQ(SendMessageA(box, CB_GETCURSEL, 0, 0), 1);
  Answer(d, "drei.txt", 0);
  EXPECT_NE(Find("A 1027 doc=2", mark).find("name=" + drei + " readonly=0"), std::string::npos);
}

// A new document's first save asks for a name and the document information; cancelling the
// information saves nothing and keeps the document's number. A save that succeeds gives the
// window its name, frees the number, lists the file among the recently used ones.
TEST_F(DocumentsTest, AFirstSaveAsksForNameAndInformation) {
  ASSERT_TRUE(Start(Settings()));
  HWND one = NewDocument();
  ASSERT_TRUE(one);
  wb_.command(903);
  std::string name = dir_ + "\\neu.txt";
  size_t mark = Log().size();
  wb_.post_command(CMD_SAVE);
  HWND d = FileDialog();
  ASSERT_TRUE(d);
  EXPECT_EQ(e2e::window_text(d), e2e::language_text(TXT_SAVE_AS_TITLE));
  Answer(d, name);
  HWND info = Dialog(IDC_INFO_NAME);
  ASSERT_TRUE(info);
  EXPECT_EQ(e2e::control_text(GetDlgItem(info, IDC_INFO_NAME)), name);
  int day, year, hour, minute;
  char month[32];
  EXPECT_EQ(std::sscanf(e2e::control_text(GetDlgItem(info, IDC_INFO_DATE)).c_str(), " %d. %31s %d, %d:%d",
                        &day, month, &year, &hour, &minute),
            5);
  EXPECT_EQ(e2e::control_text(GetDlgItem(info, IDC_INFO_AUTHOR)), "Erika Muster");
  PostMessageA(info, WM_COMMAND, IDCANCEL, 0);
  e2e::wait_for([&] { return !IsWindow(info); });
  Sync();
  EXPECT_TRUE(Lines("A 1040", mark).empty());
  EXPECT_FALSE(e2e::file_exists(name));
  EXPECT_EQ(e2e::window_text(one), NewTitle(1));
  EXPECT_TRUE(SaveEnabled());
  HWND two = NewDocument();
  EXPECT_EQ(e2e::window_text(two), NewTitle(2));

  Activate(one);
  mark = Log().size();
  wb_.post_command(CMD_SAVE);
  Answer(FileDialog(), name);
  info = Dialog(IDC_INFO_NAME);
  ASSERT_TRUE(info);
  SetDlgItemTextA(info, IDC_INFO_TITLE, "Erster Entwurf");
  PostMessageA(info, WM_COMMAND, IDOK, 0);
  std::string saved = Find("A 1040 doc=1", mark);
  EXPECT_TRUE(FreshBeside(saved, dir_)) << saved;
  EXPECT_NE(saved.find("result=1"), std::string::npos);
  Sync();
  std::map<std::string, std::string> files = Files(dir_);
  ASSERT_EQ(files.size(), 1u) << "only the saved file";
  EXPECT_NE(files["neu.txt"].find("Titel: Erster Entwurf\r\n"), std::string::npos) << files["neu.txt"];
  EXPECT_EQ(e2e::window_text(one), name);
  EXPECT_FALSE(SaveEnabled());
  // Its number is free again while 2 is taken.
  EXPECT_EQ(e2e::window_text(NewDocument()), NewTitle(1));
  ASSERT_EQ(wb_.close_discarding(), 0);
  EXPECT_NE(e2e::read_text_file(ini_).find("modul0=" + name + " struct.dll\r\n"), std::string::npos);
}

// Saving over a file keeps the old one as its backup: the whole name with the file type's
// backup extension, else BAK, appended; with Backup no the old file goes.
TEST_F(DocumentsTest, SavingKeepsTheOldFileAsBackup) {
  std::string p = File("p.txt", "alt p"), q = File("q.dat", "alt q"), m = File("MAKEFILE", "alt m");
  File("p.txt.bkt", "uralt p");
  std::string types = "[extension]\r\ntxt=struct.dll,0,bkt,sav\r\n";
  ASSERT_TRUE(Start(Settings("", "", "", types), {p, q, m}));
  for (const std::string& f : {p, q, m}) {
    Activate(Window(f));
    wb_.command(903);
    wb_.command(CMD_SAVE);
  }
  std::map<std::string, std::string> files = Files(dir_);
  ASSERT_EQ(files.size(), 6u);
  EXPECT_EQ(files["p.txt.bkt"], "alt p");
  EXPECT_EQ(files["q.dat.BAK"], "alt q");
  EXPECT_EQ(files["MAKEFILE.BAK"], "alt m");
  for (const char* f : {"p.txt", "q.dat", "MAKEFILE"})
    EXPECT_EQ(files[f].rfind("Testdokument A", 0), 0u) << f;
  EXPECT_FALSE(SaveEnabled());
  ASSERT_EQ(wb_.close(), 0);

  wb_ = e2e::Workbench();
  e2e::write_text_file(p, "noch p");
  ASSERT_TRUE(Start(Settings("Backup=no\r\n", "", "", types), {p}));
  wb_.command(903);
  wb_.command(CMD_SAVE);
  files = Files(dir_);
  EXPECT_EQ(files["p.txt.bkt"], "alt p");
  EXPECT_EQ(files["p.txt"].rfind("Testdokument A", 0), 0u);
}

// The file types dialog's changes last: after a restart a file of an extension made there, handed
// in from outside, opens in the application chosen for it (B as the text editor, not A as the
// structogram editor that takes files of other types), and the next save keeps the old file
// under the backup extension changed there. In between they live only in the settings file.
TEST_F(DocumentsTest, FileTypesMadeInTheDialogHoldAfterARestart) {
  std::string n = File("notiz.xyz", "alt xyz"), p = File("p.txt", "alt p");
  ASSERT_TRUE(Start(Settings("", "", "rename=text.dll\r\n", "[extension]\r\ntxt=struct.dll,0,bak,ivs\r\n")));
  wb_.post_command(CMD_FILE_TYPES);
  HWND dlg = Dialog(IDC_TYPE_NEW);
  ASSERT_TRUE(dlg);
  HWND list = GetDlgItem(dlg, IDC_LIST);
  ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 1);
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_TYPE_EDIT, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDC_TYPE_EDIT)));
  HWND edit = Dialog(IDC_TYPE_SHOWN);
  ASSERT_TRUE(edit);
  EXPECT_EQ(e2e::control_text(GetDlgItem(edit, IDC_TYPE_SHOWN)), "txt");
  SetDlgItemTextA(edit, IDC_TYPE_BACKUP, "alt");
  PostMessageA(edit, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(edit); }));

  PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_TYPE_NEW, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDC_TYPE_NEW)));
  HWND ask = Dialog(IDC_TYPE_EXTENSION);
  ASSERT_TRUE(ask);
  SetDlgItemTextA(ask, IDC_TYPE_EXTENSION, "xyz");
  PostMessageA(ask, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(ask); }));
  edit = Dialog(IDC_TYPE_SHOWN);
  ASSERT_TRUE(edit);
  EXPECT_EQ(e2e::control_text(GetDlgItem(edit, IDC_TYPE_SHOWN)), "xyz");
  HWND kinds = GetDlgItem(edit, IDC_TYPE_KIND);
  const std::vector<std::string> names = e2e::combo_texts(kinds);
  const auto b = std::find(names.begin(), names.end(), "Testtext B");
  ASSERT_NE(b, names.end());
  ASSERT_NE(SendMessageA(kinds, CB_GETCURSEL, 0, 0), b - names.begin()) << "B is already the new type's kind";
  SendMessageA(kinds, CB_SETCURSEL, WPARAM(b - names.begin()), 0);
  SendMessageA(edit, WM_COMMAND, MAKEWPARAM(IDC_TYPE_KIND, CBN_SELCHANGE), reinterpret_cast<LPARAM>(kinds));
  PostMessageA(edit, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(edit); }));
  PostMessageA(dlg, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(dlg); }));
  ASSERT_EQ(wb_.close(), 0);

  wb_ = e2e::Workbench();
  const size_t mark = Log().size();
  ASSERT_TRUE(wb_.start(ini_, "\"" + n + "\" \"" + p + "\""));
  ASSERT_TRUE(WaitLog("B 1036", mark)) << "the new extension did not open in B";
  ASSERT_TRUE(WaitLog("A 1036", mark));
  Sync();
  for (const std::string& f : {n, p}) {
    HWND w = Window(f);
    ASSERT_TRUE(w) << f;
    Activate(w);
    wb_.command(903);
    wb_.command(CMD_SAVE);
  }
  std::map<std::string, std::string> files = Files(dir_);
  EXPECT_EQ(files["p.txt.alt"], "alt p");
  EXPECT_EQ(files.count("p.txt.bak"), 0u);
  EXPECT_EQ(files["notiz.xyz.bak"], "alt xyz");
  EXPECT_EQ(files["notiz.xyz"].rfind("Testdokument B", 0), 0u) << files["notiz.xyz"];
  EXPECT_EQ(files["p.txt"].rfind("Testdokument A", 0), 0u) << files["p.txt"];
}

// A save that fails, wherever it fails, leaves the file and its backup as they were, says why,
// and the document stays modified.
TEST_F(DocumentsTest, AFailedSaveLosesNothing) {
  std::string folder = dir_ + "\\daten";
  CreateDirectoryA(folder.c_str(), nullptr);
  std::string f = folder + "\\prog.c", b = folder + "\\prog.c.BAK";
  UnixSide unix;
  struct Case {
    const char* name;
    std::string appSettings;
    std::function<void()> arrange, release;
    std::string message;
    bool applicationAsked;
  };
  HANDLE lock = INVALID_HANDLE_VALUE;
  std::unique_ptr<SealedFolder> seal;
  Case cases[] = {
      {"the application fails", "fail1040=yes\r\n", [] {}, [] {},
       e2e::format_language_text(TXT_SAVE_NOT_WRITTEN, f.c_str()), true},
      {"the application writes half the file", "partial1040=yes\r\n", [] {}, [] {},
       e2e::format_language_text(TXT_SAVE_NOT_WRITTEN, f.c_str()), true},
      {"the file is write-protected", "", [&] { SetFileAttributesA(f.c_str(), FILE_ATTRIBUTE_READONLY); },
       [&] { SetFileAttributesA(f.c_str(), FILE_ATTRIBUTE_NORMAL); },
       e2e::format_language_text(TXT_SAVE_READ_ONLY, f.c_str()), false},
      {"the backup is write-protected", "", [&] { SetFileAttributesA(b.c_str(), FILE_ATTRIBUTE_READONLY); },
       [&] { SetFileAttributesA(b.c_str(), FILE_ATTRIBUTE_NORMAL); },
       e2e::format_language_text(TXT_NO_BACKUP, f.c_str(), b.c_str()), false},
      {"the file is open elsewhere", "",
       [&] {
         lock = CreateFileA(f.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
       },
       [&] { CloseHandle(lock); }, e2e::format_language_text(TXT_NO_BACKUP, f.c_str(), b.c_str()), true},
      {"the folder takes no files", "",
       [&] {
         seal = std::make_unique<SealedFolder>(unix, folder);
         EXPECT_TRUE(seal->sealed());
       },
       [&] { seal.reset(); }, e2e::format_language_text(TXT_SAVE_NO_FOLDER, f.c_str()), false},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "the folder takes no files" && !unix.available()) continue;  // not Wine
    e2e::write_text_file(f, "alt");
    e2e::write_text_file(b, "uralt");
    std::map<std::string, std::string> before = Files(folder);
    ASSERT_TRUE(Start(Settings("", c.appSettings), {f}));
    wb_.command(903);
    c.arrange();
    size_t mark = Log().size();
    wb_.command(CMD_SAVE);
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(Files(folder), before);
    EXPECT_EQ(Lines("A 1040", mark).size(), c.applicationAsked ? 1u : 0u);
    EXPECT_TRUE(SaveEnabled());
    c.release();
    EXPECT_EQ(wb_.close_discarding(), 0);
    wb_ = e2e::Workbench();
  }
}

// A file in a folder as long as the system allows for it is saved like any other: the
// application writes a fresh file that fits beside it, and its backup, whose name is longer
// than the limit, is made all the same.
TEST_F(DocumentsTest, AFileAtThePathLimitIsSaved) {
  std::string folder = dir_ + "\\" + std::string(MAX_PATH - 1 - 4 - dir_.size() - 1, 'l');
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  std::string f = folder + "\\a.c";
  ASSERT_EQ(f.size(), size_t(MAX_PATH - 1));
  e2e::write_text_file(f, "alt");
  ASSERT_TRUE(Start(Settings(), {f}));
  wb_.command(903);
  size_t mark = Log().size();
  wb_.command(CMD_SAVE);
  // "A 1040 doc=1 name=<fresh> current=1 result=1": a fresh name beside the file, within the limit.
  std::string saved = Find("A 1040", mark);
  size_t name = saved.find("name=" + folder + "\\~"), end = saved.find(" current=");
  ASSERT_NE(name, std::string::npos) << saved;
  EXPECT_LE(end - name - 5, size_t(MAX_PATH - 1)) << saved;
  EXPECT_NE(saved.find("result=1"), std::string::npos) << saved;
  Sync();
  EXPECT_EQ(wb_.message_window(), nullptr) << e2e::window_text(wb_.message_window());
  EXPECT_EQ(e2e::read_text_file(f).rfind("Testdokument A", 0), 0u);
  // The backup beyond MAX_PATH, through a long path.
  std::wstring backup = L"\\\\?\\" + std::wstring(f.begin(), f.end()) + L".BAK";
  HANDLE h = CreateFileW(backup.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  char text[16] = {};
  DWORD got = 0;
  ReadFile(h, text, sizeof text - 1, &got, nullptr);
  CloseHandle(h);
  EXPECT_EQ(std::string(text, got), "alt");
  EXPECT_EQ(Files(folder).size(), 2u) << "nothing else beside the file and its backup";
  DeleteFileW(backup.c_str());
}

// The application says its document is not simply to be written back in place: the question
// decides between saving in place, a new name, and nothing.
TEST_F(DocumentsTest, ADocumentNotReadInItsFormatAsksBeforeSavingInPlace) {
  std::string b = File("b.txt", "alt");
  ASSERT_TRUE(Start(Settings("modul0=" + b + " testapp_b.dll\r\n", "", "answer1042=0\r\n")));
  size_t mark = Log().size();
  wb_.command(CMD_RECENT_FIRST);
  ASSERT_TRUE(WaitLog("B 1036 doc=1", mark));
  wb_.command(903);
  std::string question =
      e2e::format_language_text(TXT_NOT_IN_PLACE, b.c_str(), "Testanwendung B");
  wb_.post_command(CMD_SAVE);
  EXPECT_EQ(Question(IDCANCEL), question);
  wb_.post_command(CMD_SAVE);
  EXPECT_EQ(Question(IDNO), question);
  HWND d = FileDialog();
  ASSERT_TRUE(d);
  PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  e2e::wait_for([&] { return !IsWindow(d); });
  Sync();
  EXPECT_TRUE(Lines("B 1040", mark).empty());
  wb_.post_command(CMD_SAVE);
  EXPECT_EQ(Question(IDYES), question);
  EXPECT_TRUE(FreshBeside(Find("B 1040", mark), dir_));
  Sync();
  EXPECT_EQ(Files(dir_)["b.txt"].rfind("Testdokument B", 0), 0u);
}

// An automatic save does not lift the question before saving in place, although the
// application answers yes to it once it has written the document; the save the user chooses
// does.
TEST_F(DocumentsTest, AnAutomaticSaveKeepsTheQuestionBeforeSavingInPlace) {
  std::string f = File("alt.txt", "altes Format");
  ASSERT_TRUE(Start(Settings("IntervalTime=1\r\n", "answer1042=0\r\ninplaceafterwrite=yes\r\n"), {f}));
  ASSERT_TRUE(TakeTheTick());
  wb_.command(903);
  size_t mark = Log().size();
  for (int i = 0; i < 6; ++i) wb_.command(915);
  ASSERT_NE(Find("A 1063", mark).find("result=1"), std::string::npos);
  std::string question = e2e::format_language_text(TXT_NOT_IN_PLACE, f.c_str(), "Testanwendung A");
  wb_.post_command(CMD_SAVE);
  EXPECT_EQ(Question(IDYES), question);
  EXPECT_NE(Find("A 1040", mark).find("result=1"), std::string::npos);
  Sync();
  // Saved by the user's choice: no question any more.
  wb_.command(903);
  mark = Log().size();
  wb_.post_command(CMD_SAVE);
  EXPECT_NE(Find("A 1040", mark).find("result=1"), std::string::npos);
  EXPECT_EQ(wb_.dialog_with(IDC_YES_NO_TEXT), nullptr);
}

// Automatic saving with IntervalTime 1, driven by calling INTERVAL: a change right after a
// minute is saved automatically at the next minute, a new document into PathAutoSave, a file
// beside itself with its type's extension, a file that is itself an automatic save into itself.
// The automatic-save file goes only once the document is saved for real, or closed.
TEST_F(DocumentsTest, AutomaticSavesComeAMinuteAfterAChangeAndGoWithTheRealSave) {
  std::string autoDir = dir_ + "\\auto";
  CreateDirectoryA(autoDir.c_str(), nullptr);
  std::string prog = File("PROG.C", "alt"), rest = File("REST.IVS", "gerettet");
  ASSERT_TRUE(Start(Settings("IntervalTime=1\r\nPathAutoSave=" + autoDir + "\r\n", "", "",
                             "[extension]\r\nC=struct.dll,0,BAK,ivs\r\n"),
                    {prog, rest}));
  HWND file = Window(prog), ivs = Window(rest);
  HWND fresh = NewDocument();
  ASSERT_TRUE(fresh);
  ASSERT_TRUE(TakeTheTick());
  wb_.command(903);
  for (HWND w : {ivs, file}) {
    Activate(w);
    wb_.command(903);
  }
  size_t mark = Log().size();
  for (int i = 0; i < 5; ++i) wb_.command(915);
  Sync();
  EXPECT_TRUE(Lines("A 1063", mark).empty());
  wb_.command(915);  // the sixth call: a minute later
  ASSERT_TRUE(e2e::wait_for([&] { return Lines("A 1063", mark).size() == 2 && !Lines("A 1040", mark).empty(); }));
  // The document that is itself an automatic save is saved into its own file, with its backup.
  std::vector<std::string> own = Lines("A 1040", mark);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_TRUE(FreshBeside(own[0], dir_) && own[0].rfind("A 1040 doc=2 ", 0) == 0) << own[0];
  Sync();
  EXPECT_EQ(Files(dir_)["REST.IVS.BAK"], "gerettet");
  EXPECT_EQ(Files(dir_)["REST.IVS"].rfind("Testdokument A", 0), 0u);
  for (const std::string& l : Lines("A 1063", mark)) {
    EXPECT_NE(l.find("result=1"), std::string::npos) << l;
    EXPECT_TRUE(FreshBeside(l, l.find("doc=1") != std::string::npos ? dir_ : autoDir)) << l;
    // Each document was current while it was saved.
    EXPECT_NE(l.find("current=" + l.substr(l.find("doc=") + 4, 1)), std::string::npos) << l;
  }
  Sync();
  std::map<std::string, std::string> autos = Files(autoDir);
  ASSERT_EQ(autos.size(), 1u);
  EXPECT_EQ(autos.begin()->first, "_new0001.ivs");
  EXPECT_EQ(Files(dir_).count("PROG.C.ivs"), 1u);
  // Not again without a new change after a real save.
  mark = Log().size();
  for (int i = 0; i < 12; ++i) wb_.command(915);
  Sync();
  EXPECT_TRUE(Lines("A 1063", mark).empty());

  // A real save that fails keeps the automatic save; one that works removes it.
  SetFileAttributesA(prog.c_str(), FILE_ATTRIBUTE_READONLY);
  wb_.command(CMD_SAVE);
  Message();
  EXPECT_EQ(Files(dir_).count("PROG.C.ivs"), 1u);
  SetFileAttributesA(prog.c_str(), FILE_ATTRIBUTE_NORMAL);
  wb_.command(CMD_SAVE);
  std::map<std::string, std::string> files = Files(dir_);
  EXPECT_EQ(files.count("PROG.C.ivs"), 0u);
  EXPECT_EQ(files["PROG.C.BAK"], "alt");

  // Closing the new document without saving removes its automatic save.
  Activate(fresh);
  wb_.post_command(CMD_CLOSE);
  EXPECT_EQ(Question(IDNO), e2e::format_language_text(TXT_ASK_SAVE_NEW, NewTitle(1).c_str()));
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.documents().size() == 2; }));
  EXPECT_TRUE(Files(autoDir).empty());
}

// foo.c and foo.h have a backup and an automatic-save file each: saving one keeps the other's
// backup, and its normal save removes its own automatic save only.
TEST_F(DocumentsTest, FilesOfOneStemKeepBackupsAndAutomaticSavesApart) {
  std::string c = File("foo.c", "alt c"), h = File("foo.h", "alt h");
  ASSERT_TRUE(Start(Settings("IntervalTime=1\r\n", "", "", "[extension]\r\nc=struct.dll,0,bak,ivs\r\n"),
                    {c, h}));
  ASSERT_TRUE(TakeTheTick());
  for (const std::string& f : {c, h}) {
    Activate(Window(f));
    wb_.command(903);
  }
  size_t mark = Log().size();
  for (int i = 0; i < 6; ++i) wb_.command(915);
  ASSERT_TRUE(e2e::wait_for([&] { return Lines("A 1063", mark).size() == 2; }));
  Sync();
  std::map<std::string, std::string> files = Files(dir_);
  EXPECT_EQ(files["foo.c.ivs"].rfind("Testdokument A " + c, 0), 0u) << files["foo.c.ivs"];
  EXPECT_EQ(files["foo.h.ivs"].rfind("Testdokument A " + h, 0), 0u) << files["foo.h.ivs"];

  Activate(Window(c));
  wb_.command(CMD_SAVE);
  files = Files(dir_);
  EXPECT_EQ(files["foo.c.bak"], "alt c");
  EXPECT_EQ(files.count("foo.c.ivs"), 0u);
  EXPECT_EQ(files.count("foo.h.ivs"), 1u) << "the other file's automatic save stays";
  Activate(Window(h));
  wb_.command(CMD_SAVE);
  files = Files(dir_);
  EXPECT_EQ(files["foo.h.BAK"], "alt h");
  EXPECT_EQ(files["foo.c.bak"], "alt c");
  EXPECT_EQ(files.count("foo.h.ivs"), 0u);
  EXPECT_EQ(files.size(), 4u);
}

// Save all: with nothing modified it asks nothing; else the modified documents are listed to
// save, each with its comment to edit; moved to "do not save" they are not saved; a save that
// fails keeps the dialog open with what is left.
TEST_F(DocumentsTest, TheSaveModifiedDialogSavesWhatIsListed) {
  std::string a = File("a.txt", "alt a"), c = File("c.txt", "alt c"), b = File("b.txt", "alt b");
  ASSERT_TRUE(Start(Settings("modul0=" + b + " testapp_b.dll\r\n", "", "fail1040=yes\r\n"), {a, c}));
  // Once the start's posted work is done, the active file (c) stands before b.
  Sync();
  size_t mark = Log().size();
  wb_.command(CMD_RECENT_FIRST + 1);
  ASSERT_TRUE(WaitLog("B 1036 doc=1", mark));
  wb_.post_command(CMD_SAVE_ALL);
  Sync();
  EXPECT_EQ(wb_.dialog_with(IDC_SAVE_LIST), nullptr);

  for (const std::string& f : {a, c, b}) {
    Activate(Window(f));
    wb_.command(903);
  }
  mark = Log().size();
  wb_.post_command(CMD_SAVE_ALL);
  HWND d = Dialog(IDC_SAVE_LIST);
  ASSERT_TRUE(d);
  HWND save = GetDlgItem(d, IDC_SAVE_LIST), keep = GetDlgItem(d, IDC_NOSAVE_LIST);
  std::vector<std::string> listed = e2e::list_texts(save);
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{a, b, c}));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_TO_NOSAVE)));
  auto select = [&](HWND list, const std::string& title) {
    std::vector<std::string> t = e2e::list_texts(list);
    int at = int(std::find(t.begin(), t.end(), title) - t.begin());
    SendMessageA(list, LB_SETCURSEL, WPARAM(at), 0);
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  };
  select(save, a);
  EXPECT_EQ(e2e::control_text(GetDlgItem(d, IDC_SAVE_TITLE)), a);
  SetDlgItemTextA(d, IDC_SAVE_COMMENT, "aus dem Dialog");
  for (const std::string& f : {c, b}) {
    select(save, f);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_TO_NOSAVE)));
    SendMessageA(d, WM_COMMAND, IDC_TO_NOSAVE, 0);
  }
  EXPECT_EQ(e2e::list_texts(save), (std::vector<std::string>{a}));
  EXPECT_EQ(e2e::list_texts(keep).size(), 2u);
  PostMessageA(d, WM_COMMAND, IDOK, 0);
  e2e::wait_for([&] { return !IsWindow(d); });
  Sync();
  std::vector<std::string> saves = Lines("A 1040", mark);
  ASSERT_EQ(saves.size(), 1u);
  std::map<std::string, std::string> files = Files(dir_);
  EXPECT_NE(files["a.txt"].find("Kommentar: aus dem Dialog"), std::string::npos) << files["a.txt"];
  EXPECT_EQ(files["c.txt"], "alt c");
  EXPECT_EQ(files["b.txt"], "alt b");

  // B fails to save: the dialog stays with B's document, and what was saved is gone from it.
  mark = Log().size();
  wb_.post_command(CMD_SAVE_ALL);
  d = Dialog(IDC_SAVE_LIST);
  ASSERT_TRUE(d);
  listed = e2e::list_texts(GetDlgItem(d, IDC_SAVE_LIST));
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{b, c}));
  PostMessageA(d, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitLog("B 1040", mark));
  EXPECT_EQ(Message(), e2e::format_language_text(TXT_SAVE_NOT_WRITTEN, b.c_str()));
  std::vector<std::string> left = e2e::list_texts(GetDlgItem(d, IDC_SAVE_LIST));
  ASSERT_FALSE(left.empty());
  EXPECT_EQ(left.front(), b);
  bool cSaved = !Lines("A 1040", mark).empty();
  EXPECT_EQ(std::find(left.begin(), left.end(), c) == left.end(), cSaved);
  PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  e2e::wait_for([&] { return !IsWindow(d); });
  EXPECT_EQ(Files(dir_)["b.txt"], "alt b");
}

// A long name is not cut off in the save-modified dialog: both lists scroll sideways to the
// end of their longest entry.
TEST_F(DocumentsTest, TheSaveModifiedDialogScrollsToTheEndOfLongNames) {
  std::string f = File("ein-recht-langer-name-eines-geaenderten-dokuments-das-gesichert-werden-soll.txt", "alt");
  ASSERT_TRUE(Start(Settings(), {f}));
  wb_.command(903);
  wb_.post_command(CMD_SAVE_ALL);
  HWND d = Dialog(IDC_SAVE_LIST);
  ASSERT_TRUE(d);
  for (int id : {IDC_SAVE_LIST, IDC_NOSAVE_LIST}) {
    HWND list = GetDlgItem(d, id);
    if (id == IDC_NOSAVE_LIST) SendMessageA(d, WM_COMMAND, IDC_ALL_TO_NOSAVE, 0);
    EXPECT_EQ(e2e::list_texts(list), (std::vector<std::string>{f}));
    // The list measures in its own process, with the font it draws with; here it is enough
    // that it reaches well past its width, about as far as the name's characters.
    RECT client;
    GetClientRect(list, &client);
    LRESULT extent = SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0);
    EXPECT_GT(extent, 3 * client.right) << id;
    EXPECT_GE(extent, LRESULT(3 * f.size())) << id;
    EXPECT_TRUE(GetWindowLongA(list, GWL_STYLE) & WS_HSCROLL) << id << ": the bar is shown";
  }
  PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(e2e::wait_for([&] { return !IsWindow(d); }));
}

// Document information: the file's name, today's date and the user as defaults, button 111
// puts them in again and empties the comment; OK is a change of the document. A document that
// may not change keeps its information.
TEST_F(DocumentsTest, DocumentInformationFillsDefaultsAndMarksTheDocument) {
  std::string f = File("info.txt", "alt"), locked = File("gesperrt.txt", "alt");
  ASSERT_TRUE(Start(Settings(), {f}));
  wb_.post_command(CMD_DOC_INFO);
  HWND info = Dialog(IDC_INFO_NAME);
  ASSERT_TRUE(info);
  EXPECT_EQ(e2e::control_text(GetDlgItem(info, IDC_INFO_NAME)), f);
  std::string date = e2e::control_text(GetDlgItem(info, IDC_INFO_DATE));
  EXPECT_FALSE(date.empty());
  EXPECT_EQ(e2e::control_text(GetDlgItem(info, IDC_INFO_AUTHOR)), "Erika Muster");
  SetDlgItemTextA(info, IDC_INFO_AUTHOR, "Jemand");
  SetDlgItemTextA(info, IDC_INFO_DATE, "gestern");
  SetDlgItemTextA(info, IDC_INFO_COMMENT, "weg damit");
  SendMessageA(info, WM_COMMAND, IDC_INFO_DEFAULTS, 0);
  EXPECT_EQ(e2e::control_text(GetDlgItem(info, IDC_INFO_COMMENT)), "");
  EXPECT_EQ(e2e::control_text(GetDlgItem(info, IDC_INFO_AUTHOR)), "Erika Muster");
  EXPECT_NE(e2e::control_text(GetDlgItem(info, IDC_INFO_DATE)), "gestern");
  SetDlgItemTextA(info, IDC_INFO_TITLE, "Mit Titel");
  PostMessageA(info, WM_COMMAND, IDOK, 0);
  e2e::wait_for([&] { return !IsWindow(info); });
  EXPECT_TRUE(SaveEnabled());
  wb_.command(CMD_SAVE);
  std::string text = Files(dir_)["info.txt"];
  EXPECT_NE(text.find("Titel: Mit Titel\r\nAutor: Erika Muster\r\n"), std::string::npos) << text;

  ASSERT_EQ(wb_.close(), 0);
  wb_ = e2e::Workbench();
  std::remove(log_.c_str());  // the next start waits for its own document
  ASSERT_TRUE(Start(Settings(), {"/r", locked}));
  wb_.post_command(CMD_DOC_INFO);
  info = Dialog(IDC_INFO_NAME);
  ASSERT_TRUE(info);
  SetDlgItemTextA(info, IDC_INFO_TITLE, "verboten");
  PostMessageA(info, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(Message(), e2e::format_language_text(TXT_READ_ONLY, locked.c_str()));
  wb_.post_command(CMD_DOC_INFO);
  info = Dialog(IDC_INFO_NAME);
  ASSERT_TRUE(info);
  EXPECT_EQ(e2e::control_text(GetDlgItem(info, IDC_INFO_TITLE)), "");
  PostMessageA(info, WM_COMMAND, IDCANCEL, 0);
}

// Close asks about a modified document: Cancel keeps it, No closes it unsaved, Yes saves it
// first (a new one through the save-as dialog).
TEST_F(DocumentsTest, CloseAsksAboutModifiedDocuments) {
  std::string f = File("zu.txt", "alt");
  ASSERT_TRUE(Start(Settings(), {f}));
  wb_.command(903);
  std::string question = e2e::format_language_text(TXT_ASK_SAVE, f.c_str());
  wb_.post_command(CMD_CLOSE);
  EXPECT_EQ(Question(IDCANCEL), question);
  Sync();
  EXPECT_EQ(wb_.documents().size(), 1u);
  size_t mark = Log().size();
  wb_.post_command(CMD_CLOSE_2);
  EXPECT_EQ(Question(IDNO), question);
  ASSERT_TRUE(WaitLog("A 1028 doc=1", mark));
  EXPECT_EQ(e2e::read_text_file(f), "alt");
  EXPECT_TRUE(Lines("A 1040", mark).empty());

  HWND fresh = NewDocument();
  ASSERT_TRUE(fresh);
  wb_.command(903);
  mark = Log().size();
  wb_.post_command(CMD_CLOSE);
  EXPECT_EQ(Question(IDYES), e2e::format_language_text(TXT_ASK_SAVE_NEW, NewTitle(1).c_str()));
  Answer(FileDialog(), dir_ + "\\gesichert.txt");
  HWND info = Dialog(IDC_INFO_NAME);
  ASSERT_TRUE(info);
  PostMessageA(info, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitLog("A 1028 doc=2", mark));
  EXPECT_EQ(Lines("A 1040", mark).size(), 1u);
  EXPECT_TRUE(e2e::file_exists(dir_ + "\\gesichert.txt"));
  // 1028 goes out while the window is being destroyed; it leaves the client's list just after.
  EXPECT_TRUE(e2e::wait_for([&] { return wb_.documents().empty(); }));
}

// Files changed outside: on activation each changed file may be read again; the answer is
// remembered until the next change; a file that is gone is not asked about.
TEST_F(DocumentsTest, AFileChangedOutsideMayBeReadAgain) {
  std::string f = File("aussen.txt", "alt");
  ASSERT_TRUE(Start(Settings(), {f}));
  auto touch = [&](int hours) {
    e2e::write_text_file(f, "neu von aussen");
    HANDLE h = CreateFileA(f.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    SYSTEMTIME st;
    GetSystemTime(&st);
    FILETIME ft;
    SystemTimeToFileTime(&st, &ft);
    ULARGE_INTEGER u{{ft.dwLowDateTime, ft.dwHighDateTime}};
    u.QuadPart += ULONGLONG(hours) * 3600 * 10000000ULL;
    ft = {u.LowPart, u.HighPart};
    SetFileTime(h, nullptr, nullptr, &ft);
    CloseHandle(h);
  };
  std::string question = e2e::format_language_text(TXT_CHANGED_OUTSIDE, f.c_str());
  auto asked = [&] {
    wb_.post_command(CMD_CHECK_FILES);
    Sync();  // the check has run, or its question shows
    return wb_.dialog_with(IDC_YES_NO_TEXT) != nullptr;
  };
  EXPECT_FALSE(asked());
  wb_.command(903);
  EXPECT_TRUE(SaveEnabled());
  touch(1);
  size_t mark = Log().size();
  wb_.post_command(CMD_CHECK_FILES);
  EXPECT_EQ(Question(IDYES), question);
  EXPECT_NE(Find("A 1064 doc=1", mark).find("name=" + f + " current=1"), std::string::npos);
  EXPECT_FALSE(SaveEnabled());
  EXPECT_FALSE(asked());
  touch(2);
  mark = Log().size();
  wb_.post_command(CMD_CHECK_FILES);
  EXPECT_EQ(Question(IDNO), question);
  EXPECT_FALSE(asked());
  EXPECT_TRUE(Lines("A 1064", mark).empty());
  DeleteFileA(f.c_str());
  EXPECT_FALSE(asked());
  EXPECT_EQ(wb_.documents().size(), 1u);
}

// A change within the two seconds of one DOS time step, of the same size, is a change.
TEST_F(DocumentsTest, AChangeWithinTwoSecondsIsNoticed) {
  std::string f = File("knapp.txt", "alt");
  auto stamp = [&](ULONGLONG seconds) {
    HANDLE h = CreateFileA(f.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ULARGE_INTEGER u;
    u.QuadPart = seconds * 10000000ULL;
    FILETIME ft{u.LowPart, u.HighPart};
    SetFileTime(h, nullptr, nullptr, &ft);
    CloseHandle(h);
  };
  // An even second an hour ago, so that it and the next one share one DOS time step.
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULONGLONG even = ((ULARGE_INTEGER{{now.dwLowDateTime, now.dwHighDateTime}}.QuadPart / 10000000ULL) - 3600) & ~1ULL;
  stamp(even);
  ASSERT_TRUE(Start(Settings(), {f}));
  e2e::write_text_file(f, "neu");
  stamp(even + 1);
  wb_.post_command(CMD_CHECK_FILES);
  EXPECT_EQ(Question(IDNO), e2e::format_language_text(TXT_CHANGED_OUTSIDE, f.c_str()));
}

// The recently used files: an entry whose file is gone says so; the eleventh pushes the oldest
// out; Save as lists the new name first.
TEST_F(DocumentsTest, TheEleventhRecentFilePushesTheOldestOut) {
  std::vector<std::string> files;
  for (int i = 0; i < 11; ++i) files.push_back(File(("f" + std::to_string(i) + ".txt").c_str()));
  std::string gone = dir_ + "\\weg.txt";
  ASSERT_TRUE(Start(Settings("modul0=" + gone + " struct.dll\r\n"), {files[0]}));
  Sync();
  size_t mark = Log().size();
  wb_.command(CMD_RECENT_FIRST + 1);  // after f0, which became active
  EXPECT_EQ(Message(), e2e::format_language_text(TXT_NO_FILE, gone.c_str()));
  Sync();
  EXPECT_TRUE(Lines("A 1027", mark).empty());
  // One after the other, as a second start hands them over: each becomes active in turn.
  for (size_t i = 1; i < files.size(); ++i) {
    COPYDATASTRUCT cd{WB_COPYDATA_OPEN, DWORD(files[i].size() + 1), files[i].data()};
    SendMessageA(wb_.frame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cd));
    ASSERT_TRUE(WaitLog("A 1036 doc=" + std::to_string(i + 1)));
    Sync();
  }
  EXPECT_NE(Menu().find("count=15 "), std::string::npos);  // four items, a separator, ten files
  std::string renamed = dir_ + "\\umbenannt.txt";
  wb_.post_command(CMD_SAVE_AS);
  Answer(FileDialog(), renamed);
  HWND info = Dialog(IDC_INFO_NAME);
  ASSERT_TRUE(info);
  PostMessageA(info, WM_COMMAND, IDOK, 0);
  e2e::wait_for([&] { return !IsWindow(info); });
  Sync();
  ASSERT_EQ(wb_.close_discarding(), 0);
  // Most recent first: the new name, f10 ... f2; the missing file, f0 and f1 fell out.
  std::string ini = e2e::read_text_file(ini_);
  std::vector<std::string> want = {renamed};
  for (int i = 10; i >= 2; --i) want.push_back(files[size_t(i)]);
  for (size_t i = 0; i < want.size(); ++i)
    EXPECT_NE(ini.find("modul" + std::to_string(i) + "=" + want[i] + " struct.dll\r\n"), std::string::npos)
        << i << "\n" << ini;
  for (const std::string& out : {gone, files[0], files[1]}) EXPECT_EQ(ini.find(out + " "), std::string::npos);
}

// Dropped files open as documents of the application named "struct.dll"; one that is open
// already is only activated.
TEST_F(DocumentsTest, DroppedFilesOpenInTheStructogramApplication) {
  std::string first = File("erst.txt"), dropped = File("fallen.txt");
  ASSERT_TRUE(Start(Settings("", "drop=" + dropped + "|" + first + "\r\n"), {first}));
  size_t mark = Log().size();
  wb_.command(916);
  ASSERT_TRUE(WaitLog("A 1036 doc=2", mark));
  Sync();
  std::vector<std::string> created = Lines("A 1027", mark);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_NE(created[0].find("name=" + dropped + " readonly=0"), std::string::npos) << created[0];
  EXPECT_EQ(wb_.documents().size(), 2u);
  EXPECT_EQ(e2e::window_text(wb_.active_document()), first);
}

// Save as under the name of another open document is refused at once, and the dialog stays
// for another name; an existing file that is no open document is replaced after a question.
TEST_F(DocumentsTest, SaveAsTheNameOfAnotherOpenDocumentIsRefused) {
  std::string one = File("eins.txt", "eins"), two = File("zwei.txt", "zwei"), three = File("drei.txt", "drei");
  ASSERT_TRUE(Start(Settings(), {one, two}));
  std::string upper = one;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  size_t mark = Log().size();
  wb_.post_command(CMD_SAVE_AS);
  HWND d = FileDialog();
  ASSERT_TRUE(d);
  e2e::set_file_name(d, upper);
  PostMessageA(d, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(Message(), e2e::format_language_text(TXT_ALREADY_OPEN, upper.c_str()));
  EXPECT_TRUE(IsWindowVisible(d));
  // The existing file: No keeps the dialog, Yes takes the name.
  e2e::set_file_name(d, three);
  PostMessageA(d, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(Question(IDNO), e2e::format_language_text(TXT_REPLACE_FILE, three.c_str()));
  EXPECT_TRUE(IsWindowVisible(d));
  PostMessageA(d, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(Question(IDYES), e2e::format_language_text(TXT_REPLACE_FILE, three.c_str()));
  HWND info = Dialog(IDC_INFO_NAME);
  ASSERT_TRUE(info);
  PostMessageA(info, WM_COMMAND, IDOK, 0);
  EXPECT_NE(Find("A 1040 doc=2", mark).find("result=1"), std::string::npos);
  Sync();
  EXPECT_EQ(Lines("A 1040", mark).size(), 1u);
  EXPECT_EQ(e2e::read_text_file(one), "eins");
  EXPECT_EQ(e2e::read_text_file(three).rfind("Testdokument A", 0), 0u);
  EXPECT_EQ(e2e::window_text(wb_.active_document()), three);
}

// The file dialogs start where the work is: Open in the folder of the active document, without
// one in the user's documents; Save as with the document's name; the focus in the name box;
// the entry with file types chosen.
TEST_F(DocumentsTest, FileDialogsStartAtTheDocumentWithTheNameBoxFocused) {
  CreateDirectoryA((dir_ + "\\sub").c_str(), nullptr);
  std::string f = File("sub\\hier.txt");
  char documents[MAX_PATH] = {};
  ASSERT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)));
  ASSERT_TRUE(Start(Settings("", "", "", "[extension]\r\ntxt=testapp_b.dll,0,bak,ivs\r\n[path]\r\nUnten=" +
                                             dir_ + "\\sub\r\nDokumente=" + documents + "\r\n"),
                    {f}));
  auto focus_in_name_box = [&](HWND d) {
    return e2e::wait_for([&] {
      GUITHREADINFO gi{sizeof gi};
      if (!GetGUIThreadInfo(wb_.thread, &gi) || !gi.hwndFocus) return false;
      HWND box = GetDlgItem(d, cmb13);
      return gi.hwndFocus == GetDlgItem(d, edt1) || (box && IsChild(box, gi.hwndFocus));
    });
  };
  auto folder_name = [&](HWND d) {
    HWND box = e2e::find_control(d, IDC_PATH_BOX);
    LRESULT at = box ? SendMessageA(box, CB_GETCURSEL, 0, 0) : -1;
    std::vector<std::string> names = e2e::combo_texts(box);
    return at >= 0 && size_t(at) < names.size() ? names[size_t(at)] : std::string("(none)");
  };
  wb_.post_command(CMD_OPEN);
  HWND d = FileDialog();
  ASSERT_TRUE(d);
  EXPECT_EQ(folder_name(d), "Unten");
  EXPECT_TRUE(focus_in_name_box(d));
  EXPECT_EQ(SendDlgItemMessageA(d, cmb1, CB_GETCURSEL, 0, 0), 1) << "B's entry with *.txt";
  PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  e2e::wait_for([&] { return !IsWindow(d); });

  wb_.post_command(CMD_SAVE_AS);
  d = FileDialog();
  ASSERT_TRUE(d);
  EXPECT_EQ(folder_name(d), "Unten");
  HWND name = GetDlgItem(d, cmb13) ? GetDlgItem(d, cmb13) : GetDlgItem(d, edt1);
  std::string shown = e2e::control_text(name);
  EXPECT_TRUE(shown == "hier.txt" || shown == f) << shown;
  EXPECT_TRUE(focus_in_name_box(d));
  PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  e2e::wait_for([&] { return !IsWindow(d); });

  wb_.command(CMD_CLOSE);
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.documents().empty(); }));
  wb_.post_command(CMD_OPEN);
  d = FileDialog();
  ASSERT_TRUE(d);
  EXPECT_EQ(folder_name(d), "Dokumente");
  PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  e2e::wait_for([&] { return !IsWindow(d); });
}

}  // namespace
