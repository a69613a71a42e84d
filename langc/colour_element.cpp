// Requests 11 and 10: colouring the text of a structure element, whole or from a row on.
#include "langc/colour.h"
#include "langc/interface.h"
#include "memobj/memobj.h"

namespace langc {
namespace {

// The mode chosen by request 11 for the next request 10.
bool g_incremental = false;
int32_t g_firstRow = 1;

}  // namespace

void SetElementMode(int32_t firstRow, bool incremental) {
  g_incremental = incremental;
  g_firstRow = firstRow < 1 ? 1 : firstRow;
}

intptr_t ColourElement(StructElement* e, int32_t lastRow) {
  bool incremental = g_incremental;
  int32_t firstRow = g_firstRow;
  g_incremental = false;
  g_firstRow = 1;
  if (!e) return 0;
  if (e->textLength == 0 || !e->text) return incremental ? 0 : e->rowCount;
  bool fresh = !e->classes;
  if (fresh) {
    auto* classes = static_cast<uint8_t*>(XMALLOC(e->textLength));
    if (!classes) return 0;
    CHANGE_NODE(e->handle);
    e->classes = classes;
  }
  int32_t rows = e->rowCount;
  bool rowsKnown = e->rowIndex && rows > 0;
  if (!rowsKnown) incremental = false;
  if (firstRow > rows) firstRow = rows > 0 ? rows : 1;
  if (e->kind == kKindComment || e->kind == kKindRefinement) {
    ColourAsComment(e->classes, e->textLength);
    return incremental ? rows - firstRow + 1 : rows;
  }
  // The element's text is scanned as a chain of one block.
  TextBlock text{};
  text.text = e->text;
  text.attributes = e->classes;
  text.byteCount = e->textLength;
  text.rowIndex = e->rowIndex;
  text.rowCount = static_cast<int16_t>(rows);
  text.flags = fresh ? kBlockClassesStale : 0;
  ScanRequest scan;
  if (!incremental) {
    scan.start = ScanStart{ScanPosition{&text, 0}, kPlain, 0};
    Scan(scan);
    return rows;
  }
  if (lastRow < firstRow) lastRow = firstRow;
  if (lastRow > rows) lastRow = rows;
  const RowEntry& last = e->rowIndex[lastRow - 1];
  scan.start = RestartBefore(ScanPosition{&text, e->rowIndex[firstRow - 1].offset});
  // The changed bytes lie in the rows up to lastRow: the stop is allowed where a byte and the
  // one before it lie behind them.
  scan.settle = true;
  scan.settleFrom = uint32_t{last.offset} + last.length + 2;
  Scan(scan);
  uint32_t end = scan.end.block ? scan.end.at : e->textLength;
  int32_t endRow = end > 0 ? RowOfByte(&text, end - 1) + 1 : 1;
  return endRow >= firstRow ? endRow - firstRow + 1 : 1;
}

}  // namespace langc
