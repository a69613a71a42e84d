// The parts both older formats share: the buffered file, appending elements and reading their
// texts, the test for conditional compilation, and the finishing of an imported tree.
#include "struct/docs/import.h"

#include <cstring>

#include "memobj/memobj.h"
#include "platform/charset.h"
#include "struct/docs/document_io.h"
#include "struct/model/model.h"

namespace sg::import {

// Both functions throw, so the recursive readers need no error returns: one call unwinds every
// level of the tree walk.
void NoMemory() { throw Failure{kOpenNoMemory}; }
void Malformed() { throw Failure{kOpenFileError}; }

File::File(const char* name) : f_(plat::file_open(name, false)) {
  if (!f_) Malformed();
  int64_t size = plat::file_size(f_.get());
  size_ = size < 0 ? 0 : static_cast<uint64_t>(size);
}

void File::Fill() {
  // Runs only when the buffer is used up (pos_ == len_), so adding len_ while pos_ drops to 0
  // keeps Position() unchanged: after a full first buffer, 0 + 4096 becomes 4096 + 0.
  base_ += len_;
  pos_ = len_ = 0;
  int64_t n = plat::file_read(f_.get(), buf_, sizeof buf_);
  if (n <= 0) Malformed();
  len_ = static_cast<uint32_t>(n);
}

uint8_t File::Byte() {
  if (pos_ == len_) Fill();
  return static_cast<uint8_t>(buf_[pos_++]);
}

uint16_t File::Word() {
  // The low byte is read in a statement of its own because the operands of | have no fixed order
  // of evaluation; bytes 34 12 (hex) give 0x1234.
  uint16_t low = Byte();
  return static_cast<uint16_t>(low | Byte() << 8);
}

void File::Read(void* to, uint32_t n) {
  auto* out = static_cast<char*>(to);
  while (n) {
    if (pos_ == len_) Fill();
    uint32_t k = len_ - pos_ < n ? len_ - pos_ : n;
    std::memcpy(out, buf_ + pos_, k);
    out += k;
    pos_ += k;
    n -= k;
  }
}

void File::Skip(uint32_t n) {
  while (n) {
    // Skipped bytes are read through the buffer rather than sought over, so a skip past the end of
    // the file fails like a read.
    if (pos_ == len_) Fill();
    uint32_t k = len_ - pos_ < n ? len_ - pos_ : n;
    pos_ += k;
    n -= k;
  }
}

void File::Seek(uint64_t offset) {
  if (!plat::file_seek(f_.get(), offset)) Malformed();
  base_ = offset;
  // With len_ at 0 the next access calls Fill, which then adds nothing to the new base_.
  pos_ = len_ = 0;
}

StructElement* Append(char kind, StructElement* parent, StructElement* previous) {
  StructElement* e = CreateElement(kind);
  if (!e) NoMemory();
  SetLink(e->parent, parent);
  // The old next link is overwritten, so previous must be the last element of its list.
  if (previous) {
    CHANGE_NODE(previous->handle);
    SetLink(previous->next, e);
    SetLink(e->previous, previous);
  } else {
    CHANGE_NODE(parent->handle);
    SetLink(parent->child, e);
  }
  return e;
}

void ReadText(File& f, StructElement* e, uint32_t length) {
  if (length == 0) return;
  if (length >= mo::kMaxFragmentData) Malformed();
  uint32_t handle = 0;
  auto* data = static_cast<char*>(CREATE_FRAGMENT(&handle, length));
  if (!data) NoMemory();
  CHANGE_NODE(e->handle);
  // The element owns the fragment before the bytes arrive, so a Read that throws leaves it
  // attached to the tree.
  e->text = data;
  e->textFragment = handle;
  e->textLength = static_cast<uint16_t>(length);
  f.Read(data, length);
}

void TestConditional(StructElement* e) {
  enum { Normal, Block, Line, String, Character } state = Normal;
  const char* t = e->text;
  for (uint32_t i = 0, n = e->textLength; i < n; ++i) {
    char c = t[i], d = i + 1 < n ? t[i + 1] : 0;
    switch (state) {
      case Normal:
        if (c == '/' && d == '*') state = Block, ++i;
        else if (c == '/' && d == '/') state = Line, ++i;
        else if (c == '"') state = String;
        else if (c == '\'') state = Character;
        else if (c == '#' && d == 'i' && i + 2 < n && t[i + 2] == 'f') {
          // The three characters are enough, so #ifdef and #ifndef match too; the first hit
          // settles the kind.
          CHANGE_NODE(e->handle);
          e->kind = kKindConditional;
          return;
        }
        break;
      case Block:
        if (c == '*' && d == '/') state = Normal, ++i;
        break;
      case Line:
        if (c == '\n') state = Normal;
        break;
      case String:
        if (c == '"') state = Normal;
        break;
      case Character:
        if (c == '\'') state = Normal;
        break;
    }
  }
}

void Drop(StructElement* e) {
  XFREE(e->rowIndex);
  DELETE_NODE(e->handle);
}

namespace {

// An empty text as the only element of e's list, or behind previous.
void add_empty_text(StructElement* owner, StructElement* previous) {
  Append(kKindText, owner, previous);
}

void finish_list(StructElement* owner, uint32_t depth) {
  if (depth > 2 * kMaxDepth + 1) Malformed();  // a V below every if doubles the nesting
  if (!owner->child.addr) {
    if (HasBranchPair(owner->kind)) Append(kKindBranchPair, owner, nullptr);
    else if (HasBody(owner->kind)) add_empty_text(owner, nullptr);
  }
  // Read only now, because an if without children has just received its pair above; that pair then
  // stands alone and gets an empty text behind it as the other branch.
  StructElement* first = owner->child.addr;
  if (HasBranchPair(owner->kind) && first && first->kind == kKindBranchPair && !first->next.addr)
    add_empty_text(owner, first);
  for (StructElement* e = first; e; e = e->next.addr) {
    if (e->textLength) {
      plat::oem_to_ansi(e->text, e->textLength);
      uint32_t n = LineEndsAsRead(e->text, e->textLength);
      if (n < e->textLength) {
        // A shorter text keeps its fragment when it cannot be shrunk.
        if (void* shrunk = RESIZE_FRAGMENT(e->textFragment, n)) e->text = static_cast<char*>(shrunk);
        CHANGE_NODE(e->handle);
        // The length drops to n even when the fragment could not be shrunk, so the bytes behind n
        // no longer count as text.
        e->textLength = static_cast<uint16_t>(n);
      }
    }
    finish_list(e, depth + 1);
  }
}

}  // namespace

void Finish(StructElement* root) {
  // Must run once per tree, after the format's own conversion: a second pass would convert the
  // characters again.
  finish_list(root, 0);
  if (CheckTree(root, nullptr, 0)) Malformed();
}

}  // namespace sg::import
