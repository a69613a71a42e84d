// Request 3: the structures of the Insert commands. Every new element is made first; only when
// all of them exist are they linked, so that a failure leaves the caller's elements untouched and
// nothing of the new ones behind.
#include <cstring>

#include "langc/interface.h"
#include "memobj/memobj.h"
#include "struct/model/model.h"

namespace langc {
namespace {

class Builder {
 public:
  ~Builder() {
    if (failed_)
      for (int i = 0; i < count_; ++i) DELETE_NODE(made_[i]->handle);
  }
  // A new element with its text; null (and the build failed) when memory runs out.
  StructElement* Make(char kind, const char* text) {
    if (failed_) return nullptr;
    StructElement* e = sg::CreateTextElement(kind, text, static_cast<uint32_t>(std::strlen(text)));
    if (!e || count_ == kMax) {
      if (e) DELETE_NODE(e->handle);
      failed_ = true;
      return nullptr;
    }
    made_[count_++] = e;
    return e;
  }
  bool Failed() const { return failed_; }

 private:
  static constexpr int kMax = 16;
  StructElement* made_[kMax];
  int count_ = 0;
  bool failed_ = false;
};

StructElement* LastOf(StructElement* e) {
  while (e->next.addr) e = e->next.addr;
  return e;
}

// Links b behind a (a is announced as changed).
void Append(StructElement* a, StructElement* b) {
  CHANGE_NODE(a->handle);
  SetLink(a->next, b);
  SetLink(b->previous, a);
}

// Makes the chain that starts at first the child list of parent.
void Own(StructElement* parent, StructElement* first) {
  CHANGE_NODE(first->handle);
  SetLink(first->previous, nullptr);
  sg::LinkList(first, parent, nullptr, nullptr);
}

struct Simple {
  int command;
  char kind;
  const char* text;
  uint16_t cursor;
};

// Commands whose structure is one element owning the body.
constexpr Simple kBodies[] = {
    {LANGC_CMD_BLOCK, kKindBlock, "", 1},
    {LANGC_CMD_FUNCTION, kKindBlock, "()", 1},
    {LANGC_CMD_FOR, kKindLoop, "for ()", 6},
    {LANGC_CMD_DO_WHILE, kKindLoopUntil, "while ();", 8},
    {LANGC_CMD_WHILE, kKindLoop, "while ()", 8},
};
// Commands whose structure owns a branch pair: the body left, one empty text right.
constexpr Simple kBranches[] = {
    {LANGC_CMD_IFDEF, kKindConditional, "#ifdef ", 8},
    {LANGC_CMD_IF, kKindIf, "if ()", 5},
};
// Commands that append one element behind the enclosed run.
constexpr Simple kSingles[] = {
    {LANGC_CMD_BREAK, kKindText, "break;", 7},
    {LANGC_CMD_RETURN, kKindText, "return ;", 8},
    {LANGC_CMD_TEXT, kKindText, "", 1},
    {LANGC_CMD_COMMENT, kKindComment, "", 1},
};

template <size_t N>
const Simple* Find(const Simple (&table)[N], int command) {
  for (const Simple& s : table)
    if (s.command == command) return &s;
  return nullptr;
}

}  // namespace

int InsertStructure(int command, LangcInsertRecord* record) {
  if (!record) return 0;
  StructElement* enclosed = record->enclosed;
  Builder make;
  StructElement* top = nullptr;
  StructElement* subtree = nullptr;
  uint16_t cursor = 1;
  if (const Simple* s = Find(kBodies, command)) {
    top = make.Make(s->kind, s->text);
    StructElement* body = enclosed ? enclosed : make.Make(kKindText, "");
    if (make.Failed()) return 0;
    Own(top, body);
    subtree = top;
    cursor = s->cursor;
  } else if (const Simple* s = Find(kBranches, command)) {
    top = make.Make(s->kind, s->text);
    StructElement* pair = make.Make(kKindBranchPair, "");
    StructElement* body = enclosed ? enclosed : make.Make(kKindText, "");
    StructElement* right = make.Make(kKindText, "");
    if (make.Failed()) return 0;
    Own(pair, body);
    Append(pair, right);
    Own(top, pair);
    subtree = top;
    cursor = s->cursor;
  } else if (command == LANGC_CMD_SWITCH) {
    top = make.Make(kKindSwitch, "switch ()");
    StructElement* pair = make.Make(kKindBranchPair, "");
    StructElement* cases[3];
    for (StructElement*& c : cases) {
      c = make.Make(kKindBlock, "case :");
      StructElement* empty = make.Make(kKindText, "");
      StructElement* brk = make.Make(kKindText, "break;");
      if (make.Failed()) return 0;
      Append(empty, brk);
      Own(c, empty);
    }
    StructElement* right = make.Make(kKindText, "");
    if (make.Failed()) return 0;
    Append(cases[0], cases[1]);
    Append(cases[1], cases[2]);
    if (enclosed) Append(LastOf(enclosed), cases[0]);
    Own(pair, enclosed ? enclosed : cases[0]);
    Append(pair, right);
    Own(top, pair);
    subtree = top;
    cursor = 9;
  } else if (command == LANGC_CMD_CASE) {
    top = make.Make(kKindBlock, "case :");
    StructElement* body = enclosed ? enclosed : make.Make(kKindText, "");
    StructElement* brk = make.Make(kKindText, "break;");
    if (make.Failed()) return 0;
    Append(LastOf(body), brk);
    Own(top, body);
    subtree = top;
    cursor = 6;
  } else if (const Simple* s = Find(kSingles, command)) {
    top = make.Make(s->kind, s->text);
    if (make.Failed()) return 0;
    if (enclosed) {
      StructElement* last = LastOf(enclosed);
      Append(last, top);
      SetLink(top->parent, last->parent.addr);
      subtree = enclosed;
    } else {
      subtree = top;
    }
    cursor = s->cursor;
  } else {
    return 0;
  }
  record->subtree = subtree;
  record->cursorElement = top;
  record->cursorPosition = cursor;
  return 1;
}

}  // namespace langc
