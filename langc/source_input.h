// The reader's view of a source file: a window of its bytes with line ends normalised (CR LF
// and a lone CR both become one line feed as the bytes come in), read in blocks through the
// platform's file seam, the progress bar advanced after every refill. Offsets count the
// normalised bytes. The window holds everything from a point its user keeps (the oldest byte
// it still looks at) to the furthest byte read; a position before the window is read again
// from the file.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace langc {

// A position in the normalised text: the state in front of one byte.
struct SourcePos {
  uint64_t offset = 0;
  uint32_t line = 1;
  uint32_t column = 0;
};

struct ReadError {
  int result;           // PL_OPEN's result for this failure
  uint16_t reason = 0;  // kLangReason...: why, where the result alone does not tell
};

// The bytes read from the file at a time: the first window ends at this offset.
constexpr size_t kReadBlock = 65536;

class SourceInput {
 public:
  explicit SourceInput(plat::File file, uint64_t size);

  // The window: the bytes from offset Base() to End() (exclusive), at Data().
  const char* Data() const { return buf_.data(); }
  uint64_t Base() const { return base_; }
  uint64_t End() const { return base_ + len_; }
  const char* At(uint64_t offset) const { return buf_.data() + (offset - base_); }
  // Reads the next block behind End(); the bytes before keep (which lies in the window) may go.
  // False when nothing changed: at the end of the file, with the window where it was. Pointers
  // into the window are invalid after a true.
  bool More(uint64_t keep);
  // Makes offset (an earlier position, perhaps before the window) the window's start.
  void Rewind(uint64_t offset);
  // Lines of the file as far as it has been read: 1 + the line feeds so far.
  uint32_t LinesRead() const { return 1 + newlines_; }

  // Line by line (the reading with markers). The next line without its line feed; hadLF tells
  // whether one followed (false only for the file's last line). False at the end of the file.
  // The line stays valid until the next call; bytes from keep on (keep at or before the line's
  // start) stay in the window as well.
  bool NextLine(uint64_t keep, std::string_view& line, bool& hadLF);
  // The offset of the next line's first byte, and the number of that line.
  uint64_t LinePos() const { return lineAt_; }
  uint32_t Line() const { return lineNo_; }

  // At the start of the file: passes over a UTF-8 byte-order mark; true when there was one.
  bool SkipByteOrderMark();

 private:
  // Where normalised offset norm starts in the file (raw offset), recorded at each block.
  struct Checkpoint {
    uint64_t norm;
    uint64_t raw;
  };

  plat::File file_;
  uint64_t size_;
  std::vector<char> buf_;
  uint64_t base_ = 0;     // normalised offset of buf_[0]
  size_t len_ = 0;
  uint64_t raw_ = 0;      // file offset of the next block
  bool pendingCR_ = false;  // the last block ended with a CR whose LF may begin the next one
  bool ended_ = false;
  uint64_t furthest_ = 0;  // normalised bytes counted for newlines_
  uint32_t newlines_ = 0;
  std::vector<Checkpoint> checkpoints_;
  // The line cursor.
  uint64_t lineAt_ = 0;
  uint32_t lineNo_ = 1;
};

}  // namespace langc
