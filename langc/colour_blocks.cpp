// Requests 13, 12 and 14: colouring the blocks of a text document, whole or after a change.
#include "langc/colour.h"
#include "langc/interface.h"
#include "langc/module.h"
#include "memobj/memobj.h"
#include "platform/ui.h"

namespace langc {
namespace {

// The change remembered by request 13 until the next request 12.
int32_t g_changeRow = 0;
int32_t g_changeDelta = 0;

// Bytes a row holds at most: an edit in row r lies within two rows behind the start of row r - 1.
constexpr uint32_t kMaxRowBytes = 255;

// The block holding document row `row` (0-based), searching on from block b; or the last block.
TextBlock* BlockOfRow(TextBlock* b, int32_t row) {
  while (b->next.addr && row >= b->firstRow + b->rowCount) b = b->next.addr;
  return b;
}

// The document offset of the start (or, with end, the end) of a row (0-based), searching on
// from block `from`.
uint32_t RowOffset(TextBlock* from, int32_t row, bool end) {
  TextBlock* b = BlockOfRow(from, row);
  if (b->rowCount == 0 || !b->rowIndex) return b->docOffset + (end ? b->byteCount : 0);
  int32_t r = row - b->firstRow;
  if (r < 0) r = 0;
  if (r >= b->rowCount) return b->docOffset + b->byteCount;
  return b->docOffset + b->rowIndex[r].offset + (end ? b->rowIndex[r].length : 0);
}

// The document row (1-based) of a byte.
int32_t RowOf(const ScanPosition& p) {
  if (!p.block->rowIndex || p.block->rowCount == 0) return p.block->firstRow + 1;
  return p.block->firstRow + RowOfByte(p.block, p.at) + 1;
}

// Progress of request 14: each coloured block's bytes are added to a running count.
const TextBlock* g_progressFrom = nullptr;
bool g_counting = false;

void AdvanceProgress(const TextBlock* b) {
  if (b == g_progressFrom) g_counting = true;
  if (!g_counting) return;
  int32_t value = plat::ui_progress_act();
  if (value != 0) plat::ui_progress_level(value + b->byteCount);
}

}  // namespace

void RememberChange(int32_t row, int32_t delta) {
  g_changeRow = row;
  g_changeDelta = delta;
}

intptr_t RecolourBlocks(TextBlock* first, int32_t lastRow) {
  int32_t row = g_changeRow < 1 ? 1 : g_changeRow;
  int32_t delta = g_changeDelta;
  g_changeRow = 0;
  g_changeDelta = 0;
  if (!first) return 0;
  // From the row before the change, so that a word the change joined to it is seen.
  int32_t base = row - 1 < 1 ? 1 : row - 1;
  TextBlock* b = BlockOfRow(first, base - 1);
  uint32_t from = RowOffset(b, base - 1, false);
  ScanRequest scan;
  scan.start = RestartBefore(ScanPosition{b, from - b->docOffset});
  scan.settle = true;
  uint32_t changed = from + 2 * kMaxRowBytes + (delta > 0 ? static_cast<uint32_t>(delta) : 0u) + 2;
  int32_t last = lastRow < base ? base : lastRow;
  uint32_t needed = RowOffset(b, last - 1, true);
  scan.settleFrom = changed > needed ? changed : needed;
  scan.allocate = true;
  if (!Scan(scan)) return -1;
  if (!scan.lastChange.block) return 0;
  int32_t lastChanged = RowOf(scan.lastChange);
  return lastChanged >= base ? lastChanged - base + 1 : 1;
}

intptr_t ColourBlocks(TextBlock* first, bool onlyThis) {
  if (!first) return 1;
  ScanRequest scan;
  scan.start = RestartBefore(ScanPosition{first, 0});
  scan.lastBlock = onlyThis ? first : nullptr;
  scan.allocate = true;
  scan.blockDone = AdvanceProgress;
  g_progressFrom = first;
  g_counting = false;
  bool ok = Scan(scan);
  g_progressFrom = nullptr;
  return ok ? 1 : -1;
}

}  // namespace langc
