// The DDE service "Velmarin" with its topic "System": other programs (the file manager, the
// file association the installer writes) open files in the running workbench with the execute
// request "open <section> <file>". The request is read strictly (dde_request.h); a request
// that is taken is answered at once and its file opened afterwards, from the frame's queue, so
// that the sender is not kept waiting by what opening asks; every other request gets the
// negative acknowledgement. The file is only ever opened as a document of the named
// application, the one way files from outside are opened (open_from_outside).
#include <windows.h>
#include <ddeml.h>

#include <memory>
#include <string>
#include <vector>

#include "iface/corvolang_ids.h"
#include "workbench/apps.h"
#include "workbench/dde_request.h"
#include "workbench/keys.h"
#include "workbench/win32/dde.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

// From start-up to shutdown.
DWORD g_instance = 0;
HSZ g_service = nullptr;
HSZ g_topic = nullptr;

// A request bigger than this is refused unread: the text itself may hold kDdeRequestLimit
// characters and a few closing zeros.
constexpr DWORD kReadLimit = 1024;

struct DdeOpen {
  std::string path;
  int application;
};

HDDEDATA execute(HSZ topic, HDDEDATA data) {
  if (DdeCmpStringHandles(topic, g_topic) != 0) return HDDEDATA(DDE_FNOTPROCESSED);
  // The frame comes to the front, with its current place.
  RECT r;
  HWND f = frame().window;
  if (f && GetWindowRect(f, &r))
    SetWindowPos(f, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
  DWORD size = data ? DdeGetData(data, nullptr, 0, 0) : 0;
  DdeRequest request;
  request.refusal = DdeRefusal::TooLong;
  if (size <= kReadLimit) {
    std::vector<char> bytes(size ? size : 1);
    DWORD n = size ? DdeGetData(data, reinterpret_cast<LPBYTE>(bytes.data()), size, 0) : 0;
    request = parse_dde_request(bytes.data(), n);
  }
  int application =
      request.refusal == DdeRefusal::None ? find_application(request.section.c_str()) : -1;
  if (application < 0) {
    PostMessageA(f, WBM_DDE_REFUSED, 0, 0);
    return HDDEDATA(DDE_FNOTPROCESSED);
  }
  // While a command runs in its dialog, the symbol bars are put together or the About box is
  // up, no document may come in between: the sender is told to try again later.
  if (commands().running || commands().customising || !IsWindowEnabled(f))
    return HDDEDATA(DDE_FBUSY);
  auto* open = new (std::nothrow) DdeOpen{request.path, application};
  if (!open || !PostMessageA(f, WBM_DDE_OPEN, 0, reinterpret_cast<LPARAM>(open))) {
    delete open;
    return HDDEDATA(DDE_FBUSY);
  }
  return HDDEDATA(DDE_FACK);
}

}  // namespace

HDDEDATA CALLBACK VELMARINDDE(UINT type, UINT format, HCONV, HSZ topic, HSZ, HDDEDATA data,
                              ULONG_PTR, ULONG_PTR) {
  try {
    if (format != 0 && format != CF_TEXT) return nullptr;
    switch (type) {
      case XTYP_CONNECT:
        return HDDEDATA(TRUE);
      case XTYP_EXECUTE:
        return execute(topic, data);
      default:
        return nullptr;
    }
  } catch (...) {
    return HDDEDATA(DDE_FNOTPROCESSED);
  }
}

void dde_start() {
  if (DdeInitializeA(&g_instance, VELMARINDDE, APPCMD_FILTERINITS, 0) != DMLERR_NO_ERROR) {
    g_instance = 0;  // the workbench runs without DDE
    return;
  }
  g_service = DdeCreateStringHandleA(g_instance, key_text(kAppTitle), CP_WINANSI);
  g_topic = DdeCreateStringHandleA(g_instance, "System", CP_WINANSI);
  if (g_service) DdeNameService(g_instance, g_service, nullptr, DNS_REGISTER);
}

void dde_stop() {
  if (!g_instance) return;
  if (g_service) DdeNameService(g_instance, g_service, nullptr, DNS_UNREGISTER);
  if (g_service) DdeFreeStringHandle(g_instance, g_service);
  if (g_topic) DdeFreeStringHandle(g_instance, g_topic);
  DdeUninitialize(g_instance);
  g_instance = 0;
  g_service = g_topic = nullptr;
}

void dde_posted(UINT msg, LPARAM lParam) {
  if (msg == WBM_DDE_REFUSED) {
    show_message(TXT_DDE_REFUSED);
    return;
  }
  std::unique_ptr<DdeOpen> open(reinterpret_cast<DdeOpen*>(lParam));
  // The application may have gone between the answer and now only at shutdown.
  if (open && open->application < applications().loaded)
    open_from_outside(open->path.c_str(), open->application, false);
}

}  // namespace wb
