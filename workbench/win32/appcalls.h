// Typed calls of APPINTERFACE for the workbench, one per message it sends (iface/appinterface.h),
// so that the compiler checks the arguments and the message numbers stay here. A call about a
// document goes to the document's application with its handle; a document without a handle
// (its window is still being created) and an application that is not loaded get nothing and
// answer 0.
#pragma once

#include <windows.h>

#include <cstdint>

#include "iface/appinterface.h"
#include "workbench/apps.h"

namespace wb::app {

// The one raw send: APPINTERFACE of a loaded application, with the handle the message is about.
inline intptr_t send(int application, uintptr_t about, uint32_t message, uintptr_t wParam,
                     intptr_t lParam) {
  const AppList& apps = applications();
  if (application < 0 || application >= apps.loaded) return 0;
  AppInterfaceFn entry = apps.records[application].entry;
  return entry ? entry(about, message, wParam, lParam) : 0;
}
// The same about a document: to its application with its document handle.
inline intptr_t to_doc(const DocumentRecord* d, uint32_t message, uintptr_t wParam,
                       intptr_t lParam) {
  if (!d || !d->document) return 0;
  return send(d->application, d->document, message, wParam, lParam);
}
// Pointers and window-system handles as the entry's arguments.
template <typename T>
intptr_t address(T* p) {
  return reinterpret_cast<intptr_t>(p);
}
template <typename H>
uintptr_t handle(H h) {
  return reinterpret_cast<uintptr_t>(h);
}

// Loading (1025, 1032, 1031, 1047).
// The start with the frame and the shared part of the record; true when the application is ready.
inline bool init(int application, HWND frame, AppShared* shared) {
  return send(application, handle(frame), AM_INIT, 0, address(shared)) != 0;
}
// The icon of the document windows; null is a load error.
inline HICON icon(int application, HMODULE library) {
  return reinterpret_cast<HICON>(send(application, 0, AM_ICON, handle(library), 0));
}
// The application's menu; null is a load error.
inline HMENU menu(int application, HMODULE library) {
  return reinterpret_cast<HMENU>(send(application, 0, AM_MENU, handle(library), 0));
}
// The document-kind block (movable global memory the caller frees), or null.
inline HGLOBAL kinds(int application) {
  return reinterpret_cast<HGLOBAL>(send(application, 0, AM_KINDS, 0, 0));
}

// Document windows (1027, 1028, 1029, 1030, 1035, 1036).
// A new document shown in page; its handle, 0 when the application refused.
inline uintptr_t create(int application, HWND page, DocumentRecord* d) {
  return uintptr_t(send(application, 0, AM_CREATE, handle(page), address(d)));
}
inline void destroyed(const DocumentRecord* d) { to_doc(d, AM_DESTROY, 0, 0); }
inline void set_current(const DocumentRecord* d, bool current) {
  to_doc(d, AM_CURRENT, current ? 1 : 0, 0);
}
// The page window paints into dc (the document font selected).
inline void paint(const DocumentRecord* d, HDC dc, PAINTSTRUCT* ps) {
  to_doc(d, AM_PAINT, handle(dc), address(ps));
}
inline void size(const DocumentRecord* d, WORD width, WORD height) {
  to_doc(d, AM_SIZE, 0, LPARAM(width) | LPARAM(height) << 16);
}
inline void font(const DocumentRecord* d, LOGFONTA* font) { to_doc(d, AM_FONT, 0, address(font)); }

// Input (1033, 1037, 1038, 1039) and the window messages passed on unchanged (focus, scrolling,
// the page window's timer and mouse messages).
inline void command(const DocumentRecord* d, int command) {
  to_doc(d, AM_COMMAND, uintptr_t(command), 0);
}
inline void key_down(const DocumentRecord* d, WPARAM key, LPARAM lParam) {
  to_doc(d, AM_KEYDOWN, key, lParam);
}
inline void character(const DocumentRecord* d, WPARAM c, LPARAM lParam) {
  to_doc(d, AM_CHAR, c, lParam);
}
inline void key_up(const DocumentRecord* d, WPARAM key, LPARAM lParam) {
  to_doc(d, AM_KEYUP, key, lParam);
}
inline void pass_on(const DocumentRecord* d, UINT msg, WPARAM wParam, LPARAM lParam) {
  to_doc(d, msg, wParam, lParam);
}
// The text of a command below 1000, "name|description", into buffer.
inline void command_text(const DocumentRecord* d, UINT command, char (&buffer)[256]) {
  to_doc(d, AM_COMMAND_TEXT, command, address(buffer));
}

// Saving and reading again (1040, 1042, 1063, 1064).
// Writes d under the file name of as (d itself or a copy of its record); true when written.
inline bool save(const DocumentRecord* d, DocumentRecord* as) {
  return to_doc(d, AM_SAVE, d ? d->document : 0, address(as)) != 0;
}
// False when the document should not simply be written back in place.
inline bool may_save_in_place(const DocumentRecord* d) {
  return to_doc(d, AM_SAVE_IN_PLACE, d ? d->document : 0, 0) != 0;
}
// Writes d into the automatic-save file that the copy of its record names; true when written.
inline bool autosave(const DocumentRecord* d, DocumentRecord* copy) {
  return to_doc(d, AM_AUTOSAVE, d ? d->document : 0, address(copy)) != 0;
}
inline void reload(DocumentRecord* d) { to_doc(d, AM_RELOAD, 0, address(d)); }
// Go to a position ("12" or "12,5": line and column) and mark its line.
inline void go_to(const DocumentRecord* d, const char* position) {
  to_doc(d, AM_GOTO, 0, address(position));
}

// Find and replace (1050 to 1054), to the application of the current document (handle 0, or
// the document's handle for 1053 answering a posted step result 1): the step result.
inline intptr_t search(int application, uintptr_t about, uint32_t message, uintptr_t wParam,
                       SearchRequest* request) {
  return send(application, about, message, wParam, address(request));
}
// The current document's selected text into buffer; false when it has none.
inline bool selected_text(const DocumentRecord* d, char (&buffer)[256]) {
  return d && send(d->application, 0, AM_SELECTED_TEXT, sizeof buffer, address(buffer)) != 0;
}

// The colour table changed (1062): to a current document, or with handle 0 to an application
// while no document is open.
inline void colours(const DocumentRecord* d, const ColourEntry* table) {
  to_doc(d, AM_COLOURS, 0, address(table));
}
inline void colours_to_app(int application, const ColourEntry* table) {
  send(application, 0, AM_COLOURS, 0, address(table));
}

// The options dialog (1057), each step of it.
// Creates the application's option page (0 to 3; any other number: all its pages) inside area.
inline void options_create(int application, HWND dialog, int page, RECT* area) {
  uintptr_t step = page >= 0 && page <= 3 ? uintptr_t(OPTIONS_CREATE_PAGE_0) + uintptr_t(page)
                                          : uintptr_t(OPTIONS_CREATE_ALL);
  send(application, handle(dialog), AM_OPTIONS, step, address(area));
}
inline void options_show(int application, HWND dialog, bool shown) {
  send(application, handle(dialog), AM_OPTIONS, OPTIONS_SHOW, shown ? 1 : 0);
}
// OK, first for every application: true when its values are valid; nothing is stored.
inline bool options_check(int application, HWND dialog) {
  return send(application, handle(dialog), AM_OPTIONS, OPTIONS_CHECK, 0) != 0;
}
// OK, then: true when every value is valid and stored.
inline bool options_store(int application, HWND dialog) {
  return send(application, handle(dialog), AM_OPTIONS, OPTIONS_STORE, 0) == 1;
}
inline void options_discard(int application, HWND dialog) {
  send(application, handle(dialog), AM_OPTIONS, OPTIONS_DISCARD, 0);
}

}  // namespace wb::app
