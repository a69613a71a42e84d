// The parser of search/pattern.h: the pattern becomes a tree of nodes, the tree a program for
// the matcher (program.h). Every failure is a German message with the 1-based position in the
// pattern. The nesting depth and the program size are bounded, so that no pattern exhausts
// the stack or the memory.
#include <string>
#include <vector>

#include "search/pattern.h"
#include "search/program.h"

namespace rx {
namespace {

constexpr int kMaxDepth = 200;
constexpr uint32_t kMaxCount = 100000;
constexpr size_t kMaxProgram = 200000;

struct Set {
  uint64_t w[4] = {};
  void Add(unsigned c) { w[c >> 6] |= uint64_t{1} << (c & 63); }
  bool Has(unsigned c) const { return (w[c >> 6] >> (c & 63)) & 1; }
  void AddRange(unsigned lo, unsigned hi) {
    for (unsigned c = lo; c <= hi; ++c) Add(c);
  }
  void Merge(const Set& o) {
    for (int i = 0; i < 4; ++i) w[i] |= o.w[i];
  }
  void Invert() {
    for (auto& x : w) x = ~x;
  }
};

enum class Kind : uint8_t {
  kEmpty, kByte, kSet, kBol, kEol, kEdge, kNotEdge, kBackRef, kGroup, kLook, kConcat, kAlt,
  kRepeat
};

struct Node {
  Kind kind = Kind::kEmpty;
  bool flag = false;   // look: matches (not negative); repeat: greedy
  uint32_t value = 0;  // byte, set index, group or back-reference number
  uint32_t min = 0, max = 0;
  std::vector<int> kids;
  int firstGroup = 1, endGroup = 1;  // the groups inside the node: [firstGroup, endGroup)
  size_t at = 0;
};

std::string Position(size_t i) { return std::to_string(i + 1); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Parser {
 public:
  Parser(std::string_view p, bool matchCase) : p_(p), matchCase_(matchCase) {}

  // The root node, or -1 with error set.
  int Parse() {
    int root = Disjunction(0);
    if (root < 0) return -1;
    if (i_ < p_.size()) return Fail("Unerwartete ')' an Stelle " + Position(i_) + ".");
    for (const Node& n : nodes) {
      if (n.kind == Kind::kBackRef && n.value > static_cast<uint32_t>(groups))
        return Fail("Die Gruppe \\" + std::to_string(n.value) + " an Stelle " + Position(n.at) +
                    " gibt es nicht.");
    }
    return root;
  }

  std::vector<Node> nodes;
  std::vector<Set> sets;
  int groups = 0;
  std::string error;

 private:
  int Fail(std::string message) {
    if (error.empty()) error = std::move(message);
    return -1;
  }
  bool More() const { return i_ < p_.size(); }
  char Peek(size_t ahead = 0) const { return i_ + ahead < p_.size() ? p_[i_ + ahead] : '\0'; }

  int Add(Node n) {
    nodes.push_back(std::move(n));
    return static_cast<int>(nodes.size()) - 1;
  }
  int AddSet(const Set& s, size_t at) {
    Set folded = s;
    if (!matchCase_) {
      for (unsigned c = 0; c < 256; ++c)
        if (s.Has(c)) folded.Add(OtherCase(static_cast<unsigned char>(c)));
    }
    sets.push_back(folded);
    Node n;
    n.kind = Kind::kSet;
    n.value = static_cast<uint32_t>(sets.size() - 1);
    n.at = at;
    return Add(n);
  }
  int AddByte(unsigned char c, size_t at) {
    if (!matchCase_ && OtherCase(c) != c) {
      Set s;
      s.Add(c);
      return AddSet(s, at);
    }
    Node n;
    n.kind = Kind::kByte;
    n.value = c;
    n.at = at;
    return Add(n);
  }
  // The node's groups from the groups counted since firstGroup.
  void Span(int node, int firstGroup) {
    nodes[node].firstGroup = firstGroup;
    nodes[node].endGroup = groups + 1;
  }

  int Disjunction(int depth) {
    if (depth > kMaxDepth)  // behind the '(' that is one too many
      return Fail("Der Ausdruck ist an Stelle " + Position(i_ - 1) + " zu tief geschachtelt.");
    const int firstGroup = groups + 1;
    const size_t at = i_;
    int first = Alternative(depth);
    if (first < 0 || Peek() != '|' || !More()) return first;
    Node alt;
    alt.kind = Kind::kAlt;
    alt.at = at;
    alt.kids.push_back(first);
    while (More() && Peek() == '|') {
      ++i_;
      int next = Alternative(depth);
      if (next < 0) return -1;
      alt.kids.push_back(next);
    }
    int n = Add(std::move(alt));
    Span(n, firstGroup);
    return n;
  }

  int Alternative(int depth) {
    const int firstGroup = groups + 1;
    Node seq;
    seq.kind = Kind::kConcat;
    seq.at = i_;
    while (More() && Peek() != '|' && Peek() != ')') {
      int t = Term(depth);
      if (t < 0) return -1;
      seq.kids.push_back(t);
    }
    if (seq.kids.size() == 1) return seq.kids[0];
    int n = Add(std::move(seq));
    Span(n, firstGroup);
    return n;
  }

  int Term(int depth) {
    const size_t at = i_;
    const int firstGroup = groups + 1;
    const char c = Peek();
    Node assertion;
    assertion.at = at;
    if (c == '^' || c == '$') {
      ++i_;
      assertion.kind = c == '^' ? Kind::kBol : Kind::kEol;
      return Assertion(std::move(assertion));
    }
    if (c == '\\' && (Peek(1) == 'b' || Peek(1) == 'B')) {
      assertion.kind = Peek(1) == 'b' ? Kind::kEdge : Kind::kNotEdge;
      i_ += 2;
      return Assertion(std::move(assertion));
    }
    if (c == '(' && Peek(1) == '?' && (Peek(2) == '=' || Peek(2) == '!')) {
      assertion.kind = Kind::kLook;
      assertion.flag = Peek(2) == '=';
      i_ += 3;
      int kid = Disjunction(depth + 1);
      if (kid < 0) return -1;
      if (!Close(at)) return -1;
      assertion.kids.push_back(kid);
      int n = Assertion(std::move(assertion));
      if (n >= 0) Span(n, firstGroup);
      return n;
    }
    int atom = Atom(depth);
    if (atom < 0) return -1;
    return Quantified(atom, firstGroup);
  }

  // An assertion matches no text, so nothing may repeat it.
  int Assertion(Node n) {
    if (More() && (Peek() == '*' || Peek() == '+' || Peek() == '?' || Peek() == '{'))
      return NothingToRepeat();
    return Add(std::move(n));
  }
  int NothingToRepeat() {
    return Fail(std::string("Vor '") + Peek() + "' an Stelle " + Position(i_) +
                " steht nichts, das wiederholt werden kann.");
  }

  bool Close(size_t open) {
    if (Peek() != ')' || !More()) {
      Fail("Die '(' an Stelle " + Position(open) + " wird nicht geschlossen.");
      return false;
    }
    ++i_;
    return true;
  }

  // A decimal number of the repetition, at most kMaxCount (false when there are no digits).
  bool Count(uint32_t* value, bool* tooBig) {
    if (!IsDigit(Peek()) || !More()) return false;
    uint64_t v = 0;
    while (More() && IsDigit(Peek())) {
      v = v * 10 + static_cast<uint64_t>(Peek() - '0');
      if (v > kMaxCount) *tooBig = true, v = kMaxCount + 1;
      ++i_;
    }
    *value = static_cast<uint32_t>(v);
    return true;
  }

  int Quantified(int atom, int firstGroup) {
    if (!More()) return atom;
    const size_t at = i_;
    uint32_t min = 0, max = kUnbounded;
    switch (Peek()) {
      case '*': ++i_; break;
      case '+': ++i_, min = 1; break;
      case '?': ++i_, max = 1; break;
      case '{': {
        ++i_;
        bool tooBig = false;
        if (!Count(&min, &tooBig))
          return Fail("Ung\xFCltige Wiederholung an Stelle " + Position(at) + ".");
        max = min;
        if (Peek() == ',' && More()) {
          ++i_;
          max = kUnbounded;
          if (IsDigit(Peek()) && More()) Count(&max, &tooBig);
        }
        if (Peek() != '}' || !More())
          return Fail("Ung\xFCltige Wiederholung an Stelle " + Position(at) + ".");
        ++i_;
        if (tooBig)
          return Fail("Die Wiederholung an Stelle " + Position(at) + " ist zu gro\xDF (h\xF6" +
                      "chstens " + std::to_string(kMaxCount) + ").");
        if (max < min)
          return Fail("Bei der Wiederholung an Stelle " + Position(at) +
                      " ist die untere Grenze gr\xF6\xDF" "er als die obere.");
        break;
      }
      default:
        return atom;
    }
    Node r;
    r.kind = Kind::kRepeat;
    r.flag = true;
    if (More() && Peek() == '?') ++i_, r.flag = false;
    r.min = min;
    r.max = max;
    r.at = at;
    r.kids.push_back(atom);
    int n = Add(std::move(r));
    Span(n, firstGroup);
    return n;
  }

  int Atom(int depth) {
    const size_t at = i_;
    const char c = Peek();
    switch (c) {
      case '.': {
        ++i_;
        Set s;
        s.Invert();
        s.w[0] &= ~((uint64_t{1} << '\n') | (uint64_t{1} << '\r'));
        return AddSet(s, at);
      }
      case '(': {
        const int firstGroup = groups + 1;
        if (Peek(1) == '?') {
          if (Peek(2) != ':')
            return Fail("Unbekannte Art von Gruppe '(?" + std::string(1, Peek(2)) +
                        "' an Stelle " + Position(at) + ".");
          i_ += 3;
          int kid = Disjunction(depth + 1);
          if (kid < 0 || !Close(at)) return -1;
          return kid;
        }
        ++i_;
        Node g;
        g.kind = Kind::kGroup;
        g.value = static_cast<uint32_t>(++groups);
        g.at = at;
        int kid = Disjunction(depth + 1);
        if (kid < 0 || !Close(at)) return -1;
        g.kids.push_back(kid);
        int n = Add(std::move(g));
        Span(n, firstGroup);
        return n;
      }
      case ')':
        return Fail("Unerwartete ')' an Stelle " + Position(at) + ".");
      case '[':
        return Class();
      case '\\':
        return AtomEscape();
      case '*': case '+': case '?': case '{':
        return NothingToRepeat();
      default:
        ++i_;
        return AddByte(static_cast<unsigned char>(c), at);
    }
  }

  // \d \w \s and their negations.
  static bool ClassEscape(char c, Set* s) {
    Set t;
    switch (c | 0x20) {
      case 'd': t.AddRange('0', '9'); break;
      case 'w': t.AddRange('0', '9'), t.AddRange('a', 'z'), t.AddRange('A', 'Z'), t.Add('_'); break;
      case 's': t.AddRange('\t', '\r'), t.Add(' '), t.Add(0xA0); break;
      default: return false;
    }
    if (c >= 'A' && c <= 'Z') t.Invert();
    *s = t;
    return true;
  }

  // The escapes that stand for one byte (i_ behind the backslash); -1 with error set.
  int ByteEscape(size_t at) {
    const char c = Peek();
    auto bad = [&](const char* what) {
      return Fail(std::string("Unvollst\xE4ndige Escape-Folge '\\") + what + "' an Stelle " +
                  Position(at) + ".");
    };
    switch (c) {
      case 'f': ++i_; return '\f';
      case 'n': ++i_; return '\n';
      case 'r': ++i_; return '\r';
      case 't': ++i_; return '\t';
      case 'v': ++i_; return '\v';
      case '0':
        if (IsDigit(Peek(1)) && i_ + 1 < p_.size()) break;
        ++i_;
        return 0;
      case 'c': {
        const char l = Peek(1);
        if (i_ + 1 >= p_.size() || !((l >= 'a' && l <= 'z') || (l >= 'A' && l <= 'Z')))
          return bad("c");
        i_ += 2;
        return l & 31;
      }
      case 'x': case 'u': {
        const size_t digits = c == 'x' ? 2 : 4;
        int v = 0;
        for (size_t k = 1; k <= digits; ++k) {
          const int h = i_ + k < p_.size() ? HexValue(p_[i_ + k]) : -1;
          if (h < 0) return bad(c == 'x' ? "x" : "u");
          v = v * 16 + h;
        }
        if (v > 255)
          return Fail("Das Zeichen '\\" + std::string(p_.substr(i_, digits + 1)) + "' an Stelle " +
                      Position(at) + " gibt es im Zeichensatz nicht.");
        i_ += digits + 1;
        return v;
      }
      default:
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c))) {
          ++i_;
          return static_cast<unsigned char>(c);
        }
    }
    return Fail("Unbekannte Escape-Folge '\\" + std::string(1, c) + "' an Stelle " +
                Position(at) + ".");
  }

  int AtomEscape() {
    const size_t at = i_;
    ++i_;
    if (!More()) return Fail("Der Ausdruck endet mit einem einzelnen '\\'.");
    Set s;
    if (ClassEscape(Peek(), &s)) {
      ++i_;
      return AddSet(s, at);
    }
    if (Peek() >= '1' && Peek() <= '9') {
      uint32_t v = 0;
      while (More() && IsDigit(Peek())) {
        v = v * 10 + static_cast<uint32_t>(Peek() - '0');
        if (v > 1000) v = 1000;
        ++i_;
      }
      Node n;
      n.kind = Kind::kBackRef;
      n.value = v;
      n.at = at;
      return Add(n);
    }
    int b = ByteEscape(at);
    if (b < 0) return -1;
    return AddByte(static_cast<unsigned char>(b), at);
  }

  // One member of a class: a byte (returned) or a set (-2, in *s); -1 with error set.
  int ClassAtom(Set* s) {
    const size_t at = i_;
    if (Peek() != '\\') return static_cast<unsigned char>(p_[i_++]);
    ++i_;
    if (!More()) return Fail("Der Ausdruck endet mit einem einzelnen '\\'.");
    if (ClassEscape(Peek(), s)) {
      ++i_;
      return -2;
    }
    if (Peek() == 'b') return ++i_, '\b';
    if (Peek() == '-') return ++i_, '-';
    return ByteEscape(at);
  }

  int Class() {
    const size_t open = i_;
    ++i_;
    bool negate = false;
    if (More() && Peek() == '^') ++i_, negate = true;
    Set members;
    for (;;) {
      if (!More()) return Fail("Die '[' an Stelle " + Position(open) + " wird nicht geschlossen.");
      if (Peek() == ']') {
        ++i_;
        break;
      }
      const size_t from = i_;
      Set lowSet;
      const int low = ClassAtom(&lowSet);
      if (low == -1) return -1;
      if (More() && Peek() == '-' && i_ + 1 < p_.size() && p_[i_ + 1] != ']') {
        ++i_;
        Set highSet;
        const int high = ClassAtom(&highSet);
        if (high == -1) return -1;
        if (low < 0 || high < 0 || low > high)
          return Fail("Ung\xFCltiger Bereich '" + std::string(p_.substr(from, i_ - from)) +
                      "' an Stelle " + Position(from) + ".");
        members.AddRange(static_cast<unsigned>(low), static_cast<unsigned>(high));
      } else if (low == -2) {
        members.Merge(lowSet);
      } else {
        members.Add(static_cast<unsigned>(low));
      }
    }
    if (!matchCase_) {
      Set folded = members;
      for (unsigned c = 0; c < 256; ++c)
        if (members.Has(c)) folded.Add(OtherCase(static_cast<unsigned char>(c)));
      members = folded;
    }
    if (negate) members.Invert();
    sets.push_back(members);
    Node n;
    n.kind = Kind::kSet;
    n.value = static_cast<uint32_t>(sets.size() - 1);
    n.at = open;
    return Add(n);
  }

  std::string_view p_;
  bool matchCase_;
  size_t i_ = 0;
};

// What a match of a node can start with, and whether it can be empty.
struct Start {
  bool nullable = true;
  Set first;
};

// The program of the tree.
class Emitter {
 public:
  Emitter(const Parser& p, std::vector<detail::Inst>* code, uint32_t* registers)
      : p_(p), code_(*code), registers_(*registers) {}

  bool tooBig = false;

  void Emit(int node) {
    if (tooBig) return;
    const Node& n = p_.nodes[node];
    switch (n.kind) {
      case Kind::kEmpty: break;
      case Kind::kByte: Put(kChar, n.value); break;
      case Kind::kSet: Put(kClass, n.value); break;
      case Kind::kBol: Put(kBol); break;
      case Kind::kEol: Put(kEol); break;
      case Kind::kEdge: Put(kWordEdge, 0, 0, 1); break;
      case Kind::kNotEdge: Put(kWordEdge, 0, 0, 0); break;
      case Kind::kBackRef: Put(kBackRef, n.value); break;
      case Kind::kGroup:
        Put(kSave, 2 * n.value);
        Emit(n.kids[0]);
        Put(kSave, 2 * n.value + 1);
        break;
      case Kind::kLook: {
        const size_t look = Put(kLook, 0, 0, n.flag ? 1 : 0);
        Emit(n.kids[0]);
        Put(kMatch);
        Here(look, &detail::Inst::x);
        break;
      }
      case Kind::kConcat:
        for (int k : n.kids) Emit(k);
        break;
      case Kind::kAlt: {
        std::vector<size_t> jumps;
        for (size_t k = 0; k + 1 < n.kids.size(); ++k) {
          const size_t split = Put(kSplit);
          Here(split, &detail::Inst::x);
          Emit(n.kids[k]);
          jumps.push_back(Put(kJmp));
          Here(split, &detail::Inst::y);
        }
        Emit(n.kids.back());
        for (size_t j : jumps) Here(j, &detail::Inst::x);
        break;
      }
      case Kind::kRepeat: Repeat(n); break;
    }
  }

  // A byte that every match of the node holds (the last such one of a sequence), or -1.
  static int Required(const Parser& p, int node) {
    const Node& n = p.nodes[node];
    switch (n.kind) {
      case Kind::kByte: return static_cast<int>(n.value);
      case Kind::kGroup: return Required(p, n.kids[0]);
      case Kind::kRepeat: return n.min > 0 ? Required(p, n.kids[0]) : -1;
      case Kind::kConcat:
        for (size_t k = n.kids.size(); k-- > 0;) {
          const int r = Required(p, n.kids[k]);
          if (r >= 0) return r;
        }
        return -1;
      default: return -1;
    }
  }

  static Start Analyze(const Parser& p, int node) {
    const Node& n = p.nodes[node];
    Start s;
    switch (n.kind) {
      case Kind::kByte: s.nullable = false, s.first.Add(n.value); break;
      case Kind::kSet: s.nullable = false, s.first = p.sets[n.value]; break;
      case Kind::kBackRef: s.first.Invert(); break;
      case Kind::kGroup: s = Analyze(p, n.kids[0]); break;
      case Kind::kConcat:
        for (int k : n.kids) {
          Start t = Analyze(p, k);
          s.first.Merge(t.first);
          if (!t.nullable) {
            s.nullable = false;
            break;
          }
        }
        break;
      case Kind::kAlt:
        s.nullable = false;
        for (int k : n.kids) {
          Start t = Analyze(p, k);
          s.first.Merge(t.first);
          s.nullable = s.nullable || t.nullable;
        }
        break;
      case Kind::kRepeat:
        if (n.max == 0) break;
        s = Analyze(p, n.kids[0]);
        s.nullable = s.nullable || n.min == 0;
        break;
      default:  // assertions match no text
        break;
    }
    return s;
  }

 private:
  size_t Put(uint8_t op, uint32_t x = 0, uint32_t y = 0, uint8_t greedy = 0) {
    if (code_.size() >= kMaxProgram) tooBig = true;
    detail::Inst in;
    in.op = op;
    in.x = x;
    in.y = y;
    in.greedy = greedy;
    code_.push_back(in);
    return code_.size() - 1;
  }
  void Here(size_t at, uint32_t detail::Inst::*field) {
    code_[at].*field = static_cast<uint32_t>(code_.size());
  }

  // One turn of a loop: its groups are unset first; a turn that must not be empty is checked.
  void Turn(const Node& n, bool checked) {
    uint32_t reg = 0;
    if (checked) {
      reg = registers_++;
      Put(kMark, reg);
    }
    if (n.firstGroup < n.endGroup && p_.nodes[n.kids[0]].kind != Kind::kEmpty)
      Put(kReset, static_cast<uint32_t>(n.firstGroup), static_cast<uint32_t>(n.endGroup));
    Emit(n.kids[0]);
    if (checked) Put(kCheck, reg);
  }

  void Repeat(const Node& n) {
    const Node& kid = p_.nodes[n.kids[0]];
    if (n.max == 0) return;
    if (kid.kind == Kind::kByte || kid.kind == Kind::kSet) {
      const size_t r = Put(kRepeat, kid.value, kid.kind == Kind::kSet ? 1 : 0, n.flag ? 1 : 0);
      code_[r].min = n.min;
      code_[r].max = n.max;
      return;
    }
    const bool nullable = Analyze(p_, n.kids[0]).nullable;
    for (uint32_t k = 0; k < n.min && !tooBig; ++k) Turn(n, false);
    if (n.max == kUnbounded) {
      const size_t split = Put(kSplit);
      Turn(n, nullable);
      Put(kJmp, static_cast<uint32_t>(split));
      Loop(split, n.flag);
      return;
    }
    std::vector<size_t> splits;
    for (uint32_t k = n.min; k < n.max && !tooBig; ++k) {
      splits.push_back(Put(kSplit));
      Turn(n, nullable);
    }
    for (size_t s : splits) Loop(s, n.flag);
  }
  // A split before a turn: into the turn first when greedy, past all turns first when lazy.
  void Loop(size_t split, bool greedy) {
    const uint32_t turn = static_cast<uint32_t>(split + 1);
    const uint32_t past = static_cast<uint32_t>(code_.size());
    code_[split].x = greedy ? turn : past;
    code_[split].y = greedy ? past : turn;
  }

  const Parser& p_;
  std::vector<detail::Inst>& code_;
  uint32_t& registers_;
};

}  // namespace

bool Pattern::Compile(std::string_view pattern, bool matchCase, std::string* error) {
  *this = Pattern();
  Parser parser(pattern, matchCase);
  const int root = parser.Parse();
  if (root < 0) {
    if (error) *error = parser.error;
    return false;
  }
  matchCase_ = matchCase;
  groups_ = parser.groups;
  registers_ = 2 * static_cast<uint32_t>(groups_ + 1);
  for (const Set& s : parser.sets) classes_.insert(classes_.end(), s.w, s.w + 4);
  Emitter emitter(parser, &code_, &registers_);
  emitter.Emit(root);
  if (emitter.tooBig) {
    *this = Pattern();
    if (error) *error = "Der Ausdruck ist zu gro\xDF.";
    return false;
  }
  code_.push_back(Inst{kMatch});
  const Start start = Emitter::Analyze(parser, root);
  nullable_ = start.nullable;
  int count = 0;
  for (int i = 0; i < 4; ++i) {
    first_[i] = start.first.w[i];
    count += __builtin_popcountll(first_[i]);
  }
  requiredByte_ = Emitter::Required(parser, root);
  firstByte_ = -1;
  if (!nullable_ && count == 1) {
    for (unsigned c = 0; c < 256; ++c)
      if (start.first.Has(c)) firstByte_ = static_cast<int>(c);
  }
  compiled_ = true;
  return true;
}

}  // namespace rx
