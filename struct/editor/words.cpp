// Words and brackets in an element's text: the next and previous word (commands 44, 45) and
// selecting the word or the bracketed text at the cursor (command 51, the double click).
// A separator is a token separator with "SearchToken" on, else a blank or a line feed.
#include <algorithm>
#include <cstring>

#include "struct/editor/command_handlers.h"
#include "struct/editor/commands.h"
#include "struct/editor/editor.h"

namespace sg {
namespace {

// The separators of words for the document's editor.
const CharClass& separators(const DocumentEditor& d) {
  const EditorApp& app = *d.app;
  return app.settings.searchToken ? app.view.separators : app.blankSeparators;
}

uint32_t cursorOffset(const DocumentEditor& d, const StructElement* e) {
  return OffsetOf(e, d.textRow, d.textColumn);
}

void toOffset(DocumentEditor& d, const StructElement* e, uint32_t offset) {
  int column, row;
  CellOfOffset(e, offset, &column, &row);
  MoveCursorTo(d, column, row);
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
void selectRange(DocumentEditor& d, StructElement* e, uint32_t from, uint32_t to) {
  int ac, ar, cc, cr;
  CellOfOffset(e, from, &ac, &ar);
  // The cursor goes behind the last selected byte, in its row (rows leave a column spare).
  CellOfOffset(e, to - 1, &cc, &cr);
  d.text.active = true;
  SetLink(d.text.element, e);
  d.text.anchorColumn = ac;
  d.text.anchorRow = ar;
  MoveCursorTo(d, cc + 1, cr);
}

}  // namespace

void CmdNextWord(DocumentEditor& d) {
  const StructElement* e = d.current.addr;
  const CharClass& sep = separators(d);
  const uint32_t len = e->textLength;
  uint32_t off = cursorOffset(d, e);
  if (d.text.active && off < len && sep.Has(e->text[off])) off = std::min(len, off + 2);
  while (off < len && !sep.Has(e->text[off])) ++off;
  while (off < len && sep.Has(e->text[off])) ++off;
  toOffset(d, e, off);
}

void CmdPreviousWord(DocumentEditor& d) {
  const StructElement* e = d.current.addr;
  const CharClass& sep = separators(d);
  uint32_t off = cursorOffset(d, e);
  if (off > 0) --off;
  while (off > 0 && sep.Has(e->text[off])) --off;
  while (off > 0 && !sep.Has(e->text[off - 1])) --off;
  toOffset(d, e, off);
}

void CmdSelectWord(DocumentEditor& d) {
  if (d.app->columnMode) {
    d.app->columnMode = false;
    SetChecked(d, SCMD_COLUMN_MODE, false);
  }
  StructElement* e = d.current.addr;
  const CharClass& sep = separators(d);
  const uint32_t off = cursorOffset(d, e);
  if (off >= e->textLength) return;
  static const char kPairs[] = "()<>[]{}";
  const char c = e->text[off];
  if (const char* p = c ? static_cast<const char*>(std::memchr(kPairs, c, 8)) : nullptr) {
    const size_t i = static_cast<size_t>(p - kPairs);
    const char open = kPairs[i & ~size_t(1)], close = kPairs[i | 1];
    if (c == open)
      selectRange(d, e, off, partner(e, off, open, close, true) + 1);
    else
      selectRange(d, e, partner(e, off, open, close, false), off + 1);
    return;
  }
  if (sep.Has(c)) return;
  uint32_t from = off, to = off;
  while (from > 0 && !sep.Has(e->text[from - 1])) --from;
  while (to < e->textLength && !sep.Has(e->text[to])) ++to;
  selectRange(d, e, from, to);
}

}  // namespace sg
