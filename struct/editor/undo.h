// The undo journal of one document: every command that changes the tree or a text leaves one
// step, which takes the document back (undo) and forward again (redo).
//
// A step holds only what it changed: a text step the bytes replaced in one element's text and
// the bytes put there; a structure step the run of siblings that the command replaced, as it
// was and as it became, each as a compact copy (kinds, texts, source lines, child lists).
// Steps name elements by their path from the root (the position in each list on the way), not
// by handle: undoing a structure step makes its elements anew, with new handles, while the path
// of every element is the same as when the step was recorded, because the steps are undone and
// redone strictly in order. Invariant: the tree is, at every moment, exactly the state the
// newest undo step left (and the state the oldest redo step starts from); a change that the
// journal did not see (the layout's automatic refinements, reading the file anew) clears it.
//
// Consecutive typing in one text joins one step. The journal is bounded by a byte budget and
// by memory: the oldest steps are dropped first, and when even a single step cannot be kept
// the journal is cleared; the edit itself never fails for the journal's sake.
#pragma once

#include <cstddef>
#include <cstdint>

#include "iface/element.h"
#include "struct/editor/refinement_table.h"

namespace sg {

struct DocumentEditor;
struct UndoStep;

// Bytes of steps the journal keeps at most.
constexpr size_t kUndoBudget = size_t{32} << 20;

struct UndoJournal {
  UndoStep* newest = nullptr;  // the undo steps, newest first
  UndoStep* oldest = nullptr;
  UndoStep* redo = nullptr;    // the redo steps, the next one first
  size_t bytes = 0;            // kept by all steps (undo and redo)
  size_t budget = kUndoBudget;
  bool replaying = false;      // an undo or redo runs: nothing is recorded
  bool touched = false;        // the running command recorded into the newest step
  uint32_t generation = 0;     // counts the clearings
};

// Releases every step.
void ClearUndo(UndoJournal& j);
size_t UndoStepCount(const UndoJournal& j);
bool CanUndo(const DocumentEditor& d);
bool CanRedo(const DocumentEditor& d);

// Records that bytes [from, from + removed) of e's text are about to become the inserted
// bytes. typing: the change may join the newest step when that is typing in the same text
// ending at from.
void RecordTextChange(DocumentEditor& d, const StructElement* e, uint32_t from, uint32_t removed,
                      const char* inserted, uint32_t insertedLength, bool typing);

// A structure change: the run of owner's list strictly between previous and next (either null:
// from the list's start, to its end) is about to be replaced. Begin copies the run as it is;
// End copies what stands between the same two elements afterwards and keeps the step. Both
// anchors and the owner must outlive the change. Without End (the command failed and left the
// tree unchanged) nothing is kept. End also brings the refinement table up to date for the run
// (or marks it for a rebuild).
class StructureChange {
 public:
  StructureChange(DocumentEditor& d, StructElement* owner, StructElement* previous,
                  StructElement* next);
  ~StructureChange();
  void End();
  // The command failed half-way with every element of the run back between the anchors (in
  // any arrangement): the run is made again as it was at the start.
  void Rollback();
  StructureChange(const StructureChange&) = delete;
  StructureChange& operator=(const StructureChange&) = delete;

 private:
  DocumentEditor& d_;
  StructElement* owner_;
  StructElement* previous_;
  StructElement* next_;
  StructElement* displayedOwner_;
  UndoStep* step_;
  RunEntries entries_;   // the refinement table's entries of the run
  bool entriesKnown_;
};

// After every command: the newest step learns where the cursor went; any command but typing
// ends the joining of typed characters.
void FinishCommand(DocumentEditor& d, bool typing);

// The commands: one step back or forward. False when there is none, or when memory runs out
// while the old state is built (text 112 shown; the tree stays as it was and the step is kept).
bool Undo(DocumentEditor& d);
bool Redo(DocumentEditor& d);

}  // namespace sg
