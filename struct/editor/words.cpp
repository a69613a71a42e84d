// Words and brackets in an element's text: the next and previous word (commands 44, 45) and
// selecting the word or the bracketed text at the cursor (command 51, the double click).
// A separator is a token separator with "SearchToken" on, else a blank or a line feed.
#include <algorithm>
#include <cstring>

#include "struct/editor/command_handlers.h"
#include "struct/editor/commands.h"
#include "struct/editor/editor.h"

namespace {

bool separator(char c) {
  const auto u = static_cast<unsigned char>(c);
  return g_editor.settings.searchToken ? g_view.separators[u] : g_editor.blankSeparators[u];
}

uint32_t cursorOffset(const StructElement* e) {
  return OffsetOf(e, g_editor.textRow, g_editor.textColumn);
}

void toOffset(const StructElement* e, uint32_t offset) {
  int column, row;
  CellOfOffset(e, offset, &column, &row);
  MoveCursorTo(column, row);
}

// The partner of the bracket at offset, counting nested pairs of the same kind; a missing
// partner is the text's end (searching forward) or start (backward).
uint32_t partner(const StructElement* e, uint32_t at, char open, char close, bool forward) {
  int depth = 0;
  if (forward) {
    for (uint32_t i = at; i < e->textLength; ++i) {
      if (e->text[i] == open) ++depth;
      if (e->text[i] == close && --depth == 0) return i;
    }
    return e->textLength - 1;
  }
  for (uint32_t i = at + 1; i-- > 0;) {
    if (e->text[i] == close) ++depth;
    if (e->text[i] == open && --depth == 0) return i;
  }
  return 0;
}

// Selects the bytes [from, to) of e's text as a stream selection.
void selectRange(StructElement* e, uint32_t from, uint32_t to) {
  EditorState& ed = g_editor;
  int ac, ar, cc, cr;
  CellOfOffset(e, from, &ac, &ar);
  // The cursor goes behind the last selected byte, in its row (rows leave a column spare).
  CellOfOffset(e, to - 1, &cc, &cr);
  ed.text.active = true;
  ed.text.element = e;
  ed.text.anchorColumn = ac;
  ed.text.anchorRow = ar;
  MoveCursorTo(cc + 1, cr);
}

}  // namespace

void CmdNextWord() {
  const StructElement* e = g_editor.current;
  const uint32_t len = e->textLength;
  uint32_t off = cursorOffset(e);
  if (g_editor.text.active && off < len && separator(e->text[off])) off = std::min(len, off + 2);
  while (off < len && !separator(e->text[off])) ++off;
  while (off < len && separator(e->text[off])) ++off;
  toOffset(e, off);
}

void CmdPreviousWord() {
  const StructElement* e = g_editor.current;
  uint32_t off = cursorOffset(e);
  if (off > 0) --off;
  while (off > 0 && separator(e->text[off])) --off;
  while (off > 0 && !separator(e->text[off - 1])) --off;
  toOffset(e, off);
}

void CmdSelectWord() {
  EditorState& ed = g_editor;
  if (ed.columnMode) {
    ed.columnMode = false;
    SetChecked(SCMD_COLUMN_MODE, false);
  }
  StructElement* e = ed.current;
  const uint32_t off = cursorOffset(e);
  if (off >= e->textLength) return;
  static const char kPairs[] = "()<>[]{}";
  const char c = e->text[off];
  if (const char* p = c ? static_cast<const char*>(std::memchr(kPairs, c, 8)) : nullptr) {
    const size_t i = static_cast<size_t>(p - kPairs);
    const char open = kPairs[i & ~size_t(1)], close = kPairs[i | 1];
    if (c == open)
      selectRange(e, off, partner(e, off, open, close, true) + 1);
    else
      selectRange(e, partner(e, off, open, close, false), off + 1);
    return;
  }
  if (separator(c)) return;
  uint32_t from = off, to = off;
  while (from > 0 && !separator(e->text[from - 1])) --from;
  while (to < e->textLength && !separator(e->text[to])) ++to;
  selectRange(e, from, to);
}
