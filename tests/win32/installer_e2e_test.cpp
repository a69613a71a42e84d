// The installer end to end under Wine: velmarin-setup.exe silently into a folder of the test's
// own with a settings file of its own (VELMARIN_INI), its files, settings, Start menu entry,
// association and entry in the list of programs; the installed workbench started through the
// Start menu entry's target and a C file opened through the association; a second
// installation over the first with the user's changed settings and key assignment; the
// uninstaller; and the starter's message when the installation is missing.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "tests/win32/support/driver.h"
#include "workbench/settings.h"

namespace {

const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velmarin";
const char* const kExtensions[] = {".c", ".h", ".cpp", ".hpp"};

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// The default value (name null) or a named value of a key (of HKCU unless root says another);
// "\x01" when it is missing.
std::string reg_text(const std::string& key, const char* name = nullptr,
                     HKEY root = HKEY_CURRENT_USER) {
  char buf[1024] = {};
  DWORD size = sizeof buf;
  if (RegGetValueA(root, key.c_str(), name, RRF_RT_REG_SZ, nullptr, buf, &size) != ERROR_SUCCESS)
    return "\x01";
  return buf;
}

bool reg_key_exists(const std::string& key, HKEY root = HKEY_CURRENT_USER) {
  HKEY k;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
  RegCloseKey(k);
  return true;
}

std::string ini_text(const std::string& ini, const char* section, const char* key) {
  char buf[512];
  GetPrivateProfileStringA(section, key, "\x01", buf, sizeof buf, ini.c_str());
  return buf;
}

// Runs a program with a command line as given and waits for its end; its exit code, or -1.
int run(const std::string& program, const std::string& arguments, int timeoutMs = 60000) {
  std::string line = "\"" + program + "\" " + arguments;
  STARTUPINFOA si{sizeof si};
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &si, &pi))
    return -1;
  CloseHandle(pi.hThread);
  DWORD code = DWORD(-1);
  if (WaitForSingleObject(pi.hProcess, DWORD(timeoutMs)) == WAIT_OBJECT_0)
    GetExitCodeProcess(pi.hProcess, &code);
  else
    TerminateProcess(pi.hProcess, 99);
  CloseHandle(pi.hProcess);
  return int(code);
}

std::string process_image(DWORD pid) {
  HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!p) return "";
  char path[MAX_PATH] = {};
  DWORD n = sizeof path;
  if (!QueryFullProcessImageNameA(p, 0, path, &n)) n = 0;
  CloseHandle(p);
  return std::string(path, n);
}

// The visible frame of a workbench whose program is the given file, or null.
HWND frame_of(const std::string& program) {
  struct Search {
    std::string program;
    HWND found;
  } s{lower(program), nullptr};
  EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        char cls[32] = {};
        GetClassNameA(w, cls, sizeof cls);
        if (std::string(cls) != "CORVO#001" || !IsWindowVisible(w)) return TRUE;
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (lower(process_image(pid)) != s->program) return TRUE;
        s->found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// Takes over a workbench that another program started, found by its frame, to drive and end it.
void attach(e2e::Workbench& wb, HWND frame) {
  wb.frame = frame;
  wb.thread = GetWindowThreadProcessId(frame, &wb.pid);
  wb.process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE,
                           FALSE, wb.pid);
}

// The target of a shortcut file.
std::string shortcut_target(const std::string& lnk) {
  std::string target;
  IShellLinkA* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link))))
    return "";
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    std::wstring wide(lnk.begin(), lnk.end());
    char path[MAX_PATH] = {};
    if (SUCCEEDED(file->Load(wide.c_str(), STGM_READ)) &&
        SUCCEEDED(link->GetPath(path, sizeof path, nullptr, 0)))
      target = path;
    file->Release();
  }
  link->Release();
  return target;
}

// Opens a file as the shell does with the association of this user (HKCU\Software\Classes):
// the class of its extension, that class's open command with %1 replaced by the file; the
// command's exit code. (Wine's shell looks only at the machine's classes.)
int run_associated(const std::string& file) {
  std::string ext = file.substr(file.find_last_of('.'));
  std::string cls = reg_text("Software\\Classes\\" + ext);
  std::string command = reg_text("Software\\Classes\\" + cls + "\\shell\\open\\command");
  size_t at = command.find("%1");
  if (cls == "\x01" || at == std::string::npos || command[0] != '"') return -1;
  command.replace(at, 2, file);
  size_t end = command.find('"', 1);
  return run(command.substr(1, end - 1), command.substr(end + 1));
}

// The text of a message box: its longest static text.
std::string message_box_text(HWND box) {
  std::string text;
  EnumChildWindows(
      box,
      [](HWND w, LPARAM p) -> BOOL {
        auto* text = reinterpret_cast<std::string*>(p);
        char cls[32] = {};
        GetClassNameA(w, cls, sizeof cls);
        std::string t = e2e::control_text(w);
        if (lower(cls) == "static" && t.size() > text->size()) *text = t;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&text));
  return text;
}

std::string programs_folder(int csidl = CSIDL_PROGRAMS) {
  char path[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, csidl, nullptr, 0, path);
  return path;
}

// The programs and libraries that the installer took from the build (written by the build).
std::vector<std::string> installed_programs() {
  std::vector<std::string> names;
  for (const std::string& l : e2e::read_lines(VELMARIN_SETUP_PROGRAMS))
    if (!l.empty()) names.push_back(l);
  return names;
}

const std::vector<std::string>& data_files() {
  static const std::vector<std::string> names = {"STANDARD.KAS", "COMMAND.SC", "struct.SCA",
                                                 "text.SCA", "PLC.LKW", "PLC.UKW",
                                                 "LIESMICH.TXT", "default.ini",
                                                 "help\\index.html"};
  return names;
}

long long file_size(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA a;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a)) return -1;
  return (static_cast<long long>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
}

// What the installer writes into the registry, removed before and after each test, so that an
// earlier run that stopped half-way does not decide this one.
void remove_registrations() {
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    RegDeleteTreeA(root, kUninstallKey);
    RegDeleteTreeA(root, "Software\\Classes\\VL-C-STRUCT");
    for (const char* e : kExtensions) {
      std::string key = std::string("Software\\Classes\\") + e;
      if (reg_text(key, nullptr, root) == "VL-C-STRUCT") RegDeleteTreeA(root, key.c_str());
    }
  }
}

class Installer : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef VELMARIN_SETUP_MISSING
    FAIL() << "velmarin-setup.exe was not built: makensis is missing (Debian package nsis; "
              "scripts/deps.sh installs it)";
#endif
    ASSERT_TRUE(e2e::file_exists(VELMARIN_SETUP)) << VELMARIN_SETUP;
    CoInitialize(nullptr);
    remove_registrations();
    root_ = e2e::fresh_folder("vlsetup");
    user_ = root_ + "\\Benutzer";
    CreateDirectoryA(user_.c_str(), nullptr);
    ini_ = user_ + "\\velmarin.ini";
    dir_ = root_ + "\\Velmarin Test";
    SetEnvironmentVariableA("VELMARIN_INI", ini_.c_str());
  }
  void TearDown() override {
    if (HWND f = frame_of(dir_ + "\\velmarin.exe")) PostMessageA(f, WM_CLOSE, 0, 0);
    e2e::wait_for([&] { return !frame_of(dir_ + "\\velmarin.exe"); }, 10000);
    remove_registrations();
    for (int csidl : {CSIDL_PROGRAMS, CSIDL_COMMON_PROGRAMS}) {
      DeleteFileA((programs_folder(csidl) + "\\Velmarin\\Velmarin.lnk").c_str());
      DeleteFileA((programs_folder(csidl) + "\\Velmarin\\Liesmich.lnk").c_str());
      RemoveDirectoryA((programs_folder(csidl) + "\\Velmarin").c_str());
    }
    e2e::remove_tree(root_);
    CoUninitialize();
  }

  // velmarin-setup.exe /S /D=dir (NSIS takes the rest of the line, blanks and all, unquoted).
  int install() { return run(VELMARIN_SETUP, "/S /D=" + dir_); }

  std::string root_, user_, ini_, dir_;
};

TEST_F(Installer, InstallsStartsKeepsTheUsersSettingsAndUninstalls) {
  ASSERT_EQ(install(), 0);

  // The files: every delivered program and library, the data files, the uninstaller; no test
  // program or test library.
  for (const std::string& f : installed_programs()) {
    EXPECT_EQ(file_size(dir_ + "\\" + f), file_size(e2e::bin_dir() + "\\" + f)) << f;
  }
  for (const std::string& f : data_files()) EXPECT_TRUE(e2e::file_exists(dir_ + "\\" + f)) << f;
  EXPECT_TRUE(e2e::file_exists(dir_ + "\\uninstall.exe"));
  for (const char* f : {"velmarin.exe", "starter.exe", "struct.dll", "corvolang.dll"})
    EXPECT_TRUE(e2e::file_exists(dir_ + "\\" + f)) << f;
  for (const char* f : {"testapp_a.dll", "starter_tests.exe", "workbench_e2e_tests.exe"})
    EXPECT_FALSE(e2e::file_exists(dir_ + "\\" + f)) << f;

  // The settings: the installation, the libraries, the print fonts, the automatic-save folder.
  EXPECT_EQ(ini_text(ini_, "workbench", "InstallDir"), dir_);
  EXPECT_EQ(ini_text(ini_, "workbench", "language"), "deutsch");
  EXPECT_EQ(ini_text(ini_, "workbench", "deutsch"), dir_ + "\\corvolang.dll");
  EXPECT_EQ(ini_text(ini_, "workbench", "PathAutoSave"), user_ + "\\AUTOSAVE");
  EXPECT_TRUE(e2e::file_exists(user_ + "\\AUTOSAVE"));
  EXPECT_EQ(ini_text(ini_, "workbench", "PathTemplates"), dir_);
  EXPECT_EQ(ini_text(ini_, "components", "struct.dll"), "");
  EXPECT_EQ(ini_text(ini_, "struct.dll", "deutsch"), "figide.dll");
  EXPECT_EQ(ini_text(ini_, "struct.dll", "PrintFontKeyword"), "Courier New,Fett,100%");
  EXPECT_EQ(ini_text(ini_, "struct.dll", "PrintFontComment"), "Times New Roman,Standard,60%");
  EXPECT_EQ(ini_text(ini_, "extension", "c"), "struct.dll,0,BAK,ivs");

  // The association and the list of programs, for this user.
  for (const char* e : kExtensions)
    EXPECT_EQ(reg_text(std::string("Software\\Classes\\") + e), "VL-C-STRUCT") << e;
  EXPECT_EQ(reg_text("Software\\Classes\\VL-C-STRUCT"), "Velmarin C-Struktogramm");
  EXPECT_EQ(reg_text("Software\\Classes\\VL-C-STRUCT\\shell\\open\\command"),
            "\"" + dir_ + "\\starter.exe\" \"%1\"");
  EXPECT_EQ(reg_text(kUninstallKey, "DisplayName"), "Velmarin");
  EXPECT_EQ(reg_text(kUninstallKey, "InstallLocation"), dir_);
  EXPECT_EQ(reg_text(kUninstallKey, "UninstallString"), "\"" + dir_ + "\\uninstall.exe\"");
  EXPECT_EQ(reg_text(kUninstallKey, "QuietUninstallString"), "\"" + dir_ + "\\uninstall.exe\" /S");

  // The Start menu entry starts the starter, which starts the installed workbench.
  std::string entry = programs_folder() + "\\Velmarin\\Velmarin.lnk";
  ASSERT_TRUE(e2e::file_exists(entry)) << entry;
  EXPECT_TRUE(e2e::file_exists(programs_folder() + "\\Velmarin\\Liesmich.lnk"));
  std::string target = shortcut_target(entry);
  EXPECT_EQ(lower(target), lower(dir_ + "\\starter.exe"));
  ASSERT_EQ(run(target, ""), 0);
  HWND frame = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (frame = frame_of(dir_ + "\\velmarin.exe")) != nullptr; }))
      << "no frame of the installed workbench";
  e2e::Workbench wb;
  attach(wb, frame);
  ASSERT_TRUE(wb.process);
  EXPECT_TRUE(e2e::wait_for([&] { return !wb.message_window() && wb.documents().empty(); }, 5000));

  // A C file opened through the association (its command run as the shell runs it) reaches
  // the running workbench (the starter's second workbench hands it over) and opens in the
  // structogram editor, the first application (window class APP#000).
  std::string doc = root_ + "\\Dokumente\\quadrat.c";
  CreateDirectoryA((root_ + "\\Dokumente").c_str(), nullptr);
  const std::string source = "int quadrat(int x)\r\n{\r\n    return x * x;\r\n}\r\n";
  e2e::write_text_file(doc, source);
  ASSERT_EQ(run_associated(doc), 0);
  HWND opened = nullptr;
  EXPECT_TRUE(e2e::wait_for([&] {
    for (HWND d : wb.documents())
      if (lower(e2e::window_text(d)).find("quadrat.c") != std::string::npos) opened = d;
    return opened != nullptr;
  })) << "the associated C file did not open in the running workbench";
  char cls[32] = {};
  GetClassNameA(opened, cls, sizeof cls);
  EXPECT_STREQ(cls, "APP#000");
  EXPECT_EQ(frame_of(dir_ + "\\velmarin.exe"), frame) << "a second workbench stayed";
  // While the workbench runs, its files are not replaced: the silent installation and the
  // uninstaller refuse (exit code 2) and change nothing.
  const std::string before = e2e::read_text_file(ini_);
  EXPECT_EQ(install(), 2);
  EXPECT_EQ(run(dir_ + "\\uninstall.exe", "/S _?=" + dir_), 2);
  EXPECT_TRUE(e2e::file_exists(dir_ + "\\uninstall.exe"));
  EXPECT_EQ(e2e::read_text_file(ini_), before);
  EXPECT_EQ(wb.close_discarding(), 0);

  // The user changes settings, removes a key, has a key assignment of their own and keeps a
  // file in the installation folder; a new installation over the old one keeps all of it and
  // adds what is missing.
  WritePrivateProfileStringA("struct.dll", "PrintFontKeyword", "Arial,Standard,90%", ini_.c_str());
  WritePrivateProfileStringA("workbench", "IntervalTime", "3", ini_.c_str());
  WritePrivateProfileStringA("extension", "hpp", nullptr, ini_.c_str());
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini_.c_str());
  const std::string keys = "eigene Tastaturbelegung\r\n";
  e2e::write_text_file(user_ + "\\VELMARIN.KAS", keys);
  e2e::write_text_file(dir_ + "\\meins.c", source);
  ASSERT_EQ(install(), 0);
  EXPECT_EQ(ini_text(ini_, "struct.dll", "PrintFontKeyword"), "Arial,Standard,90%");
  EXPECT_EQ(ini_text(ini_, "workbench", "IntervalTime"), "3");
  EXPECT_EQ(ini_text(ini_, "extension", "hpp"), "text.dll,0,BAK,ivs");
  EXPECT_EQ(ini_text(ini_, "workbench", "InstallDir"), dir_);
  EXPECT_EQ(e2e::read_text_file(user_ + "\\VELMARIN.KAS"), keys);
  std::string settings = e2e::read_text_file(ini_);

  // The uninstaller (it runs on from a copy of itself, so its end is seen by its file going)
  // removes the installed files and registrations, and leaves the settings, the key
  // assignment, the user's documents and the user's file in the installation folder.
  ASSERT_EQ(run(dir_ + "\\uninstall.exe", "/S"), 0);
  EXPECT_TRUE(e2e::wait_for([&] { return !e2e::file_exists(dir_ + "\\uninstall.exe"); }))
      << "the uninstaller did not end";
  for (const std::string& f : installed_programs())
    EXPECT_FALSE(e2e::file_exists(dir_ + "\\" + f)) << f;
  for (const std::string& f : data_files()) EXPECT_FALSE(e2e::file_exists(dir_ + "\\" + f)) << f;
  EXPECT_FALSE(e2e::file_exists(dir_ + "\\help"));
  EXPECT_EQ(e2e::read_text_file(dir_ + "\\meins.c"), source);
  EXPECT_EQ(e2e::read_text_file(doc), source);
  EXPECT_EQ(e2e::read_text_file(ini_), settings);
  EXPECT_EQ(e2e::read_text_file(user_ + "\\VELMARIN.KAS"), keys);
  EXPECT_FALSE(e2e::file_exists(entry));
  EXPECT_FALSE(e2e::file_exists(programs_folder() + "\\Velmarin"));
  EXPECT_FALSE(reg_key_exists(kUninstallKey));
  EXPECT_FALSE(reg_key_exists("Software\\Classes\\VL-C-STRUCT"));
  for (const char* e : kExtensions)
    EXPECT_EQ(reg_text(std::string("Software\\Classes\\") + e), "\x01") << e;
}

// For every user of the machine (with administrator rights, which Wine gives): the machine's
// classes and list of programs and the common Start menu; the shell itself opens a C file
// through the association, which starts the installed workbench with it.
TEST_F(Installer, InstallsForEveryUserOfTheMachine) {
  ASSERT_EQ(run(VELMARIN_SETUP, "/S /ALLUSERS /D=" + dir_), 0);
  EXPECT_EQ(reg_text("Software\\Classes\\.c", nullptr, HKEY_LOCAL_MACHINE), "VL-C-STRUCT");
  EXPECT_EQ(reg_text(kUninstallKey, "InstallLocation", HKEY_LOCAL_MACHINE), dir_);
  EXPECT_FALSE(reg_key_exists(kUninstallKey));
  EXPECT_FALSE(reg_key_exists("Software\\Classes\\VL-C-STRUCT"));
  std::string entry = programs_folder(CSIDL_COMMON_PROGRAMS) + "\\Velmarin\\Velmarin.lnk";
  EXPECT_EQ(lower(shortcut_target(entry)), lower(dir_ + "\\starter.exe"));
  EXPECT_EQ(ini_text(ini_, "workbench", "InstallDir"), dir_);

  std::string doc = root_ + "\\quadrat.c";
  e2e::write_text_file(doc, "int quadrat(int x)\r\n{\r\n    return x * x;\r\n}\r\n");
  HINSTANCE opened = ShellExecuteA(nullptr, "open", doc.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  EXPECT_GT(reinterpret_cast<INT_PTR>(opened), 32);
  HWND frame = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (frame = frame_of(dir_ + "\\velmarin.exe")) != nullptr; }))
      << "no frame of the installed workbench";
  e2e::Workbench wb;
  attach(wb, frame);
  EXPECT_TRUE(e2e::wait_for([&] {
    for (HWND d : wb.documents())
      if (lower(e2e::window_text(d)).find("quadrat.c") != std::string::npos) return true;
    return false;
  })) << "the C file did not open";
  EXPECT_EQ(wb.close_discarding(), 0);

  // Another user, without settings: the starter gives them the installation's initial
  // settings and starts the workbench.
  ASSERT_TRUE(DeleteFileA(ini_.c_str()));
  ASSERT_EQ(run(dir_ + "\\starter.exe", ""), 0);
  ASSERT_TRUE(e2e::wait_for([&] { return (frame = frame_of(dir_ + "\\velmarin.exe")) != nullptr; }))
      << "no frame for a user without settings";
  EXPECT_EQ(ini_text(ini_, "workbench", "InstallDir"), dir_);
  EXPECT_EQ(ini_text(ini_, "workbench", "deutsch"), dir_ + "\\corvolang.dll");
  EXPECT_EQ(ini_text(ini_, "components", "struct.dll"), "");
  e2e::Workbench other;
  attach(other, frame);
  EXPECT_EQ(other.close_discarding(), 0);

  ASSERT_EQ(run(dir_ + "\\uninstall.exe", "/S"), 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !e2e::file_exists(dir_ + "\\uninstall.exe"); }));
  EXPECT_TRUE(e2e::wait_for([&] { return !e2e::file_exists(dir_); }));
  EXPECT_FALSE(reg_key_exists(kUninstallKey, HKEY_LOCAL_MACHINE));
  EXPECT_FALSE(reg_key_exists("Software\\Classes\\VL-C-STRUCT", HKEY_LOCAL_MACHINE));
  EXPECT_NE(reg_text("Software\\Classes\\.c", nullptr, HKEY_LOCAL_MACHINE), "VL-C-STRUCT");
  EXPECT_FALSE(e2e::file_exists(entry));
  EXPECT_TRUE(e2e::file_exists(ini_));
}

// Without VELMARIN_INI the installer writes the settings file that the workbench reads (its
// own settings_file()), in the per-user settings folder; a file there before is put back.
TEST_F(Installer, WritesTheSettingsFileTheWorkbenchReads) {
  SetEnvironmentVariableA("VELMARIN_INI", nullptr);
  std::string ini = wb::settings_file();
  std::string shown = lower(ini);
  std::replace(shown.begin(), shown.end(), '/', '\\');
  EXPECT_NE(shown.find("\\appdata\\roaming\\velmarin\\velmarin.ini"), std::string::npos) << ini;
  std::string kept = ini + ".vor-dem-test";
  DeleteFileA(kept.c_str());
  bool had = MoveFileA(ini.c_str(), kept.c_str());
  int code = install();
  std::string installDir = ini_text(ini, "workbench", "InstallDir");
  DeleteFileA(ini.c_str());
  if (had) MoveFileA(kept.c_str(), ini.c_str());
  SetEnvironmentVariableA("VELMARIN_INI", ini_.c_str());
  ASSERT_EQ(code, 0);
  EXPECT_EQ(installDir, dir_);
  EXPECT_FALSE(e2e::file_exists(ini_));
}

// An association of another program made after the installation stays when Velmarin goes.
TEST_F(Installer, UninstallingLeavesAnotherProgramsAssociation) {
  ASSERT_EQ(install(), 0);
  RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\Classes\\.h", nullptr, REG_SZ, "Andere.Datei", 13);
  ASSERT_EQ(run(dir_ + "\\uninstall.exe", "/S"), 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !e2e::file_exists(dir_ + "\\uninstall.exe"); }));
  EXPECT_TRUE(e2e::wait_for([&] { return !reg_key_exists("Software\\Classes\\.c"); }));
  EXPECT_EQ(reg_text("Software\\Classes\\.h"), "Andere.Datei");
  EXPECT_TRUE(e2e::wait_for([&] { return !e2e::file_exists(dir_); }));
}

// The installer's window (the one that holds a page) and the means to press its buttons.
class Dialogs {
 public:
  explicit Dialogs(const std::string& arguments) {
    std::string line = std::string("\"") + VELMARIN_SETUP + "\" " + arguments;
    STARTUPINFOA si{sizeof si};
    ok_ = CreateProcessA(VELMARIN_SETUP, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                         &si, &pi_);
    if (ok_) CloseHandle(pi_.hThread);
  }
  ~Dialogs() {
    if (!ok_) return;
    if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi_.hProcess, 99);
    CloseHandle(pi_.hProcess);
  }
  bool started() const { return ok_; }
  // The visible top-level dialog with a page inside (a message box has none).
  HWND main() const {
    for (HWND w : e2e::process_windows(pi_.dwProcessId, "#32770"))
      if (IsWindowVisible(w) && FindWindowExA(w, nullptr, "#32770", nullptr)) return w;
    return nullptr;
  }
  // A visible message box of the installer and its text.
  HWND message(std::string* text = nullptr) const {
    for (HWND w : e2e::process_windows(pi_.dwProcessId, "#32770"))
      if (IsWindowVisible(w) && !FindWindowExA(w, nullptr, "#32770", nullptr)) {
        if (text) *text = message_box_text(w);
        return w;
      }
    return nullptr;
  }
  // A visible control of the page whose text holds part (the & of the access key left out).
  HWND control(const std::string& part) const {
    struct Search {
      std::string part;
      HWND found;
    } s{part, nullptr};
    if (HWND m = main())
      EnumChildWindows(
          m,
          [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            std::string t = e2e::control_text(w);
            t.erase(std::remove(t.begin(), t.end(), '&'), t.end());
            if (!IsWindowVisible(w) || t.find(s->part) == std::string::npos) return TRUE;
            s->found = w;
            return FALSE;
          },
          reinterpret_cast<LPARAM>(&s));
    return s.found;
  }
  HWND control(int id) const {
    HWND m = main();
    return m ? e2e::find_control(m, id) : nullptr;
  }
  // Presses a button of the installer's window (1 next, 2 cancel) or of a message box.
  static void press(HWND window, int id) {
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
  }
  void next() const { press(main(), IDOK); }
  int exit_code(int timeoutMs = 30000) const {
    DWORD code = DWORD(-1);
    if (WaitForSingleObject(pi_.hProcess, DWORD(timeoutMs)) == WAIT_OBJECT_0)
      GetExitCodeProcess(pi_.hProcess, &code);
    return int(code);
  }

 private:
  bool ok_ = false;
  PROCESS_INFORMATION pi_{};
};

bool checked(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The dialogs in their order, driven by their controls: welcome, for whom (only for me by
// default), what (components), where (an invalid folder refused with its message, then the
// test's folder), copying, done (starting Velmarin not chosen).
TEST_F(Installer, InstallsThroughItsDialogs) {
  Dialogs setup("");
  ASSERT_TRUE(setup.started());
  ASSERT_TRUE(e2e::wait_for([&] { return setup.control("Willkommen zur Installation von Velmarin"); }));
  setup.next();
  HWND forMe = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (forMe = setup.control("Installation nur")) != nullptr; }));
  EXPECT_TRUE(checked(forMe));
  HWND forAll = setup.control("alle Benutzer dieses Computers");
  ASSERT_TRUE(forAll);
  EXPECT_FALSE(checked(forAll));
  setup.next();
  ASSERT_TRUE(e2e::wait_for([&] { return setup.control(1032); })) << "no components page";
  setup.next();
  HWND folder = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (folder = setup.control(1019)) != nullptr; }));
  EXPECT_TRUE(setup.control("Installiere auf:"));
  std::string proposed = e2e::control_text(folder);
  EXPECT_NE(lower(proposed).find("\\programs\\velmarin"), std::string::npos) << proposed;
  // A folder that is no full path: the installer does not go on.
  SendMessageA(folder, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Velmarin"));
  EXPECT_TRUE(e2e::wait_for([&] { return !IsWindowEnabled(GetDlgItem(setup.main(), IDOK)); }));
  // One with a character that no file name holds: the message, and the page stays.
  SendMessageA(folder, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("C:\\Velmarin|neu"));
  EXPECT_TRUE(e2e::wait_for([&] { return IsWindowEnabled(GetDlgItem(setup.main(), IDOK)); }));
  setup.next();
  std::string said;
  HWND box = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (box = setup.message(&said)) != nullptr; }));
  EXPECT_NE(said.find("Das Verzeichnis 'C:\\Velmarin|neu' ist ung"), std::string::npos) << said;
  Dialogs::press(box, IDOK);
  ASSERT_TRUE(e2e::wait_for([&] { return !setup.message() && setup.control(1019); }));
  SendMessageA(setup.control(1019), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(dir_.c_str()));
  setup.next();
  HWND start = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] { return (start = setup.control("Velmarin jetzt starten")) != nullptr; }))
      << "no closing page";
  EXPECT_FALSE(checked(start));
  EXPECT_TRUE(setup.control("erfolgreich abgeschlossen"));
  setup.next();
  EXPECT_EQ(setup.exit_code(), 0);
  EXPECT_TRUE(e2e::file_exists(dir_ + "\\velmarin.exe"));
  EXPECT_TRUE(e2e::file_exists(dir_ + "\\help\\index.html"));
  EXPECT_EQ(ini_text(ini_, "workbench", "InstallDir"), dir_);
  EXPECT_EQ(reg_text(kUninstallKey, "InstallLocation"), dir_);
  EXPECT_FALSE(frame_of(dir_ + "\\velmarin.exe"));
}

// Ending before installing asks first: No goes on with the installation, Yes ends it with
// nothing installed.
TEST_F(Installer, AsksBeforeEndingAndThenInstallsNothing) {
  Dialogs setup("/D=" + dir_);
  ASSERT_TRUE(setup.started());
  ASSERT_TRUE(e2e::wait_for([&] { return setup.control("Willkommen zur Installation von Velmarin"); }));
  std::string said;
  HWND box = nullptr;
  for (int answer : {IDNO, IDYES}) {
    Dialogs::press(setup.main(), IDCANCEL);
    ASSERT_TRUE(e2e::wait_for([&] { return (box = setup.message(&said)) != nullptr; }));
    EXPECT_NE(said.find("noch nicht abgeschlossen"), std::string::npos) << said;
    Dialogs::press(box, answer);
    if (answer == IDNO) {
      ASSERT_TRUE(e2e::wait_for([&] { return !setup.message() && setup.main(); }));
    }
  }
  EXPECT_EQ(setup.exit_code(), 1);
  EXPECT_FALSE(e2e::file_exists(dir_));
  EXPECT_FALSE(e2e::file_exists(ini_));
  EXPECT_FALSE(reg_key_exists(kUninstallKey));
}

// Without an installation the starter says so, in German, and names where it looked.
TEST_F(Installer, StarterTellsWhenTheInstallationIsMissing) {
  struct Case {
    const char* settings;  // the settings file's text; @ stands for the test's folder
    const char* says;
  } cases[] = {
      {"[workbench]\r\nlanguage=deutsch\r\n", "kein Installationsverzeichnis"},
      {"[workbench]\r\nInstallDir=@\\fehlt\r\n", "velmarin.exe fehlt"},
  };
  std::string starter = e2e::bin_dir() + "\\starter.exe";
  for (const Case& c : cases) {
    std::string text = c.settings;
    if (size_t at = text.find('@'); at != std::string::npos) text.replace(at, 1, root_);
    e2e::write_text_file(ini_, text);
    STARTUPINFOA si{sizeof si};
    PROCESS_INFORMATION pi{};
    std::string line = "\"" + starter + "\" x.c";
    ASSERT_TRUE(CreateProcessA(starter.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &si, &pi));
    CloseHandle(pi.hThread);
    HWND box = nullptr;
    std::string said;
    EXPECT_TRUE(e2e::wait_for([&] {
      for (HWND w : e2e::process_windows(pi.dwProcessId, "#32770"))
        if (IsWindowVisible(w) && !(said = message_box_text(w)).empty()) box = w;
      return box != nullptr;
    })) << c.settings;
    if (box) {
      EXPECT_NE(said.find(c.says), std::string::npos) << said;
      EXPECT_NE(said.find(ini_), std::string::npos) << said;
      PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
    DWORD code = 0;
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 1u);
    CloseHandle(pi.hProcess);
  }
}

}  // namespace
