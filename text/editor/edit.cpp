// The one way the text changes: ReplaceText removes and inserts bytes through the buffer, keeps
// the document's length and highlight, marks the rows to refill and records the change for undo.
#include "text/editor/internal.h"

namespace te {

int32_t g_dirtyFrom = INT32_MAX;

namespace {

// Removes and inserts without recording; the bytes actually removed and inserted.
void Apply(TextDocument& d, uint32_t offset, uint32_t removed, const char* bytes, uint32_t n,
           uint32_t* gone, uint32_t* added) {
  *gone = 0;
  *added = 0;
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
  if (d.highlightOffset > static_cast<int64_t>(offset)) {
    int64_t h = d.highlightOffset;
    h = h < static_cast<int64_t>(offset + *gone) ? offset : h - *gone;
    d.highlightOffset = h + *added;
  }
  // The rows from the change on are laid out anew: the row before it may have taken bytes.
  MarkDirty(CellOfOffset(d, offset).row - 1);
}

}  // namespace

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
