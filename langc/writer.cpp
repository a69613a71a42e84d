// The source writer: the header and the element tree as structure-commented C, texts cut into
// pieces so that long lines are broken where C allows it, indented by nesting level.
//
// Two places where a line start is not free: a line that continues the one before it (a
// backslash at its end) gets no indentation, since blanks there may sit inside a literal or
// between two tokens that the backslash joins; and a preprocessor line with its continuations
// is never broken, since a line break ends the directive.
#include "langc/writer.h"

#include <cstring>

#include "langc/format.h"
#include "langc/scan.h"
#include "memobj/memobj.h"

namespace langc {

Writer::Writer(plat::File file, char* buffer, const WriterSettings& settings,
               uint32_t* lineCounter)
    : file_(file), settings_(settings), lines_(lineCounter), buf_(buffer) {}

void Writer::Bytes(const char* p, size_t n) {
  if (used_ + n > kBuffer) Flush();
  if (n > kBuffer) {
    if (!plat::file_write(file_, p, n)) status_ = kWriteFailed;
  } else {
    std::memcpy(buf_ + used_, p, n);
    used_ += n;
  }
  column_ += static_cast<uint32_t>(n);
}

void Writer::Flush() {
  if (used_ && !plat::file_write(file_, buf_, used_)) status_ = kWriteFailed;
  used_ = 0;
}

void Writer::Break() {
  Bytes("\r\n", 2);
  column_ = 0;
  if (lines_) ++*lines_;
}

namespace {
const char kBlanks[kMaxIndent + 1] = "                                        ";
}

void Writer::Indent(uint32_t level) { Bytes(kBlanks, IndentFor(level, settings_.indentWidth)); }

void Writer::WholeLine(uint32_t blanks, const char* p, size_t n) {
  if (used_ + blanks + n + 2 > kBuffer) {
    Bytes(kBlanks, blanks);
    Bytes(p, n);
    Break();
    return;
  }
  char* d = buf_ + used_;
  std::memcpy(d, kBlanks, blanks);
  std::memcpy(d + blanks, p, n);
  d[blanks + n] = '\r';
  d[blanks + n + 1] = '\n';
  used_ += blanks + n + 2;
  column_ = 0;
  if (lines_) ++*lines_;
}

void Writer::Str(const char* s, uint32_t level, bool indent, bool lineBreak) {
  size_t n = std::strlen(s);
  if (n == 0) return;
  if (indent && column_ == 0 && IndentFor(level, settings_.indentWidth) + n < settings_.lineLength)
    Indent(level);
  Bytes(s, n);
  if (lineBreak) Break();
}

void Writer::Marker(int code, bool lineBreak) {
  Bytes(MarkerText(code), kMarkerLength);
  if (lineBreak) Break();
}

void Writer::SetLine(StructElement* e) {
  // An element's line is set up to three times while it is written, mostly to the same value:
  // only a change is announced.
  if (!lines_ || e->sourceLine == *lines_) return;
  CHANGE_NODE(e->handle);
  e->sourceLine = *lines_;
}

// ---- texts ----

enum class Writer::Lex { Code, Block, Line, Str, Chr, Pre };
using Lex = Writer::Lex;

namespace {

// Bytes of code that end a word piece (a slash only where it begins a comment), and bytes of a
// comment behind which its pieces are cut.
struct ByteClasses {
  bool wordEnd[256] = {};
  bool commentCut[256] = {};
  constexpr ByteClasses() {
    for (unsigned char c : {'\t', '\n', ' ', '"', '\'', '(', ')', ',', ';', '/'}) wordEnd[c] = true;
    for (unsigned char c : {' ', '\t', '(', ')', ',', '.', ';'}) commentCut[c] = true;
  }
};
constexpr ByteClasses kBytes;

bool WordEnd(const char* t, size_t i, size_t n) {
  char c = t[i];
  if (!kBytes.wordEnd[static_cast<unsigned char>(c)]) return false;
  return c != '/' || (i + 1 < n && (t[i + 1] == '*' || t[i + 1] == '/'));
}

// Whether the piece w of length k ends with an encoding prefix (L, u, U, u8) that stands
// alone, not at the end of a longer name.
bool LiteralPrefix(const char* w, size_t k) {
  auto name = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || static_cast<unsigned char>(c) >= 0x80;
  };
  size_t p = 0;
  if (k >= 1 && (w[k - 1] == 'L' || w[k - 1] == 'u' || w[k - 1] == 'U')) p = 1;
  if (k >= 2 && w[k - 2] == 'u' && w[k - 1] == '8') p = 2;
  return p > 0 && (k == p || !name(w[k - p - 1]));
}

}  // namespace

// The lexical state in which the piece cutter of Text leaves the line t[i, eol) that it begins
// in state st (t[eol] is the line feed or the end). Its pieces in code start at the line start,
// behind blanks, literals and comments, and at the bytes that end a word; a "#" that starts a
// piece begins a preprocessor part, elsewhere it is part of a word.
Lex Writer::LineEnd(const char* t, size_t i, size_t eol, size_t n, Lex st) {
  size_t free = i;  // a piece starts here: behind the last literal or comment
  while (i < eol) {
    switch (st) {
      case Lex::Block: {
        for (;;) {
          const char* star = FindByte(t + i, t + eol, '*');
          if (star == t + eol) return Lex::Block;
          i = static_cast<size_t>(star - t) + 1;
          if (i < eol && t[i] == '/') break;
        }
        free = ++i;
        st = Lex::Code;
        break;
      }
      case Lex::Line:
      case Lex::Pre:
        return st;
      case Lex::Str:
      case Lex::Chr:
        i = LiteralEnd(t, i, n, st == Lex::Str ? '"' : '\'', st);
        if (st != Lex::Code) return st;
        free = i;
        break;
      case Lex::Code: {
        // Only quotes, a slash and a "#" can change the state of code.
        i = static_cast<size_t>(FindAny(t + i, t + eol, '"', '\'', '/', '#') - t);
        if (i == eol) return Lex::Code;
        char c = t[i];
        if (c == '#') {
          if (i == free || t[i - 1] == ' ' || t[i - 1] == '\t') return Lex::Pre;
          ++i;
        } else if (c == '/') {
          if (i + 1 < eol && t[i + 1] == '*') {
            st = Lex::Block;
            i += 2;
          } else if (i + 1 < eol && t[i + 1] == '/') {
            return Lex::Line;
          } else {
            ++i;
          }
        } else {
          st = c == '"' ? Lex::Str : Lex::Chr;
          i = LiteralEnd(t, i + 1, n, c, st);
          if (st != Lex::Code) return st;
          free = i;
        }
        break;
      }
    }
  }
  return st;
}

// The text is cut into pieces, and each piece decides whether a line break goes in front of it
// and whether the indentation does. Pieces that need neither continue the bytes written last,
// so they are gathered and written as one run. A line too short for any break, and not spliced
// to the next, is written whole without cutting it: only the state at its end is needed.
void Writer::Text(StructElement* e, uint32_t level, bool comment) {
  if (!e->textFragment) return;
  SetLine(e);
  char* t = e->text;
  size_t n = e->textLength;
  if (comment) {
    // The comment around the text must stay closed.
    // The slash of every "/*" and "*/" becomes "#"; only a slash changes, so the text is
    // searched for slashes and each looked at with the stars beside it.
    bool changed = false;
    for (char* q = t; (q = const_cast<char*>(FindByte(q, t + n, '/'))) != t + n; ++q) {
      if ((q + 1 < t + n && q[1] == '*') || (q > t && q[-1] == '*')) *q = '#', changed = true;
    }
    if (changed) CHANGE_FRAGMENT(e->textFragment);
  }
  const uint32_t indent = IndentFor(level, settings_.indentWidth);
  const uint32_t limit = settings_.lineLength;
  Lex state = comment ? Lex::Block : Lex::Code;
  bool continuation = false;  // the current output line continues a spliced one
  size_t run = 0;             // the bytes from here on are not written yet; column_ is theirs
  size_t i = 0;
  bool lineStart = true;
  while (i < n) {
    if (lineStart) {
      lineStart = false;
      const char* lf = FindByte(t + i, t + n, '\n');
      if (lf == t + n) lf = nullptr;
      size_t eol = lf ? static_cast<size_t>(lf - t) : n;
      bool splicedEnd = lf && eol > 0 && t[eol - 1] == '\\';
      if (!splicedEnd && indent + (eol - i) < limit) {
        if (eol > i) {
          bool directive = state == Lex::Pre || (state == Lex::Code && t[i] == '#');
          const uint32_t blanks = !directive && !continuation ? indent : 0;
          if (lf) {
            WholeLine(blanks, t + i, eol - i);
          } else {
            Bytes(kBlanks, blanks);
            Bytes(t + i, eol - i);
          }
          if (!comment) state = LineEnd(t, i, eol, n, state);
        } else if (lf) {
          Break();
        }
        if (!lf) {
          run = i = n;
          break;
        }
        continuation = false;
        if (state == Lex::Line || state == Lex::Str || state == Lex::Chr || state == Lex::Pre)
          state = comment ? Lex::Block : Lex::Code;
        run = i = eol + 1;
        lineStart = true;
        continue;
      }
    }
    char c = t[i];
    if (c == '\n') {
      bool spliced = i > 0 && t[i - 1] == '\\';
      Bytes(t + run, i - run);
      Break();
      continuation = spliced;
      if (!spliced && (state == Lex::Line || state == Lex::Str || state == Lex::Chr || state == Lex::Pre))
        state = comment ? Lex::Block : Lex::Code;
      run = ++i;
      lineStart = true;
      continue;
    }
    size_t s = i;
    bool directive = state == Lex::Pre;
    bool lineComment = false;
    switch (state) {
      case Lex::Code:
        if (c == ' ' || c == '\t') {
          while (i < n && (t[i] == ' ' || t[i] == '\t')) ++i;
        } else if (c == '"' || c == '\'') {
          state = c == '"' ? Lex::Str : Lex::Chr;
          ++i;
          i = LiteralEnd(t, i, n, c, state);
        } else if (c == '#') {
          state = Lex::Pre;
          directive = true;
          i = DirectiveEnd(t, i, n);
        } else if (c == '/' && i + 1 < n && t[i + 1] == '*') {
          state = Lex::Block;
          i = CommentPieceEnd(t, i + 2, n, state);
        } else if (c == '/' && i + 1 < n && t[i + 1] == '/') {
          state = Lex::Line;
          i = CommentPieceEnd(t, i + 2, n, state);
        } else {
          ++i;
          while (i < n && !WordEnd(t, i, n)) ++i;
          // An encoding prefix and its literal are one token: never a line break between.
          if (i < n && (t[i] == '"' || t[i] == '\'') && LiteralPrefix(t + s, i - s)) {
            char q = t[i];
            state = q == '"' ? Lex::Str : Lex::Chr;
            i = LiteralEnd(t, i + 1, n, q, state);
          }
        }
        break;
      case Lex::Str:
      case Lex::Chr:
        i = LiteralEnd(t, i, n, state == Lex::Str ? '"' : '\'', state);
        break;
      case Lex::Pre:
        i = DirectiveEnd(t, i, n);
        break;
      case Lex::Block:
      case Lex::Line:
        lineComment = state == Lex::Line && s > 0 && t[s - 1] != '\n';
        i = CommentPieceEnd(t, i, n, state);
        if (comment && state == Lex::Code) state = Lex::Block;
        break;
    }
    if (i == s) ++i;  // never stand still
    const size_t k = i - s;
    // The column in front of the piece, counting the run not yet written.
    size_t column = column_ + (s - run);
    if (!directive && column > 0 && column + k >= limit) {
      Bytes(t + run, s - run);
      run = s;
      Break();
      continuation = false;
      if (lineComment) {
        if (indent + k < limit) Indent(level);
        Bytes("//", 2);
      }
      column = column_;
    }
    // At a line start nothing of the line is pending, so the indentation goes in front.
    if (column == 0 && !directive && !continuation && indent + k < limit) Indent(level);
  }
  Bytes(t + run, n - run);
  if (n == 0 || t[n - 1] != '\n') Break();
  if (!comment && EndsJoined(t, n)) Break();  // the marker behind must begin a line of its own
}

// The end of a literal's piece from i (inside it): behind its closing quote, or before a line
// feed. state becomes Code when the literal closed.
size_t Writer::LiteralEnd(const char* t, size_t i, size_t n, char quote, Lex& state) {
  while (i < n && t[i] != '\n') {
    if (t[i] == '\\' && i + 1 < n && t[i + 1] != '\n') {
      i += 2;
      continue;
    }
    // ??/ is a backslash where trigraphs are on (see the reader's literals).
    if (t[i] == '?' && i + 3 < n && t[i + 1] == '?' && t[i + 2] == '/' && t[i + 3] != '\n') {
      i += 4;
      continue;
    }
    if (t[i] == quote) {
      state = Lex::Code;
      return i + 1;
    }
    ++i;
  }
  return i;
}

// A directive's piece: up to the line end (its continuations follow as further pieces).
size_t Writer::DirectiveEnd(const char* t, size_t i, size_t n) {
  while (i < n && t[i] != '\n') ++i;
  return i;
}

// A comment's piece from i: behind the next blank, parenthesis, comma, period or semicolon,
// before a line feed, or behind the comment's end (state becomes Code; a line comment ends at
// its line feed, which the caller handles).
size_t Writer::CommentPieceEnd(const char* t, size_t i, size_t n, Lex& state) {
  while (i < n && t[i] != '\n') {
    if (state == Lex::Block && t[i] == '*' && i + 1 < n && t[i + 1] == '/') {
      state = Lex::Code;
      return i + 2;
    }
    if (kBytes.commentCut[static_cast<unsigned char>(t[i])]) return i + 1;
    ++i;
  }
  return i;
}

// ---- lists ----

bool Writer::EmptySecond(const StructElement* v) {
  const StructElement* s = v->next.addr;
  return !s || (s->kind == kKindText && s->textLength == 0 && !s->next.addr);
}

void Writer::List(StructElement* first, uint32_t level) {
  for (StructElement* e = first; e; e = e->next.addr) {
    SetLine(e);
    if (e->kind == kKindText && e->previous.addr && e->previous.addr->kind == kKindText)
      Marker(kMarkSeparator, true);
    Element(e, level);
  }
}

void Writer::Element(StructElement* e, uint32_t level) {
  switch (e->kind) {
    case kKindText:
      if (e->textLength == 0) {
        SetLine(e);
        Break();
      } else {
        Text(e, level, false);
      }
      return;
    case kKindComment:
    case kKindRefinement:
      Marker(e->kind == kKindComment ? kMarkComment : kMarkRefinement, true);
      Str("/*", level, true, true);
      Text(e, level, true);
      Str("*/", level, true, true);
      if (e->kind == kKindRefinement) {
        List(e->child.addr, level + 1);
        Marker(kMarkClose, true);
      }
      return;
    case kKindBlock:
    case kKindLoop:
      Marker(e->kind == kKindBlock ? kMarkBlock : kMarkLoop, true);
      Text(e, level, false);
      Marker(kMarkOpen, false);
      Str("{", level, true, true);
      List(e->child.addr, level + 1);
      Marker(kMarkClose, false);
      Str("}", level, true, true);
      return;
    case kKindLoopUntil:
      Marker(kMarkDo, false);
      Str("do", level, true, false);
      Str("{", level, true, true);
      List(e->child.addr, level + 1);
      Marker(kMarkDoEnd, false);
      Str("}", level, true, true);
      SetLine(e);
      Text(e, level, false);
      Marker(kMarkClose, true);
      return;
    case kKindIf:
    case kKindConditional: {
      bool cond = e->kind == kKindConditional;
      StructElement* v = e->child.addr;
      uint32_t branch = cond ? level : level + 1;
      Marker(cond ? kMarkConditional : kMarkIf, true);
      Text(e, level, false);
      Marker(kMarkThen, !cond ? false : true);
      if (!cond) Str("{", level, true, true);
      if (v) List(v->child.addr, branch);
      if (v && !EmptySecond(v)) {
        Marker(kMarkElse, cond);
        if (cond) {
          Str("#else", 0, false, true);
        } else {
          Str("}", level, true, false);
          Str("else", level, true, false);
          Str("{", level, true, true);
        }
        List(v->next.addr, branch);
      } else if (v && v->next.addr) {
        SetLine(v->next.addr);
      }
      Marker(kMarkClose, cond);
      if (cond) Str("#endif", 0, false, true);
      else Str("}", level, true, true);
      return;
    }
    case kKindSwitch: {
      StructElement* v = e->child.addr;
      Marker(kMarkSwitch, true);
      Text(e, level, false);
      Marker(kMarkOpen, false);
      Str("{", level, true, true);
      if (v) List(v->child.addr, level + 1);
      if (v && !EmptySecond(v)) {
        Marker(kMarkDefault, false);
        Str("default:", level, true, false);
        Str("{", level, true, true);
        List(v->next.addr, level + 2);
        Marker(kMarkClose, false);
        Str("}", level, true, true);
      } else if (v && v->next.addr) {
        SetLine(v->next.addr);
      }
      Marker(kMarkClose, false);
      Str("}", level, true, true);
      return;
    }
    case kKindR:
      Marker(kMarkR, true);
      Text(e, level, false);
      Marker(kMarkClose, true);
      return;
    default:
      // A branch pair is written by its owner; an unknown kind has no form in the file.
      return;
  }
}

}  // namespace langc
