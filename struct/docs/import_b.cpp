// Format B, the "structogram" format: N header lines, then at the data start 4 unused bytes,
// the count of text chunks plus one, the chunks (a continuation word, a length byte, the bytes)
// and the element records in preorder. The texts are read in a second pass: an element names
// the number of its first chunk, and chunks are numbered in file order.
#include <cstring>

#include "memobj/memobj.h"
#include "platform/ui.h"
#include "struct/docs/document_io.h"
#include "struct/docs/import.h"
#include "struct/model/model.h"

namespace sg {
namespace {

constexpr char kSignature[] = "structogram";
constexpr uint32_t kSignatureAt = 18;
constexpr uint32_t kHeaderWindow = 150;  // the header lines lie within the first 150 bytes
constexpr char kDataMark = 'N';
constexpr char kPair = 'P';  // the branch pair's letter in this format
enum : uint8_t { kHasChildren = 1, kHasNext = 2 };
enum : uint8_t { kTitle = 0x01, kComment = 0x04, kExtraList = 0x10, kSecondExtraList = 0x40 };

struct Reading {
  import::File& f;
  uint32_t chunks;     // text chunks in the file
  uint32_t counter;    // number of the next chunk
  int32_t progress;
};

void skip_extra_lists(import::File& f, uint8_t flags) {
  if (flags & kExtraList) {
    uint8_t more;
    do {
      f.Skip(f.Word());
      f.Skip(2);
      more = f.Byte();
    } while (more == '1');
  }
  if (flags & kSecondExtraList) {
    uint16_t more;
    do {
      f.Skip(2);
      more = f.Word();
    } while (more == '1');
  }
}

// The model's kind of a record. Letters are taken as they are, P as the branch pair and T by
// its flags; a letter the model has no rules for keeps what the record holds as far as the
// model can: its text as a text, or, with a list, its text and list as a block.
char elementKind(uint8_t kind, uint8_t flags, uint8_t links) {
  switch (kind) {
    case kPair: return kKindBranchPair;
    case kKindText:
      if (flags & kTitle) return kKindRefinement;
      if (flags & kComment) return kKindComment;
      return kKindText;
    case kKindComment: case kKindRefinement: case kKindBlock: case kKindLoop: case kKindLoopUntil:
    case kKindIf: case kKindConditional: case kKindSwitch: case kKindBranchPair: case kKindR:
      return static_cast<char>(kind);
    default:
      return (links & kHasChildren) ? kKindBlock : kKindText;
  }
}

// The records of one list. The text number waits in the source line until the texts are read
// (imported elements have no source line).
void read_list(import::File& f, StructElement* parent, uint32_t depth) {
  if (depth > import::kMaxDepth) import::Malformed();
  StructElement* previous = nullptr;
  for (;;) {
    StructElement* e = import::Append(0, parent, previous);
    uint8_t kind = f.Byte(), flags = f.Byte(), links = f.Byte();
    // The record's count from the old editor is read over: an element's row count always
    // describes its row index, which the layout builds.
    f.Skip(2);
    uint16_t length = f.Word();
    e->kind = elementKind(kind, flags, links);
    e->textLength = length;
    if (length) e->sourceLine = f.Word();
    skip_extra_lists(f, flags);
    if (links & kHasChildren) read_list(f, e, depth + 1);
    if (!(links & kHasNext)) return;
    previous = e;
  }
}

// Reads the chunks of one text into e's fragment of e->textLength bytes; a text whose chunks
// hold fewer bytes keeps what they hold.
void read_chunks(Reading& r, StructElement* e) {
  uint32_t length = e->textLength;
  e->textLength = 0;
  if (length >= mo::kMaxFragmentData) import::Malformed();
  uint32_t handle = 0;
  auto* data = static_cast<char*>(CREATE_FRAGMENT(&handle, length));
  if (!data) import::NoMemory();
  CHANGE_NODE(e->handle);
  e->text = data;
  e->textFragment = handle;
  uint32_t used = 0;
  uint16_t more;
  do {
    if (r.counter > r.chunks) import::Malformed();
    more = r.f.Word();
    uint8_t n = r.f.Byte();
    if (n > length - used) import::Malformed();
    r.f.Read(data + used, n);
    used += n;
    ++r.counter;
    plat::ui_progress_level(++r.progress);
  } while (more);
  e->textLength = static_cast<uint16_t>(used);
  if (used == length) return;
  if (used == 0) {
    DELETE_FRAGMENT(handle);
    e->text = nullptr;
    e->textFragment = 0;
  } else if (void* shrunk = RESIZE_FRAGMENT(handle, used)) {
    e->text = static_cast<char*>(shrunk);
  }
}

void read_texts(Reading& r, StructElement* first) {
  for (StructElement* e = first; e; e = e->next.addr) {
    uint32_t number = e->sourceLine;
    e->sourceLine = 0;
    if (e->textLength) {
      if (number == r.counter) {
        read_chunks(r, e);
        if (e->kind == kKindIf && e->textLength) import::TestConditional(e);
      } else {
        e->textLength = 0;
      }
    }
    read_texts(r, e->child.addr);
  }
}

}  // namespace

bool IsFormatB(const char* name, uint32_t* dataStart) {
  plat::File f = plat::file_open(name, false);
  if (f == plat::kNoFile) return false;
  unsigned char head[kHeaderWindow];
  bool full = plat::file_read(f, head, sizeof head) == static_cast<int64_t>(sizeof head);
  plat::file_close(f);
  if (!full || head[0] <= '0' || head[0] > '9' ||
      std::memcmp(head + kSignatureAt, kSignature, sizeof kSignature - 1) != 0)
    return false;
  int lines = head[0] - '0';
  uint32_t i = 0;
  for (; lines > 0 && i < kHeaderWindow; ++i)
    if (head[i] == '\n') --lines;
  if (lines > 0 || i >= kHeaderWindow || head[i] != kDataMark) return false;
  if (dataStart) *dataStart = i + 2;
  return true;
}

namespace import {

void ReadFormatB(const char* name, uint32_t dataStart, StructElement* root) {
  File f(name);
  f.Seek(dataStart);
  f.Skip(4);
  uint16_t count = f.Word();
  if (count == 0) Malformed();
  int32_t c = count - 1, q = c / 4;
  plat::ui_progress_minmax(0, c + q);
  plat::ui_progress_level(q / 2);
  for (int32_t k = 0; k < c; ++k) {
    f.Skip(2);
    f.Skip(f.Byte());
  }
  read_list(f, root, 0);
  plat::ui_progress_level(q);
  f.Seek(uint64_t{dataStart} + 6);
  Reading r{f, static_cast<uint32_t>(c), 1, q};
  read_texts(r, root->child.addr);
  Finish(root);
}

}  // namespace import

}  // namespace sg
