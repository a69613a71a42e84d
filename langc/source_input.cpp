// Block reading of a source file with normalised line ends and a progress report per refill.
#include "langc/source_input.h"

#include "langc/langc.h"
#include "platform/ui.h"

namespace langc {

namespace {
constexpr size_t kBlock = 65536;
}

SourceInput::SourceInput(plat::File file, uint64_t size) : file_(file), size_(size), buf_(kBlock + 1) {}

bool SourceInput::Fill() {
  if (ended_) return false;
  // Keep the last byte so that a CR at the end of a block still sees its LF: the block is
  // read behind it and the unread tail moved to the front.
  size_t keep = len_ - pos_;
  if (keep) buf_[0] = buf_[pos_];
  base_ += pos_;
  pos_ = 0;
  len_ = keep;
  int64_t n = plat::file_read(file_, buf_.data() + keep, kBlock);
  if (n < 0) throw ReadError{PL_CANNOT_OPEN};
  len_ += static_cast<size_t>(n);
  if (n == 0) ended_ = true;
  plat::ui_progress_level(static_cast<int32_t>(base_ + len_ > INT32_MAX ? INT32_MAX : base_ + len_));
  return len_ > pos_;
}

void SourceInput::Seek(const SourcePos& p) {
  if (p.offset >= base_ && p.offset <= base_ + len_) {
    pos_ = static_cast<size_t>(p.offset - base_);
  } else {
    if (!plat::file_seek(file_, p.offset)) throw ReadError{PL_CANNOT_OPEN};
    base_ = p.offset;
    pos_ = len_ = 0;
    ended_ = false;
  }
  line_ = p.line;
  column_ = p.column;
}

}  // namespace langc
