// Restructuring: a plain C file becomes an element tree. Every byte of the source lands in
// some element's text, except the blanks that the writer's indentation replaces, the braces and
// labels that the writer writes again, and old structure markers.
//
// The writer adds braces around single statements and writes the default label of a switch
// anew; everything else it writes comes from the texts. So the output compiles to the same
// code as long as each structure is recognised exactly where the compiler sees it. Where that
// is in doubt (conditional compilation that does not nest with the braces, a conditional
// directive inside a single statement, a list that ends with the file) the construct is
// abandoned: its elements are deleted, the reader goes back to its first token and takes it
// as text up to a point where braces and conditionals are balanced in every branch.
#include <cctype>
#include <string>
#include <vector>

#include "langc/c_lexer.h"
#include "langc/format.h"
#include "langc/scan.h"
#include "langc/reader.h"
#include "langc/tree_build.h"
#include "memobj/memobj.h"
#include "struct/model/model.h"

namespace langc {

namespace {

// The construct in hand cannot be represented faithfully.
struct Unrepresentable {};

// Lists nested deeper than this are taken as text (the recursion stays bounded).
constexpr int kMaxDepth = 256;

enum class Mode {
  Top,         // the file's top level
  Brace,       // a braced list, ended by "}"
  Branch,      // a branch of a conditional, ended by "#else" or "#endif"
  CaseBody,    // the body of a case, ended by the next label or the switch's "}"
  SwitchBody,  // the list of cases, ended by "}"
  Single,      // one statement
};

enum class End { None, Eof, Brace, Else, Endif, Label, Single };

struct ListState {
  List list;
  Mode mode;
  bool decl;                 // declarations: function definitions are recognised
  // Nothing the writer adds encloses the list (the top level and the branches of its
  // conditionals): braces in its text need not balance.
  bool lenient = false;
  StructElement* start;      // the element in front of the list (its V), or null
  bool secondBranch = false;
  End end = End::None;
  // The text being gathered for the next text element.
  std::string pending;
  uint32_t line = 0;
  uint32_t strip = 0;
  // The statement being gathered.
  int paren = 0;
  bool eq = false;           // behind "=": braces are an initialiser
  bool aggregate = false;    // behind struct, union or enum: braces are its members
  bool attribute = false;    // the last word names an attribute (its parentheses are no declarator)
  // Conditional directives kept as text (CondCompile 0) that are open in this list.
  int textConds = 0;
  // The list holds the cases of a switch: its body, or a branch of a conditional among them.
  bool cases = false;
  // A case body in such a branch: the branch's next directive ends it.
  bool inCases = false;
  size_t stmtStart = 0;      // where the current statement starts in pending
  bool statementEmpty = true;
  char lastSig = 0;          // last significant token: its character, 'w' for a word
  bool lastSigWasWord = false;
  // Declarations: where the current one starts in pending, and its first token.
  size_t declStart = 0;
  bool declSeen = false;
  uint32_t declLine = 0, declColumn = 0;
  bool sawParen = false, wordAfterParen = false, knr = false;

  // The text buffer is taken from the reader's spare buffers and given back at the end, so that
  // the lists of a file gather their texts in buffers that have grown once, instead of each
  // growing a fresh one by doubling.
  ListState(List l, Mode m, bool d, StructElement* s, std::vector<std::string>& spare)
      : list(l), mode(m), decl(d), start(s), spare_(spare) {
    if (!spare_.empty()) {
      pending.swap(spare_.back());
      spare_.pop_back();
    }
  }
  ListState(const ListState&) = delete;
  ListState& operator=(const ListState&) = delete;
  ~ListState() {
    pending.clear();
    try {
      spare_.push_back(std::move(pending));
    } catch (...) {  // without room among the spares the buffer is simply freed
    }
  }

 private:
  std::vector<std::string>& spare_;
};

bool WordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

// Whether a statement's text reads as a declaration: it begins with a type word, a qualifier
// or a storage class, or with two names ("size_t n", "FILE *f"). Comments and labels in front
// are skipped.
bool LooksLikeDeclaration(std::string_view t) {
  std::vector<std::string_view> words;
  size_t i = 0;
  bool star = false;
  while (i < t.size() && words.size() < 2) {
    char c = t[i];
    if (c == ' ' || c == '\t' || c == '\n') {
      ++i;
    } else if (t.compare(i, 2, "/*") == 0) {
      size_t e = t.find("*/", i + 2);
      i = e == std::string_view::npos ? t.size() : e + 2;
    } else if (t.compare(i, 2, "//") == 0) {
      size_t e = t.find('\n', i);
      i = e == std::string_view::npos ? t.size() : e + 1;
    } else if (WordChar(c) && !(c >= '0' && c <= '9')) {
      size_t s = i;
      while (i < t.size() && WordChar(t[i])) ++i;
      words.push_back(t.substr(s, i - s));
    } else if (c == '*' && words.size() == 1) {
      star = true;
      ++i;
    } else {
      break;
    }
  }
  if (words.empty()) return false;
  static const char* const kTypeWords[] = {
      "int", "char", "short", "long", "unsigned", "signed", "float", "double", "void", "_Bool",
      "bool", "struct", "union", "enum", "const", "volatile", "static", "register", "extern",
      "auto", "typedef", "_Atomic", "__typeof__", "typeof", "_Complex", "__int128", "restrict"};
  for (const char* w : kTypeWords)
    if (words[0] == w) return true;
  if (words.size() < 2) return false;
  static const char* const kNoType[] = {"return", "goto", "sizeof", "case", "default", "else",
                                        "break", "continue", "do"};
  for (const char* w : kNoType)
    if (words[0] == w) return false;
  (void)star;
  return true;
}

// What a byte is to a run of plain tokens (PlainRun): the first byte of a word, a blank, a line
// feed, a single character, one of the characters the statement bookkeeping follows, a slash
// (perhaps a comment), a quote, a brace, or a byte that ends the run (a directive, a splice).
enum class RunByte : uint8_t { Word, Blank, Newline, Punct, Open, Close, Equals, Semicolon, Slash, Quote, Brace, Stop };
struct RunTable {
  RunByte of[256] = {};
  constexpr RunTable() {
    for (int c = 0; c < 256; ++c) of[c] = kWord.in[c] ? RunByte::Word : RunByte::Punct;
    of[static_cast<unsigned char>(' ')] = of[static_cast<unsigned char>('\t')] = RunByte::Blank;
    of[static_cast<unsigned char>('\n')] = RunByte::Newline;
    of[static_cast<unsigned char>('(')] = RunByte::Open;
    of[static_cast<unsigned char>(')')] = RunByte::Close;
    of[static_cast<unsigned char>('=')] = RunByte::Equals;
    of[static_cast<unsigned char>(';')] = RunByte::Semicolon;
    of[static_cast<unsigned char>('/')] = RunByte::Slash;
    of[static_cast<unsigned char>('"')] = of[static_cast<unsigned char>('\'')] = RunByte::Quote;
    of[static_cast<unsigned char>('{')] = of[static_cast<unsigned char>('}')] = RunByte::Brace;
    of[static_cast<unsigned char>('#')] = of[static_cast<unsigned char>('\\')] = RunByte::Stop;
  }
};
constexpr RunTable kRun;

bool IsAttributeWord(std::string_view w) {
  return (w[0] == '_' || w[0] == 'a') && (w == "__attribute__" || w == "__attribute" || w == "__declspec" ||
                                          w == "_Alignas" || w == "alignas");
}

class Restructurer {
 public:
  Restructurer(SourceInput& in, const LangOptions& o) : lex_(in), opt_(o) {}

  void Run(StructElement* root) {
    ListState top(List{root, nullptr}, Mode::Top, true, nullptr, spare_);
    top.lenient = true;
    ParseList(top);
  }

 private:
  struct DepthGuard {
    int& d;
    explicit DepthGuard(int& depth) : d(depth) {
      if (++d > kMaxDepth) {
        --d;
        throw Unrepresentable{};
      }
    }
    ~DepthGuard() { --d; }
  };

  // ---- text ----

  void AddText(ListState& s, const Token& t) {
    if (s.pending.empty()) {
      if (t.Blank()) return;
      s.line = t.pos.line;
      s.strip = t.pos.column;
    }
    std::string_view text = lex_.Text(t);
    s.pending += text;
    if (t.Blank()) return;
    if (s.decl && !s.declSeen) {
      s.declSeen = true;
      s.declLine = t.pos.line;
      s.declColumn = t.pos.column;
    }
    if (t.kind == Tok::Comment) return;
    s.statementEmpty = false;
    if (s.sawParen && s.lastSig == ')' && s.paren == 0) s.wordAfterParen = t.kind == Tok::Word;
    bool afterWord = s.lastSigWasWord;
    s.lastSigWasWord = t.kind == Tok::Word;
    switch (t.kind) {
      case Tok::Punct:
        s.lastSig = t.ch;
        if (t.ch == '(') {
          // A parenthesis behind a name (not an attribute) is a declarator: a struct, union
          // or enum before it is a return or parameter type, and a brace behind it a body.
          if (s.paren == 0 && afterWord && !s.attribute) s.aggregate = false;
          ++s.paren;
        } else if (t.ch == ')') {
          if (s.paren > 0) --s.paren;
          if (s.paren == 0) s.sawParen = true;
        } else if (t.ch == '=' && s.paren == 0) {
          s.eq = true;
        } else if (t.ch == ';' && s.paren == 0) {
          EndStatement(s);
        }
        break;
      case Tok::Word:
        s.lastSig = 'w';
        if (s.paren == 0 && (t.kw == Kw::Struct || t.kw == Kw::Enum || t.kw == Kw::Union))
          s.aggregate = true;
        s.attribute = IsAttributeWord(text);
        break;
      case Tok::Directive:
        s.lastSig = '#';
        ResetStatement(s);
        break;
      default:
        s.lastSig = 's';
        break;
    }
  }

  // A ";" ended a statement. In declarations an old-style parameter declaration keeps the
  // function head open.
  void EndStatement(ListState& s) {
    // The writer braces a case's body: a declaration at its top level would no longer be
    // seen by the cases behind it (or they would see an outer one of the same name).
    if (s.mode == Mode::CaseBody && LooksLikeDeclaration(std::string_view(s.pending).substr(s.stmtStart)))
      throw Unrepresentable{};
    bool keepHead = s.decl && !s.eq && (s.knr || (s.sawParen && s.wordAfterParen));
    s.eq = s.aggregate = false;
    s.statementEmpty = true;
    s.paren = 0;
    if (keepHead) {
      s.knr = true;
      return;
    }
    ResetDecl(s);
  }

  void ResetStatement(ListState& s) {
    s.eq = s.aggregate = false;
    s.statementEmpty = true;
    s.paren = 0;
    ResetDecl(s);
  }

  void ResetDecl(ListState& s) {
    s.declStart = s.stmtStart = s.pending.size();
    s.declSeen = false;
    s.sawParen = s.wordAfterParen = s.knr = false;
  }

  void Take(ListState& s) { AddText(s, lex_.Next()); }

  // ---- plain code in runs ----

  // A token of plain code as ScanPlain finds it in the window: its bytes, what it is, and
  // where it starts.
  enum class Plain : uint8_t { Word, Punct, Literal, BlockComment, LineComment };
  struct PlainToken {
    const char* at;
    const char* end;
    RunByte kind;  // of its first byte
    Plain what;
    uint32_t lines;      // line feeds passed in the scan in front of it
    const char* lineAt;  // behind the last of them
  };
  // Where a token starts.
  uint32_t LineOf(const PlainToken& t) const { return lex_.Line() + t.lines; }
  uint32_t ColumnOf(const PlainToken& t) const {
    return t.lines ? static_cast<uint32_t>(t.at - t.lineAt) : lex_.ColumnAt(t.at);
  }
  enum class Go : uint8_t { Take, Stop, TakeAndStop };

  // Scans the tokens of plain code from the lexer's position in place, without making them:
  // blanks are passed over, every other token is offered to take, which answers whether it is
  // taken and whether the scan goes on. The scan ends in front of what the lexer must look at
  // closely: a directive or splice, an old marker or the title behind one, a literal with a
  // trigraph or a line splice, and a token that the window's end may cut. The lexer is then set
  // behind what was taken; begin (the lexer's position before) and the end of what was taken
  // are returned. False when tokens are ahead in the lexer (nothing is scanned).
  template <typename Take>
  bool ScanPlain(const char*& begin, const char*& taken, Take&& take) {
    const char* e;
    if (!lex_.Bare(begin, e)) return false;
    uint32_t lines = 0;
    const char* lineAt = nullptr;  // behind the last line feed passed
    bool lineStart = lex_.AtLineStart(), lastBlank = lex_.AfterBlank(), title = lex_.TitleNext();
    const char* q = begin;
    bool more = true;
    while (more && q < e) {
      const RunByte kind = kRun.of[static_cast<unsigned char>(*q)];
      if (kind == RunByte::Blank) {
        ++q;
        lastBlank = true;
        continue;
      }
      if (kind == RunByte::Newline) {
        ++q;
        ++lines;
        lineAt = q;
        lineStart = lastBlank = true;
        q = BlanksEnd(q, e);  // the next line's indentation
        continue;
      }
      const char* end = q + 1;
      Plain what = Plain::Punct;
      switch (kind) {
        case RunByte::Word:
          end = WordEnd(end, e);
          if (end == e) goto stop;  // the word may go on behind the window
          what = Plain::Word;
          break;
        case RunByte::Slash:
          if (end == e) goto stop;
          if (*end == '*') {
            end = CommentEnd(end + 1, e);
            if (!end || title) goto stop;  // cut by the window, or the title of a marker
            if (static_cast<size_t>(end - q) == kMarkerLength && MarkerCode(q, kMarkerLength)) goto stop;
            what = Plain::BlockComment;
          } else if (*end == '/') {
            end = LineCommentEnd(end + 1, e);
            if (!end) goto stop;
            what = Plain::LineComment;
          }
          break;
        case RunByte::Quote: {
          // A literal on one line, without a trigraph: the lexer takes the others.
          const char quote = *q;
          for (;;) {
            if (end == e || *end == '?') goto stop;
            const char c = *end++;
            if (c == '\n') {
              --end;
              break;
            }
            if (c == quote) break;
            if (c == '\\') {
              if (end == e || *end == '\n' || *end == '?') goto stop;
              ++end;
            }
          }
          what = Plain::Literal;
          break;
        }
        case RunByte::Stop:
          goto stop;
        default:
          break;
      }
      {
        const Go go = take(PlainToken{q, end, kind, what, lines, lineAt});
        if (go == Go::Stop) break;
        more = go == Go::Take;
      }
      title = false;
      if (what == Plain::BlockComment || what == Plain::LineComment) {
        // Their line feeds count (a line comment has them only where a backslash splices its
        // lines); the lexer takes a block comment as a blank.
        if (const char* lf = FindLastByte(q, end, '\n')) {
          lines += static_cast<uint32_t>(CountByte(q, end, '\n'));
          lineAt = lf + 1;
        }
        if (what == Plain::BlockComment) lastBlank = true;
        else lineStart = lastBlank = false;
      } else {
        lineStart = lastBlank = false;
      }
      q = end;
    }
  stop:
    taken = q;
    lex_.Pass(q, lines, lineAt, lineStart, lastBlank, title);
    return true;
  }

  // Takes the plain tokens from the lexer's position on straight into the pending text, with
  // the bookkeeping AddText does for them, up to the first token that Step treats on its own: a
  // brace, a keyword it acts on, a word that may begin a macro statement, a ";" that ends an
  // element. Most of a file is such runs; taken so, their tokens are never made.
  void PlainRun(ListState& s) {
    const bool ownStatements = s.mode == Mode::Single || opt_.singleStatement;
    const char* begin;
    const char* taken;
    if (!lex_.Bare(begin, taken)) return;
    const bool empty = s.pending.empty();
    // The bytes to append start here: blanks in front of a text that has begun belong to it.
    const char* from = empty ? nullptr : begin;
    auto take = [&](const PlainToken& t) {
      switch (t.what) {
        case Plain::Word: {
          Kw kw = KeywordOf(t.at, static_cast<size_t>(t.end - t.at));
          if (kw != Kw::None && s.paren == 0 && !s.eq) return Go::Stop;  // Step acts on it
          if (kw == Kw::None && s.mode == Mode::Single && s.statementEmpty) return Go::Stop;  // a macro?
          if (kw != Kw::None) {
            if (s.paren == 0 && (kw == Kw::Struct || kw == Kw::Enum || kw == Kw::Union)) s.aggregate = true;
            s.attribute = false;
          } else {
            s.attribute = IsAttributeWord(std::string_view(t.at, static_cast<size_t>(t.end - t.at)));
          }
          break;
        }
        case Plain::Punct:
          if (t.kind == RunByte::Brace) return Go::Stop;
          if (t.kind == RunByte::Semicolon && s.paren == 0 && ownStatements) return Go::Stop;  // it ends an element
          break;
        default:
          break;
      }
      if (!from) {
        from = t.at;
        s.line = LineOf(t);
        s.strip = ColumnOf(t);
      }
      if (s.decl && !s.declSeen) {
        s.declSeen = true;
        s.declLine = LineOf(t);
        s.declColumn = ColumnOf(t);
      }
      if (t.what == Plain::BlockComment || t.what == Plain::LineComment) return Go::Take;
      const bool word = t.what == Plain::Word;
      s.statementEmpty = false;
      if (s.sawParen && s.lastSig == ')' && s.paren == 0) s.wordAfterParen = word;
      const bool afterWord = s.lastSigWasWord;
      s.lastSigWasWord = word;
      if (word) {
        s.lastSig = 'w';
      } else if (t.what == Plain::Literal) {
        s.lastSig = 's';
      } else {
        s.lastSig = *t.at;
        if (t.kind == RunByte::Open) {
          if (s.paren == 0 && afterWord && !s.attribute) s.aggregate = false;
          ++s.paren;
        } else if (t.kind == RunByte::Close) {
          if (s.paren > 0) --s.paren;
          if (s.paren == 0) s.sawParen = true;
        } else if (t.kind == RunByte::Equals && s.paren == 0) {
          s.eq = true;
        } else if (t.kind == RunByte::Semicolon && s.paren == 0) {
          // The statement ends: the text gathered so far must stand in front of it.
          s.pending.append(from, static_cast<size_t>(t.end - from));
          from = t.end;
          EndStatement(s);
        }
      }
      return Go::Take;
    };
    ScanPlain(begin, taken, take);
    if (from && taken > from) s.pending.append(from, static_cast<size_t>(taken - from));
  }

  // Turns the gathered text into text elements: trailing blanks removed, one line feed at
  // the end, the first token's column stripped from every line, cut at empty lines.
  void FinishText(ListState& s) {
    std::string& t = s.pending;
    size_t last = t.find_last_not_of(" \t\n");
    if (last == std::string::npos) {
      t.clear();
      ResetDecl(s);
      return;
    }
    t.resize(last + 1);
    t += '\n';
    shaped_.resize(t.size());
    size_t n = ShapeText(t, s.strip, shaped_.data(), opt_.emptyLineSplit ? &pieces_ : nullptr);
    if (!opt_.emptyLineSplit) pieces_.assign(1, TextPiece{0, n, 0});
    for (const TextPiece& p : pieces_) {
      StructElement* e = Append(s.list, kKindText, s.line + p.line);
      try {
        GiveText(s.list, e, std::string_view(shaped_).substr(p.start, p.length));
      } catch (const TooLong&) {
        LineTooLong();
      }
    }
    t.clear();
    ResetDecl(s);
  }

  // A text made for an element (a head or a title): trailing blanks removed, one line feed,
  // the indentation stripped.
  static std::string Shaped(std::string t, uint32_t strip) {
    size_t last = t.find_last_not_of(" \t\n");
    t.resize(last == std::string::npos ? 0 : last + 1);
    if (t.empty()) return t;
    t += '\n';
    StripIndent(t, strip);
    return t;
  }

  void SetText(List& list, StructElement* e, const std::string& text) {
    GiveText(list, e, text);  // TooLong ends the construct
  }

  // Blank and comment tokens from position k on; the index of the first other token.
  size_t SkipFiller(size_t k = 0) {
    while (lex_.Peek(k).Filler()) ++k;
    return k;
  }

  // Takes the next k tokens into out.
  void TakeInto(std::string& out, size_t k) {
    for (size_t i = 0; i < k; ++i) out += lex_.Text(lex_.Next());
  }
  std::vector<Held> TakeTokens(size_t k) {
    std::vector<Held> v;
    for (size_t i = 0; i < k; ++i) v.push_back(lex_.Hold(lex_.Next()));
    return v;
  }

  // A parenthesised group (the next significant token must be "("), appended to out.
  // A head may be written with a macro that gives the parentheses ("if likely(x)"): the name
  // is taken with them. Conditional directives inside are kept in the head when the
  // parentheses balance in every branch.
  void TakeParens(std::string& out) {
    size_t k = SkipFiller();
    const Token& first = lex_.Peek(k);
    if (first.kind == Tok::Word && first.kw == Kw::None && lex_.Peek(SkipFiller(k + 1)).Is('('))
      k = SkipFiller(k + 1);
    if (!lex_.Peek(k).Is('(')) throw Unrepresentable{};
    TakeInto(out, k);
    int depth = 0;
    std::vector<int> conds;  // the depth at each open #if
    for (;;) {
      // Plain code inside is taken in runs.
      const char* begin;
      const char* taken;
      if (depth > 0 && conds.empty() && ScanPlain(begin, taken, [&](const PlainToken& t) {
            if (t.kind == RunByte::Open) ++depth;
            else if (t.kind == RunByte::Close && --depth == 0) return Go::TakeAndStop;
            return Go::Take;
          })) {
        out.append(begin, static_cast<size_t>(taken - begin));
        if (depth == 0) return;
      }
      const Token& t = lex_.Peek();
      if (t.kind == Tok::End) throw Unrepresentable{};
      if (t.kind == Tok::Directive && t.dir != Dir::Other) {
        if (t.dir == Dir::If) {
          conds.push_back(depth);
        } else if (conds.empty() || conds.back() != depth) {
          throw Unrepresentable{};
        } else if (t.dir == Dir::Endif) {
          conds.pop_back();
        }
      }
      if (t.Is('(')) ++depth;
      if (t.Is(')')) --depth;
      out += lex_.Text(lex_.Next());
      if (depth == 0) {
        if (!conds.empty()) throw Unrepresentable{};
        return;
      }
    }
  }

  // A comment on the rest of the current line (behind blanks) joins the text before it; not
  // one that the file ends in (it would swallow the markers written behind the element).
  void TakeTrailingComment(std::string& out) {
    size_t k = 0;
    while (lex_.Peek(k).kind == Tok::Space || lex_.Peek(k).kind == Tok::Tab) ++k;
    if (lex_.Peek(k).kind == Tok::Comment && !lex_.Peek(k).open) TakeInto(out, k + 1);
  }
  void TakeTrailingComment(ListState& s) {
    // Told in place where the window shows it, so that no token is made ahead.
    const char* p;
    const char* e;
    if (lex_.Bare(p, e)) {
      while (p < e && (*p == ' ' || *p == '\t')) ++p;
      const int found = CommentAt(p, e);
      if (found == 0) return;
      if (found > 0) {
        const char* begin = p;
        const char* taken = p;
        const char* from = p;
        ScanPlain(begin, taken, [&](const PlainToken& t) {
          from = s.pending.empty() ? t.at : begin;
          if (s.pending.empty()) {
            s.line = LineOf(t);
            s.strip = ColumnOf(t);
          }
          if (s.decl && !s.declSeen) {
            s.declSeen = true;
            s.declLine = LineOf(t);
            s.declColumn = ColumnOf(t);
          }
          return Go::TakeAndStop;
        });
        s.pending.append(from, static_cast<size_t>(taken - from));
        return;
      }
    }
    size_t k = 0;
    while (lex_.Peek(k).kind == Tok::Space || lex_.Peek(k).kind == Tok::Tab) ++k;
    if (lex_.Peek(k).kind == Tok::Comment && !lex_.Peek(k).open)
      for (size_t i = 0; i <= k; ++i) Take(s);
  }

  // ---- lists ----

  void ParseList(ListState& s) {
    do PlainRun(s);
    while (Step(s));
    if (s.textConds != 0) throw Unrepresentable{};
    FinishText(s);
    if (s.list.last == s.start) Append(s.list, kKindText, lex_.Peek().pos.line);
  }

  // One token or construct of a list; false when the list has ended.
  bool Step(ListState& s) {
    const Token& t = lex_.Peek();
    if (s.mode == Mode::Single && s.statementEmpty && t.kind == Tok::Word && t.kw == Kw::None &&
        MacroStatement(s))
      return false;
    switch (t.kind) {
      case Tok::End:
        if (s.mode != Mode::Top) throw Unrepresentable{};
        s.end = End::Eof;
        return false;
      case Tok::Directive:
        return Directive(s, t);
      case Tok::Punct:
        if (t.ch == '}') return CloseBrace(s);
        if (t.ch == '{') return OpenBrace(s);
        break;
      case Tok::Word:
        if (s.paren == 0 && !s.eq && t.kw != Kw::None) return Keyword(s, t);
        break;
      default:
        break;
    }
    bool semicolon = t.Is(';') && s.paren == 0;
    Take(s);
    if (semicolon && (s.mode == Mode::Single || opt_.singleStatement)) {
      TakeTrailingComment(s);
      FinishText(s);
      if (s.mode == Mode::Single) {
        s.end = End::Single;
        return false;
      }
    }
    return true;
  }

  // A single statement (the writer will brace it) that begins with a name: where the name is
  // a macro of the file that braces could change, or a call without ";" whose end cannot be
  // told, the construct cannot be represented. A call of a macro that is one statement ends
  // the statement even without ";" when what follows cannot continue an expression. True
  // when the statement was taken.
  bool MacroStatement(ListState& s) {
    const Token& name = lex_.Peek();
    bool functionLike = false;
    MacroUse use = lex_.Macro(lex_.Text(name), &functionLike);
    size_t k = SkipFiller(1);
    bool call = lex_.Peek(k).Is('(');
    if (use == MacroUse::Other && (call || !functionLike)) throw Unrepresentable{};
    if (!call) return false;
    int depth = 0;
    for (;; ++k) {
      const Token& p = lex_.Peek(k);
      if (p.kind == Tok::End) return false;
      if (p.kind == Tok::Directive) throw Unrepresentable{};
      if (p.Is('(')) ++depth;
      if (p.Is(')') && --depth == 0) break;
    }
    size_t j = SkipFiller(k + 1);
    const Token& after = lex_.Peek(j);
    bool ends = after.kind == Tok::Word || after.kind == Tok::Directive || after.kind == Tok::End ||
                after.Is('{') || after.Is('}');
    if (!ends) return false;
    if (use != MacroUse::OneStatement) throw Unrepresentable{};
    for (size_t i = 0; i <= k; ++i) Take(s);
    TakeTrailingComment(s);
    FinishText(s);
    s.end = End::Single;
    return true;
  }

  bool CloseBrace(ListState& s) {
    if (s.lenient) {
      Take(s);  // a brace that closes nothing here stays text
      ResetStatement(s);
      return true;
    }
    switch (s.mode) {
      case Mode::Brace:
      case Mode::SwitchBody:
        lex_.Next();
        s.end = End::Brace;
        return false;
      case Mode::CaseBody:
        s.end = End::Brace;  // the switch takes it
        return false;
      default:
        throw Unrepresentable{};
    }
  }

  bool Directive(ListState& s, const Token& t) {
    bool conditional = t.dir != Dir::Other;
    if (conditional && s.mode == Mode::Single) throw Unrepresentable{};
    if (conditional && s.mode == Mode::CaseBody && opt_.condCompile) {
      // A section that holds cases (it begins with a label) ends the case in front of it; so
      // does the next directive of the branch that holds this case.
      if ((t.dir == Dir::If && LabelAhead(1)) || (t.dir != Dir::If && s.inCases)) {
        // The body is braced there: its last statement must be complete.
        size_t last = s.pending.find_last_not_of(" \t\n");
        if (last != std::string::npos && s.pending[last] != ';' && s.pending[last] != '}' &&
            s.pending[last] != ':')
          throw Unrepresentable{};
        s.end = End::Label;
        return false;
      }
    }
    if (!opt_.condCompile || !conditional || t.dir == Dir::Elif) {
      if (conditional && (s.mode == Mode::CaseBody || s.mode == Mode::Brace || s.mode == Mode::SwitchBody)) {
        // Braces the writer writes (around a list, a case body) must not cut a conditional:
        // an #elif here belongs to an #if outside the list.
        if (opt_.condCompile) throw Unrepresentable{};
        if (t.dir == Dir::If) ++s.textConds;
        else if (s.textConds == 0) throw Unrepresentable{};
        else if (t.dir == Dir::Endif) --s.textConds;
      }
      Take(s);
      return true;
    }
    if (t.dir == Dir::If) {
      FinishText(s);
      Guarded(s, [&] { ParseConditional(s); });
      return true;
    }
    // #else or #endif
    if (s.mode == Mode::Branch) {
      if (t.dir == Dir::Else && s.secondBranch) throw Unrepresentable{};
      s.end = t.dir == Dir::Else ? End::Else : End::Endif;
      return false;
    }
    if (s.mode == Mode::Top) {
      Take(s);  // without its #if: text
      return true;
    }
    throw Unrepresentable{};
  }

  bool OpenBrace(ListState& s) {
    if (s.paren > 0 || s.eq || s.aggregate) {
      BracedText(s);
      return true;
    }
    bool function = s.decl && (s.lastSig == ')' || (s.lastSig == ';' && s.knr));
    if (function) {
      Function(s);
    } else {
      FinishText(s);
      Guarded(s, [&] { Block(s, std::string(), s.decl); });
    }
    ResetStatement(s);
    return s.mode == Mode::Single ? (s.end = End::Single, false) : true;
  }

  // Braces that are part of a statement's text (an initialiser, members): up to the brace
  // that closes them, counted in the first branch of every conditional.
  void BracedText(ListState& s) {
    RawScan(s, /*braced=*/true);
  }

  // Runs build; if the construct cannot be represented, everything it made is removed and
  // its source is taken as text (prefix in front of it).
  template <typename Build>
  void Guarded(ListState& s, Build build, const std::string& prefix = std::string(),
               uint32_t prefixLine = 0, uint32_t prefixColumn = 0) {
    Token first = lex_.Peek();
    StructElement* mark = s.list.last;
    try {
      build();
    } catch (const Unrepresentable&) {
      Fallback(s, first, mark, prefix, prefixLine, prefixColumn);
    } catch (const TooLong&) {
      Fallback(s, first, mark, prefix, prefixLine, prefixColumn);
    }
  }

  void Fallback(ListState& s, const Token& first, StructElement* mark, const std::string& prefix,
                uint32_t prefixLine, uint32_t prefixColumn) {
    if (s.mode == Mode::Single) throw Unrepresentable{};
    TruncateList(s.list, mark);
    lex_.Rewind(first);
    s.pending = prefix;
    s.line = prefixLine;
    s.strip = prefixColumn;
    RawScan(s, false);
    ResetStatement(s);
  }

  // Takes tokens as text up to a point where braces, parentheses and conditionals opened on
  // the way are closed again. Braces are counted in the first branch of each conditional (a
  // later branch starts from the count at its #if). With braced, the scan starts at "{" and
  // ends behind its closing brace.
  void RawScan(ListState& s, bool braced) {
    struct Cond {
      int entry;
      int firstEnd;
      bool ended;
    };
    std::vector<Cond> conds;
    int depth = 0;
    int paren = 0;
    // In a lenient list the text may end wherever no conditional is open.
    bool lenient = s.lenient && !braced;
    bool top = s.mode == Mode::Top;
    // do statements begun at the scan's own level: each ends with the ";" behind its while.
    int doOpen = 0;
    bool doWhile = false;
    auto balanced = [&] {
      return conds.empty() && doOpen == 0 && ((depth == 0 && paren == 0) || lenient);
    };
    for (;;) {
      // Plain code inside braces is taken in runs.
      if (braced && depth > 0 && conds.empty() && RawRun(s, depth, paren)) return;
      const Token& t = lex_.Peek();
      if (t.kind == Tok::End) {
        if (top || (balanced() && !braced)) return;
        throw Unrepresentable{};
      }
      if (t.kind == Tok::Directive && t.dir != Dir::Other) {
        if (t.dir == Dir::If) {
          conds.push_back({depth, 0, false});
        } else if (conds.empty()) {
          if (!top) {
            if ((depth == 0 || lenient) && !braced) return;  // it belongs to the list
            throw Unrepresentable{};
          }
        } else if (t.dir == Dir::Endif) {
          if (conds.back().ended) depth = conds.back().firstEnd;
          conds.pop_back();
          AddRaw(s, lex_.Next());
          if (braced ? depth == 0 && conds.empty() : balanced()) return;
          continue;
        } else {
          Cond& c = conds.back();
          if (!c.ended) {
            c.firstEnd = depth;
            c.ended = true;
          }
          depth = c.entry;
        }
        AddRaw(s, lex_.Next());
        continue;
      }
      if (t.kind == Tok::Word && depth == 0 && paren == 0) {
        if (t.kw == Kw::Do) ++doOpen;
        else if (t.kw == Kw::While && doOpen > 0) doWhile = true;
      }
      if (t.kind == Tok::Punct) {
        switch (t.ch) {
          case '{':
            ++depth;
            break;
          case '}':
            if (depth == 0) {
              if (s.lenient) {
                AddRaw(s, lex_.Next());
                if (conds.empty()) return;
                continue;
              }
              if (conds.empty()) return;  // it closes the list
              throw Unrepresentable{};
            }
            --depth;
            AddRaw(s, lex_.Next());
            if (depth == 0 && conds.empty() && (braced || (paren == 0 && doOpen == 0)) &&
                (braced || NoElseAhead() || !ElseBehindDirectives(0)))
              return;
            continue;
          case '(':
            ++paren;
            break;
          case ')':
            if (paren > 0) --paren;
            break;
          case ';':
            if (doWhile && depth == 0 && paren == 0) {
              --doOpen;
              doWhile = false;
            }
            if (balanced() && !braced) {
              AddRaw(s, lex_.Next());
              if (!NoElseAhead() && ElseBehindDirectives(0)) continue;  // the if goes on: so does the text
              TakeTrailingComment(s);
              return;
            }
            break;
          default:
            break;
        }
      }
      AddRaw(s, lex_.Next());
    }
  }

  // The plain tokens of a raw scan inside braces at depth (parentheses open: paren), taken
  // straight into the pending text as AddRaw takes them. True when the braces closed.
  bool RawRun(ListState& s, int& depth, int& paren) {
    const char* begin;
    const char* taken;
    if (!lex_.Bare(begin, taken)) return false;
    const char* from = s.pending.empty() ? nullptr : begin;
    ScanPlain(begin, taken, [&](const PlainToken& t) {
      if (!from) {
        from = t.at;
        s.line = LineOf(t);
        s.strip = ColumnOf(t);
      }
      s.statementEmpty = false;
      if (t.kind == RunByte::Brace) {
        if (*t.at == '{') ++depth;
        else if (--depth == 0) return Go::TakeAndStop;
      } else if (t.kind == RunByte::Open) {
        ++paren;
      } else if (t.kind == RunByte::Close && paren > 0) {
        --paren;
      }
      return Go::Take;
    });
    if (from && taken > from) s.pending.append(from, static_cast<size_t>(taken - from));
    return depth == 0;
  }

  // Text of a raw scan: kept as it stands, without the statement bookkeeping.
  void AddRaw(ListState& s, const Token& t) { AddRaw(s, t, lex_.Text(t)); }
  void AddRaw(ListState& s, const Held& h) { AddRaw(s, h.tok, h.text); }
  static void AddRaw(ListState& s, const Token& t, std::string_view text) {
    if (s.pending.empty()) {
      if (t.Blank()) return;
      s.line = t.pos.line;
      s.strip = t.pos.column;
    }
    s.pending += text;
    if (!t.Blank()) s.statementEmpty = false;
  }

  // ---- constructs ----

  bool Keyword(ListState& s, const Token& t) {
    switch (t.kw) {
      case Kw::If:
      case Kw::While:
      case Kw::For:
      case Kw::Switch:
      case Kw::Do: {
        Kw kw = t.kw;
        FinishText(s);
        Guarded(s, [&] {
          if (kw == Kw::If) If(s);
          else if (kw == Kw::Switch) Switch(s);
          else if (kw == Kw::Do) Do(s);
          else Loop(s);
        });
        ResetStatement(s);
        if (s.mode == Mode::Single) {
          s.end = End::Single;
          return false;
        }
        return true;
      }
      case Kw::Break:
      case Kw::Return:
        if (!s.statementEmpty) break;
        FinishText(s);
        Guarded(s, [&] { OwnStatement(s); });
        if (s.mode == Mode::Single) {
          s.end = End::Single;
          return false;
        }
        return true;
      case Kw::Case:
      case Kw::Default:
        if (!s.statementEmpty) break;
        if (s.mode == Mode::CaseBody) {
          s.end = End::Label;
          return false;
        }
        if (s.mode == Mode::SwitchBody || (s.mode == Mode::Branch && s.cases)) {
          FinishText(s);
          Guarded(s, [&] { Case(s); });
          ResetStatement(s);
          return true;
        }
        break;
      default:
        break;
    }
    Take(s);
    return true;
  }

  // A break or return statement: a text element of its own, up to its ";".
  void OwnStatement(ListState& s) {
    ListState own(s.list, Mode::Brace, false, nullptr, spare_);
    own.pending.swap(s.pending);
    for (;;) {
      const Token& t = lex_.Peek();
      if (t.kind == Tok::End || (t.kind == Tok::Directive && t.dir != Dir::Other)) {
        if (s.mode == Mode::Top && t.kind == Tok::End) break;
        throw Unrepresentable{};
      }
      if (t.Is('}') && own.paren == 0 && !own.eq) break;  // no ";" in front of the brace
      if (t.Is('{')) {
        RawScan(own, true);
        continue;
      }
      bool semicolon = t.Is(';') && own.paren == 0;
      AddRaw(own, t);
      if (t.Is('(')) ++own.paren;
      if (t.Is(')') && own.paren > 0) --own.paren;
      lex_.Next();
      if (semicolon) break;
    }
    TakeTrailingComment(own);
    FinishText(own);
    s.list = own.list;
  }

  // The element's list from here: one statement, or a braced list. carry holds comments that
  // stood in front of it (between ")" and "{", or around "else").
  void Statement(List target, StructElement* start, std::vector<Held> carry) {
    size_t k = SkipFiller();
    bool braced = lex_.Peek(k).Is('{');
    for (Held& t : TakeTokens(k)) carry.push_back(std::move(t));
    ListState b(target, braced ? Mode::Brace : Mode::Single, false, start, spare_);
    DepthGuard guard(depth_);
    for (const Held& t : carry) AddRaw(b, t);
    if (braced) lex_.Next();
    ParseList(b);
  }

  // "if (...)" statement ["else" statement]
  void If(ListState& s) {
    Token kw = lex_.Next();
    std::string head(lex_.Text(kw));
    TakeParens(head);
    std::vector<Held> carry = HeadFiller(head);
    StructElement* e = Append(s.list, kKindIf, kw.pos.line);
    SetText(s.list, e, Shaped(head, kw.pos.column));
    List own{e, nullptr};
    StructElement* v = Append(own, kKindBranchPair, 0);
    Statement(List{v, nullptr}, nullptr, std::move(carry));
    if (NoElseAhead()) {
      Append(own, kKindText, lex_.Line());
      return;
    }
    // An else, perhaps behind comments.
    size_t k = SkipFiller();
    const Token& t = lex_.Peek(k);
    if (t.kind == Tok::Word && t.kw == Kw::Else) {
      std::vector<Held> between = TakeTokens(k);
      lex_.Next();
      Statement(own, v, std::move(between));
    } else {
      // An else behind directive lines continues this if (or one inside it) in some
      // configuration: the braces the writer adds would leave it without its if.
      if (ElseBehindDirectives(k)) throw Unrepresentable{};
      Append(own, kKindText, lex_.Peek().pos.line);
    }
  }

  // Whether a comment that the scanner of plain code takes begins at p: 1 yes, 0 no comment,
  // -1 when that cannot be told in the window (it ends first, or the comment is an old marker
  // or the title of one).
  int CommentAt(const char* p, const char* e) const {
    if (p == e) return -1;
    if (*p != '/') return 0;
    if (p + 1 == e) return -1;
    if (p[1] == '*') {
      const char* end = CommentEnd(p + 2, e);
      if (!end || lex_.TitleNext() ||
          (static_cast<size_t>(end - p) == kMarkerLength && MarkerCode(p, kMarkerLength)))
        return -1;
      return 1;
    }
    if (p[1] == '/') return LineCommentEnd(p + 2, e) ? 1 : -1;
    return 0;
  }

  // True when no else and no directive follows behind blanks and comments, as told in place
  // from the window without making tokens (false also where that cannot be told so: tokens are
  // ahead, the window ends first, a comment is an old marker or its title).
  bool NoElseAhead() const {
    const char* p;
    const char* e;
    if (!lex_.Bare(p, e)) return false;
    const bool title = lex_.TitleNext();
    while (p < e) {
      const RunByte kind = kRun.of[static_cast<unsigned char>(*p)];
      if (kind == RunByte::Blank || kind == RunByte::Newline) {
        ++p;
        continue;
      }
      if (kind == RunByte::Word) {
        const char* end = p + 1;
        end = WordEnd(end, e);
        return end < e && KeywordOf(p, static_cast<size_t>(end - p)) != Kw::Else;
      }
      if (kind == RunByte::Stop) return false;  // perhaps a directive
      if (kind != RunByte::Slash) return true;
      if (p + 1 == e) return false;
      const char* end = nullptr;
      if (p[1] == '*') {
        end = CommentEnd(p + 2, e);
        if (end && (title || (static_cast<size_t>(end - p) == kMarkerLength && MarkerCode(p, kMarkerLength))))
          return false;
      } else if (p[1] == '/') {
        end = LineCommentEnd(p + 2, e);
      } else {
        return true;  // a division
      }
      if (!end) return false;
      p = end;
    }
    return false;
  }

  // Whether a case or default label follows from token k on behind blanks and comments.
  bool LabelAhead(size_t k) {
    const Token& t = lex_.Peek(SkipFiller(k));
    return t.kind == Tok::Word && (t.kw == Kw::Case || t.kw == Kw::Default);
  }

  // Whether an else follows from token k on behind blanks, comments and directive lines,
  // the rest of a conditional section (from an "#else" or "#elif" to its "#endif") passed
  // over as well.
  bool ElseBehindDirectives(size_t k) {
    for (;;) {
      k = SkipFiller(k);
      const Token& t = lex_.Peek(k);
      if (t.kind == Tok::Word) return t.kw == Kw::Else;
      if (t.kind != Tok::Directive) return false;
      if (t.dir == Dir::Else || t.dir == Dir::Elif) {
        for (int depth = 0;;) {
          const Token& u = lex_.Peek(++k);
          if (u.kind == Tok::End) return false;
          if (u.kind != Tok::Directive) continue;
          if (u.dir == Dir::If) ++depth;
          else if (u.dir == Dir::Endif && depth-- == 0) break;
        }
      }
      ++k;
    }
  }

  // Blanks and comments behind a head: with a braced list following they join the head,
  // otherwise they begin the statement.
  std::vector<Held> HeadFiller(std::string& head) {
    size_t k = SkipFiller();
    if (lex_.Peek(k).Is('{')) {
      TakeInto(head, k);
      return {};
    }
    return TakeTokens(k);
  }

  // "while (...)" or "for (...)" statement
  void Loop(ListState& s) {
    Token kw = lex_.Next();
    std::string head(lex_.Text(kw));
    TakeParens(head);
    std::vector<Held> carry = HeadFiller(head);
    StructElement* e = Append(s.list, kKindLoop, kw.pos.line);
    SetText(s.list, e, Shaped(head, kw.pos.column));
    Statement(List{e, nullptr}, nullptr, std::move(carry));
  }

  // "do" statement "while (...);"
  void Do(ListState& s) {
    Token kw = lex_.Next();
    StructElement* e = Append(s.list, kKindLoopUntil, kw.pos.line);
    Statement(List{e, nullptr}, nullptr, {});
    size_t k = SkipFiller();
    const Token& w = lex_.Peek(k);
    if (w.kind != Tok::Word || w.kw != Kw::While) throw Unrepresentable{};
    std::vector<Held> between = TakeTokens(k);
    const Token& first = between.empty() ? lex_.Peek() : between.front().tok;
    uint32_t line = first.pos.line;
    uint32_t column = first.pos.column;
    std::string text;
    for (const Held& t : between) text += t.text;
    text += lex_.Text(lex_.Next());
    TakeParens(text);
    size_t j = SkipFiller();
    if (lex_.Peek(j).Is(';')) TakeInto(text, j + 1);
    TakeTrailingComment(text);
    e->sourceLine = line;
    SetText(s.list, e, Shaped(text, column));
  }

  // "switch (...) {" cases "}"
  void Switch(ListState& s) {
    Token kw = lex_.Next();
    std::string head(lex_.Text(kw));
    TakeParens(head);
    size_t k = SkipFiller();
    if (!lex_.Peek(k).Is('{')) throw Unrepresentable{};
    TakeInto(head, k);
    lex_.Next();
    StructElement* c = Append(s.list, kKindSwitch, kw.pos.line);
    SetText(s.list, c, Shaped(head, kw.pos.column));
    List own{c, nullptr};
    StructElement* v = Append(own, kKindBranchPair, 0);
    std::vector<StructElement*> cases;
    {
      ListState body(List{v, nullptr}, Mode::SwitchBody, false, nullptr, spare_);
      body.cases = true;
      DepthGuard guard(depth_);
      cases_.push_back(&cases);
      try {
        ParseList(body);
      } catch (...) {
        cases_.pop_back();
        throw;
      }
      cases_.pop_back();
    }
    TakeDefault(own, v, cases);
    if (own.last == v) Append(own, kKindText, lex_.Peek().pos.line);
  }

  // A case: its labels (several in a row form one head) and its body up to the next label.
  void Case(ListState& s) {
    const Token& first = lex_.Peek();
    uint32_t line = first.pos.line;
    uint32_t column = first.pos.column;
    std::string head;
    for (;;) {
      int paren = 0, ternary = 0;
      for (;;) {
        const Token& t = lex_.Peek();
        if (t.kind == Tok::End || t.kind == Tok::Directive || t.Is('{') || t.Is('}') ||
            t.Is(';'))
          throw Unrepresentable{};
        bool done = t.Is(':') && paren == 0 && ternary == 0;
        if (t.Is('(')) ++paren;
        if (t.Is(')')) --paren;
        if (t.Is('?')) ++ternary;
        if (t.Is(':') && ternary > 0 && paren == 0) --ternary;
        head += lex_.Text(lex_.Next());
        if (done) break;
      }
      size_t k = 0;
      while (lex_.Peek(k).Blank()) ++k;
      const Token& n = lex_.Peek(k);
      if (n.kind != Tok::Word || (n.kw != Kw::Case && n.kw != Kw::Default)) break;
      TakeInto(head, k);
    }
    std::string shaped = Shaped(head, column);
    StructElement* caseElement;
    StructElement* f;
    if (opt_.contractCase) {
      caseElement = Append(s.list, kKindRefinement, line);
      size_t colon = shaped.find(':');
      SetText(s.list, caseElement, Shaped(shaped.substr(0, colon), 0));
      List inner{caseElement, nullptr};
      f = Append(inner, kKindBlock, line);
      SetText(inner, f, shaped);
    } else {
      f = caseElement = Append(s.list, kKindBlock, line);
      SetText(s.list, f, shaped);
    }
    ListState body(List{f, nullptr}, Mode::CaseBody, false, nullptr, spare_);
    body.inCases = s.mode == Mode::Branch;
    DepthGuard guard(depth_);
    ParseList(body);
    if (!cases_.empty()) cases_.back()->push_back(caseElement);
  }

  // The last case becomes the default part when it is the default label alone and follows
  // another case.
  void TakeDefault(List& own, StructElement* v, const std::vector<StructElement*>& cases) {
    if (cases.size() < 2) return;
    StructElement* last = cases.back();
    if (last->next.addr || last->parent.addr != v) return;
    StructElement* f = last->kind == kKindRefinement ? last->child.addr.get() : last;
    std::string label;
    for (uint16_t i = 0; i < f->textLength; ++i)
      if (f->text[i] != ' ' && f->text[i] != '\t' && f->text[i] != '\n') label += f->text[i];
    if (label != "default:") return;
    // Unlink the case from the list of cases.
    StructElement* prev = last->previous.addr;
    CHANGE_NODE(prev->handle);
    SetLink(prev->next, nullptr);
    StructElement* body = f->child.addr;
    CHANGE_NODE(f->handle);
    SetLink(f->child, nullptr);
    StructElement* holder = opt_.contractCase ? last : nullptr;
    if (holder) {
      CHANGE_NODE(holder->handle);
      SetLink(holder->child, nullptr);
    }
    sg::DeleteList(f, nullptr);
    if (holder) {
      // The refinement keeps its title and takes the body in place of its block.
      SetLink(holder->previous, nullptr);
      SetLink(holder->next, nullptr);
      own.last = v;
      List h{holder, nullptr};
      for (StructElement* b = body; b;) {
        StructElement* n = b->next.addr;
        Relink(h, b);
        b = n;
      }
      Relink(own, holder);
    } else {
      own.last = v;
      for (StructElement* b = body; b;) {
        StructElement* n = b->next.addr;
        Relink(own, b);
        b = n;
      }
    }
  }

  // Links an existing element behind list.last.
  static void Relink(List& list, StructElement* e) {
    CHANGE_NODE(e->handle);
    SetLink(e->parent, list.owner);
    SetLink(e->previous, list.last);
    SetLink(e->next, nullptr);
    if (list.last) {
      CHANGE_NODE(list.last->handle);
      SetLink(list.last->next, e);
    } else {
      CHANGE_NODE(list.owner->handle);
      SetLink(list.owner->child, e);
    }
    list.last = e;
  }

  // A braced list inside a function (or a top-level brace that opens no function): a block
  // with the given head.
  void Block(ListState& s, const std::string& head, bool decl) {
    const Token& brace = lex_.Peek();
    StructElement* f = Append(s.list, kKindBlock, brace.pos.line);
    if (!head.empty()) SetText(s.list, f, head);
    else SetText(s.list, f, std::string());
    lex_.Next();
    ListState body(List{f, nullptr}, Mode::Brace, decl, nullptr, spare_);
    DepthGuard guard(depth_);
    ParseList(body);
  }

  // A function definition: the head is the declaration gathered so far in front of "{".
  void Function(ListState& s) {
    size_t from = s.declStart;
    while (from < s.pending.size() &&
           (s.pending[from] == ' ' || s.pending[from] == '\t' || s.pending[from] == '\n'))
      ++from;
    std::string headRaw = s.pending.substr(from);
    uint32_t line = s.declLine, column = s.declColumn;
    if (from == 0) {
      line = s.line;
      column = s.strip;
    }
    s.pending.resize(s.declStart);
    FinishText(s);
    std::string head = Shaped(headRaw, column);
    Guarded(
        s,
        [&] {
          List inner{nullptr, nullptr};
          List* target = &s.list;
          if (opt_.contractFunction) {
            StructElement* holder = Append(s.list, kKindRefinement, line);
            SetText(s.list, holder, Title(head));
            inner.owner = holder;
            target = &inner;
          }
          StructElement* f = Append(*target, kKindBlock, line);
          SetText(*target, f, head);
          lex_.Next();  // "{"
          ListState body(List{f, nullptr}, Mode::Brace, false, nullptr, spare_);
          DepthGuard guard(depth_);
          ParseList(body);
        },
        headRaw, line, column);
  }

  // A function's refinement title: the head from its first identifier on, comment
  // delimiters blanked.
  static std::string Title(const std::string& head) {
    size_t i = 0;
    while (i < head.size()) {
      if (head.compare(i, 2, "/*") == 0) {
        size_t e = head.find("*/", i + 2);
        i = e == std::string::npos ? head.size() : e + 2;
      } else if (head.compare(i, 2, "//") == 0) {
        size_t e = head.find('\n', i);
        i = e == std::string::npos ? head.size() : e + 1;
      } else if (std::isalpha(static_cast<unsigned char>(head[i])) || head[i] == '_') {
        break;
      } else {
        ++i;
      }
    }
    std::string t = head.substr(i);
    for (size_t j = 0; j + 1 < t.size(); ++j) {
      if ((t[j] == '/' && (t[j + 1] == '*' || t[j + 1] == '/')) || (t[j] == '*' && t[j + 1] == '/')) {
        t[j] = t[j + 1] = ' ';
        ++j;
      }
    }
    return Shaped(t, 0);
  }

  // "#if" ... ["#else" ...] "#endif"
  void ParseConditional(ListState& s) {
    Token d = lex_.Next();
    StructElement* e = Append(s.list, kKindConditional, d.pos.line);
    SetText(s.list, e, Shaped(std::string(lex_.Text(d)), d.pos.column));
    List own{e, nullptr};
    StructElement* v = Append(own, kKindBranchPair, 0);
    ListState left(List{v, nullptr}, Mode::Branch, s.decl, nullptr, spare_);
    left.lenient = s.lenient;
    left.cases = s.cases;
    {
      DepthGuard guard(depth_);
      ParseList(left);
    }
    std::vector<Held> rest;
    if (left.end == End::Else) {
      rest = DirectiveRest(lex_.Next());
      ListState right(own, Mode::Branch, s.decl, v, spare_);
      right.secondBranch = true;
      right.lenient = s.lenient;
      right.cases = s.cases;
      for (const Held& t : rest) AddRaw(right, t);
      DepthGuard guard(depth_);
      ParseList(right);
      if (right.end != End::Endif) throw Unrepresentable{};
    } else {
      Append(own, kKindText, lex_.Peek().pos.line);
      if (left.end != End::Endif) throw Unrepresentable{};
    }
    // An else behind the conditional continues an if in its branches: the braces the writer
    // adds there would leave it without its if.
    if (ElseBehindDirectives(1)) throw Unrepresentable{};
    // What stood behind "#endif" on its line joins the following text.
    for (const Held& t : DirectiveRest(lex_.Next())) AddRaw(s, t);
  }

  // The comments behind "#else" or "#endif" (the writer writes the directive word alone).
  // Anything else there cannot be kept.
  std::vector<Held> DirectiveRest(const Token& d) {
    std::vector<Held> out;
    const std::string t(lex_.Text(d));
    size_t i = 1;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    while (i < t.size() && (std::isalpha(static_cast<unsigned char>(t[i])))) ++i;
    std::string rest = t.substr(i);
    size_t j = 0;
    while (j < rest.size()) {
      char c = rest[j];
      if (c == ' ' || c == '\t') {
        ++j;
      } else if (rest.compare(j, 2, "/*") == 0) {
        size_t e = rest.find("*/", j + 2);
        if (e == std::string::npos) throw Unrepresentable{};
        j = e + 2;
      } else if (rest.compare(j, 2, "//") == 0) {
        if (rest.find('\\', j) != std::string::npos) throw Unrepresentable{};
        j = rest.size();
      } else {
        throw Unrepresentable{};
      }
    }
    size_t b = rest.find_first_not_of(" \t");
    if (b == std::string::npos) return out;
    Held c;
    c.tok.kind = Tok::Comment;
    c.tok.pos = d.pos;
    c.tok.pos.offset += i + b;
    c.tok.pos.column += static_cast<uint32_t>(i + b);
    c.text = rest.substr(b);
    out.push_back(std::move(c));
    return out;
  }

  Lexer lex_;
  const LangOptions& opt_;
  // Scratch of FinishText.
  std::string shaped_;
  std::vector<TextPiece> pieces_;
  // The text buffers of lists that ended, for the lists still to come (ListState).
  std::vector<std::string> spare_;
  int depth_ = 0;
  std::vector<std::vector<StructElement*>*> cases_;
};

}  // namespace

void Restructure(SourceInput& in, StructElement* root, const LangOptions& options) {
  Restructurer r(in, options);
  r.Run(root);
}

}  // namespace langc
