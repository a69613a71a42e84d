// The restructurer's tokens: runs of spaces, tabs and line feeds, literals, comments, words
// (with the twelve keywords recognised), preprocessor lines and single characters, each with
// its exact bytes. Comments equal to a structure marker are dropped. Any number of tokens can
// be looked at ahead, and the lexer can be set back to an earlier token.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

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

struct Token {
  Tok kind = Tok::End;
  Kw kw = Kw::None;
  Dir dir = Dir::Other;
  bool lineStart = false; // only blanks and comments in front of it on its line
  bool open = false;      // a block comment that the file ends in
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
  // What the macro name stands for (by the last definition lexed so far), and whether it
  // takes arguments.
  MacroUse Macro(const std::string& name, bool* functionLike = nullptr) const {
    auto m = macros_.find(name);
    if (m == macros_.end()) return MacroUse::Unknown;
    if (functionLike) *functionLike = m->second.functionLike;
    return m->second.use;
  }
  // Sets the lexer back to the start of a token read earlier.
  void Rewind(const Token& t) {
    ahead_.clear();
    in_.Seek(t.pos);
    lineStart_ = t.lineStart;
    lastBlank_ = true;
    titleNext_ = false;
  }

 private:
  Token Lex();
  void LexDirective(Token& t);
  void NoteDefinition(const std::string& line);

  struct MacroInfo {
    MacroUse use;
    bool functionLike;
  };

  SourceInput& in_;
  std::deque<Token> ahead_;
  std::unordered_map<std::string, MacroInfo> macros_;
  bool lineStart_ = true;
  bool lastBlank_ = true;  // the last byte given out was a blank (or nothing yet)
  bool titleNext_ = false;  // behind a header or refinement marker: its comment is dropped too
};

}  // namespace langc
