// The restructurer's tokenizer: scans the source window byte by byte only where a token's
// end depends on it (literals, comments, directives); runs of blanks and words by table.
#include "langc/c_lexer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "langc/format.h"
#include "langc/scan.h"

namespace langc {

namespace {

bool WordByte(int c) { return kWord.in[static_cast<unsigned char>(c)]; }

}  // namespace

// The end of a block comment whose body starts at i: behind its "*/", or null when the window
// ends first.
const char* CommentEnd(const char* i, const char* e) {
  while (i < e) {
    const char* s = FindByte(i, e, '*');
    if (s == e || s + 1 == e) return nullptr;
    if (s[1] == '/') return s + 2;
    i = s + 1;
  }
  return nullptr;
}

// The end of a line comment whose body starts at i (at least one byte behind its start): the
// line feed that no backslash splices, or null when the window ends first.
const char* LineCommentEnd(const char* i, const char* e) {
  while (i < e) {
    const char* s = FindByte(i, e, '\n');
    if (s == e) return nullptr;
    if (s[-1] != '\\') return s;
    i = s + 1;
  }
  return nullptr;
}

namespace {

Dir DirectiveWord(std::string_view line) {
  size_t i = 1;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  size_t s = i;
  while (i < line.size() && WordByte(static_cast<unsigned char>(line[i]))) ++i;
  std::string_view w = line.substr(s, i - s);
  if (w == "if" || w == "ifdef" || w == "ifndef") return Dir::If;
  if (w == "elif" || w == "elifdef" || w == "elifndef") return Dir::Elif;
  if (w == "else") return Dir::Else;
  if (w == "endif") return Dir::Endif;
  return Dir::Other;
}

// The end of a literal that reads differently with and without trigraphs (a ??/ before its
// quote, a backslash or a line end): the first place behind its opening quote at p where both
// readings are back in plain code, or null when the window ends first (fileEnd: the window ends
// with the file, and the end is the answer at the latest). Whatever lies between stays one
// token, so that nothing is cut where either kind of compiler sees a literal or a comment, and
// the lines behind it begin in the same lexical state in both readings.
const char* BothReadingsEnd(const char* p, const char* e, bool fileEnd) {
  enum class S : uint8_t { Code, Block, Line, Str, Chr };
  struct Reading {
    const char* at;
    S s;
    bool trigraphs;
  };
  const S start = *p == '"' ? S::Str : S::Chr;
  Reading r[2] = {{p + 1, start, false}, {p + 1, start, true}};
  for (;;) {
    Reading& a = r[0].at <= r[1].at ? r[0] : r[1];
    if (r[0].at == r[1].at && r[0].s == S::Code && r[1].s == S::Code) return a.at;
    const char* q = a.at;
    if (q >= e) return fileEnd ? e : nullptr;
    // A step looks at most four bytes ahead; bytes behind the file's end read as 0.
    if (e - q < 4 && !fileEnd) return nullptr;
    auto at = [q, e](int k) { return q + k < e ? q[k] : '\0'; };
    const bool trigraph = a.trigraphs && at(0) == '?' && at(1) == '?' && at(2) == '/';
    const char c = at(0);
    const char* step = q + 1;
    switch (a.s) {
      case S::Code:
        if (c == '/' && at(1) == '*') a.s = S::Block, step = q + 2;
        else if (c == '/' && at(1) == '/') a.s = S::Line, step = q + 2;
        else if (c == '"') a.s = S::Str;
        else if (c == '\'') a.s = S::Chr;
        break;
      case S::Block:
        if (c == '*' && at(1) == '/') a.s = S::Code, step = q + 2;
        break;
      case S::Line:
        if (c == '\\' && at(1) == '\n') step = q + 2;
        else if (trigraph && at(3) == '\n') step = q + 4;
        else if (c == '\n') a.s = S::Code;
        break;
      case S::Str:
      case S::Chr:
        // A literal ends at its quote, or before a line end that nothing escapes.
        if (c == '\n') a.s = S::Code, step = q;
        else if (c == '\\') step = q + 2;
        else if (trigraph) step = q + 4;
        else if (c == (a.s == S::Str ? '"' : '\'')) a.s = S::Code;
        break;
    }
    a.at = step < e ? step : e;
  }
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// A macro body with comments, line splices and the blanks around it removed.
std::string PlainBody(std::string_view b) {
  std::string out;
  out.reserve(b.size());
  for (size_t i = 0; i < b.size(); ++i) {
    if (b[i] == '\\' && i + 1 < b.size() && b[i + 1] == '\n') {
      ++i;
      out += ' ';
    } else if (b.compare(i, 2, "/*") == 0) {
      size_t e = b.find("*/", i + 2);
      i = e == std::string_view::npos ? b.size() : e + 1;
      out += ' ';
    } else if (b.compare(i, 2, "//") == 0) {
      break;
    } else if (b[i] == '"' || b[i] == '\'') {
      char q = b[i];
      out += b[i];
      while (++i < b.size() && b[i] != q) {
        if (b[i] == '\\' && i + 1 < b.size()) out += b[i++];
        out += b[i];
      }
      if (i < b.size()) out += q;
    } else {
      out += b[i] == '\t' || b[i] == '\n' ? ' ' : b[i];
    }
  }
  size_t s = 0, e = out.size();
  while (s < e && IsBlank(out[s])) ++s;
  while (e > s && IsBlank(out[e - 1])) --e;
  return out.substr(s, e - s);
}

// Whether a macro body used as a statement is one statement that braces around it keep as it
// is: an expression (perhaps with its ";"), a jump with an expression, a braced block, or
// do { ... } while (0). Anything with a statement keyword or a ";" inside at its top level
// (several statements, an if without else that would take a following else, a loop head) is
// not.
MacroUse ClassifyBody(std::string_view body) {
  std::string b = PlainBody(body);
  if (b.empty()) return MacroUse::OneStatement;
  auto word_at = [&](size_t i, const char* w) {
    size_t n = std::strlen(w);
    return b.compare(i, n, w) == 0 && (i == 0 || !WordByte(static_cast<unsigned char>(b[i - 1]))) &&
           (i + n >= b.size() || !WordByte(static_cast<unsigned char>(b[i + n])));
  };
  if (word_at(0, "do")) {
    size_t w = b.rfind("while");
    if (w == std::string::npos || !word_at(w, "while")) return MacroUse::Other;
    std::string tail;
    for (size_t i = w + 5; i < b.size(); ++i)
      if (!IsBlank(b[i])) tail += b[i];
    return tail == "(0)" || tail == "(0L)" || tail == "(false)" ? MacroUse::OneStatement : MacroUse::Other;
  }
  size_t start = 0;
  for (const char* jump : {"return", "break", "continue", "goto"})
    if (word_at(0, jump)) start = std::strlen(jump);
  int depth = 0;
  bool braced = b[0] == '{';
  for (size_t i = start; i < b.size(); ++i) {
    char c = b[i];
    if (c == '"' || c == '\'') {
      while (++i < b.size() && b[i] != c)
        if (b[i] == '\\') ++i;
      continue;
    }
    if (c == '(' || c == '[' || c == '{') {
      if (c == '{' && depth == 0 && i > 0) return MacroUse::Other;
      ++depth;
    } else if (c == ')' || c == ']' || c == '}') {
      if (--depth < 0) return MacroUse::Other;
      if (braced && depth == 0 && i + 1 != b.size()) return MacroUse::Other;
    } else if (depth == 0 && c == ';') {
      if (i + 1 != b.size()) return MacroUse::Other;
    } else if (depth == 0 && WordByte(static_cast<unsigned char>(c)) &&
               (i == 0 || !WordByte(static_cast<unsigned char>(b[i - 1])))) {
      // A whole word: a statement keyword, or passed over (no byte inside a word counts).
      size_t e = i + 1;
      while (e < b.size() && WordByte(static_cast<unsigned char>(b[e]))) ++e;
      const std::string_view w(b.data() + i, e - i);
      for (std::string_view kw : {"if", "else", "for", "while", "do", "switch", "return", "break",
                                  "continue", "goto", "case", "default"})
        if (w == kw) return MacroUse::Other;
      i = e - 1;
    }
  }
  return depth == 0 ? MacroUse::OneStatement : MacroUse::Other;
}

}  // namespace

Lexer::Lexer(SourceInput& in) : in_(in) {
  pos_ = lineBegin_ = keep_ = in.LinePos();
}

void Lexer::Rewind(const Token& t) {
  head_ = tail_ = 0;
  in_.Rewind(t.pos.offset);
  pos_ = keep_ = t.pos.offset;
  line_ = t.pos.line;
  lineBegin_ = t.pos.offset - t.pos.column;
  lineStart_ = t.lineStart;
  lastBlank_ = true;
  titleNext_ = false;
}

void Lexer::AdvanceTo(uint64_t offset) {
  const char* p = in_.At(pos_);
  const char* e = in_.At(offset);
  for (const char* lf; (lf = FindByte(p, e, '\n')) != e;) {
    p = lf + 1;
    ++line_;
    lineBegin_ = pos_ + static_cast<uint64_t>(p - in_.At(pos_));
  }
  pos_ = offset;
}

void Lexer::NoteDefinition(std::string_view line) {
  size_t i = 1;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  bool define = line.compare(i, 6, "define") == 0;
  bool undef = line.compare(i, 5, "undef") == 0;
  if (!define && !undef) return;
  i += define ? 6 : 5;
  size_t s = i;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i == s) return;
  s = i;
  while (i < line.size() && WordByte(static_cast<unsigned char>(line[i]))) ++i;
  std::string name(line.substr(s, i - s));
  if (name.empty()) return;
  if (undef) {
    macros_.erase(name);
    return;
  }
  bool functionLike = i < line.size() && line[i] == '(';
  if (functionLike) {
    size_t close = line.find(')', i);
    i = close == std::string_view::npos ? line.size() : close + 1;
  }
  MacroUse use = ClassifyBody(line.substr(i));
  // Of several definitions (in the branches of a conditional) the least safe one counts.
  auto old = macros_.find(name);
  if (old != macros_.end() && old->second.use == MacroUse::Other) use = MacroUse::Other;
  macros_[name] = {use, functionLike};
}

// The first byte of a token: what kind of token it may begin.
enum class Lead : uint8_t { Punct, Space, Tab, Newline, Word, Rare };
struct LeadTable {
  Lead of[256] = {};
  constexpr LeadTable() {
    for (int c = 0; c < 256; ++c) of[c] = kWord.in[c] ? Lead::Word : Lead::Punct;
    of[static_cast<unsigned char>(' ')] = Lead::Space;
    of[static_cast<unsigned char>('\t')] = Lead::Tab;
    of[static_cast<unsigned char>('\n')] = Lead::Newline;
    for (unsigned char c : {'"', '\'', '/', '#', '\\'}) of[c] = Lead::Rare;
  }
};
constexpr LeadTable kLead;

// Writes a token that starts at the current position. The restructurer copies a token right
// after it is lexed, sixteen bytes at a time; a copy that gathers its bytes from several
// narrower stores waits until they have reached the cache, so the token is written as two
// sixteen-byte stores where the processor has them.
inline void Lexer::Put(Token& t, Tok kind, uint32_t length, Kw kw, char ch) const {
  const uint32_t column = static_cast<uint32_t>(pos_ - lineBegin_);
#if defined(__SSE2__)
  static_assert(offsetof(Token, pos) == 0 && offsetof(SourcePos, line) == 8 &&
                offsetof(SourcePos, column) == 12 && offsetof(Token, length) == 16 &&
                offsetof(Token, kind) == 20 && offsetof(Token, kw) == 21 && offsetof(Token, dir) == 22 &&
                offsetof(Token, lineStart) == 23 && offsetof(Token, open) == 24 &&
                offsetof(Token, marker) == 25 && offsetof(Token, ch) == 26 && sizeof(Token) == 32);
  const uint64_t w1 = uint64_t{line_} | uint64_t{column} << 32;
  const uint64_t w2 = uint64_t{length} | uint64_t{static_cast<uint8_t>(kind)} << 32 |
                      uint64_t{static_cast<uint8_t>(kw)} << 40 | uint64_t{lineStart_} << 56;
  const uint64_t w3 = uint64_t{static_cast<unsigned char>(ch)} << 16;
  auto* d = reinterpret_cast<__m128i*>(&t);
  _mm_storeu_si128(d, _mm_set_epi64x(static_cast<int64_t>(w1), static_cast<int64_t>(pos_)));
  _mm_storeu_si128(d + 1, _mm_set_epi64x(static_cast<int64_t>(w3), static_cast<int64_t>(w2)));
#else
  t = Token{};
  t.pos = SourcePos{pos_, line_, column};
  t.length = length;
  t.kind = kind;
  t.kw = kw;
  t.lineStart = lineStart_;
  t.ch = ch;
#endif
}

// Each token is scanned from its first byte; where the scan reaches the end of the window
// before the token ends, the window is refilled and the token scanned again (the refill reads
// at least as much as the window keeps, so this costs no more than reading it once). Words,
// blanks, line feeds and most single characters are scanned here; literals, comments,
// directives and the characters that may begin them in LexRare.
void Lexer::Lex(Token& t) {
  for (;;) {
    const char* p = in_.At(pos_);
    const char* e = in_.At(in_.End());
    if (p == e) {
      if (Refill()) continue;
      Put(t, Tok::End, 0);  // the end of the file
      return;
    }
    const char c = *p;
    const char* i = p + 1;
    switch (kLead.of[static_cast<unsigned char>(c)]) {
      case Lead::Space: {
        while (i < e && *i == ' ') ++i;
        if (i == e && Refill()) continue;
        const uint32_t n = static_cast<uint32_t>(i - p);
        Put(t, Tok::Space, n);
        pos_ += n;
        lastBlank_ = true;
        return;
      }
      case Lead::Tab:
        Put(t, Tok::Tab, 1);
        ++pos_;
        lastBlank_ = true;
        return;
      case Lead::Newline:
        Put(t, Tok::Newline, 1);
        ++pos_;
        ++line_;
        lineBegin_ = pos_;
        lineStart_ = true;
        lastBlank_ = true;
        return;
      case Lead::Word: {
        i = WordEnd(i, e);
        if (i == e && Refill()) continue;
        const uint32_t n = static_cast<uint32_t>(i - p);
        Put(t, Tok::Word, n, KeywordOf(p, n));
        pos_ += n;
        break;
      }
      case Lead::Punct:
        Put(t, Tok::Punct, 1, Kw::None, c);
        ++pos_;
        break;
      case Lead::Rare:
        Put(t, Tok::End, 0);
        if (!LexRare(t, p, e)) continue;
        return;
    }
    lineStart_ = false;
    lastBlank_ = false;
    titleNext_ = false;
    return;
  }
}

// A token that begins with a quote, a slash, "#" or a backslash, from p in the window that ends
// at e. False when it must be scanned again (the window changed) or was dropped (an old
// marker): the caller starts over at the position then.
bool Lexer::LexRare(Token& t, const char* p, const char* e) {
  const char c = *p;
  const char* i = p + 1;  // the end of the token so far
  // The byte at i is needed: refill when the window ends there.
#define NEED_NEXT() \
  if (i == e && Refill()) return false
  switch (c) {
    case '"':
    case '\'': {
      const char q = c;
      bool bothReadings = false;
      for (;;) {
        NEED_NEXT();
        if (i == e) break;
        char ch = *i;
        if (ch == '\n') break;
        ++i;
        if (ch == q) break;
        // The trigraph ??/ is a backslash where trigraphs are on: a literal is taken to
        // run on behind it, so that nothing is cut where such a compiler sees a literal.
        if (ch == '?') {
          NEED_NEXT();
          if (i < e && *i == '?') {
            ++i;
            NEED_NEXT();
            if (i == e || *i != '/') continue;
            ++i;
            NEED_NEXT();
            // Only before these does the trigraph change where the literal ends.
            if (i < e && (*i == q || *i == '\\' || *i == '\n')) bothReadings = true;
            ch = '\\';
          }
        }
        if (ch == '\\') {
          NEED_NEXT();
          if (i < e) ++i;
        }
      }
      if (bothReadings) {
        const char* end = BothReadingsEnd(p, e, false);
        if (!end && Refill()) return false;
        i = end ? end : BothReadingsEnd(p, e, true);
      }
      t.kind = c == '"' ? Tok::String : Tok::Char;
      t.length = static_cast<uint32_t>(i - p);
      AdvanceTo(pos_ + t.length);
      lineStart_ = false;
      lastBlank_ = false;
      titleNext_ = false;
      return true;
    }
    case '/':
      NEED_NEXT();
      if (i < e && *i == '*') {
        const char* end = CommentEnd(i + 1, e);
        if (!end && Refill()) return false;
        t.open = !end;
        if (!end) end = e;
        t.kind = Tok::Comment;
        t.length = static_cast<uint32_t>(end - p);
        int code = t.length == kMarkerLength ? MarkerCode(p, t.length) : 0;
        // The comment behind the header marker (the document information) and behind a
        // refinement marker (its title) belong to the old format as the markers do.
        bool formatComment = titleNext_;
        if (code || formatComment) {
          // An old marker: dropped, unless it alone keeps two tokens apart.
          i = end;
          NEED_NEXT();
          titleNext_ = code == kMarkHeader || code == kMarkRefinement;
          AdvanceTo(pos_ + t.length);
          if (lastBlank_ || i == e || *i == ' ' || *i == '\t' || *i == '\n') return false;
          t.kind = Tok::Space;
          t.marker = true;
        } else {
          titleNext_ = false;
          AdvanceTo(pos_ + t.length);
        }
        lastBlank_ = true;
        return true;
      }
      if (i < e && *i == '/') {
        const char* end = LineCommentEnd(i + 1, e);
        if (!end && Refill()) return false;
        if (!end) end = e;
        t.kind = Tok::Comment;
        t.length = static_cast<uint32_t>(end - p);
        AdvanceTo(pos_ + t.length);
        lineStart_ = false;
        lastBlank_ = false;
        titleNext_ = false;
        return true;
      }
      break;
    case '#':
      if (lineStart_) {
        // Up to the line end that is neither spliced nor inside a block comment; literals
        // end at the line end as the preprocessor ends them.
        for (;;) {
          NEED_NEXT();
          if (i == e || *i == '\n') break;
          char ch = *i++;
          if (ch == '\\') {
            NEED_NEXT();
            if (i < e && *i == '\n') ++i;
          } else if (ch == '/') {
            NEED_NEXT();
            if (i < e && *i == '*') {
              const char* end = CommentEnd(i + 1, e);
              if (!end && Refill()) return false;
              i = end ? end : e;
            } else if (i < e && *i == '/') {
              const char* end = LineCommentEnd(i + 1, e);
              if (!end && Refill()) return false;
              i = end ? end : e;
              break;
            }
          } else if (ch == '"' || ch == '\'') {
            for (;;) {
              NEED_NEXT();
              if (i == e || *i == '\n') break;
              char x = *i++;
              if (x == ch) break;
              if (x == '\\') {
                NEED_NEXT();
                if (i < e) ++i;
              }
            }
          }
        }
        t.kind = Tok::Directive;
        t.length = static_cast<uint32_t>(i - p);
        std::string_view text(p, t.length);
        t.dir = DirectiveWord(text);
        if (t.dir == Dir::Other) NoteDefinition(text);
        AdvanceTo(pos_ + t.length);
        lineStart_ = false;
        lastBlank_ = false;
        titleNext_ = false;
        return true;
      }
      break;
    case '\\':
      NEED_NEXT();
      if (i < e && *i == '\n') ++i;
      break;
    default:
      break;
  }
#undef NEED_NEXT
  t.kind = Tok::Punct;
  t.ch = c;
  t.length = static_cast<uint32_t>(i - p);
  if (t.length > 1) AdvanceTo(pos_ + t.length);  // a backslash with its line feed
  else ++pos_;
  lineStart_ = false;
  lastBlank_ = false;
  titleNext_ = false;
  return true;
}

}  // namespace langc
