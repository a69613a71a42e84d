// The structogram model: the tree operations on structure elements in the current pool of the
// memory objects library, the structure clipboard in pool 0, and the checker of the tree's
// shape rules and links. The shape rules are stated once, in check.cpp.
//
// The model keeps no state of its own: it is linked into the language module and into the
// editor alike, so whatever an operation needs of its caller comes in with the call. What the
// caller wants to hear of (a text to show, a refinement made, an element deleted) reaches it
// through ModelHooks; the structure clipboard's handle is held by its owner and passed in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "iface/element.h"

namespace sg {

// Texts of the editor's language library that the model asks its caller to show.
constexpr int kTextJoinTooLong = 105;   // joined text would be too long
constexpr int kTextOutOfMemory = 112;   // out of memory

// Longest joined text (bytes and rows).
constexpr uint32_t kMaxJoinedText = 32767;

// Results of WrapInRefinement and InsertTextAfter.
constexpr int kRelayout = -1;       // done; the layout must be repeated
constexpr int kNoMemory = -3;       // a node or fragment could not be made

// What an operation tells its caller. The operations take a pointer to these, which may be null
// (the language module's reader and Insert structures pass none), and every member may be null.
// context is handed back with every call: it leads to the calling document.
struct ModelHooks {
  void* context;
  void (*showText)(void* context, int number);                       // a numbered text
  void (*refinementAdded)(void* context, StructElement* refinement); // extend the table
  void (*elementDeleted)(void* context, StructElement* e);           // forget what refers to e
};

inline void HookShowText(const ModelHooks* h, int number) {
  if (h && h->showText) h->showText(h->context, number);
}
inline void HookRefinementAdded(const ModelHooks* h, StructElement* r) {
  if (h && h->refinementAdded) h->refinementAdded(h->context, r);
}
inline void HookElementDeleted(const ModelHooks* h, StructElement* e) {
  if (h && h->elementDeleted) h->elementDeleted(h->context, e);
}

// The structure clipboard: one chain of elements in pool 0, shared by every structogram
// document of the process. Its owner holds the handle of the chain's first element (0: empty).
struct StructureClipboard {
  uint32_t first = 0;
};

// A new element with the kind set and every other field 0 (and its handle); null when the node
// cannot be made.
StructElement* CreateElement(char kind);

// The first element of the refinement list that contains e: follow the parents from e (e itself
// is not tested) up to the first refinement and take its child list.
StructElement* ListOfElement(StructElement* e);

// Links the chain that starts at first into a list: every element of the chain gets parent,
// first follows previous (or becomes parent's child), next follows the chain's last element.
// The result is the list that now holds the chain (ListOfElement(first)), which the editor
// displays from then on; null for a null chain.
StructElement* LinkList(StructElement* first, StructElement* parent, StructElement* previous,
                        StructElement* next);

// Deletes the chain that starts at first and all descendants; hooks hear of every element
// before it goes.
void DeleteList(StructElement* first, const ModelHooks* hooks);

// Replaces the structure clipboard by a deep copy of the run first..last. False (and an empty
// clipboard, text 112 shown) when a node or fragment cannot be made.
bool CopyToClipboard(StructureClipboard& clipboard, StructElement* first, StructElement* last,
                     const ModelHooks* hooks);
// Empties the structure clipboard.
void ClearClipboard(StructureClipboard& clipboard);
// A deep copy of the structure clipboard in the current pool, a chain without parent; null when
// the clipboard is empty or memory runs out (then text 112 is shown).
StructElement* PasteFromClipboard(const StructureClipboard& clipboard, const ModelHooks* hooks);

// Moves the text of e from (row, column), both 0-based, into fresh. False when memory runs out
// (nothing changed). Either way e's rows no longer stand: the caller lays out and redraws the
// whole structogram.
bool SplitText(StructElement* fresh, StructElement* e, int row, int column);

// Concatenates the texts of the run first..last of text elements into into. False when the sum
// is too long (text 105) or memory runs out (text 112); nothing changes then.
bool JoinTexts(StructElement* first, StructElement* last, StructElement* into,
               const ModelHooks* hooks);

// Puts e (with rest: e and every element after it) under a new refinement that takes its place;
// hooks hear of the refinement. kRelayout, or kNoMemory when the node cannot be made.
int WrapInRefinement(StructElement* e, bool rest, const ModelHooks* hooks);
// Puts the run first..last of siblings under a new refinement that takes its place; hooks hear
// of it. kRelayout, or kNoMemory.
int WrapRunInRefinement(StructElement* first, StructElement* last, const ModelHooks* hooks);

// Inserts a new element after e, wraps it and everything behind it in a refinement and moves
// e's rows from splitRow on into it. kRelayout, or kNoMemory.
int InsertTextAfter(StructElement* e, int splitRow, const ModelHooks* hooks);

// Text helpers: give e a copy of text (len bytes, a fragment of exactly that length; none for
// len 0). False when the fragment cannot be made (e unchanged).
bool SetElementText(StructElement* e, const char* text, uint32_t len);
// Line ends as the C reader and the compilers take them: a CR LF pair and a lone CR each become
// one line feed, in place in t[0, n). The answer is the new length. Every text that enters a
// tree from outside a C file (an older format, the clipboard) goes through it, so that what is
// saved reads back as the same text.
uint32_t LineEndsAsRead(char* t, uint32_t n);
// A new element of the kind with a copy of text; null when memory runs out.
StructElement* CreateTextElement(char kind, const char* text, uint32_t len);

// Checks every shape rule and every link of the tree below root (root included), in the
// current pool. 0 when all hold; otherwise a non-zero code and a description in text.
int CheckTree(StructElement* root, char* text, size_t textSize);
// Checks a chain without parent (a pasted copy, or the clipboard when inPool0).
int CheckChain(StructElement* first, bool inPool0, char* text, size_t textSize);
// Checks the structure clipboard in pool 0.
int CheckClipboard(const StructureClipboard& clipboard, char* text, size_t textSize);

}  // namespace sg
