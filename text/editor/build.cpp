// The services around the text: going to a line, the build window's appending and clearing,
// the whole text selected, the selection's text for the workbench, the deferred layout after
// the first paint, and the checker of a document's invariants.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "text/editor/internal.h"

namespace te {

void GoToLine(TextApp& app, int32_t line, int32_t column) {
  TextDocument* d = app.active;
  if (!d) return;
  FinishDeferredLayout(*d);
  g_dirtyFrom = INT32_MAX;
  GoToLineOf(*d, line);
  if (column > 1 && d->highlightOffset >= 0 && HasText(*d)) {
    ByteWalker w(*d, static_cast<uint32_t>(d->highlightOffset));
    for (int32_t c = 1; c < column && w.valid() && w.byte() != '\n'; ++c)
      if (!w.next()) break;
    if (w.offset != static_cast<uint32_t>(d->highlightOffset)) MoveCursorToOffset(*d, w.offset);
  }
  if (g_dirtyFrom != INT32_MAX) RefillFromRow(*d, g_dirtyFrom);
  g_dirtyFrom = INT32_MAX;
  PlaceCaret(*d);
  HostUpdate(*d);
}

void GoToLineText(TextApp& app, const char* text) {
  if (!text) return;
  char digits[11] = {};
  size_t n = 0;
  while (n < 10 && text[n]) {
    digits[n] = text[n];
    ++n;
  }
  char* end = nullptr;
  long line = std::strtol(digits, &end, 10);
  long column = end && *end == ',' ? std::strtol(end + 1, nullptr, 10) : 0;
  if (line > 0)
    GoToLine(app, static_cast<int32_t>(std::min<long>(line, INT32_MAX)),
             static_cast<int32_t>(std::clamp<long>(column, 0, INT32_MAX)));
}

int AppendText(TextApp& app, const char* text) {
  TextDocument* d = app.active;
  if (!text || !d) return 0;
  if (!*text) return 1;
  FinishDeferredLayout(*d);
  size_t n = std::strlen(text);
  if (n > UINT32_MAX - d->length) {
    ShowText(app, TEXT_STR_NO_MEMORY);
    return 2;
  }
  // The build window is never coloured; another document keeps its colouring.
  bool colouring = d->buffer.colouring;
  if (d->buildWindow) d->buffer.colouring = false;
  g_dirtyFrom = INT32_MAX;
  uint32_t was = d->length;
  int32_t result;
  DropSearchPosition(*d);
  {
    Transaction t;
    result = InsertBytes(&d->buffer, d->length, text, static_cast<uint32_t>(n));
  }
  d->buffer.colouring = colouring;
  // The bytes are appended as the text of the build window (the carriage return of each CR LF
  // pair dropped): they are not a change to take back.
  d->length = result < 0 ? TextLength(&d->buffer) : was + static_cast<uint32_t>(n) - CountDropped(text, n);
  MarkDirty(CellOfOffset(*d, was).row - 1);
  if (result < 0) ShowText(app, TEXT_STR_NO_MEMORY);
  if (!d->buildWindow) ClearUndo(d->undo);
  EndSelection(*d);
  MoveCursorTo(*d, CellOfOffset(*d, d->length));
  if (d->cursor.column != 0) MoveCursorTo(*d, CellPosition{0, d->cursor.row + 1});
  if (g_dirtyFrom != INT32_MAX) RefillFromRow(*d, g_dirtyFrom);
  g_dirtyFrom = INT32_MAX;
  UpdateScrollBars(*d);
  PlaceCaret(*d);
  HostUpdate(*d);
  return result < 0 ? 2 : 0;
}

uint32_t CountDropped(const char* text, size_t n) {
  uint32_t k = 0;
  for (size_t i = 0; i + 1 < n; ++i)
    if (text[i] == '\r' && text[i + 1] == '\n') ++k;
  return k;
}

void SelectAll(TextApp& app) {
  TextDocument* d = app.active;
  if (!d || !HasText(*d)) return;
  FinishDeferredLayout(*d);
  if (app.columnMode) ToggleColumnMode(*d);
  EndSelection(*d);
  SelectionState& s = app.selection;
  d->cursor = CellPosition{0, 0};
  s.active = true;
  s.anchor = d->cursor;
  d->cursor = CellOfOffset(*d, d->length - 1);
  RemoveCaret(*d);
  MakeCursorVisible(*d);
  HostUpdate(*d);
}

void DeleteAllText(TextApp& app) {
  TextDocument* d = app.active;
  if (!d || !HasText(*d)) return;
  FinishDeferredLayout(*d);
  g_dirtyFrom = INT32_MAX;
  EndSelection(*d);
  {
    Transaction t;
    ReplaceText(*d, 0, d->length, nullptr, 0);
  }
  FinishCommand(*d, false);
  if (d->buildWindow) ClearUndo(d->undo);
  d->highlightOffset = -1;
  d->firstColumn = d->firstRow = 0;
  d->cursor = CellPosition{0, 0};
  Unresolve(*d);
  RefillAll(*d);
  g_dirtyFrom = INT32_MAX;
  UpdateScrollBars(*d);
  PlaceCaret(*d);
  HostUpdate(*d);
}

bool CopySelectedText(TextApp& app, char* out, size_t cap) {
  TextDocument* d = app.active;
  uint32_t from, to;
  if (!d || !out || cap == 0 || !StreamRange(*d, &from, &to)) return false;
  size_t n = std::min<size_t>(to - from, cap - 1);
  CopyBytes(*d, from, static_cast<uint32_t>(n), out);
  out[n] = 0;
  return true;
}

void AfterPaint(TextApp& app) {
  if (app.active && app.active->layoutDeferred) {
    FinishDeferredLayout(*app.active);
    RefillAll(*app.active);
  }
}

std::string DocumentText(const TextDocument& doc) {
  std::string s;
  for (const TextBlock* b = doc.buffer.first.addr; b; b = b->next.addr)
    if (b->byteCount) s.append(b->text, b->byteCount);
  return s;
}

int CheckDocument(const TextDocument& doc, char* text, size_t size) {
  auto fail = [&](int code, const char* what) {
    if (text && size) std::snprintf(text, size, "%s", what);
    return code;
  };
  // Before the first paint the first block may still hold the end of a line pulled from the
  // next one, beyond the split size: the upkeep runs when the rest is laid out.
  int flags = doc.layoutDeferred ? kCheckPendingAllowed | kCheckUnkept
                                 : doc.buffer.layoutPending ? kCheckPendingAllowed : 0;
  if (int rc = CheckTextBuffer(&doc.buffer, flags, text, size)) return 100 + rc;
  if (doc.grid.width != doc.visibleColumns + 1 || doc.grid.height != doc.visibleRows + 1)
    return fail(1, "grid size differs from the window's");
  if (doc.visibleColumns > Width(doc) + 1) return fail(2, "more visible columns than W + 1");
  if (doc.firstColumn < 0 || doc.firstRow < 0) return fail(3, "negative scroll position");
  if (doc.cursor.row < 0 || doc.cursor.column < 0) return fail(4, "cursor outside the text area");
  if (doc.textRow != -1 && doc.textRow > std::max(doc.buffer.totalRows, 0) + 1)
    return fail(5, "text position below the text");
  if (doc.app && doc.app->active == &doc && doc.app->selection.active && doc.caretShown)
    return fail(6, "caret shown with a selection");
  if (doc.length != TextLength(&doc.buffer)) return fail(7, "length differs from the blocks'");
  return 0;
}

}  // namespace te
