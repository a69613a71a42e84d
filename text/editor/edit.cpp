// The one way the text changes: ReplaceText removes and inserts bytes through the buffer, keeps
// the document's length and highlight, marks the rows to refill and records the change for undo;
// ApplyInPlace does the same for one change of a run (a replace of every hit, the undo of a run),
// whose rows and grid SettleInPlace brings up to date once.
#include <algorithm>

#include "text/editor/internal.h"

namespace te {

int32_t g_dirtyFrom = INT32_MAX;

namespace {

// Edits in front of the highlighted line move it along.
void MoveHighlight(TextDocument& d, uint32_t offset, uint32_t gone, uint32_t added) {
  if (d.highlightOffset > static_cast<int64_t>(offset)) {
    int64_t h = d.highlightOffset;
    h = h < static_cast<int64_t>(offset + gone) ? offset : h - gone;
    d.highlightOffset = h + added;
  }
}

// Removes and inserts without recording; the bytes actually removed and inserted.
void Apply(TextDocument& d, uint32_t offset, uint32_t removed, const char* bytes, uint32_t n,
           uint32_t* gone, uint32_t* added) {
  *gone = 0;
  *added = 0;
  DropSearchPosition(d);
  if (offset > d.length) offset = d.length;
  if (removed > d.length - offset) removed = d.length - offset;
  MarkDirty(CellOfOffset(d, offset).row - 1);
  uint32_t before = d.length;
  if (removed > 0) {
    if (DeleteBytes(&d.buffer, offset, removed) < 0) d.length = TextLength(&d.buffer);
    else d.length -= removed;
    *gone = before - d.length;
    if (*gone == 0) return;
  }
  if (n > 0) {
    uint32_t was = d.length;
    if (InsertBytesAsGiven(&d.buffer, offset, bytes, n) < 0) d.length = TextLength(&d.buffer);
    else d.length += n;
    *added = d.length - was;
  }
  MoveHighlight(d, offset, *gone, *added);
  // The rows from the change on are laid out anew: the row before it may have taken bytes.
  MarkDirty(CellOfOffset(d, offset).row - 1);
}

// The bytes [offset, offset + n) while a run of edits in place may be open.
bool CopyInRun(TextDocument& d, uint32_t offset, uint32_t n, char* out) {
  TextBuffer& b = d.buffer;
  uint32_t at = 0;
  TextBlock* k = LocateOffset(&b, b.edited.addr ? b.edited.addr : b.current.addr, offset, &at);
  for (uint32_t done = 0; done < n; k = k ? k->next.addr : nullptr, at = 0) {
    if (!k) return false;
    const uint32_t take = std::min<uint32_t>(n - done, k->byteCount - at);
    std::memcpy(out + done, k->text + at, take);
    done += take;
  }
  return true;
}

}  // namespace

void DropSearchPosition(TextDocument& d) {
  if (d.search.editing) return;
  SetLink(d.search.steps.block, nullptr);
  d.search.steps.lastHit = -1;
}

bool ApplyInPlace(TextDocument& d, uint32_t offset, uint32_t removed, const char* bytes,
                  uint32_t n, bool record) {
  if (offset > d.length) offset = d.length;
  if (removed > d.length - offset) removed = d.length - offset;
  if (removed == 0 && n == 0) return true;
  // A run starts on a document whose rows are all there.
  if (!d.buffer.edited.addr) FinishDeferredLayout(d);
  char* old = nullptr;
  if (record && removed > 0) {
    old = static_cast<char*>(plat::mem_alloc(removed));
    if (old && !CopyInRun(d, offset, removed, old)) {
      plat::mem_free(old);
      old = nullptr;
    }
  }
  if (!ReplaceInPlace(&d.buffer, offset, removed, bytes, n)) {
    plat::mem_free(old);
    return false;
  }
  DropSearchPosition(d);
  d.length = d.length - removed + n;
  MoveHighlight(d, offset, removed, n);
  if (record) {
    if (removed > 0 && !old) {
      ClearUndo(d.undo);  // the change cannot be taken back: nothing before it can either
      d.undo.unrecorded = true;
    } else {
      RecordEdit(d, offset, removed, old, bytes, n, false);
    }
  }
  plat::mem_free(old);
  return true;
}

void SettleInPlace(TextDocument& d) {
  if (!d.buffer.edited.addr) return;
  int rc;
  {
    Transaction t;
    rc = SettleEdits(&d.buffer);
  }
  if (rc < 0) ShowText(*d.app, TEXT_STR_NO_MEMORY);
  Unresolve(d);
  RefillAll(d);
  UpdateScrollBars(d);
}

bool ApplyUnrecorded(TextDocument& d, uint32_t offset, uint32_t removed, const char* bytes,
                     uint32_t n) {
  uint32_t gone, added;
  Apply(d, offset, removed, bytes, n, &gone, &added);
  return gone == removed && added == n;
}

bool ReplaceText(TextDocument& d, uint32_t offset, uint32_t removed, const char* bytes,
                 uint32_t n, bool typing) {
  if (offset > d.length) offset = d.length;
  if (removed > d.length - offset) removed = d.length - offset;
  if (removed == 0 && n == 0) return true;
  // The bytes that go, for the journal.
  char* old = nullptr;
  if (removed > 0) {
    old = static_cast<char*>(plat::mem_alloc(removed));
    if (old) CopyBytes(d, offset, removed, old);
  }
  uint32_t gone, added;
  Apply(d, offset, removed, bytes, n, &gone, &added);
  if (removed > 0 && !old) {
    ClearUndo(d.undo);  // the change cannot be taken back: nothing before it can either
    d.undo.unrecorded = true;
  } else if (gone > 0 || added > 0) {
    RecordEdit(d, offset, gone, old, bytes, added, typing);
  }
  plat::mem_free(old);
  return gone == removed && added == n;
}

}  // namespace te
