// The restructurer's tokens: runs of spaces, tabs and line feeds, literals, comments, words
// (with the twelve keywords recognised), preprocessor lines and single characters. A token is
// a plain record naming its bytes in the source window; comments equal to a structure marker
// are dropped. Any number of tokens can be looked at ahead, and the lexer can be set back to an
// earlier token.
//
// The window keeps the bytes of every token looked at ahead and of the last token taken, so
// that Text() is valid for those; a token kept longer keeps a copy of its text (Held).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "langc/scan.h"
#include "langc/source_input.h"

namespace langc {

enum class Tok : uint8_t {
  End,        // end of the file
  Space,      // a run of spaces
  Tab,
  Newline,
  Comment,    // block or line comment
  String,
  Char,
  Word,       // identifier or number; kw tells a keyword
  Directive,  // a preprocessor line with its continuations; dir tells which
  Punct,      // one character
};

enum class Kw : uint8_t {
  None, If, While, For, Switch, Case, Do, Break, Return, Else, Default, Struct, Enum, Union,
};

enum class Dir : uint8_t { Other, If, Elif, Else, Endif };

// What a macro defined in the file stands for where it is used as a statement.
enum class MacroUse : uint8_t {
  Unknown,       // no definition seen in the file
  OneStatement,  // one expression, a braced block or do { ... } while (0): braces keep its meaning
  Other,         // several statements, an if without else, a loop head...: braces could change it
};

// The bytes of a word (identifier or number).
struct WordTable {
  bool in[256] = {};
  constexpr WordTable() {
    for (int c = 0; c < 256; ++c)
      in[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '$' || c >= 0x80;
  }
};
inline constexpr WordTable kWord;

// The first byte in [p, e) that is not a byte of a word, or e. Words are short: sixteen bytes
// are looked at in one step, so that the end of a word costs no mispredicted loop exit.
[[gnu::always_inline]] inline const char* WordEnd(const char* p, const char* e) {
#if defined(__SSE2__)
  while (e - p >= 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i folded = _mm_or_si128(x, _mm_set1_epi8(0x20));  // A-Z onto a-z
    const __m128i letter =
        _mm_and_si128(_mm_cmpgt_epi8(folded, _mm_set1_epi8('a' - 1)), _mm_cmplt_epi8(folded, _mm_set1_epi8('z' + 1)));
    const __m128i digit =
        _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(x, _mm_set1_epi8('9' + 1)));
    const __m128i sign = _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('_')), _mm_cmpeq_epi8(x, _mm_set1_epi8('$')));
    const __m128i other = _mm_or_si128(sign, _mm_cmplt_epi8(x, _mm_setzero_si128()));  // 0x80 and above
    const unsigned word = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letter, digit), other)));
    if (word != 0xFFFF) return p + __builtin_ctz(~word);
    p += 16;
  }
#endif
  while (p < e && kWord.in[static_cast<unsigned char>(*p)]) ++p;
  return p;
}

// The first byte in [p, e) that is neither a blank nor a tab, or e: the indentation of a line
// in one step.
inline const char* BlanksEnd(const char* p, const char* e) {
#if defined(__SSE2__)
  while (e - p >= 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned blank = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(x, _mm_set1_epi8('\t')))));
    if (blank != 0xFFFF) return p + __builtin_ctz(~blank);
    p += 16;
  }
#endif
  while (p < e && (*p == ' ' || *p == '\t')) ++p;
  return p;
}

// The keyword a word is, if any: by length and first letter.
inline Kw KeywordOf(const char* w, size_t n) {
  auto is = [&](const char* k) { return std::memcmp(w, k, n) == 0; };
  switch (n) {
    case 2:
      if (w[0] == 'i' && w[1] == 'f') return Kw::If;
      if (w[0] == 'd' && w[1] == 'o') return Kw::Do;
      return Kw::None;
    case 3:
      return w[0] == 'f' && is("for") ? Kw::For : Kw::None;
    case 4:
      if (w[0] == 'c') return is("case") ? Kw::Case : Kw::None;
      if (w[0] == 'e') return is("else") ? Kw::Else : is("enum") ? Kw::Enum : Kw::None;
      return Kw::None;
    case 5:
      if (w[0] == 'w') return is("while") ? Kw::While : Kw::None;
      if (w[0] == 'b') return is("break") ? Kw::Break : Kw::None;
      if (w[0] == 'u') return is("union") ? Kw::Union : Kw::None;
      return Kw::None;
    case 6:
      if (w[0] == 's') return is("switch") ? Kw::Switch : is("struct") ? Kw::Struct : Kw::None;
      if (w[0] == 'r') return is("return") ? Kw::Return : Kw::None;
      return Kw::None;
    case 7:
      return w[0] == 'd' && is("default") ? Kw::Default : Kw::None;
    default:
      return Kw::None;
  }
}

// The end of a block comment whose body starts at i: behind its "*/", or null when the window
// [.., e) ends first.
const char* CommentEnd(const char* i, const char* e);
// The end of a line comment whose body starts at i (at least one byte behind its start): the
// line feed that no backslash splices, or null when the window ends first.
const char* LineCommentEnd(const char* i, const char* e);

struct Token {
  SourcePos pos;          // where the token starts
  uint32_t length = 0;    // its bytes in the source
  Tok kind = Tok::End;
  Kw kw = Kw::None;
  Dir dir = Dir::Other;
  bool lineStart = false; // only blanks and comments in front of it on its line
  bool open = false;      // a block comment that the file ends in
  bool marker = false;    // an old marker kept as one blank (its text is " ")
  char ch = 0;            // the character of a Punct
  // Blank, tab or line feed (dropped in front of an element's first token).
  bool Blank() const { return kind == Tok::Space || kind == Tok::Tab || kind == Tok::Newline; }
  // Blank or comment: what may stand between the parts of a construct.
  bool Filler() const { return Blank() || kind == Tok::Comment; }
  bool Is(char c) const { return kind == Tok::Punct && ch == c; }
};

// A token kept beyond the window's guarantee, with its text.
struct Held {
  Token tok;
  std::string text;
};

class Lexer {
 public:
  explicit Lexer(SourceInput& in);

  // The token k places ahead (0: the next one). A copy: looking further may move the others.
  Token Peek(size_t k = 0) {
    while (tail_ - head_ <= k) Lex(Slot());
    return ahead_[head_ + k];
  }
  // Takes the next token; the reference holds until the next Peek or Next.
  const Token& Next() {
    if (head_ == tail_) Lex(Slot());
    const Token& t = ahead_[head_++];
    keep_ = t.pos.offset;
    return t;
  }
  // The bytes of a token looked at ahead or taken last.
  std::string_view Text(const Token& t) const {
    if (t.marker) return " ";
    return std::string_view(in_.At(t.pos.offset), t.length);
  }
  Held Hold(const Token& t) const { return Held{t, std::string(Text(t))}; }
  // What the macro name stands for (by the last definition lexed so far), and whether it
  // takes arguments.
  MacroUse Macro(std::string_view name, bool* functionLike = nullptr) const {
    auto m = macros_.find(std::string(name));
    if (m == macros_.end()) return MacroUse::Unknown;
    if (functionLike) *functionLike = m->second.functionLike;
    return m->second.use;
  }
  // Sets the lexer back to the start of a token read earlier.
  void Rewind(const Token& t);
  // The line of the next byte.
  uint32_t Line() const { return line_; }

  // Scanning plain code in place, for a caller that gathers runs of tokens without making them:
  // with no token looked at ahead, the bytes from the next one to the end of the window are
  // [p, e) (perhaps none; the window is not refilled). False while tokens are ahead.
  bool Bare(const char*& p, const char*& e) const {
    if (head_ != tail_) return false;
    p = in_.At(pos_);
    e = in_.At(in_.End());
    return true;
  }
  // The column of a byte of the current line in the window.
  uint32_t ColumnAt(const char* q) const {
    return static_cast<uint32_t>(pos_ - lineBegin_) + static_cast<uint32_t>(q - in_.At(pos_));
  }
  // The lexer's states behind the last token given out: the next token begins its line behind
  // blanks and comments only; the last byte was a blank; a comment now is the title of a
  // marker before it.
  bool AtLineStart() const { return lineStart_; }
  bool AfterBlank() const { return lastBlank_; }
  bool TitleNext() const { return titleNext_; }
  // Passes the bytes of the window up to to, which the caller scanned as the tokens the lexer
  // would have made of them (none of them a directive or an old marker): lines line feeds lie
  // among them, the last one in front of lineAt; the states are those behind them.
  void Pass(const char* to, uint32_t lines, const char* lineAt, bool lineStart, bool lastBlank,
            bool titleNext) {
    const char* from = in_.At(pos_);
    if (lines) {
      line_ += lines;
      lineBegin_ = pos_ + static_cast<uint64_t>(lineAt - from);
    }
    pos_ += static_cast<uint64_t>(to - from);
    keep_ = pos_;
    lineStart_ = lineStart;
    lastBlank_ = lastBlank;
    titleNext_ = titleNext;
  }

 private:
  // Room for one more token ahead: the slots taken are reused once all are taken.
  Token& Slot() {
    if (head_ == tail_) {
      head_ = tail_ = 0;
    } else if (head_ >= 256 && head_ * 2 >= tail_) {
      ahead_.erase(ahead_.begin(), ahead_.begin() + static_cast<std::ptrdiff_t>(head_));
      tail_ -= head_;
      head_ = 0;
    }
    if (tail_ == ahead_.size()) ahead_.emplace_back();
    return ahead_[tail_++];
  }
  void Lex(Token& t);
  void Put(Token& t, Tok kind, uint32_t length, Kw kw = Kw::None, char ch = 0) const;
  [[gnu::noinline]] bool LexRare(Token& t, const char* p, const char* e);
  // Reads more of the file; true when the window changed (every pointer into it is stale).
  bool Refill() { return in_.More(keep_); }
  // Moves the position to offset, counting the line feeds on the way.
  void AdvanceTo(uint64_t offset);
  void NoteDefinition(std::string_view line);

  struct MacroInfo {
    MacroUse use;
    bool functionLike;
  };

  SourceInput& in_;
  std::vector<Token> ahead_;  // [head_, tail_) are the tokens ahead
  size_t head_ = 0;
  size_t tail_ = 0;
  uint64_t keep_ = 0;       // the start of the last token taken: the window keeps it
  uint64_t pos_ = 0;        // the next byte
  uint64_t lineBegin_ = 0;  // the first byte of its line
  uint32_t line_ = 1;
  std::unordered_map<std::string, MacroInfo> macros_;
  bool lineStart_ = true;
  bool lastBlank_ = true;  // the last byte given out was a blank (or nothing yet)
  bool titleNext_ = false;  // behind a header or refinement marker: its comment is dropped too
};

}  // namespace langc
