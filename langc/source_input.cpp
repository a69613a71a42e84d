// Block reading of a source file into a window of normalised bytes, with a progress report per
// refill and a way back to any earlier position.
#include "langc/source_input.h"

#include <algorithm>

#include "langc/langc.h"
#include "langc/scan.h"
#include "platform/ui.h"

namespace langc {

SourceInput::SourceInput(plat::File file, uint64_t size) : file_(file), size_(size), buf_(kReadBlock + 1) {}

bool SourceInput::More(uint64_t keep) {
  if (ended_) return false;
  size_t drop = keep > base_ ? static_cast<size_t>(std::min<uint64_t>(keep - base_, len_)) : 0;
  if (drop) {
    std::memmove(buf_.data(), buf_.data() + drop, len_ - drop);
    base_ += drop;
    len_ -= drop;
  }
  // A large part kept (a long token or text) is matched by a read as large, so that looking at
  // it again after each refill costs no more than reading it.
  size_t block = std::max(kReadBlock, len_);
  // Growing may move the window even when nothing more is read (at the end of the file).
  const char* window = buf_.data();
  if (buf_.size() < len_ + block + 1) buf_.resize(len_ + block + 1);
  const bool moved = buf_.data() != window;
  for (;;) {
    uint64_t at = base_ + len_;
    if (checkpoints_.empty() || checkpoints_.back().norm < at)
      checkpoints_.push_back({at, pendingCR_ ? raw_ - 1 : raw_});
    // Behind a held-back CR the block is read one byte further on, so that its line feed fits.
    char* dst = buf_.data() + len_;
    char* src = dst + (pendingCR_ ? 1 : 0);
    int64_t n = plat::file_read(file_, src, block);
    if (n < 0) throw ReadError{PL_CANNOT_OPEN};
    raw_ += static_cast<uint64_t>(n);
    const char* end = src + n;
    if (pendingCR_) {
      *dst++ = '\n';
      if (src < end && *src == '\n') ++src;
      pendingCR_ = false;
    }
    while (src < end) {
      const char* cr = FindByte(src, end, '\r');
      size_t run = static_cast<size_t>(cr - src);
      if (dst != src) std::memmove(dst, src, run);
      dst += run;
      if (cr == end) break;
      src = const_cast<char*>(cr) + 1;
      if (src == end) {
        pendingCR_ = true;  // its line feed may be the next block's first byte
        break;
      }
      *dst++ = '\n';
      if (*src == '\n') ++src;
    }
    size_t added = static_cast<size_t>(dst - (buf_.data() + len_));
    if (n == 0) ended_ = true;
    uint64_t from = base_ + len_;
    len_ += added;
    if (End() > furthest_) {
      size_t skip = furthest_ > from ? static_cast<size_t>(furthest_ - from) : 0;
      const char* b = buf_.data() + (from - base_) + skip;
      newlines_ += static_cast<uint32_t>(CountByte(b, buf_.data() + len_, '\n'));
      furthest_ = End();
    }
    plat::ui_progress_level(static_cast<int32_t>(raw_ > INT32_MAX ? INT32_MAX : raw_));
    if (added > 0 || drop > 0 || ended_) return added > 0 || drop > 0 || moved;
  }
}

void SourceInput::Rewind(uint64_t offset) {
  if (offset >= base_) return;
  auto it = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), offset,
                             [](uint64_t o, const Checkpoint& c) { return o < c.norm; });
  const Checkpoint c = *(it - 1);  // the first checkpoint is at 0
  if (!plat::file_seek(file_, c.raw)) throw ReadError{PL_CANNOT_OPEN};
  raw_ = c.raw;
  base_ = c.norm;
  len_ = 0;
  pendingCR_ = false;
  ended_ = false;
  while (End() <= offset && More(std::min(offset, End()))) {
  }
}

bool SourceInput::NextLine(uint64_t keep, std::string_view& line, bool& hadLF) {
  size_t scanned = 0;  // bytes of the line known to hold no line feed
  for (;;) {
    const char* b = At(lineAt_);
    size_t n = static_cast<size_t>(End() - lineAt_);
    if (const char* lf = FindByte(b + scanned, b + n, '\n'); lf != b + n) {
      size_t k = static_cast<size_t>(lf - b);
      line = std::string_view(b, k);
      hadLF = true;
      lineAt_ += k + 1;
      ++lineNo_;
      return true;
    }
    scanned = n;
    if (!More(keep)) {
      if (n == 0) return false;
      line = std::string_view(At(lineAt_), n);
      hadLF = false;
      lineAt_ += n;
      return true;
    }
  }
}

bool SourceInput::SkipByteOrderMark() {
  while (len_ < 3 && More(0)) {
  }
  if (len_ < 3 || static_cast<unsigned char>(buf_[0]) != 0xEF || static_cast<unsigned char>(buf_[1]) != 0xBB ||
      static_cast<unsigned char>(buf_[2]) != 0xBF)
    return false;
  lineAt_ = 3;
  return true;
}

}  // namespace langc
