// Document information (command 1007, and the first save of a document): dialog 525 of the
// language library with the title, date, author and comment of a document record. An empty date
// gets today's in the build header's form, an empty author the workbench's user; button 111
// puts both in at any time and empties the comment.
#include <cstddef>

#include "iface/corvolang_ids.h"
#include "workbench/dates.h"
#include "workbench/exports.h"
#include "iface/workbench_ids.h"
#include "workbench/keys.h"
#include "workbench/win32/state.h"

namespace wb {

namespace {

struct InfoState {
  DocumentRecord* d;
  std::string shown;
  bool markModified;
  std::string values[4];  // the fields as OK found them, in the order of kFields
};

// The dialog's answer when the document must first be asked whether it may change: that is
// done once the dialog is gone, so that a message saying why not stays on the screen (a
// message over the dialog would go with it).
constexpr INT_PTR kAskFirst = 100;

struct Field {
  int id;
  size_t offset;  // of the record's field
  int keep;       // characters kept
};
const Field kFields[] = {{IDC_INFO_TITLE, offsetof(DocumentRecord, title), 100},
                         {IDC_INFO_DATE, offsetof(DocumentRecord, date), 30},
                         {IDC_INFO_AUTHOR, offsetof(DocumentRecord, author), 40},
                         {IDC_INFO_COMMENT, offsetof(DocumentRecord, comment), 519}};

char* field_of(DocumentRecord* d, const Field& f) { return reinterpret_cast<char*>(d) + f.offset; }

std::string today() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return header_date(t.wYear, t.wMonth - 1, t.wDay, t.wHour, t.wMinute, text(TXT_MONTHS).c_str());
}

std::string user() { return read_text(kKeyUser, "", 41).substr(0, 40); }

void fill_defaults(HWND dlg, bool keepAuthor) {
  SetDlgItemTextA(dlg, IDC_INFO_DATE, today().c_str());
  char author[64] = {};
  GetDlgItemTextA(dlg, IDC_INFO_AUTHOR, author, sizeof author);
  if (!keepAuthor || !author[0]) SetDlgItemTextA(dlg, IDC_INFO_AUTHOR, user().c_str());
}

INT_PTR CALLBACK DOCINFODLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    auto* s = reinterpret_cast<InfoState*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
      case WM_INITDIALOG: {
        s = reinterpret_cast<InfoState*>(lParam);
        SetWindowLongPtrA(dlg, DWLP_USER, lParam);
        SetDlgItemTextA(dlg, IDC_INFO_NAME, s->shown.c_str());
        for (const Field& f : kFields) {
          SendDlgItemMessageA(dlg, f.id, EM_LIMITTEXT, WPARAM(f.keep), 0);
          SetDlgItemTextA(dlg, f.id, field_of(s->d, f));
        }
        if (!s->d->date[0]) fill_defaults(dlg, true);
        return TRUE;
      }
      case WM_COMMAND:
        switch (LOWORD(wParam)) {
          case IDC_INFO_DEFAULTS:
            fill_defaults(dlg, false);
            SetDlgItemTextA(dlg, IDC_INFO_COMMENT, "");
            return TRUE;
          case IDOK: {
            for (size_t i = 0; i < 4; ++i) {
              char buf[520] = {};
              GetDlgItemTextA(dlg, kFields[i].id, buf, kFields[i].keep + 1);
              s->values[i] = buf;
            }
            EndDialog(dlg, s->markModified ? kAskFirst : IDOK);
            return TRUE;
          }
          case IDCANCEL:
            EndDialog(dlg, IDCANCEL);
            return TRUE;
          case IDHELP:
            VELMARINHELP(dlg, HELP_DOC_INFO);
            return TRUE;
        }
        break;
    }
  } catch (...) {
  }
  return FALSE;
}

}  // namespace

bool document_info_dialog(HWND owner, DocumentRecord& d, const std::string& shown, bool markModified) {
  if (!frame().language) return false;
  InfoState s{&d, shown, markModified, {}};
  INT_PTR answer = DialogBoxParamA(frame().language, MAKEINTRESOURCEA(DLG_DOC_INFO), owner,
                                   DOCINFODLGPROC, reinterpret_cast<LPARAM>(&s));
  if (answer != IDOK && answer != kAskFirst) return false;
  // A document that may not change keeps its information (the request says why).
  if (answer == kAskFirst) {
    HWND page = GetDlgItem(documents().currentWindow, ID_PAGE_WINDOW);
    if (!page || !page_request(page, PR_MODIFY, 0, 0)) return false;
  }
  for (size_t i = 0; i < 4; ++i) lstrcpynA(field_of(&d, kFields[i]), s.values[i].c_str(), kFields[i].keep + 1);
  return true;
}

void command_doc_info() {
  Documents& docs = documents();
  DocumentRecord* d = docs.current;
  if (!d) return;
  std::string shown = d->hasFile ? std::string(d->fileName) : window_title(docs.currentWindow);
  document_info_dialog(dialog_owner(), *d, shown, true);
  update_save_commands();
}

}  // namespace wb
