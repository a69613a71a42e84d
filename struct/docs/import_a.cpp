// Format A, the "structogram file" format: 14 header lines, then the element records in
// preorder (kind, link byte, the text length as five ASCII digits, the text). Its trees know
// no branch pair and no comment; a sequence S groups elements, and the conversion below turns
// them into the model's shape.
#include <cstring>

#include "memobj/memobj.h"
#include "platform/ui.h"
#include "struct/docs/document_io.h"
#include "struct/docs/import.h"
#include "struct/model/model.h"

namespace sg {
namespace {

constexpr char kSignature[] = "structogram file";
constexpr uint32_t kSignatureAt = 169;
constexpr int kHeaderLines = 14;
constexpr char kSequence = 'S';
constexpr char kKinds[] = "ACFILSTU";
enum : uint8_t { kHasChildren = 1, kHasNext = 2 };
constexpr uint8_t kEndOfFileMark = 0x1A;  // what DOS programs put behind a file's last byte

// The text length: leading blanks, then digits up to the first other byte.
uint32_t decimal_length(const uint8_t* p) {
  int i = 0;
  while (i < 5 && p[i] == ' ') ++i;
  uint32_t n = 0;
  for (; i < 5 && p[i] >= '0' && p[i] <= '9'; ++i) n = n * 10 + (p[i] - '0');
  return n;
}

void read_list(import::File& f, StructElement* parent, uint32_t depth) {
  if (depth > import::kMaxDepth) import::Malformed();
  StructElement* previous = nullptr;
  for (;;) {
    StructElement* e = import::Append(0, parent, previous);
    uint8_t record[7];
    f.Read(record, sizeof record);
    if (!record[0] || !std::strchr(kKinds, record[0])) import::Malformed();
    e->kind = static_cast<char>(record[0]);
    import::ReadText(f, e, decimal_length(record + 2));
    plat::ui_progress_level(static_cast<int32_t>(f.Position() > INT32_MAX ? INT32_MAX : f.Position()));
    if (record[1] & kHasChildren) read_list(f, e, depth + 1);
    if (!(record[1] & kHasNext)) return;
    previous = e;
  }
}

// Replaces the sequence s by its list (nothing when it has none) and deletes it; the result is
// the first element that took its place, or the element that followed s.
StructElement* dissolve(StructElement* s) {
  StructElement* parent = s->parent.addr;
  StructElement* previous = s->previous.addr;
  StructElement* next = s->next.addr;
  StructElement* first = s->child.addr;
  StructElement* last = first;
  for (StructElement* c = first; c; c = c->next.addr) {
    CHANGE_NODE(c->handle);
    SetLink(c->parent, parent);
    last = c;
  }
  StructElement* head = first ? first : next;
  if (head) {
    CHANGE_NODE(head->handle);
    SetLink(head->previous, previous);
  }
  if (previous) {
    CHANGE_NODE(previous->handle);
    SetLink(previous->next, head);
  } else {
    CHANGE_NODE(parent->handle);
    SetLink(parent->child, head);
  }
  // The elements behind s follow its last child, so that none of them is lost.
  if (first && next) {
    CHANGE_NODE(last->handle);
    SetLink(last->next, next);
    CHANGE_NODE(next->handle);
    SetLink(next->previous, last);
  }
  import::Drop(s);
  return head;
}

// Gives an if or switch its branch pair: a leading sequence becomes it (without its text, as a
// dissolved sequence goes without it); otherwise a new one takes the first element as the left
// branch, and the rest form the right branch.
void make_branch_pair(StructElement* e) {
  StructElement* first = e->child.addr;
  if (first && first->kind == kSequence) {
    CHANGE_NODE(first->handle);
    first->kind = kKindBranchPair;
    if (first->textFragment) DELETE_FRAGMENT(first->textFragment);
    first->textFragment = 0;
    first->text = nullptr;
    first->textLength = 0;
    return;
  }
  StructElement* v = CreateElement(kKindBranchPair);
  if (!v) import::NoMemory();
  SetLink(v->parent, e);
  CHANGE_NODE(e->handle);
  SetLink(e->child, v);
  if (!first) return;
  StructElement* rest = first->next.addr;
  SetLink(v->child, first);
  CHANGE_NODE(first->handle);
  SetLink(first->parent, v);
  SetLink(first->next, nullptr);
  SetLink(v->next, rest);
  if (rest) {
    CHANGE_NODE(rest->handle);
    SetLink(rest->previous, v);
  }
}

void convert_list(StructElement* owner) {
  StructElement* e = owner->child.addr;
  while (e) {
    if (e->kind == kSequence) {
      e = dissolve(e);
      continue;
    }
    if (e->kind == kKindIf) import::TestConditional(e);
    if (HasBranchPair(e->kind)) make_branch_pair(e);
    if (e->child.addr) convert_list(e);
    e = e->next.addr;
  }
}

}  // namespace

bool IsFormatA(const char* name) {
  plat::File f = plat::file_open(name, false);
  if (f == plat::kNoFile) return false;
  // A file that begins with the header marker of structure-commented C (behind a byte-order
  // mark perhaps) is C, whatever its texts put at the signature's place: what the editor
  // saves must open again as C.
  char start[9] = {};
  int64_t n = plat::file_read(f, start, sizeof start);
  bool bom = n >= 3 && std::memcmp(start, "\xEF\xBB\xBF", 3) == 0;
  if (n >= (bom ? 9 : 6) && std::memcmp(start + (bom ? 3 : 0), "/*~~*/", 6) == 0) {
    plat::file_close(f);
    return false;
  }
  char at[sizeof kSignature - 1];
  bool yes = plat::file_seek(f, kSignatureAt) &&
             plat::file_read(f, at, sizeof at) == static_cast<int64_t>(sizeof at) &&
             std::memcmp(at, kSignature, sizeof at) == 0;
  plat::file_close(f);
  return yes;
}

namespace import {

void ReadFormatA(const char* name, StructElement* root) {
  File f(name);
  plat::ui_progress_minmax(0, static_cast<int32_t>(f.Size() > INT32_MAX ? INT32_MAX : f.Size()));
  for (int lines = 0; lines < kHeaderLines;)
    if (f.Byte() == '\n') ++lines;
  read_list(f, root, 0);
  // The last record ends the file (line ends, blanks or an end-of-file mark may follow): a
  // file that goes on is something else whose first bytes happened to read as records.
  while (f.Position() < f.Size()) {
    const uint8_t b = f.Byte();
    if (b != '\r' && b != '\n' && b != ' ' && b != '\t' && b != kEndOfFileMark) Malformed();
  }
  convert_list(root);
  Finish(root);
}

}  // namespace import

}  // namespace sg
