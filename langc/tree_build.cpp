// Element creation, list linking and text placement for the two reading modes.
#include "langc/tree_build.h"

#include <cstring>

#include "langc/format.h"
#include "langc/langc.h"
#include "iface/struct_document.h"
#include "memobj/memobj.h"
#include "struct/model/model.h"

namespace langc {

void NoMemory() { throw ReadError{PL_NO_MEMORY, kLangReasonMemory}; }
void LineTooLong() { throw ReadError{PL_NO_MEMORY, kLangReasonLineTooLong}; }
void TooDeep() { throw ReadError{PL_NO_MEMORY, kLangReasonTooDeep}; }

StructElement* Append(List& list, char kind, uint32_t line) {
  StructElement* e = CreateElement(kind);
  if (!e) NoMemory();
  e->sourceLine = line;
  SetLink(e->parent, list.owner);
  if (list.last) {
    CHANGE_NODE(list.last->handle);
    SetLink(list.last->next, e);
    SetLink(e->previous, list.last);
  } else {
    CHANGE_NODE(list.owner->handle);
    SetLink(list.owner->child, e);
  }
  list.last = e;
  return e;
}

void EnsureNotEmpty(List& list, uint32_t line) {
  if (!list.last) Append(list, kKindText, line);
}

void TruncateList(List& list, StructElement* after) {
  StructElement* first = after ? after->next.addr : list.owner->child.addr;
  if (after) {
    CHANGE_NODE(after->handle);
    SetLink(after->next, nullptr);
  } else {
    CHANGE_NODE(list.owner->handle);
    SetLink(list.owner->child, nullptr);
  }
  DeleteList(first);
  list.last = after;
}

std::vector<LineInfo> ScanLines(std::string_view t) {
  std::vector<LineInfo> lines;
  enum { Code, Block, Line, Str, Chr } state = Code;
  bool cont = false;
  lines.push_back({0, false, false});
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (c == '\n') {
      bool spliced = i > 0 && t[i - 1] == '\\';
      if (state == Line && !spliced) state = Code;
      if ((state == Str || state == Chr) && !spliced) state = Code;  // unterminated literal
      cont = spliced;
      if (i + 1 < t.size()) lines.push_back({i + 1, state != Code, cont});
      continue;
    }
    switch (state) {
      case Code:
        if (c == '/' && i + 1 < t.size() && t[i + 1] == '*') { state = Block; ++i; }
        else if (c == '/' && i + 1 < t.size() && t[i + 1] == '/') { state = Line; ++i; }
        else if (c == '"') state = Str;
        else if (c == '\'') state = Chr;
        break;
      case Block:
        if (c == '*' && i + 1 < t.size() && t[i + 1] == '/') { state = Code; ++i; }
        break;
      case Line:
        break;
      case Str:
      case Chr:
        if (c == '\\' && i + 1 < t.size() && t[i + 1] != '\n') ++i;
        else if (c == (state == Str ? '"' : '\'')) state = Code;
        break;
    }
  }
  return lines;
}

void StripIndent(std::string& text, uint32_t count) {
  if (count == 0 || text.empty()) return;
  std::string out;
  out.reserve(text.size());
  bool cont = false;
  size_t i = 0;
  while (i < text.size()) {
    size_t eol = text.find('\n', i);
    size_t end = eol == std::string::npos ? text.size() : eol + 1;
    size_t s = i;
    if (!cont)
      for (uint32_t k = 0; k < count && s < end && (text[s] == ' ' || text[s] == '\t'); ++k) ++s;
    out.append(text, s, end - s);
    cont = eol != std::string::npos && eol > i && text[eol - 1] == '\\';
    i = end;
  }
  text.swap(out);
}

namespace {

void set_fragment(StructElement* e, std::string_view text) {
  if (text.empty()) return;
  uint32_t handle = 0;
  auto* data = static_cast<char*>(CREATE_FRAGMENT(&handle, static_cast<uint32_t>(text.size())));
  if (!data) NoMemory();
  std::memcpy(data, text.data(), text.size());
  CHANGE_NODE(e->handle);
  e->text = data;
  e->textFragment = handle;
  e->textLength = static_cast<uint16_t>(text.size());
}

// Counts the line feeds in front of offset.
uint32_t lines_before(std::string_view t, size_t offset) {
  uint32_t n = 0;
  for (size_t i = 0; i < offset; ++i) n += t[i] == '\n';
  return n;
}

}  // namespace

void GiveText(List& list, StructElement* e, std::string_view text) {
  if (text.size() <= kMaxText) {
    set_fragment(e, text);
    return;
  }
  if (e->kind != kKindText) throw TooLong{};
  std::vector<LineInfo> lines = ScanLines(text);
  uint32_t line = e->sourceLine;
  StructElement* target = e;
  size_t from = 0;
  size_t li = 0;
  while (text.size() - from > kMaxText) {
    // The last clean line start that keeps the piece within the limit.
    size_t cut = 0;
    while (li < lines.size() && lines[li].start - from <= kMaxText) {
      if (lines[li].start > from && !lines[li].inside && !lines[li].continuation)
        cut = lines[li].start;
      ++li;
    }
    if (cut == 0) throw TooLong{};
    set_fragment(target, text.substr(from, cut - from));
    line += lines_before(text.substr(from, cut - from), cut - from);
    from = cut;
    target = Append(list, kKindText, line);
  }
  set_fragment(target, text.substr(from));
}

std::vector<std::string_view> SplitAtEmptyLines(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::vector<LineInfo> lines = ScanLines(text);
  auto blank = [&](size_t k) {
    size_t s = lines[k].start;
    size_t e = k + 1 < lines.size() ? lines[k + 1].start : text.size();
    for (size_t i = s; i < e; ++i)
      if (text[i] != ' ' && text[i] != '\t' && text[i] != '\n') return false;
    return true;
  };
  size_t pieceStart = std::string_view::npos;
  size_t pieceEnd = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    bool clean = !lines[k].inside && !lines[k].continuation;
    size_t end = k + 1 < lines.size() ? lines[k + 1].start : text.size();
    if (clean && blank(k)) {
      if (pieceStart != std::string_view::npos) pieces.push_back(text.substr(pieceStart, pieceEnd - pieceStart));
      pieceStart = std::string_view::npos;
      continue;
    }
    if (pieceStart == std::string_view::npos) pieceStart = lines[k].start;
    pieceEnd = end;
  }
  if (pieceStart != std::string_view::npos) pieces.push_back(text.substr(pieceStart, pieceEnd - pieceStart));
  return pieces;
}

}  // namespace langc
