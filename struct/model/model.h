// The structogram model: the tree operations on structure elements in the current pool of the
// memory objects library, the structure clipboard in pool 0, and the checker of the tree's
// shape rules and links. The shape rules are stated once, in check.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "iface/element.h"

// Texts of the editor's language library that the model asks its owner to show.
constexpr int kTextJoinTooLong = 105;   // joined text would be too long
constexpr int kTextOutOfMemory = 112;   // out of memory

// Longest joined text (bytes and rows).
constexpr uint32_t kMaxJoinedText = 32767;

// Results of WrapInRefinement and InsertTextAfter.
constexpr int kRelayout = -1;       // done; the layout must be repeated
constexpr int kNoMemory = -3;       // a node or fragment could not be made

// What the model needs from the editor that owns it. Every member may be left null. Each
// library that links the model has its own copy of this record; only the editor's is wired.
struct ModelHooks {
  void (*showText)(int number);                       // show a numbered text of the editor
  void (*refinementAdded)(StructElement* refinement); // extend the refinement table
  void (*elementDeleted)(StructElement* e);           // forget search and marked-line state
};

// The model's state in the editor: the displayed list, the structure clipboard, the redraw flag.
struct ModelState {
  ElementLink displayed;      // first element of the displayed list
  uint32_t clipboard;         // handle of the clipboard's first element in pool 0, 0 = empty
  bool fullRedraw;            // set by SplitText: the layout needs a full redraw
  ModelHooks hooks;
};
extern ModelState g_model;

// A new element with the kind set and every other field 0 (and its handle); null when the node
// cannot be made.
StructElement* CreateElement(char kind);

// The first element of the refinement list that contains e: follow the parents from e (e itself
// is not tested) up to the first refinement and take its child list.
StructElement* ListOfElement(StructElement* e);

// Links the chain that starts at first into a list: every element of the chain gets parent,
// first follows previous (or becomes parent's child), next follows the chain's last element.
// The displayed list becomes ListOfElement(first).
void LinkList(StructElement* first, StructElement* parent, StructElement* previous,
              StructElement* next);

// Deletes the chain that starts at first and all descendants.
void DeleteList(StructElement* first);

// Replaces the structure clipboard by a deep copy of the run first..last. False (and an empty
// clipboard, text 112 shown) when a node or fragment cannot be made.
bool CopyToClipboard(StructElement* first, StructElement* last);
// Empties the structure clipboard.
void ClearClipboard();
// A deep copy of the structure clipboard in the current pool, a chain without parent; null when
// the clipboard is empty or memory runs out (then text 112 is shown).
StructElement* PasteFromClipboard();

// Moves the text of e from (row, column), both 0-based, into fresh. False when memory runs out
// (nothing changed).
bool SplitText(StructElement* fresh, StructElement* e, int row, int column);

// Concatenates the texts of the run first..last of text elements into into. False when the sum
// is too long (text 105) or memory runs out (text 112); nothing changes then.
bool JoinTexts(StructElement* first, StructElement* last, StructElement* into);

// Puts e (with rest: e and every element after it) under a new refinement that takes its place.
// kRelayout, or kNoMemory when the node cannot be made.
int WrapInRefinement(StructElement* e, bool rest);

// Inserts a new element after e, wraps it and everything behind it in a refinement and moves
// e's rows from splitRow on into it. kRelayout, or kNoMemory.
int InsertTextAfter(StructElement* e, int splitRow);

// Text helpers: give e a copy of text (len bytes, a fragment of exactly that length; none for
// len 0). False when the fragment cannot be made (e unchanged).
bool SetElementText(StructElement* e, const char* text, uint32_t len);
// A new element of the kind with a copy of text; null when memory runs out.
StructElement* CreateTextElement(char kind, const char* text, uint32_t len);

// Checks every shape rule and every link of the tree below root (root included), in the
// current pool. 0 when all hold; otherwise a non-zero code and a description in text.
int CheckTree(StructElement* root, char* text, size_t textSize);
// Checks a chain without parent (a pasted copy, or the clipboard when inPool0).
int CheckChain(StructElement* first, bool inPool0, char* text, size_t textSize);
// Checks the structure clipboard in pool 0.
int CheckClipboard(char* text, size_t textSize);
