// The DDE service end to end under Wine: this test program is a DDE client of the running
// workbench (DdeInitialize, DdeConnect, DdeClientTransaction), as a file manager is. Good
// requests open their file in the named application (or activate it when it is open), every
// malformed or hostile one gets the negative acknowledgement and the message, and nothing of
// theirs is opened.
#include <gtest/gtest.h>
#include <windows.h>
#include <ddeml.h>

#include <string>

#include "iface/corvolang_ids.h"
#include "iface/workbench_ids.h"
#include "tests/win32/support/driver.h"
#include "tests/win32/support/e2e_fixture.h"

namespace {

using namespace e2etest;

HDDEDATA CALLBACK ClientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  return nullptr;
}

// A DDE client with one conversation on service "Velmarin" and the given topic.
class DdeClient {
 public:
  explicit DdeClient(const char* topic) {
    if (DdeInitializeA(&instance_, ClientCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) return;
    HSZ service = DdeCreateStringHandleA(instance_, "Velmarin", CP_WINANSI);
    HSZ t = DdeCreateStringHandleA(instance_, topic, CP_WINANSI);
    conversation_ = DdeConnect(instance_, service, t, nullptr);
    DdeFreeStringHandle(instance_, service);
    DdeFreeStringHandle(instance_, t);
  }
  ~DdeClient() {
    if (conversation_) DdeDisconnect(conversation_);
    if (instance_) DdeUninitialize(instance_);
  }
  bool connected() const { return conversation_ != nullptr; }
  // Sends an execute request of these bytes; true when it was acknowledged.
  bool execute(const std::string& bytes) {
    DWORD result = 0;
    HDDEDATA r = DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char*>(bytes.data())),
                                      DWORD(bytes.size()), conversation_, nullptr, 0, XTYP_EXECUTE,
                                      10000, &result);
    lastError_ = r ? DMLERR_NO_ERROR : DdeGetLastError(instance_);
    return r != nullptr;
  }
  UINT last_error() const { return lastError_; }

 private:
  DWORD instance_ = 0;
  HCONV conversation_ = nullptr;
  UINT lastError_ = DMLERR_NO_ERROR;
};

// The request text with its closing zero, as clients send it.
std::string Text(const std::string& s) { return s + std::string(1, '\0'); }

class DdeTest : public WorkbenchTest {
 protected:
  // The newest message window's text; the window is closed.
  std::string Message() {
    HWND m = nullptr;
    e2e::wait_for([&] { return (m = wb_.message_window()) != nullptr; });
    std::string t = m ? e2e::window_text(m) : "(no message)";
    wb_.dismiss_messages();
    return t;
  }
  // Waits until everything posted to the workbench before has been handled: a request that the
  // recording application answers from the frame's queue has come back.
  void Sync() {
    size_t mark = Log().size();
    wb_.post_command(905);
    EXPECT_TRUE(WaitLog("A records", mark));
  }
  size_t Opened(size_t from) {
    size_t n = 0;
    for (const std::string& l : Protocol(from))
      if (l.find(" 1027 ") != std::string::npos) ++n;
    return n;
  }
};

TEST_F(DdeTest, OpensTheFilesOfGoodRequestsInTheNamedApplication) {
  e2e::write_text_file(ini_, TwoApps());
  ASSERT_TRUE(wb_.start(ini_));
  std::string one = File("eins.txt"), two = File("mit Blank.txt");
  DdeClient dde("System");
  ASSERT_TRUE(dde.connected()) << "no DDE conversation with the workbench";

  EXPECT_TRUE(dde.execute(Text("open struct.dll " + one)));
  EXPECT_TRUE(WaitLog("A 1027 doc=1 page="));
  EXPECT_TRUE(dde.execute(Text("open testapp_b.dll \"" + two + "\"")));
  EXPECT_TRUE(WaitLog("B 1027 doc=1 page="));
  std::vector<std::string> log = Log();
  auto opened = [&](const std::string& tag, const std::string& path) {
    for (const std::string& l : log)
      if (l.rfind(tag + " 1027 doc=", 0) == 0 && l.find("name=" + path + " readonly=0") != std::string::npos)
        return true;
    return false;
  };
  EXPECT_TRUE(opened("A", one));
  EXPECT_TRUE(opened("B", two));
  ASSERT_TRUE(e2e::wait_for([&] { return wb_.documents().size() == 2u; }));

  // A file that is open already is activated, not opened again.
  size_t mark = Log().size();
  EXPECT_TRUE(dde.execute(Text("open struct.dll " + one)));
  EXPECT_TRUE(e2e::wait_for([&] { return e2e::window_text(wb_.active_document()) == one; }));
  Sync();
  EXPECT_EQ(Opened(mark), 0u);
  EXPECT_EQ(wb_.documents().size(), 2u);

  // A file that does not exist: taken, and opening tells so.
  std::string missing = dir_ + "\\fehlt.txt";
  EXPECT_TRUE(dde.execute(Text("open struct.dll " + missing)));
  EXPECT_EQ(Message(), e2e::format_language_text(TXT_NO_FILE, missing.c_str()));
  // A folder is no document.
  EXPECT_TRUE(dde.execute(Text("open struct.dll " + dir_)));
  EXPECT_EQ(Message(), e2e::format_language_text(TXT_NOT_A_DOCUMENT, dir_.c_str()));
  EXPECT_EQ(wb_.documents().size(), 2u);

  // While the About box holds the frame, a request is answered as busy and opens nothing;
  // afterwards it is taken.
  std::string three = File("drei.txt");
  wb_.post_command(CMD_ABOUT);
  HWND logo = nullptr;
  ASSERT_TRUE(e2e::wait_for([&] {
    for (HWND w : e2e::process_windows(wb_.pid, "corvo#logo"))
      if (GetDlgItem(w, IDOK)) return (logo = w) != nullptr;
    return false;
  }));
  EXPECT_FALSE(dde.execute(Text("open struct.dll " + three)));
  // (Wine's DDE library reports the busy answer as not processed.)
  EXPECT_TRUE(dde.last_error() == DMLERR_BUSY || dde.last_error() == DMLERR_NOTPROCESSED) << dde.last_error();
  EXPECT_EQ(wb_.message_window(), nullptr);
  PostMessageA(GetDlgItem(logo, IDOK), BM_CLICK, 0, 0);
  ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(logo); }));
  EXPECT_TRUE(dde.execute(Text("open struct.dll " + three)));
  EXPECT_TRUE(e2e::wait_for([&] { return wb_.documents().size() == 3u; }));
}

TEST_F(DdeTest, RefusesMalformedAndHostileRequestsAndOpensNothingOfThem) {
  e2e::write_text_file(ini_, TwoApps());
  ASSERT_TRUE(wb_.start(ini_));
  std::string good = File("gut.txt");
  std::string drive = good.substr(0, 2);  // the test folder's drive, "C:" or "Z:"
  DdeClient dde("System");
  ASSERT_TRUE(dde.connected()) << "no DDE conversation with the workbench";
  size_t mark = Log().size();
  const std::string hostile[] = {
      "OPEN struct.dll " + good,
      "open STRUCT.DLL " + good,
      "open nosuch.dll " + good,
      "print struct.dll " + good,
      "open struct.dll",
      "open struct.dll " + dir_ + "\\..\\" + dir_.substr(3) + "\\gut.txt",
      "open struct.dll \\\\localhost\\share\\gut.txt",
      "open struct.dll \\\\?\\" + good,
      "open struct.dll " + good + " & calc.exe",
      "open struct.dll " + good + " | cmd /c del " + good,
      "open struct.dll " + good + "\r\nopen struct.dll " + good,
      "open struct.dll \"" + good,
      "open struct.dll gut.txt",
      "open struct.dll " + drive + "\\NUL",
      "open struct.dll " + std::string(100 * 1024, 'x'),
      std::string(100 * 1024, 'A'),
  };
  for (const std::string& request : hostile) {
    EXPECT_FALSE(dde.execute(Text(request))) << request.substr(0, 80);
    EXPECT_EQ(dde.last_error(), UINT(DMLERR_NOTPROCESSED)) << request.substr(0, 80);
    EXPECT_EQ(Message(), e2e::language_text(TXT_DDE_REFUSED)) << request.substr(0, 80);
  }
  // Bytes hidden behind the closing zero.
  EXPECT_FALSE(dde.execute("open struct.dll " + good + std::string(1, '\0') + "C:\\b.c"));
  EXPECT_EQ(Message(), e2e::language_text(TXT_DDE_REFUSED));
  // Another topic: answered 0, without a message.
  DdeClient other("Andere");
  if (other.connected()) {
    EXPECT_FALSE(other.execute(Text("open struct.dll " + good)));
  }
  // The good request still works afterwards, and is the only one that opened anything (a
  // refused request posts nothing; the good one's opening comes after everything before).
  EXPECT_TRUE(dde.execute(Text("open struct.dll " + good)));
  EXPECT_TRUE(WaitLog("A 1027 doc=1 page=", mark));
  Sync();
  EXPECT_EQ(Opened(mark), 1u);
  EXPECT_EQ(wb_.documents().size(), 1u);
  EXPECT_EQ(wb_.message_window(), nullptr);
}

}  // namespace
