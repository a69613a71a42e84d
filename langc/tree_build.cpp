// Element creation, list linking and text placement for the two reading modes.
#include "langc/tree_build.h"

#include <cstring>

#include "langc/format.h"
#include "langc/langc.h"
#include "langc/scan.h"
#include "iface/struct_document.h"
#include "memobj/memobj.h"
#include "struct/model/model.h"

namespace langc {

// A node or fragment that could not be made: memory ran out, or the pool cannot grow further
// (then more memory would not help, and the user is told so).
void NoMemory() {
  throw ReadError{PL_NO_MEMORY, MEMOBJ_POOL_FULL() ? kLangReasonPoolFull : kLangReasonMemory};
}
void LineTooLong() { throw ReadError{PL_NO_MEMORY, kLangReasonLineTooLong}; }
void TooDeep() { throw ReadError{PL_NO_MEMORY, kLangReasonTooDeep}; }

StructElement* Append(List& list, char kind, uint32_t line) {
  StructElement* e = sg::CreateElement(kind);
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

void TruncateList(List& list, StructElement* after) {
  StructElement* first = after ? after->next.addr : list.owner->child.addr;
  if (after) {
    CHANGE_NODE(after->handle);
    SetLink(after->next, nullptr);
  } else {
    CHANGE_NODE(list.owner->handle);
    SetLink(list.owner->child, nullptr);
  }
  sg::DeleteList(first, nullptr);
  list.last = after;
}

TextLex LineState(std::string_view t, size_t i, size_t eol, TextLex st) {
  while (i < eol) {
    switch (st) {
      case TextLex::Code:
        // Only a slash and the quotes can change the state of code.
        i = static_cast<size_t>(FindAny(t.data() + i, t.data() + eol, '/', '"', '\'', '\'') - t.data());
        if (i == eol) return st;
        if (t[i] == '/') {
          if (i + 1 < eol && t[i + 1] == '*') st = TextLex::Block, ++i;
          else if (i + 1 < eol && t[i + 1] == '/') return TextLex::Line;
        } else {
          st = t[i] == '"' ? TextLex::Str : TextLex::Chr;
        }
        ++i;
        break;
      case TextLex::Block:
        for (;;) {
          const char* star = FindByte(t.data() + i, t.data() + eol, '*');
          if (star == t.data() + eol) return st;
          i = static_cast<size_t>(star - t.data()) + 1;
          if (i < eol && t[i] == '/') break;
        }
        st = TextLex::Code;
        ++i;
        break;
      case TextLex::Line:
        return st;
      case TextLex::Str:
      case TextLex::Chr: {
        const char quote = st == TextLex::Str ? '"' : '\'';
        for (; i < eol; ++i) {
          if (t[i] == '\\' && i + 1 < eol) ++i;
          else if (t[i] == quote) break;
        }
        if (i == eol) return st;
        st = TextLex::Code;
        ++i;
        break;
      }
    }
  }
  return st;
}

TextLex AtLineEnd(std::string_view t, size_t eol, TextLex st, bool& spliced) {
  spliced = eol > 0 && t[eol - 1] == '\\';
  // A line comment and a literal end with a line end that no backslash joins.
  if (!spliced && (st == TextLex::Line || st == TextLex::Str || st == TextLex::Chr)) return TextLex::Code;
  return st;
}

std::vector<LineInfo> ScanLines(std::string_view t) {
  std::vector<LineInfo> lines;
  TextLex state = TextLex::Code;
  bool cont = false;
  size_t i = 0;
  while (i < t.size()) {
    lines.push_back({i, state != TextLex::Code, cont});
    size_t eol = static_cast<size_t>(FindByte(t.data() + i, t.data() + t.size(), '\n') - t.data());
    state = AtLineEnd(t, eol, LineState(t, i, eol, state), cont);
    i = eol + 1;
  }
  if (lines.empty()) lines.push_back({0, false, false});
  return lines;
}

// The lexical state matters only where a line looks empty: there it tells whether the line
// splits the text. It is followed lazily, up to such a line, from the text itself, which is
// therefore never the output when pieces are asked for.
size_t ShapeText(std::string_view text, uint32_t strip, char* out, std::vector<TextPiece>* pieces) {
  if (pieces) pieces->clear();
  TextLex state = TextLex::Code;  // the state at the start of the line at stateAt
  size_t stateAt = 0;
  bool cont = false;     // the line continues the one before
  bool open = false;     // a piece is being gathered
  uint32_t line = 0;
  size_t i = 0, w = 0;
  const size_t n = text.size();
  while (i < n) {
    size_t eol = static_cast<size_t>(FindByte(text.data() + i, text.data() + n, '\n') - text.data());
    size_t end = eol < n ? eol + 1 : n;
    size_t s = i;
    if (!cont)
      for (uint32_t k = 0; k < strip && s < end && (text[s] == ' ' || text[s] == '\t'); ++k) ++s;
    bool empty = false;
    if (pieces && !cont) {
      size_t b = s;
      while (b < eol && (text[b] == ' ' || text[b] == '\t')) ++b;
      if (b == eol) {
        for (bool joined; stateAt < i;) {
          size_t e = static_cast<size_t>(FindByte(text.data() + stateAt, text.data() + n, '\n') - text.data());
          state = AtLineEnd(text, e, LineState(text, stateAt, e, state), joined);
          stateAt = e + 1;
        }
        empty = state == TextLex::Code;
      }
    }
    // A backslash at the line's end joins the next line to it, whatever the state; taken before
    // the line moves (out may be text itself).
    const bool spliced = eol > 0 && text[eol - 1] == '\\';
    if (empty) {
      if (open) pieces->back().length = w - pieces->back().start;
      open = false;
    } else {
      if (pieces && !open) pieces->push_back({w, 0, line});
      open = true;
      std::memmove(out + w, text.data() + s, end - s);
      w += end - s;
    }
    cont = spliced;
    ++line;
    i = end;
  }
  if (open && pieces) pieces->back().length = w - pieces->back().start;
  return w;
}

void StripIndent(std::string& text, uint32_t count) {
  if (count == 0 || text.empty()) return;
  text.resize(ShapeText(text, count, text.data(), nullptr));
}

namespace {

// The texts of a document just read are packed: most are short and few ever change.
void SetFragment(StructElement* e, std::string_view text) {
  if (text.empty()) return;
  uint32_t handle = 0;
  auto* data = static_cast<char*>(
      MEMOBJ_CREATE_PACKED_FRAGMENT(&handle, static_cast<uint32_t>(text.size())));
  if (!data) {
    DELETE_FRAGMENT(handle);  // a fragment without data
    NoMemory();
  }
  std::memcpy(data, text.data(), text.size());
  CHANGE_NODE(e->handle);
  e->text = data;
  e->textFragment = handle;
  e->textLength = static_cast<uint16_t>(text.size());
}

// Counts the line feeds in front of offset.
uint32_t LinesBefore(std::string_view t, size_t offset) {
  uint32_t n = 0;
  for (size_t i = 0; i < offset; ++i) n += t[i] == '\n';
  return n;
}

}  // namespace

bool CutAtLines(List& list, StructElement* e, std::string_view text, bool final);

// Lines longer than this are broken where a line break keeps the meaning, so that every
// line fits an element with room to spare.
constexpr size_t kBreakAt = kMaxText / 2;

// Breaks every line of a code text that is longer than kBreakAt: at a blank between tokens
// (which becomes a line feed), inside a string literal (closed and opened again: adjacent
// literals are joined by the compiler), inside a block comment (closed and opened again) or
// a line comment (continued as a new one). Directive lines, and lines a backslash continues,
// are left as they are. A line with no such place stays too long.
std::string BreakLongLines(std::string_view t) {
  enum { Code, Block, Line, Str, Chr } state = Code;
  std::string out;
  out.reserve(t.size() + t.size() / kBreakAt * 4 + 16);
  size_t lineStart = 0;   // in out
  size_t candidate = std::string::npos;  // in out: where the current line can be broken
  int candidateKind = 0;  // 1 blank, 2 string, 3 block comment, 4 line comment
  bool directive = false, joined = false, lineBegins = true;
  size_t escapeEnd = 0;  // in t: the end of the last escape in a literal
  size_t commentStart = 0;  // in out: where the current block comment (or its last piece) begins
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (c == '\n') {
      bool spliced = i > 0 && t[i - 1] == '\\';
      if (!spliced && (state == Line || state == Str || state == Chr)) state = Code;
      if (!spliced && state != Block) directive = false;
      // A long block comment is closed at a line end and opened again on the next line.
      bool reopen = state == Block && !directive && !joined && !spliced && out.size() - commentStart > kBreakAt;
      if (reopen) out += "*/";
      joined = spliced;
      out += c;
      if (reopen) {
        out += "/*";
        commentStart = out.size();
      }
      lineStart = out.size();
      candidate = std::string::npos;
      lineBegins = true;
      continue;
    }
    if (lineBegins && state == Code && !joined && c != ' ' && c != '\t') {
      directive = c == '#';
      lineBegins = false;
    }
    bool free = !directive && !joined;
    // Places in front of c.
    if (free) {
      if (state == Code && (c == ' ' || c == '\t')) {
        candidate = out.size(), candidateKind = 1;
      } else if (state == Str && i >= escapeEnd && c != '"') {
        candidate = out.size(), candidateKind = 2;
      } else if (state == Block && c != '*' && c != '/' && out.size() > 0 && out.back() != '*') {
        candidate = out.size(), candidateKind = 3;
      } else if (state == Line && c != '\\') {
        candidate = out.size(), candidateKind = 4;
      }
    }
    out += c;
    switch (state) {
      case Code:
        if (c == '/' && i + 1 < t.size() && t[i + 1] == '*') {
          state = Block;
          out += t[++i];
          commentStart = out.size();
        } else if (c == '/' && i + 1 < t.size() && t[i + 1] == '/') {
          state = Line;
          out += t[++i];
        } else if (c == '"') {
          state = Str;
        } else if (c == '\'') {
          state = Chr;
        }
        break;
      case Block:
        if (c == '*' && i + 1 < t.size() && t[i + 1] == '/') { state = Code; out += t[++i]; }
        break;
      case Line:
        break;
      case Str:
      case Chr:
        if (c == '\\' && i + 1 < t.size() && t[i + 1] != '\n') {
          // An escape may not be cut: hexadecimal digits run on, octal ones up to three.
          size_t e = i + 2;
          char k = t[i + 1];
          auto hex = [](char h) {
            return (h >= '0' && h <= '9') || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F');
          };
          if (k == 'x') {
            while (e < t.size() && hex(t[e])) ++e;
          } else if (k == 'u' || k == 'U') {
            for (size_t n = k == 'u' ? 4 : 8; n > 0 && e < t.size() && hex(t[e]); --n) ++e;
          } else if (k >= '0' && k <= '7') {
            for (int n = 2; n > 0 && e < t.size() && t[e] >= '0' && t[e] <= '7'; --n) ++e;
          }
          escapeEnd = e;
          out += t[++i];
        }
        else if (c == (state == Str ? '"' : '\'')) state = Code;
        break;
    }
    if (out.size() - lineStart > kBreakAt && candidate != std::string::npos && candidate > lineStart) {
      static const char* const kBreak[] = {"", "\n", "\"\n\"", "*/\n/*", "\n//"};
      if (candidateKind == 1) out[candidate] = '\n';
      else out.insert(candidate, kBreak[candidateKind]);
      lineStart = out.find('\n', candidate) + 1;
      candidate = std::string::npos;
    }
  }
  return out;
}

void GiveText(List& list, StructElement* e, std::string_view given) {
  if (given.size() <= kMaxText) {
    SetFragment(e, given);
    return;
  }
  // A text that only its line feed makes too long (written from one that had none) is
  // taken without it: the editor held it so.
  if (given.size() == kMaxText + 1 && given.back() == '\n') {
    SetFragment(e, given.substr(0, kMaxText));
    return;
  }
  if (e->kind != kKindText) throw TooLong{};
  if (!CutAtLines(list, e, given, false)) {
    // No line end to cut at within an element's size (a long line, a long comment): cut
    // where the meaning allows it, then at the line ends made so.
    std::string broken = BreakLongLines(given);
    if (!CutAtLines(list, e, broken, true)) throw TooLong{};
  }
}

// Gives the text to e and the text elements appended behind it, cut at clean line ends.
// False when that is impossible (nothing has been given then, unless final).
bool CutAtLines(List& list, StructElement* e, std::string_view text, bool final) {
  std::vector<LineInfo> lines = ScanLines(text);
  if (!final) {
    // Only try when every piece can be cut: nothing may be half given.
    size_t from = 0, li = 0;
    while (text.size() - from > kMaxText) {
      size_t cut = 0;
      while (li < lines.size() && lines[li].start - from <= kMaxText) {
        if (lines[li].start > from && !lines[li].inside && !lines[li].continuation) cut = lines[li].start;
        ++li;
      }
      if (cut == 0) return false;
      from = cut;
    }
  }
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
    SetFragment(target, text.substr(from, cut - from));
    line += LinesBefore(text.substr(from, cut - from), cut - from);
    from = cut;
    target = Append(list, kKindText, line);
  }
  SetFragment(target, text.substr(from));
  return true;
}

}  // namespace langc
