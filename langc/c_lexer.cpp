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
    if (k.word[0] == w[0] && std::strlen(k.word) == w.size() && std::memcmp(k.word, w.data(), w.size()) == 0)
      return k.kw;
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

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// A macro body with comments, line splices and the blanks around it removed.
std::string PlainBody(const std::string& b) {
  std::string out;
  for (size_t i = 0; i < b.size(); ++i) {
    if (b[i] == '\\' && i + 1 < b.size() && b[i + 1] == '\n') {
      ++i;
      out += ' ';
    } else if (b.compare(i, 2, "/*") == 0) {
      size_t e = b.find("*/", i + 2);
      i = e == std::string::npos ? b.size() : e + 1;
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
MacroUse ClassifyBody(const std::string& body) {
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
      for (const char* kw : {"if", "else", "for", "while", "do", "switch", "return", "break",
                             "continue", "goto", "case", "default"})
        if (word_at(i, kw)) return MacroUse::Other;
    }
  }
  return depth == 0 ? MacroUse::OneStatement : MacroUse::Other;
}

}  // namespace

void Lexer::NoteDefinition(const std::string& line) {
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
  std::string name = line.substr(s, i - s);
  if (name.empty()) return;
  if (undef) {
    macros_.erase(name);
    return;
  }
  bool functionLike = i < line.size() && line[i] == '(';
  if (functionLike) {
    size_t close = line.find(')', i);
    i = close == std::string::npos ? line.size() : close + 1;
  }
  MacroUse use = ClassifyBody(line.substr(i));
  // Of several definitions (in the branches of a conditional) the least safe one counts.
  auto old = macros_.find(name);
  if (old != macros_.end() && old->second.use == MacroUse::Other) use = MacroUse::Other;
  macros_[name] = {use, functionLike};
}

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
          // The trigraph ??/ is a backslash where trigraphs are on: a literal is taken to
          // run on behind it, so that nothing is cut where such a compiler sees a literal.
          if (c == '?' && in_.Peek() == '?') {
            t.text.push_back(static_cast<char>(in_.Get()));
            if (in_.Peek() != '/') continue;
            t.text.push_back(static_cast<char>(in_.Get()));
            c = '\\';
          }
          if (c == '\\' && in_.Peek() >= 0) t.text.push_back(static_cast<char>(in_.Get()));
        }
        lineStart_ = false;
        lastBlank_ = false;
        titleNext_ = false;
        return t;
      }
      case '/':
        if (in_.Peek() == '*') {
          t.kind = Tok::Comment;
          t.text.push_back(static_cast<char>(in_.Get()));
          int prev = 0;
          t.open = true;
          while ((c = in_.Get()) >= 0) {
            t.text.push_back(static_cast<char>(c));
            if (prev == '*' && c == '/') {
              t.open = false;
              break;
            }
            prev = c;
          }
          int code = t.text.size() == kMarkerLength ? MarkerCode(t.text.data(), t.text.size()) : 0;
          // The comment behind the header marker (the document information) and behind a
          // refinement marker (its title) belong to the old format as the markers do.
          bool formatComment = titleNext_;
          titleNext_ = code == kMarkHeader || code == kMarkRefinement;
          if (code || formatComment) {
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
          titleNext_ = false;
          return t;
        }
        break;
      case '#':
        if (lineStart_) {
          t.kind = Tok::Directive;
          LexDirective(t);
          t.dir = DirectiveWord(t.text);
          if (t.dir == Dir::Other) NoteDefinition(t.text);
          lineStart_ = false;
          lastBlank_ = false;
          titleNext_ = false;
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
          titleNext_ = false;
          return t;
        }
        break;
    }
    t.kind = Tok::Punct;
    t.ch = static_cast<char>(c);
    lineStart_ = false;
    lastBlank_ = false;
    titleNext_ = false;
    return t;
  }
}

}  // namespace langc
