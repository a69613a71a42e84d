// The restructurer's tokenizer.
#include "langc/c_lexer.h"

#include <cstring>

#include "langc/format.h"

namespace langc {

namespace {

bool WordByte(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '$' || c >= 0x80;
}

struct KeywordEntry {
  const char* word;
  Kw kw;
};
constexpr KeywordEntry kKeywords[] = {
    {"if", Kw::If},         {"while", Kw::While},   {"for", Kw::For},
    {"switch", Kw::Switch}, {"case", Kw::Case},     {"do", Kw::Do},
    {"break", Kw::Break},   {"return", Kw::Return}, {"else", Kw::Else},
    {"default", Kw::Default}, {"struct", Kw::Struct}, {"enum", Kw::Enum},
    {"union", Kw::Union},
};

Kw KeywordOf(const std::string& w) {
  if (w.size() < 2 || w.size() > 7 || w[0] < 'a' || w[0] > 'z') return Kw::None;
  for (const KeywordEntry& k : kKeywords)
    if (w == k.word) return k.kw;
  return Kw::None;
}

Dir DirectiveWord(const std::string& line) {
  size_t i = 1;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  size_t s = i;
  while (i < line.size() && WordByte(static_cast<unsigned char>(line[i]))) ++i;
  std::string w = line.substr(s, i - s);
  if (w == "if" || w == "ifdef" || w == "ifndef") return Dir::If;
  if (w == "elif" || w == "elifdef" || w == "elifndef") return Dir::Elif;
  if (w == "else") return Dir::Else;
  if (w == "endif") return Dir::Endif;
  return Dir::Other;
}

}  // namespace

void Lexer::LexDirective(Token& t) {
  // Up to the line end that is neither spliced nor inside a block comment; literals end at
  // the line end as the preprocessor ends them.
  for (;;) {
    int c = in_.Peek();
    if (c < 0 || c == '\n') return;
    in_.Get();
    t.text.push_back(static_cast<char>(c));
    if (c == '\\' && in_.Peek() == '\n') {
      t.text.push_back(static_cast<char>(in_.Get()));
    } else if (c == '/' && in_.Peek() == '*') {
      t.text.push_back(static_cast<char>(in_.Get()));
      int prev = 0;
      while ((c = in_.Get()) >= 0) {
        t.text.push_back(static_cast<char>(c));
        if (prev == '*' && c == '/') break;
        prev = c;
      }
    } else if (c == '/' && in_.Peek() == '/') {
      while ((c = in_.Peek()) >= 0) {
        if (c == '\n' && t.text.back() != '\\') return;
        t.text.push_back(static_cast<char>(in_.Get()));
      }
    } else if (c == '"' || c == '\'') {
      int q = c;
      while ((c = in_.Peek()) >= 0 && c != '\n') {
        t.text.push_back(static_cast<char>(in_.Get()));
        if (c == q) break;
        if (c == '\\' && in_.Peek() >= 0) t.text.push_back(static_cast<char>(in_.Get()));
      }
    }
  }
}

Token Lexer::Lex() {
  for (;;) {
    Token t;
    t.pos = in_.Pos();
    t.lineStart = lineStart_;
    int c = in_.Get();
    if (c < 0) return t;
    t.text.push_back(static_cast<char>(c));
    switch (c) {
      case ' ':
        t.kind = Tok::Space;
        in_.AppendRun(t.text, [](int b) { return b == ' '; });
        lastBlank_ = true;
        return t;
      case '\t':
        t.kind = Tok::Tab;
        lastBlank_ = true;
        return t;
      case '\n':
        t.kind = Tok::Newline;
        lineStart_ = true;
        lastBlank_ = true;
        return t;
      case '"':
      case '\'': {
        t.kind = c == '"' ? Tok::String : Tok::Char;
        int q = c;
        while ((c = in_.Peek()) >= 0 && c != '\n') {
          t.text.push_back(static_cast<char>(in_.Get()));
          if (c == q) break;
          if (c == '\\' && in_.Peek() >= 0) t.text.push_back(static_cast<char>(in_.Get()));
        }
        lineStart_ = false;
        lastBlank_ = false;
        return t;
      }
      case '/':
        if (in_.Peek() == '*') {
          t.kind = Tok::Comment;
          t.text.push_back(static_cast<char>(in_.Get()));
          int prev = 0;
          while ((c = in_.Get()) >= 0) {
            t.text.push_back(static_cast<char>(c));
            if (prev == '*' && c == '/') break;
            prev = c;
          }
          if (t.text.size() == kMarkerLength && MarkerCode(t.text.data(), t.text.size())) {
            // An old marker: dropped, unless it alone keeps two tokens apart.
            int n = in_.Peek();
            if (lastBlank_ || n < 0 || n == ' ' || n == '\t' || n == '\n') continue;
            t.kind = Tok::Space;
            t.text = " ";
          }
          lastBlank_ = true;
          return t;
        }
        if (in_.Peek() == '/') {
          t.kind = Tok::Comment;
          while ((c = in_.Peek()) >= 0) {
            if (c == '\n' && t.text.back() != '\\') break;
            t.text.push_back(static_cast<char>(in_.Get()));
          }
          lineStart_ = false;
          lastBlank_ = false;
          return t;
        }
        break;
      case '#':
        if (lineStart_) {
          t.kind = Tok::Directive;
          LexDirective(t);
          t.dir = DirectiveWord(t.text);
          lineStart_ = false;
          lastBlank_ = false;
          return t;
        }
        break;
      case '\\':
        if (in_.Peek() == '\n') t.text.push_back(static_cast<char>(in_.Get()));
        break;
      default:
        if (WordByte(c)) {
          t.kind = Tok::Word;
          in_.AppendRun(t.text, WordByte);
          t.kw = KeywordOf(t.text);
          lineStart_ = false;
          lastBlank_ = false;
          return t;
        }
        break;
    }
    t.kind = Tok::Punct;
    t.ch = static_cast<char>(c);
    lineStart_ = false;
    lastBlank_ = false;
    return t;
  }
}

}  // namespace langc
