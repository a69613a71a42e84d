// Find and replace across documents: commands 1023 and 1025, the step results the applications
// post (request 1026), the search progress dialog (534 find, 530 replace), the automatic loop
// that replaces every hit unseen, and the search following the active document. Each
// application searches only its current document, one step per message (1050 to 1053); the
// workbench makes the chosen documents current one after another.
//
// A search never holds the window: with confirm it advances by posted messages, and the
// automatic loop takes the pending messages between its steps. A search that runs longer than a
// moment without a hit shows the progress dialog too, so that Close can stop it.
#include "iface/corvolang_ids.h"
#include "iface/workbench_ids.h"
#include "workbench/apps.h"
#include "workbench/exports.h"
#include "workbench/win32/appcalls.h"
#include "workbench/win32/search_state.h"
#include "workbench/win32/state.h"

namespace wb {

SearchRun& search_run() {
  static SearchRun s;
  return s;
}

namespace {

constexpr int kStart = 0;            // the automatic loop's first action: send 1050
constexpr DWORD kShowProgressAfter = 400;  // ms without a hit before the dialog appears
constexpr DWORD kLookAtTheQueueEvery = 10;  // ms between two looks of the automatic loop

struct Sent {
  int result;
  bool sent;  // the application was asked (with confirm it posts the result as well)
};

ChosenDocument* entry() {
  SearchRun& s = search_run();
  return s.current < s.chosen.size() ? &s.chosen[s.current] : nullptr;
}

bool is_last() {
  SearchRun& s = search_run();
  return s.current + 1 >= s.chosen.size();
}

bool automatic() {
  const SearchRequest& r = search_run().request;
  return r.replaceMode && !r.confirm;
}

// The message to the current entry's application, its document made current: the answer.
Sent ask(uint32_t message, uintptr_t wParam) {
  ChosenDocument* c = entry();
  DocumentRecord* d = c && c->window && IsWindow(c->window) ? record_of(c->window) : nullptr;
  if (!d) return {3, false};
  make_current(c->window, 1);
  uintptr_t about = message == AM_SEARCH_STEP && wParam ? d->document : 0;
  return {int(app::search(c->application, about, message, wParam, &search_run().request)), true};
}

void set_item_enabled(int id, bool on) {
  if (HWND dlg = search_run().dialog) EnableWindow(GetDlgItem(dlg, id), on);
}

void set_dialog_title() {
  SearchRun& s = search_run();
  ChosenDocument* c = entry();
  if (!s.dialog || !c) return;
  const std::string title =
      text(s.request.replaceMode ? TXT_REPLACING_IN : TXT_SEARCHING_IN) + c->title;
  SetWindowTextA(s.dialog, title.c_str());
}

void show_counts() {
  if (!settings().infoBarShown) return;
  const SearchRun& s = search_run();
  set_field(0, format_text(TXT_SEARCH_COUNTS, s.hits, s.replaced).c_str());
}

// A modify request for the workbench's own replacement, through the page window.
void mark_modified() {
  ChosenDocument* c = entry();
  if (!c || !IsWindow(c->window)) return;
  if (HWND page = GetDlgItem(c->window, ID_PAGE_WINDOW)) page_request(page, PR_MODIFY, 0, 0);
}

INT_PTR CALLBACK SEARCHDLGPROC(HWND, UINT, WPARAM, LPARAM);

void create_dialog() {
  SearchRun& s = search_run();
  if (s.dialog || !frame().language) return;
  const bool replace = s.request.replaceMode != 0;
  s.dialog = CreateDialogParamA(frame().language,
                                MAKEINTRESOURCEA(replace ? DLG_REPLACE_PROGRESS : DLG_FIND_PROGRESS),
                                frame().window, SEARCHDLGPROC, 0);
  if (!s.dialog) return;
  set_dialog_title();
  if (replace) {
    CheckDlgButton(s.dialog, IDC_SEARCH_CONFIRM, s.request.confirm ? BST_CHECKED : BST_UNCHECKED);
    set_item_enabled(IDC_SEARCH_REPLACE, false);
    set_item_enabled(IDC_SEARCH_SKIP, false);
  } else {
    set_item_enabled(IDC_SEARCH_FIND_NEXT, false);
    set_item_enabled(IDC_SEARCH_FIND_PREVIOUS, false);
  }
  s.cancelled = false;
  s.running = true;
  if (is_last()) set_item_enabled(IDC_SEARCH_NEXT_DOC, false);
  if (s.placed)
    SetWindowPos(s.dialog, nullptr, s.place.left, s.place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(s.dialog, SW_SHOWNOACTIVATE);
}

// A search that has run a while without a hit gets its dialog: Close stops it.
void dialog_after_a_while() {
  SearchRun& s = search_run();
  if (!s.dialog && s.active && GetTickCount() - s.started > kShowProgressAfter) create_dialog();
}

void end_search() {
  SearchRun& s = search_run();
  ask(AM_SEARCH_STEP, 0);
  EnableWindow(frame().window, TRUE);
  const bool wasActive = s.dialog && GetActiveWindow() == s.dialog;
  if (wasActive) SetActiveWindow(frame().window);
  if (s.dialog) {
    if (frame().modeless == s.dialog) frame().modeless = nullptr;
    DestroyWindow(s.dialog);
    s.dialog = nullptr;
  }
  if (wasActive)
    if (HWND active = reinterpret_cast<HWND>(SendMessageA(frame().client, WM_MDIGETACTIVE, 0, 0)))
      SetFocus(active);
  show_counts();
  s.running = s.changed = false;
  s.active = false;
  s.cancelled = true;  // an automatic loop still running stops
}

// A regular expression that needed more work than a step may take: the search ends with the
// message.
void stopped() {
  SearchRun& s = search_run();
  end_search();
  s.cancelled = true;
  show_message(TXT_SEARCH_TOO_COSTLY);
}

// The last document is done without any hit.
void not_found() {
  SearchRun& s = search_run();
  ask(AM_SEARCH_STEP, 0);
  s.active = false;
  s.cancelled = true;
  // A dialog shown because the search took a while goes first; the message window then
  // holds the frame until it is closed.
  if (s.dialog) end_search();
  EnableWindow(frame().window, TRUE);
  HWND shown = reinterpret_cast<HWND>(SendMessageA(frame().client, WM_MDIGETACTIVE, 0, 0));
  const std::string title = shown ? window_title(shown) : std::string();
  const std::string searched = escape_text(s.request.search);
  show_message(TXT_NOT_FOUND, searched.c_str(), title.c_str());
}

// The first step in the current entry's document; a read-only document is not replaced in: it
// is left with the message and counts as searched.
Sent begin_entry() {
  SearchRun& s = search_run();
  ChosenDocument* c = entry();
  if (!c || !IsWindow(c->window) || !record_of(c->window)) return {3, false};
  const DocumentRecord* d = record_of(c->window);
  if (s.request.replaceMode && d->readOnly) {
    show_message(TXT_READ_ONLY, d->fileName[0] ? d->fileName : c->title.c_str());
    return {3, false};
  }
  SendMessageA(frame().client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(c->window), 0);
  s.changed = false;
  return ask(AM_SEARCH_START, 0);
}

Sent move_to_next() {
  SearchRun& s = search_run();
  ++s.current;
  Sent r{3, false};
  if (entry()) {
    set_dialog_title();
    if (s.request.replaceMode) {
      set_item_enabled(IDC_SEARCH_REPLACE, false);
      set_item_enabled(IDC_SEARCH_SKIP, false);
    }
    r = begin_entry();
  }
  if (is_last()) set_item_enabled(IDC_SEARCH_NEXT_DOC, false);
  return r;
}

void on_result(int result);

// With confirm, the applications post their results; a step that asked nothing is taken as
// this document's end at once.
void confirmed(Sent r) {
  if (!r.sent) on_result(3);
}

void automatic_loop(int first);

void on_result(int result) {
  SearchRun& s = search_run();
  if (!s.active) return;
  switch (result) {
    case 1:
      dialog_after_a_while();
      ask(AM_SEARCH_STEP, 1);
      return;
    case 2:
      ++s.hits;
      create_dialog();
      s.changed = false;
      if (s.request.replaceMode) {
        set_item_enabled(IDC_SEARCH_REPLACE, true);
        set_item_enabled(IDC_SEARCH_SKIP, true);
      } else {
        set_item_enabled(IDC_SEARCH_FIND_NEXT, true);
        set_item_enabled(IDC_SEARCH_FIND_PREVIOUS, true);
      }
      show_counts();
      return;
    case kSearchStepStopped:
      stopped();
      return;
    case 3:
      if (!is_last()) {
        confirmed(move_to_next());
      } else if (s.hits > 0) {
        end_search();
      } else {
        not_found();
      }
      return;
    default:
      return;
  }
}

void automatic_loop(int first) {
  SearchRun& s = search_run();
  s.cancelled = false;
  set_field(0, text(TXT_REPLACING_ALL).substr(0, 39).c_str());
  EnableWindow(frame().window, FALSE);
  WAITING(1);
  int action = first;
  DWORD looked = GetTickCount() - kLookAtTheQueueEvery;
  for (;;) {
    // The pending messages are taken every few milliseconds: a look at the queue costs far more
    // than a step, and Close still answers at once for a person.
    if (GetTickCount() - looked >= kLookAtTheQueueEvery) {
      MSG m;
      while (!s.cancelled && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
          PostQuitMessage(int(m.wParam));
          s.cancelled = true;
          break;
        }
        if (s.dialog && IsDialogMessageA(s.dialog, &m)) continue;
        TranslateMessage(&m);
        DispatchMessageA(&m);
      }
      looked = GetTickCount();
    }
    if (s.cancelled || !s.active) break;
    dialog_after_a_while();
    Sent next{3, false};
    if (action == kStart) {
      next = begin_entry();
    } else if (action == 1) {
      next = ask(AM_SEARCH_STEP, 1);
    } else if (action == 2) {
      ++s.hits;
      if (!s.dialog) {
        create_dialog();
        set_item_enabled(IDC_SEARCH_CONFIRM, false);
      }
      next = ask(AM_SEARCH_REPLACE, 0);
      ++s.replaced;
      // Once the document is modified, a modify request for the next replacement would change
      // nothing (and costs more than the replacement).
      const ChosenDocument* c = entry();
      const DocumentRecord* d = c && c->window ? record_of(c->window) : nullptr;
      if (!d || !d->modified) mark_modified();
    } else if (action == kSearchStepStopped) {
      stopped();
      break;
    } else {
      // 3, and any answer that is no step result: this document is done.
      if (is_last()) {
        if (s.hits > 0)
          end_search();
        else
          not_found();
        break;
      }
      next = move_to_next();
    }
    action = next.result;
  }
  WAITING(0);
}

void on_button(int id) {
  SearchRun& s = search_run();
  SearchRequest& r = s.request;
  Sent result{0, false};
  bool loopable = false;
  switch (id) {
    case IDC_SEARCH_FIND_NEXT:
    case IDC_SEARCH_FIND_PREVIOUS: {
      const bool forward = id == IDC_SEARCH_FIND_NEXT;
      if (s.changed || (r.forward != 0) != forward) {
        r.forward = forward;
        s.changed = false;
        ask(AM_SEARCH_START, 0);
      } else {
        ask(AM_SEARCH_SKIP, 0);
      }
      set_item_enabled(IDC_SEARCH_FIND_NEXT, false);
      set_item_enabled(IDC_SEARCH_FIND_PREVIOUS, false);
      return;
    }
    case IDC_SEARCH_REPLACE:
      if (s.changed) return;
      mark_modified();
      set_item_enabled(IDC_SEARCH_REPLACE, false);
      set_item_enabled(IDC_SEARCH_SKIP, false);
      result = ask(AM_SEARCH_REPLACE, 0);
      ++s.replaced;
      loopable = true;
      break;
    case IDC_SEARCH_SKIP: {
      const bool replaceOn = s.dialog && IsWindowEnabled(GetDlgItem(s.dialog, IDC_SEARCH_REPLACE));
      set_item_enabled(IDC_SEARCH_SKIP, false);
      set_item_enabled(IDC_SEARCH_REPLACE, false);
      result = ask(replaceOn && !s.changed ? AM_SEARCH_SKIP : AM_SEARCH_START, 0);
      s.changed = false;
      loopable = true;
      break;
    }
    case IDC_SEARCH_NEXT_DOC:
      ask(AM_SEARCH_STEP, 0);
      if (is_last()) return;
      result = move_to_next();
      if (r.confirm) confirmed(result);
      loopable = true;
      break;
    case IDC_SEARCH_CONFIRM:
      r.confirm = 0;
      return;
    case IDCANCEL:
      s.cancelled = true;
      end_search();
      return;
    case IDHELP:
      VELMARINHELP(s.dialog, r.confirm ? HELP_REPLACE : HELP_FIND);
      return;
  }
  if (loopable && r.replaceMode && !r.confirm && s.active) {
    set_item_enabled(IDC_SEARCH_CONFIRM, false);
    automatic_loop(result.result);
  }
}

INT_PTR CALLBACK SEARCHDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  try {
    SearchRun& s = search_run();
    switch (msg) {
      case WM_INITDIALOG:
        return TRUE;
      case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
          if (frame().modeless == dlg) frame().modeless = nullptr;
        } else {
          frame().modeless = dlg;
        }
        return FALSE;
      case WM_MOVE:
        if (s.dialog == dlg && GetWindowRect(dlg, &s.place)) s.placed = true;
        return FALSE;
      case WM_COMMAND:
        if (s.dialog == dlg) on_button(LOWORD(wParam));
        return TRUE;
      case WM_CLOSE:
        if (s.dialog == dlg) on_button(IDCANCEL);
        return TRUE;
    }
  } catch (...) {
  }
  return FALSE;
}

void start(bool replace) {
  SearchRun& s = search_run();
  if (s.active) end_search();
  s.hits = s.replaced = 0;
  s.request.replaceMode = replace ? 1 : 0;
  if (!run_find_dialog(replace) || s.chosen.empty()) return;
  s.active = true;
  s.changed = false;
  s.cancelled = false;
  s.started = GetTickCount();
  if (automatic()) {
    automatic_loop(kStart);
  } else {
    confirmed(begin_entry());
  }
}

}  // namespace

void load_find_histories() {
  SearchRun& s = search_run();
  s.finds = read_history(false);
  s.replacements = read_history(true);
}

void save_find_histories() {
  const SearchRun& s = search_run();
  write_history(false, s.finds);
  write_history(true, s.replacements);
}

void command_find() { start(false); }
void command_replace() { start(true); }

void search_step_result(HWND page, int result) {
  SearchRun& s = search_run();
  ChosenDocument* c = entry();
  // Only the document being searched continues the search.
  if (!s.active || !c || GetParent(page) != c->window) return;
  on_result(result);
}

void search_follow(HWND activated) {
  SearchRun& s = search_run();
  if (!s.running || !activated) return;
  ChosenDocument* c = entry();
  if (!c || c->window == activated) return;
  const DocumentRecord* d = record_of(activated);
  if (!d) return;
  *c = ChosenDocument{d->application, activated, window_title(activated).substr(0, 255)};
  set_dialog_title();
  s.changed = true;
}

void search_window_gone(HWND w) {
  SearchRun& s = search_run();
  if (!s.active) return;
  for (ChosenDocument& c : s.chosen)
    if (c.window == w) c.window = nullptr;  // nothing more is sent there
  bool othersLeft = false;
  for (HWND other : document_windows())
    if (other != w) othersLeft = true;
  if (!othersLeft) end_search();
}

void search_note_change() {
  SearchRun& s = search_run();
  if (!s.running) return;
  s.changed = true;
  if (s.request.replaceMode) set_item_enabled(IDC_SEARCH_REPLACE, false);
}

void search_note_reload() {
  SearchRun& s = search_run();
  if (s.running && s.request.replaceMode) set_item_enabled(IDC_SEARCH_REPLACE, false);
}

bool search_running() { return search_run().active; }

}  // namespace wb
