// The reader's view of a source file: bytes in blocks through the platform's file seam, line
// ends normalised (CR LF and a lone CR both read as one line feed), the line number and the
// column of the next byte, the progress bar advanced after every refill, and a way back to an
// earlier position for the restructurer's second look at a construct.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"

namespace langc {

// A position that Seek can return to (the state in front of one byte).
struct SourcePos {
  uint64_t offset = 0;  // raw byte offset in the file
  uint32_t line = 1;
  uint32_t column = 0;
};

struct ReadError {
  int result;           // PL_OPEN's result for this failure
  uint16_t reason = 0;  // kLangReason...: why, where the result alone does not tell
};

class SourceInput {
 public:
  explicit SourceInput(plat::File file, uint64_t size);

  // The next byte (a line end as '\n'), or -1 at the end of the file.
  int Get() {
    if (pos_ == len_ && !Fill()) return -1;
    int c = static_cast<unsigned char>(buf_[pos_++]);
    if (c == '\r') {
      if ((pos_ < len_ || Fill()) && buf_[pos_] == '\n') ++pos_;
      c = '\n';
    }
    if (c == '\n') {
      ++line_;
      column_ = 0;
    } else {
      ++column_;
    }
    return c;
  }
  // The next byte without taking it (a line end as '\n'), or -1.
  int Peek() {
    if (pos_ == len_ && !Fill()) return -1;
    int c = static_cast<unsigned char>(buf_[pos_]);
    return c == '\r' ? '\n' : c;
  }
  // Appends the run of bytes for which in(byte) holds to out (in never holds for a line
  // end): a fast path for words and blanks.
  template <typename In>
  void AppendRun(std::string& out, In in) {
    for (;;) {
      if (pos_ == len_ && !Fill()) return;
      size_t e = pos_;
      while (e < len_ && in(static_cast<unsigned char>(buf_[e]))) ++e;
      out.append(buf_.data() + pos_, e - pos_);
      column_ += static_cast<uint32_t>(e - pos_);
      pos_ = e;
      if (e < len_) return;
    }
  }

  // Appends the rest of the current line to out and takes its line end (as Get does); false
  // when the file ended without one.
  bool ReadLine(std::string& out) {
    for (;;) {
      if (pos_ == len_ && !Fill()) return false;
      const char* b = buf_.data() + pos_;
      size_t n = len_ - pos_;
      const void* lf = std::memchr(b, '\n', n);
      size_t k = lf ? static_cast<size_t>(static_cast<const char*>(lf) - b) : n;
      if (const void* cr = std::memchr(b, '\r', k)) k = static_cast<size_t>(static_cast<const char*>(cr) - b);
      out.append(b, k);
      column_ += static_cast<uint32_t>(k);
      pos_ += k;
      if (pos_ < len_) {
        Get();
        return true;
      }
    }
  }

  // At the start of the file: passes over a UTF-8 byte-order mark; true when there was one.
  bool SkipByteOrderMark() {
    if (pos_ == len_ && !Fill()) return false;
    if (len_ - pos_ < 3 || static_cast<unsigned char>(buf_[pos_]) != 0xEF ||
        static_cast<unsigned char>(buf_[pos_ + 1]) != 0xBB || static_cast<unsigned char>(buf_[pos_ + 2]) != 0xBF)
      return false;
    pos_ += 3;
    return true;
  }

  SourcePos Pos() const { return {base_ + pos_, line_, column_}; }
  void Seek(const SourcePos& p);
  uint32_t Line() const { return line_; }

 private:
  bool Fill();

  plat::File file_;
  uint64_t size_;
  std::vector<char> buf_;
  uint64_t base_ = 0;  // file offset of buf_[0]
  size_t pos_ = 0;
  size_t len_ = 0;
  uint32_t line_ = 1;
  uint32_t column_ = 0;
  bool ended_ = false;
};

}  // namespace langc
