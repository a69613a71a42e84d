// The restructurer's tokens: runs of spaces, tabs and line feeds, literals, comments, words
// (with the twelve keywords recognised), preprocessor lines and single characters, each with
// its exact bytes. Comments equal to a structure marker are dropped. Any number of tokens can
// be looked at ahead, and the lexer can be set back to an earlier token.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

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

struct Token {
  Tok kind = Tok::End;
  Kw kw = Kw::None;
  Dir dir = Dir::Other;
  bool lineStart = false; // only blanks and comments in front of it on its line
  char ch = 0;            // the character of a Punct
  SourcePos pos;          // where the token starts
  std::string text;
  // Blank, tab or line feed (dropped in front of an element's first token).
  bool Blank() const { return kind == Tok::Space || kind == Tok::Tab || kind == Tok::Newline; }
  // Blank or comment: what may stand between the parts of a construct.
  bool Filler() const { return Blank() || kind == Tok::Comment; }
  bool Is(char c) const { return kind == Tok::Punct && ch == c; }
};

class Lexer {
 public:
  explicit Lexer(SourceInput& in) : in_(in) {}

  // The token k places ahead (0: the next one).
  const Token& Peek(size_t k = 0) {
    while (ahead_.size() <= k) ahead_.push_back(Lex());
    return ahead_[k];
  }
  Token Next() {
    Peek();
    Token t = std::move(ahead_.front());
    ahead_.pop_front();
    return t;
  }
  // Sets the lexer back to the start of a token read earlier.
  void Rewind(const Token& t) {
    ahead_.clear();
    in_.Seek(t.pos);
    lineStart_ = t.lineStart;
    lastBlank_ = true;
  }

 private:
  Token Lex();
  void LexDirective(Token& t);

  SourceInput& in_;
  std::deque<Token> ahead_;
  bool lineStart_ = true;
  bool lastBlank_ = true;  // the last byte given out was a blank (or nothing yet)
};

}  // namespace langc
