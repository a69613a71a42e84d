// Typed requests of an application to its page window (the workbench answers them): one small
// function per request, so that the compiler checks the arguments and the request numbers stay
// here. The caller hands in how a request reaches its page window: send(request, wParam,
// lParam) gives the answer (0 when there is none), post(request, wParam, lParam) queues it.
#pragma once

#include <cstdint>
#include <string>

#include "iface/appinterface.h"

namespace pagereq {

// The information bar field that shows the title of what an editor displays.
constexpr int kInfoFieldTitle = 4;

// Request 1025 with 1: the workbench fills a logical-font buffer with the document font and
// puts the cell height and width into its first two 16-bit fields. False when it does not (or
// the sizes are not positive).
template <typename Send>
bool CellSize(Send&& send, int* width, int* height) {
  alignas(8) int16_t font[64] = {};  // room for a logical font
  if (!send(wb::PR_SERVICE, wb::PS_FONT, reinterpret_cast<intptr_t>(font)) || font[0] <= 0 ||
      font[1] <= 0)
    return false;
  *height = font[0];
  *width = font[1];
  return true;
}

// Request 1025 with 5: the current document record; null when the workbench gives none.
template <typename Send>
const wb::DocumentRecord* CurrentRecord(Send&& send) {
  return reinterpret_cast<const wb::DocumentRecord*>(
      send(wb::PR_SERVICE, wb::PS_CURRENT_RECORD, 0));
}

// Request 1025 with 9: the workbench's options dialog with only the application's page `page`
// (0 to 3); true when the user confirmed it.
template <typename Send>
bool OpenOptions(Send&& send, int application, int page) {
  const uint32_t both = uint32_t(application & 0xFFFF) << 16 | uint32_t(page & 0xFFFF);
  return send(wb::PR_SERVICE, wb::PS_OPTIONS, intptr_t(both)) == 1;
}

// Request 1025 with 12: the workbench's ten colour records; null when it gives none.
template <typename Send>
const wb::ColourEntry* ColourTable(Send&& send) {
  return reinterpret_cast<const wb::ColourEntry*>(send(wb::PR_SERVICE, wb::PS_COLOUR_TABLE, 0));
}

// Request 1032, before every change of the document: true when the change may be made (the
// document counts as modified from now on), false when the workbench forbids it.
template <typename Send>
bool Modify(Send&& send) {
  return send(wb::PR_MODIFY, 0, 0) != 0;
}

// Request 1031: a text into a field of the information bar.
template <typename Send>
void SetInfoField(Send&& send, int field, const char* text) {
  send(wb::PR_INFO_FIELD, static_cast<uintptr_t>(field), reinterpret_cast<intptr_t>(text));
}

// Request 1028 (posted): a command's check mark on or off.
template <typename Post>
void SetCheck(Post&& post, int command, bool on) {
  post(wb::PR_CHECK, static_cast<uintptr_t>(command), on ? 1 : 0);
}

// A print run through the workbench's print job (1025 with 6, 11, 8, 8450 and 7): the pages
// first ... last, each announced in the print dialog with the text status(page) gives, started
// on the printer by start(page) (false: the printer would not start it) and drawn by
// draw(page). A page that cannot be started stops the job like a page end the printer refuses:
// the workbench throws the document away and says why, nothing half is sent as if printed.
// True when every page was ended; false when the job did not start or stopped early.
template <typename Send, typename Status, typename Start, typename Draw>
bool PrintPages(Send&& send, void* printer, int first, int last, Status&& status, Start&& start,
                Draw&& draw) {
  const intptr_t p = reinterpret_cast<intptr_t>(printer);
  if (send(wb::PR_SERVICE, wb::PS_PRINT_START, p) != 1) return false;
  bool whole = true;
  for (int page = first; whole && page <= last; ++page) {
    const std::string text = status(page);
    send(wb::PR_SERVICE, wb::PS_PRINT_PROGRESS, reinterpret_cast<intptr_t>(text.c_str()));
    if (start(page)) {
      draw(page);
      whole = send(wb::PR_SERVICE, wb::PS_PAGE_END, p) != 0;
    } else {
      send(wb::PR_SERVICE, wb::PS_PAGE_FAILED, p);
      whole = false;
    }
  }
  send(wb::PR_SERVICE, wb::PS_PRINT_END, p);
  return whole;
}

}  // namespace pagereq
