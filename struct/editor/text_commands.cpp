// The commands that edit the text of the current element: typing in insert and overwrite mode,
// deleting characters, cutting rows, row parts and words, swapping case, and the text
// selection's copy, cut, delete and paste through the Windows clipboard in stream and column
// mode. Every change goes through ReplaceText, one contiguous range per command.
#include <algorithm>
#include <cstring>
#include <string>

#include "struct/editor/command_handlers.h"
#include "struct/editor/commands.h"
#include "struct/editor/editing.h"
#include "struct/editor/editor.h"

namespace sg {
namespace {

constexpr int kColumnPasteWidth = 250;  // pasted lines are cut into rows of at most this

uint32_t cursorOffset(const DocumentEditor& d, const StructElement* e) {
  return OffsetOf(e, d.textRow, d.textColumn);
}

int rowLength(const StructElement* e, int row) {
  if (!e->rowIndex || row < 1 || row > e->rowCount) return 0;
  return e->rowIndex[row - 1].length;
}

// Row length without its line feed.
int rowTextLength(const StructElement* e, int row) {
  int n = rowLength(e, row);
  if (n > 0 && e->text[e->rowIndex[row - 1].offset + n - 1] == '\n') --n;
  return n;
}

bool columnSelection(const DocumentEditor& d) {
  return d.text.active && d.view.selection.kind == SelectionKind::TextColumn &&
         d.view.selection.element.addr;
}

// The byte range [from, to) of one row's part of a column selection.
bool columnPart(const StructElement* e, const ViewSelection& s, int row, uint32_t* from,
                uint32_t* to) {
  const int n = rowTextLength(e, row);
  const int c0 = s.startColumn, c1 = std::min(s.endColumn, n);
  if (c0 > c1) return false;
  const uint32_t start = e->rowIndex[row - 1].offset;
  *from = start + static_cast<uint32_t>(c0 - 1);
  *to = start + static_cast<uint32_t>(c1);
  return true;
}

// The selected text as the clipboard takes it: stream bytes, or every selected row's part
// followed by a line feed.
std::string selectedText(const DocumentEditor& d) {
  uint32_t from, to;
  if (StreamSelectionOffsets(d, &from, &to)) {
    const StructElement* e = d.view.selection.element.addr;
    return std::string(e->text + from, to - from);
  }
  std::string out;
  if (!columnSelection(d)) return out;
  const ViewSelection& s = d.view.selection;
  const StructElement* e = s.element.addr;
  for (int r = s.startRow; r <= s.endRow && r <= e->rowCount; ++r) {
    if (columnPart(e, s, r, &from, &to)) out.append(e->text + from, to - from);
    out += '\n';
  }
  return out;
}

// Removes the selected text (stream: one piece; column: each row's part, the rows keep their
// line feeds) in one change, and ends the selection with the cursor at its start.
void deleteSelectedText(DocumentEditor& d) {
  StructElement* e = d.view.selection.element.addr;
  uint32_t from, to;
  if (StreamSelectionOffsets(d, &from, &to)) {
    EndSelection(d);
    if (ReplaceText(d, e, from, to - from, nullptr, 0)) CursorToOffset(d, e, from);
    return;
  }
  if (!columnSelection(d)) return;
  const ViewSelection s = d.view.selection;
  // The covering range with the rows' parts left out.
  uint32_t first = UINT32_MAX, last = 0;
  std::string kept;
  uint32_t at = 0;
  for (int r = s.startRow; r <= s.endRow && r <= e->rowCount; ++r) {
    uint32_t a, b;
    if (!columnPart(e, s, r, &a, &b)) continue;
    if (first == UINT32_MAX) first = at = a;
    kept.append(e->text + at, a - at);
    at = last = b;
  }
  EndSelection(d);
  if (first == UINT32_MAX) return;
  if (ReplaceText(d, e, first, last - first, kept.data(), static_cast<uint32_t>(kept.size())))
    CursorToOffset(d, e, first);
}

// Cuts [from, to) of the current element's text: to the clipboard, then out of the text.
void cutRange(DocumentEditor& d, StructElement* e, uint32_t from, uint32_t to) {
  if (from >= to) return;
  PutClipboardText(d, e->text + from, to - from);
  if (ReplaceText(d, e, from, to - from, nullptr, 0)) CursorToOffset(d, e, from);
}

void deleteAt(DocumentEditor& d, StructElement* e, uint32_t offset) {
  if (offset >= e->textLength) return;
  if (ReplaceText(d, e, offset, 1, nullptr, 0)) CursorToOffset(d, e, offset);
}

const CharClass& separators(const DocumentEditor& d) {
  const EditorApp& app = *d.app;
  return app.settings.searchToken ? app.view.separators : app.blankSeparators;
}

// Column paste: line i of the text goes into text row (cursor row + i) at the cursor's column;
// short rows are padded with blanks, missing rows appended. The whole text is rebuilt and
// replaced in one change.
void pasteColumns(DocumentEditor& d, StructElement* e, const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t lf = text.find('\n', start);
    std::string line = text.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
    do {
      lines.push_back(line.substr(0, kColumnPasteWidth));
      line.erase(0, std::min<size_t>(line.size(), kColumnPasteWidth));
    } while (!line.empty());
    if (lf == std::string::npos || lf + 1 == text.size()) break;
    start = lf + 1;
  }
  const int row0 = std::max(1, d.textRow), column = std::max(1, d.textColumn);
  const int rows = e->rowCount;
  std::string out;
  // Rows before the first one pasted into stay.
  const uint32_t headEnd = row0 <= rows ? e->rowIndex[row0 - 1].offset : e->textLength;
  out.append(e->text ? e->text : "", headEnd);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int r = row0 + static_cast<int>(i);
    std::string row;
    bool lineFeed = false;
    if (r <= rows) {
      const RowEntry& re = e->rowIndex[r - 1];
      row.assign(e->text + re.offset, re.length);
      if (!row.empty() && row.back() == '\n') {
        row.pop_back();
        lineFeed = true;
      }
    } else {
      if (!out.empty() && out.back() != '\n') out += '\n';
      lineFeed = i + 1 < lines.size();
    }
    if (static_cast<int>(row.size()) < column - 1) row.resize(static_cast<size_t>(column - 1), ' ');
    row.insert(static_cast<size_t>(column - 1), lines[i]);
    out += row;
    if (lineFeed) out += '\n';
  }
  const int lastRow = row0 + static_cast<int>(lines.size()) - 1;
  if (lastRow < rows) {
    const uint32_t tail = e->rowIndex[lastRow].offset;
    out.append(e->text + tail, e->textLength - tail);
  }
  if (out.size() > kMaxTextLength) {
    ShowText(*d.app, kTextTooLong);
    return;
  }
  const uint32_t len = e->textLength;
  if (ReplaceText(d, e, 0, len, out.data(), static_cast<uint32_t>(out.size())))
    MoveCursorTo(d, d.cursorColumn, d.cursorRow);
}

}  // namespace

void CmdInsertChar(DocumentEditor& d) {
  StructElement* e = d.current.addr;
  const char c = d.app->typed;
  const uint32_t off = cursorOffset(d, e);
  uint32_t removed = 0;
  if (d.app->overwrite && off < e->textLength && e->text[off] != '\n') removed = 1;
  if (!removed && e->textLength >= kMaxTextLength) {
    ShowText(*d.app, kTextTooLong);
    return;
  }
  if (ReplaceText(d, e, off, removed, &c, 1, true)) CursorToOffset(d, e, off + 1);
}

void CmdDeleteChar(DocumentEditor& d) {
  StructElement* e = d.current.addr;
  if (d.textColumn > rowLength(e, d.textRow)) return;  // not beyond the row's end
  deleteAt(d, e, cursorOffset(d, e));
}

void CmdBackspace(DocumentEditor& d) {
  StructElement* e = d.current.addr;
  const uint32_t off = cursorOffset(d, e);
  if (off > 0) deleteAt(d, e, off - 1);
}

void CmdDelete(DocumentEditor& d) {
  if (d.text.active) {
    deleteSelectedText(d);
  } else if (d.structure.active) {
    RemoveSelectedStructures(d, false);
  } else if (d.current.addr && ComputeTextPosition(d)) {
    CmdDeleteChar(d);
  }
}

void CmdCutRow(DocumentEditor& d) {
  StructElement* e = d.current.addr;
  if (e->rowCount < 1) return;
  const uint32_t start = e->rowIndex[d.textRow - 1].offset;
  cutRange(d, e, start, start + static_cast<uint32_t>(rowLength(e, d.textRow)));
}

// From the row's start up to the cursor: the part of the row left of it.
void CmdCutRowStart(DocumentEditor& d) {
  StructElement* e = d.current.addr;
  if (e->rowCount < 1) return;
  const uint32_t start = e->rowIndex[d.textRow - 1].offset;
  cutRange(d, e, start, cursorOffset(d, e));
}

// From the cursor to the row's end; the line feed that ends the row stays.
void CmdCutRowEnd(DocumentEditor& d) {
  StructElement* e = d.current.addr;
  if (e->rowCount < 1) return;
  const uint32_t start = e->rowIndex[d.textRow - 1].offset;
  cutRange(d, e, cursorOffset(d, e), start + static_cast<uint32_t>(rowTextLength(e, d.textRow)));
}

void CmdCutWord(DocumentEditor& d) {
  StructElement* e = d.current.addr;
  const CharClass& sep = separators(d);
  const uint32_t len = e->textLength;
  uint32_t from = cursorOffset(d, e);
  if (from >= len || sep.Has(e->text[from])) return;
  while (from > 0 && !sep.Has(e->text[from - 1])) --from;
  uint32_t to = from;
  while (to < len && !sep.Has(e->text[to])) ++to;
  while (to < len && (e->text[to] == ' ' || e->text[to] == '\t')) ++to;
  cutRange(d, e, from, to);
}

void CmdSwapCase(DocumentEditor& d) {
  if (!d.text.active) return;
  StructElement* e = d.view.selection.element.addr;
  if (!e || !e->text) return;
  // The cells that take part, in text order.
  std::vector<std::pair<uint32_t, uint32_t>> ranges;
  uint32_t from, to;
  if (StreamSelectionOffsets(d, &from, &to)) {
    ranges.emplace_back(from, to);
  } else if (columnSelection(d)) {
    const ViewSelection& s = d.view.selection;
    for (int r = s.startRow; r <= s.endRow && r <= e->rowCount; ++r)
      if (columnPart(e, s, r, &from, &to)) ranges.emplace_back(from, to);
  }
  if (ranges.empty()) return;
  // The first letter decides the direction.
  int direction = 0;
  for (const auto& [a, b] : ranges) {
    for (uint32_t i = a; i < b && !direction; ++i) {
      const char c = e->text[i];
      if (c >= 'A' && c <= 'Z') direction = 32;
      if (c >= 'a' && c <= 'z') direction = -32;
    }
    if (direction) break;
  }
  if (!direction) return;
  const uint32_t first = ranges.front().first, last = ranges.back().second;
  std::string bytes(e->text + first, last - first);
  for (const auto& [a, b] : ranges)
    for (uint32_t i = a; i < b; ++i) {
      char& c = bytes[i - first];
      if (direction > 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      if (direction < 0 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
  // The selection stays (ReplaceText shows its highlight again).
  ReplaceText(d, e, first, last - first, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

bool CopySelectedText(DocumentEditor& d) {
  if (!d.text.active) return false;
  const std::string text = selectedText(d);
  if (!text.empty()) PutClipboardText(d, text.data(), text.size());
  return true;
}

bool CutSelectedText(DocumentEditor& d) {
  if (!CopySelectedText(d)) return false;
  deleteSelectedText(d);
  return true;
}

void CmdPasteText(DocumentEditor& d) {
  StructElement* e = d.current.addr;
  const EditorHost& h = d.app->host;
  std::string clip;
  if (!h.readClipboard || !h.readClipboard(h.context, d.page, &clip)) clip.clear();
  const std::string text = TextFromClipboard(clip);
  if (text.empty()) {
    ShowText(*d.app, kTextClipboardEmpty);
    return;
  }
  if (d.app->columnMode) {
    pasteColumns(d, e, text);
    return;
  }
  const uint32_t off = cursorOffset(d, e);
  if (ReplaceText(d, e, off, 0, text.data(), static_cast<uint32_t>(text.size())))
    CursorToOffset(d, e, off + static_cast<uint32_t>(text.size()));
}

}  // namespace sg
