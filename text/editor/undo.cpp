// The undo journal of a text document. A step holds the changes of one command, each as the
// offset, the bytes removed and the bytes inserted there: undoing a step replays its changes
// backwards (removing what was inserted, inserting what was removed), redoing forwards. So a
// step costs what it changed, and the steps apply strictly in order: the text is at every
// moment the state the newest undo step left and the oldest redo step starts from.
//
// A step of several changes (a replace of every hit, a column edit) is replayed in place and the
// document brought up to date once (ApplyInPlace, SettleInPlace): one change after another
// through the usual upkeep would cost the whole chain each time.
//
// Consecutive typing (command 7) joins one step as long as each character follows the one
// before. The journal keeps at most its budget of bytes and whatever memory allows: the oldest
// steps go first; when even the newest cannot be kept, the journal is cleared. A change never
// fails for the journal's sake.
#include <algorithm>

#include "text/editor/internal.h"

namespace te {

struct UndoStep {
  UndoStep* older;
  UndoStep* newer;
  uint8_t* data;  // the changes, one after another: offset, removed, inserted (u32 each), bytes
  size_t size;
  size_t capacity;
  uint32_t changes;
};

namespace {

constexpr size_t kHeader = 3 * sizeof(uint32_t);
constexpr size_t kFooter = sizeof(uint32_t);  // the change's whole size, for walking back

size_t Cost(const UndoStep* s) { return sizeof(UndoStep) + s->capacity; }

void FreeStep(UndoStep* s) {
  plat::mem_free(s->data);
  plat::mem_free(s);
}

void FreeChain(UndoStep* s, bool towardsOlder, UndoJournal& j) {
  while (s) {
    UndoStep* next = towardsOlder ? s->older : s->newer;
    j.bytes -= Cost(s);
    FreeStep(s);
    s = next;
  }
}

void ClearRedo(UndoJournal& j) {
  FreeChain(j.redo, false, j);
  j.redo = nullptr;
}

// Drops the oldest undo step; false when there is none besides the newest.
bool DropOldest(UndoJournal& j) {
  UndoStep* s = j.oldest;
  if (!s || s == j.newest) return false;
  j.oldest = s->newer;
  j.oldest->older = nullptr;
  j.bytes -= Cost(s);
  FreeStep(s);
  return true;
}

// Room for n more bytes in step s: memory is made by dropping old steps.
bool Reserve(UndoJournal& j, UndoStep* s, size_t n) {
  if (s->size + n <= s->capacity) return true;
  size_t want = std::max({s->capacity * 2, s->size + n, size_t{64}});
  for (;;) {
    auto* grown = static_cast<uint8_t*>(s->data ? plat::mem_realloc(s->data, s->capacity, want)
                                                : plat::mem_alloc(want));
    if (grown) {
      j.bytes += want - s->capacity;
      s->data = grown;
      s->capacity = want;
      return true;
    }
    if (want > s->size + n) {
      want = s->size + n;  // the exact size first, then older steps
      continue;
    }
    if (!DropOldest(j)) return false;
  }
}

void Put32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, sizeof v); }
uint32_t Get32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void Fail(UndoJournal& j) {
  ClearUndo(j);
  j.unrecorded = true;
}

// Keeps the journal within its budget: the oldest steps go.
void Trim(UndoJournal& j) {
  while (j.bytes > j.budget && DropOldest(j)) {
  }
  if (j.bytes > j.budget) Fail(j);
}

}  // namespace

void ClearUndo(UndoJournal& j) {
  FreeChain(j.newest, true, j);
  ClearRedo(j);
  j.newest = j.oldest = nullptr;
  j.bytes = 0;
  j.joinTyping = false;
  j.open = false;
}

bool CanUndo(const TextDocument& d) { return d.undo.newest != nullptr; }
bool CanRedo(const TextDocument& d) { return d.undo.redo != nullptr; }

void RecordEdit(TextDocument& d, uint32_t offset, uint32_t removedLength, const char* removed,
                const char* inserted, uint32_t insertedLength, bool typing) {
  UndoJournal& j = d.undo;
  if (j.replaying || j.unrecorded) return;
  ClearRedo(j);
  UndoStep* s = j.newest;
  // Typing joins the step of the typing before it when it goes on where that one ended.
  if (typing && j.joinTyping && s && s->changes == 1 && !j.open) {
    uint32_t o = Get32(s->data), r = Get32(s->data + 4), n = Get32(s->data + 8);
    if (offset == o + n) {
      if (!Reserve(j, s, removedLength + insertedLength)) return Fail(j);
      uint8_t* bytes = s->data + kHeader;
      // [removed r][inserted n][size] becomes [removed r + removedLength][inserted n +
      // insertedLength][size].
      std::memmove(bytes + r + removedLength, bytes + r, n);
      if (removedLength) std::memcpy(bytes + r, removed, removedLength);
      if (insertedLength) std::memcpy(bytes + r + removedLength + n, inserted, insertedLength);
      Put32(s->data + 4, r + removedLength);
      Put32(s->data + 8, n + insertedLength);
      s->size += removedLength + insertedLength;
      Put32(s->data + s->size - kFooter, static_cast<uint32_t>(s->size));
      j.open = true;
      return Trim(j);
    }
  }
  if (!j.open) {
    auto* step = static_cast<UndoStep*>(plat::mem_alloc(sizeof(UndoStep)));
    while (!step && DropOldest(j)) step = static_cast<UndoStep*>(plat::mem_alloc(sizeof(UndoStep)));
    if (!step) return Fail(j);
    *step = UndoStep{j.newest, nullptr, nullptr, 0, 0, 0};
    if (j.newest) j.newest->newer = step;
    else j.oldest = step;
    j.newest = step;
    j.bytes += sizeof(UndoStep);
    j.open = true;
    s = step;
  }
  size_t whole = kHeader + removedLength + insertedLength + kFooter;
  if (!Reserve(j, s, whole)) return Fail(j);
  uint8_t* p = s->data + s->size;
  Put32(p, offset);
  Put32(p + 4, removedLength);
  Put32(p + 8, insertedLength);
  if (removedLength) std::memcpy(p + kHeader, removed, removedLength);
  if (insertedLength) std::memcpy(p + kHeader + removedLength, inserted, insertedLength);
  Put32(p + whole - kFooter, static_cast<uint32_t>(whole));
  s->size += whole;
  ++s->changes;
  Trim(j);
}

void FinishCommand(TextDocument& d, bool typing) {
  UndoJournal& j = d.undo;
  // A step stays open for typing only while it is typing alone.
  if (j.open) j.joinTyping = typing;
  else if (!typing) j.joinTyping = false;
  j.open = false;
  j.unrecorded = false;
}

namespace {

struct Change {
  uint32_t offset, removed, inserted;
  const char* removedBytes;
  const char* insertedBytes;
};

// The changes of a step in their order, or backwards; f answers false to stop.
template <typename F>
void ForEachChange(const UndoStep* s, F f, bool backwards) {
  size_t pos = backwards ? s->size : 0;
  for (uint32_t k = 0; k < s->changes; ++k) {
    if (backwards) pos -= Get32(s->data + pos - kFooter);
    const uint8_t* p = s->data + pos;
    Change c{Get32(p), Get32(p + 4), Get32(p + 8), nullptr, nullptr};
    c.removedBytes = reinterpret_cast<const char*>(p + kHeader);
    c.insertedBytes = c.removedBytes + c.removed;
    if (!backwards) pos += kHeader + c.removed + c.inserted + kFooter;
    if (!f(c)) break;
  }
}

}  // namespace

bool Undo(TextDocument& d) {
  UndoJournal& j = d.undo;
  UndoStep* s = j.newest;
  if (!s) return false;
  j.replaying = true;
  bool ok = true;
  uint32_t cursor = 0;
  const bool inPlace = s->changes > 1;
  ForEachChange(s, [&](const Change& c) {
    ok = inPlace ? ApplyInPlace(d, c.offset, c.inserted, c.removedBytes, c.removed, false)
                 : ApplyUnrecorded(d, c.offset, c.inserted, c.removedBytes, c.removed);
    cursor = c.offset + c.removed;
    return ok;
  }, true);
  SettleInPlace(d);
  j.replaying = false;
  if (!ok) {
    ClearUndo(j);
    ShowText(*d.app, TEXT_STR_NO_MEMORY);
    return false;
  }
  j.newest = s->older;
  if (j.newest) j.newest->newer = nullptr;
  else j.oldest = nullptr;
  s->older = nullptr;
  s->newer = j.redo;
  if (j.redo) j.redo->older = s;
  j.redo = s;
  j.joinTyping = false;
  MoveCursorToOffset(d, cursor);
  return true;
}

bool Redo(TextDocument& d) {
  UndoJournal& j = d.undo;
  UndoStep* s = j.redo;
  if (!s) return false;
  j.replaying = true;
  bool ok = true;
  uint32_t cursor = 0;
  const bool inPlace = s->changes > 1;
  ForEachChange(s, [&](const Change& c) {
    ok = inPlace ? ApplyInPlace(d, c.offset, c.removed, c.insertedBytes, c.inserted, false)
                 : ApplyUnrecorded(d, c.offset, c.removed, c.insertedBytes, c.inserted);
    cursor = c.offset + c.inserted;
    return ok;
  }, false);
  SettleInPlace(d);
  j.replaying = false;
  if (!ok) {
    ClearUndo(j);
    ShowText(*d.app, TEXT_STR_NO_MEMORY);
    return false;
  }
  j.redo = s->newer;
  if (j.redo) j.redo->older = nullptr;
  s->newer = nullptr;
  s->older = j.newest;
  if (j.newest) j.newest->newer = s;
  else j.oldest = s;
  j.newest = s;
  j.joinTyping = false;
  MoveCursorToOffset(d, cursor);
  return true;
}

size_t UndoStepCount(const TextDocument& d) {
  size_t n = 0;
  for (const UndoStep* s = d.undo.newest; s; s = s->older) ++n;
  return n;
}

}  // namespace te
