// The structure element: one node of a structogram document's pool. Its layout overlays the
// memory objects library's node (memobj/records.h): the library knows the handle, the text
// fragment, the class array (released with the node) and the four links; the model owns the
// rest.
#pragma once

#include <cstddef>
#include <cstdint>

#include "memobj/records.h"

// One display row of a text: start offset within the text and length in bytes. Row indexes are
// arrays of these 3-byte entries.
#pragma pack(push, 1)
struct RowEntry {
  uint16_t offset;
  uint8_t length;
};
#pragma pack(pop)

struct StructElement;

// A link to another element: cached address (valid while the pool is locked; 32 bits, see
// memobj/address.h) and handle.
struct ElementLink {
  mo::PoolAddress<StructElement> addr;
  uint32_t handle;
};

struct StructElement {
  uint32_t handle;          // the node's own handle
  uint16_t textLength;      // text bytes, 0 = no text
  int16_t rowCount;         // rows of the wrapped text, 0 without text
  RowEntry* rowIndex;       // XMALLOC'd, one entry per row; null without text
  char* text;               // the text bytes (fragment data); null without text
  uint32_t textFragment;    // fragment holding the text
  uint32_t sourceLine;      // line of the C file at which the text starts, 0 = unknown
  uint8_t* classes;         // one colour class per text byte (XMALLOC'd), null while colouring is off
  ElementLink child;        // first element of the own list
  ElementLink parent;       // owner of the list this element is in; null for the root
  ElementLink next;         // following element of the same list
  ElementLink previous;     // preceding element of the same list
  char kind;                // kind letter
  uint8_t minimumWidth;     // minimum width in cells
  int16_t column;           // layout: left column of the box
  int16_t row;              // layout: top row of the box
  int16_t width;            // layout: width of the box
  int16_t height;           // layout: height of the box
};

static_assert(sizeof(RowEntry) == 3);
static_assert(sizeof(StructElement) == sizeof(mo::Node));
static_assert(sizeof(ElementLink) == sizeof(mo::NodeLink));
static_assert(offsetof(StructElement, text) == offsetof(mo::Node, fragAddr));
static_assert(offsetof(StructElement, textFragment) == offsetof(mo::Node, fragHandle));
static_assert(offsetof(StructElement, sourceLine) == offsetof(mo::Node, owner2));
static_assert(offsetof(StructElement, classes) == offsetof(mo::Node, block));
static_assert(offsetof(StructElement, child) == offsetof(mo::Node, link[0]));
static_assert(offsetof(StructElement, parent) == offsetof(mo::Node, link[1]));
static_assert(offsetof(StructElement, next) == offsetof(mo::Node, link[2]));
static_assert(offsetof(StructElement, previous) == offsetof(mo::Node, link[3]));
static_assert(offsetof(StructElement, kind) == offsetof(mo::Node, owner3));
static_assert(offsetof(StructElement, textLength) == offsetof(mo::Node, owner1) &&
              offsetof(StructElement, rowIndex) == offsetof(mo::Node, owner1) + 4);

// Kind letters.
enum : char {
  kKindText = 'T',
  kKindComment = 'K',
  kKindRefinement = 'A',
  kKindBlock = 'F',
  kKindLoop = 'L',        // test first
  kKindLoopUntil = 'U',   // test last
  kKindIf = 'I',
  kKindConditional = '#',
  kKindSwitch = 'C',
  kKindBranchPair = 'V',
  kKindR = 'R',           // produced by one marker of the source format
};

// Both halves of a link are always written together.
inline void SetLink(ElementLink& link, StructElement* e) {
  link.addr = e;
  link.handle = e ? e->handle : 0;
}

// Kinds whose child list holds a branch pair first.
inline bool HasBranchPair(char kind) {
  return kind == kKindIf || kind == kKindConditional || kind == kKindSwitch;
}

// Kinds that own a body (one list of at least one element).
inline bool HasBody(char kind) {
  return kind == kKindRefinement || kind == kKindBlock || kind == kKindLoop ||
         kind == kKindLoopUntil || kind == kKindBranchPair;
}

// An empty text: a text element of length 0.
inline bool IsEmptyText(const StructElement* e) {
  return e && e->kind == kKindText && e->textLength == 0;
}
