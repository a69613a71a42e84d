// The undo journal: recording text and structure steps, replaying them backwards and forwards,
// and its bounds. The invariants are stated in undo.h.
#include "struct/editor/undo.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "memobj/memobj.h"
#include "platform/platform.h"
#include "struct/editor/command_handlers.h"
#include "struct/editor/editing.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"
#include "struct/model/model.h"

namespace sg {
namespace {

// Bytes in a block of the platform's memory, growing by doubling.
class Bytes {
 public:
  Bytes() = default;
  ~Bytes() { plat::mem_free(data_); }
  Bytes(const Bytes&) = delete;
  Bytes& operator=(const Bytes&) = delete;

  bool append(const void* p, size_t n) {
    if (size_ + n > capacity_) {
      size_t c = std::max<size_t>({16, capacity_ * 2, size_ + n});
      auto* grown = static_cast<uint8_t*>(data_ ? plat::mem_realloc(data_, capacity_, c)
                                                : plat::mem_alloc(c));
      if (!grown) return false;
      data_ = grown;
      capacity_ = c;
    }
    if (n) std::memcpy(data_ + size_, p, n);
    size_ += n;
    return true;
  }
  template <typename T>
  bool put(T v) {
    return append(&v, sizeof v);
  }
  void clear() { size_ = 0; }
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0, capacity_ = 0;
};

// Reads what Bytes holds, front to back; ok turns false at the first read past the end.
struct Reader {
  const uint8_t* p;
  const uint8_t* end;
  bool ok = true;
  template <typename T>
  T get() {
    T v{};
    if (static_cast<size_t>(end - p) < sizeof v) {
      ok = false;
      return v;
    }
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
    return v;
  }
  const char* take(size_t n) {
    if (static_cast<size_t>(end - p) < n) {
      ok = false;
      return nullptr;
    }
    const char* at = reinterpret_cast<const char*>(p);
    p += n;
    return at;
  }
};

// Where the user was: the displayed list (by its owner's path), the scroll position, the cursor.
struct Place {
  Bytes owner;
  int32_t cursorColumn = 0, cursorRow = 0, scrollColumn = 0, scrollRow = 0;
};

enum class StepKind : uint8_t { Text, Structure };

}  // namespace

struct UndoStep {
  UndoStep* newer = nullptr;  // in the undo list; unused in the redo list
  UndoStep* older = nullptr;  // in the undo list; the next redo step in the redo list
  StepKind kind = StepKind::Text;
  bool typing = false;  // typed characters: the next one may join
  bool open = true;     // no other command ran since
  Bytes target;         // path of the text's element, or of the run's owner
  uint32_t at = 0;      // text: offset; structure: index of the run's first element
  uint32_t oldCount = 0, newCount = 0;  // structure: elements of the run before and after
  Bytes before, after;  // text: the bytes replaced and put there; structure: copies of the run
  Place placeBefore, placeAfter;

  size_t size() const {
    return sizeof *this + target.capacity() + before.capacity() + after.capacity() +
           placeBefore.owner.capacity() + placeAfter.owner.capacity();
  }
};

namespace {

UndoStep* newStep(StepKind kind) {
  void* block = plat::mem_alloc(sizeof(UndoStep));
  if (!block) return nullptr;
  auto* s = new (block) UndoStep;
  s->kind = kind;
  return s;
}

void freeStep(UndoStep* s) {
  s->~UndoStep();
  plat::mem_free(s);
}

// ---- Paths ----

uint32_t indexInList(const StructElement* e) {
  uint32_t i = 0;
  for (const StructElement* p = e->previous.addr; p; p = p->previous.addr) ++i;
  return i;
}

// The path of e below root: the index in each list on the way down, root's list first.
bool pathOf(const StructElement* root, const StructElement* e, Bytes& out) {
  uint32_t indices[512];
  size_t n = 0;
  std::vector<uint32_t> deep;  // paths deeper than the array (rare)
  for (; e && e != root; e = e->parent.addr) {
    if (n < std::size(indices))
      indices[n++] = indexInList(e);
    else
      deep.push_back(indexInList(e));
  }
  if (e != root) return false;
  for (size_t i = deep.size(); i-- > 0;)
    if (!out.put(deep[i])) return false;
  for (size_t i = n; i-- > 0;)
    if (!out.put(indices[i])) return false;
  return true;
}

StructElement* resolve(StructElement* root, const Bytes& path) {
  StructElement* e = root;
  Reader r{path.data(), path.data() + path.size()};
  while (e && r.p < r.end) {
    uint32_t index = r.get<uint32_t>();
    if (!r.ok) return nullptr;
    StructElement* c = e->child.addr;
    for (uint32_t k = 0; c && k < index; ++k) c = c->next.addr;
    e = c;
  }
  return e;
}

StructElement* displayedOwner(const DocumentEditor& d) {
  StructElement* list = d.view.displayed.addr;
  return list ? list->parent.addr : nullptr;
}

bool capturePlace(const DocumentEditor& d, Place& p) {
  p.owner.clear();
  p.cursorColumn = d.cursorColumn;
  p.cursorRow = d.cursorRow;
  p.scrollColumn = d.view.scrollColumn;
  p.scrollRow = d.view.scrollRow;
  StructElement* owner = displayedOwner(d);
  return !owner || pathOf(d.root(), owner, p.owner);
}

// Shows the place's list with its scroll position and cursor.
void restorePlace(DocumentEditor& d, const Place& p, bool relayout) {
  StructElement* owner = resolve(d.root(), p.owner);
  if (!owner || !owner->child.addr) owner = d.root();
  View& v = d.view;
  if (owner->child.addr != v.displayed.addr || relayout) {
    EndSelection(d);
    SetLink(v.displayed, owner->child.addr);
    v.scrollColumn = p.scrollColumn;
    v.scrollRow = p.scrollRow;
    RedrawFrom(d, nullptr);
  }
  MoveCursorTo(d, p.cursorColumn, p.cursorRow);
}

// ---- Copies of runs: kind, text, source line and child list of every element ----

bool writeRun(Bytes& out, const StructElement* first, const StructElement* stop, uint32_t* count) {
  uint32_t n = 0;
  for (const StructElement* e = first; e && e != stop; e = e->next.addr, ++n) {
    if (!out.put(static_cast<uint8_t>(e->kind)) || !out.put(e->textLength) ||
        !out.append(e->text, e->textLength) || !out.put(e->sourceLine) ||
        !out.put(static_cast<uint8_t>(e->child.addr ? 1 : 0)))
      return false;
    if (e->child.addr && !writeRun(out, e->child.addr, nullptr, nullptr)) return false;
  }
  if (count) *count = n;
  return out.put(uint8_t{0});
}

// The chain a copy describes, its elements with the given parent; null for an empty run (and
// failed set when memory ran out: nothing of it is left).
StructElement* readRun(Reader& r, StructElement* parent, bool& failed) {
  StructElement* head = nullptr;
  StructElement* tail = nullptr;
  for (;;) {
    const uint8_t kind = r.get<uint8_t>();
    if (!r.ok || kind == 0) break;
    const uint16_t length = r.get<uint16_t>();
    const char* text = r.take(length);
    const uint32_t line = r.get<uint32_t>();
    const uint8_t hasChild = r.get<uint8_t>();
    StructElement* e = r.ok ? CreateTextElement(static_cast<char>(kind), text, length) : nullptr;
    if (!e) {
      failed = true;
      break;
    }
    e->sourceLine = line;
    SetLink(e->parent, parent);
    SetLink(e->previous, tail);
    if (tail)
      SetLink(tail->next, e);
    else
      head = e;
    tail = e;
    if (hasChild) {
      StructElement* c = readRun(r, e, failed);
      SetLink(e->child, c);
      if (failed) break;
    }
  }
  if (!r.ok) failed = true;
  if (failed && head) {
    DeleteList(head, nullptr);
    head = nullptr;
  }
  return head;
}

StructElement* elementAt(StructElement* owner, uint32_t index) {
  StructElement* e = owner->child.addr;
  for (uint32_t k = 0; e && k < index; ++k) e = e->next.addr;
  return e;
}

// Replaces the count elements of owner's list from index on by the run that copy describes.
// False (nothing changed) when memory runs out.
bool replaceRun(DocumentEditor& d, StructElement* owner, uint32_t index, uint32_t count,
                const Bytes& copy) {
  Reader r{copy.data(), copy.data() + copy.size()};
  bool failed = false;
  StructElement* fresh = readRun(r, owner, failed);
  if (failed) return false;
  StructElement* previous = index ? elementAt(owner, index - 1) : nullptr;
  StructElement* first = previous ? previous->next.addr : owner->child.addr;
  StructElement* last = nullptr;
  StructElement* next = first;
  for (uint32_t k = 0; k < count && next; ++k) last = next, next = next->next.addr;
  RunEntries entries;
  const bool known =
      RefinementsOfRun(d.refinements, d.root(), owner, count ? first : nullptr, next, &entries);
  if (last) {
    CHANGE_NODE(first->handle);
    CHANGE_NODE(last->handle);
    SetLink(first->previous, nullptr);
    SetLink(last->next, nullptr);
  }
  CHANGE_NODE(owner->handle);
  if (previous) {
    CHANGE_NODE(previous->handle);
    SetLink(previous->next, next);
  } else {
    SetLink(owner->child, next);
  }
  if (next) {
    CHANGE_NODE(next->handle);
    SetLink(next->previous, previous);
  }
  if (fresh) LinkList(fresh, owner, previous, next);
  if (last) DeleteList(first, &d.modelHooks);
  if (!known || !ReplaceRefinementsOfRun(d.refinements, d.root(), entries, fresh, next))
    d.refinementsChanged = true;
  return true;
}

// ---- The lists ----

void dropOldest(UndoJournal& j) {
  UndoStep* s = j.oldest;
  if (!s) return;
  j.oldest = s->newer;
  if (j.oldest)
    j.oldest->older = nullptr;
  else
    j.newest = nullptr;
  j.bytes -= s->size();
  freeStep(s);
}

void clearRedo(UndoJournal& j) {
  while (UndoStep* s = j.redo) {
    j.redo = s->older;
    j.bytes -= s->size();
    freeStep(s);
  }
}

void pushNewest(UndoJournal& j, UndoStep* s) {
  s->newer = nullptr;
  s->older = j.newest;
  if (j.newest)
    j.newest->newer = s;
  else
    j.oldest = s;
  j.newest = s;
}

UndoStep* popNewest(UndoJournal& j) {
  UndoStep* s = j.newest;
  if (!s) return nullptr;
  j.newest = s->older;
  if (j.newest)
    j.newest->newer = nullptr;
  else
    j.oldest = nullptr;
  s->older = s->newer = nullptr;
  return s;
}

// Keeps a recorded step as the newest; the redo steps go, and the oldest ones while the
// journal is over its budget.
void keep(UndoJournal& j, UndoStep* s) {
  clearRedo(j);
  pushNewest(j, s);
  j.bytes += s->size();
  while (j.bytes > j.budget && j.oldest != j.newest) dropOldest(j);
  j.touched = true;
}

// A step could not be recorded: the tree will no longer be the newest step's state.
void lose(UndoJournal& j, UndoStep* s) {
  if (s) freeStep(s);
  ClearUndo(j);
}

bool sameTarget(const Bytes& a, const Bytes& b) {
  return a.size() == b.size() && (a.size() == 0 || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

// Plays a step forward (redo) or backward (undo).
bool apply(DocumentEditor& d, UndoStep& s, bool forward) {
  StructElement* target = resolve(d.root(), s.target);
  if (!target) return false;
  if (s.kind == StepKind::Text) {
    const Bytes& from = forward ? s.before : s.after;
    const Bytes& to = forward ? s.after : s.before;
    // The text's list is shown first, so that the change is drawn where it is.
    restorePlace(d, forward ? s.placeAfter : s.placeBefore, false);
    if (!ReplaceText(d, target, s.at, static_cast<uint32_t>(from.size()),
                     reinterpret_cast<const char*>(to.data()), static_cast<uint32_t>(to.size())))
      return false;
    if (ListOfElement(target) == d.view.displayed.addr)
      CursorToOffset(d, target, s.at + static_cast<uint32_t>(to.size()));
    return true;
  }
  EndSelection(d);
  if (!replaceRun(d, target, s.at, forward ? s.oldCount : s.newCount,
                  forward ? s.after : s.before)) {
    ShowText(*d.app, kTextOutOfMemory);
    return false;
  }
  // The displayed list may have lost its first element, or its owner: the place shows the
  // right one.
  restorePlace(d, forward ? s.placeAfter : s.placeBefore, true);
  return true;
}

// Undo or redo: the step comes off its list while it plays (a layout that refines clears the
// journal meanwhile, which then does not hold it).
bool replay(DocumentEditor& d, bool forward) {
  UndoJournal& j = d.undo;
  UndoStep* s;
  if (forward) {
    s = j.redo;
    if (!s) return false;
    j.redo = s->older;
    s->older = nullptr;
  } else {
    s = popNewest(j);
    if (!s) return false;
  }
  j.bytes -= s->size();
  j.replaying = true;
  const uint32_t generation = j.generation;
  bool ok = apply(d, *s, forward);
  j.replaying = false;
  if (j.generation != generation) {
    freeStep(s);
    return ok;
  }
  j.bytes += s->size();
  if (!ok) {
    // The step stays where it was.
    if (forward) {
      s->older = j.redo;
      j.redo = s;
    } else {
      pushNewest(j, s);
    }
    return false;
  }
  s->open = false;
  if (forward) {
    pushNewest(j, s);
  } else {
    s->older = j.redo;
    j.redo = s;
  }
  return true;
}

}  // namespace

void ClearUndo(UndoJournal& j) {
  while (j.newest) dropOldest(j);
  clearRedo(j);
  j.bytes = 0;
  ++j.generation;
}

size_t UndoStepCount(const UndoJournal& j) {
  size_t n = 0;
  for (UndoStep* s = j.newest; s; s = s->older) ++n;
  return n;
}

bool CanUndo(const DocumentEditor& d) { return d.undo.newest != nullptr; }
bool CanRedo(const DocumentEditor& d) { return d.undo.redo != nullptr; }

void RecordTextChange(DocumentEditor& d, const StructElement* e, uint32_t from, uint32_t removed,
                      const char* inserted, uint32_t insertedLength, bool typing) {
  UndoJournal& j = d.undo;
  if (j.replaying) return;
  Bytes path;
  if (!pathOf(d.root(), e, path)) return lose(j, nullptr);
  UndoStep* top = j.newest;
  if (typing && top && top->kind == StepKind::Text && top->typing && top->open &&
      from == top->at + top->after.size() && sameTarget(top->target, path)) {
    // The typing goes on where it stopped: the same step grows.
    const size_t old = top->size();
    if (!top->before.append(removed ? e->text + from : nullptr, removed) || !top->after.append(inserted, insertedLength))
      return lose(j, nullptr);
    j.bytes += top->size() - old;
    clearRedo(j);
    j.touched = true;
    return;
  }
  UndoStep* s = newStep(StepKind::Text);
  if (!s || !s->target.append(path.data(), path.size()) ||
      !s->before.append(removed ? e->text + from : nullptr, removed) ||
      !s->after.append(inserted, insertedLength) || !capturePlace(d, s->placeBefore))
    return lose(j, s);
  s->typing = typing;
  s->at = from;
  keep(j, s);
}

StructureChange::StructureChange(DocumentEditor& d, StructElement* owner, StructElement* previous,
                                 StructElement* next)
    : d_(d), owner_(owner), previous_(previous), next_(next),
      displayedOwner_(displayedOwner(d)), step_(nullptr), entries_{}, entriesKnown_(false) {
  if (!owner) return;
  StructElement* first = previous ? previous->next.addr : owner->child.addr;
  entriesKnown_ = RefinementsOfRun(d.refinements, d.root(), owner, first == next ? nullptr : first,
                                   next, &entries_);
  if (d.undo.replaying) return;
  UndoStep* s = newStep(StepKind::Structure);
  if (!s || !pathOf(d.root(), owner, s->target) ||
      !writeRun(s->before, first, next, &s->oldCount) || !capturePlace(d, s->placeBefore)) {
    if (s) freeStep(s);
    return;
  }
  s->at = previous ? indexInList(previous) + 1 : 0;
  step_ = s;
}

StructureChange::~StructureChange() {
  if (step_) freeStep(step_);
}

void StructureChange::End() {
  if (displayedOwner_ && displayedOwner_->child.addr)
    SetLink(d_.view.displayed, displayedOwner_->child.addr);
  StructElement* first = previous_ ? previous_->next.addr : owner_->child.addr;
  if (first == next_) first = nullptr;
  if (!entriesKnown_ ||
      !ReplaceRefinementsOfRun(d_.refinements, d_.root(), entries_, first, next_))
    d_.refinementsChanged = true;
  UndoJournal& j = d_.undo;
  if (j.replaying) return;
  UndoStep* s = step_;
  step_ = nullptr;
  if (!s || !writeRun(s->after, first, next_, &s->newCount)) return lose(j, s);
  keep(j, s);
}

void StructureChange::Rollback() {
  UndoStep* s = step_;
  step_ = nullptr;
  if (!s) {
    // Without the copy the pieces stay as they are: the same program, in other elements.
    ClearUndo(d_.undo);
  } else {
    StructElement* first = previous_ ? previous_->next.addr : owner_->child.addr;
    uint32_t count = 0;
    for (StructElement* e = first; e && e != next_; e = e->next.addr) ++count;
    const bool saved = d_.undo.replaying;
    d_.undo.replaying = true;
    if (!replaceRun(d_, owner_, s->at, count, s->before)) ClearUndo(d_.undo);
    d_.undo.replaying = saved;
    freeStep(s);
  }
  if (displayedOwner_ && displayedOwner_->child.addr)
    SetLink(d_.view.displayed, displayedOwner_->child.addr);
  BuildRefinementTable(d_.refinements, d_.root());
  Redraw(d_);
}

void FinishCommand(DocumentEditor& d, bool typing) {
  UndoJournal& j = d.undo;
  if (j.touched && j.newest) {
    const size_t old = j.newest->size();
    capturePlace(d, j.newest->placeAfter);
    j.bytes += j.newest->size() - old;
  }
  if (!typing && j.newest) j.newest->open = false;
  j.touched = false;
}

bool Undo(DocumentEditor& d) { return replay(d, false); }
bool Redo(DocumentEditor& d) { return replay(d, true); }

void CmdUndo(DocumentEditor& d) { Undo(d); }
void CmdRedo(DocumentEditor& d) { Redo(d); }

}  // namespace sg
