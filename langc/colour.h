// The colouring of texts into class bytes: one scan over a chain of text blocks (a structure
// element's text is scanned as a chain of one block) in the states plain, block comment, line
// comment and string; runs of 2 to 255 non-separators are looked up in the keyword table.
//
// The scan reads the document as one stream: a comment, string or word may continue from one
// block into the next, and the classes do not depend on where the blocks end.
//
// Restart points. A scan may start at a position q when the state there follows from the
// stored bytes and classes alone: q is the start of the document, or the byte before q is
//  - a separator other than "/" of class 0 (state plain),
//  - a byte other than "/" and "*" of class 8 (block comment),
//  - a byte other than "/" of class 10 (line comment; a line feed not preceded by a backslash:
//    plain),
//  - a byte other than backslash and double quote of class 11 (string).
// Such a byte neither waits for the byte behind it nor lies inside a word, so the classes behind
// q are those a scan from the start of the document would give. For the same reason a scan that
// meets such a byte whose class agrees with the stored one, behind every changed byte, may stop:
// the stored classes from there on are what it would compute.
#pragma once

#include <cstddef>
#include <cstdint>

#include "iface/text_block.h"

namespace langc {

enum ScanMode : uint8_t { kPlain, kBlockComment, kLineComment, kString };

struct ScanPosition {
  TextBlock* block;   // null: none
  uint32_t at;
};

// Where a scan starts: the position, the state there and the byte before it (0 at the start).
struct ScanStart {
  ScanPosition at;
  ScanMode mode;
  uint8_t before;
};

struct ScanRequest {
  ScanStart start;
  // Classes are written up to the end of this block; null: to the end of the chain. Behind it
  // the scan only reads, to finish a word that continues there.
  TextBlock* lastBlock = nullptr;
  // Stop as soon as a restart byte gets the class it had, at document offsets from settleFrom
  // on (the offset behind that byte). Without settle the scan runs to its end.
  bool settle = false;
  uint32_t settleFrom = 0;
  // Blocks without attribute array get one (zero-filled) when the scan reaches them.
  bool allocate = false;
  // Called for each block the scan has written to its end.
  void (*blockDone)(const TextBlock* b) = nullptr;

  // Results: the first and last byte whose class changed, where writing ended, and whether an
  // attribute array could not be allocated (the scan then ended in front of that block, and
  // the blocks behind it were marked stale).
  ScanPosition firstChange{nullptr, 0};
  ScanPosition lastChange{nullptr, 0};
  ScanPosition end{nullptr, 0};
  bool noMemory = false;
};

// The separators that divide words (text 600 of the module).
void SetColourSeparators(const char* set, size_t length);

// The last restart point at or before `from` (a position in a chain; at may equal byteCount).
ScanStart RestartBefore(ScanPosition from);

// Runs the scan. False when memory ran out.
bool Scan(ScanRequest& request);

// Every byte of the text gets class 8 (comment and refinement elements).
void ColourAsComment(uint8_t* classes, uint32_t length);

}  // namespace langc
